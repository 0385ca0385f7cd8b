#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

class SecureStorage;

/// Seals small secrets (tunnel keys, the cached configuration document) that must live in
/// ordinary files, with a random 32-byte data key kept in secure storage. One instance per
/// process: every sealed value in the preference store shares the key.
///
/// A sealed text is "ks1:" + base64(nonce || secretbox(plain)).
class DataSealer : public QObject {
    Q_OBJECT
public:
    static constexpr auto keyName = "korvan.data_key";

    explicit DataSealer(SecureStorage *storage, QObject *parent = nullptr);

    /// Loads the key, or creates and stores a new one when none is stored. Concurrent callers
    /// share one load. False when secure storage fails; a later call tries again.
    QCoro::Task<bool> ensureKey();
    [[nodiscard]] bool hasKey() const { return !m_key.isEmpty(); }

    /// Nullopt without a key.
    [[nodiscard]] std::optional<QString> seal(const QString &plain) const;

    /// The key as it is now, for sealing and opening on another thread while the holder's key may
    /// change.
    class Sealing {
    public:
        /// Nullopt without a key.
        [[nodiscard]] std::optional<QString> seal(const QString &plain) const;
        /// Nullopt without a key, with another key, or for a damaged or unsealed text.
        [[nodiscard]] std::optional<QString> open(const QString &text) const;

    private:
        friend class DataSealer;
        QByteArray m_key;
    };
    [[nodiscard]] Sealing sealing() const;
    /// Nullopt without a key, with another key, or for a damaged or unsealed text.
    [[nodiscard]] std::optional<QString> open(const QString &text) const;
    [[nodiscard]] static bool isSealed(const QString &text);

Q_SIGNALS:
    void keyResolved(bool ok);

private:
    QCoro::Task<bool> loadOrCreate();

    SecureStorage *m_storage;
    QByteArray m_key;
    bool m_loading = false;
};
