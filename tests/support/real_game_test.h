#pragma once
// The real game booted into its main scene on a test's own saved data, headless, with the fake
// services; its objects reached by path from a root and its buttons pressed as a tap on them would.
// Launch() starts the game afresh on the same saved data, as a new launch does.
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
#include "platform/services/fake_services.h"
#include "platform/services/world_services.h"
#include "tests/engine/platform/test_support.h"
#include "tests/support/boot_real_game.h"
#include "tests/support/game_statics.h"

namespace test {

class RealGameTest : public ::testing::Test {
protected:
    void TearDown() override {
        engine::FrameInput() = {};
        world.reset();
        test::ReleaseGameStatics();
    }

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
    }

    /// An object by its path from a root ("/Canvas/Menu/ButShop"), shown or not; null if none.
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
    /// The label's text at `path`, or a marker naming the path when there is no label.
    std::string Text(std::string_view path) const {
        engine::Label* label = LabelAt(path);
        return label ? label->text : "<no label at " + std::string(path) + ">";
    }
    /// Steps `n` frames of 1/60 s, each with fresh frame input as the window loop gives it.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world->Frame(1.0f / 60);
            engine::FrameInput().BeginFrame();
        }
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60) + 1); }

    engine::test::ScopedEnv locale{"LC_ALL", "C"};
    engine::SettingsStore store;
    platform::FakeServices fakes = platform::MakeFakeServices();
    std::unique_ptr<engine::ContentLibrary> content;
    std::unique_ptr<engine::World> world;
};

}  // namespace test
