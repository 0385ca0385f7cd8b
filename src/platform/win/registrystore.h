#pragma once

#include "registry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvan::win {

/// The preference store's values under one registry key, each kind in its own registry type
/// (text REG_SZ, boolean REG_DWORD, integer REG_QWORD, text list REG_MULTI_SZ), so a value
/// stored as one kind reads as absent when asked as another.
class RegistryStore {
public:
    RegistryStore(Hive hive, std::wstring key);

    [[nodiscard]] std::optional<std::wstring> text(const std::wstring &name) const;
    [[nodiscard]] std::optional<bool> boolean(const std::wstring &name) const;
    [[nodiscard]] std::optional<std::int64_t> integer(const std::wstring &name) const;
    [[nodiscard]] std::optional<std::vector<std::wstring>> textList(const std::wstring &name) const;

    Status setText(const std::wstring &name, const std::wstring &value);
    Status setBoolean(const std::wstring &name, bool value);
    Status setInteger(const std::wstring &name, std::int64_t value);
    Status setTextList(const std::wstring &name, const std::vector<std::wstring> &value);

    [[nodiscard]] bool contains(const std::wstring &name) const;
    Status remove(const std::wstring &name);

    /// "HKEY_CURRENT_USER\{key}" or "HKEY_LOCAL_MACHINE\{key}".
    [[nodiscard]] std::wstring location() const;

private:
    Hive m_hive;
    std::wstring m_key;
};

} // namespace korvan::win
