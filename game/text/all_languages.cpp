#include "game/text/all_languages.h"

#include <utility>

const std::string& AllLanguages::TextAt(const Entry& entry, int language) {
    static const std::string empty;
    if (entry.empty()) return empty;
    return language >= 0 && language < static_cast<int>(entry.size()) ? entry[language] : entry[0];
}


const AllLanguages::Entry* AllLanguages::Find(std::string_view key) {
    // The messages code asks for by name: the guide's steps and the high-score caption.
    static const std::pair<std::string_view, const Entry*> named[] = {
        {"playSwipeLeft", &playSwipeLeft},     {"playSwipeRight", &playSwipeRight},
        {"playSwipeUp", &playSwipeUp},         {"playSwipeDown", &playSwipeDown},
        {"playUseHoverboard", &playUseHoverboard}, {"playUseHoverbike", &playUseHoverbike},
        {"playBeginMove", &playBeginMove},     {"playHighScore", &playHighScore},
    };
    for (const auto& [name, entry] : named)
        if (name == key) return entry;
    return nullptr;
}
