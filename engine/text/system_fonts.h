#pragma once
// Where the Debian font packages the game depends on put their files (fonts-dejavu-core and
// fonts-noto-cjk). DejaVu Sans covers Latin, Vietnamese, Cyrillic and Arabic; the Noto Sans CJK
// collection has one face per CJK language.
namespace engine::SystemFonts {

inline constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kDejaVuSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline constexpr const char* kNotoSansCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
inline constexpr const char* kNotoSansCjkBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";

/// Face indices inside the Noto Sans CJK collections.
inline constexpr int kCjkJapanese = 0;
inline constexpr int kCjkKorean = 1;
inline constexpr int kCjkSimplifiedChinese = 2;

}  // namespace engine::SystemFonts
