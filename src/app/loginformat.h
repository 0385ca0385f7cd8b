#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

/// The login screen's rules: the message for each sign-in failure code, what the forms accept
/// and send, and the hand-off token in a scanned text. Message ids are returned for QML to
/// translate, except the failure message, which can carry the code. Stateless; QML reaches it
/// as the LoginFormat singleton.
class LoginFormat : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    /// The message id for a failure code: empty for no failure, errLoginFailedGeneric for a
    /// code outside the table.
    Q_INVOKABLE static QString errorKey(const QString &code);
    /// That message in the language in force; the generic one names the code.
    Q_INVOKABLE static QString errorText(const QString &code);
    /// The language sent with sign-ins: the interface's language code when the service knows
    /// it ("en", "ru", "zh", "fa"), otherwise empty.
    Q_INVOKABLE static QString signInLanguage(const QString &uiLanguage);
    /// The message id of what is wrong with a typed email (empty, or without "@"), or empty.
    Q_INVOKABLE static QString emailProblemKey(const QString &email);
    /// The message id of what is wrong with a typed password, or empty; sign-up asks for at
    /// least 8 characters.
    Q_INVOKABLE static QString passwordProblemKey(const QString &password, bool signUp);
    /// The referral code as sent: trimmed and upper-cased.
    Q_INVOKABLE static QString inviteCode(const QString &typed);
    /// The token of a scanned hand-off link: its first "korvan-handoff://" removed, then
    /// trimmed; empty when nothing is left.
    Q_INVOKABLE static QString handoffToken(const QString &scanned);
};
