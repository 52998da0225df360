#include "game/ui/page_stand_in.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "game/ui/page_main_game.h"

PageStandIn::PageStandIn() { Expose("CallStart", [this] { CallStart(); }); }

void PageStandIn::CallStart() {
    engine::Log::Info("page " + object().Path() + " is not built yet: back to the menu");
    if (PageMainGame* page = PageMainGame::OnMainCamera()) page->ResetGame();
}
