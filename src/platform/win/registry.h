#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Typed registry access, always in the 64-bit view: a 32-bit build would otherwise be
// redirected to Wow6432Node and miss values such as the machine id.
namespace korvan::win {

enum class Hive { CurrentUser, LocalMachine };

/// Win32 status of a write or delete: 0 (ERROR_SUCCESS) or the error code.
using Status = long;

// Reads: absent when the key or value is missing, unreadable, or of another registry type
// than asked (a REG_SZ "1" is not a DWORD; a REG_EXPAND_SZ is not a REG_SZ).
[[nodiscard]] std::optional<std::wstring> readString(Hive hive, const std::wstring &key,
                                                     const std::wstring &name);
[[nodiscard]] std::optional<std::uint32_t> readDword(Hive hive, const std::wstring &key,
                                                     const std::wstring &name);
[[nodiscard]] std::optional<std::uint64_t> readQword(Hive hive, const std::wstring &key,
                                                     const std::wstring &name);
/// REG_MULTI_SZ. Lists written by writeMultiString read back exactly, empty entries included.
[[nodiscard]] std::optional<std::vector<std::wstring>>
readMultiString(Hive hive, const std::wstring &key, const std::wstring &name);
[[nodiscard]] std::optional<std::vector<std::uint8_t>>
readBinary(Hive hive, const std::wstring &key, const std::wstring &name);

/// True when the value exists, whatever its type.
[[nodiscard]] bool valueExists(Hive hive, const std::wstring &key, const std::wstring &name);

// Writes create the key when needed.
Status writeString(Hive hive, const std::wstring &key, const std::wstring &name,
                   const std::wstring &value);
Status writeDword(Hive hive, const std::wstring &key, const std::wstring &name,
                  std::uint32_t value);
Status writeQword(Hive hive, const std::wstring &key, const std::wstring &name,
                  std::uint64_t value);
Status writeMultiString(Hive hive, const std::wstring &key, const std::wstring &name,
                        const std::vector<std::wstring> &value);
Status writeBinary(Hive hive, const std::wstring &key, const std::wstring &name,
                   const std::vector<std::uint8_t> &value);

/// Removes one value; a missing value or key counts as success.
Status deleteValue(Hive hive, const std::wstring &key, const std::wstring &name);
/// Removes a key with everything below it; a missing key counts as success.
Status deleteTree(Hive hive, const std::wstring &key);

// The encoding of REG_MULTI_SZ data, public for its own tests: every entry followed by NUL,
// then one more NUL. Decoding takes the data's length as the truth, so an empty entry does
// not end the list early, and data from other writers without the final NUL still reads.
[[nodiscard]] std::wstring encodeMultiString(const std::vector<std::wstring> &entries);
[[nodiscard]] std::vector<std::wstring> decodeMultiString(const std::wstring &data);

} // namespace korvan::win
