#pragma once
// MessageBuyKeys: the not-enough-keys dialog (mesNotEnoughKey), opened by the save-me button when
// the revival costs more keys than the player has. StartShowMessage shows the price and the keys
// owned (the main page's textNeedKeys and textTotalKeySave); Apply tries the revival again and takes
// the run's end path when it still fails; Cancel takes the end path. Either closes the dialog.
//
// Main thread only.
#include "engine/scene/component.h"

class MessageBuyKeys : public engine::Component {
    TRAMBOLT_COMPONENT(MessageBuyKeys)
public:
    MessageBuyKeys();
    void StartShowMessage();
    void ButtonApply();
    void ButtonCancel();
};
