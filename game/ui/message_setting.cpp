/*
 * Runs the settings dialog directly on the shared Modules store: the component keeps no copy of a
 * setting, so a toggle changes the stored value and then has ShowValues rewrite the labels from
 * it. StartShowMessage fills the whole dialog, captions as well as values, and is the call that
 * brings its texts into the current language. The toggles save before they play the click sound,
 * so the sound comes when the new setting is already in force. Closing therefore has nothing left
 * to save and only sends a trigger.
 */
#include "game/ui/message_setting.h"

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/device.h"
#include "engine/platform/window/frame_input.h"
#include "engine/scene/object.h"
#include "engine/ui/font.h"
#include "game/state/modules.h"
#include "game/state/scene_util.h"
#include "game/text/all_languages.h"
#include "game/ui/page_main_game.h"
#include "game/ui/ui_settings.h"
#include "game/ui/ui_text.h"

namespace {

void PlayButtonSound() { Modules::PlayAudioClipFree(Modules::audioButton, false); }

// Only 1 counts as on. The sound and curved-world toggles test for 1 as well, so label and button
// agree on a stray number: a stored 5 shows as off, and the next press makes it 1.
const AllLanguages::Entry& OnOff(int value) { return value == 1 ? AllLanguages::menuOn : AllLanguages::menuOff; }

const AllLanguages::Entry& EffectLevel(int value) {
    if (value == 2) return AllLanguages::menuLow;
    if (value == 1) return AllLanguages::menuMedium;
    return AllLanguages::menuHigh;
}

}  // namespace

// Other objects reach these operations by string, the way ButtonLanguageClick sends
// "StartShowMessage" to the language list, so a string here has to stay as its senders spell it.
MessageSetting::MessageSetting() {
    Expose("StartShowMessage", [this] { StartShowMessage(); });
    Expose("ButtonLanguageClick", [this] { ButtonLanguageClick(); });
    Expose("ButtonVolumeBGClick", [this] { ButtonVolumeBGClick(); });
    Expose("ButtonVolumeATClick", [this] { ButtonVolumeATClick(); });
    Expose("ButtonReducedEffects", [this] { ButtonReducedEffects(); });
    Expose("ButtonCountryEnemy", [this] { ButtonCountryEnemy(); });
    Expose("ButtonCurvedWorld", [this] { ButtonCurvedWorld(); });
    Expose("SliderSensitivity", [this] { SliderSensitivity(); });
    Expose("ButtonCloseMessage", [this] { ButtonCloseMessage(); });
    Expose("ButtonPrivacyPolicy", [this] { ButtonPrivacyPolicy(); });
    Expose("ButtonQuitGame", [this] { ButtonQuitGame(); });
}

void MessageSetting::Describe(engine::FieldVisitor& v) {
    v.Field("valueLanguage", valueLanguage);
    v.Field("valueVolumeBG", valueVolumeBG);
    v.Field("valueVolumeAT", valueVolumeAT);
    v.Field("valueReducedEffect", valueReducedEffect);
    v.Field("valueSkyEffect", valueSkyEffect);
    v.Field("valueCountryEnemy", valueCountryEnemy);
    v.Field("valueCurvedWorld", valueCurvedWorld);
    v.Field("iconFlag", iconFlag);
    v.Field("sliderSensitivity", sliderSensitivity);
    v.Field("listLanguages", listLanguages);
    v.Field("curvedWorld", curvedWorld);
    v.Field("textTitle", textTitle);
    v.Field("textLanguage", textLanguage);
    v.Field("textBGMusic", textBGMusic);
    v.Field("textAGMusic", textAGMusic);
    v.Field("textLevelEffect", textLevelEffect);
    v.Field("textSkyEffect", textSkyEffect);
    v.Field("textSensitivity", textSensitivity);
    v.Field("textCompetitor", textCompetitor);
    v.Field("textCurvedWorld", textCurvedWorld);
    v.Field("textButtonPrivacyPolicy", textButtonPrivacyPolicy);
    v.Field("textButtonQuitGame", textButtonQuitGame);
}

void MessageSetting::OnFrame() {
    if (engine::FrameInput().backKey && object().activeInHierarchy()) Close();
}

void MessageSetting::StartShowMessage() {
    const int language = Modules::indexLanguage;
    // An index outside the icon list, such as 12 with 12 icons, leaves the present sprite in place
    // instead of reading past the end.
    if (engine::Image* flag = iconFlag.get())
        if (language >= 0 && language < static_cast<int>(AllLanguages::listIconLang.size()))
            flag->SetSprite(AllLanguages::listIconLang[static_cast<size_t>(language)]);
    UiText::SetCaption(textTitle.get(), AllLanguages::menuSetting);
    UiText::SetCaption(textLanguage.get(), AllLanguages::menuLanguage);
    UiText::SetCaption(textBGMusic.get(), AllLanguages::menuBGMusic);
    UiText::SetCaption(textAGMusic.get(), AllLanguages::menuActionSound);
    UiText::SetCaption(textLevelEffect.get(), AllLanguages::menuLevelEffect);
    UiText::SetCaption(textSkyEffect.get(), AllLanguages::menuSkyEffect);
    UiText::SetCaption(textSensitivity.get(), AllLanguages::menuSensitivity);
    UiText::SetCaption(textCompetitor.get(), AllLanguages::menuCompititor);
    UiText::SetCaption(textCurvedWorld.get(), AllLanguages::menuCurvedWorld);
    UiText::SetCaption(textButtonPrivacyPolicy.get(), AllLanguages::menuPrivacyPolicy);
    UiText::SetCaption(textButtonQuitGame.get(), AllLanguages::menuQuitGame);
    ShowValues();
    // Turns the stored 0 to 100 back into the slider's own range, the reverse of
    // SliderSensitivity: with a range of 1 to 5, a stored 25 gives 1 + 4 × 0.25 = 2. The value is
    // set without notification because it is being displayed here, not changed by the player.
    if (engine::Slider* slider = sliderSensitivity.get())
        slider->SetValueWithoutNotify(engine::Lerp(slider->minValue, slider->maxValue,
                                                   static_cast<float>(Modules::valueSensitivity) / 100.0f));
}

void MessageSetting::ShowValues() {
    UiText::SetCaption(valueVolumeBG.get(), OnOff(Modules::volumeBackground));
    UiText::SetCaption(valueVolumeAT.get(), OnOff(Modules::volumeAction));
    UiText::SetCaption(valueReducedEffect.get(), EffectLevel(Modules::reducedEffect));
    UiText::SetCaption(valueSkyEffect.get(), OnOff(Modules::skyEffect));
    UiText::SetCaption(valueCountryEnemy.get(),
                       Modules::countryEnemy == 1 ? AllLanguages::menuCountry : AllLanguages::menuFriend);
    UiText::SetCaption(valueCurvedWorld.get(), OnOff(Modules::curvedWorld));
    if (engine::Label* label = valueLanguage.get()) {
        UiText::ApplyFontA(label);
        label->SetText(AllLanguages::TextAt(AllLanguages::listLanguage, Modules::indexLanguage));
    }
}

void MessageSetting::ButtonLanguageClick() {
    PlayButtonSound();
    engine::Object* list = listLanguages.get();
    if (!list) return;
    // The list is made active before it gets its trigger and its message. The StartShowMessage
    // sent here is the list's own operation, not this dialog's.
    list->SetActive(true);
    SceneUtil::Trigger(list, "TriOpen");
    list->TrySendMessage("StartShowMessage");
}

void MessageSetting::ButtonVolumeBGClick() {
    Modules::volumeBackground = Modules::volumeBackground == 1 ? 0 : 1;
    ShowValues();
    // The switches are applied before the loop call, so the music is requested with the new
    // setting in place. Without a main page there is no transform to pass, and only that call is
    // skipped.
    Modules::ApplySoundSwitches();
    if (PageMainGame* page = PageMainGame::OnMainCamera())
        Modules::PlayAudioClipLoop(Modules::audioBackgrond, &page->object().transform());
    Modules::SaveSettingValue();
    PlayButtonSound();
}

void MessageSetting::ButtonVolumeATClick() {
    Modules::volumeAction = Modules::volumeAction == 1 ? 0 : 1;
    ShowValues();
    Modules::ApplySoundSwitches();
    Modules::SaveSettingValue();
    PlayButtonSound();
}

void MessageSetting::ButtonReducedEffects() {
    // A number outside 0 to 2, say 7, is labelled High just like 0, and the next press takes it to
    // 2 as well.
    Modules::reducedEffect = Modules::reducedEffect == 2 ? 1 : (Modules::reducedEffect == 1 ? 0 : 2);
    ShowValues();
    Modules::SaveSettingValue();
    PlayButtonSound();
}

void MessageSetting::ButtonCountryEnemy() {
    Modules::countryEnemy = Modules::countryEnemy == 0 ? 1 : 0;
    ShowValues();
    Modules::SaveSettingValue();
    PlayButtonSound();
}

void MessageSetting::ButtonCurvedWorld() {
    Modules::curvedWorld = Modules::curvedWorld == 1 ? 0 : 1;
    ShowValues();
    // Modules::curvedWorld is the stored number, already toggled at this point; the bare
    // curvedWorld is this dialog's object reference.
    SceneUtil::Show(curvedWorld, Modules::curvedWorld == 1);
    Modules::SaveSettingValue();
    PlayButtonSound();
}

void MessageSetting::SliderSensitivity() {
    engine::Slider* slider = sliderSensitivity.get();
    if (!slider) return;
    // normalizedValue is the handle's place between the two ends, so the range drops out: 2 in a
    // range of 1 to 5 is 0.25 and is stored as 25. The store has to be written before
    // UpdateValueSensitivity, which reads it from there.
    Modules::valueSensitivity = engine::RoundToInt(slider->normalizedValue() * 100.0f);
    if (PageMainGame* page = PageMainGame::OnMainCamera()) page->UpdateValueSensitivity();
    Modules::SaveSettingValue();
}

void MessageSetting::ButtonCloseMessage() { Close(); }

void MessageSetting::ButtonPrivacyPolicy() { engine::OpenUrl(std::string(UiSettings::privacyPolicyUrl)); }

void MessageSetting::ButtonQuitGame() {
    PlayButtonSound();
    // Only raises a flag in the frame's input; this call returns as usual, and whoever reads the
    // flag does the quitting.
    engine::FrameInput().quitRequested = true;
}

void MessageSetting::Close() {
    PlayButtonSound();
    SceneUtil::Trigger(&object(), "TriClose");
}
