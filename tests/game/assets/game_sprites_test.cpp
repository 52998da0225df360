/*
 * Checks the pictures the game draws for itself from sprite recipes. GameSpriteRecipes lists them,
 * GameSprites returns the painted sprites in the same order, and RegisterGameSprites makes them
 * available by name in the global asset registry. The tests look at the pixels, at painting ahead
 * on a second thread, at the names the game asks for, and at the list in the content's readme.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "engine/scene/assets.h"
#include "engine/scene/component.h"
#include "game/assets/asset_names.h"
#include "game/assets/game_sprites.h"
#include "game/state/game_types.h"
#include "tests/support/files.h"

namespace {

class GameSpritesTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the tests share one set of registered
    // sprites and must not change it.
    static void SetUpTestSuite() { RegisterGameSprites(); }
};

TEST_F(GameSpritesTest, EverySpriteHasItsSizeSomethingDrawnAndMoreThanOneColour) {
    const std::vector<SpriteRecipe> recipes = GameSpriteRecipes();
    const auto& sprites = GameSprites();
    ASSERT_EQ(sprites.size(), recipes.size());
    std::set<std::string> names;
    for (size_t i = 0; i < recipes.size(); ++i) {
        const SpriteRecipe& recipe = recipes[i];
        const engine::Sprite& sprite = sprites[i];
        SCOPED_TRACE(recipe.name);
        // insert reports false for a name already in the set. Names have to be unique because
        // sprites are looked up by them.
        EXPECT_TRUE(names.insert(recipe.name).second) << "two sprites share the name";
        EXPECT_EQ(sprite.name, recipe.name);
        ASSERT_EQ(sprite.pixels.width, recipe.width);
        ASSERT_EQ(sprite.pixels.height, recipe.height);
        ASSERT_EQ(sprite.pixels.rgba.size(), static_cast<size_t>(recipe.width * recipe.height * 4));

        // Counts pixels that are not fully transparent. The check below wants more than a fifth of
        // them: a 64 by 64 sprite has 16384 bytes, so 4096 pixels, of which at least 820 must be
        // painted.
        size_t painted = 0;
        std::set<uint32_t> colours;
        for (size_t p = 0; p < sprite.pixels.rgba.size(); p += 4) {
            const uint8_t* px = sprite.pixels.rgba.data() + p;
            if (px[3] > 0) ++painted;
            // Packs the four bytes into one number, red highest and alpha lowest, so opaque white
            // is 0xffffffff. Alpha is part of the key, so two strengths of one colour count as
            // two.
            colours.insert((uint32_t{px[0]} << 24) | (uint32_t{px[1]} << 16) | (uint32_t{px[2]} << 8) | px[3]);
        }
        // The plain white sprite must be one colour throughout, so it leaves the loop before the
        // check for more than 20 colours.
        if (recipe.name == AssetNames::kWhite) {
            EXPECT_EQ(colours, (std::set<uint32_t>{0xffffffffu}));
            continue;
        }
        // A picture, not a blot: a good part of the image is painted, in many colours.
        EXPECT_GT(painted, sprite.pixels.rgba.size() / 4 / 5);
        EXPECT_GT(colours.size(), 20u);
    }
}

// A thread paints ahead while the loading scene shows, and the game thread may need a sprite
// meanwhile: each sprite ends with its own picture either way.
TEST_F(GameSpritesTest, PaintingAheadOnAThreadGivesEverySpriteItsPicture) {
    std::thread ahead(PaintGameSpritesAhead);
    const auto& sprites = GameSprites();  // paints on this thread what is not ready
    ahead.join();
    // Each recipe is drawn afresh and compared byte for byte, so DrawSprite must give the same
    // picture every time, on whichever thread it runs.
    const std::vector<SpriteRecipe> recipes = GameSpriteRecipes();
    ASSERT_EQ(sprites.size(), recipes.size());
    for (size_t i = 0; i < recipes.size(); ++i)
        EXPECT_TRUE(sprites[i].pixels.rgba == DrawSprite(recipes[i]).pixels.rgba) << recipes[i].name;
}

TEST_F(GameSpritesTest, TheResourceListsAndEveryItemKindFindTheirSprites) {
    std::vector<std::string> wanted = AssetNames::ItemTimerIcons();
    for (const auto& list : {AssetNames::BonusIcons(), AssetNames::FlagIcons()}) wanted.insert(wanted.end(), list.begin(), list.end());
    for (std::string_view name : {AssetNames::kIconHeadStart, AssetNames::kIconScoreBooster, AssetNames::kAvatarNull,
                                  AssetNames::kWhite, AssetNames::kPanel})
        wanted.emplace_back(name);
    // Item kinds are made from the numbers 0 to 19, so each of these values needs an icon name
    // with a registered sprite behind it.
    for (int i = 0; i < 20; ++i) wanted.push_back(AssetNames::ItemIcon(static_cast<TypeItems>(i)));
    for (const char* button : {"ButtonPlay", "ButtonPause", "ButtonSettings", "ButtonClose", "ButtonBack", "ButtonShop",
                               "ButtonHero", "ButtonTrophy", "ButtonOnline"})
        wanted.emplace_back(button);

    EXPECT_EQ(AssetNames::ItemTimerIcons(), (std::vector<std::string>{"ItemHoverboard", "ItemSneaker", "ItemMagnet", "ItemJetpack",
                                                                     "ItemXpoint", "ItemHoverbike"}));
    EXPECT_EQ(AssetNames::ItemIcon(TypeItems::startTunner), "ItemStartTunner");
    EXPECT_EQ(AssetNames::FlagIcons().size(), 11u);
    EXPECT_EQ(AssetNames::Flag(10), "FlagVN");
    // Flags run from 0 to 10; an index past the last gives an empty name.
    EXPECT_EQ(AssetNames::Flag(11), "");
    for (const std::string& name : wanted) {
        const engine::Sprite* sprite = engine::AssetRegistry::Global().Find<engine::Sprite>(name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_EQ(sprite->name, name);
    }
}

TEST_F(GameSpritesTest, ContentReadmeListsEverySprite) {
    const std::filesystem::path readme = std::filesystem::path(TRAMBOLT_SOURCE_DIR) / "content/sprites/README.md";
    ASSERT_TRUE(std::filesystem::exists(readme)) << "content/sprites/README.md is missing";
    const std::string text = test::ReadText(readme);
    // The name is searched for with its backticks, so one that is merely part of a longer name
    // does not count as listed.
    for (const SpriteRecipe& recipe : GameSpriteRecipes())
        EXPECT_NE(text.find("`" + recipe.name + "`"), std::string::npos) << recipe.name;
}

}  // namespace
