/*
 * Ties the terrain pool's active state to this component's enable and disable callbacks, skipping
 * an empty pool reference.
 */
#include "game/ui/check_active_main.h"

#include "engine/scene/object.h"
#include "game/state/modules.h"

void CheckActiveMain::OnEnable() {
    if (engine::Object* pool = Modules::poolTerrains.get()) pool->SetActive(true);
}

void CheckActiveMain::OnDisable() {
    if (engine::Object* pool = Modules::poolTerrains.get()) pool->SetActive(false);
}
