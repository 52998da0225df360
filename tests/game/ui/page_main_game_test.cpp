#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/game_registry.h"
#include "tests/support/game_statics.h"
#include "engine/anim/clip_loader.h"
#include "engine/content/content_library.h"
#include "engine/platform/settings_store.h"
#include "engine/platform/window/frame_input.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_system.h"
#include "game/game_components.h"
#include "game/hero/enemy_controller.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "game/hero/hero_controller.h"
#include "game/ui/button_item_buy.h"
#include "game/hero/run_news.h"
#include "game/ui/message_pause_game.h"
#include "game/ui/page_main_game.h"
#include "game/ui/ui_settings.h"
#include "platform/services/fake_services.h"
#include "platform/services/world_services.h"

using namespace engine;

namespace {

/// Stands in for a dialog's controller: counts the preparing call the page sends.
class FakeDialog : public Component {
    TRAMBOLT_COMPONENT(FakeDialog)
public:
    int prepared = 0;
    FakeDialog() {
        Expose("StartShowMessage", [this] { ++prepared; });
        Expose("ShowMessageBox", [this] { ++prepared; });
    }
};

// The real MainGame scene with the real hero model, whose display marker is moved 6 units ahead; its
// opening clip (ohNoMenu) lasts 1.6 s.
class MainPageTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.02f;

    void SetUp() override {
        test::ResetGameStatics(store);
        FrameInput() = {};
        test::RegisterGameTypesAndAssets();
        world.AddSystem(std::make_unique<platform::WorldServices>(fakes.services));
    }
    void TearDown() override {
        test::ReleaseGameStatics();
        FrameInput() = {};
    }
    /// A best of the player's own, as a finished run saves it.
    static void SaveBest(int score) { SaveLoadData::SaveData("SaveScore", std::to_string(score), true); }

    void Load() {
        ContentLibrary content(DefaultContentFolder());
        std::string error;
        ASSERT_TRUE(LoadClips(content.root() / "clips", error)) << error;
        ASSERT_TRUE(content.LoadTemplates(world, error)) << error;
        Object* heroModel = content.FindTemplate("Hero001");
        ASSERT_NE(heroModel, nullptr);
        heroModel->FindChild("PointShowHero")->transform().SetLocalPosition({0, 0, 6});
        Modules::listHeroUse = {ObjectRef(heroModel)};
        Modules::listSkisUse = {ObjectRef(content.FindTemplate("ModelHoverboard"))};
        ASSERT_TRUE(content.BuildScene(world, "MainGame", error)) << error;
        page = PageMainGame::OnMainCamera();
        ASSERT_NE(page, nullptr);
        Frames(1);  // first tick: ResetGame
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Frame(kDt);
            FrameInput().BeginFrame();
        }
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
    /// Taps the play control and runs the opening to its end.
    void StartRun() {
        ASSERT_TRUE(ClickByName(world, "ButPlay"));
        for (int i = 0; i < 200 && Modules::statusGame != StatusGame::play; ++i) Frames(1);
        ASSERT_EQ(Modules::statusGame, StatusGame::play);
    }
    void Screen(int width, int height) {
        FrameInput().windowWidth = width;
        FrameInput().windowHeight = height;
    }
    /// One frame of the pointer as the front end routes it: FrameInput first, then the UI.
    void Pointer(bool down, bool held, bool up, Vec2 at) {
        InputState& in = FrameInput();
        in.pointerDown = down;
        in.pointerHeld = held;
        in.pointerUp = up;
        in.pointerPosition = at;
        ui.Update(world, {down, held, up, at}, static_cast<float>(in.windowWidth), static_cast<float>(in.windowHeight));
        Frames(1);
    }
    void Tap(Vec2 at) {
        Pointer(true, true, false, at);
        Pointer(false, false, true, at);
    }
    bool Shown(const char* name) const {
        Object* o = world.Find(name);
        return o && o->activeInHierarchy();
    }

    SettingsStore store;                                           // outlives the statics' use of it
    platform::FakeServices fakes = platform::MakeFakeServices();  // outlives the world
    World world;
    UiSystem ui;
    PageMainGame* page = nullptr;
    HeroController* Hero() const { return PageMainGame::PlayingHero(); }
    /// The in-run item buttons, in order: their item code and height.
    std::vector<std::pair<std::string, float>> Buttons() const {
        std::vector<std::pair<std::string, float>> out;
        for (Transform* child : Modules::containButtonBuy->transform().children())
            if (auto* button = child->object().GetComponent<ButtonItemBuy>(); button && !child->object().isDestroyed())
                out.emplace_back(button->codeItem, child->localPosition().y);
        return out;
    }
};

TEST_F(MainPageTest, CreationRegistersTheScenesReferencesInTheStore) {
    Load();
    const std::vector<std::pair<const ObjectRef*, const char*>> expected = {
        {&Modules::containMainGame, "containMainGame"},
        {&Modules::containHeroConstruct, "containHeroConstruct"},
        {&Modules::containAchievement, "containAchievement"},
        {&Modules::containShopItem, "containShopItem"},
        {&Modules::containHighScore, "containHighScore"},
        {&Modules::containOpenBox, "containOpenBox"},
        {&Modules::textCoinPlay, "Canvas/Play/Coins/TextCoinPlay"},
        {&Modules::textScorePlay, "Canvas/Play/TextScorePlay"},
        {&Modules::textXPointPlay, "Canvas/Play/TextXPointPlay"},
        {&Modules::textHighScore, "Canvas/Play/PanelHighScoreNow/TextScoreNeed"},
        {&Modules::containMesItems, "Canvas/Play/ContainMesItems"},
        {&Modules::containButtonBuy, "Canvas/Play/ContainButtonBuy"},
        {&Modules::containEffectAddPoint, "Canvas/Play/ContainEffectAddPoint"},
        {&Modules::panelEffectAddPoint, "PanelEffectAddPoint"},
        {&Modules::panelShowEatItemsLeft, "PanelShowEatItemsLeft"},
        {&Modules::panelShowEatItemsRight, "PanelShowEatItemsRight"},
        {&Modules::panelHighScoreNow, "Canvas/Play/PanelHighScoreNow"},
        {&Modules::panelViewEnemy, "Canvas/Play/PanelViewEnemy"},
        {&Modules::panelGameGuide, "Canvas/Play/PanelGameGuide"},
        {&Modules::panelMissions, "Canvas/Play/PanelMissions"},
        {&Modules::panelChallenge, "Canvas/Play/PanelChallenge"},
        {&Modules::panelBonus, "Canvas/Play/PanelBonus"},
        {&Modules::panelCrackGlass, "Canvas/Play/PanelCrackGlass"},
        {&Modules::panelFakeCity, "containMainGame/FakeCity"},
        {&Modules::panelBGEffectBonus, "Canvas/Play/PanelBGEffectBonus"},
        {&Modules::panelTextEffectBonus, "Canvas/Play/PanelTextEffectBonus"},
        {&Modules::panelTextEffectWinLose, "Canvas/Play/PanelTextEffectWinLose"},
        {&Modules::parentResultOnline, "containMainGame/ParentResultOnline"},
        {&Modules::mesSaveMeBox, "CanvasDialogs/MesSaveMeBox"},
        {&Modules::mesNotEnoughKey, "CanvasDialogs/MesNotEnoughKey"},
        {&Modules::bonusFirstBox, "CanvasDialogs/BonusFirstBox"},
        {&Modules::resultOnlineBox, "CanvasDialogs/ResultOnlineBox"},
        {&Modules::itemShoeLeft, "containMainGame/Models/ItemShoeLeft"},
        {&Modules::itemShoeRight, "containMainGame/Models/ItemShoeRight"},
        {&Modules::itemMagnet, "containMainGame/Models/ItemMagnet"},
        {&Modules::itemRocket, "containMainGame/Models/ItemRocket"},
        {&Modules::itemCable, "containMainGame/Models/ItemCable"},
        {&Modules::parReborn, "containMainGame/ParReborn"},
        {&Modules::parSkisCollider, "containMainGame/ParSkisCollider"},
        {&Modules::parSpeedFly, "containMainGame/ParSpeedFly"},
    };
    for (const auto& [ref, path] : expected) {
        ASSERT_TRUE(*ref) << path;
        EXPECT_EQ((*ref)->Path(), path);
    }
    // The counters are labels, and the in-run panels the store's reset uses have their children.
    EXPECT_NE(Modules::textScorePlay->GetComponent<Label>(), nullptr);
    EXPECT_NE(Modules::panelGameGuide->FindChild("TextGuide"), nullptr);
    EXPECT_NE(Modules::panelHighScoreNow->FindChild("Avatar"), nullptr);
    EXPECT_EQ(Modules::textXPointPlay->GetComponent<Label>()->text, "x1");  // ResetGame ran at the first tick

    // The captions took the current language; the thresholds took the default sensitivity.
    EXPECT_EQ(page->textTapToPlay->text, "Tap to play");
    EXPECT_FLOAT_EQ(page->swipe.minSwipeDistX, 48);
    EXPECT_FLOAT_EQ(page->swipe.minSwipeDistY, 48);
    EXPECT_TRUE(page->CheckNoMessageShow());
}

TEST_F(MainPageTest, TheTerrainPoolIsShownOnlyWithTheMainPage) {
    Object* pool = world.CreateObject("PoolTerrains");
    pool->SetActive(false);
    Modules::poolTerrains = pool;
    Load();
    EXPECT_TRUE(pool->activeSelf());
    ASSERT_TRUE(ClickByName(world, "ButShop"));  // the shop takes the screen from the main page
    EXPECT_FALSE(Modules::containMainGame->activeSelf());
    EXPECT_FALSE(pool->activeSelf());
    page->ResetGame();
    EXPECT_TRUE(pool->activeSelf());
}

TEST_F(MainPageTest, TapToPlayRunsTheOpeningThenStartsTheRun) {
    Load();
    ASSERT_EQ(Modules::statusGame, StatusGame::menu);
    ASSERT_TRUE(Modules::mainCharacter);
    Object* hero = Modules::mainCharacter.get();
    EXPECT_FLOAT_EQ(hero->transform().position().y, 0.3f);
    EXPECT_TRUE(Shown("Menu"));
    EXPECT_FALSE(Shown("Play"));
    ASSERT_TRUE(page->createEnemyLeft);  // the chaser and the police car of the scene's templates
    ASSERT_TRUE(page->carPolice);

    ASSERT_TRUE(ClickByName(world, "ButPlay"));
    EXPECT_FALSE(Shown("Menu"));
    Seconds(0.2f);
    EXPECT_EQ(Modules::statusGame, StatusGame::menu);  // the play animation is still running
    Seconds(0.3f);
    ASSERT_EQ(Modules::statusGame, StatusGame::start);
    const Vec3 gliding = hero->transform().position();  // moved to its marker, gliding back
    EXPECT_GT(gliding.z, 5.0f);
    EXPECT_LT(gliding.z, 6.0f);
    Seconds(1.4f);
    EXPECT_EQ(Modules::statusGame, StatusGame::start);  // the 1.6 s opening clip is not over
    Seconds(0.3f);
    ASSERT_EQ(Modules::statusGame, StatusGame::play);
    EXPECT_EQ(hero->transform().position(), (Vec3{0, 0.3f, 0}));
    EXPECT_FLOAT_EQ(page->pointEnemyLeftTarget.z, page->createEnemyLeft->GetComponent<EnemyController>()->pointZNear);
    EXPECT_TRUE(page->carPolice->activeSelf());
    EXPECT_TRUE(Shown("Play"));
    EXPECT_TRUE(Shown("PanelGameGuide"));  // the first run shows the guide
    EXPECT_EQ(Modules::distanceEnemy, 2);
    ASSERT_NE(Hero(), nullptr);
    EXPECT_EQ(Hero()->onlyShowMenu, 0);  // a playing hero now, started running
    EXPECT_TRUE(Hero()->CheckAniRunBasic());

    // The rival check comes after the rival list's 5 s of grace; without rivals and before any best
    // of the player's own, there is nothing to show: the panel stays hidden.
    Seconds(5.5f);
    EXPECT_FALSE(Shown("PanelHighScoreNow"));
    EXPECT_FALSE(page->carPolice->activeSelf());  // hidden 5 s after the opening began
    Seconds(0.6f);
    EXPECT_FALSE(Shown("PanelHighScoreNow"));
    EXPECT_EQ(Modules::panelHighScoreNow->FindChild("TextHighScore")->GetComponent<Label>()->text, "High score");
    EXPECT_FLOAT_EQ(Modules::totalScoreNow, Modules::totalScore);
}

TEST_F(MainPageTest, DoubleTapNeedsTwoPressesWithinAQuarterSecondAndTheScaledRadius) {
    Screen(1080, 1920);  // radius 10 × 1080 ÷ 480 = 22.5 px
    Modules::gameGuide = "NO";
    Modules::totalSkis = 5;
    Load();
    StartRun();
    // Each double tap the hero gets rides a hoverboard from stock; the board is taken off again so
    // that the next one would be ridden too.
    int ridden = 0;
    auto rides = [&] {
        if (Modules::useSkis) {
            ++ridden;
            Hero()->RemoveSkisItem(false);
        }
        return ridden;
    };
    const Vec2 at{540, 1200};
    Tap(at);
    Seconds(0.16f);
    Tap(at + Vec2{22, 0});  // 0.2 s after the first press
    EXPECT_EQ(rides(), 1);
    Tap(at);  // right after: the first of a new pair
    EXPECT_EQ(rides(), 1);

    Seconds(0.5f);
    Tap(at);
    Seconds(0.26f);
    Tap(at);  // 0.3 s apart
    EXPECT_EQ(rides(), 1);

    Seconds(0.5f);
    Tap(at);
    Tap(at + Vec2{23, 0});  // quick but outside the radius
    EXPECT_EQ(rides(), 1);
    EXPECT_EQ(Hero()->numberLaneNew, 0);  // taps are not swipes
    EXPECT_FALSE(Hero()->mesStartJump);
}

TEST_F(MainPageTest, APressOnTheInputSurfaceGivesOneSwipeAndTheKeyboardGivesItsOwn) {
    Screen(1080, 1920);  // 108 px across, 115.2 px along
    Modules::gameGuide = "NO";
    Load();
    StartRun();
    HeroController* hero = Hero();
    const Vec2 at{540, 1200};
    Pointer(true, true, false, at);
    Pointer(false, true, false, at + Vec2{100, 0});
    EXPECT_EQ(hero->numberLaneNew, 0);  // not past the threshold yet
    Pointer(false, true, false, at + Vec2{200, 0});
    EXPECT_EQ(hero->numberLaneNew, 1);  // a swipe right
    Pointer(false, true, false, at + Vec2{-200, 0});
    Pointer(false, false, true, at + Vec2{-200, 0});
    EXPECT_EQ(hero->numberLaneNew, 1);  // one swipe a press: the way back is no second one
    Pointer(true, true, false, at);
    Pointer(false, true, false, at + Vec2{0, -120});  // up the screen: the window counts y downwards
    Pointer(false, false, true, at + Vec2{0, -120});
    EXPECT_TRUE(hero->mesStartJump || !hero->doneJumpHero);  // a jump
    FrameInput().swipeDown = true;
    Frames(1);
    EXPECT_TRUE(hero->isDown || hero->statusHero == StatusHero::down);  // the keyboard's roll

    // While paused nothing reaches the hero.
    Seconds(2.0f);
    const int lane = hero->numberLaneNew;
    world.clock().timeScale = 0;
    Pointer(true, true, false, at);
    Pointer(false, true, false, at + Vec2{-300, 0});
    Pointer(false, false, true, at + Vec2{-300, 0});
    EXPECT_EQ(hero->numberLaneNew, lane);
}

TEST_F(MainPageTest, BackKeyOpensTheSettingsInTheMenuThePauseInARunAndNothingOverADialog) {
    Load();
    auto* settings = page->mesSetting->AddComponent<FakeDialog>();
    auto* pause = page->mesPauseGame->AddComponent<FakeDialog>();
    auto back = [&] {
        FrameInput().backKey = true;
        Frames(1);
    };

    back();
    EXPECT_EQ(settings->prepared, 1);
    EXPECT_TRUE(page->mesSetting->activeSelf());
    EXPECT_EQ(page->mesSetting->GetComponent<Animator>()->lastTrigger(), "TriOpen");
    back();  // the open settings take the key
    EXPECT_EQ(settings->prepared, 1);

    page->mesSetting->SetActive(false);
    StartRun();
    back();
    EXPECT_EQ(pause->prepared, 1);
    EXPECT_TRUE(page->mesPauseGame->activeSelf());
    EXPECT_EQ(world.clock().timeScale, 0);
    EXPECT_EQ(settings->prepared, 1);

    // A dialog whose controller is not in the scene stays closed: no pause without its dialog.
    page->mesPauseGame->SetActive(false);
    world.clock().timeScale = 1;
    world.Destroy(pause);
    world.Destroy(page->mesPauseGame->GetComponent<MessagePauseGame>());
    Frames(1);
    back();
    EXPECT_FALSE(page->mesPauseGame->activeSelf());
    EXPECT_EQ(world.clock().timeScale, 1);
}

TEST_F(MainPageTest, LosingTheFocusPausesARunButNotTheMenu) {
    Load();
    auto* pause = page->mesPauseGame->AddComponent<FakeDialog>();
    page->OnApplicationPause(true);
    EXPECT_EQ(pause->prepared, 0);  // in the menu nothing pauses
    StartRun();
    page->OnApplicationPause(true);
    EXPECT_EQ(pause->prepared, 1);
    EXPECT_EQ(world.clock().timeScale, 0);
    page->OnApplicationPause(true);  // already paused: the dialog is not opened twice
    EXPECT_EQ(pause->prepared, 1);
}

TEST_F(MainPageTest, ItemButtonsFollowTheStockOfHeadStartsAndBoosters) {
    struct Case {
        int headStarts, boosters;
        std::vector<std::pair<std::string, float>> expected;
    };
    const std::vector<Case> cases = {
        {1, 0, {{"headStart", 0}}},
        {0, 2, {{"scoreBooster", 0}}},
        {3, 2, {{"headStart", 0}, {"scoreBooster", 120}}},
        {0, 0, {}},
    };
    Load();
    for (const Case& c : cases) {
        Modules::totalHeadStart = c.headStarts;
        Modules::totalScoreBooster = c.boosters;
        page->ReCreateButtonItemBuys();
        EXPECT_EQ(Buttons(), c.expected) << c.headStarts << " head starts, " << c.boosters << " boosters";
        ASSERT_EQ(Modules::containButtonBuy->transform().childCount(), c.expected.size());
        if (!c.expected.empty()) {
            Object* first = &Modules::containButtonBuy->transform().GetChild(0)->object();
            EXPECT_EQ(first->FindChild("Number")->GetComponent<Label>()->text,
                      std::to_string(c.headStarts > 0 ? c.headStarts : c.boosters));
        }
        // The run starts with the head start locked (until the hero's overhead check frees it); a
        // booster is never locked, whatever the head start's state when it was made.
        for (size_t i = 0; i < c.expected.size(); ++i) {
            Object* lock = Modules::containButtonBuy->transform().GetChild(i)->object().FindChild("IconLock");
            ASSERT_NE(lock, nullptr);
            const bool locked = c.expected[i].first == "headStart";
            EXPECT_EQ(lock->GetComponent<Image>()->enabled(), locked) << c.expected[i].first;
            EXPECT_EQ(lock->transform().GetChild(0)->object().activeSelf(), locked) << c.expected[i].first;
        }
        Frames(1);  // destroyed buttons leave at the end of the frame
    }
}

TEST_F(MainPageTest, TheRivalPanelShowsTheNextRivalOrThePlayerAndNeverTheLastPicture) {
    Sprite stale, empty, mine;
    stale.name = "Stale";
    empty.name = "Empty";
    mine.name = "Mine";
    struct Case {
        const char* what;
        std::vector<std::string> names;
        std::vector<float> scores;
        Sprite* myAvatar;
        Sprite* expectedAvatar;
        std::string expectedLabel;
        float expectedTarget;
    };
    const std::vector<Case> cases = {
        // Rivals in rank order: the last one is the next to beat; its picture is still on its way.
        {"rivals", {"ann", "bob"}, {900, 300}, &mine, &empty, "BOB", 300},
        {"own picture", {}, {}, &mine, &mine, "ZOE", 250},
        {"nothing", {}, {}, nullptr, &empty, "High score", 250},
    };
    Load();
    SaveBest(250);
    Modules::iconAvatarNull = &empty;
    Modules::totalScore = 250;
    Modules::fbName = "zoe";
    Image* avatar = Modules::panelHighScoreNow->FindChild("Avatar")->GetComponent<Image>();
    for (const Case& c : cases) {
        Modules::fbNameEnemy = c.names;
        Modules::fbHighScore = c.scores;
        Modules::fbAvatarEnemy.assign(c.names.size(), "Null");
        Modules::fbMyAvatar = c.myAvatar;
        avatar->SetSprite(&stale);  // left from an earlier run
        page->UpdateAvatarEnemy();
        EXPECT_EQ(avatar->sprite.get(), c.expectedAvatar) << c.what;
        EXPECT_EQ(Modules::panelHighScoreNow->FindChild("TextHighScore")->GetComponent<Label>()->text, c.expectedLabel)
            << c.what;
        EXPECT_FLOAT_EQ(Modules::totalScoreNow, c.expectedTarget) << c.what;
        EXPECT_TRUE(Modules::panelHighScoreNow->activeSelf()) << c.what;
    }
    // With neither rivals nor a picture, the panel shows only once the player has a best.
    SaveLoadData::DeleteVar("SaveScore");
    page->UpdateAvatarEnemy();
    EXPECT_FALSE(Modules::panelHighScoreNow->activeSelf());
    SaveBest(250);
    page->UpdateAvatarEnemy();
    EXPECT_TRUE(Modules::panelHighScoreNow->activeSelf());
}

TEST_F(MainPageTest, LeavingARunEarlyDropsItsPendingRivalCheck) {
    Load();
    SaveBest(250);
    StartRun();
    Seconds(0.5f);  // the rival check is due at 1 s
    page->ResetGame();
    Seconds(7.0f);  // longer than the check and its five retries
    EXPECT_FALSE(Modules::panelHighScoreNow->activeSelf());
    EXPECT_EQ(page->Runtime, 0);

    StartRun();
    Seconds(5.5f);  // the new run's own check is still waiting for the rival list
    EXPECT_FALSE(Modules::panelHighScoreNow->activeSelf());
    Seconds(1.0f);
    EXPECT_TRUE(Modules::panelHighScoreNow->activeSelf());
}

TEST_F(MainPageTest, TheFirstMenuCheckShowsTheWholeStockAsAGain) {
    // The gain effects shown under an anchor: the "+n" of each effect's label.
    auto effects = [&](const ObjectRef& anchor) {
        std::vector<std::string> texts;
        for (Transform* child : anchor->transform().children())
            if (Object* text = child->object().FindChild("TextXPoint"))
                if (auto* label = text->GetComponent<Label>(); label && child->object().activeSelf()) texts.push_back(label->text);
        return texts;
    };
    Modules::totalSkis = 5;
    Modules::totalKey = 0;
    Load();
    Seconds(1.9f);
    EXPECT_TRUE(effects(page->parentSkis).empty());
    Seconds(0.2f);
    EXPECT_EQ(effects(page->parentSkis), (std::vector<std::string>{"+5"}));
    EXPECT_TRUE(effects(page->parentKey).empty());  // no keys: no key effect
    EXPECT_EQ(page->textSkis->text, "5");           // the saved total from the first frame on
    Seconds(0.3f);
    EXPECT_EQ(page->textSkis->text, "5");
    EXPECT_TRUE(effects(page->parentSkis).empty());  // the effect lasted 0.3 s
    Seconds(2.0f);
    EXPECT_TRUE(effects(page->parentSkis).empty());  // nothing changed since
}

TEST_F(MainPageTest, TheRecorderTheAdvertAndThePushServiceAreTheOnesHandedToTheWorld) {
    Load();
    ASSERT_EQ(fakes.push.setups.size(), 1u);  // set up at the first tick
    EXPECT_EQ(fakes.push.setups[0].applicationId, std::string(UiSettings::pushApplicationId));
    // The page's own interstitial is asked for at each reset and shown only once it has loaded.
    const platform::AdId ad = fakes.ads.Newest(platform::AdFormat::interstitial);
    ASSERT_NE(ad, 0);
    EXPECT_EQ(fakes.ads.adverts[ad].loads, 1);
    page->ShowInter();
    EXPECT_EQ(fakes.ads.adverts[ad].shows, 0);
    fakes.ads.adverts[ad].loaded = true;
    page->ShowInter();
    EXPECT_EQ(fakes.ads.adverts[ad].shows, 1);

    // Recording: start, pause, resume; the hero's crash news stops it.
    fakes.recorder.Fire({platform::RecorderEvent::Kind::readyForRecording, true, ""});
    page->ButtonRecord();
    EXPECT_TRUE(fakes.recorder.IsRecording());
    page->ButtonRecord();
    EXPECT_TRUE(fakes.recorder.IsPaused());
    page->ButtonRecord();
    EXPECT_TRUE(fakes.recorder.IsRecording());
    RunNews::recordingShouldStop.Emit();
    EXPECT_FALSE(fakes.recorder.IsRecording() || fakes.recorder.IsPaused());
    EXPECT_EQ(page->statusRecord, 0);
}

TEST_F(MainPageTest, TheMenusPlayButtonReplaysTheLastRecordingOnceThereIsOne) {
    Load();
    engine::Object* play = page->butPlayVideo.get();
    ASSERT_NE(play, nullptr);
    auto* button = play->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->Click());  // no recording yet: the button is disabled
    page->ButtonPlayRecord();
    EXPECT_EQ(fakes.recorder.replays, 0);

    fakes.recorder.Fire({platform::RecorderEvent::Kind::readyForRecording, true, ""});
    page->ButtonRecord();
    page->ButtonStopRecord();
    page->ResetGame();  // back in the menu after the recorded run
    ASSERT_TRUE(button->Click());
    EXPECT_EQ(fakes.recorder.replays, 1);
}

TEST_F(MainPageTest, ARecordingThatEndedByItselfLeavesTheRecordButtonReadyToStartAgain) {
    Load();
    fakes.recorder.Fire({platform::RecorderEvent::Kind::readyForRecording, true, ""});
    page->ButtonRecord();
    ASSERT_EQ(page->statusRecord, 1);
    // The service stops on its own (a full disk), without the page asking.
    ASSERT_TRUE(fakes.recorder.StopRecording());
    page->ButtonRecord();
    EXPECT_TRUE(fakes.recorder.IsRecording()) << "the press starts a new recording rather than pausing none";
    EXPECT_EQ(page->statusRecord, 1);
}

}  // namespace
