/*
 * Adds one physics step's share of the turn each step.
 */
#include "game/track/rotate_quads.h"

#include "engine/scene/object.h"
#include "engine/scene/world.h"

void RotateQuads::OnStep() { transform().Rotate({0, 0, speedRotate * world().clock().fixedDeltaTime}); }
