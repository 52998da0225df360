/*
 * Feeds JSON text to the clip parser and files to the folder loader, then checks the clips they
 * give or the wording of the error. The parser tests use text alone and expect an empty clip list
 * after a failure. The folder test writes into a temporary folder and reads the clips back from
 * the global asset registry, which outlives the test. Its steps build on one another: each load
 * sees the files left by the steps before.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/clip_loader.h"
#include "engine/scene/assets.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// A "clips" folder inside a fresh temporary folder.
class ClipFolder {
public:
    // `root_` is built before this body runs, so `folder()` already has a path to create.
    ClipFolder() { fs::create_directories(folder()); }
    void Write(const std::string& name, const std::string& text) const {
        test::WriteText(folder() / name, text);
    }
    fs::path folder() const { return root_ / "clips"; }

private:
    test::TempFolder root_;
};

TEST(ClipLoader, ParsesClipsTracksKeysAndEvents) {
    std::vector<AnimationClip> clips;
    std::string error;
    // The text leaves things out on purpose: the second clip has no loop flag, tracks or events,
    // and neither track has all three key lists. The events stand in reverse time order, so the
    // parser has to sort them.
    ASSERT_TRUE(ParseClips(R"({"clips": [
        {"name": "run", "length": 0.66, "loop": true,
         "events": [{"time": 0.5, "message": "B"}, {"time": 0.1, "message": "A"}],
         "tracks": [{"bone": "LegL", "rotation": [[0, [30, 0, 0]], [0.33, [-30, 0, 0]]]},
                    {"bone": "Hips", "position": [[0, [0, 1, 0]]], "scale": [[0.66, [1, 2, 1]]]}]},
        {"name": "idle", "length": 2}]})",
                           "clips/hero.json", clips, error))
        << error;
    ASSERT_EQ(clips.size(), 2u);
    const AnimationClip& run = clips[0];
    EXPECT_EQ(run.name, "run");
    EXPECT_FLOAT_EQ(run.length, 0.66f);
    EXPECT_TRUE(run.loop);
    EXPECT_FALSE(clips[1].loop);
    ASSERT_EQ(run.tracks.size(), 2u);
    ASSERT_NE(run.Track("LegL"), nullptr);
    EXPECT_EQ(run.Track("LegL")->rotation.size(), 2u);
    EXPECT_EQ(run.Track("LegL")->rotation[1].value, (Vec3{-30, 0, 0}));
    // A key list that the text leaves out is empty, not an error, as long as the track has keys of
    // another kind.
    EXPECT_TRUE(run.Track("LegL")->position.empty());
    EXPECT_EQ(run.Track("Hips")->scale[0].value, (Vec3{1, 2, 1}));
    ASSERT_EQ(run.events.size(), 2u);
    EXPECT_EQ(run.events[0].message, "A");  // put in time order
    EXPECT_EQ(run.events[1].message, "B");
}

TEST(ClipLoader, ErrorsNameTheFileClipAndTrack) {
    // Each case is a text with one thing wrong and the fragments its error must contain. All
    // fragments have to be found, in whatever order, so the rest of the wording may change freely.
    // Clips without a usable name are reported by index, the others by name in quotes.
    struct Case {
        const char* text;
        std::vector<std::string> mentions;
    } cases[] = {
        {R"({"clip": []})", {"clips/bad.json", "{\"clips\""}},
        {R"({"clips": [{"name": "run", "length": 1 ,)", {"clips/bad.json", "not valid JSON"}},
        {R"({"clips": [{"length": 1}]})", {"clips/bad.json", "clip 0", "name"}},
        {R"({"clips": [{"name": "run"}]})", {"clips/bad.json", "'run'", "length"}},
        {R"({"clips": [{"name": "run", "length": 0}]})", {"'run'", "length"}},
        {R"({"clips": [{"name": "run", "length": 1, "speed": 2}]})", {"'run'", "unknown field 'speed'"}},
        {R"({"clips": [{"name": "run", "length": 1, "tracks": [{"bone": "LegL", "rotate": []}]}]})",
         {"clips/bad.json", "'run'", "'LegL'", "unknown field 'rotate'"}},
        {R"({"clips": [{"name": "run", "length": 1, "tracks": [{"bone": "LegL"}]}]})",
         {"'run'", "'LegL'", "needs keys"}},
        {R"({"clips": [{"name": "run", "length": 1, "tracks": [{"bone": "LegL", "rotation": [[0, [1, 2]]]}]}]})",
         {"'run'", "'LegL'", "rotation key 0", "[time, [x, y, z]]"}},
        {R"({"clips": [{"name": "run", "length": 1, "tracks": [{"bone": "ArmR", "position": [[0, [0, 0, 0]], [1.5, [0, 1, 0]]]}]}]})",
         {"'run'", "'ArmR'", "position key 1", "outside"}},
        {R"({"clips": [{"name": "run", "length": 1, "tracks": [{"bone": "ArmR", "scale": [[0.5, [1, 1, 1]], [0.5, [2, 2, 2]]]}]}]})",
         {"'run'", "'ArmR'", "scale key 1", "increase"}},
        {R"({"clips": [{"name": "run", "length": 1, "tracks": [{"bone": "Head", "rotation": [[0, [0, 0, 0]]]},
                                                                {"bone": "Head", "scale": [[0, [1, 1, 1]]]}]}]})",
         {"'run'", "'Head'", "second track"}},
        {R"({"clips": [{"name": "run", "length": 1, "events": [{"time": 2, "message": "X"}]}]})",
         {"'run'", "event 0", "outside"}},
        {R"({"clips": [{"name": "run", "length": 1}, {"name": "run", "length": 2}]})", {"'run'", "twice"}},
    };
    for (const Case& c : cases) {
        // Both are new for each case, so an error left by an earlier case cannot satisfy this one.
        std::vector<AnimationClip> clips;
        std::string error;
        EXPECT_FALSE(ParseClips(c.text, "clips/bad.json", clips, error)) << c.text;
        EXPECT_TRUE(clips.empty()) << c.text;
        for (const std::string& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << error;
    }
}

// A clip's length, its counts of tracks, keys and events and its key values are bounded, at the
// limit itself a clip loads.
TEST(ClipLoader, LengthCountsAndValuesAreBounded) {
    // Key times must increase and lie inside the clip. Steps of 0.0001 stay distinct in the six
    // decimals of `to_string`, and 4097 keys end at 0.4096, well inside a clip of length 1, so
    // only the count can fail.
    auto keys = [](size_t n) {
        std::string s = "[";
        for (size_t i = 0; i < n; ++i) s += (i ? ", [" : "[") + std::to_string(i * 0.0001) + ", [0, 0, 0]]";
        return s + "]";
    };
    // Every track gets its own bone name, B0, B1 and so on, because a second track for the same
    // bone is an error by itself.
    auto tracks = [](size_t n) {
        std::string s = "[";
        for (size_t i = 0; i < n; ++i) s += (i ? ", " : "") + std::string(R"({"bone": "B)") + std::to_string(i) + R"(", "scale": [[0, [1, 1, 1]]]})";
        return s + "]";
    };
    // All events share time 0: unlike keys, events need not increase in time, so 256 equal ones
    // still load.
    auto events = [](size_t n) {
        std::string s = "[";
        for (size_t i = 0; i < n; ++i) s += (i ? ", " : "") + std::string(R"({"time": 0, "message": "E"})");
        return s + "]";
    };
    // The length is passed as text so that a case can write 1e400, which no double holds and which
    // therefore fails as JSON before the length limit is looked at. `rest` is either empty or
    // begins with its own comma.
    auto clip = [](const std::string& length, const std::string& rest) {
        return R"({"clips": [{"name": "run", "length": )" + length + rest + "}]}";
    };
    // Most limits come as a pair, the largest accepted value and one just past it, such as 256 and
    // 257 tracks. The 1e308 case is a valid double but far beyond the range of a float, so it has
    // to be refused before it is narrowed.
    struct Case {
        std::string text;
        std::string mention;  // "" when the clip loads
    } cases[] = {
        {clip("3600", ""), ""},
        {clip("3600.001", ""), "at most 3600"},
        {clip("1e400", ""), "not valid JSON"},
        {clip("1", R"(, "tracks": [{"bone": "A", "position": )" + keys(4096) + "}]"), ""},
        {clip("1", R"(, "tracks": [{"bone": "A", "position": )" + keys(4097) + "}]"), "4097 keys, more than 4096"},
        {clip("1", R"(, "tracks": )" + tracks(256)), ""},
        {clip("1", R"(, "tracks": )" + tracks(257)), "holds 257, more than 256"},
        {clip("1", R"(, "events": )" + events(256)), ""},
        {clip("1", R"(, "events": )" + events(257)), "holds 257, more than 256"},
        {clip("1", R"(, "tracks": [{"bone": "A", "position": [[0, [0, 1e6, 0]]]}])"), ""},
        {clip("1", R"(, "tracks": [{"bone": "A", "position": [[0, [0, 1.5e6, 0]]]}])"), "position key 0"},
        {clip("1", R"(, "tracks": [{"bone": "A", "scale": [[0, [1e308, 1, 1]]]}])"), "scale key 0"},
    };
    for (const Case& c : cases) {
        std::vector<AnimationClip> clips;
        std::string error;
        const bool loaded = ParseClips(c.text, "clips/bad.json", clips, error);
        // An empty `mention` stands for success, so the result and the expected text are checked
        // against each other in one comparison.
        EXPECT_EQ(loaded, c.mention.empty()) << error;
        if (!c.mention.empty()) {
            EXPECT_NE(error.find("clips/bad.json"), std::string::npos) << error;
            EXPECT_NE(error.find(c.mention), std::string::npos) << error;
        }
    }
}

TEST(ClipLoader, LoadsAFolderAndRegistersTheClipsOrNothing) {
    ClipFolder dir;
    dir.Write("a.json", R"({"clips": [{"name": "testWalk", "length": 1.5}]})");
    // This file lies in a subfolder, so finding testHop below shows that the folder is read
    // recursively.
    dir.Write("more/b.json", R"({"clips": [{"name": "testHop", "length": 0.5}]})");
    std::string error;
    ASSERT_TRUE(LoadClips(dir.folder(), error)) << error;
    // The pointer is kept across the second load, which must change this same object and not put a
    // new one in its place.
    AnimationClip* walk = AssetRegistry::Global().Find<AnimationClip>("testWalk");
    ASSERT_NE(walk, nullptr);
    EXPECT_FLOAT_EQ(walk->length, 1.5f);
    ASSERT_NE(AssetRegistry::Global().Find<AnimationClip>("testHop"), nullptr);

    // Loading again updates the clip in place: pointers held by players stay valid.
    dir.Write("a.json", R"({"clips": [{"name": "testWalk", "length": 2.5}]})");
    ASSERT_TRUE(LoadClips(dir.folder(), error)) << error;
    EXPECT_EQ(AssetRegistry::Global().Find<AnimationClip>("testWalk"), walk);
    EXPECT_FLOAT_EQ(walk->length, 2.5f);

    // A name defined in two files fails, names both files, and registers nothing of the batch.
    dir.Write("c.json", R"({"clips": [{"name": "testNew", "length": 1}, {"name": "testHop", "length": 1}]})");
    EXPECT_FALSE(LoadClips(dir.folder(), error));
    EXPECT_NE(error.find("clips/c.json"), std::string::npos) << error;
    EXPECT_NE(error.find("clips/more/b.json"), std::string::npos) << error;
    // testNew is valid by itself and stands before the duplicate in its file. Had clips been
    // registered while they were being read, it would be here.
    EXPECT_EQ(AssetRegistry::Global().Find<AnimationClip>("testNew"), nullptr);

    // A broken file fails with its path inside the clip folder.
    fs::remove(dir.folder() / "c.json");
    dir.Write("more/d.json", R"({"clips": [{"name": "testBad", "length": -1}]})");
    EXPECT_FALSE(LoadClips(dir.folder(), error));
    EXPECT_NE(error.find("clips/more/d.json: clip 'testBad'"), std::string::npos) << error;

    // A folder that does not exist is a failure, not an empty set of clips.
    EXPECT_FALSE(LoadClips(dir.folder() / "absent", error));
    EXPECT_NE(error.find("absent"), std::string::npos) << error;
}

}  // namespace
