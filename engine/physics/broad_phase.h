#pragma once
// Broad phase for a long, thin world laid out along z: boxes sorted by their near end, so that a
// query looks only at the stretch of z it covers. Boxes longer than `kLongBox` along z (floors,
// scenery walls) are kept in a list of their own, sorted the same way, so that their length does not
// widen the window of every query into the short boxes.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/physics/aabb.h"

namespace engine {

class BroadPhase {
public:
    /// Boxes longer than this along z go to the list of long boxes.
    static constexpr float kLongBox = 8.0f;

    struct Item {
        Aabb box;       ///< sorted and selected by its z range; handed to the visitor whole
        int index = 0;  ///< the caller's own index; queries hand it back
    };

    /// Replaces the contents. Items with equal `minZ` keep their order by `index`.
    void Build(std::vector<Item> items);
    /// Takes every item's box anew from `boxOf(index)` (an Aabb) and restores the order, cheaply when it barely changed (the whole track moved as one). False, with
    /// the contents unusable until the next Build, when an item became long or short.
    template <class BoxOf>
    bool Refit(BoxOf&& boxOf);
    /// Calls `visit(index, box)` for every item whose z range meets [zMin, zMax]; the order is
    /// unspecified. The boxes lie side by side here, so a query reads them without a detour.
    template <class Visit>
    void ForEach(float zMin, float zMax, Visit&& visit) const;
    /// Appends the index of every item whose z range meets [zMin, zMax]; the order is unspecified.
    void Query(float zMin, float zMax, std::vector<int>& out) const {
        ForEach(zMin, zMax, [&](int i, const Aabb&) { out.push_back(i); });
    }
    std::size_t size() const { return short_.items.size() + long_.items.size(); }

private:
    // Items sorted by minZ, then index, and the longest of them (which bounds how far before a window
    // an item may start and still reach into it).
    struct List {
        std::vector<Item> items;
        float maxLength = 0;
        template <class BoxOf>
        bool Refit(BoxOf& boxOf, bool longItems);
        void Reorder();
        template <class Visit>
        void ForEach(float zMin, float zMax, Visit& visit) const;
    };
    static bool Before(const Item& a, const Item& b) {
        return a.box.min.z != b.box.min.z ? a.box.min.z < b.box.min.z : a.index < b.index;
    }
    static float Length(const Aabb& box) { return box.max.z - box.min.z; }

    List short_;
    List long_;
};

template <class BoxOf>
bool BroadPhase::List::Refit(BoxOf& boxOf, bool longItems) {
    float longest = 0;
    for (Item& it : items) {
        it.box = boxOf(it.index);
        const float length = Length(it.box);
        if ((length > kLongBox) != longItems) return false;
        longest = std::max(longest, length);
    }
    maxLength = longest;
    Reorder();
    return true;
}

template <class BoxOf>
bool BroadPhase::Refit(BoxOf&& boxOf) {
    return long_.Refit(boxOf, true) && short_.Refit(boxOf, false);
}

template <class Visit>
void BroadPhase::List::ForEach(float zMin, float zMax, Visit& visit) const {
    // Only items whose near end lies in [zMin - longest item, zMax] can reach the window.
    const float from = zMin - maxLength;
    auto it = std::lower_bound(items.begin(), items.end(), from, [](const Item& x, float z) { return x.box.min.z < z; });
    for (; it != items.end() && it->box.min.z <= zMax; ++it)
        if (it->box.max.z >= zMin) visit(it->index, it->box);
}

template <class Visit>
void BroadPhase::ForEach(float zMin, float zMax, Visit&& visit) const {
    long_.ForEach(zMin, zMax, visit);
    short_.ForEach(zMin, zMax, visit);
}

}  // namespace engine
