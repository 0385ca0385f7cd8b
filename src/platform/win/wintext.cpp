/*
 * Converts between UTF-16 and UTF-8 with the Win32 code page functions, and turns Win32 error
 * codes into readable UTF-8 messages.
 */
#include "wintext.h"

#include <windows.h>

namespace korvan::win {

std::string toUtf8(const std::wstring &text)
{
    if (text.empty())
        return {};
    // The first call only measures the output. A result of 0 means failure and yields an empty
    // string, with no second call.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(),
                            size, nullptr, nullptr);
    return out;
}

std::wstring fromUtf8(const std::string &text)
{
    if (text.empty())
        return {};
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(size > 0 ? size : 0), L'\0');
    if (size > 0)
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(),
                            size);
    return out;
}

std::string errorText(long code)
{
    wchar_t *buffer = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text itself, so buffer receives
    // a pointer that must be released with LocalFree.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
    std::wstring message;
    if (length > 0 && buffer)
        message.assign(buffer, length);
    if (buffer)
        LocalFree(buffer);
    // Trailing line breaks, spaces and periods are trimmed, and one period is added back, so code
    // 5 gives, for example, "Access is denied. (5)". A code with no system text gives "Windows
    // error (code)".
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                                message.back() == L' ' || message.back() == L'.'))
        message.pop_back();
    std::string out = message.empty() ? std::string("Windows error") : toUtf8(message) + ".";
    return out + " (" + std::to_string(code) + ")";
}

} // namespace korvan::win
