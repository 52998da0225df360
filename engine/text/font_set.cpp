/*
 * Keeps faces in an ordered fallback list and shares loaded faces between lists. LoadSet fetches
 * each face through Get, which loads it or reuses a stored one, and adds it to the set. FindFace
 * scans in that same order, so the order of the specs decides which face draws a character.
 */
#include "engine/text/font_set.h"

#include "engine/core/check.h"

namespace engine {

FontSet::FontSet(std::vector<std::shared_ptr<const FontFace>> faces) {
    for (auto& face : faces) Add(std::move(face));
}

void FontSet::Add(std::shared_ptr<const FontFace> face) {
    if (Check(face != nullptr, "FontSet::Add needs a loaded face")) faces_.push_back(std::move(face));
}

int FontSet::FindFace(char32_t codePoint) const {
    for (size_t i = 0; i < faces_.size(); ++i) {
        if (faces_[i]->HasGlyph(codePoint)) return static_cast<int>(i);
    }
    return -1;
}

FontLoadResult FontCache::Get(const std::string& path, int faceIndex) {
    const auto key = std::make_pair(path, faceIndex);
    if (auto it = faces_.find(key); it != faces_.end()) return FontLoadResult{it->second, {}};
    FontLoadResult loaded = FontFace::Load(path, faceIndex);
    // Only a successful load is stored, so a failed one is tried again on the next Get.
    if (loaded) faces_.emplace(key, loaded.face);
    return loaded;
}

FontCache::SetResult FontCache::LoadSet(const std::vector<FontSpec>& specs) {
    SetResult result;
    for (const FontSpec& font : specs) {
        FontLoadResult loaded = Get(font.path, font.faceIndex);
        if (!loaded) {
            result.error = loaded.error;
            return result;
        }
        result.set.Add(loaded.face);
    }
    return result;
}

}  // namespace engine
