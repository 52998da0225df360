// The language dialog in the real main scene, driven by pressing its buttons by object name: its
// rows, the change of language on every caption, the saved choice at the next launch, and closing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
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
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "game/text/all_languages.h"
#include "game/ui/button_language.h"
#include "platform/services/fake_services.h"
#include "platform/services/world_services.h"
#include "tests/engine/platform/test_support.h"
#include "tests/support/boot_real_game.h"
#include "tests/support/game_statics.h"

namespace {

using engine::Object;

constexpr const char* kBox = "/CanvasDialogs/ListLanguageBox";
constexpr const char* kRows = "/CanvasDialogs/ListLanguageBox/List/Content";

class LanguageDialogTest : public ::testing::Test {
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
    Object* At(std::string_view path) const {
        path.remove_prefix(1);
        const std::string_view root = path.substr(0, path.find('/'));
        for (Object* r : world->roots())
            if (r->name() == root)
                return root.size() == path.size() ? r : r->FindChild(path.substr(root.size() + 1));
        return nullptr;
    }
    /// Clicks the button of the object at `path`, as a tap on it would.
    void Press(std::string_view path) {
        Object* o = At(path);
        ASSERT_NE(o, nullptr) << path;
        auto* button = o->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        EXPECT_TRUE(button->Click()) << path;
    }
    /// Opens the dialog as the settings dialog does.
    void Open() {
        Object* box = At(kBox);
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

TEST_F(LanguageDialogTest, ARowPressChangesEveryCaptionSavesTheChoiceAndClosesAndTheNextLaunchKeepsIt) {
    ASSERT_EQ(Modules::indexLanguage, 0);
    EXPECT_EQ(Caption("/Canvas/Menu/TapToPlay"), "Tap to play");
    Open();
    EXPECT_EQ(Caption(std::string(kBox) + "/Title"), "LANGUAGE");
    EXPECT_EQ(Caption(std::string(kRows) + "/ItemJP/Name"), "日本語");
    EXPECT_EQ(FontOf(std::string(kRows) + "/ItemJP/Name"), "JP-A");  // each name in its own language's font

    Press(std::string(kRows) + "/ItemJP");
    EXPECT_EQ(Modules::indexLanguage, 7);
    EXPECT_EQ(SaveLoadData::LoadData("SaveSetLanguage", true), "JP");
    EXPECT_EQ(Caption("/Canvas/Menu/TapToPlay"), AllLanguages::TextAt(AllLanguages::menuTapToPlay, 7));
    EXPECT_EQ(FontOf("/Canvas/Menu/TapToPlay"), "JP-A");
    EXPECT_EQ(Caption("/Canvas/Menu/ButShop/Caption"), AllLanguages::TextAt(AllLanguages::menuShop, 7));
    Frames(30);
    EXPECT_FALSE(At(kBox)->activeSelf()) << "the dialog closes after a choice";

    Launch();
    EXPECT_EQ(Modules::indexLanguage, 7);
    EXPECT_EQ(Caption("/Canvas/Menu/TapToPlay"), AllLanguages::TextAt(AllLanguages::menuTapToPlay, 7));

    // The last column, and back to the first through the template row.
    Open();
    Press(std::string(kRows) + "/ItemVN");
    EXPECT_EQ(Caption("/Canvas/Menu/TapToPlay"), "Chạm để chơi");
    Frames(30);
    Open();
    Press(std::string(kRows) + "/Item");
    EXPECT_EQ(Modules::indexLanguage, 0);
    EXPECT_EQ(SaveLoadData::LoadData("SaveSetLanguage", true), "EN");
    EXPECT_EQ(Caption("/Canvas/Menu/TapToPlay"), "Tap to play");
}

TEST_F(LanguageDialogTest, RowsAreRebuiltEachOpeningOnlyForOfferedLanguagesWithTheirOwnColumns) {
    Open();
    ASSERT_EQ(Rows().size(), 11u);
    EXPECT_EQ(Rows().front(), (std::pair<std::string, int>{"Item", 0}));
    EXPECT_EQ(Rows().back(), (std::pair<std::string, int>{"ItemVN", 10}));

    LanguageList::listSupport[4] = false;  // Spanish is not offered
    Frames(1);
    Open();
    Open();
    const std::vector<std::pair<std::string, int>> rows = Rows();
    ASSERT_EQ(rows.size(), 10u) << "opening twice leaves one row per offered language";
    for (const auto& [name, index] : rows) EXPECT_NE(index, 4) << name;
    EXPECT_EQ(rows[6], (std::pair<std::string, int>{"ItemJP", 7})) << "the rows keep their own columns";
    Press(std::string(kRows) + "/ItemJP");
    EXPECT_EQ(Modules::indexLanguage, 7);
}

TEST_F(LanguageDialogTest, TheCloseButtonAndTheBackKeyCloseWithoutAChangeAndNoColumnIsIgnored) {
    Open();
    Press(std::string(kBox) + "/ButClose");
    Frames(30);
    EXPECT_FALSE(At(kBox)->activeSelf());

    Open();
    for (int column : {-1, 11}) At(kBox)->SendMessage("ChangeLanguage", column);
    EXPECT_TRUE(At(kBox)->activeSelf()) << "a column the table does not have is ignored";
    engine::FrameInput().backKey = true;
    Frames(1);
    engine::FrameInput() = {};
    Frames(30);
    EXPECT_FALSE(At(kBox)->activeSelf());
    EXPECT_EQ(Modules::indexLanguage, 0);
}

}  // namespace
