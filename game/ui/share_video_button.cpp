/*
 * Takes a snapshot: the look follows the recorder's state at the call, so a later change needs
 * another call. No recorder means disabled.
 */
#include "game/ui/share_video_button.h"

#include "engine/scene/object.h"
#include "game/services/recorder.h"
#include "game/ui/button_status.h"

void SetStatusButShareVideo(engine::Object* button) {
    if (!button) return;
    auto* status = button->GetComponent<ButtonStatus>();
    if (!status) return;
    const Recorder* recorder = Recorder::Instance;
    if (recorder && recorder->isEnable && recorder->isAvailableVideo)
        status->Enable();
    else
        status->Disable();
}
