// The start-up check of the hero and board content on small content: each kind of breakage stops
// the start with a message naming the file, the model and the field.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "engine/content/content_library.h"
#include "engine/content/engine_components.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "game/game_components.h"
#include "game/hero/hero_content_check.h"
#include "tests/support/game_statics.h"
#include "tests/support/text_table.h"

namespace {

// Two heroes of two bodies, a board and a worn magnet; `{...}` marks are replaced per case.
const char* kTemplates = R"({"templates": [
  {"name": "HeroA", "components": [{"type": "HeroController", "idHero": "001", "codeBody": "N01", "noteHero": 0}],
   "children": [{"name": "Mount"}, {"name": "Hand"}]},
  {"name": "HeroB", "components": [{"type": "HeroController", "idHero": "{heroB}", "codeBody": "N02", "noteHero": {noteB}}],
   "children": [{"name": "Base", "children": [{"name": "BigMount"}, {"name": "BigHand"}]}]},
  {"name": "BoardA", "components": [{"type": "SkisController", "idSkis": "001", "noteSkis": {noteBoard}},
     {"type": "ItemAddHero", "setupItem": [{"codeBody": "N01", "nameBoneAdd": "Mount"}, {"codeBody": "N02", "nameBoneAdd": "BigMount"}]}]},
  {"name": "BoardB", "components": [{"type": "SkisController", "idSkis": "{boardB}", "noteSkis": 1},
     {"type": "ItemAddHero", "setupItem": [{"codeBody": "N01", "nameBoneAdd": "Mount"}, {"codeBody": "N02", "nameBoneAdd": "BigMount"}]}]},
  {"name": "Magnet", "components": [
     {"type": "ItemAddHero", "setupItem": [{"codeBody": "N01", "nameBoneAdd": "Hand"}{magnetN02}]}]}
]})";

// The second hero entry is a mark, so a case can point it at a model of another kind. The first
// entry stays HeroA, which is why a clash or a wrong model is expected at index 1.
const char* kScene = R"({"objects": [{"name": "Lists", "components": [{"type": "ListCharacterUse",
  "listHeroUse": ["@HeroA", "{secondHero}"], "listSkisUse": ["@BoardA", "@BoardB"]}]}]})";

// Replaces every occurrence of each mark. A mark is a key in its own braces, so the braces of the
// JSON itself never match. With noteB "7", `"noteHero": {noteB}` becomes `"noteHero": 7`, a number
// because the template puts no quotes around the mark.
std::string Fill(std::string text, const std::map<std::string, std::string>& values) {
    for (const auto& [key, value] : values) {
        const std::string mark = "{" + key + "}";
        // The search starts again from the beginning after each replacement, so a value must not
        // contain its own mark or the loop would never end.
        for (size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, mark.size(), value);
    }
    return text;
}

struct Case {
    const char* what;
    // Only the marks that differ from the sound values. A key that matches no mark changes nothing
    // and raises no error.
    std::map<std::string, std::string> changes;
    // Each part must occur somewhere in the one message; their order is not checked.
    std::vector<std::string> inMessage;  // empty: the content is sound
};

class HeroContentCheck : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        test::LoadTextTable();
        // The templates name their components by type, so the types are registered before the test
        // body loads any.
        engine::RegisterEngineComponents(engine::ComponentRegistry::Global());
        RegisterGameComponents(engine::ComponentRegistry::Global());
    }
    void TearDown() override { test::ReleaseGameStatics(); }
};

TEST_P(HeroContentCheck, StopsWithTheFileAndFieldNamed) {
    const Case& c = GetParam();
    // These defaults make sound content, so a case breaks just what it overrides. The magnetN02
    // row carries its own leading comma: replaced by nothing, it still leaves a valid one-row
    // array.
    std::map<std::string, std::string> values = {
        {"heroB", "002"}, {"noteB", "1"}, {"noteBoard", "0"}, {"boardB", "002"},
        {"magnetN02", R"(, {"codeBody": "N02", "nameBoneAdd": "BigHand"})"}, {"secondHero", "@HeroB"}};
    for (const auto& [k, v] : c.changes) values[k] = v;
    engine::World world;
    engine::ContentLibrary content("");
    std::string error;
    // Even a broken case must load here: the faults lie in what the values mean, not in the JSON.
    ASSERT_TRUE(content.LoadTemplatesText(world, Fill(kTemplates, values), "templates/heroes.json", error)) << error;
    const std::string problem = HeroContent::Problem(content, Fill(kScene, values), "scenes/Lists.json");
    // Without this branch the sound case would pass whatever the check returned, since the loop
    // below would have no parts to look for.
    if (c.inMessage.empty()) {
        EXPECT_EQ(problem, "");
        return;
    }
    for (const std::string& part : c.inMessage) EXPECT_NE(problem.find(part), std::string::npos) << problem;
}

// In the missing bone case, "Hand" exists in HeroA but HeroB has only "BigHand", so the fault is
// expected in row 1, the one for N02.
INSTANTIATE_TEST_SUITE_P(
    Content, HeroContentCheck,
    ::testing::Values(
        Case{"sound content", {}, {}},
        Case{"two heroes of one code", {{"heroB", "001"}},
             {"scenes/Lists.json", "ListCharacterUse.listHeroUse[1]", "idHero \"001\"", "HeroA"}},
        Case{"two boards of one code", {{"boardB", "001"}},
             {"scenes/Lists.json", "ListCharacterUse.listSkisUse[1]", "idSkis \"001\""}},
        Case{"a row naming a bone the body lacks", {{"magnetN02", R"(, {"codeBody": "N02", "nameBoneAdd": "Hand"})"}},
             {"templates/heroes.json", "Magnet", "ItemAddHero.setupItem[1].nameBoneAdd", "\"Hand\"", "HeroB"}},
        Case{"no row for a body of the list", {{"magnetN02", ""}},
             {"templates/heroes.json", "Magnet", "ItemAddHero.setupItem", "codeBody \"N02\""}},
        Case{"a hero card outside the table", {{"noteB", "7"}},
             {"templates/heroes.json", "HeroB", "HeroController.noteHero", "heroInfoHero"}},
        Case{"a board card outside the table", {{"noteBoard", "-1"}},
             {"templates/heroes.json", "BoardA", "SkisController.noteSkis", "heroInfoHoverboard"}},
        Case{"a list naming no hero model", {{"secondHero", "@BoardA"}},
             {"scenes/Lists.json", "ListCharacterUse.listHeroUse[1]", "@BoardA"}}),
    [](const auto& info) {
        // Test names allow only letters, digits and underscores, so "two boards of one code"
        // becomes two_boards_of_one_code. Descriptions must still differ after this, as names may
        // not repeat.
        std::string name;
        // The cast matters because isalnum is undefined for negative char values.
        for (char ch : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

}  // namespace
