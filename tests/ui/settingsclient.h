#pragma once

// A signed-in client whose window can be closed and opened again over the same preferences,
// secure storage and dev server: what a restart keeps.
#include "account/devserverprocess.h"
#include "app/authgate.h"
#include "app/korvanapp.h"
#include "platform/memorysecurestorage.h"
#include "platform/preferences.h"
#include "support/testenvironment.h"
#include "tunnel/korvanffi.h"
#include "tunnel/tunnel.h"
#include "uidriver.h"

#include <QQmlApplicationEngine>

#include <memory>
#include <optional>

class SettingsClient {
public:
    SettingsClient();
    ~SettingsClient();

    /// The library every client of the run shares.
    static std::shared_ptr<KorvanFFI> core();

    /// A new root and window over what the last one stored; false when either failed to show.
    bool start();
    /// The window goes before the holders it shows; the preferences are written out.
    void stop();
    bool restart()
    {
        stop();
        return start();
    }
    /// Signs the demo account in through the holders (the login screen has tests of its own).
    bool signIn();
    /// Waits for the main screen and shows the settings tab.
    bool openSettings();
    /// The visible item with this accessible name, scrolled into sight or not; below `under`
    /// when given.
    [[nodiscard]] QQuickItem *findAnywhere(const QString &name,
                                           QAccessible::Role role = QAccessible::NoRole,
                                           QQuickItem *under = nullptr) const;
    /// The item with this object name, shown or not.
    [[nodiscard]] QQuickItem *byObjectName(const QString &name) const;
    /// A popup (sheet) by object name, wherever the screen that declares it is.
    [[nodiscard]] QObject *findPopup(const QString &name) const;
    /// Focuses the control with this accessible name and presses `key` on it.
    bool press(const QString &name, Qt::Key key, QAccessible::Role role = QAccessible::NoRole);
    /// Focuses the item and presses `key` on it.
    void press(QQuickItem *item, Qt::Key key) const;
    /// Presses `key` on whatever has the focus.
    void key(Qt::Key key) const;
    /// The accessible name of the item with the active focus.
    [[nodiscard]] QString focusedName() const;
    /// Ends a session the client may have started (auto-connect) and waits for the end.
    void disconnect();
    /// The stand-in core's fault control.
    void setCoreFaults(const QJsonObject &faults) const;

    [[nodiscard]] Tunnel *tunnel() const { return app->tunnel(); }
    [[nodiscard]] TunnelSettings *settings() const { return app->tunnel()->settings(); }

    /// What the desktop answers when asked for dark mode: none is unreadable. Read by every
    /// root at its start and at each reading of its watcher.
    std::optional<bool> systemDark;
    /// Every title-bar request, in order: the window and dark (true) or light.
    QList<std::pair<QWindow *, bool>> titleBar;

    TestEnvironment env;
    DevServerProcess server;
    MemorySecureStorage storage;
    std::unique_ptr<Preferences> prefs;
    std::unique_ptr<KorvanApp> app;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow *window = nullptr;
    std::unique_ptr<UiDriver> ui;
};
