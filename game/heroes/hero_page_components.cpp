/*
 * Hands five component types to the caller's registry, so that scene objects can carry them, with
 * one template call for each type and no state kept here.
 */
#include "game/heroes/hero_page_components.h"

#include "engine/scene/registry.h"
#include "game/heroes/call_ani_random.h"
#include "game/heroes/change_image_click.h"
#include "game/heroes/list_model_camera.h"
#include "game/heroes/page_construct_hero.h"
#include "game/heroes/rotate_z_models.h"

void RegisterHeroPageComponents(engine::ComponentRegistry& registry) {
    registry.Register<PageConstructHero>();
    registry.Register<ChangeImageClick>();
    registry.Register<RotateZModels>();
    registry.Register<CallAniRandom>();
    registry.Register<ListModelCamera>();
}
