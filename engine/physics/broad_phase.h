#pragma once
// Broad phase for a long, thin world laid out along z: boxes sorted by their near end, so that a
// query looks only at the stretch of z it covers. Boxes longer than `kLongBox` along z (floors,
// scenery walls) are kept apart and always checked, so that they do not widen every query window.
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
    /// Appends the index of every item whose z range meets [zMin, zMax]; the order is unspecified.
    void Query(float zMin, float zMax, std::vector<int>& out) const;
    std::size_t size() const { return short_.size() + long_.size(); }

private:
    std::vector<Item> short_;  // sorted by minZ, then index
    std::vector<Item> long_;
    float maxShortLength_ = 0;
};

}  // namespace engine
