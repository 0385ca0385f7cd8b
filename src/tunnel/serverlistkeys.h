#pragma once

#include <QString>

// The server list's preference keys, shared by the list and its store.
namespace ServerListKeys {
inline const QString savedConfigs = QStringLiteral("saved_configs");
/// What the saved configurations share, stored once: {"bootstrap": [object, ...]}; a
/// configuration names its entry with "bootstrap_ref".
inline const QString sharedParts = QStringLiteral("saved_config_shared");
inline const QString activeIndex = QStringLiteral("active_config_index");
inline const QString favorites = QStringLiteral("favorite_configs");
inline const QString managedKeys = QStringLiteral("managed_config_keys");
} // namespace ServerListKeys
