#include "game/ui/page_components.h"

#include "engine/scene/registry.h"
#include "game/ui/button_language.h"
#include "game/ui/button_status.h"
#include "game/ui/check_active_main.h"
#include "game/ui/deactive_message_box.h"
#include "game/ui/message_list_language.h"
#include "game/ui/message_setting.h"
#include "game/ui/page_main_game.h"

void RegisterPageComponents(engine::ComponentRegistry& registry) {
    registry.Register<PageMainGame>();
    registry.Register<ButtonStatus>();
    registry.Register<DeactiveMessageBox>();
    registry.Register<CheckActiveMain>();
    registry.Register<MessageListLanguage>();
    registry.Register<ButtonLanguage>();
    registry.Register<MessageSetting>();
}
