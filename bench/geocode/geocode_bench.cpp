// The reverse geocoder's lookups (servers/scores/country_borders.h) and replies (geocode.h).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "servers/scores/country_borders.h"
#include "servers/scores/geocode.h"

namespace {

void BM_FirstLookupBuildsTheGrid(benchmark::State& state) {
    // World() builds once per process; this times the first lookup of a fresh process only once.
    for (auto _ : state) benchmark::DoNotOptimize(scores::CountryBorders::World().CountryAt(48.8566, 2.3522));
}
// Benchmarks run in the order they are registered, so this one stays first: after any other, the
// grid would already exist. A single iteration keeps later, cheap lookups from averaging the build
// away.
BENCHMARK(BM_FirstLookupBuildsTheGrid)->Iterations(1);

void BM_LookupAtRandomPositions(benchmark::State& state) {
    // The fixed seed gives the same points on each run of a build, so timings can be compared.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> latitude(-90, 90), longitude(-180, 180);
    std::vector<std::pair<double, double>> points(4096);
    for (auto& p : points) p = {latitude(random), longitude(random)};
    // Fetched before the loop, so the build stays out of the timing even when a filter runs this
    // benchmark alone.
    const scores::CountryBorders& borders = scores::CountryBorders::World();
    std::size_t i = 0;
    for (auto _ : state) {
        // The index wraps: lookup 4096 reads points[0] again.
        const auto& p = points[i++ % points.size()];
        benchmark::DoNotOptimize(borders.CountryAt(p.first, p.second));
    }
}
BENCHMARK(BM_LookupAtRandomPositions);

void BM_LookupAtCapitals(benchmark::State& state) {
    // Latitude first, then longitude, in degrees; south and west are negative.
    const std::pair<double, double> capitals[] = {{48.8566, 2.3522},  {52.52, 13.405},    {55.7558, 37.6173},
                                                  {35.6762, 139.65},  {38.9072, -77.04},  {-15.79, -47.88},
                                                  {-35.28, 149.13},   {28.6139, 77.209},  {-1.2921, 36.8219}};
    const scores::CountryBorders& borders = scores::CountryBorders::World();
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& p = capitals[i++ % std::size(capitals)];
        benchmark::DoNotOptimize(borders.CountryAt(p.first, p.second));
    }
}
BENCHMARK(BM_LookupAtCapitals);

void BM_GeocodeReply(benchmark::State& state) {
    const scores::FormFields fields = {{"latlng", "48.8566,2.3522"}, {"sensor", "true"}};
    // World() is called inside the timed loop, so a filtered run of this benchmark alone includes
    // the build in its first iteration.
    for (auto _ : state) benchmark::DoNotOptimize(scores::GeocodeReply(scores::CountryBorders::World(), fields));
}
BENCHMARK(BM_GeocodeReply);

}  // namespace
