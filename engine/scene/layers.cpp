/*
 * Keeps one shared table of 32 layer names, in which a layer's index is also its bit in a mask.
 */
#include "engine/scene/layers.h"

#include <array>

namespace engine::Layers {

namespace {
std::array<std::string, 32>& Table() {
    static std::array<std::string, 32> table = [] {
        std::array<std::string, 32> t;
        t[0] = "Default";
        t[1] = "TransparentFX";
        t[2] = "Ignore Raycast";
        t[4] = "Water";
        t[5] = "UI";
        return t;
    }();
    return table;
}
}  // namespace

int NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them,
    // slot 3 at start.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (Table()[i] == name) return i;
    return -1;
}

std::string_view LayerToName(int layer) { return layer >= 0 && layer < 32 ? std::string_view(Table()[layer]) : ""; }

void Define(int layer, std::string name) {
    if (layer >= 0 && layer < 32) Table()[layer] = std::move(name);
}

int Mask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        // Unknown names add no bit. With the initial table, "Water" and "UI" give 1 << 4 | 1 << 5
        // = 48.
        if (l >= 0) mask |= 1 << l;
    }
    return mask;
}

}  // namespace engine::Layers
