#pragma once
// Records a component's fields in visiting order and replays them into another component of the
// same type. Used to copy components from a template; references into the copied subtree are
// redirected to the copies.
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "engine/scene/fields.h"

namespace engine {

class FieldTape {
public:
    /// Reads every field of `source`.
    void Record(Component& source);
    /// Writes the recorded values into `target` (same type). `remap` turns a referenced object or
    /// component of the original subtree into its copy (identity for anything outside it).
    void Replay(Component& target, const std::function<Object*(Object*)>& remapObject,
                const std::function<Component*(Component*)>& remapComponent) const;

    using Entry = std::variant<bool, int, float, std::string, Vec2, Vec3, Color, Object*, Component*,
                               std::pair<std::string, void*>, size_t>;

private:
    friend class TapeWriter;
    friend class TapeReader;
    std::vector<Entry> entries_;
};

}  // namespace engine
