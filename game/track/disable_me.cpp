/*
 * Two components switch their own object off, one through an exposed call, the other by polling an
 * image.
 */
#include "game/track/disable_me.h"

#include "engine/scene/object.h"

DisableMe::DisableMe() { Expose("DisableObjects", [this] { DisableObjects(); }); }

void DisableMe::DisableObjects() { object().SetActive(false); }

void AutoDisableMe::OnStep() {
    const engine::Image* image = imageCheck.get();
    if (image && image->sprite) object().SetActive(false);
}
