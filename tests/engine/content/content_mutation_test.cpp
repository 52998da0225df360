#include <gtest/gtest.h>

#include "engine/content/engine_components.h"
#include "engine/core/log.h"
#include "engine/scene/registry.h"
#include "tests/support/content_mutation.h"

namespace {

class ContentMutationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { engine::RegisterEngineComponents(engine::ComponentRegistry::Global()); }
    void SetUp() override {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    }
    void TearDown() override { engine::Log::SetSink({}); }
};

TEST_F(ContentMutationTest, EverySeedLoadsAsWhatItIs) {
    const std::vector<std::string> seeds = test::ContentSeeds();
    ASSERT_GE(seeds.size(), 3u);
    for (const std::string& seed : seeds) {
        const bool scene = seed.find("\"objects\"") != std::string::npos;
        std::string error;
        EXPECT_TRUE(test::LoadContentText(seed, scene, error)) << error;
    }
}

// A few seconds of mutants under the sanitizers: each one loads or is refused with a message,
// never a crash, a hang or an unbounded allocation. bench/content runs the same for longer.
TEST_F(ContentMutationTest, DamagedContentLoadsOrIsRefusedWithAMessage) {
    const test::MutationRunResult r = test::RunContentMutations(3.0, 20240611);
    EXPECT_EQ(r.unexplained, 0u) << r.firstUnexplained;
    EXPECT_GT(r.runs, 50u);
    EXPECT_GT(r.loaded, 0u);          // the mutants are not all broken beyond parsing
    EXPECT_LT(r.loaded, r.runs);
}

}  // namespace
