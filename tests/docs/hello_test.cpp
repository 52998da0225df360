// The example of docs/hello.md, compiled and run. The page's C++ blocks are copies of the code here
// and its scene is content/scenes/Hello.json beside this file; the last test holds the page to them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/content_library.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace {

const std::filesystem::path kSource = TRAMBOLT_SOURCE_DIR;

// Shows and hides its object every `period` seconds of game time.
class Blinker : public engine::Component {
    TRAMBOLT_COMPONENT(Blinker)
public:
    float period = 1.0f;  ///< seconds between two changes; the scene sets it

    Blinker() { Expose("Blink", [this] { object().SetActive(!object().activeSelf()); }); }
    void Describe(engine::FieldVisitor& v) override { v.Field("period", period); }
    void OnCreate() override { InvokeRepeating("Blink", period, period); }
};

TEST(Hello, TheBlinkerBlinksOnGameTime) {
    engine::ComponentRegistry::Global().Register<Blinker>();
    engine::World world;
    engine::ContentLibrary content(kSource / "tests/docs/content");
    content.InstallSceneBuilder(world);
    std::string error;
    ASSERT_TRUE(world.LoadScene("Hello", error)) << error;
    engine::Object* lamp = world.Find("Lamp");  // Find sees active objects only: keep the pointer
    ASSERT_NE(lamp, nullptr);

    const float dt = 1.0f / 60;  // the headless frame time
    for (int frame = 1; frame <= 29; ++frame) world.Frame(dt);
    EXPECT_TRUE(lamp->activeSelf());   // 0.483 s of game time: not yet
    world.Frame(dt);
    EXPECT_FALSE(lamp->activeSelf());  // 0.5 s: the first Blink, after the scene's period

    for (int frame = 1; frame <= 30; ++frame) world.Frame(dt);
    EXPECT_TRUE(lamp->activeSelf());  // 1 s: on again, although the object was inactive meanwhile

    // At a time scale of 0 game time stands still, and so does the delayed call.
    world.clock().timeScale = 0;
    for (int frame = 1; frame <= 120; ++frame) world.Frame(dt);
    EXPECT_TRUE(lamp->activeSelf());
    world.clock().timeScale = 1;
    for (int frame = 1; frame <= 29; ++frame) world.Frame(dt);
    EXPECT_TRUE(lamp->activeSelf());
    world.Frame(dt);
    EXPECT_FALSE(lamp->activeSelf());
    EXPECT_NEAR(world.clock().time, 1.5, 1e-6);
}

// ---- The page and this file agree ----

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string Trim(const std::string& s) {
    const size_t first = s.find_first_not_of(' ');
    return first == std::string::npos ? "" : s.substr(first);
}

struct Block {
    std::string language;
    std::vector<std::string> lines;
};

// The fenced blocks of a Markdown page.
std::vector<Block> FencedBlocks(const std::vector<std::string>& page) {
    std::vector<Block> blocks;
    bool inside = false;
    for (const std::string& line : page) {
        if (line.starts_with("```")) {
            if (!inside) blocks.push_back({line.substr(3), {}});
            inside = !inside;
        } else if (inside) {
            blocks.back().lines.push_back(line);
        }
    }
    return blocks;
}

// Whether `block` occurs in `source` as consecutive lines, leading spaces aside.
bool OccursIn(const std::vector<std::string>& block, const std::vector<std::string>& source) {
    for (size_t start = 0; start + block.size() <= source.size(); ++start) {
        size_t i = 0;
        while (i < block.size() && Trim(block[i]) == Trim(source[start + i])) ++i;
        if (i == block.size()) return true;
    }
    return false;
}

TEST(Hello, ThePageShowsTheCodeThatRuns) {
    const std::vector<Block> blocks = FencedBlocks(ReadLines(kSource / "docs/hello.md"));
    const std::vector<std::string> source = ReadLines(kSource / "tests/docs/hello_test.cpp");
    const std::vector<std::string> scene = ReadLines(kSource / "tests/docs/content/scenes/Hello.json");
    ASSERT_FALSE(source.empty());
    ASSERT_FALSE(scene.empty());
    int cpp = 0, json = 0;
    for (const Block& b : blocks) {
        if (b.language == "cpp") {
            ++cpp;
            EXPECT_TRUE(OccursIn(b.lines, source)) << "docs/hello.md shows code that hello_test.cpp does not hold:\n"
                                                   << b.lines.front();
        } else if (b.language == "json") {
            ++json;
            EXPECT_EQ(b.lines, scene) << "docs/hello.md shows another scene than content/scenes/Hello.json";
        }
    }
    EXPECT_GE(cpp, 2);
    EXPECT_EQ(json, 1);
}

}  // namespace
