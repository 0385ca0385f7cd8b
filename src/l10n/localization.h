#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <memory>

class QJSEngine;
class QQmlEngine;
class QTranslator;

/// The language in force: installs its message catalogue and the toolkit's own texts, sets the
/// text direction and retranslates the attached QML engines when it changes, without a restart.
///
/// QML reads plain texts with qsTrId("tabServers") and texts with parameters through the texts
/// property: Localization.texts.wizardStep(step, 5). Reading the property is what makes such a
/// binding run again when the language changes.
class Localization : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /// One of supportedLanguages().
    Q_PROPERTY(QString language READ language NOTIFY languageChanged)
    Q_PROPERTY(bool rightToLeft READ rightToLeft NOTIFY languageChanged)
    /// This object, notifying on every change of language.
    Q_PROPERTY(Localization *texts READ texts NOTIFY languageChanged)

public:
    /// catalogueDir holds korvan_<language>.qm; the build embeds them, and the toolkit's own
    /// catalogues under qt/, in embeddedCatalogues(). Not default-constructible on purpose:
    /// QML would then make its own instance instead of calling create().
    explicit Localization(QString catalogueDir, QObject *parent = nullptr);
    ~Localization() override;

    /// The application's instance (C++ ownership); one is made when the application has none.
    static Localization *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    /// "en", "ru", "zh", "fa", "kk": the order of the language picker; the first is the
    /// fallback.
    [[nodiscard]] static const QStringList &supportedLanguages();

    /// ":/i18n".
    [[nodiscard]] static QString embeddedCatalogues();

    /// The requested language when one is given, otherwise the first preferred language that
    /// is supported; both matched by language code alone (script and region ignored). English
    /// when nothing matches.
    [[nodiscard]] static QString resolveLanguage(const QString &requested,
                                                 const QStringList &preferred);

    /// Puts a language in force: the user's choice, or with an empty request the operating
    /// system's preferred languages.
    Q_INVOKABLE void useLanguage(const QString &requested);

    /// Retranslates this engine's texts on every change from now on.
    void addEngine(QQmlEngine *engine);

    [[nodiscard]] QString language() const { return m_language; }
    [[nodiscard]] bool rightToLeft() const;
    [[nodiscard]] Localization *texts() { return this; }

    // For QML, through texts; C++ code calls AppLocalizations directly.
    Q_INVOKABLE QString accAccountLabel(const QString &accountNumber) const;
    Q_INVOKABLE QString accLinkedMethods(const QStringList &methods) const;
    Q_INVOKABLE QString amActionFailed(const QString &error) const;
    Q_INVOKABLE QString amAuthError(const QString &code) const;
    Q_INVOKABLE QString daysAgo(int days) const;
    Q_INVOKABLE QString deviceCountLabel(int count) const;
    Q_INVOKABLE QString deviceRevokeBody(const QString &device) const;
    Q_INVOKABLE QString errLoginFailedGeneric(const QString &code) const;
    Q_INVOKABLE QString hoursAgo(int hours) const;
    Q_INVOKABLE QString minutesAgo(int minutes) const;
    Q_INVOKABLE QString passphraseFileBody(const QString &accountNumber,
                                           const QString &passphrase) const;
    Q_INVOKABLE QString passphraseFileSaveFailed(const QString &error) const;
    Q_INVOKABLE QString passphraseFileSaved(const QString &path) const;
    Q_INVOKABLE QString pliLoginFailed(const QString &code) const;
    Q_INVOKABLE QString psuErrorGeneric(const QString &code) const;
    Q_INVOKABLE QString qrLoginCountdown(int seconds) const;
    Q_INVOKABLE QString referralPreviewDiscount(const QString &percent) const;
    Q_INVOKABLE QString referralRewardDays(int days) const;
    Q_INVOKABLE QString rtAppliesOnConnect(const QString &item) const;
    Q_INVOKABLE QString sessionRevokeBody(const QString &session) const;
    Q_INVOKABLE QString statsRemaining(const QString &remaining) const;
    Q_INVOKABLE QString statsUsedInPeriod(const QString &period) const;
    Q_INVOKABLE QString statsUsedOf(const QString &limit) const;
    Q_INVOKABLE QString supportSuccessBodyWithNumber(qint64 number) const;
    Q_INVOKABLE QString updateAvailableTitle(const QString &version) const;
    Q_INVOKABLE QString wizardStep(int step, int total) const;
    Q_INVOKABLE QString countryDisplayName(const QString &code) const;

Q_SIGNALS:
    void languageChanged();

private:
    void install(const QString &language);
    std::unique_ptr<QTranslator> load(const QString &name, const QString &language) const;

    QString m_catalogueDir;
    QString m_language;
    std::unique_ptr<QTranslator> m_english;
    std::unique_ptr<QTranslator> m_catalogue;
    std::unique_ptr<QTranslator> m_qtBase;
    std::unique_ptr<QTranslator> m_qtQuick;
    QList<QPointer<QQmlEngine>> m_engines;
};
