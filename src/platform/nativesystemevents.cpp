/*
 * Watches native messages through an application-wide filter. On Windows it hands each MSG to a
 * power-event decoder and emits nativeEvent with the method name the decoder yields. install()
 * must run once a QCoreApplication exists, and the destructor removes the filter only if it was
 * installed.
 */
#include "nativesystemevents.h"

#include <QCoreApplication>

#ifdef Q_OS_WIN
#include "platform/win/powerevents.h"

#include <windows.h>
#else
namespace korvan::win {
// Defined empty so the unique_ptr member can be built and destroyed where the Windows header is
// not included.
class PowerEventDecoder {};
} // namespace korvan::win
#endif

NativeSystemEvents::NativeSystemEvents(QObject *parent)
    : QObject(parent)
    , m_decoder(std::make_unique<korvan::win::PowerEventDecoder>())
{
}

NativeSystemEvents::~NativeSystemEvents()
{
    if (m_installed && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void NativeSystemEvents::install()
{
    // Repeated calls, or a call before the application exists, do nothing.
    if (m_installed || !QCoreApplication::instance())
        return;
    QCoreApplication::instance()->installNativeEventFilter(this);
    m_installed = true;
}

bool NativeSystemEvents::nativeEventFilter(const QByteArray &eventType, void *message,
                                           qintptr *result)
{
    Q_UNUSED(result);
#ifdef Q_OS_WIN
    // Only Windows MSG payloads are decoded; every other event type passes straight through.
    if (eventType != "windows_generic_MSG" || !message)
        return false;
    const MSG *msg = static_cast<const MSG *>(message);
    if (const auto method = m_decoder->decode(msg->message, msg->wParam, msg->lParam))
        Q_EMIT nativeEvent(QString::fromStdString(*method));
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
#endif
    // Observed only: Qt and the window keep handling every message.
    return false;
}
