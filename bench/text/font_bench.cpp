// The game's fonts at start and at their first use: loading every set of content/fonts.json (what
// the content-loading thread pays), the first layout of an English menu's captions on freshly loaded
// fonts (what the game thread pays when it first draws text), the same layout once the faces are in
// use, and a first layout of every language's name in its own sets (a language list).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/text/text_layout.h"
#include "game/assets/asset_names.h"
#include "game/assets/game_fonts.h"
#include "game/text/all_languages.h"

namespace {

const FontTable& Table() {
    static const FontTable table = [] {
        FontTable read;
        std::string error;
        if (!ReadFontTable(std::filesystem::path(TRAMBOLT_SOURCE_DIR) / "content" / "fonts.json", read, error)) std::abort();
        return read;
    }();
    return table;
}

std::unique_ptr<GameFonts> LoadFonts() {
    auto fonts = std::make_unique<GameFonts>();
    std::string error;
    if (!fonts->Load(Table(), error)) std::abort();
    return fonts;
}

// A title caption in the bold set and two lines in the regular one, as the main menu shows them.
void LayOutEnglishMenu(const GameFonts& fonts) {
    benchmark::DoNotOptimize(engine::LayoutText(*fonts.Find("EN-A")->fonts, "TAP TO PLAY", 48.0f).width);
    benchmark::DoNotOptimize(engine::LayoutText(*fonts.Find("EN-B")->fonts, "Best score: 12,480", 24.0f).width);
    benchmark::DoNotOptimize(engine::LayoutText(*fonts.Find("EN-B")->fonts, "Coins 305", 24.0f).width);
}

void BM_LoadFonts(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(LoadFonts());
}
BENCHMARK(BM_LoadFonts)->Unit(benchmark::kMicrosecond);

void BM_FirstEnglishMenuLayout(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<GameFonts> fonts = LoadFonts();
        state.ResumeTiming();
        LayOutEnglishMenu(*fonts);
        state.PauseTiming();
        fonts.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstEnglishMenuLayout)->Unit(benchmark::kMicrosecond);

void BM_LaterEnglishMenuLayout(benchmark::State& state) {
    const std::unique_ptr<GameFonts> fonts = LoadFonts();
    LayOutEnglishMenu(*fonts);
    for (auto _ : state) LayOutEnglishMenu(*fonts);
}
BENCHMARK(BM_LaterEnglishMenuLayout)->Unit(benchmark::kMicrosecond);

void BM_FirstLayoutOfEveryLanguage(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<GameFonts> fonts = LoadFonts();
        state.ResumeTiming();
        for (int language = 0; language < static_cast<int>(AllLanguages::listLanguage.size()); ++language) {
            const std::string& name = AllLanguages::listLanguage[static_cast<size_t>(language)];
            for (const std::string& font : {AssetNames::FontA(language), AssetNames::FontB(language)})
                benchmark::DoNotOptimize(engine::LayoutText(*fonts->Find(font)->fonts, name, 24.0f).width);
        }
        state.PauseTiming();
        fonts.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstLayoutOfEveryLanguage)->Unit(benchmark::kMicrosecond);

}  // namespace
