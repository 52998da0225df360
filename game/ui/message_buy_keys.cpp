/*
 * Shows the revival's price and turns the dialog's two buttons into a retry or the end of the run.
 * Both hide the dialog before they call RunEnd, so a second press finds it inactive and returns.
 */
#include "game/ui/message_buy_keys.h"

#include "engine/scene/object.h"
#include "game/state/modules.h"
#include "game/ui/page_main_game.h"
#include "game/ui/run_end.h"

MessageBuyKeys::MessageBuyKeys() {
    Expose("StartShowMessage", [this] { StartShowMessage(); });
    Expose("ButtonApply", [this] { ButtonApply(); });
    Expose("ButtonCancel", [this] { ButtonCancel(); });
}

void MessageBuyKeys::StartShowMessage() {
    if (PageMainGame* page = PageMainGame::OnMainCamera()) {
        page->UpdateNeedKeys(RunEnd::RevivalPrice());
        page->UpdateKeys();
    }
}

void MessageBuyKeys::ButtonApply() {
    if (!object().activeSelf()) return;
    object().SetActive(false);
    // The end path is taken only when the retry fails, never after a successful revival.
    if (!RunEnd::HandleReborn()) RunEnd::EndPath();
    Modules::PlayAudioClipFree(Modules::audioButton, false);
}

void MessageBuyKeys::ButtonCancel() {
    if (!object().activeSelf()) return;
    object().SetActive(false);
    RunEnd::EndPath();
    Modules::PlayAudioClipFree(Modules::audioButton, false);
}
