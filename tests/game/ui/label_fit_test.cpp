// Every caption of the game fits its box in every language. Each language boots the real game as a
// player of that language would (the device language picks it), then checks every label the UI
// lays out: on the loading scene, on the main page as it opens, with each dialog and each hidden
// overlay of the main scene shown in turn, filled by its own refresh operation, and with each
// caption the game writes during a run (kRuntimeCaptions) showing each of its messages. A label
// fails when its laid-out text is wider or taller than its rectangle, when wrapping would cut one
// of its words in two, or when a code point has no glyph in the label's font (it would be drawn as
// a box). The walk takes whatever the scenes hold, so pages and dialogs added later are checked
// without changing this test.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/content_library.h"
#include "engine/platform/settings_store.h"
#include "engine/platform/window/frame_input.h"
#include "engine/scene/assets.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_layout.h"
#include "engine/text/utf8.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_layout.h"
#include "game/game_content.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"
#include "game/ui/deactive_message_box.h"
#include "platform/services/fake_services.h"
#include "platform/services/world_services.h"
#include "tests/engine/platform/test_support.h"
#include "tests/support/game_statics.h"

namespace {

using engine::Object;

// The device locale that makes the game start in each column; English is what an unmatched
// device language falls back to.
const char* const kLocales[11] = {"C",           "ru_RU.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8",
                                  "es_ES.UTF-8", "pt_PT.UTF-8", "ar_SA.UTF-8", "ja_JP.UTF-8",
                                  "ko_KR.UTF-8", "zh_CN.UTF-8", "vi_VN.UTF-8"};

const char* const kCodes[11] = {"EN", "RU", "FR", "DE", "ES", "PT", "SA", "JP", "KR", "CN", "VN"};

// A dialog's own refresh, the first of these it answers, fills it as opening it would.
const char* const kRefreshOperations[] = {"UpdateLanguages", "UpdateLanguage", "ChangeAllLanguage", "StartShowMessage",
                                          "ShowMessageBox"};

// Captions the game writes while it runs rather than when a page opens: each label with the
// messages it shows (and what follows them); for a nested key, every item of it (the cards).
struct RuntimeCaption {
    const char* path;
    std::vector<const char*> keys;
    const char* suffix = "";
    bool nested = false;
};
const RuntimeCaption kRuntimeCaptions[] = {
    {"/Canvas/Play/PanelGameGuide/TextGuide",
     {"playSwipeLeft", "playSwipeRight", "playSwipeUp", "playSwipeDown", "playUseHoverboard", "playUseHoverbike",
      "playBeginMove"}},
    {"/Canvas/Play/PanelHighScoreNow/TextHighScore", {"playHighScore"}},
    {"/CanvasDialogs/MesNotEnoughKey/TextNeedKeys", {"playKeyNeed"}, " 128"},
    {"/containShopItem/CanvasShop/PanelBuyItem/List/Content/RowHeadStart/AllElements/TextTotal",
     {"shopNotEnough", "shopMaxNumber"}},
    {"/containShopItem/CanvasShop/PanelUpgrades/List/Content/RowSneaker/AllElements/TextNote",
     {"shopNotEnough", "shopMaxLevel"}},
    {"/containHeroConstruct/CanvasHero/PanelBuyHero/ButBuyHero/TextValueHero",
     {"heroSelected", "heroUnlocked", "heroNotEnough"}},
    {"/containHeroConstruct/CanvasHero/PanelBuySkis/ButBuySkis/TextValueSkis",
     {"heroSelected", "heroUnlocked", "heroNotEnough"}},
    {"/containHeroConstruct/CanvasHero/PanelBuyHero/Card/TextNoteHero", {"heroInfoHero"}, "", true},
    {"/containHeroConstruct/CanvasHero/PanelBuySkis/Card/TextNoteSkis", {"heroInfoHoverboard"}, "", true},
};

// Layout rounding: a text this much larger than its box still shows whole.
constexpr float kSlack = 0.5f;

// Scripts that wrap between any two characters (kana, CJK ideographs, hangul, full-width forms).
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x3000 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// The widest word of the text (tags removed), laid out alone: a word wider than the box would be
// cut in two by the wrapping. Words of scripts that wrap anywhere do not count.
float WidestWord(const engine::FontSet& fonts, const std::string& text, const engine::TextStyle& style) {
    const engine::RichText plain = engine::ParseRichText(engine::DecodeUtf8(text));
    engine::TextStyle alone = style;
    alone.maxWidth = 0;
    alone.richText = false;
    float widest = 0;
    std::u32string word;
    bool breaksAnywhere = false;
    auto measure = [&] {
        if (!word.empty() && !breaksAnywhere)
            widest = std::max(widest, engine::LayoutText(fonts, std::u32string_view(word), alone).width);
        word.clear();
        breaksAnywhere = false;
    };
    for (char32_t c : plain.text) {
        if (c == U' ' || c == U'\n') {
            measure();
            continue;
        }
        word += c;
        breaksAnywhere = breaksAnywhere || BreaksAnywhere(c);
    }
    measure();
    return widest;
}

std::string PathOf(const Object& o) {
    std::string path = o.name();
    for (engine::Transform* t = o.transform().parent(); t; t = t->parent()) path = t->object().name() + "/" + path;
    return "/" + path;
}

class LabelFitTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        test::ResetGameStatics(store);
        engine::FrameInput() = {};
        world.AddSystem(std::make_unique<platform::WorldServices>(fakes.services));
        AddGameSystems(world);
    }
    void TearDown() override { test::ReleaseGameStatics(); }

    /// Every shown label that does not fit, one line each, under the heading `where`.
    void CheckShownLabels(const std::string& where) {
        const engine::Font* fallback = engine::AssetRegistry::Global().Find<engine::Font>("Default");
        const engine::UiTree tree = engine::LayoutUi(world, 480, 800);
        for (const engine::UiNode& node : tree.nodes) {
            const engine::Label* label = node.object->GetComponent<engine::Label>();
            if (!label || !label->enabled() || label->text.empty()) continue;
            const engine::FontSet* fonts = label->font ? label->font->fonts : (fallback ? fallback->fonts : nullptr);
            ASSERT_NE(fonts, nullptr) << PathOf(*node.object);
            const float scale = node.canvas ? node.canvas->scale() : 1.0f;
            const float boxWidth = node.local.Width() * scale, boxHeight = node.local.Height() * scale;
            engine::TextStyle style;
            style.pixelSize = label->fontSize * scale;
            style.maxWidth = label->wordWrap && boxWidth > 0 ? boxWidth : 0;
            style.lineSpacing = label->lineSpacing;
            style.richText = label->richText;
            const engine::TextLayout layout = engine::LayoutText(*fonts, std::string_view(label->text), style);
            const float word = style.maxWidth > 0 ? WidestWord(*fonts, label->text, style) : 0;
            if (layout.width <= boxWidth + kSlack && layout.height <= boxHeight + kSlack && layout.missingGlyphs == 0 &&
                word <= boxWidth + kSlack)
                continue;
            // A label outside the part being shown is reported once, at its first sighting.
            if (!reported.insert(PathOf(*node.object) + "\n" + label->text).second) continue;
            std::ostringstream line;
            line << where << ": " << PathOf(*node.object) << " \"" << label->text << "\" is " << layout.width << " x "
                 << layout.height << " in a box of " << boxWidth << " x " << boxHeight;
            if (word > boxWidth + kSlack) line << ", a word " << word << " wide is cut in two";
            if (layout.missingGlyphs) line << ", " << layout.missingGlyphs << " code points without a glyph";
            misfits.push_back(line.str());
        }
    }

    /// The main scene's dialogs and hidden overlays: the inactive direct children of its canvases.
    std::vector<Object*> HiddenParts() const {
        std::vector<Object*> parts;
        for (Object* root : world.roots()) {
            if (!root->GetComponent<engine::Canvas>()) continue;
            for (engine::Transform* child : root->transform().children())
                if (!child->object().activeSelf()) parts.push_back(&child->object());
        }
        return parts;
    }

    /// The pages: hidden roots whose "MainCamera" fills their captions (ChangeAllLanguage), each
    /// shown with its captions filled, then with each hidden part of its canvases in turn.
    void CheckPages() {
        for (Object* root : world.roots()) {
            Object* camera = root->activeSelf() ? nullptr : root->FindChild("MainCamera");
            if (!camera || !camera->Answers("ChangeAllLanguage")) continue;
            root->SetActive(true);
            camera->SendMessage("ChangeAllLanguage");
            world.Frame(1.0f / 60);  // the parts that fill their own labels at their first tick
            CheckShownLabels(root->name());
            for (engine::Transform* child : root->transform().children()) {
                if (!child->object().GetComponent<engine::Canvas>()) continue;
                for (engine::Transform* part : child->children()) {
                    if (part->object().activeSelf()) continue;
                    part->object().SetActive(true);
                    CheckShownLabels(root->name() + "/" + part->object().name());
                    part->object().SetActive(false);
                }
            }
            root->SetActive(false);
        }
    }

    void ShowAndCheck(Object& part) {
        part.SetActive(true);
        if (part.GetComponent<DeactiveMessageBox>())
            for (const char* operation : kRefreshOperations)
                if (part.Answers(operation)) {
                    part.SendMessage(operation);
                    break;
                }
        CheckShownLabels(part.name());
        part.SetActive(false);
    }

    /// Shows the label at `path` (with its hidden ancestors) with each of its messages in turn.
    void CheckRuntimeCaption(const RuntimeCaption& caption, int language) {
        std::string_view path = caption.path;
        path.remove_prefix(1);
        const std::string_view rootName = path.substr(0, path.find('/'));
        Object* object = nullptr;
        for (Object* root : world.roots())
            if (root->name() == rootName) object = root->FindChild(path.substr(rootName.size() + 1));
        ASSERT_NE(object, nullptr) << caption.path;
        auto* label = object->GetComponent<engine::Label>();
        ASSERT_NE(label, nullptr) << caption.path;
        std::vector<Object*> shown;
        for (Object* o = object; o; o = o->transform().parent() ? &o->transform().parent()->object() : nullptr)
            if (!o->activeSelf()) {
                o->SetActive(true);
                shown.push_back(o);
            }
        const std::string before = label->text;
        for (const char* key : caption.keys) {
            if (!caption.nested) {
                label->SetText(AllLanguages::TextAt(*AllLanguages::Find(key), language) + caption.suffix);
                CheckShownLabels(key);
                continue;
            }
            const AllLanguages::NestedEntry* items = AllLanguages::FindNested(key);
            ASSERT_NE(items, nullptr) << key;
            for (size_t i = 0; i < items->size(); ++i) {
                label->SetText(AllLanguages::TextAt(*items, static_cast<int>(i), language) + caption.suffix);
                CheckShownLabels(std::string(key) + "[" + std::to_string(i) + "]");
            }
        }
        label->SetText(before);
        for (Object* o : shown) o->SetActive(false);
    }

    engine::SettingsStore store;
    platform::FakeServices fakes = platform::MakeFakeServices();
    engine::World world;
    engine::ContentLibrary content{engine::DefaultContentFolder()};
    std::vector<std::string> misfits;
    std::set<std::string> reported;
};

TEST_P(LabelFitTest, EveryShownLabelFitsItsBoxWithEveryGlyph) {
    const int language = GetParam();
    engine::test::ScopedEnv locale("LC_ALL", kLocales[language]);
    std::string error;
    ASSERT_TRUE(LoadGameContent(world, content, error)) << error;
    ASSERT_TRUE(world.LoadScene("Loading", error)) << error;

    // The loading scene, once its resources have set the captions.
    for (int i = 0; i < 3; ++i) world.Frame(1.0f / 60);
    ASSERT_EQ(Modules::indexLanguage, language);
    CheckShownLabels("Loading");

    for (int i = 0; i < 60 * 8 && world.sceneName() != "MainGame"; ++i) world.Frame(1.0f / 60);
    ASSERT_EQ(world.sceneName(), "MainGame") << world.lastSceneError();
    world.Frame(1.0f / 60);
    CheckShownLabels("MainGame");
    for (Object* part : HiddenParts()) ShowAndCheck(*part);
    CheckPages();
    for (const RuntimeCaption& caption : kRuntimeCaptions) CheckRuntimeCaption(caption, language);

    std::string report;
    for (const std::string& line : misfits) report += "\n  " + line;
    EXPECT_TRUE(misfits.empty()) << AllLanguages::listLanguage[static_cast<size_t>(language)] << ": "
                                 << misfits.size() << " labels do not fit:" << report;
}

INSTANTIATE_TEST_SUITE_P(Languages, LabelFitTest, ::testing::Range(0, AllLanguages::languageCount),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(kCodes[info.param]); });

}  // namespace
