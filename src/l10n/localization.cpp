#include "localization.h"

#include "applocalizations.h"
#include "l10n/l10nlog.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QTranslator>

namespace {

Localization *s_instance = nullptr;

const QString kEnglish = QStringLiteral("en");

// "zh_Hant_HK", "zh-TW", "RU" -> "zh", "zh", "ru"; deprecated codes ("iw") map to current ones.
QString languageCode(const QString &localeName)
{
    if (localeName.isEmpty())
        return {};
    // QLocale reads an upper-case language subtag as no language at all.
    static const QRegularExpression separator(QStringLiteral("[-_.@]"));
    const qsizetype found = localeName.indexOf(separator);
    const qsizetype split = found < 0 ? localeName.size() : found;
    const QLocale locale(localeName.left(split).toLower() + localeName.mid(split));
    if (locale.language() == QLocale::C)
        return {};
    return QLocale::languageToCode(locale.language());
}

} // namespace

Localization::Localization(QString catalogueDir, QObject *parent)
    : QObject(parent), m_catalogueDir(std::move(catalogueDir))
{
    // English lies under every language: a text missing from a broken catalogue reads in
    // English instead of showing its id.
    m_english = load(QStringLiteral("korvan"), kEnglish);
    if (m_english)
        QCoreApplication::installTranslator(m_english.get());
    else
        qCInfo(lcL10n).noquote()
            << QStringLiteral("[l10n] no English catalogue in %1").arg(m_catalogueDir);
    if (!s_instance)
        s_instance = this;
}

Localization::~Localization()
{
    if (s_instance == this)
        s_instance = nullptr;
}

Localization *Localization::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    Localization *instance = s_instance;
    if (!instance) {
        instance = new Localization(embeddedCatalogues(), qmlEngine);
        instance->useLanguage({});
    }
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    instance->addEngine(qmlEngine);
    return instance;
}

const QStringList &Localization::supportedLanguages()
{
    static const QStringList languages{kEnglish, QStringLiteral("ru"), QStringLiteral("zh"),
                                       QStringLiteral("fa"), QStringLiteral("kk")};
    return languages;
}

QString Localization::embeddedCatalogues()
{
    return QStringLiteral(":/i18n");
}

QString Localization::resolveLanguage(const QString &requested, const QStringList &preferred)
{
    const QStringList candidates = requested.isEmpty() ? preferred : QStringList{requested};
    for (const QString &candidate : candidates) {
        const QString code = languageCode(candidate);
        if (supportedLanguages().contains(code))
            return code;
    }
    return supportedLanguages().first();
}

void Localization::useLanguage(const QString &requested)
{
    install(resolveLanguage(requested, QLocale::system().uiLanguages()));
}

void Localization::addEngine(QQmlEngine *engine)
{
    if (!engine || m_engines.contains(engine))
        return;
    m_engines.append(engine);
    if (!m_language.isEmpty())
        engine->setUiLanguage(m_language);
}

bool Localization::rightToLeft() const
{
    return m_language == QLatin1String("fa");
}

std::unique_ptr<QTranslator> Localization::load(const QString &name, const QString &language) const
{
    auto translator = std::make_unique<QTranslator>();
    if (name == QLatin1String("korvan")) {
        if (translator->load(QStringLiteral("korvan_") + language, m_catalogueDir))
            return translator;
        return nullptr;
    }
    // The toolkit's catalogues are named by locale ("qtbase_zh_CN"); the embedded copies come
    // first, the installed ones serve a build that has none.
    const QLocale locale(language);
    const QString embedded = embeddedCatalogues() + QStringLiteral("/qt");
    const QString prefix = QStringLiteral("_");
    if (translator->load(locale, name, prefix, embedded) ||
        translator->load(locale, name, prefix, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return translator;
    return nullptr;
}

void Localization::install(const QString &wanted)
{
    QString language = wanted;
    std::unique_ptr<QTranslator> catalogue;
    if (language != kEnglish) {
        catalogue = load(QStringLiteral("korvan"), language);
        if (!catalogue) {
            qCInfo(lcL10n).noquote()
                << QStringLiteral("[l10n] no catalogue for %1, using English").arg(language);
            language = kEnglish;
        }
    }
    if (language == m_language)
        return;

    std::unique_ptr<QTranslator> qtBase;
    std::unique_ptr<QTranslator> qtQuick;
    if (language != kEnglish) {
        qtBase = load(QStringLiteral("qtbase"), language);
        qtQuick = load(QStringLiteral("qtdeclarative"), language);
    }
    // The new catalogues go in before the old ones come out, so no lookup finds neither.
    for (QTranslator *translator : {qtBase.get(), qtQuick.get(), catalogue.get()})
        if (translator)
            QCoreApplication::installTranslator(translator);
    m_catalogue = std::move(catalogue);
    m_qtBase = std::move(qtBase);
    m_qtQuick = std::move(qtQuick);

    m_language = language;
    QLocale::setDefault(QLocale(language));
    // qGuiApp is a plain downcast, undefined on a console application (tools, tests).
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QGuiApplication::setLayoutDirection(rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    qCInfo(lcL10n).noquote() << QStringLiteral("[l10n] language %1").arg(language);
    Q_EMIT languageChanged();

    m_engines.removeAll(nullptr);
    for (const QPointer<QQmlEngine> &engine : std::as_const(m_engines)) {
        engine->setUiLanguage(language);
        engine->retranslate();
    }
}

QString Localization::accAccountLabel(const QString &accountNumber) const
{
    return AppLocalizations::accAccountLabel(accountNumber);
}
QString Localization::accLinkedMethods(const QStringList &methods) const
{
    return AppLocalizations::accLinkedMethods(methods);
}
QString Localization::amActionFailed(const QString &error) const
{
    return AppLocalizations::amActionFailed(error);
}
QString Localization::amAuthError(const QString &code) const
{
    return AppLocalizations::amAuthError(code);
}
QString Localization::daysAgo(int days) const
{
    return AppLocalizations::daysAgo(days);
}
QString Localization::deviceCountLabel(int count) const
{
    return AppLocalizations::deviceCountLabel(count);
}
QString Localization::deviceRevokeBody(const QString &device) const
{
    return AppLocalizations::deviceRevokeBody(device);
}
QString Localization::errLoginFailedGeneric(const QString &code) const
{
    return AppLocalizations::errLoginFailedGeneric(code);
}
QString Localization::hoursAgo(int hours) const
{
    return AppLocalizations::hoursAgo(hours);
}
QString Localization::minutesAgo(int minutes) const
{
    return AppLocalizations::minutesAgo(minutes);
}
QString Localization::passphraseFileBody(const QString &accountNumber,
                                         const QString &passphrase) const
{
    return AppLocalizations::passphraseFileBody(accountNumber, passphrase);
}
QString Localization::passphraseFileSaveFailed(const QString &error) const
{
    return AppLocalizations::passphraseFileSaveFailed(error);
}
QString Localization::passphraseFileSaved(const QString &path) const
{
    return AppLocalizations::passphraseFileSaved(path);
}
QString Localization::pliLoginFailed(const QString &code) const
{
    return AppLocalizations::pliLoginFailed(code);
}
QString Localization::psuErrorGeneric(const QString &code) const
{
    return AppLocalizations::psuErrorGeneric(code);
}
QString Localization::qrLoginCountdown(int seconds) const
{
    return AppLocalizations::qrLoginCountdown(seconds);
}
QString Localization::referralPreviewDiscount(const QString &percent) const
{
    return AppLocalizations::referralPreviewDiscount(percent);
}
QString Localization::referralRewardDays(int days) const
{
    return AppLocalizations::referralRewardDays(days);
}
QString Localization::rtAppliesOnConnect(const QString &item) const
{
    return AppLocalizations::rtAppliesOnConnect(item);
}
QString Localization::sessionRevokeBody(const QString &session) const
{
    return AppLocalizations::sessionRevokeBody(session);
}
QString Localization::statsRemaining(const QString &remaining) const
{
    return AppLocalizations::statsRemaining(remaining);
}
QString Localization::statsUsedInPeriod(const QString &period) const
{
    return AppLocalizations::statsUsedInPeriod(period);
}
QString Localization::statsUsedOf(const QString &limit) const
{
    return AppLocalizations::statsUsedOf(limit);
}
QString Localization::supportSuccessBodyWithNumber(qint64 number) const
{
    return AppLocalizations::supportSuccessBodyWithNumber(number);
}
QString Localization::updateAvailableTitle(const QString &version) const
{
    return AppLocalizations::updateAvailableTitle(version);
}
QString Localization::wizardStep(int step, int total) const
{
    return AppLocalizations::wizardStep(step, total);
}
QString Localization::countryDisplayName(const QString &code) const
{
    return AppLocalizations::countryDisplayName(code);
}
