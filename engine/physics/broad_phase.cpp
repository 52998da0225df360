#include "engine/physics/broad_phase.h"

#include <algorithm>

namespace engine {

void BroadPhase::Build(std::vector<Item> items) {
    short_ = {};
    long_ = {};
    for (const Item& it : items) {
        List& list = Length(it.box) > kLongBox ? long_ : short_;
        list.items.push_back(it);
        list.maxLength = std::max(list.maxLength, Length(it.box));
    }
    std::sort(short_.items.begin(), short_.items.end(), Before);
    std::sort(long_.items.begin(), long_.items.end(), Before);
}

void BroadPhase::List::Reorder() {
    // The track moves as one, so the order rarely changes: an insertion sort costs one pass then.
    // (minZ, index) is a total order, so this gives the same order as the sort in Build.
    for (size_t i = 1; i < items.size(); ++i) {
        if (!Before(items[i], items[i - 1])) continue;
        Item moving = items[i];
        size_t j = i;
        for (; j > 0 && Before(moving, items[j - 1]); --j) items[j] = items[j - 1];
        items[j] = moving;
    }
}

}  // namespace engine
