/*
 * Generates repeatable random numbers: Seed expands one number into four state words and NextU64
 * steps them. The integer and real draws each consume one NextU64, except that an empty integer
 * range consumes none and leaves the sequence where it was.
 */
#include "engine/core/random.h"

namespace engine {

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
    // SplitMix advances the seed on each call and maps different inputs to different outputs, so
    // the four words cannot all be zero, a state the generator would never leave.
    for (auto& s : state_) s = SplitMix(seed);
}

// xoshiro256**: fast, good quality, and the same sequence on every machine.
uint64_t Random::NextU64() {
    uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Widening to 64 bits keeps hi - lo from overflowing; for 3 to 7 the span is 4, giving 3 to 6.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    return static_cast<int>(lo + static_cast<int64_t>(NextU64() % span));
}

float Random::Value() {
    // 24 random bits mapped onto [0, 1] with both ends reachable.
    return static_cast<float>(NextU64() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

Random& Random::Global() {
    static Random instance;
    return instance;
}

Random& Random::Looks() {
    static Random instance(0x100c5u);
    return instance;
}

}  // namespace engine
