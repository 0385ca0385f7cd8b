#pragma once

#include <string>

// Text helpers shared by the Windows facilities. Qt-free, and free of <windows.h> so that Qt
// code can include every header of this folder.
namespace korvan::win {

/// UTF-16 to UTF-8; unpaired surrogates become U+FFFD.
[[nodiscard]] std::string toUtf8(const std::wstring &text);
/// UTF-8 to UTF-16; invalid sequences become U+FFFD.
[[nodiscard]] std::wstring fromUtf8(const std::string &text);

/// The system's message for a Win32 error code, with the code: "Access is denied. (5)".
[[nodiscard]] std::string errorText(long code);

} // namespace korvan::win
