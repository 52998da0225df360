/*
 * Adds the component types of the pages, their message boxes and their smaller UI helpers to the
 * registry it is given, one Register call for each type, and keeps no state of its own.
 */
#include "game/ui/page_components.h"

#include "engine/scene/registry.h"
#include "game/ui/button_language.h"
#include "game/ui/button_status.h"
#include "game/ui/check_active_main.h"
#include "game/ui/deactive_message_box.h"
#include "game/ui/effect_up_score.h"
#include "game/ui/gradient.h"
#include "game/ui/message_bonus_first.h"
#include "game/ui/message_buy_keys.h"
#include "game/ui/message_list_language.h"
#include "game/ui/message_pause_game.h"
#include "game/ui/message_save_me.h"
#include "game/ui/message_setting.h"
#include "game/ui/page_high_score.h"
#include "game/ui/page_main_game.h"
#include "game/ui/page_stand_in.h"
#include "game/ui/play_audio_on_enable.h"

// Register takes the class itself as its template argument, so the class has to be known through
// the includes above. A new page component needs its own line here before content can name it.
void RegisterPageComponents(engine::ComponentRegistry& registry) {
    registry.Register<PageMainGame>();
    registry.Register<ButtonStatus>();
    registry.Register<DeactiveMessageBox>();
    registry.Register<CheckActiveMain>();
    registry.Register<MessageListLanguage>();
    registry.Register<ButtonLanguage>();
    registry.Register<MessageSaveMe>();
    registry.Register<MessageBuyKeys>();
    registry.Register<MessageBonusFirst>();
    registry.Register<MessagePauseGame>();
    registry.Register<MessageTimeCount>();
    registry.Register<UpdateCountTime>();
    registry.Register<PageHighScore>();
    registry.Register<PageStandIn>();
    registry.Register<EffectUpScore>();
    registry.Register<Gradient>();
    registry.Register<PlayAudioOnEnable>();
    registry.Register<MessageSetting>();
}
