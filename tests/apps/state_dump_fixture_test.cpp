// The same seed and input give the same game state as the recorded dumps under fixtures/: a change
// to how the game's parts reach each other, or to how time is kept, must not change what is played.
// To record new dumps on purpose, run the command a case prints on failure and copy its output over
// the fixture.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/json_file.h"
#include "tests/support/run_game.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const fs::path kSource = TRAMBOLT_SOURCE_DIR;

// The first place where `actual` departs from `expected`, as a JSON path; empty when they agree.
// Floating-point values agree within a part in a million (the dump prints them at full precision).
std::string FirstDifference(const json& expected, const json& actual, const std::string& path = "") {
    if (expected.is_number_float() || actual.is_number_float()) {
        if (!expected.is_number() || !actual.is_number()) return path + " (type)";
        const double a = expected.get<double>(), b = actual.get<double>();
        return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(a)) ? "" : path;
    }
    if (expected.type() != actual.type()) return path + " (type)";
    if (expected.is_object()) {
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            if (!actual.contains(it.key())) return path + "/" + it.key() + " (missing)";
            if (auto d = FirstDifference(it.value(), actual[it.key()], path + "/" + it.key()); !d.empty()) return d;
        }
        for (auto it = actual.begin(); it != actual.end(); ++it)
            if (!expected.contains(it.key())) return path + "/" + it.key() + " (new)";
        return "";
    }
    if (expected.is_array()) {
        if (expected.size() != actual.size()) return path + " (size)";
        for (size_t i = 0; i < expected.size(); ++i)
            if (auto d = FirstDifference(expected[i], actual[i], path + "/" + std::to_string(i)); !d.empty()) return d;
        return "";
    }
    return expected == actual ? "" : path;
}

struct DumpCase {
    const char* fixture;
    std::string args;
};

class StateDumpFixture : public ::testing::TestWithParam<DumpCase> {};

TEST_P(StateDumpFixture, GameStateMatchesTheRecordedDump) {
    const DumpCase& c = GetParam();
    test::TempFolder dir;
    const fs::path out = dir.Path() / "state.json";
    const std::string args = "--headless --quiet " + c.args + " --data-dir " + (dir.Path() / "data").string() +
                             " --state-json " + out.string();
    const test::RunResult r = test::RunGame(args);
    ASSERT_EQ(r.status, 0) << r.output;
    const json expected = test::ReadJson(kSource / "tests/apps/fixtures" / c.fixture);
    const json actual = test::ReadJson(out);
    EXPECT_EQ(FirstDifference(expected, actual), "") << "trambolt " << args;
}

const std::string kScripts = (kSource / "tests/game/hero").string();

INSTANTIATE_TEST_SUITE_P(
    Runs, StateDumpFixture,
    ::testing::Values(DumpCase{"scripted_run.json", "--seed 1 --seconds 60 --script " + kScripts + "/scripted_run.script"},
                      DumpCase{"item_runs.json", "--seed 2 --seconds 60 --script " + kScripts + "/item_runs.script"},
                      DumpCase{"bot_seed_3.json", "--bot --seed 3 --runs 2"},
                      DumpCase{"bot_seed_11.json", "--bot --seed 11 --runs 2"},
                      DumpCase{"bot_seed_42.json", "--bot --seed 42 --runs 2"}),
    [](const auto& info) {
        std::string name = info.param.fixture;
        name = name.substr(0, name.find('.'));
        return name;
    });

}  // namespace
