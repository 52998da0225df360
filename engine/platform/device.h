#pragma once
// What the game asks of the device: a stable identifier, the system language, opening a web page.
#include <string>
#include <string_view>

namespace engine {

/// This installation's identifier: 32 characters of [0-9a-z], made once from std::random_device
/// (not the game's seeded generator, so a `--seed` does not change it) and kept in the file
/// "device-id" of UserDataFolder(). Later calls and later launches reread it; a missing or invalid
/// file (fewer than 5 characters, more than 64, or any character outside [0-9a-z]) is replaced by a
/// new identifier. When the file cannot be written the identifier still holds for this process and
/// a warning is logged. Main thread only.
std::string DeviceUniqueIdentifier();
/// Forgets the identifier held in memory, so the next call reads the file again, as a new launch does.
void ResetDeviceIdentifierCacheForTests();

enum class SystemLanguage {
    afrikaans,
    arabic,
    basque,
    belarusian,
    bulgarian,
    catalan,
    chinese,
    chineseSimplified,
    chineseTraditional,
    czech,
    danish,
    dutch,
    english,
    estonian,
    faroese,
    finnish,
    french,
    german,
    greek,
    hebrew,
    hungarian,
    icelandic,
    indonesian,
    italian,
    japanese,
    korean,
    latvian,
    lithuanian,
    norwegian,
    polish,
    portuguese,
    romanian,
    russian,
    serboCroatian,
    slovak,
    slovenian,
    spanish,
    swedish,
    thai,
    turkish,
    ukrainian,
    vietnamese,
    unknown,
};

/// The language of the user's locale: the first non-empty of $LC_ALL, $LC_MESSAGES, $LANG and
/// $LANGUAGE (its first entry), read as "ll[_RR][.charset][@modifier]" by the ISO 639-1 code "ll".
/// "C" and "POSIX", and no variable set at all, are English. Chinese is traditional for the regions
/// TW, HK and MO (or the script Hant) and simplified otherwise; nb, nn and no are Norwegian; sr, hr,
/// bs and sh are Serbo-Croatian. Any other code is `unknown`. Chinese without a script is never
/// returned; it is kept because the language list names it.
SystemLanguage DeviceSystemLanguage();
/// Parses one locale text the way DeviceSystemLanguage does ("vi_VN.UTF-8" is Vietnamese).
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

/// The value's name as written in the language list: "Afrikaans", "ChineseSimplified", "SerboCroatian",
/// "Unknown".
std::string_view SystemLanguageName(SystemLanguage language);

/// Opens `url` in the user's browser through `xdg-open`, started with posix_spawnp and the URL as its
/// single argument (no shell sees it). Returns at once, false (with a warning) when the program
/// could not be started or the URL is empty, starts with '-' or holds a NUL byte. The child is
/// reaped in the background.
bool OpenUrl(const std::string& url);

}  // namespace engine
