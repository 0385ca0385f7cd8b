#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

/// The third-party components the client ships and their licence texts, bundled at build
/// time from the Debian packages' copyright files. `root` is the resource folder holding
/// index.json and one file per component; what a reader sees is made from them here: the
/// upstream version (without Debian's epoch, repack and revision), the licence by its name,
/// the copyright holders and each licence's text without the file format's markup.
class LicenseList : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList components READ components CONSTANT)
public:
    explicit LicenseList(QObject *parent = nullptr);
    explicit LicenseList(QString root, QObject *parent = nullptr);

    /// In display order: {name, version, license, packages (the source packages and their
    /// Debian versions)}.
    [[nodiscard]] QVariantList components() const { return m_components; }
    /// The readable licence text of the component at `index`; empty for an index out of range.
    Q_INVOKABLE QString text(int index) const;

    /// "1:6.4.2+dfsg-10" is 6.4.2, "4.0~beta7+ds-1" is 4.0~beta7.
    [[nodiscard]] static QString upstreamVersion(const QString &debianVersion);

    /// A bundled file read: each package's copyright file and the shared licences it names.
    struct Parsed {
        /// The licence of the packages' main files ("LGPL-3 or GPL-2"), once each.
        QStringList licenses;
        QStringList copyright;
        /// Each licence named, with its text, in the order named.
        QList<std::pair<QString, QString>> texts;
    };
    [[nodiscard]] static Parsed parse(const QString &bundled);
    /// What the reader sees: the copyright holders, then each licence's text.
    [[nodiscard]] static QString readable(const Parsed &parsed, const QString &bundled);

private:
    QString m_root;
    QVariantList m_components;
    QStringList m_files;
};
