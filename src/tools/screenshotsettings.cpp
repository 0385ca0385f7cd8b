#include "screenshotsettings.h"

#include "screenshotdriver.h"
#include "screenshotshooter.h"

#include "settings/setupwizard.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariant>

namespace {

QObject *object(QQuickWindow *window, const char *name)
{
    QObject *found = window->findChild<QObject *>(QString::fromLatin1(name));
    if (!found)
        found = findItem(window->contentItem(), QString::fromLatin1(name));
    if (!found)
        fail(QStringLiteral("%1 is not there").arg(QString::fromLatin1(name)));
    return found;
}

void call(QQuickWindow *window, const char *name, const char *method)
{
    QMetaObject::invokeMethod(object(window, name), method);
    spin(500);
}

// Escape closes whichever sheet is open.
void escape(QQuickWindow *window)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QGuiApplication::sendEvent(window, &press);
    QGuiApplication::sendEvent(window, &release);
    spin(500);
}

void scrollList(QQuickWindow *window, bool toEnd)
{
    QObject *list = object(window, "settingsList");
    const qreal end = list->property("contentHeight").toReal() - list->property("height").toReal();
    list->setProperty("contentY", toEnd ? std::max<qreal>(0, end) : 0);
    spin(200);
}

// Both sizes of the sheet `name`, opened from its tile.
void shootSheet(Shooter &shooter, QQuickWindow *window, QSize wide, QSize narrow, const char *tile,
                const QString &state)
{
    for (const QSize size : {wide, narrow}) {
        shooter.resize(size);
        call(window, tile, "activated");
        shooter.shootAll(state);
        escape(window);
    }
}

} // namespace

void shootSettings(Shooter &shooter, QQuickWindow *window, QSize wide, QSize narrow)
{
    shooter.resize(wide);
    selectTab(window, 3);
    for (const QSize size : {wide, narrow}) {
        shooter.resize(size);
        scrollList(window, false);
        shooter.shootAll(QStringLiteral("settings-top"));
        // Longer texts wrap into a taller list: its end is found in each language.
        shooter.shootAll(QStringLiteral("settings-bottom"), [window] { scrollList(window, true); });
    }
    shooter.resize(wide);
    scrollList(window, false);

    shootSheet(shooter, window, wide, narrow, "themeTile", QStringLiteral("sheet-theme"));
    shootSheet(shooter, window, wide, narrow, "languageTile", QStringLiteral("sheet-language"));
    shootSheet(shooter, window, wide, narrow, "fingerprintTile",
               QStringLiteral("sheet-fingerprint"));
    shootSheet(shooter, window, wide, narrow, "dnsTile", QStringLiteral("sheet-dns"));

    // A custom entry that is no address keeps the sheet open, marked.
    for (const QSize size : {wide, narrow}) {
        shooter.resize(size);
        call(window, "dnsTile", "activated");
        fillField(window, "dnsCustomField", QStringLiteral("dns.example"));
        call(window, "dnsCustomConfirm", "clicked");
        shooter.shootAll(QStringLiteral("sheet-dns-refused"));
        escape(window);
    }

    for (const QSize size : {wide, narrow}) {
        shooter.resize(size);
        call(window, "helpButton", "clicked");
        shooter.shootAll(QStringLiteral("sheet-help"));
        escape(window);
    }

    shooter.resize(wide);
    call(window, "logsTile", "activated");
    spin(500);
    shooter.shootAll(QStringLiteral("logs-content"));
    shooter.resize(narrow);
    shooter.shootAll(QStringLiteral("logs-content"));
    call(window, "logsClear", "clicked");
    spin(1200); // past the notice
    shooter.shootAll(QStringLiteral("logs-empty"));
    shooter.resize(wide);
    shooter.shootAll(QStringLiteral("logs-empty"));
    call(window, "logsBack", "clicked");

    scrollList(window, true);
    for (const QSize size : {wide, narrow}) {
        shooter.resize(size);
        call(window, "licensesTile", "activated");
        shooter.shootAll(QStringLiteral("licenses"));
        QMetaObject::invokeMethod(object(window, "licensesPage"), "open", Q_ARG(QVariant, 0));
        spin(300);
        shooter.shootAll(QStringLiteral("licenses-text"));
        call(window, "licensesBack", "clicked");
        call(window, "licensesBack", "clicked");
    }
    shooter.resize(wide);
    scrollList(window, false);
    selectTab(window, 0);
}

void shootSetupWizard(Shooter &shooter, QQuickWindow *window, SetupWizard *wizard, QSize wide,
                      QSize narrow)
{
    selectTab(window, 0);
    for (const QSize size : {wide, narrow}) {
        shooter.resize(size);
        call(window, "setupAssistantButton", "clicked");
        wizard->setRestrictiveRegion(true);
        spin(300);
        shooter.shootAll(QStringLiteral("wizard-1-region"));
        wizard->next();
        wizard->setPublicWifi(true);
        spin(300);
        shooter.shootAll(QStringLiteral("wizard-2-wifi"));
        wizard->next();
        wizard->setAutostart(false);
        spin(300);
        shooter.shootAll(QStringLiteral("wizard-3-autostart"));
        wizard->next();
        wizard->setDnsUpstream(QStringLiteral("9.9.9.9:53"));
        spin(300);
        shooter.shootAll(QStringLiteral("wizard-4-dns"));
        wizard->next();
        wizard->setAutoConnect(true);
        spin(300);
        shooter.shootAll(QStringLiteral("wizard-5-autoconnect"));
        wizard->next();
        spin(300);
        shooter.shootAll(QStringLiteral("wizard-done-answers"));
        wizard->reset();
        for (int i = 0; i < SetupWizard::questionPages; ++i)
            wizard->skip();
        spin(300);
        shooter.shootAll(QStringLiteral("wizard-done-empty"));
        call(window, "wizardClose", "clicked");
    }
    shooter.resize(wide);
}
