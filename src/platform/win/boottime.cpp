#include "boottime.h"

#include <windows.h>

namespace korvan::win {

namespace {

using QueryInterruptTimeFn = VOID(WINAPI *)(PULONGLONG);

QueryInterruptTimeFn queryInterruptTime()
{
    // Looked up at run time: older systems and some import libraries lack it.
    static const QueryInterruptTimeFn fn = [] {
        HMODULE kernel = GetModuleHandleW(L"kernelbase.dll");
        if (!kernel)
            kernel = GetModuleHandleW(L"kernel32.dll");
        if (!kernel)
            return QueryInterruptTimeFn(nullptr);
        return reinterpret_cast<QueryInterruptTimeFn>(
            reinterpret_cast<void *>(GetProcAddress(kernel, "QueryInterruptTime")));
    }();
    return fn;
}

} // namespace

std::uint64_t interruptTimeMs()
{
    if (const QueryInterruptTimeFn fn = queryInterruptTime()) {
        ULONGLONG ticks = 0; // 100 ns units
        fn(&ticks);
        return ticks / 10000;
    }
    return GetTickCount64();
}

} // namespace korvan::win
