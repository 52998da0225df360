#pragma once
// The pause dialog (mesPauseGame) and its resume count-down (mesCountTime).
//
// MessagePauseGame: the main page's pause button opens it and sets the time scale to 0, so the
// world stands still. Resume (its button, or the back key while it is shown) closes it and starts
// the count-down; the time scale stays 0 until the count ends. Home leaves the run for the menu: a
// better score and the run's coins are saved, no end-of-run page is shown.
//
// MessageTimeCount: the count-down dialog; StartCount puts a copy of the number template
// (`effectTimeShow`, carrying UpdateCountTime) at `pointShow` under it.
//
// UpdateCountTime: the number. Its animation (unscaled, since the world is paused) calls
// UpdateValueCount once per step of the count: 3, 2, 1, and as it would turn 0 the time scale goes
// back to 1, the count-down dialog is hidden and the number destroyed.
//
// Main thread only.
#include "engine/scene/component.h"
#include "engine/ui/label.h"

class MessagePauseGame : public engine::Component {
    TRAMBOLT_COMPONENT(MessagePauseGame)
public:
    engine::ObjectRef countTimeResume;  ///< the count-down dialog, carrying MessageTimeCount
    engine::ObjectRef effectCount;      ///< template of the count-down number
    engine::ObjectRef butShareVideo;
    engine::ComponentRef<engine::Label> textSetting, textGoHome, textButUpVideo;
    engine::ComponentRef<engine::Label> textResume;  ///< the resume button's caption

    MessagePauseGame();
    void Describe(engine::FieldVisitor& v) override;
    /// The back key resumes while the dialog is shown.
    void OnFrame() override;

    void ShowMessageBox();
    void UpdateLanguages();
    /// Resume: nothing when the dialog is not shown or its count-down already runs.
    void ButtonCloseClick();
    void ButtonHomeClick();
    /// The settings dialog over the pause (the main page's settings button).
    void ButtonSettingClick();

private:
    int64_t shownAtFrame_ = -1;  ///< the back key that opened the dialog must not also close it
};

class MessageTimeCount : public engine::Component {
    TRAMBOLT_COMPONENT(MessageTimeCount)
public:
    engine::ObjectRef effectTimeShow;
    engine::Vec3 pointShow{0, -35, 0};
    int numberBegin = 3;
    engine::ComponentRef<engine::Label> textStartIn;

    MessageTimeCount();
    void Describe(engine::FieldVisitor& v) override;
    void StartCount();
};

class UpdateCountTime : public engine::Component {
    TRAMBOLT_COMPONENT(UpdateCountTime)
public:
    engine::ObjectRef parentMe;  ///< the count-down dialog, hidden at the end
    int timeBegin = 3;           ///< the number shown
    engine::ComponentRef<engine::Label> myText;

    UpdateCountTime();
    void Describe(engine::FieldVisitor& v) override;
    void OnFirstTick() override;
    void UpdateValueCount();
};
