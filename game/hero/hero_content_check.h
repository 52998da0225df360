#pragma once
// Checks of the hero and hoverboard content, run once at start after the templates are read: the
// models ListCharacterUse lists (in the loading scene) must have distinct codes and cards within
// the text table, and every worn model (a template with ItemAddHero) must have a row for each hero
// body in the list whose bone exists under every hero of that body. A broken content folder stops
// the game at start with a message naming the file, the model and the field.
#include <string>

namespace engine {
class ContentLibrary;
}  // namespace engine

namespace HeroContent {

/// The scene whose ListCharacterUse lists the models.
inline constexpr const char* kListScene = "scenes/Loading.json";

/// What is wrong with the models listed by the ListCharacterUse of the scene text `sceneText` (read
/// from `sceneFile`, which names it in messages) and with the worn models of `content`; "" when
/// nothing is.
std::string Problem(const engine::ContentLibrary& content, const std::string& sceneText, const std::string& sceneFile);

/// Problem() on the content folder's kListScene; false with `error` set when something is wrong.
bool Check(const engine::ContentLibrary& content, std::string& error);

}  // namespace HeroContent
