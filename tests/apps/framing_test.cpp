// The run as a player sees it, measured on the real game (trambolt --framing, the runs of
// tests/support/framing_runs.h): the hero in view, below the HUD and uncovered in every kind of
// moment; no two UI groups of the menu or the run on one another; a flight straight on over a coin
// lane taking its coins.
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "tests/support/framing_runs.h"
#include "tests/support/json_file.h"
#include "tests/support/temp_folder.h"

namespace {

// Past this share of bad frames (over all runs' frames, the menu's left out) the check fails. A few
// frames go bad for reasons a player does not mind: a coin or a pick-up burst flying past in front of
// the hero for a frame or two, a barrier the hero passes right under seen from behind it.
constexpr double kAllowedBadShare = 0.03;
// No single kind of moment may be much worse than that.
constexpr double kAllowedBadShareOfAMoment = 0.08;

using Results = std::vector<test::FramingRunResult>;

const test::FramingRunResult* RunNamed(const Results& results, const std::string& namePart) {
    for (const auto& r : results)
        if (r.name.find(namePart) != std::string::npos) return &r;
    return nullptr;
}

void CheckTheHeroStaysInViewBelowTheHudAndUncovered(const Results& results) {
    for (const auto& r : results) {
        EXPECT_EQ(r.status, 0) << r.name << "\n" << r.log;
        EXPECT_GT(r.frames.size(), 600u) << r.name;
    }
    const test::FramingLimits limits;
    const auto byMoment = test::BadFramesByMoment(results, limits);
    // Every kind of moment was met and measured.
    for (const char* moment : {"start", "run", "lane", "jump", "roll", "stumble", "flight", "bonus"})
        EXPECT_GT(byMoment.count(moment) ? byMoment.at(moment).second : 0, 20) << moment;

    std::string report = "bad frames by moment:\n";
    for (const auto& [moment, counts] : byMoment) {
        const double share = static_cast<double>(counts.first) / std::max(counts.second, 1);
        report += "  " + moment + ": " + std::to_string(counts.first) + " of " + std::to_string(counts.second) + "\n";
        // After a crash the chaser runs up and takes the hero, as the end of a run should look:
        // reported, not held to the share.
        if (moment == "over") continue;
        EXPECT_LE(share, moment == "all" ? kAllowedBadShare : kAllowedBadShareOfAMoment) << moment;
    }
    report += "worst frames:\n";
    for (const auto& f : test::WorstFrames(results, limits, 8)) report += "  " + f.Describe() + "\n";
    std::cout << report;
    ::testing::Test::RecordProperty("framing", report);
}

void CheckNoTwoUiGroupsOverlapNorLieOnTheHeroOrTheCarInTheMenu(const Results& results) {
    std::map<std::string, std::set<std::string>> overlaps;  // pair -> where seen
    bool menuSeen = false;
    for (const auto& r : results)
        for (const auto& f : r.frames) {
            menuSeen = menuSeen || f.moment == "menu";
            for (const std::string& pair : f.uiOverlaps) overlaps[pair].insert(r.name + " " + f.moment);
        }
    EXPECT_TRUE(menuSeen);
    for (const auto& [pair, where] : overlaps) ADD_FAILURE() << pair << " overlap in " << *where.begin();
}

void CheckAFlightStraightOnOverTheCoinLaneTakesItsCoins(const Results& results) {
    const test::FramingRunResult* jetpack = RunNamed(results, "jetpack");
    ASSERT_NE(jetpack, nullptr);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(jetpack->log, m,
                                  std::regex("sky coins: ([0-9]+) placed, ([0-9]+) taken, ([0-9]+) passed by on the hero's line")))
        << jetpack->log;
    // The street of the test track carries no coins: every coin taken is a sky coin. Of those that
    // came along the hero's line, nine in ten at least are taken.
    const int taken = std::stoi(m[2].str()), missed = std::stoi(m[3].str());
    EXPECT_GE(taken, 10);
    EXPECT_GE(taken * 10, (taken + missed) * 9) << taken << " taken, " << missed << " missed";
}

// One test over one set of runs: the runs are the expensive part.
TEST(Framing, TheRunsKeepTheHeroInViewTheUiApartAndAFlightsCoinsWithinReach) {
    test::TempFolder dir;
    const Results results = test::PlayFramingRuns(dir.Path(), test::StandardFramingRuns());
    {
        SCOPED_TRACE("the hero in view, below the HUD, uncovered, in every kind of moment");
        CheckTheHeroStaysInViewBelowTheHudAndUncovered(results);
    }
    {
        SCOPED_TRACE("no two UI groups of the menu or the run on one another, nor on the hero or the car");
        CheckNoTwoUiGroupsOverlapNorLieOnTheHeroOrTheCarInTheMenu(results);
    }
    {
        SCOPED_TRACE("a flight straight on over the coin lane takes nine coins in ten");
        CheckAFlightStraightOnOverTheCoinLaneTakesItsCoins(results);
    }
}

}  // namespace
