#pragma once
// An ordered list of faces with fallback: each code point is drawn from the first face that covers it.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/text/font_face.h"

namespace engine {

class FontSet {
public:
    FontSet() = default;
    explicit FontSet(std::vector<std::shared_ptr<const FontFace>> faces);

    /// Appends a fallback face. A null face is a caller's mistake: asserts, and is ignored in release.
    void Add(std::shared_ptr<const FontFace> face);

    const std::vector<std::shared_ptr<const FontFace>>& Faces() const { return faces_; }
    bool Empty() const { return faces_.empty(); }
    /// The primary face, whose metrics set the line height; null for an empty set.
    const FontFace* Primary() const { return faces_.empty() ? nullptr : faces_.front().get(); }

    /// Position of the first face covering the code point, or -1 when none does.
    int FindFace(char32_t codePoint) const;

private:
    std::vector<std::shared_ptr<const FontFace>> faces_;
};

/// A face by file and face index, as content names it.
struct FontSpec {
    std::string path;
    int faceIndex = 0;
};

/// Loads each face once and hands out the same face to every set that asks for it (the language
/// columns share a handful of font files).
class FontCache {
public:
    FontLoadResult Get(const std::string& path, int faceIndex = 0);

    /// Loads the faces in order into one set; the first face that fails to load gives its error
    /// (and `set` holds the faces before it).
    struct SetResult {
        FontSet set;
        std::string error;
        explicit operator bool() const { return error.empty(); }
    };
    SetResult LoadSet(const std::vector<FontSpec>& specs);

private:
    std::map<std::pair<std::string, int>, std::shared_ptr<const FontFace>> faces_;
};

}  // namespace engine
