#pragma once
// Which face two touching boxes meet on, and the contact points on it.
//
// The face is decided from how the boxes came together, not only from where they are now: a box
// carried into a body along z by a moving track overlaps it deeply along z at once, but it came
// across the z faces, so the contact is a front contact. The rule: the axes on which the boxes were
// apart (or just touching) at their previous placement are the ones the contact can have come
// across; of those, the one with the smallest overlap now wins. When the boxes already overlapped on
// every axis before (a box enabled or placed inside another), the smallest overlap of all axes wins.
#include <vector>

#include "engine/physics/aabb.h"

namespace engine {

/// At the previous placement, an axis whose overlap is at most this counts as not yet crossed.
constexpr float kContactEnterTolerance = 0.01f;

/// A contact face between box A and box B.
struct ContactAxis {
    int axis = 1;     ///< 0 x, 1 y, 2 z
    float sign = 1;   ///< +1 when A lies on B's max side along `axis` (the normal from B toward A)
};

/// The face on which A meets B. `aPrev`, `bPrev` are the placements at the previous physics step
/// (pass the current ones for a pair without history).
ContactAxis ChooseContactAxis(const Aabb& aPrev, const Aabb& bPrev, const Aabb& aNow, const Aabb& bNow);

/// The contact points of A on B along `face`, in world space: the four corners of the region the
/// boxes share, laid on B's face toward A, then the centre of that region, always last.
std::vector<Vec3> ContactPoints(const Aabb& a, const Aabb& b, ContactAxis face);

}  // namespace engine
