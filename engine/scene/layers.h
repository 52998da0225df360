#pragma once
// Named layers (0..31). Physics masks and camera culling use their bits.
#include <string>
#include <string_view>

namespace engine {

namespace Layers {
/// Index of the layer with this name, or -1.
int NameToLayer(std::string_view name);
std::string_view LayerToName(int layer);
/// Names a layer; the game's layers are defined once at start.
void Define(int layer, std::string name);
/// Bit mask of the named layers.
int Mask(std::initializer_list<std::string_view> names);
}  // namespace Layers

}  // namespace engine
