/*
 * Synthesizes recipes and judges the samples by measuring them: peak, RMS, rising zero crossings
 * and the steps between neighbours. The StockRecipes cases hold each name in StockRecipeNames() to
 * common limits on length, loudness and looping; the Synth tests build small recipes of their own,
 * where pitch, envelope, filtering and limiting can be worked out by hand.
 */
#include "engine/audio/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/audio/synth_recipes.h"
#include "tests/engine/audio/signal.h"

namespace engine {
namespace {

using test::RisingCrossings;
using test::Rms;

class StockRecipes : public ::testing::TestWithParam<std::string_view> {};

TEST_P(StockRecipes, ProduceAudibleUnclippedClipsOfSensibleLength) {
    const std::optional<SynthRecipe> recipe = StockRecipe(GetParam());
    // An assertion rather than an expectation, because the recipe is dereferenced right after.
    ASSERT_TRUE(recipe.has_value());
    const auto clip = Synthesize(*recipe);
    EXPECT_EQ(clip->name, GetParam());
    // The length a clip reports before it is synthesised is exactly the one synthesis gives.
    EXPECT_EQ(SynthesizedSampleCount(*recipe), clip->samples.size());
    EXPECT_EQ(SynthesizedLength(*recipe), clip->Length());
    EXPECT_GE(clip->Length(), 0.02);
    EXPECT_LE(clip->Length(), recipe->loop ? 10.0 : 2.0);
    if (recipe->loop) {
        EXPECT_NEAR(clip->Length(), recipe->length, 1.0 / kAudioSampleRate);
    }

    float peak = 0;
    for (float s : clip->samples) {
        // Needed apart from the peak: std::max(peak, NaN) compares false and keeps the old peak,
        // so a NaN would pass the limits below unnoticed.
        ASSERT_TRUE(std::isfinite(s));
        peak = std::max(peak, std::fabs(s));
    }
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.1f);
    EXPECT_GT(Rms(clip->samples), 0.01f);
    // Sound starts at once (no dead air before a game event's sound).
    EXPECT_GT(Rms(clip->samples, 0, kAudioSampleRate / 20), 0.005f);

    if (recipe->loop) {
        // Seamless: the step from the last sample back to the first is no bigger than the steps
        // inside the clip.
        float largestStep = 0;
        for (size_t i = 1; i < clip->samples.size(); ++i) {
            largestStep = std::max(largestStep, std::fabs(clip->samples[i] - clip->samples[i - 1]));
        }
        EXPECT_LE(std::fabs(clip->samples.front() - clip->samples.back()), largestStep);
        // And sound carries on until the end rather than trailing off into silence.
        EXPECT_GT(Rms(clip->samples, clip->samples.size() - kAudioSampleRate / 4), 0.01f);
    }
}

// Names each case after its recipe, so a failure shows which sound it was. GoogleTest takes only
// letters, digits and underscores here and no name twice, which binds the recipe names too.
INSTANTIATE_TEST_SUITE_P(All, StockRecipes, ::testing::ValuesIn(StockRecipeNames()),
                         [](const auto& info) { return std::string(info.param); });

TEST(StockRecipeList, CoversTheGamesSoundsOnce) {
    const auto& names = StockRecipeNames();
    EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), names.size());
    EXPECT_GE(names.size(), 26u);
    for (const char* required : {"EatCoin", "SwipeMove", "SwipeUp", "SwipeDown", "PoliceNear", "BackgroundMusic",
                                 "RoadBonusLoop"}) {
        EXPECT_TRUE(StockRecipe(required).has_value()) << required;
    }
    EXPECT_FALSE(StockRecipe("NoSuchSound").has_value());
    // Lookup is case sensitive: "EatCoin" exists, "eatcoin" does not.
    EXPECT_FALSE(StockRecipe("eatcoin").has_value());
}

TEST(Synth, OscillatorsSoundAtTheirPitchAndSweep) {
    for (Waveform wave : {Waveform::sine, Waveform::square, Waveform::saw, Waveform::triangle}) {
        SynthRecipe recipe;
        recipe.notes.push_back({.duration = 1.0f, .wave = wave, .frequency = 300.0f, .envelope = {0.0f, 0.0f, 1.0f, 0.0f}});
        const auto clip = Synthesize(recipe);
        // The note lasts 1 s, so the number of crossings is the frequency in Hz.
        EXPECT_NEAR(RisingCrossings(clip->samples), 300, 2) << static_cast<int>(wave);
    }
    SynthRecipe sweep;
    sweep.notes.push_back({.duration = 1.0f, .frequency = 200.0f, .endFrequency = 800.0f, .envelope = {0, 0, 1, 0}});
    const auto clip = Synthesize(sweep);
    const size_t quarter = clip->samples.size() / 4;
    // Exponential glide: 200 -> 283 Hz over the first quarter, 566 -> 800 Hz over the last.
    EXPECT_NEAR(RisingCrossings(clip->samples, 0, quarter), 60, 3);
    // The counts are the frequency 200 * 4^t summed over the quarter: 200 / ln 4 * (1.414 - 1) is
    // about 60 periods for the first and 200 / ln 4 * (4 - 2.828) about 169 for the last.
    EXPECT_NEAR(RisingCrossings(clip->samples, 3 * quarter), 170, 4);
}

TEST(Synth, EnvelopeShapesAndPlacesTheNote) {
    SynthRecipe recipe;
    recipe.notes.push_back({.start = 0.1f, .duration = 0.3f, .frequency = 1000.0f, .volume = 0.8f,
                            .envelope = {.attack = 0.05f, .decay = 0.05f, .sustain = 0.5f, .release = 0.2f}});
    const auto clip = Synthesize(recipe);
    // The release comes after the duration instead of eating into it: 0.1 start + 0.3 duration +
    // 0.2 release = 0.6 s.
    EXPECT_NEAR(clip->Length(), 0.6, 1e-3);
    const auto at = [](double s) { return static_cast<size_t>(s * kAudioSampleRate); };
    EXPECT_EQ(Rms(clip->samples, 0, at(0.1)), 0.0f);                           // before the start
    // A sine's RMS is its amplitude over the root of 2. This window straddles the peak at 0.15 s
    // and takes in the lower levels on both sides, hence a wider tolerance than for the level
    // sustain.
    EXPECT_NEAR(Rms(clip->samples, at(0.14), at(0.16)), 0.8f / std::sqrt(2.0f), 0.05f);  // attack peak
    EXPECT_NEAR(Rms(clip->samples, at(0.25), at(0.35)), 0.4f / std::sqrt(2.0f), 0.02f);  // sustain
    EXPECT_LT(Rms(clip->samples, at(0.58)), 0.02f);                             // released
}

TEST(Synth, LowPassTakesTheEdgeOffNoise) {
    auto roughness = [](float lowPass) {
        SynthRecipe recipe;
        recipe.notes.push_back({.duration = 0.5f, .wave = Waveform::noise, .frequency = 44100.0f, .volume = 0.5f,
                                .envelope = {0, 0, 1, 0}, .lowPass = lowPass});
        const auto clip = Synthesize(recipe);
        double steps = 0;
        for (size_t i = 1; i < clip->samples.size(); ++i) steps += std::fabs(clip->samples[i] - clip->samples[i - 1]);
        // Dividing by the RMS leaves loudness out of it; otherwise a filter that merely made the
        // noise quieter would count as smoothing it.
        return steps / Rms(clip->samples);
    };
    EXPECT_LT(roughness(500.0f), roughness(0.0f) * 0.2);
}

TEST(Synth, SameRecipeSameSamplesAndLimitedPeaks) {
    const SynthRecipe recipe = *StockRecipe("BrokenGlass");
    EXPECT_EQ(Synthesize(recipe)->samples, Synthesize(recipe)->samples);

    SynthRecipe loud;
    // Eight equal square waves at full volume add up far beyond 1, so the peak that comes out is
    // the one the limiter sets.
    for (int i = 0; i < 8; ++i) loud.notes.push_back({.duration = 0.2f, .wave = Waveform::square, .volume = 1.0f});
    const auto clip = Synthesize(loud);
    float peak = 0;
    for (float s : clip->samples) peak = std::max(peak, std::fabs(s));
    EXPECT_NEAR(peak, 0.95f, 1e-4f);
}

}  // namespace
}  // namespace engine
