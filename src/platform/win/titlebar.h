#pragma once

namespace korvan::win {

/// The window attribute setter, DwmSetWindowAttribute's shape (HRESULT as long).
using SetWindowAttribute = long (*)(void *window, unsigned long attribute, const void *value,
                                    unsigned long size);

/// Asks DWM for a dark (or light) title bar on a top-level window. Uses the immersive dark
/// mode attribute 20 and, where the build does not know it (before Windows 10 20H1), 19.
/// Returns the HRESULT of the last attempt: 0 on success.
long setDarkTitleBar(void *window, bool dark);

/// The same with the setter injected.
long setDarkTitleBar(void *window, bool dark, SetWindowAttribute setter);

} // namespace korvan::win
