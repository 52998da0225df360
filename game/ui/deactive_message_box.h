#pragma once
// DeactiveMessageBox: on every dialog. Its closing animation ends with DeactiveBox, which hides the
// dialog's object; its opening animation may call PlayAudioShow, the dialog's one-shot sound
// (Modules::audioShowMessage through the sound pool, so only while game sounds are on).
#include "engine/scene/component.h"

class DeactiveMessageBox : public engine::Component {
    TRAMBOLT_COMPONENT(DeactiveMessageBox)
public:
    DeactiveMessageBox();

    void DeactiveBox();
    void PlayAudioShow();
};
