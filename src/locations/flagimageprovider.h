#pragma once

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QQuickImageProvider>

/// Country flags for "image://flags/{code}": the bundled SVG of the code drawn once per code
/// and size, corners rounded by 3 at 26 × 18; a code without a flag gets the slate tile with its
/// letters. Windows draws flag emoji as letters, so flags are always pictures.
class FlagImageProvider : public QQuickImageProvider {
public:
    static constexpr QSize nominalSize{26, 18};

    FlagImageProvider();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    /// The flag of `code` (any case) at `size`.
    [[nodiscard]] static QImage render(const QString &code, QSize size);
    /// Whether a flag picture is bundled for `code`.
    [[nodiscard]] static bool hasFlag(const QString &code);

private:
    QMutex m_mutex;
    QHash<QString, QImage> m_cache;
};
