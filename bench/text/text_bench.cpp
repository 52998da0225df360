// The text table's costs side by side: the one read at start, and a caption by its field, by name
// (the first and the last key of the table) and as one language's text.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/text/all_languages.h"

namespace {

const std::filesystem::path kTable = AllLanguages::FileIn(std::filesystem::path(TRAMBOLT_SOURCE_DIR) / "content");

void LoadOnce() {
    static const bool loaded = [] {
        std::string error;
        return AllLanguages::Load(kTable, {}, error);
    }();
    if (!loaded) std::abort();
}

void BM_LoadTable(benchmark::State& state) {
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(AllLanguages::Load(kTable, {}, error));
}
BENCHMARK(BM_LoadTable)->Unit(benchmark::kMillisecond);

void BM_TextByField(benchmark::State& state) {
    LoadOnce();
    int language = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(AllLanguages::TextAt(AllLanguages::menuTapToPlay, language).size());
        language = (language + 1) % AllLanguages::languageCount;
    }
}
BENCHMARK(BM_TextByField);

void BM_FindByName(benchmark::State& state, const char* key) {
    LoadOnce();
    for (auto _ : state) benchmark::DoNotOptimize(AllLanguages::Find(key));
}
BENCHMARK_CAPTURE(BM_FindByName, first_key, "menuWaitMoment");
BENCHMARK_CAPTURE(BM_FindByName, last_key, "notifiContent");

}  // namespace
