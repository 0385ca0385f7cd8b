#pragma once

#include <QString>

/// The signed-in account's access token, process-wide; empty when signed out. The session
/// store writes it, the tunnel configuration reads it when it is serialised for the core.
namespace CurrentAccessToken {

[[nodiscard]] QString value();
void set(const QString &token);
void clear();

} // namespace CurrentAccessToken
