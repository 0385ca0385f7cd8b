#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

/// The third-party components the client ships and their licence texts, bundled at build
/// time. `root` is the resource folder holding index.json and one text per component.
class LicenseList : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList components READ components CONSTANT)
public:
    explicit LicenseList(QObject *parent = nullptr);
    explicit LicenseList(QString root, QObject *parent = nullptr);

    /// In display order: {name, packages} (the source packages and versions).
    [[nodiscard]] QVariantList components() const { return m_components; }
    /// The licence text of the component at `index`; empty for an index out of range.
    Q_INVOKABLE QString text(int index) const;

private:
    QString m_root;
    QVariantList m_components;
    QStringList m_files;
};
