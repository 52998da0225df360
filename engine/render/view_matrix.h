#pragma once
// The view matrix of a camera placed like any scene object.
#include "engine/core/math.h"

namespace engine {

/// World to view space for a camera at `position` turned by `rotation`, whose own forward is +z
/// and up +y (as for every scene object). The result looks along -z as OpenGL expects; it
/// mirrors (z is flipped), which the renderer accounts for when it culls.
Mat4 CameraViewMatrix(Vec3 position, Quat rotation);

}  // namespace engine
