#pragma once
// The real game booted into its main scene on a test's own saved data, with the shop opened from
// the menu as a tap on its button does. Launch() starts the game afresh on the same saved data.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/content/content_library.h"
#include "engine/platform/settings_store.h"
#include "engine/platform/window/frame_input.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/state/modules.h"
#include "platform/services/fake_services.h"
#include "platform/services/world_services.h"
#include "tests/engine/platform/test_support.h"
#include "tests/support/boot_real_game.h"
#include "tests/support/game_statics.h"

namespace test {

constexpr const char* kShop = "/containShopItem";
constexpr const char* kItems = "/containShopItem/CanvasShop/PanelBuyItem/List/Content";
constexpr const char* kUpgrades = "/containShopItem/CanvasShop/PanelUpgrades/List/Content";
constexpr const char* kCoinLabel = "/containShopItem/CanvasShop/TopBar/Coins/TextCoin";

class ShopTest : public ::testing::Test {
protected:
    void SetUp() override { Launch(); }
    void TearDown() override {
        engine::FrameInput() = {};
        world.reset();
        test::ReleaseGameStatics();
    }

    /// Starts the game afresh on the same saved data, as a new launch does.
    void Launch() {
        world.reset();
        content.reset();
        test::ResetGameStatics(store);
        engine::FrameInput() = {};
        world = std::make_unique<engine::World>();
        content = std::make_unique<engine::ContentLibrary>(engine::DefaultContentFolder());
        world->AddSystem(std::make_unique<platform::WorldServices>(fakes.services));
        std::string error;
        ASSERT_TRUE(test::BootRealGame(*world, *content, error)) << error;
        Frames(2);  // the main scene's first ticks: the menu is set up
    }
    /// The shop from the menu, with `coins` to spend.
    void OpenShop(int coins) {
        Modules::totalCoin = coins;
        Press("/Canvas/Menu/ButShop");
        Frames(2);
        ASSERT_TRUE(At(kShop)->activeSelf());
    }

    /// An object by its path from a root, shown or not.
    engine::Object* At(std::string_view path) const {
        path.remove_prefix(1);
        const std::string_view root = path.substr(0, path.find('/'));
        for (engine::Object* r : world->roots())
            if (r->name() == root)
                return root.size() == path.size() ? r : r->FindChild(path.substr(root.size() + 1));
        return nullptr;
    }
    /// Clicks the button of the object at `path`, as a tap on it would.
    void Press(std::string_view path) {
        engine::Object* o = At(path);
        ASSERT_NE(o, nullptr) << path;
        auto* button = o->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        EXPECT_TRUE(button->Click()) << path;
    }
    engine::Label* LabelAt(std::string_view path) const {
        engine::Object* o = At(path);
        return o ? o->GetComponent<engine::Label>() : nullptr;
    }
    std::string Text(std::string_view path) const {
        engine::Label* label = LabelAt(path);
        return label ? label->text : "<no label at " + std::string(path) + ">";
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world->Frame(1.0f / 60);
            engine::FrameInput().BeginFrame();
        }
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60) + 1); }

    /// A single-use row ("RowHeadStart") and its parts.
    static std::string Row(std::string_view row) { return std::string(kItems) + "/" + std::string(row); }
    static std::string UpgradeRow(std::string_view row) { return std::string(kUpgrades) + "/" + std::string(row); }

    engine::test::ScopedEnv locale{"LC_ALL", "C"};
    engine::SettingsStore store;
    platform::FakeServices fakes = platform::MakeFakeServices();
    std::unique_ptr<engine::ContentLibrary> content;
    std::unique_ptr<engine::World> world;
};

}  // namespace test
