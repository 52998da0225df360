/*
 * Exposes two calls by name, so that animations can hide the dialog and play its sound without
 * knowing this type.
 */
#include "game/ui/deactive_message_box.h"

#include "engine/scene/object.h"
#include "game/state/modules.h"

DeactiveMessageBox::DeactiveMessageBox() {
    Expose("DeactiveBox", [this] { DeactiveBox(); });
    Expose("PlayAudioShow", [this] { PlayAudioShow(); });
}

void DeactiveMessageBox::DeactiveBox() { object().SetActive(false); }

void DeactiveMessageBox::PlayAudioShow() { Modules::PlayAudioClipFree(Modules::audioShowMessage, false); }
