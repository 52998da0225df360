#pragma once
// The main page's links to the components that exist: the hero (HeroController, its ShadowFixed),
// the chaser (EnemyController) and the camera (CameraController). FillEmptyHooks puts each of them
// into a hook that is still empty, so a hook set beforehand (a test's stand-in) stays. Hooks of
// subsystems that have no component yet stay empty.
#include "game/ui/main_page_hooks.h"

namespace MainPageLinks {

void FillEmptyHooks(MainPageHooks& hooks);

}  // namespace MainPageLinks
