#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QString>

#include <memory>

namespace korvan::win {
class PowerEventDecoder;
}

/// The window's native source of system events: watches the application's native messages
/// and reports each sleep, wake and activation once, by the system-event method name
/// ("willSleep", "wake", "didBecomeActive"). Windows: WM_POWERBROADCAST and WM_ACTIVATEAPP.
/// Other systems send nothing through it.
class NativeSystemEvents : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit NativeSystemEvents(QObject *parent = nullptr);
    ~NativeSystemEvents() override;

    /// Installs the filter on the running application (once a QCoreApplication exists).
    void install();

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

Q_SIGNALS:
    void nativeEvent(const QString &method);

private:
    std::unique_ptr<korvan::win::PowerEventDecoder> m_decoder;
    bool m_installed = false;
};
