#pragma once

#include <cstdint>

namespace korvan::win {

/// Milliseconds since the computer started, counting sleep and hibernation, never going back:
/// the interrupt time (QueryInterruptTime, Windows 10 and later), else GetTickCount64, which
/// counts the same time more coarsely.
[[nodiscard]] std::uint64_t interruptTimeMs();

} // namespace korvan::win
