#pragma once
// Pictures of the collectible items, each drawn into a 128 x 128 frame of the painter's placed
// coordinates (Painter::PushPlacement puts them smaller, turned or several times into other sprites).
#include "game/assets/painter.h"

/// The item kinds (game/state/game_types.h).
enum class TypeItems : int;

namespace ItemArt {

/// The side of the frame every item picture is drawn in.
inline constexpr float kFrame = 128.0f;

/// The picture of one item kind.
void Draw(Painter& painter, TypeItems item);

}  // namespace ItemArt
