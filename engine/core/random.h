#pragma once
// The seeded generators every random draw of the game goes through, so that a seed fixes a whole
// run: Global() for play, Looks() for draws that only change how the world looks (blinking lights,
// the curved world's wobble), so that play under a seed does not depend on how much scenery is
// alive. Integer ranges exclude the upper bound; real ranges include both.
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

    /// The process-wide generator of play; `--seed` and tests reseed it.
    static Random& Global();
    /// The process-wide generator of the looks; `--seed` reseeds it too.
    static Random& Looks();

private:
    uint64_t state_[4]{};
};

}  // namespace engine
