#pragma once
// The real game booted into its main scene on a test's own saved data, with its UI reached by
// object path and its buttons pressed by name, as a tap on them would. Launch() starts the game
// afresh on the same saved data.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/content/content_library.h"
#include "engine/platform/settings_store.h"
#include "engine/platform/window/frame_input.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/font.h"
#include "engine/ui/label.h"
#include "game/state/languages.h"
#include "game/ui/button_language.h"
#include "platform/services/fake_services.h"
#include "platform/services/world_services.h"
#include "tests/engine/platform/test_support.h"
#include "tests/support/boot_real_game.h"
#include "tests/support/game_statics.h"

namespace test {

constexpr const char* kBox = "/CanvasDialogs/ListLanguageBox";
constexpr const char* kRows = "/CanvasDialogs/ListLanguageBox/List/Content";

class RealMainSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        LanguageList::listSupport.fill(true);
        Launch();
    }
    void TearDown() override {
        LanguageList::listSupport.fill(true);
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
    /// Opens the dialog as the settings dialog does.
    void Open() {
        engine::Object* box = At(kBox);
        ASSERT_NE(box, nullptr);
        box->SetActive(true);
        box->SendMessage("StartShowMessage");
        Frames(20);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame(1.0f / 60);
    }
    /// The rows under the list, in order, with the language each sends.
    std::vector<std::pair<std::string, int>> Rows() const {
        std::vector<std::pair<std::string, int>> rows;
        for (engine::Transform* t : At(kRows)->transform().children())
            if (auto* button = t->object().GetComponent<ButtonLanguage>())
                rows.emplace_back(t->object().name(), button->indexLang);
        return rows;
    }
    std::string Caption(std::string_view path) const { return At(path)->GetComponent<engine::Label>()->text; }
    std::string FontOf(std::string_view path) const {
        const engine::Label* label = At(path)->GetComponent<engine::Label>();
        return label->font ? label->font->name : "";
    }

    engine::test::ScopedEnv locale{"LC_ALL", "C"};
    engine::SettingsStore store;
    platform::FakeServices fakes = platform::MakeFakeServices();
    std::unique_ptr<engine::ContentLibrary> content;
    std::unique_ptr<engine::World> world;
};

}  // namespace test
