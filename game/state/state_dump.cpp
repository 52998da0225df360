/*
 * Turns the running game's state into indented JSON text and can save it to a file. StateJson
 * writes a few facts about the world, then passes each field listed in modules_fields.inc to Put,
 * where the field's type decides how it is written. WriteStateJson saves that text and reports a
 * failure through its return value and `error`.
 */
#include "game/state/state_dump.h"

#include <nlohmann/json.hpp>
#include <type_traits>

#include "engine/platform/atomic_file.h"
#include "engine/scene/world.h"
#include "game/state/modules.h"

namespace {

using Json = nlohmann::ordered_json;

// Plain values are written; references to scene objects, sounds and pictures are not state.
template <class T>
void Put(Json& out, const char* name, const T& value) {
    if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, bool> ||
                  std::is_same_v<T, std::string> || std::is_same_v<T, std::vector<std::string>> ||
                  std::is_same_v<T, std::vector<float>>) {
        out[name] = value;
    } else if constexpr (std::is_same_v<T, engine::Vec2>) {
        out[name] = {value.x, value.y};
    } else if constexpr (std::is_same_v<T, StatusGame>) {
        // Has to come before the general enum case, which also matches StatusGame and would write
        // a bare number.
        out[name] = std::string(StatusGameName(value));
    } else if constexpr (std::is_enum_v<T>) {
        // A type that matches no case is left out without an error.
        out[name] = static_cast<int>(value);
    }
}

}  // namespace

std::string_view StatusGameName(StatusGame status) {
    int i = static_cast<int>(status);
    const auto& names = engine::EnumNames<StatusGame>::names;
    // A value outside the name list, such as -1, gives "unknown" instead of reading past the
    // array.
    return i >= 0 && i < static_cast<int>(std::size(names)) ? names[i] : "unknown";
}

std::string StateJson(const engine::World& world) {
    Json doc;
    doc["scene"] = world.sceneName();
    doc["frames"] = world.clock().frameCount;
    doc["gameTime"] = world.clock().time;
    // Starts as an object so that it prints as {} rather than null if no field is written.
    Json modules = Json::object();
#define MODULES_FIELD(type, name, ...) Put(modules, #name, Modules::name);
#include "game/state/modules_fields.inc"
#undef MODULES_FIELD
    doc["Modules"] = std::move(modules);
    return doc.dump(2) + "\n";
}

bool WriteStateJson(const std::string& path, const engine::World& world, std::string& error) {
    std::string text = StateJson(world);
    if (!engine::WriteFileAtomically(path, text)) {
        error = "cannot write the state to " + path;
        return false;
    }
    return true;
}
