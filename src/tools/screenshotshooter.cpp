#include "screenshotshooter.h"

#include "l10n/localization.h"
#include "screenshotdriver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QQuickWindow>
#include <QVariant>

#include <cstdio>

Shooter::Shooter(QString outDir, QQuickWindow *window, Localization *localization,
                 ThemeProvider *theme, QObject *themeTokens, QStringList languages)
    : m_outDir(std::move(outDir)), m_window(window), m_localization(localization), m_theme(theme),
      m_tokens(themeTokens)
{
    for (const QString &language : std::as_const(languages))
        for (auto mode : {ThemeProvider::Light, ThemeProvider::Dark})
            m_variants.append({language, mode});
}

void Shooter::resize(QSize size)
{
    m_window->resize(size);
    spin(150);
}

void Shooter::shootAll(const QString &state, const std::function<void()> &settle)
{
    for (const Variant &v : std::as_const(m_variants))
        shoot(state, v, settle);
    // Back to the first variant, so the next state starts from a known frame.
    apply(m_variants.first());
}

void Shooter::shoot(const QString &state, const Variant &v, const std::function<void()> &settle)
{
    apply(v);
    if (settle)
        settle();
    // The pointer of the last synthesized click leaves, and with it any hover highlight.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(m_window, &leave);
    const QImage image = settledFrame();
    const QString wide =
        m_window->width() >= 720 && qMin(m_window->width(), m_window->height()) >= 600
            ? QStringLiteral("wide")
            : QStringLiteral("narrow");
    const QString file = QStringLiteral("%1/%2-%3-%4.png").arg(m_outDir, state, wide, v.name());
    if (image.isNull() || !image.save(file))
        fail(QStringLiteral("could not save %1").arg(file));
    std::printf("%s\n", qPrintable(file));
    std::fflush(stdout);
    ++m_count;
}

QImage Shooter::settledFrame()
{
    QImage last = m_window->grabWindow();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 1500) {
        spin(80);
        QImage now = m_window->grabWindow();
        if (now == last)
            return now;
        last = std::move(now);
    }
    return last;
}

void Shooter::apply(const Variant &v)
{
    bool changed = false;
    if (m_localization->language() != v.language) {
        m_localization->useLanguage(v.language);
        changed = true;
    }
    if (m_theme->mode() != v.mode) {
        m_theme->setMode(v.mode);
        changed = true;
    }
    // The colours animate for 200 ms, longer on a busy machine: wait until they have
    // arrived, then for one frame more.
    if (changed && m_tokens) {
        const double target = v.mode == ThemeProvider::Dark ? 1.0 : 0.0;
        if (!waitFor([&] { return m_tokens->property("darkness").toDouble() == target; }, 5000))
            fail(QStringLiteral("the theme did not settle for %1").arg(v.name()));
    }
    spin(changed ? 120 : 60);
}
