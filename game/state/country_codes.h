#pragma once
// The two-letter code the game derives from the device's system language: the first guess of the
// player's country, and the way the device language is matched against the text table's columns.
#include <map>
#include <string>

#include "engine/platform/device.h"

/// The fixed table from system language to code: 42 rows, every language the device can name but
/// `unknown`.
const std::map<engine::SystemLanguage, std::string>& CountryCodesByLanguage();

/// The code of `language` from the fixed table ("FR" for French, "US" for English); some rows are
/// deliberately not the language's home country (Czech gives "HK", Greek "JR"). "Null" for a
/// language the table does not hold, including `unknown`.
std::string ToCountryCode(engine::SystemLanguage language);
