#pragma once
// What contact callbacks and ray casts hand to game code.
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Collider;
class Object;

/// One side's view of a collision contact, passed to Component::OnContactEnter / OnContactExit.
/// The pointers stay valid until the end of the frame, also when the other side was just destroyed.
struct Contact {
    Collider* otherCollider = nullptr;
    Object* otherObject = nullptr;
    /// The receiving side's own collider (on the receiving object or, for a body's object, on one of
    /// its children).
    Collider* thisCollider = nullptr;
    /// World-space points on the touching face: the four corners of the region the two boxes share
    /// on that face, then its centre, which is always the last point. Empty on exit.
    std::vector<Vec3> points;
    /// Unit face normal, pointing from the other collider toward this one (a body standing on a floor
    /// receives (0, 1, 0)).
    Vec3 normal;
};

/// The nearest hit of a ray cast.
struct RaycastHit {
    Vec3 point;
    float distance = 0;
    Vec3 normal;  ///< of the face the ray entered through
    Collider* collider = nullptr;
    Object* object = nullptr;
    int layer = 0;
};

}  // namespace engine
