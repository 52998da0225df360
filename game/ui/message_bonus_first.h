#pragma once
// MessageBonusFirst: the first-game bonus dialog (bonusFirstBox). RunEnd::ShowBonusFirst grants the
// bonus and opens it; its button closes it and ends the run (RunEnd::HandleGameOver).
//
// Main thread only.
#include "engine/scene/component.h"

class MessageBonusFirst : public engine::Component {
    TRAMBOLT_COMPONENT(MessageBonusFirst)
public:
    MessageBonusFirst();
    /// Closes the dialog and ends the run; nothing when the dialog is not shown.
    void ButtonCloseBox();
};
