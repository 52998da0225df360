/*
 * Builds the stock sounds as plain recipes; no samples are made here. Tone fills the basic fields
 * of a note, and Swept, Filtered and Wobbly each take a note by value and return it with a glide,
 * a low-pass or a vibrato added, so they nest in any order. The builder functions push such notes
 * into a recipe, some of them chaining on the time AddMelody returns. The kStock table ties names
 * to builders, and StockRecipe runs the matching one on each call.
 */
#include "engine/audio/synth_recipes.h"

#include <array>

#include "engine/core/random.h"

namespace engine {

namespace {

using W = Waveform;

// White noise: a new value every sample.
constexpr float kWhite = static_cast<float>(kAudioSampleRate);

SynthNote Tone(W wave, float start, float duration, float frequency, float volume, Envelope envelope = {}) {
    SynthNote n;
    n.wave = wave;
    n.start = start;
    n.duration = duration;
    n.frequency = frequency;
    n.volume = volume;
    n.envelope = envelope;
    return n;
}

// The glide spans duration plus release, so the end pitch is reached only as the note falls
// silent.
SynthNote Swept(SynthNote n, float endFrequency) {
    n.endFrequency = endFrequency;
    return n;
}

// With `lowPassEnd` left at 0 the cutoff stays put, since Sweep treats a target of 0 as no glide.
SynthNote Filtered(SynthNote n, float lowPass, float lowPassEnd = 0) {
    n.lowPass = lowPass;
    n.lowPassEnd = lowPassEnd;
    return n;
}

SynthNote Wobbly(SynthNote n, float rate, float depthSemitones) {
    n.vibratoRate = rate;
    n.vibratoDepth = depthSemitones;
    return n;
}

SynthRecipe Named(const char* name, float gain = 1.0f) {
    SynthRecipe r;
    r.name = name;
    r.gain = gain;
    return r;
}

// --- pickups and interface ---

SynthRecipe EatCoin() {
    SynthRecipe r = Named("EatCoin");
    r.notes.push_back(Filtered(Tone(W::square, 0.0f, 0.06f, 987.77f, 0.25f, {0.002f, 0.01f, 0.9f, 0.01f}), 6000));
    r.notes.push_back(Filtered(Tone(W::square, 0.06f, 0.12f, 1318.5f, 0.25f, {0.002f, 0.12f, 0.3f, 0.12f}), 6000));
    return r;
}

SynthRecipe ButtonClick() {
    SynthRecipe r = Named("ButtonClick");
    r.notes.push_back(Swept(Tone(W::sine, 0.0f, 0.012f, 1800, 0.5f, {0.001f, 0.01f, 0.5f, 0.02f}), 900));
    r.notes.push_back(Filtered(Tone(W::noise, 0.0f, 0.006f, kWhite, 0.2f, {0.001f, 0.005f, 0.5f, 0.01f}), 6000));
    return r;
}

SynthRecipe TapPlay() {
    SynthRecipe r = Named("TapPlay");
    // AddMelody replaces the start and pitch of this voice for each note, so the 0 and 440 here
    // are never heard.
    const SynthNote voice = Tone(W::triangle, 0, 0.05f, 440, 0.4f, {0.003f, 0.04f, 0.6f, 0.08f});
    // Three steps of 0.05 s return 0.15, where the closing note starts.
    const float end = AddMelody(r, 0.0f, 0.05f, {72, 76, 79}, voice);
    r.notes.push_back(Tone(W::triangle, end, 0.15f, MidiToFrequency(84), 0.45f, {0.003f, 0.1f, 0.5f, 0.2f}));
    return r;
}

SynthRecipe ShowMessage() {
    SynthRecipe r = Named("ShowMessage");
    const Envelope bell{0.004f, 0.15f, 0.3f, 0.3f};
    // Each stroke is two sines: the base pitch and a quieter, shorter one an octave above it. The
    // second stroke starts at 0.11 s, while the first is still sounding.
    for (auto [start, midi] : {std::pair{0.0f, 76}, std::pair{0.11f, 81}}) {
        r.notes.push_back(Tone(W::sine, start, 0.12f, MidiToFrequency(midi), 0.4f, bell));
        r.notes.push_back(Tone(W::sine, start, 0.08f, MidiToFrequency(midi) * 2, 0.12f, bell));
    }
    return r;
}

SynthRecipe BonusText() {
    SynthRecipe r = Named("BonusText");
    SynthNote voice = Filtered(Tone(W::square, 0, 0.04f, 440, 0.22f, {0.002f, 0.03f, 0.7f, 0.03f}), 5000);
    voice.dutyCycle = 0.25f;
    const float end = AddMelody(r, 0.0f, 0.045f, {79, 83, 86}, voice);
    // Copying the voice keeps its narrow duty cycle and filter; the time, pitch and envelope set
    // below replace the short-note values.
    SynthNote last = Wobbly(voice, 7, 0.2f);
    last.start = end;
    last.duration = 0.22f;
    last.frequency = MidiToFrequency(91);
    last.envelope = {0.003f, 0.1f, 0.6f, 0.15f};
    r.notes.push_back(last);
    return r;
}

SynthRecipe EatBonusBox() {
    SynthRecipe r = Named("EatBonusBox");
    const SynthNote voice = Tone(W::triangle, 0, 0.045f, 440, 0.4f, {0.002f, 0.03f, 0.7f, 0.05f});
    const float end = AddMelody(r, 0.0f, 0.05f, {72, 76, 79, 84}, voice);
    r.notes.push_back(Wobbly(Tone(W::sine, end, 0.1f, MidiToFrequency(96), 0.2f, {0.003f, 0.1f, 0.4f, 0.3f}), 6, 0.2f));
    return r;
}

SynthRecipe OpenBox() {
    SynthRecipe r = Named("OpenBox");
    r.notes.push_back(Filtered(Tone(W::noise, 0.0f, 0.12f, 180, 0.35f, {0.01f, 0.05f, 0.6f, 0.05f}), 1500, 600));
    const SynthNote voice = Tone(W::triangle, 0, 0.06f, 440, 0.35f, {0.003f, 0.05f, 0.6f, 0.1f});
    const float end = AddMelody(r, 0.12f, 0.06f, {67, 72, 76, 79, 84}, voice);
    r.notes.push_back(Wobbly(Tone(W::sine, end, 0.2f, MidiToFrequency(96), 0.2f, {0.003f, 0.1f, 0.5f, 0.4f}), 6, 0.25f));
    return r;
}

SynthRecipe Surprise() {
    SynthRecipe r = Named("Surprise");
    r.notes.push_back(Filtered(Tone(W::square, 0.0f, 0.07f, MidiToFrequency(67), 0.2f, {0.003f, 0.03f, 0.7f, 0.03f}), 4000));
    // All four notes share one start, so they sound as a chord rather than a run.
    for (int midi : {72, 76, 79, 84}) {
        r.notes.push_back(Wobbly(Tone(W::triangle, 0.1f, 0.45f, MidiToFrequency(midi), 0.2f, {0.01f, 0.1f, 0.7f, 0.3f}), 5, 0.15f));
    }
    return r;
}

SynthRecipe RebornSparkle() {
    SynthRecipe r = Named("RebornSparkle");
    const SynthNote sparkle = Wobbly(Tone(W::sine, 0, 0.05f, 440, 0.22f, {0.003f, 0.05f, 0.5f, 0.4f}), 6, 0.2f);
    AddMelody(r, 0.0f, 0.07f, {84, 88, 91, 96, 100, 103}, sparkle);
    // The same run an octave lower (each entry is 12 less) at under half the volume. In both, the
    // release is far longer than the 0.07 s step, so notes ring into each other.
    const SynthNote under = Tone(W::triangle, 0, 0.05f, 440, 0.1f, {0.003f, 0.05f, 0.5f, 0.3f});
    AddMelody(r, 0.0f, 0.07f, {72, 76, 79, 84, 88, 91}, under);
    return r;
}

// --- movement ---

SynthRecipe Whoosh(const char* name, float filterFrom, float filterTo, float toneFrom, float toneTo) {
    SynthRecipe r = Named(name);
    r.notes.push_back(Filtered(Tone(W::noise, 0.0f, 0.12f, kWhite, 0.7f, {0.04f, 0.05f, 0.6f, 0.07f}), filterFrom, filterTo));
    // A starting tone of 0 leaves the noise alone; SwipeMove uses this.
    if (toneFrom > 0) {
        r.notes.push_back(Swept(Tone(W::sine, 0.0f, 0.12f, toneFrom, 0.12f, {0.03f, 0.05f, 0.6f, 0.07f}), toneTo));
    }
    return r;
}

SynthRecipe SwipeMove() { return Whoosh("SwipeMove", 700, 2800, 0, 0); }
SynthRecipe SwipeUp() { return Whoosh("SwipeUp", 500, 5000, 300, 800); }
SynthRecipe SwipeDown() { return Whoosh("SwipeDown", 5000, 500, 800, 250); }

SynthRecipe HoverboardUp() {
    SynthRecipe r = Named("HoverboardUp");
    r.notes.push_back(Filtered(Swept(Tone(W::saw, 0.0f, 0.3f, 220, 0.35f, {0.02f, 0.1f, 0.8f, 0.1f}), 880), 1200, 5000));
    // Runs an octave above the saw for the whole glide, because both rise by the same factor of 4.
    SynthNote shimmer = Swept(Tone(W::square, 0.0f, 0.3f, 440, 0.1f, {0.02f, 0.1f, 0.8f, 0.1f}), 1760);
    shimmer.dutyCycle = 0.125f;
    r.notes.push_back(Filtered(shimmer, 4000));
    return r;
}

SynthRecipe Trampoline() {
    SynthRecipe r = Named("Trampoline");
    r.notes.push_back(Wobbly(Swept(Tone(W::sine, 0.0f, 0.3f, 180, 0.6f, {0.005f, 0.1f, 0.7f, 0.12f}), 520), 14, 1.5f));
    // 360 to 1040 is exactly twice 180 to 520 and the vibrato is the same, so the two layers stay
    // an octave apart.
    r.notes.push_back(Wobbly(Swept(Tone(W::triangle, 0.0f, 0.3f, 360, 0.15f, {0.005f, 0.1f, 0.6f, 0.12f}), 1040), 14, 1.5f));
    return r;
}

SynthRecipe Rocket() {
    SynthRecipe r = Named("Rocket");
    r.notes.push_back(Filtered(Tone(W::noise, 0.0f, 0.9f, kWhite, 0.55f, {0.12f, 0.2f, 0.8f, 0.35f}), 600, 2500));
    r.notes.push_back(Filtered(Swept(Tone(W::saw, 0.0f, 0.9f, 55, 0.3f, {0.1f, 0.2f, 0.8f, 0.35f}), 110), 400));
    return r;
}

SynthRecipe Cable() {
    SynthRecipe r = Named("Cable");
    r.notes.push_back(Filtered(Swept(Tone(W::saw, 0.0f, 0.22f, 1500, 0.3f, {0.005f, 0.05f, 0.8f, 0.06f}), 400), 4000));
    r.notes.push_back(Filtered(Tone(W::noise, 0.0f, 0.2f, 6000, 0.15f, {0.01f, 0.05f, 0.6f, 0.06f}), 3000, 1000));
    return r;
}

// --- crashes ---

SynthRecipe CrashThud() {
    SynthRecipe r = Named("CrashThud");
    r.notes.push_back(Swept(Tone(W::sine, 0.0f, 0.15f, 140, 0.8f, {0.002f, 0.1f, 0.6f, 0.1f}), 45));
    r.notes.push_back(Filtered(Tone(W::noise, 0.0f, 0.08f, 1000, 0.4f, {0.002f, 0.05f, 0.5f, 0.06f}), 500));
    return r;
}

SynthRecipe CrashDie() {
    SynthRecipe r = Named("CrashDie");
    r.notes.push_back(Filtered(Swept(Tone(W::saw, 0.0f, 0.5f, 300, 0.45f, {0.005f, 0.2f, 0.6f, 0.25f}), 60), 1500, 200));
    r.notes.push_back(Filtered(Tone(W::noise, 0.0f, 0.35f, 2000, 0.5f, {0.002f, 0.15f, 0.4f, 0.2f}), 1200, 200));
    r.notes.push_back(Swept(Tone(W::sine, 0.0f, 0.2f, 90, 0.7f, {0.002f, 0.1f, 0.6f, 0.1f}), 30));
    return r;
}

SynthRecipe HoverboardCrash() {
    SynthRecipe r = Named("HoverboardCrash");
    r.notes.push_back(Filtered(Tone(W::noise, 0.0f, 0.3f, 3000, 0.6f, {0.002f, 0.1f, 0.5f, 0.15f}), 2500, 300));
    r.notes.push_back(Filtered(Swept(Tone(W::square, 0.0f, 0.3f, 500, 0.25f, {0.002f, 0.1f, 0.6f, 0.15f}), 90), 1500));
    return r;
}

SynthRecipe BrokenGlass() {
    SynthRecipe r = Named("BrokenGlass");
    // This seed drives the noise while the clip is rendered; the generator below only places the
    // pings while the recipe is built.
    r.seed = 7;
    r.notes.push_back(Filtered(Tone(W::noise, 0.0f, 0.04f, kWhite, 0.5f, {0.001f, 0.03f, 0.4f, 0.1f}), 9000));
    // Shards: short high pings scattered over a quarter second, the same every time.
    Random random(99);
    for (int i = 0; i < 14; ++i) {
        r.notes.push_back(Tone(W::sine, random.Range(0.0f, 0.25f), 0.01f, random.Range(2500.0f, 7000.0f), 0.15f,
                               {0.001f, 0.01f, 0.8f, random.Range(0.08f, 0.2f)}));
    }
    return r;
}

SynthRecipe Horn() {
    SynthRecipe r = Named("Horn");
    for (float frequency : {311.13f, 369.99f}) {
        r.notes.push_back(Filtered(Wobbly(Tone(W::square, 0.0f, 0.45f, frequency, 0.3f, {0.01f, 0.05f, 0.9f, 0.05f}), 5, 0.05f), 1800));
    }
    return r;
}

// --- police ---

SynthRecipe PoliceStart() {
    SynthRecipe r = Named("PoliceStart");
    // A release of 0 makes the glide end at 0.6 s on 1100, where the next note takes over at 1100
    // without an attack, so the pitch turns from rising to falling without a gap.
    r.notes.push_back(Filtered(Swept(Tone(W::square, 0.0f, 0.6f, 400, 0.25f, {0.05f, 0.1f, 0.9f, 0.0f}), 1100), 2500));
    r.notes.push_back(Filtered(Swept(Tone(W::square, 0.6f, 0.6f, 1100, 0.25f, {0.0f, 0.1f, 0.9f, 0.15f}), 500), 2500));
    return r;
}

SynthRecipe HiLoSiren(const char* name, float volume, float lowPass) {
    SynthRecipe r = Named(name);
    // Duration 0.29 plus release 0.01 fills the 0.3 s step, so each tone ends as the next begins:
    // 960, 770, 960, 770, 1.2 s in all.
    for (int i = 0; i < 4; ++i) {
        const float frequency = (i % 2 == 0) ? 960.0f : 770.0f;
        r.notes.push_back(Filtered(Tone(W::square, i * 0.3f, 0.29f, frequency, volume, {0.01f, 0.05f, 0.9f, 0.01f}), lowPass));
    }
    return r;
}

SynthRecipe PoliceNear() { return HiLoSiren("PoliceNear", 0.3f, 2500); }
SynthRecipe PoliceFar() { return HiLoSiren("PoliceFar", 0.18f, 900); }

// --- music ---

void AddDrums(SynthRecipe& r, float beat, int beats) {
    // Even beats get a falling low sine, odd beats a burst of filtered noise, and each beat a
    // faint tick half a beat later. With a beat of 0.5 s: sine at 0, tick at 0.25, noise at 0.5,
    // tick at 0.75.
    for (int b = 0; b < beats; ++b) {
        const float t = b * beat;
        if (b % 2 == 0) {
            r.notes.push_back(Swept(Tone(W::sine, t, 0.08f, 150, 0.55f, {0.001f, 0.08f, 0.3f, 0.05f}), 45));
        } else {
            r.notes.push_back(Filtered(Tone(W::noise, t, 0.06f, 8000, 0.22f, {0.001f, 0.05f, 0.3f, 0.05f}), 5000));
        }
        r.notes.push_back(Tone(W::noise, t + beat * 0.5f, 0.015f, kWhite, 0.06f, {0.001f, 0.01f, 0.3f, 0.02f}));
    }
}

SynthRecipe BackgroundMusic() {
    // Four bars at 120 beats a minute: C, G, A minor, F to G.
    SynthRecipe r = Named("BackgroundMusic");
    constexpr float kBeat = 0.5f;
    // The parts below are written to fill these 8 s: 32 lead steps of 0.25 s, 16 bass steps of 0.5
    // s, four bars of pad and 16 drum beats. A part that ran longer would wrap and sound over the
    // start.
    r.length = 16 * kBeat;
    r.loop = true;
    SynthNote lead = Filtered(Tone(W::square, 0, 0.18f, 440, 0.16f, {0.005f, 0.08f, 0.5f, 0.06f}), 3500);
    lead.dutyCycle = 0.25f;
    // The negative entries are rests that still take a step, which keeps this line in time with
    // the other parts.
    AddMelody(r, 0.0f, kBeat / 2,
              {76, 79, 84, 79, 76, 79, 81, 79,  //
               74, 79, 83, 79, 74, 79, 81, 83,  //
               84, 81, 76, 81, 84, 83, 81, 76,  //
               77, 81, 84, 81, 79, -1, 79, -1},
              lead);
    const SynthNote bass = Tone(W::triangle, 0, 0.4f, 110, 0.35f, {0.005f, 0.1f, 0.7f, 0.06f});
    AddMelody(r, 0.0f, kBeat, {48, 48, 43, 48, 43, 43, 50, 43, 45, 45, 52, 45, 41, 41, 43, 43}, bass);
    // 1.9 s plus 0.3 s of release overlaps the next bar by 0.2 s; the last bar's tail wraps round
    // to the start of the loop.
    const SynthNote pad = Tone(W::sine, 0, 4 * kBeat - 0.1f, 220, 0.06f, {0.2f, 0.3f, 0.8f, 0.3f});
    for (auto [bar, chord] : {std::pair{0, std::array{60, 64, 67}}, std::pair{1, std::array{59, 62, 67}},
                              std::pair{2, std::array{60, 64, 69}}, std::pair{3, std::array{60, 65, 69}}}) {
        for (int midi : chord) AddMelody(r, bar * 4 * kBeat, 0, {midi}, pad);
    }
    AddDrums(r, kBeat, 16);
    return r;
}

SynthRecipe RoadBonusLoop() {
    // Two quick bars at 140 beats a minute, in sixteenth notes: A minor, then F to G.
    SynthRecipe r = Named("RoadBonusLoop");
    constexpr float kBeat = 60.0f / 140.0f;
    // 8 beats of about 0.43 s, roughly 3.43 s: 32 arpeggio steps of a quarter beat, 16 bass steps
    // of half a beat and 8 drum beats fill it.
    r.length = 8 * kBeat;
    r.loop = true;
    SynthNote arp = Filtered(Tone(W::square, 0, kBeat / 4 - 0.02f, 440, 0.13f, {0.002f, 0.04f, 0.5f, 0.03f}), 4500);
    arp.dutyCycle = 0.3f;
    AddMelody(r, 0.0f, kBeat / 4,
              {69, 72, 76, 81, 69, 72, 76, 81, 69, 72, 76, 81, 84, 81, 76, 72,  //
               65, 69, 72, 77, 65, 69, 72, 77, 67, 71, 74, 79, 83, 79, 74, 71},
              arp);
    const SynthNote bass = Filtered(Tone(W::saw, 0, kBeat / 2 - 0.04f, 110, 0.3f, {0.003f, 0.05f, 0.7f, 0.03f}), 900);
    AddMelody(r, 0.0f, kBeat / 2, {45, 45, 45, 57, 45, 45, 45, 57, 41, 41, 41, 53, 43, 43, 43, 55}, bass);
    AddDrums(r, kBeat, 8);
    return r;
}

// Holds a function, not a recipe, so the table is constant data and a recipe is made only when
// asked for.
struct StockEntry {
    std::string_view name;
    SynthRecipe (*build)();
};

// The order is the one StockRecipeNames returns. Keep the count equal to the number of entries: a
// spare slot would have an empty name and a null function, which a lookup of an empty name would
// call.
constexpr std::array<StockEntry, 26> kStock{{
    {"EatCoin", EatCoin},
    {"SwipeMove", SwipeMove},
    {"SwipeUp", SwipeUp},
    {"SwipeDown", SwipeDown},
    {"CrashThud", CrashThud},
    {"CrashDie", CrashDie},
    {"Horn", Horn},
    {"ButtonClick", ButtonClick},
    {"TapPlay", TapPlay},
    {"OpenBox", OpenBox},
    {"HoverboardUp", HoverboardUp},
    {"Surprise", Surprise},
    {"ShowMessage", ShowMessage},
    {"BrokenGlass", BrokenGlass},
    {"RebornSparkle", RebornSparkle},
    {"HoverboardCrash", HoverboardCrash},
    {"BonusText", BonusText},
    {"PoliceStart", PoliceStart},
    {"PoliceNear", PoliceNear},
    {"PoliceFar", PoliceFar},
    {"Rocket", Rocket},
    {"Cable", Cable},
    {"Trampoline", Trampoline},
    {"EatBonusBox", EatBonusBox},
    {"RoadBonusLoop", RoadBonusLoop},
    {"BackgroundMusic", BackgroundMusic},
}};

}  // namespace

const std::vector<std::string_view>& StockRecipeNames() {
    // Filled on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const StockEntry& e : kStock) out.push_back(e.name);
        return out;
    }();
    return names;
}

std::optional<SynthRecipe> StockRecipe(std::string_view name) {
    for (const StockEntry& e : kStock) {
        // Each call builds a new recipe, which the caller may change without affecting later
        // calls.
        if (e.name == name) return e.build();
    }
    return std::nullopt;
}

}  // namespace engine
