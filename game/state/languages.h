#pragma once
// The eleven languages of the text table, in column order: their short codes (what the settings
// save) and whether each is offered. The text table reads the same list.
#include <array>
#include <string_view>

struct LanguageList {
    static constexpr int count = 11;
    /// Short code per column: EN, RU, FR, DE, ES, PT, SA, JP, KR, CN, VN.
    static constexpr std::array<std::string_view, count> listLangShort = {"EN", "RU", "FR", "DE", "ES", "PT",
                                                                          "SA", "JP", "KR", "CN", "VN"};
    /// A language whose flag is false is neither offered nor chosen from the device language.
    static inline std::array<bool, count> listSupport = {true, true, true, true, true, true,
                                                         true, true, true, true, true};

    /// Column of `code` (exact, case-sensitive), or -1 when it is none of the codes.
    static constexpr int IndexOfCode(std::string_view code) {
        for (int i = 0; i < count; ++i)
            if (listLangShort[i] == code) return i;
        return -1;
    }
    /// Whether `index` is a column and its language is offered.
    static bool IsSupported(int index) { return index >= 0 && index < count && listSupport[index]; }
};
