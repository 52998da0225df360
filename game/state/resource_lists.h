#pragma once
// Records of the editor-made lists that the store holds: one per mission kind and one per
// challenge letter. The loading scene's resources component fills them.
#include <string>
#include <utility>

#include "engine/scene/fields.h"

namespace engine {
struct Sprite;  // an image asset; defined by the UI layer
}

/// One mission kind: its icon (dialog and indicator) and the collectible placed on the track.
struct ListMissionsClass {
    engine::Sprite* icon = nullptr;
    engine::ObjectRef model;  ///< template of the collectible

    ListMissionsClass() = default;
    ListMissionsClass(engine::Sprite* iconInput, engine::ObjectRef modelInput)
        : icon(iconInput), model(std::move(modelInput)) {}
};

/// One challenge letter and its 3D collectible.
struct ListChallengeClass {
    std::string value;        ///< one letter
    engine::ObjectRef model;  ///< template of the letter's collectible

    ListChallengeClass() = default;
    ListChallengeClass(std::string valueInput, engine::ObjectRef modelInput)
        : value(std::move(valueInput)), model(std::move(modelInput)) {}
};
