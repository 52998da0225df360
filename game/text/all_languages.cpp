#include "game/text/all_languages.h"

#include "game/state/modules.h"

const std::string& AllLanguages::Text(const Entry& entry) { return TextAt(entry, Modules::indexLanguage); }

const std::string& AllLanguages::TextAt(const Entry& entry, int language) {
    static const std::string empty;
    if (entry.empty()) return empty;
    return language >= 0 && language < static_cast<int>(entry.size()) ? entry[language] : entry[0];
}

