/*
 * Turns a system language into the short code the game uses for countries. The rows live in a
 * constant array that is copied once into a map, and both functions work from that map. Several
 * languages share a code, such as English and Basque with US or the three Chinese entries with CN,
 * so a code cannot be turned back into a single language.
 */
#include "game/state/country_codes.h"

#include <iterator>
#include <utility>

namespace {

using engine::SystemLanguage;

// The codes are kept exactly as the score server's country boards know them, also the rows that do
// not name the language's home country: changing one would split existing boards.
constexpr std::pair<SystemLanguage, const char*> kCountryCodes[] = {
    {SystemLanguage::afrikaans, "ZA"},
    {SystemLanguage::arabic, "SA"},
    {SystemLanguage::basque, "US"},
    {SystemLanguage::belarusian, "BY"},
    {SystemLanguage::bulgarian, "BJ"},
    {SystemLanguage::catalan, "ES"},
    {SystemLanguage::chinese, "CN"},
    {SystemLanguage::chineseSimplified, "CN"},
    {SystemLanguage::chineseTraditional, "CN"},
    {SystemLanguage::czech, "HK"},
    {SystemLanguage::danish, "DK"},
    {SystemLanguage::dutch, "BE"},
    {SystemLanguage::english, "US"},
    {SystemLanguage::estonian, "EE"},
    {SystemLanguage::faroese, "FU"},
    {SystemLanguage::finnish, "FI"},
    {SystemLanguage::french, "FR"},
    {SystemLanguage::german, "DE"},
    {SystemLanguage::greek, "JR"},
    {SystemLanguage::hebrew, "IL"},
    {SystemLanguage::hungarian, "HU"},
    {SystemLanguage::icelandic, "IS"},
    {SystemLanguage::indonesian, "ID"},
    {SystemLanguage::italian, "IT"},
    {SystemLanguage::japanese, "JP"},
    {SystemLanguage::korean, "KR"},
    {SystemLanguage::latvian, "LV"},
    {SystemLanguage::lithuanian, "LT"},
    {SystemLanguage::norwegian, "NO"},
    {SystemLanguage::polish, "PL"},
    {SystemLanguage::portuguese, "PT"},
    {SystemLanguage::romanian, "RO"},
    {SystemLanguage::russian, "RU"},
    {SystemLanguage::serboCroatian, "SP"},
    {SystemLanguage::slovak, "SK"},
    {SystemLanguage::slovenian, "SI"},
    {SystemLanguage::spanish, "ES"},
    {SystemLanguage::swedish, "SE"},
    {SystemLanguage::thai, "TH"},
    {SystemLanguage::turkish, "TR"},
    {SystemLanguage::ukrainian, "UA"},
    {SystemLanguage::vietnamese, "VN"},
};

}  // namespace

// The map is built at the first call and kept for the rest of the program, so callers may hold on
// to the reference. Its range constructor keeps only one entry per key, so a language listed twice
// in the array would not get a second code.
const std::map<engine::SystemLanguage, std::string>& CountryCodesByLanguage() {
    static const std::map<engine::SystemLanguage, std::string> table(std::begin(kCountryCodes), std::end(kCountryCodes));
    return table;
}

// Returns a copy, so the caller may change it freely. A miss yields the four-letter word and not
// an empty string, so a caller has to compare with that word to notice it.
std::string ToCountryCode(engine::SystemLanguage language) {
    const auto& table = CountryCodesByLanguage();
    // Looks up without inserting: the shared map is const, and an unlisted language leaves it
    // unchanged.
    const auto it = table.find(language);
    return it == table.end() ? std::string("Null") : it->second;
}
