/*
 * Writes the per-user AppsUseLightTheme value in several forms and checks what appsUseLightTheme
 * reports for each. The value is deleted before every row and once more at the end.
 */
#include "win/registry.h"
#include "win/systemtheme.h"

#include "wintest.h"

using namespace korvan::win;

WT_TEST(lightThemeSettingIsReadAsItIs)
{
    const std::wstring key = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
    const std::wstring name = L"AppsUseLightTheme";
    enum class Write { Nothing, Dword, Text };
    struct Row {
        const char *label;
        Write write;
        std::uint32_t number;
        std::optional<bool> light;
    };
    // Any non-zero DWORD reads as light, so 2 gives true. A string value, even "0", reads as
    // absent.
    const Row rows[] = {
        {"absent", Write::Nothing, 0, std::nullopt},
        {"dark", Write::Dword, 0, false},
        {"light", Write::Dword, 1, true},
        {"other number", Write::Dword, 2, true},
        {"text", Write::Text, 0, std::nullopt},
    };
    for (const Row &r : rows) {
        wintest::row() = r.label;
        // Starting each row from a deleted value keeps the previous row's write from leaking in.
        WT_EQ(deleteValue(Hive::CurrentUser, key, name), 0L);
        if (r.write == Write::Dword)
            WT_EQ(writeDword(Hive::CurrentUser, key, name, r.number), 0L);
        if (r.write == Write::Text)
            WT_EQ(writeString(Hive::CurrentUser, key, name, L"0"), 0L);
        WT_EQ(appsUseLightTheme(), r.light);
    }
    WT_EQ(deleteValue(Hive::CurrentUser, key, name), 0L);
}

WT_MAIN
