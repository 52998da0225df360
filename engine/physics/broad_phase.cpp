#include "engine/physics/broad_phase.h"

#include <algorithm>

namespace engine {

void BroadPhase::Build(std::vector<Item> items) {
    short_.clear();
    long_.clear();
    maxShortLength_ = 0;
    for (const Item& it : items) {
        float length = it.maxZ - it.minZ;
        if (length > kLongBox) {
            long_.push_back(it);
        } else {
            short_.push_back(it);
            maxShortLength_ = std::max(maxShortLength_, length);
        }
    }
    // The track keeps its order from step to step, so this sort sees almost sorted input.
    std::sort(short_.begin(), short_.end(), [](const Item& a, const Item& b) {
        return a.minZ != b.minZ ? a.minZ < b.minZ : a.index < b.index;
    });
}

void BroadPhase::Query(float zMin, float zMax, std::vector<int>& out) const {
    for (const Item& it : long_)
        if (it.maxZ >= zMin && it.minZ <= zMax) out.push_back(it.index);
    // Only items whose near end lies in [zMin - longest short item, zMax] can reach the window.
    const float from = zMin - maxShortLength_;
    auto first = std::lower_bound(short_.begin(), short_.end(), from,
                                  [](const Item& it, float z) { return it.minZ < z; });
    for (auto it = first; it != short_.end() && it->minZ <= zMax; ++it)
        if (it->maxZ >= zMin) out.push_back(it->index);
}

}  // namespace engine
