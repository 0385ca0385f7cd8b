#pragma once

// The real window over the real root, a private dev server (demo data, admin interface) and
// the stand-in core, with short durations; restartable over the same stored state.
#include "account/devserverprocess.h"
#include "app/korvanapp.h"
#include "platform/memorysecurestorage.h"
#include "platform/preferences.h"
#include "support/testenvironment.h"
#include "uidriver.h"

#include <QJsonObject>
#include <QQmlApplicationEngine>

#include <chrono>
#include <memory>

class KorvanFFI;
class LocationsBrowser;

std::shared_ptr<KorvanFFI> coreLibrary();

class LocationsClient {
public:
    /// `serverArgs` go to the dev server (e.g. "--seed-servers"); `pingLimit` bounds each
    /// measurement of the view's ping runs.
    explicit LocationsClient(const QStringList &serverArgs = {},
                             std::chrono::milliseconds pingLimit = std::chrono::seconds(1));
    ~LocationsClient();

    /// The window and root go and come back over the same preferences and secure storage.
    void restart();
    void setCoreFaults(const QJsonObject &faults) const;
    /// An email account on `plan` ("free", "pro"), signed in.
    bool signIn(const QString &plan);
    /// The Routes tab, as the connect screen's location card opens it; the list loaded.
    LocationsBrowser *openLocations();
    /// The view's browser, or null while the view is not shown.
    [[nodiscard]] LocationsBrowser *browser() const;
    bool connect();
    void selectTab(int index) const;
    /// The list row with this accessible name, scrolled into view; null when there is none.
    QQuickItem *row(const QString &name) const;
    void scrollToTop() const;
    /// The shown item with this object name.
    [[nodiscard]] QQuickItem *item(const QString &name) const;
    /// A button inside `row` with this accessible name.
    static QQuickItem *buttonIn(QQuickItem *row, const QString &name);

    TestEnvironment env;
    DevServerProcess server;
    Preferences prefs{env.preferencesFile()};
    MemorySecureStorage storage;
    std::unique_ptr<QQmlApplicationEngine> engine;
    std::unique_ptr<KorvanApp> app;
    QQuickWindow *window = nullptr;
    std::unique_ptr<UiDriver> ui;

private:
    void open();
    void close();
    std::chrono::milliseconds m_pingLimit;
    int m_accounts = 0;
};
