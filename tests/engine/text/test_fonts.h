#pragma once
// Font sets the tests share: the faces the game ships with, loaded once per test program.
#include <gtest/gtest.h>

#include <string>

#include "engine/text/font_set.h"
#include "engine/text/system_fonts.h"

namespace engine::test {

/// The set a language's labels use: DejaVu Sans for Latin, Vietnamese, Cyrillic and Arabic; the
/// language's Noto Sans CJK face (with DejaVu Sans behind it) for Japanese, Korean and Chinese.
enum class FontFor { dejaVu, japanese, korean, chinese };

inline FontCache& SharedFontCache() {
    static FontCache cache;
    return cache;
}

inline FontSet LoadTestFontSet(FontFor which) {
    std::vector<FontSpec> specs;
    switch (which) {
        case FontFor::dejaVu: break;
        case FontFor::japanese: specs.push_back({SystemFonts::kNotoSansCjk, SystemFonts::kCjkJapanese}); break;
        case FontFor::korean: specs.push_back({SystemFonts::kNotoSansCjk, SystemFonts::kCjkKorean}); break;
        case FontFor::chinese:
            specs.push_back({SystemFonts::kNotoSansCjk, SystemFonts::kCjkSimplifiedChinese});
            break;
    }
    specs.push_back({SystemFonts::kDejaVuSans, 0});
    FontCache::SetResult result = SharedFontCache().LoadSet(specs);
    EXPECT_TRUE(result) << result.error;
    return result.set;
}

}  // namespace engine::test
