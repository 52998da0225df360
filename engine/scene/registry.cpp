/*
 * Maps type names to factories in a list searched front to back; Add keeps names unique, so the
 * first match is the only one.
 */
#include "engine/scene/registry.h"

#include <algorithm>

#include "engine/scene/component.h"

namespace engine {

void ComponentRegistry::Add(std::string typeName, Factory make) {
    for (auto& e : entries_)
        if (e.name == typeName) {
            // Registering a name again replaces its factory in place, and the entry keeps its
            // position in Names.
            e.make = std::move(make);
            return;
        }
    entries_.push_back({std::move(typeName), std::move(make)});
}

std::unique_ptr<Component> ComponentRegistry::Make(std::string_view typeName) const {
    for (const auto& e : entries_)
        if (e.name == typeName) return e.make();
    return nullptr;
}

bool ComponentRegistry::Has(std::string_view typeName) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == typeName; });
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    for (const auto& e : entries_) out.push_back(e.name);
    return out;
}

ComponentRegistry& ComponentRegistry::Global() {
    // Built on first use, so static initialisers elsewhere can register types in whatever order
    // they run.
    static ComponentRegistry registry;
    return registry;
}

}  // namespace engine
