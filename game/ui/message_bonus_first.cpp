/*
 * Hides the shown bonus dialog before ending the run, so a second press finds it inactive and
 * cannot end the run twice.
 */
#include "game/ui/message_bonus_first.h"

#include "engine/scene/object.h"
#include "game/state/modules.h"
#include "game/ui/run_end.h"

MessageBonusFirst::MessageBonusFirst() { Expose("ButtonCloseBox", [this] { ButtonCloseBox(); }); }

void MessageBonusFirst::ButtonCloseBox() {
    if (!object().activeSelf()) return;
    object().SetActive(false);
    RunEnd::HandleGameOver();
    Modules::PlayAudioClipFree(Modules::audioButton, false);
}
