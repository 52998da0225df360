#pragma once
// The one seeded generator every random draw of the game goes through, so that a seed
// fixes a whole run. Integer ranges exclude the upper bound; real ranges include both.
#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 0x5eedu) { Seed(seed); }
    void Seed(uint64_t seed);
    /// Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    /// Uniform real in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    /// Uniform real in [0, 1].
    float Value();
    uint64_t NextU64();

    /// The process-wide generator; `--seed` and tests reseed it.
    static Random& Global();

private:
    uint64_t state_[4]{};
};

}  // namespace engine
