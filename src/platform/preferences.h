#pragma once

#include <QFuture>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

/// The key-value preference store: typed text, boolean, integer and text-list values.
///
/// Values keep their type on disk (the registry on Windows, a JSON file in the user's config
/// folder elsewhere), and a value stored with another type than asked reads as absent. The
/// file is a DurableFile: written whole with a copy beside it, and a damaged one is set aside
/// and read from the copy.
class Preferences {
public:
    /// What opening the store found on disk.
    enum class Recovery {
        None,     ///< the store as written (or nothing yet)
        FromCopy, ///< the file was damaged and set aside; its last good copy was read
        Defaults, ///< the file was damaged and set aside, with no good copy: every value absent
    };

    /// The user's store.
    Preferences();
    /// A store in the given file (tests, tools).
    explicit Preferences(const QString &filePath);
    ~Preferences();
    Preferences(const Preferences &) = delete;
    Preferences &operator=(const Preferences &) = delete;

    [[nodiscard]] std::optional<QString> text(const QString &key) const;
    [[nodiscard]] std::optional<bool> boolean(const QString &key) const;
    [[nodiscard]] std::optional<qint64> integer(const QString &key) const;
    [[nodiscard]] std::optional<QStringList> textList(const QString &key) const;

    void setText(const QString &key, const QString &value);
    void setBoolean(const QString &key, bool value);
    void setInteger(const QString &key, qint64 value);
    void setTextList(const QString &key, const QStringList &value);

    [[nodiscard]] bool contains(const QString &key) const;
    void remove(const QString &key);
    /// Writes pending changes to disk now (they are also written soon after each change, from
    /// the event loop, and on destruction). False when they could not be written: the values
    /// stay in force in memory and are written with the next change.
    bool sync();
    /// The same write, started now on a thread of the store's own (writes keep their order);
    /// the future answers what `sync()` would.
    QFuture<bool> syncSoon();

    [[nodiscard]] Recovery recovery() const;

    /// Where the values live: a file path, or a registry path on Windows.
    [[nodiscard]] QString location() const;

    /// The default file of the user's store on systems without a registry.
    [[nodiscard]] static QString defaultFilePath();

    /// Where the values live, JSON file or registry key.
    class Backend;

private:
    std::unique_ptr<Backend> m_backend;
};
