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
#include "game/heroes/page_construct_hero.h"
#include "game/state/modules.h"
#include "game/state/scene_util.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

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
