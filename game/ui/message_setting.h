#pragma once
// MessageSetting: the settings dialog, opened from the main page (and the pause dialog). Every
// control changes one setting of the store at once, shows its new value in the current language
// and saves the settings (Modules::SaveSettingValue):
//   language        opens the language dialog `listLanguages` and lists its rows
//   music           1 becomes 0, anything else 1; the background music starts or stops
//   game sounds     1 becomes 0, anything else 1 (this very press already follows the new value)
//   effects         2 becomes 1, 1 becomes 0, anything else 2 (Low, Medium, High, Low ...)
//   competitors     0 becomes 1, anything else 0 (taken at the next loading of the rival lists)
//   curved world    1 becomes 0 and hides `curvedWorld`, anything else 1 and shows it
//   sensitivity     the slider's fraction × 100, rounded; the swipe thresholds follow it
// The sky effect is shown only. The privacy-policy button opens UiSettings::privacyPolicyUrl in
// the system browser; the quit button ends the game. The close button and the back key (while the
// dialog is shown) close it.
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"

class MessageSetting : public engine::Component {
    TRAMBOLT_COMPONENT(MessageSetting)
public:
    using LabelRef = engine::ComponentRef<engine::Label>;
    LabelRef valueLanguage, valueVolumeBG, valueVolumeAT, valueReducedEffect, valueSkyEffect, valueCountryEnemy,
        valueCurvedWorld;
    engine::ComponentRef<engine::Image> iconFlag;
    engine::ComponentRef<engine::Slider> sliderSensitivity;
    engine::ObjectRef listLanguages;
    engine::ObjectRef curvedWorld;
    LabelRef textTitle, textLanguage, textBGMusic, textAGMusic, textLevelEffect, textSkyEffect, textSensitivity,
        textCompetitor, textCurvedWorld, textButtonPrivacyPolicy, textButtonQuitGame;

    MessageSetting();
    void Describe(engine::FieldVisitor& v) override;
    void OnFrame() override;

    void StartShowMessage();
    void ButtonLanguageClick();
    void ButtonVolumeBGClick();
    void ButtonVolumeATClick();
    void ButtonReducedEffects();
    void ButtonCountryEnemy();
    void ButtonCurvedWorld();
    void SliderSensitivity();
    void ButtonCloseMessage();
    void ButtonPrivacyPolicy();
    void ButtonQuitGame();

private:
    /// The value labels' texts for the store's current values.
    void ShowValues();
    void Close();
};
