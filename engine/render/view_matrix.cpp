/*
 * Inverts the camera's unscaled placement, then negates z in the result.
 */
#include "engine/render/view_matrix.h"

namespace engine {

Mat4 CameraViewMatrix(Vec3 position, Quat rotation) {
    Mat4 flipZ;
    flipZ.m[2][2] = -1;
    return flipZ * Mat4::TRS(position, rotation, Vec3::One()).Inverse();
}

}  // namespace engine
