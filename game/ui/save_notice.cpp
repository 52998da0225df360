/*
 * Puts a one-time warning on the menu. The kept text doubles as the shown flag: ShowIfSavesFailing
 * returns while it is non-empty, Shown reports it, and ResetForTests empties it so that the notice
 * can appear again.
 */
#include "game/ui/save_notice.h"

#include "engine/platform/settings_store.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_rect.h"
#include "game/state/modules.h"
#include "game/state/save_load_data.h"
#include "game/text/all_languages.h"
#include "game/ui/ui_text.h"

namespace SaveNotice {

namespace {

std::string& ShownText() {
    static std::string text;
    return text;
}

constexpr const char* kLabelName = "SaveNotice";

}  // namespace

void ShowIfSavesFailing(engine::Object* menu) {
    if (!menu || !ShownText().empty()) return;
    const engine::SettingsStore& store = SaveLoadData::Store();
    if (!store.SavesFailing()) return;

    engine::Object* object = menu->FindDescendant(kLabelName);
    if (!object) {
        // A dark strip across the road below the title, clear of the counters above and of the
        // column of buttons on the right.
        object = menu->world().CreateObject(kLabelName, &menu->transform());
        object->SetLayer(menu->layer());
        // Stretched along the menu's top edge: 92 narrower than the menu and centred 34 to the
        // left, which leaves 12 free on the left and 80 on the right.
        auto* rect = object->AddComponent<engine::UiRect>();
        rect->anchorMin = {0, 1};
        rect->anchorMax = {1, 1};
        rect->pivot = {0.5f, 1};
        rect->anchoredPosition = {-34, -262};
        rect->sizeDelta = {-92, 80};
        auto* strip = object->AddComponent<engine::Image>();
        strip->color = {0, 0, 0, 0.6f};
        strip->raycastTarget = false;
    }
    auto* label = object->GetComponent<engine::Label>();
    // A label supplied by the content keeps its own size, colour and font; only its text is set.
    if (!label) {
        label = object->AddComponent<engine::Label>();
        label->fontSize = 22;
        label->color = {1, 0.62f, 0.5f, 1};
        label->richText = false;
        UiText::ApplyFontA(label);
    }
    // Stored only here, so a call that found no failing saves leaves later calls free to show the
    // notice.
    ShownText() = Modules::Text(AllLanguages::menuSaveFailing) + store.LastSaveError();
    label->SetText(ShownText());
    object->SetActive(true);
}

const std::string& Shown() { return ShownText(); }

void ResetForTests() { ShownText().clear(); }

}  // namespace SaveNotice
