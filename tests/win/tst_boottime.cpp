#include "win/boottime.h"

#include "wintest.h"

#include <windows.h>

using namespace korvan::win;

// The interrupt time is found and read: it keeps pace with the tick count, moves on and never
// goes back.
WT_TEST(interruptTimeMovesOnWithTheTickCount)
{
    const ULONGLONG ticks = GetTickCount64();
    const std::uint64_t first = interruptTimeMs();
    const long long apart = (long long)first - (long long)ticks;
    WT_CHECK(apart > -2000 && apart < 2000);

    std::uint64_t last = first;
    bool moved = false;
    // A bounded spin until the value moves; no fixed wait.
    for (int i = 0; i < 50000000 && !moved; ++i) {
        const std::uint64_t now = interruptTimeMs();
        WT_CHECK(now >= last);
        moved = now > first;
        last = now;
    }
    WT_CHECK(moved);
}

WT_MAIN
