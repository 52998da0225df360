#pragma once
// Broad phase for a long, thin world laid out along z: boxes sorted by their near end, so that a
// query looks only at the stretch of z it covers. Boxes longer than `kLongBox` along z (floors,
// scenery walls) are kept apart and always checked, so that they do not widen every query window.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

class BroadPhase {
public:
    /// Boxes longer than this along z are checked by every query.
    static constexpr float kLongBox = 8.0f;

    struct Item {
        float minZ = 0;
        float maxZ = 0;
        int index = 0;  ///< the caller's own index; queries hand it back
    };

    /// Replaces the contents. Items with equal `minZ` keep their order by `index`.
    void Build(std::vector<Item> items);
    /// Takes every item's z range anew from `rangeOf(index)` (a std::pair of min and max z) and
    /// restores the order, cheaply when it barely changed (the whole track moved as one). False, with
    /// the contents unusable until the next Build, when an item became long or short.
    template <class RangeOf>
    bool Refit(RangeOf&& rangeOf);
    /// Appends the index of every item whose z range meets [zMin, zMax]; the order is unspecified.
    void Query(float zMin, float zMax, std::vector<int>& out) const;
    std::size_t size() const { return short_.size() + long_.size(); }

private:
    static bool Before(const Item& a, const Item& b) { return a.minZ != b.minZ ? a.minZ < b.minZ : a.index < b.index; }
    void Reorder();

    std::vector<Item> short_;  // sorted by minZ, then index
    std::vector<Item> long_;
    float maxShortLength_ = 0;
};

template <class RangeOf>
bool BroadPhase::Refit(RangeOf&& rangeOf) {
    for (Item& it : long_) {
        auto [lo, hi] = rangeOf(it.index);
        if (!(hi - lo > kLongBox)) return false;
        it.minZ = lo;
        it.maxZ = hi;
    }
    maxShortLength_ = 0;
    for (Item& it : short_) {
        auto [lo, hi] = rangeOf(it.index);
        if (hi - lo > kLongBox) return false;
        it.minZ = lo;
        it.maxZ = hi;
        maxShortLength_ = std::max(maxShortLength_, hi - lo);
    }
    Reorder();
    return true;
}

}  // namespace engine
