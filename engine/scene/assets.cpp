/*
 * Keeps assets in one flat list searched from the front, where a kind and name pair has at most
 * one entry.
 */
#include "engine/scene/assets.h"

namespace engine {

void AssetRegistry::Add(std::string_view kind, std::string name, void* asset) {
    for (auto& e : entries_)
        if (e.kind == kind && e.name == name) {
            // Adding a known pair swaps the pointer in place; pointers that Find returned earlier
            // still lead to the previous asset.
            e.asset = asset;
            return;
        }
    entries_.push_back({std::string(kind), std::move(name), asset});
}

void* AssetRegistry::Find(std::string_view kind, std::string_view name) const {
    for (const auto& e : entries_)
        if (e.kind == kind && e.name == name) return e.asset;
    return nullptr;
}

std::vector<std::string> AssetRegistry::Names(std::string_view kind) const {
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e.kind == kind) out.push_back(e.name);
    return out;
}

AssetRegistry& AssetRegistry::Global() {
    static AssetRegistry registry;
    return registry;
}

}  // namespace engine
