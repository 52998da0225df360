// Launches with and without --seed: an unseeded launch draws its seed from the system's entropy source
// and logs it, so that two such launches play differently and either can be played again exactly.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "tests/support/json_file.h"
#include "tests/support/run_game.h"
#include "tests/support/run_setup.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Launch {
    std::string seed;  ///< as logged
    json state;
};

// A run started at once with no input, by a player past the guide, in a data folder of its own.
Launch Play(const fs::path& dir, const std::string& name, const std::string& seedOption) {
    const fs::path own = dir / name;
    test::SaveInDataFolder(own / "data", {{"SaveGameGuide", "NO"}});
    const fs::path stateFile = own / "state.json";
    const test::RunResult r = test::RunGame("--headless --start-run --seconds 12 " + seedOption + " --data-dir " +
                                            (own / "data").string() + " --state-json " + stateFile.string());
    EXPECT_EQ(r.status, 0) << r.output;
    Launch l;
    std::smatch m;
    if (std::regex_search(r.output, m, std::regex("(^|\n)seed ([0-9]+)\n"))) l.seed = m[2].str();
    EXPECT_FALSE(l.seed.empty()) << r.output;
    l.state = test::ReadJson(stateFile);
    return l;
}

TEST(LaunchSeed, UnseededLaunchesDifferAndTheLoggedSeedPlaysEachAgain) {
    test::TempFolder dir;
    const Launch a = Play(dir.Path(), "a", ""), b = Play(dir.Path(), "b", "");
    EXPECT_NE(a.seed, b.seed);
    // The track's pieces and their variants, the names made at the first launch: drawn at random.
    EXPECT_NE(a.state, b.state);
    EXPECT_NE(a.state["Modules"]["namePlayOnline"], b.state["Modules"]["namePlayOnline"]);

    for (const Launch* l : {&a, &b}) {
        SCOPED_TRACE(l->seed);
        const Launch again = Play(dir.Path(), "again" + l->seed, "--seed " + l->seed);
        EXPECT_EQ(again.seed, l->seed);
        EXPECT_EQ(again.state, l->state);
    }
}

}  // namespace
