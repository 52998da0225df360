/*
 * Counts down the save-me offer and settles it once, by a revival, the buy-keys dialog or the end
 * of the run. StartShowMessage sets the length in steps and raises mesShow; OnStep then advances
 * tunTime and empties the bar. The button, the outside tap and the time-out each test mesShow and
 * clear it before acting, so only the first of them settles the offer.
 */
#include "game/ui/message_save_me.h"

#include <algorithm>
#include <string>

#include "engine/scene/object.h"
#include "game/state/modules.h"
#include "game/state/scene_util.h"
#include "game/ui/button_status.h"
#include "game/ui/share_video_button.h"
#include "game/ui/run_end.h"
#include "game/ui/ui_text.h"

MessageSaveMe::MessageSaveMe() {
    Expose("StartShowMessage", [this] { StartShowMessage(); });
    Expose("ButtonSaveMeClick", [this] { ButtonSaveMeClick(); });
    Expose("PanelOutsideClick", [this] { PanelOutsideClick(); });
}

void MessageSaveMe::Describe(engine::FieldVisitor& v) {
    v.Field("iconCooldown", iconCooldown);
    v.Field("textKey", textKey);
    v.Field("totalTextKey", totalTextKey);
    v.Field("timeCooldown", timeCooldown);
    v.Field("mesShow", mesShow);
    v.Field("totalTime", totalTime);
    v.Field("tunTime", tunTime);
    v.Field("butShareVideo", butShareVideo);
    v.Field("textSaveMe", textSaveMe);
    v.Field("textButUpVideo", textButUpVideo);
}

void MessageSaveMe::StartShowMessage() {
    SetStatusButShareVideo(butShareVideo.get());
    UiText::SetCaption(textSaveMe.get(), AllLanguages::playSaveMe);
    UiText::SetCaption(textButUpVideo.get(), AllLanguages::menuUpVideo);
    if (engine::Label* total = totalTextKey.get()) {
        UiText::ApplyFontA(total);
        total->SetText(std::to_string(Modules::totalKey));
    }
    SceneUtil::SetLabel(textKey.get(), std::to_string(RunEnd::RevivalPrice()));
    if (engine::Image* bar = iconCooldown.get()) bar->fillAmount = 1;
    totalTime = Modules::SecondsToTimePerFrame(timeCooldown);
    tunTime = 0;
    mesShow = true;
}

void MessageSaveMe::OnStep() {
    if (!mesShow) return;
    // The step that brings tunTime up to totalTime still returns; the next one ends the offer, and
    // in between the button already refuses. With a totalTime of 150, step 75 leaves the bar at
    // 0.5. A totalTime of 0 ends the offer on the first step and never reaches the division.
    if (tunTime < totalTime) {
        ++tunTime;
        if (engine::Image* bar = iconCooldown.get())
            bar->fillAmount = std::clamp(1.0f - static_cast<float>(tunTime) / static_cast<float>(totalTime), 0.0f, 1.0f);
        return;
    }
    mesShow = false;
    RunEnd::EndPath();
    object().SetActive(false);
}

void MessageSaveMe::ButtonSaveMeClick() {
    // Once the offer is over (taken, refused or run out) the button does nothing: a second press
    // must not buy a second revival.
    if (!mesShow || tunTime >= totalTime) return;
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    // Cleared before the purchase, so the count stops even if the revival fails and OnStep cannot
    // end the run behind the buy-keys dialog.
    mesShow = false;
    if (!RunEnd::HandleReborn()) {
        engine::Object* buyKeys = Modules::mesNotEnoughKey.get();
        if (buyKeys && SceneUtil::Answers(buyKeys, "StartShowMessage")) {
            // MessageBuyKeys ignores its buttons while its object is inactive.
            buyKeys->SetActive(true);
            buyKeys->SendMessage("StartShowMessage");
            SceneUtil::Trigger(buyKeys, "TriOpen");
        } else {
            // Nowhere to buy keys: the run ends as a refused offer would.
            RunEnd::EndPath();
        }
    }
    // This path closes through the trigger, where the time-out and the outside tap hide the object
    // directly.
    SceneUtil::Trigger(&object(), "TriClose");
    tunTime = 0;
}

void MessageSaveMe::PanelOutsideClick() {
    if (!mesShow) return;
    mesShow = false;
    RunEnd::EndPath();
    object().SetActive(false);
}
