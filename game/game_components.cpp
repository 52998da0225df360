/*
 * Fills the component registry with the game's types and defines the layers and built-in assets.
 * LoadGameContent calls both functions before it loads the templates, so the types, layers and
 * assets are in place when templates are read. Types are registered either directly or through
 * group functions that take the same registry.
 */
#include "game/game_components.h"

#include "engine/scene/layers.h"
#include "engine/scene/registry.h"
#include "game/assets/game_sounds.h"
#include "game/assets/game_sprites.h"
#include "game/effect_components.h"
#include "game/hero/camera_controller.h"
#include "game/hero/enemy_controller.h"
#include "game/hero/hero_controller.h"
#include "game/hero/hoverboard_look.h"
#include "game/hero/item_timer_panel.h"
#include "game/hero/magnet_controller.h"
#include "game/hero/move_to_magnet.h"
#include "game/hero/shadow_fixed.h"
#include "game/state/item_add_hero.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"
#include "game/track/create_pool_terrains.h"
#include "game/services/service_components.h"
#include "game/boot/list_resources_game.h"
#include "game/boot/load_controller.h"
#include "game/boot/load_data_game.h"
#include "game/boot/run_effect_panel.h"
#include "game/boot/text_loading.h"
#include "game/heroes/hero_page_components.h"
#include "game/missions/challenge_controller.h"
#include "game/missions/missions_controller.h"
#include "game/scores/get_country_player.h"
#include "game/scores/load_list_enemy.h"
#include "game/shop/shop_components.h"
#include "game/track/terrain_controller.h"
#include "game/track/obstacle_components.h"
#include "game/track/terrain_information.h"
#include "game/ui/button_item_buy.h"
#include "game/ui/list_character_use.h"
#include "game/ui/page_components.h"

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    registry.Register<LoadDataGame>();
    // Has no behaviour, but content can name only registered types, so it needs its entry too.
    registry.Register<SplashManager>();
    registry.Register<ListResourcesGame>();
    registry.Register<LoadController>();
    // LoadController looks for this type on its poolTerrains object. If the lookup finds nothing,
    // the progress bar shows full at once and loading moves on without a pool.
    registry.Register<CreatePoolTerrains>();
    registry.Register<TextLoading>();
    registry.Register<RunEffectPanel>();
    registry.Register<TerrainInformation>();
    registry.Register<ListCharacterUse>();
    registry.Register<HeroController>();
    registry.Register<ItemAddHero>();
    registry.Register<ChangeMeshHoverboard>();
    registry.Register<AddChangeMesh>();
    registry.Register<CameraController>();
    registry.Register<MagnetController>();
    registry.Register<MoveToMagnet>();
    registry.Register<ShadowFixed>();
    registry.Register<EnemyController>();
    registry.Register<PanelShowUseItem>();
    registry.Register<ButtonItemBuy>();
    RegisterObstacleComponents(registry);
    registry.Register<TerrainController>();
    registry.Register<LoadListEnemy>();
    registry.Register<GetCountryPlayer>();
    registry.Register<MissionsController>();
    registry.Register<ChallengeController>();
    // Each group function keeps its own list, so a new page, shop or service type belongs in that
    // list and not here as well.
    RegisterPageComponents(registry);
    RegisterHeroPageComponents(registry);
    RegisterShopComponents(registry);
    RegisterEffectComponents(registry);
    RegisterServiceComponents(registry);
}

void RegisterGameAssets() {
    // A layer is defined by an index and a name. The two must stay paired, because code or content
    // may use either one.
    engine::Layers::Define(8, "KTZ-Terrain");
    engine::Layers::Define(9, "KTZ-Barrier");
    engine::Layers::Define(10, "KTZ-Hero");
    engine::Layers::Define(11, "KTZ-Night");
    engine::Layers::Define(12, "KTZ-Sky");
    // This overload takes no content folder. LoadGameContent has already called the one that does,
    // and the order matters: sounds registered there are kept here.
    RegisterGameSounds();
    RegisterGameSprites();
    RegisterShadowSprite();
}
