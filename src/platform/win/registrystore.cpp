/*
 * Wraps the registry functions for one fixed hive and key path, mapping each preference kind to
 * one registry type. It holds no open handle: every call opens the key afresh, so values written
 * elsewhere are seen on the next read. Each setter creates the key when it is missing.
 */
#include "registrystore.h"

#include <utility>

namespace korvan::win {

RegistryStore::RegistryStore(Hive hive, std::wstring key) : m_hive(hive), m_key(std::move(key)) {}

std::optional<std::wstring> RegistryStore::text(const std::wstring &name) const
{
    return readString(m_hive, m_key, name);
}

std::optional<bool> RegistryStore::boolean(const std::wstring &name) const
{
    const auto value = readDword(m_hive, m_key, name);
    if (!value)
        return std::nullopt;
    // Any nonzero DWORD reads as true; setBoolean writes only 1 or 0.
    return *value != 0;
}

std::optional<std::int64_t> RegistryStore::integer(const std::wstring &name) const
{
    const auto value = readQword(m_hive, m_key, name);
    if (!value)
        return std::nullopt;
    // The QWORD carries the signed value's bit pattern: setInteger(-1) stores 0xFFFFFFFFFFFFFFFF,
    // which reads back as -1.
    return static_cast<std::int64_t>(*value);
}

std::optional<std::vector<std::wstring>> RegistryStore::textList(const std::wstring &name) const
{
    return readMultiString(m_hive, m_key, name);
}

Status RegistryStore::setText(const std::wstring &name, const std::wstring &value)
{
    return writeString(m_hive, m_key, name, value);
}

Status RegistryStore::setBoolean(const std::wstring &name, bool value)
{
    return writeDword(m_hive, m_key, name, value ? 1u : 0u);
}

Status RegistryStore::setInteger(const std::wstring &name, std::int64_t value)
{
    return writeQword(m_hive, m_key, name, static_cast<std::uint64_t>(value));
}

Status RegistryStore::setTextList(const std::wstring &name, const std::vector<std::wstring> &value)
{
    return writeMultiString(m_hive, m_key, name, value);
}

bool RegistryStore::contains(const std::wstring &name) const
{
    return valueExists(m_hive, m_key, name);
}

Status RegistryStore::remove(const std::wstring &name)
{
    return deleteValue(m_hive, m_key, name);
}

std::wstring RegistryStore::location() const
{
    // Hive CurrentUser with key "Software\App" gives "HKEY_CURRENT_USER\Software\App".
    return (m_hive == Hive::CurrentUser ? L"HKEY_CURRENT_USER\\" : L"HKEY_LOCAL_MACHINE\\") + m_key;
}

} // namespace korvan::win
