#pragma once
// A fixture with the game's systems and the real content loaded into its world, as the executable
// loads them; the game saves into the fixture's own store. Scenes are built only when a test asks.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/content_library.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/world.h"
#include "game/game_content.h"
#include "tests/support/game_statics.h"

namespace test {

class RealContentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameStatics(store);
        AddGameSystems(world);
        std::string error;
        ASSERT_TRUE(LoadGameContent(world, content, error)) << error;
    }
    void TearDown() override { ReleaseGameStatics(); }

    engine::SettingsStore store;
    engine::World world;
    engine::ContentLibrary content{engine::DefaultContentFolder()};
};

}  // namespace test
