#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/check.h"
#include "engine/core/log.h"
#include "tests/support/release_mistakes.h"

using namespace engine;

namespace {

// The release behaviour, seen from a debug build: mistakes are logged instead of aborting.
class ReleaseChecks : public testing::Test {
protected:
    ::test::ReleaseMistakes release;
    std::vector<std::string>& errors = release.errors;
};

bool Guarded(float size) { return Check(size >= 0, "negative size"); }
void Named(std::string_view name) { Mistake("unknown name", name); }

TEST_F(ReleaseChecks, AMistakeReturnsFalseAndIsLoggedOncePerCallSiteWithItsPlace) {
    EXPECT_TRUE(Guarded(1));
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(Guarded(-1));
    EXPECT_FALSE(Guarded(-2));
    ASSERT_EQ(errors.size(), 1u);
    // The line names the file as the repository spells it, the line, the function and what was wrong.
    EXPECT_NE(errors[0].find("tests/engine/core/check_test.cpp:"), std::string::npos) << errors[0];
    EXPECT_EQ(errors[0].find(TRAMBOLT_SOURCE_DIR), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Guarded"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("negative size"), std::string::npos) << errors[0];
    EXPECT_FALSE(Check(false, "another site"));
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(ReleaseChecks, AKeyedMistakeIsLoggedOncePerKey) {
    Named("Ping");
    Named("Pong");
    Named("Ping");
    EXPECT_EQ(errors.size(), 2u);
}

#ifndef NDEBUG
TEST(CheckDeathTest, AMistakeAbortsInDebugWithItsPlaceAndWhatWasWrong) {
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_DEATH(Guarded(-1), "check_test.cpp:[0-9]+ .*Guarded.*: negative size");
}
#endif

}  // namespace
