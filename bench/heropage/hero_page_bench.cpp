// The hero chooser's list building, timed on the real content (see CMakeLists.txt). Each row copies
// a whole hero or board model with its animation, so the page builds one row per physics step; this
// prints the slowest step of the page's opening and of its switch to the board tab, and the time
// the same rows would take if built all in one step.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "engine/content/content_library.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "game/game_content.h"
#include "game/hero/hero_controller.h"
#include "game/hero/skis_controller.h"
#include "game/heroes/page_construct_hero.h"
#include "game/state/modules.h"
#include "game/state/scene_util.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Copies of the first hero and board with codes "002".. up to the given counts, kept inactive.
void FillModels(engine::World& world, size_t heroes, size_t boards) {
    engine::Object* shelf = world.CreateObject("BenchModels");
    shelf->SetActive(false);
    const engine::ObjectRef hero = Modules::listHeroUse.at(0), board = Modules::listSkisUse.at(0);
    for (size_t i = Modules::listHeroUse.size(); i < heroes; ++i) {
        engine::Object* copy = world.Instantiate(*hero, &shelf->transform());
        copy->GetComponent<HeroController>()->idHero = "00" + std::to_string(i + 1);
        Modules::listHeroUse.push_back(engine::ObjectRef(copy));
    }
    for (size_t i = Modules::listSkisUse.size(); i < boards; ++i) {
        engine::Object* copy = world.Instantiate(*board, &shelf->transform());
        copy->GetComponent<SkisController>()->idSkis = "0" + std::to_string(i + 1);
        Modules::listSkisUse.push_back(engine::ObjectRef(copy));
    }
}

// Steps until both lists are built; the slowest step.
double SlowestStepWhileBuilding(engine::World& world, const PageConstructHero& page) {
    double slowest = 0;
    for (int i = 0; i < 100 && (page.mesLoadListHero || page.mesLoadListSkis); ++i) {
        const auto start = Clock::now();
        world.Frame(0.02f);
        slowest = std::max(slowest, Ms(Clock::now() - start));
    }
    return slowest;
}

}  // namespace

int main() {
    engine::World world;
    engine::ContentLibrary content(engine::DefaultContentFolder());
    AddGameSystems(world);
    std::string error;
    if (!LoadGameContent(world, content, error) || !world.LoadScene("Loading", error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    for (int i = 0; i < 60 * 8 && world.sceneName() != "MainGame"; ++i) world.Frame(1.0f / 60);
    for (int i = 0; i < 3; ++i) world.Frame(1.0f / 60);
    FillModels(world, 7, 10);

    engine::Object* camera = SceneUtil::PageCamera(Modules::containHeroConstruct);
    auto* page = camera ? camera->GetComponent<PageConstructHero>() : nullptr;
    if (!page) {
        std::fprintf(stderr, "the main scene has no hero chooser\n");
        return 1;
    }
    Modules::containHeroConstruct->SetActive(true);
    page->CallStart();
    const double heroStep = SlowestStepWhileBuilding(world, *page);
    page->ButtonBuySkisClick(false);
    const double boardStep = SlowestStepWhileBuilding(world, *page);

    // The same rows built in a single step, for comparison.
    page->LoadListHero();
    page->LoadListSkis();
    const auto start = Clock::now();
    while (page->mesLoadListHero || page->mesLoadListSkis) page->OnStep();
    const double allAtOnce = Ms(Clock::now() - start);

    std::printf("rows: %zu heroes, %zu boards\n", Modules::listHeroUse.size(), Modules::listSkisUse.size());
    std::printf("slowest step, hero tab opening:   %.2f ms\n", heroStep);
    std::printf("slowest step, board tab opening:  %.2f ms\n", boardStep);
    std::printf("both lists built in one step:     %.2f ms\n", allAtOnce);
    return 0;
}
