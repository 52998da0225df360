#pragma once
// MessageSaveMe: the save-me dialog (mesSaveMeBox) after a crash in a single-player run. The hero
// shows it and calls StartShowMessage; the offer then stands `timeCooldown` seconds, counted in
// physics steps (so a pause holds it), while its bar empties. The save-me button buys a revival for
// 2^timeSaveMe keys (RunEnd::HandleReborn) or, with too few keys, hands over to the buy-keys dialog
// (mesNotEnoughKey, "StartShowMessage"). When the time runs out, or on a tap beside the dialog, the
// run takes its end path (RunEnd::EndPath). Once the offer has been taken, refused or has run out,
// further presses do nothing.
//
// Main thread only.
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

class MessageSaveMe : public engine::Component {
    TRAMBOLT_COMPONENT(MessageSaveMe)
public:
    engine::ComponentRef<engine::Image> iconCooldown;  ///< filled image: the offer's time left
    engine::ComponentRef<engine::Label> textKey;       ///< the price in keys
    engine::ComponentRef<engine::Label> totalTextKey;  ///< the keys owned
    int timeCooldown = 3;   ///< seconds the offer stands
    bool mesShow = false;   ///< counting
    int totalTime = 0;      ///< the offer's length, physics steps
    int tunTime = 0;        ///< steps counted
    engine::ObjectRef butShareVideo;
    engine::ComponentRef<engine::Label> textSaveMe, textButUpVideo;

    MessageSaveMe();
    void Describe(engine::FieldVisitor& v) override;
    void OnStep() override;

    void StartShowMessage();
    void ButtonSaveMeClick();
    void PanelOutsideClick();
};
