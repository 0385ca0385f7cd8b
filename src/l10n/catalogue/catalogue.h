#pragma once

#include <QList>
#include <QtGlobal>

/// The catalogue's definitions by screen group, each id with its English text for lupdate.
/// Messages::ids() joins the groups in this order, the order of the translation files.
namespace Messages::Catalogue {

[[nodiscard]] const QList<const char *> &shellIds();
[[nodiscard]] const QList<const char *> &countryIds();
[[nodiscard]] const QList<const char *> &settingsIds();
[[nodiscard]] const QList<const char *> &signInIds();
[[nodiscard]] const QList<const char *> &accountIds();
[[nodiscard]] const QList<const char *> &lockIds();
[[nodiscard]] const QList<const char *> &speedTestIds();
[[nodiscard]] const QList<const char *> &supportIds();
[[nodiscard]] const QList<const char *> &referralIds();
[[nodiscard]] const QList<const char *> &commonIds();

} // namespace Messages::Catalogue
