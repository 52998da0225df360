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
    std::sort(short_.begin(), short_.end(), Before);
}

void BroadPhase::Reorder() {
    // The track moves as one, so the order rarely changes: an insertion sort costs one pass then.
    // (minZ, index) is a total order, so this gives the same order as the sort in Build.
    for (size_t i = 1; i < short_.size(); ++i) {
        if (!Before(short_[i], short_[i - 1])) continue;
        Item moving = short_[i];
        size_t j = i;
        for (; j > 0 && Before(moving, short_[j - 1]); --j) short_[j] = short_[j - 1];
        short_[j] = moving;
    }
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
