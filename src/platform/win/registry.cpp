/*
 * Implements typed registry reads and writes in the 64-bit view on top of the Win32 calls. Each
 * public call opens its own key through the Key guard, which closes it on scope exit. Reads go
 * through readRaw, which returns bytes only when the stored type matches; writes go through
 * writeRaw, which creates the key first. The REG_MULTI_SZ codec at the end is pure string
 * handling, shared by the list read and write.
 */
#include "registry.h"

#include <windows.h>

namespace korvan::win {

namespace {

// Any hive other than CurrentUser maps to HKEY_LOCAL_MACHINE.
HKEY root(Hive hive)
{
    return hive == Hive::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
}

// Owns one open key handle and closes it once on destruction. Copying is deleted, so two guards
// never close the same handle.
class Key {
public:
    Key() = default;
    Key(const Key &) = delete;
    Key &operator=(const Key &) = delete;
    ~Key()
    {
        if (m_key)
            RegCloseKey(m_key);
    }
    // Gives the Reg* opening call the address to fill in. Use it only on a fresh Key, because an
    // existing handle would be overwritten without being closed.
    HKEY *out() { return &m_key; }
    HKEY get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

LSTATUS openForRead(Hive hive, const std::wstring &key, Key &out)
{
    return RegOpenKeyExW(root(hive), key.c_str(), 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, out.out());
}

LSTATUS openForWrite(Hive hive, const std::wstring &key, Key &out)
{
    // Creates the key, and any missing keys above it, when absent; the handle has only the right
    // to set values.
    return RegCreateKeyExW(root(hive), key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                           KEY_SET_VALUE | KEY_WOW64_64KEY, nullptr, out.out(), nullptr);
}

// The raw bytes of a value of exactly the wanted type. The size is asked again when the value
// grows between the two calls.
std::optional<std::vector<BYTE>> readRaw(Hive hive, const std::wstring &key,
                                         const std::wstring &name, DWORD wantedType)
{
    Key k;
    if (openForRead(hive, key, k) != ERROR_SUCCESS)
        return std::nullopt;
    std::vector<BYTE> data;
    // At most four passes are made; if the value keeps growing through all of them, the read is
    // absent.
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD type = 0;
        DWORD size = 0;
        LSTATUS status = RegQueryValueExW(k.get(), name.c_str(), nullptr, &type, nullptr, &size);
        if (status != ERROR_SUCCESS || type != wantedType)
            return std::nullopt;
        data.resize(size);
        status = RegQueryValueExW(k.get(), name.c_str(), nullptr, &type,
                                  data.empty() ? nullptr : data.data(), &size);
        if (status == ERROR_MORE_DATA)
            continue;
        // The type is checked on both calls, so a value rewritten as another type in between still
        // reads as absent.
        if (status != ERROR_SUCCESS || type != wantedType)
            return std::nullopt;
        // The second call may report fewer bytes than the first, so the buffer is trimmed to what
        // was actually written.
        data.resize(size);
        return data;
    }
    return std::nullopt;
}

std::wstring wideFromBytes(const std::vector<BYTE> &data)
{
    // An odd byte count drops the last byte: 7 bytes give 3 characters.
    std::wstring text(data.size() / sizeof(wchar_t), L'\0');
    if (!text.empty())
        memcpy(text.data(), data.data(), text.size() * sizeof(wchar_t));
    return text;
}

Status writeRaw(Hive hive, const std::wstring &key, const std::wstring &name, DWORD type,
                const void *data, size_t size)
{
    // The size has to fit the DWORD length that RegSetValueExW takes.
    if (size > MAXDWORD)
        return ERROR_INVALID_PARAMETER;
    Key k;
    const LSTATUS status = openForWrite(hive, key, k);
    if (status != ERROR_SUCCESS)
        return status;
    return RegSetValueExW(k.get(), name.c_str(), 0, type, static_cast<const BYTE *>(data),
                          static_cast<DWORD>(size));
}

} // namespace

std::optional<std::wstring> readString(Hive hive, const std::wstring &key, const std::wstring &name)
{
    const auto data = readRaw(hive, key, name, REG_SZ);
    if (!data)
        return std::nullopt;
    // Stored data need not be terminated, and may carry more than one NUL.
    std::wstring text = wideFromBytes(*data);
    // The bytes of "abc", NUL, NUL give "abc".
    const size_t end = text.find(L'\0');
    if (end != std::wstring::npos)
        text.resize(end);
    return text;
}

std::optional<std::uint32_t> readDword(Hive hive, const std::wstring &key, const std::wstring &name)
{
    const auto data = readRaw(hive, key, name, REG_DWORD);
    // The length must match exactly; a REG_DWORD of any other size reads as absent.
    if (!data || data->size() != sizeof(std::uint32_t))
        return std::nullopt;
    std::uint32_t value = 0;
    memcpy(&value, data->data(), sizeof value);
    return value;
}

std::optional<std::uint64_t> readQword(Hive hive, const std::wstring &key, const std::wstring &name)
{
    const auto data = readRaw(hive, key, name, REG_QWORD);
    if (!data || data->size() != sizeof(std::uint64_t))
        return std::nullopt;
    std::uint64_t value = 0;
    memcpy(&value, data->data(), sizeof value);
    return value;
}

std::optional<std::vector<std::wstring>> readMultiString(Hive hive, const std::wstring &key,
                                                         const std::wstring &name)
{
    const auto data = readRaw(hive, key, name, REG_MULTI_SZ);
    if (!data)
        return std::nullopt;
    return decodeMultiString(wideFromBytes(*data));
}

std::optional<std::vector<std::uint8_t>> readBinary(Hive hive, const std::wstring &key,
                                                    const std::wstring &name)
{
    const auto data = readRaw(hive, key, name, REG_BINARY);
    if (!data)
        return std::nullopt;
    return std::vector<std::uint8_t>(data->begin(), data->end());
}

bool valueExists(Hive hive, const std::wstring &key, const std::wstring &name)
{
    Key k;
    if (openForRead(hive, key, k) != ERROR_SUCCESS)
        return false;
    // Null type, data and size pointers only ask whether the value is there.
    return RegQueryValueExW(k.get(), name.c_str(), nullptr, nullptr, nullptr, nullptr) ==
           ERROR_SUCCESS;
}

Status writeString(Hive hive, const std::wstring &key, const std::wstring &name,
                   const std::wstring &value)
{
    // A NUL inside would cut the text short for every reader.
    if (value.find(L'\0') != std::wstring::npos)
        return ERROR_INVALID_PARAMETER;
    // The terminating NUL is stored too: "ab" writes 6 bytes.
    return writeRaw(hive, key, name, REG_SZ, value.c_str(), (value.size() + 1) * sizeof(wchar_t));
}

Status writeDword(Hive hive, const std::wstring &key, const std::wstring &name, std::uint32_t value)
{
    return writeRaw(hive, key, name, REG_DWORD, &value, sizeof value);
}

Status writeQword(Hive hive, const std::wstring &key, const std::wstring &name, std::uint64_t value)
{
    return writeRaw(hive, key, name, REG_QWORD, &value, sizeof value);
}

Status writeMultiString(Hive hive, const std::wstring &key, const std::wstring &name,
                        const std::vector<std::wstring> &value)
{
    for (const auto &entry : value) {
        // A NUL inside an entry would split it into two entries when read back.
        if (entry.find(L'\0') != std::wstring::npos)
            return ERROR_INVALID_PARAMETER;
    }
    const std::wstring data = encodeMultiString(value);
    return writeRaw(hive, key, name, REG_MULTI_SZ, data.data(), data.size() * sizeof(wchar_t));
}

Status writeBinary(Hive hive, const std::wstring &key, const std::wstring &name,
                   const std::vector<std::uint8_t> &value)
{
    return writeRaw(hive, key, name, REG_BINARY, value.data(), value.size());
}

Status deleteValue(Hive hive, const std::wstring &key, const std::wstring &name)
{
    Key k;
    LSTATUS status =
        RegOpenKeyExW(root(hive), key.c_str(), 0, KEY_SET_VALUE | KEY_WOW64_64KEY, k.out());
    // A missing key means the value cannot exist, which counts as success, like a missing value.
    if (status == ERROR_FILE_NOT_FOUND)
        return ERROR_SUCCESS;
    if (status != ERROR_SUCCESS)
        return status;
    status = RegDeleteValueW(k.get(), name.c_str());
    return status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : status;
}

Status deleteTree(Hive hive, const std::wstring &key)
{
    // An empty key would name the hive itself.
    if (key.empty())
        return ERROR_INVALID_PARAMETER;
    Key k;
    LSTATUS status = RegOpenKeyExW(root(hive), key.c_str(), 0,
                                   DELETE | KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE |
                                       KEY_SET_VALUE | KEY_WOW64_64KEY,
                                   k.out());
    if (status == ERROR_FILE_NOT_FOUND)
        return ERROR_SUCCESS;
    if (status != ERROR_SUCCESS)
        return status;
    // A null subkey deletes the subkeys and values of the opened key but keeps the key itself.
    // RegDeleteKeyExW then removes the key in the 64-bit view.
    status = RegDeleteTreeW(k.get(), nullptr);
    if (status != ERROR_SUCCESS)
        return status;
    status = RegDeleteKeyExW(root(hive), key.c_str(), KEY_WOW64_64KEY, 0);
    return status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : status;
}

// {"a", ""} encodes as "a", NUL, NUL, NUL; an empty list encodes as a lone NUL.
std::wstring encodeMultiString(const std::vector<std::wstring> &entries)
{
    std::wstring data;
    for (const auto &entry : entries) {
        data += entry;
        data += L'\0';
    }
    data += L'\0';
    return data;
}

std::vector<std::wstring> decodeMultiString(const std::wstring &data)
{
    std::wstring body = data;
    // Our writer's empty list is a lone NUL; other writers leave the data empty.
    if (body.size() <= 1 && (body.empty() || body[0] == L'\0'))
        return {};
    // Only the second of two final NULs is dropped, so a trailing empty entry survives: "a", NUL,
    // NUL, NUL trims to "a", NUL, NUL and splits into "a" and "".
    if (body.size() >= 2 && body[body.size() - 1] == L'\0' && body[body.size() - 2] == L'\0')
        body.pop_back(); // the list terminator
    std::vector<std::wstring> entries;
    size_t start = 0;
    // Each NUL ends one entry. The loop stops once start reaches the end, so data ending in a
    // single NUL adds no extra empty entry.
    while (start < body.size()) {
        const size_t end = body.find(L'\0', start);
        if (end == std::wstring::npos) {
            entries.push_back(body.substr(start)); // last entry without its NUL
            break;
        }
        entries.push_back(body.substr(start, end - start));
        start = end + 1;
    }
    return entries;
}

} // namespace korvan::win
