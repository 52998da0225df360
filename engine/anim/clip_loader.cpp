/*
 * Turns JSON clip files into AnimationClip assets in the global registry. LoadClips gathers the
 * files of a folder and gives each text to ParseClips, whose ClipReader descends from the document
 * through clips to tracks, keys and events. The first problem stops the load with one message that
 * tells the file and the place. Clips reach the process-wide map and the registry only after all
 * files have passed, so a bad file leaves the clips loaded earlier as they were.
 */
#include "engine/anim/clip_loader.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/content_text.h"
#include "engine/scene/assets.h"

namespace engine {

using Json = nlohmann::json;

namespace {

// What one clip may hold: seconds of length, tracks, keys per channel, events; and the largest
// magnitude of a key's value.
constexpr float kMaxClipLength = 3600;
constexpr size_t kMaxTracks = 256;
constexpr size_t kMaxKeys = 4096;
constexpr size_t kMaxEvents = 256;
constexpr double kMaxKeyValue = 1e6;

// The limit applies to the magnitude, so negative numbers pass; callers that need a time or a
// length test the sign themselves.
bool Finite(const Json& j, double limit) {
    return j.is_number() && std::isfinite(j.get<double>()) && std::fabs(j.get<double>()) <= limit;
}

// A misspelt field such as "lenght" thus fails the load instead of being ignored. `j` must be an
// object, because the iterators of other JSON values have no key; callers test that first.
bool OnlyKeys(const Json& j, std::initializer_list<std::string_view> known, std::string& unknown) {
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find(known.begin(), known.end(), it.key()) == known.end()) {
            unknown = it.key();
            return false;
        }
    return true;
}

// All three components are checked before `out` is written, so a refused value leaves it
// unchanged.
bool ReadVec3(const Json& j, Vec3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    for (const Json& c : j)
        if (!Finite(c, kMaxKeyValue)) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    return true;
}

// Reads the clips of one document; `where` prefixes every message with the file and the clip.
class ClipReader {
public:
    ClipReader(std::string file, std::string& error) : file_(std::move(file)), error_(error) {}

    // Appends clip by clip, so after a failure `out` may still hold the clips before the bad one;
    // ParseClips passes a scratch list for that reason.
    bool Document(const Json& doc, std::vector<AnimationClip>& out) {
        std::string unknown;
        if (!doc.is_object() || !doc.contains("clips") || !doc["clips"].is_array())
            return Fail(file_ + ": a clip file must be {\"clips\": [ ... ]}");
        if (!OnlyKeys(doc, {"clips"}, unknown)) return Fail(file_ + ": unknown field '" + unknown + "'");
        size_t index = 0;
        for (const Json& c : doc["clips"]) {
            AnimationClip clip;
            if (!Clip(c, index++, clip)) return false;
            for (const AnimationClip& other : out)
                if (other.name == clip.name) return Fail(file_ + ": clip '" + clip.name + "' is defined twice");
            out.push_back(std::move(clip));
        }
        return true;
    }

private:
    // Returns false so that a check can set the message and leave in one statement.
    bool Fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

    // Messages name the clip by its index until its name is known. The length must be read before
    // tracks and events, which check their times against it.
    bool Clip(const Json& c, size_t index, AnimationClip& clip) {
        std::string where = file_ + ": clip " + std::to_string(index);
        if (!c.is_object()) return Fail(where + ": a clip must be an object");
        if (!c.contains("name") || !c["name"].is_string() || c["name"].get<std::string>().empty())
            return Fail(where + ": needs a \"name\" text");
        clip.name = c["name"].get<std::string>();
        where = file_ + ": clip '" + clip.name + "'";
        std::string unknown;
        if (!OnlyKeys(c, {"name", "length", "loop", "tracks", "events"}, unknown))
            return Fail(where + ": unknown field '" + unknown + "'");
        if (!c.contains("length") || !Finite(c["length"], kMaxClipLength) || !(c["length"].get<double>() > 0))
            return Fail(where + ": needs a \"length\" above 0, at most " + Number(kMaxClipLength) + " (seconds)");
        clip.length = c["length"].get<float>();
        if (c.contains("loop")) {
            if (!c["loop"].is_boolean()) return Fail(where + ": \"loop\" expects true or false");
            clip.loop = c["loop"].get<bool>();
        }
        if (c.contains("tracks")) {
            if (!c["tracks"].is_array()) return Fail(where + ": \"tracks\" expects a list");
            if (c["tracks"].size() > kMaxTracks)
                return Fail(where + ": \"tracks\" holds " + std::to_string(c["tracks"].size()) + ", more than " +
                            std::to_string(kMaxTracks));
            size_t t = 0;
            for (const Json& tj : c["tracks"])
                if (!Track(tj, t++, where, clip)) return false;
        }
        if (c.contains("events")) {
            if (!c["events"].is_array()) return Fail(where + ": \"events\" expects a list");
            if (c["events"].size() > kMaxEvents)
                return Fail(where + ": \"events\" holds " + std::to_string(c["events"].size()) + ", more than " +
                            std::to_string(kMaxEvents));
            size_t e = 0;
            for (const Json& ej : c["events"])
                if (!Event(ej, e++, where, clip)) return false;
            // Stable, so events with the same time keep their order in the file.
            std::stable_sort(clip.events.begin(), clip.events.end(),
                             [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
        }
        return true;
    }

    bool Track(const Json& tj, size_t index, const std::string& clipWhere, AnimationClip& clip) {
        std::string where = clipWhere + ", track " + std::to_string(index);
        if (!tj.is_object()) return Fail(where + ": a track must be an object");
        if (!tj.contains("bone") || !tj["bone"].is_string() || tj["bone"].get<std::string>().empty())
            return Fail(where + ": needs a \"bone\" name");
        BoneTrack track;
        track.bone = tj["bone"].get<std::string>();
        where = clipWhere + ", track '" + track.bone + "'";
        std::string unknown;
        if (!OnlyKeys(tj, {"bone", "position", "rotation", "scale"}, unknown))
            return Fail(where + ": unknown field '" + unknown + "'");
        // A track is added to the clip only once it is fully read, so this lookup sees just the
        // earlier ones.
        if (clip.Track(track.bone)) return Fail(where + ": the bone has a second track in this clip");
        if (!Keys(tj, "position", where, clip.length, track.position) ||
            !Keys(tj, "rotation", where, clip.length, track.rotation) ||
            !Keys(tj, "scale", where, clip.length, track.scale))
            return false;
        if (track.position.empty() && track.rotation.empty() && track.scale.empty())
            return Fail(where + ": needs keys in \"position\", \"rotation\" or \"scale\"");
        clip.tracks.push_back(std::move(track));
        return true;
    }

    bool Keys(const Json& tj, const char* channel, const std::string& trackWhere, float length,
              std::vector<Vec3Key>& out) {
        // A missing channel is fine and stays empty, which means not animated; a channel that is
        // present must have at least one key.
        if (!tj.contains(channel)) return true;
        const Json& list = tj[channel];
        std::string where = trackWhere + ", " + channel;
        if (!list.is_array() || list.empty()) return Fail(where + ": expects a list of [time, [x, y, z]] keys");
        if (list.size() > kMaxKeys)
            return Fail(where + ": " + std::to_string(list.size()) + " keys, more than " + std::to_string(kMaxKeys));
        for (size_t i = 0; i < list.size(); ++i) {
            const Json& k = list[i];
            std::string at = where + " key " + std::to_string(i);
            Vec3Key key;
            // The array and size tests come first, so k[0] and k[1] are read only when both exist.
            if (!k.is_array() || k.size() != 2 || !Finite(k[0], kMaxClipLength) || !ReadVec3(k[1], key.value))
                return Fail(at + ": expects [time, [x, y, z]], each a number within +-" + Number(kMaxKeyValue));
            key.time = k[0].get<float>();
            // Both ends are allowed: in a clip of length 2 a key at 2 passes and one at 2.5 fails.
            // Both sides are floats by now, so a key written with the same number as the length
            // compares equal.
            if (key.time < 0 || key.time > length)
                return Fail(at + ": time " + Number(key.time) + " is outside the clip's 0.." + Number(length));
            // SampleKeys searches the keys by time and divides by the gap between two of them, so
            // the order must be strict. The test runs on floats: 1 and 1.00000001 both become 1
            // and are refused.
            if (!out.empty() && !(key.time > out.back().time))
                return Fail(at + ": key times must increase");
            out.push_back(key);
        }
        return true;
    }

    bool Event(const Json& ej, size_t index, const std::string& clipWhere, AnimationClip& clip) {
        std::string where = clipWhere + ", event " + std::to_string(index);
        std::string unknown;
        if (!ej.is_object()) return Fail(where + ": an event must be {\"time\": t, \"message\": name}");
        if (!OnlyKeys(ej, {"time", "message"}, unknown)) return Fail(where + ": unknown field '" + unknown + "'");
        if (!ej.contains("time") || !Finite(ej["time"], kMaxClipLength)) return Fail(where + ": needs a \"time\"");
        if (!ej.contains("message") || !ej["message"].is_string() || ej["message"].get<std::string>().empty())
            return Fail(where + ": needs a \"message\" name");
        ClipEvent event{ej["time"].get<float>(), ej["message"].get<std::string>()};
        // Like keys, events may lie exactly at the start or the end of the clip.
        if (event.time < 0 || event.time > clip.length)
            return Fail(where + ": time " + Number(event.time) + " is outside the clip's 0.." + Number(clip.length));
        clip.events.push_back(std::move(event));
        return true;
    }

    // Stream formatting keeps messages short: 3600 prints as "3600", where std::to_string would
    // give "3600.000000", and 1e6 prints as "1e+06".
    static std::string Number(double v) {
        std::ostringstream ss;
        ss << v;
        return ss.str();
    }

    std::string file_;
    std::string& error_;
};

// Every clip loaded in this process, by name; entries are never removed, so registry pointers stay valid.
std::map<std::string, std::unique_ptr<AnimationClip>, std::less<>>& LoadedClips() {
    static std::map<std::string, std::unique_ptr<AnimationClip>, std::less<>> clips;
    return clips;
}

}  // namespace

// Adds to `out` only when the whole document is valid. Names are compared within this document
// alone; LoadClips compares them across files.
bool ParseClips(const std::string& text, const std::string& fileName, std::vector<AnimationClip>& out,
                std::string& error) {
    Json doc;
    if (!CheckContentText(text, fileName, error)) return false;
    try {
        // Parses with exceptions on and comments allowed. The parse_error handler must stay first,
        // since the type derives from Json::exception and only it carries the byte position.
        doc = Json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const Json::parse_error& e) {
        error = fileName + ": not valid JSON (byte " + std::to_string(e.byte) + "): " + e.what();
        return false;
    } catch (const Json::exception& e) {  // a number too large for a double, for one
        error = fileName + ": not valid JSON: " + e.what();
        return false;
    }
    std::vector<AnimationClip> parsed;
    if (!ClipReader(fileName, error).Document(doc, parsed)) return false;
    for (auto& c : parsed) out.push_back(std::move(c));
    return true;
}

bool LoadClips(const std::filesystem::path& folder, std::string& error) {
    // A path that ends in a slash has an empty filename, so the name comes from its parent:
    // "content/clips/" gives "clips".
    const std::string folderName = folder.filename().empty() ? folder.parent_path().filename().string()
                                                             : folder.filename().string();
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        error = folderName + ": no clip folder at " + folder.string();
        return false;
    }
    for (auto& e : std::filesystem::recursive_directory_iterator(folder, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    if (ec) {
        error = folderName + ": cannot read the clip folder";
        return false;
    }
    // Directory iteration has no fixed order; sorting makes the first reported error and the order
    // of registration repeatable.
    std::sort(files.begin(), files.end());

    std::vector<AnimationClip> clips;
    std::map<std::string, std::string> fileOf;  // clip name -> file that defines it
    for (const auto& path : files) {
        // Messages show a path that starts at the clip folder, such as "clips/menu/open.json", not
        // the full path on this machine.
        std::string rel = (std::filesystem::path(folderName) / std::filesystem::relative(path, folder)).string();
        std::string text;
        if (!ReadContentFile(path, rel, text, error)) return false;
        // ParseClips appends, so the clips of this file are those from `first` on.
        size_t first = clips.size();
        if (!ParseClips(text, rel, clips, error)) return false;
        for (size_t i = first; i < clips.size(); ++i) {
            // emplace leaves an existing entry alone, so on a clash `it` still names the earlier
            // file. Repeats within one file were already refused by ParseClips.
            auto [it, fresh] = fileOf.emplace(clips[i].name, rel);
            if (!fresh) {
                error = rel + ": clip '" + clips[i].name + "' is defined twice (also in " + it->second + ")";
                return false;
            }
        }
    }

    auto& loaded = LoadedClips();
    for (AnimationClip& clip : clips) {
        auto& slot = loaded[clip.name];
        // On a repeated load the clip is overwritten in place, so pointers to it stay valid and
        // see the new data. It also means that tracks, keys and events held by reference from the
        // old contents do not survive a reload. Clips whose files have gone stay in the map.
        if (slot) *slot = std::move(clip);
        else slot = std::make_unique<AnimationClip>(std::move(clip));
        // The name is read from the slot because `clip` has been moved from.
        AssetRegistry::Global().Add(slot.get(), slot->name);
    }
    return true;
}

}  // namespace engine
