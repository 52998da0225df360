// The heroes and hoverboards of the real content: the lists of the loading scene, every worn model
// landing on its bone for every body, and the board carried on the back taking the look of the board
// in use.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include <algorithm>
#include <cmath>

#include "engine/audio/source/sound_clip.h"
#include "engine/audio/audio_clip.h"
#include "engine/anim/animation_clip.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/scene/assets.h"
#include "engine/scene/object.h"
#include "game/hero/hero_controller.h"
#include "game/hero/hoverboard_look.h"
#include "game/hero/skis_controller.h"
#include "game/hero/type_ani_run.h"
#include "game/state/item_add_hero.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"
#include "tests/support/json_file.h"
#include "tests/support/real_content_fixture.h"

namespace {

using engine::Object;

/// "001" for 1.
std::string Code(size_t n) {
    // Pads to three digits, so 10 becomes "010". The number must stay below 1000: with four digits
    // the unsigned subtraction wraps round and the string constructor throws.
    const std::string digits = std::to_string(n);
    return std::string(3 - digits.size(), '0') + digits;
}

// Sorts the templates of the content into heroes, boards and other worn models. The first two keep
// the order of the scene's lists, which the tests compare with codes and prices. The templates
// belong to the content and serve all checks, so tests that dress a hero or switch parts on work
// on copies made in the world.
class HeroModels : public test::RealContentFixture {
protected:
    void SetUp() override {
        RealContentFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this line
        // the code would go on reading content that may not be loaded.
        if (HasFatalFailure()) return;
        const auto scene = test::ReadJson(content.root() / "scenes/Loading.json");
        for (const auto& o : scene["objects"])
            if (o.value("name", "") == "ListCharacterUse") {
                // Both lists are expected in the first component of the object.
                for (const auto& ref : o["components"][0]["listHeroUse"]) heroes.push_back(Model(ref));
                for (const auto& ref : o["components"][0]["listSkisUse"]) boards.push_back(Model(ref));
            }
        // Boards have an ItemAddHero too. They are left out here because the bone test appends
        // them itself and would otherwise go through them twice.
        for (const auto& [name, model] : content.templates())
            if (model->GetComponent<ItemAddHero>() && !model->GetComponent<SkisController>()) worn.push_back(model);
    }
    Object* Model(const nlohmann::json& ref) {
        // A reference has one leading character in front of the template's name, which is cut off
        // before the lookup.
        Object* m = content.FindTemplate(ref.get<std::string>().substr(1));
        // A fatal ASSERT can't be used in a function that returns a value, so a missing model is
        // reported here without stopping the setup.
        EXPECT_NE(m, nullptr) << ref;
        return m;
    }
    static const HeroController& Hero(const Object* m) { return *m->GetComponent<HeroController>(); }
    static const SkisController& Board(const Object* m) { return *m->GetComponent<SkisController>(); }

    std::vector<Object*> heroes, boards, worn;
};

// The position in the list, the code and the note must agree: the entry at 0 has code "001" and
// note 0, and so on. Inserting or moving a hero or board therefore means renumbering those after
// it. Prices must rise strictly, so two equal ones fail.
TEST_F(HeroModels, SevenHeroesAndTenBoardsWithTheirOwnCodesCardsAndRisingPrices) {
    ASSERT_EQ(heroes.size(), 7u);
    ASSERT_EQ(boards.size(), 10u);
    std::set<std::string> bodies, idleClips;
    for (size_t i = 0; i < heroes.size(); ++i) {
        const HeroController& h = Hero(heroes[i]);
        SCOPED_TRACE(h.idHero);
        EXPECT_EQ(h.idHero, Code(i + 1));
        EXPECT_EQ(h.noteHero, static_cast<int>(i));
        if (i > 0) {
            EXPECT_GT(h.costHero, Hero(heroes[i - 1]).costHero);
        }
        bodies.insert(h.codeBody);
        ASSERT_TRUE(h.aniIdleMenu);
        // A set keeps equal names once, so its size matches the number of heroes at the end only
        // if no two share an idle clip.
        idleClips.insert(h.aniIdleMenu.Name());
        EXPECT_FALSE(h.listObjectHide.empty());
        // Its voice for the chooser, audible.
        const auto* voice = engine::AssetRegistry::Global().Find<engine::SoundClip>("voiceHero" + h.idHero);
        ASSERT_NE(voice, nullptr);
        float peak = 0;
        // Takes the loudest sample regardless of sign. An empty or silent recording leaves the
        // peak at 0 and fails.
        for (float sample : voice->Samples()->samples) peak = std::max(peak, std::fabs(sample));
        EXPECT_GT(peak, 0.05f);
    }
    EXPECT_EQ(Hero(heroes[0]).costHero, 0);
    EXPECT_GE(bodies.size(), 2u);
    EXPECT_EQ(idleClips.size(), heroes.size());  // each hero stands in its own way
    for (size_t i = 0; i < boards.size(); ++i) {
        const SkisController& b = Board(boards[i]);
        EXPECT_EQ(b.idSkis, Code(i + 1));
        EXPECT_EQ(b.noteSkis, static_cast<int>(i));
        if (i > 0) {
            EXPECT_GT(b.costSkis, Board(boards[i - 1]).costSkis);
        }
    }
    // Owned at the first launch: hero and board "001"; the first-game bonus is another board.
    EXPECT_EQ(Modules::listHeroUnlock, std::vector<std::string>{"001"});
    EXPECT_EQ(Modules::listSkisUnlock, std::vector<std::string>{"001"});
    EXPECT_NE(Modules::codeSkisReward, "001");
    // Ties the reward to the second board of the list, whose code was checked above to be "002".
    EXPECT_EQ(Board(boards[1]).idSkis, Modules::codeSkisReward);
}

TEST_F(HeroModels, EveryHeroHasEveryClipKindOnBonesItHas) {
    for (Object* heroModel : heroes) {
        SCOPED_TRACE(heroModel->name());
        const HeroController& h = Hero(heroModel);
        std::vector<const engine::AnimationClip*> clips = {h.aniIdleMenu.get(), h.aniActionMenu.get(), h.aniOhNoMenu.get()};
        // Runs from 1 to dieCatch inclusive and skips the value 0. A kind added after dieCatch
        // would fall outside this loop, so the end must move with it.
        for (int k = 1; k <= static_cast<int>(TypeAniRun::dieCatch); ++k) clips.push_back(h.ClipOf(static_cast<TypeAniRun>(k)));
        for (const engine::AnimationClip* clip : clips) {
            ASSERT_NE(clip, nullptr);
            // Tracks find their bones by name, so a renamed bone would leave its track without a
            // target; the message names the clip and the bone.
            for (const engine::BoneTrack& track : clip->tracks)
                EXPECT_NE(heroModel->FindDescendant(track.bone), nullptr) << clip->name << ": " << track.bone;
        }
    }
}

// Tries every model on every hero. The row for the hero's body names the bone, and the copy made
// by SetModelUseItem must hang on exactly that bone.
TEST_F(HeroModels, EveryWornModelLandsOnItsBoneForEveryHero) {
    std::vector<Object*> models = worn;
    models.insert(models.end(), boards.begin(), boards.end());
    ASSERT_GE(worn.size(), 5u);  // shoes, magnet, jetpack, hoverbike
    for (Object* heroModel : heroes) {
        Object* hero = world.Instantiate(*heroModel);
        const std::string& body = Hero(hero).codeBody;
        for (Object* model : models) {
            SCOPED_TRACE(heroModel->name() + " wearing " + model->name());
            const SetupItemBody* row = model->GetComponent<ItemAddHero>()->RowFor(body);
            ASSERT_NE(row, nullptr);
            Object* copy = hero->GetComponent<HeroController>()->SetModelUseItem(*model, "Worn");
            ASSERT_NE(copy, nullptr);
            ASSERT_NE(copy->transform().parent(), nullptr);
            EXPECT_EQ(copy->transform().parent()->object().name(), row->nameBoneAdd);
            // The name alone could match a bone elsewhere, so the copy must also be inside this
            // hero.
            EXPECT_TRUE(copy->transform().IsChildOf(&hero->transform()));
            // All copies share the name "Worn", so each must be gone before the next model is put
            // on. No frame runs in between: the removal has to take effect at once.
            hero->GetComponent<HeroController>()->RemoveModelUseItem("Worn");
            EXPECT_EQ(hero->FindDescendant("Worn"), nullptr);
        }
    }
}

TEST_F(HeroModels, TheBodiesPutTheBoardOnDifferentBones) {
    std::map<std::string, std::string> boneOfBody;
    for (Object* heroModel : heroes) {
        const std::string& body = Hero(heroModel).codeBody;
        // Heroes with the same body write the same entry, which leaves one bone per body. Only the
        // first board is asked.
        boneOfBody[body] = boards[0]->GetComponent<ItemAddHero>()->RowFor(body)->nameBoneAdd;
        EXPECT_NE(heroModel->FindDescendant(boneOfBody[body]), nullptr);
    }
    // Asserted before the lookups below, because operator[] would silently add an entry for a code
    // that is not there.
    ASSERT_EQ(boneOfBody.size(), 2u);
    EXPECT_NE(boneOfBody["N01"], boneOfBody["N02"]);
}

// Goes through all boards on one hero model. The code in use is set before the hero is created,
// and no frame runs after the back board is switched on, so its look must be right by then.
TEST_F(HeroModels, TheBoardOnTheBackTakesTheLookOfTheBoardInUse) {
    std::set<std::string> looks;
    for (Object* boardModel : boards) {
        Modules::codeSkisUse = Board(boardModel).idSkis;
        Object* hero = world.Instantiate(*heroes[3]);
        Object* back = hero->FindDescendant("SkisBack");
        ASSERT_NE(back, nullptr);
        back->SetActive(true);
        const auto* deck = back->FindChild("Deck")->GetComponent<engine::MeshRenderer>();
        const auto* boardDeck = boardModel->FindChild("Deck")->GetComponent<engine::MeshRenderer>();
        SCOPED_TRACE(Modules::codeSkisUse);
        EXPECT_EQ(deck->color, boardDeck->color);
        EXPECT_EQ(deck->shape, boardDeck->shape);
        // Turns the colour into a key with six decimals per channel. The final count matches the
        // number of boards only if each has a colour of its own, since two alike would fold into
        // one key.
        looks.insert(std::to_string(deck->color.r) + std::to_string(deck->color.g) + std::to_string(deck->color.b));
    }
    EXPECT_EQ(looks.size(), boards.size());
}

TEST_F(HeroModels, ABoardLookWithoutARowChangesNothingAndACopiedModelKeepsItsPlacement) {
    // The ten boards end at "010", so this code matches none of them.
    Modules::codeSkisUse = "999";
    Object* hero = world.Instantiate(*heroes[0]);
    Object* back = hero->FindDescendant("SkisBack");
    back->SetActive(true);
    const auto* deck = back->FindChild("Deck")->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(deck->shape, engine::MeshShape::capsule);
    EXPECT_EQ(deck->color, (engine::Color{1, 0x6F / 255.0f, 0xB5 / 255.0f, 1}));  // as authored

    Object* model = world.CreateObject("Model");
    model->transform().SetLocalPosition({1, 2, 3});
    model->transform().SetLocalEulerAngles({0, 90, 0});
    model->transform().SetLocalScale({2, 2, 2});
    Object* holder = world.CreateObject("Holder");
    // The holder stands away from the origin to tell local from world placement: a copy that kept
    // its world position would have a local x of 1 - 10 = -9 instead of 1.
    holder->transform().SetPosition({10, 0, 0});
    holder->AddComponent<AddChangeMesh>()->objectCheck = engine::ObjectRef(model);
    // The copy appears under the holder during these first ticks, so the children can only be
    // checked afterwards.
    world.RunFirstTicks();
    ASSERT_EQ(holder->transform().childCount(), 1u);
    const engine::Transform& copy = *holder->transform().GetChild(0);
    EXPECT_EQ(copy.localPosition(), (engine::Vec3{1, 2, 3}));
    EXPECT_EQ(copy.localScale(), (engine::Vec3{2, 2, 2}));
    EXPECT_NEAR(copy.localEulerAngles().y, 90, 1e-3);
}

}  // namespace
