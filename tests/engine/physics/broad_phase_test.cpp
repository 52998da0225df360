// The broad phase refitted in place answers as one built afresh from the same boxes.
#include <algorithm>
#include <ostream>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/broad_phase.h"

namespace physics_test {
namespace {

using engine::BroadPhase;

struct RefitCase {
    const char* name;
    friend void PrintTo(const RefitCase& c, std::ostream* os) { *os << c.name; }
    std::vector<std::pair<float, float>> before;  // z range of item i
    std::vector<std::pair<float, float>> after;
    bool refits;  // false: an item changed between short and long
};

// The x and y extents are the same for every box, so only the z range can change an answer.
engine::Aabb BoxAlongZ(std::pair<float, float> range) { return {{0, 0, range.first}, {1, 1, range.second}}; }

std::vector<BroadPhase::Item> Items(const std::vector<std::pair<float, float>>& ranges) {
    std::vector<BroadPhase::Item> items;
    // The index is the position in `ranges`, which lets the Refit callback find the same item's
    // new range in `after`.
    for (int i = 0; i < static_cast<int>(ranges.size()); ++i) items.push_back({BoxAlongZ(ranges[i]), i});
    return items;
}

std::vector<int> Found(const BroadPhase& b, float lo, float hi) {
    std::vector<int> out;
    b.Query(lo, hi, out);
    // Sorted because two structures may hold the same items in a different order; only the set
    // found is compared.
    std::sort(out.begin(), out.end());
    return out;
}

class BroadPhaseRefitTest : public ::testing::TestWithParam<RefitCase> {};

TEST_P(BroadPhaseRefitTest, AnswersAsAFreshBuild) {
    const RefitCase& k = GetParam();
    BroadPhase refitted;
    refitted.Build(Items(k.before));
    ASSERT_EQ(refitted.Refit([&](int i) { return BoxAlongZ(k.after[static_cast<size_t>(i)]); }), k.refits);
    // A refused refit ends the case here, so nothing is asked of the structure after a false
    // return.
    if (!k.refits) return;
    BroadPhase fresh;
    fresh.Build(Items(k.after));
    // Steps of 0.5 are exact in float, so the loop reaches 40 itself: 161 starts with 4 widths
    // each. Width 0 asks about a single point, which lands on box ends such as z = 3 and tests
    // touching.
    for (float lo = -40; lo <= 40; lo += 0.5f)
        for (float width : {0.0f, 1.0f, 7.5f, 30.0f}) {
            SCOPED_TRACE(testing::Message() << "window " << lo << " + " << width);
            EXPECT_EQ(Found(refitted, lo, lo + width), Found(fresh, lo, lo + width));
        }
}

// Between them the cases treat a length of 8 as short and 9 as long. In the first case the 40-long
// box stays long while everything moves by -7, so it refits; growing from 1 to 9 or shrinking from
// 20 to 2 changes the kind and must return false.
INSTANTIATE_TEST_SUITE_P(
    Refits, BroadPhaseRefitTest,
    ::testing::Values(
        RefitCase{"AllShiftedAsOne", {{0, 1}, {2, 3}, {4, 6}, {-20, 20}}, {{-7, -6}, {-5, -4}, {-3, -1}, {-27, 13}}, true},
        RefitCase{"LastJumpsToTheFront", {{0, 1}, {2, 3}, {4, 5}, {6, 7}}, {{0, 1}, {2, 3}, {4, 5}, {-9, -8}}, true},
        RefitCase{"FirstJumpsToTheBack", {{0, 1}, {2, 3}, {4, 5}, {6, 7}}, {{30, 31}, {2, 3}, {4, 5}, {6, 7}}, true},
        RefitCase{"ReversedOrder", {{0, 1}, {2, 3}, {4, 5}, {6, 7}}, {{6, 7}, {4, 5}, {2, 3}, {0, 1}}, true},
        RefitCase{"EqualStartsKeepIndexOrder", {{0, 1}, {2, 3}, {4, 5}}, {{3, 4}, {3, 8}, {3, 3}}, true},
        RefitCase{"LongestShortBoxShrinks", {{0, 8}, {10, 11}, {20, 21}}, {{0, 0.5f}, {10, 11}, {20, 21}}, true},
        RefitCase{"ShortBoxGrowsLong", {{0, 1}, {2, 3}}, {{0, 9}, {2, 3}}, false},
        RefitCase{"LongBoxShrinksShort", {{0, 20}, {2, 3}}, {{0, 2}, {2, 3}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test
