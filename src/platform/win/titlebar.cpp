/*
 * Switches a window's title bar between dark and light through a DWM attribute. It tries the newer
 * attribute number first and the older one only when that call fails.
 */
#include "titlebar.h"

#include <windows.h>

#include <dwmapi.h>

namespace korvan::win {

namespace {

constexpr unsigned long kDarkModeAttribute = 20;
constexpr unsigned long kDarkModeAttributeBefore20H1 = 19;

long dwmSetter(void *window, unsigned long attribute, const void *value, unsigned long size)
{
    return DwmSetWindowAttribute(static_cast<HWND>(window), attribute, value, size);
}

} // namespace

long setDarkTitleBar(void *window, bool dark)
{
    return setDarkTitleBar(window, dark, dwmSetter);
}

long setDarkTitleBar(void *window, bool dark, SetWindowAttribute setter)
{
    // A null window or setter returns E_INVALIDARG without any call being made.
    if (!window || !setter)
        return E_INVALIDARG;
    const BOOL value = dark ? TRUE : FALSE;
    const long hr = setter(window, kDarkModeAttribute, &value, sizeof value);
    if (SUCCEEDED(hr))
        return hr;
    return setter(window, kDarkModeAttributeBefore20H1, &value, sizeof value);
}

} // namespace korvan::win
