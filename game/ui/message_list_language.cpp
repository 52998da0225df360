/*
 * Rebuilds the language rows at each opening and applies the language that a row picks.
 * StartShowMessage clears the old copies, fills one row per supported language and gives each
 * row's ButtonLanguage its index and a reference back to this dialog. ChangeLanguage puts the new
 * index into Modules before it asks the settings dialog, the pause dialog and the main page to
 * refresh.
 */
#include "game/ui/message_list_language.h"

#include <string>
#include <variant>
#include <vector>

#include "engine/platform/window/frame_input.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "game/state/languages.h"
#include "game/state/modules.h"
#include "game/state/scene_util.h"
#include "game/text/all_languages.h"
#include "game/ui/button_language.h"
#include "game/ui/page_main_game.h"
#include "game/ui/ui_text.h"

namespace {

void PlayButtonSound() { Modules::PlayAudioClipFree(Modules::audioButton, false); }

// The label keeps its font when the language has none: a negative index, one past the end, or a
// null entry.
void SetFont(engine::Label& label, const std::vector<engine::Font*>& fonts, int language) {
    if (language < 0 || language >= static_cast<int>(fonts.size())) return;
    if (engine::Font* font = fonts[static_cast<size_t>(language)]) label.font.Set(font->name, font);
}

}  // namespace

MessageListLanguage::MessageListLanguage() {
    Expose("StartShowMessage", [this] { StartShowMessage(); });
    Expose("CloseListLanguage", [this] { CloseListLanguage(); });
    // A message whose argument holds no int is ignored.
    Expose("ChangeLanguage", [this](const engine::MessageArg& arg) {
        if (const int* index = std::get_if<int>(&arg)) ChangeLanguage(*index);
    });
}

void MessageListLanguage::Describe(engine::FieldVisitor& v) {
    v.Field("settingBox", settingBox);
    v.Field("pauseBox", pauseBox);
    v.Field("contentList", contentList);
    v.Field("textTitle", textTitle);
    v.Field("rowHeight", rowHeight, engine::Range{8, 400});
}

void MessageListLanguage::OnFrame() {
    if (engine::FrameInput().backKey && object().activeInHierarchy()) CloseListLanguage();
}

void MessageListLanguage::StartShowMessage() {
    const int language = Modules::indexLanguage;
    if (engine::Label* title = textTitle.get()) {
        SetFont(*title, AllLanguages::listFontLangA, language);
        title->SetText(AllLanguages::TextAt(AllLanguages::menuLanguage, language));
    }
    engine::Object* list = contentList.get();
    if (!list) return;
    engine::Object* item = list->FindChild("Item");
    // Destroying leaves the child list at once, so walk a copy of it.
    const std::vector<engine::Transform*> children = list->transform().children();
    for (engine::Transform* child : children)
        if (&child->object() != item) world().Destroy(&child->object());
    // Without a template the loop above has destroyed every child, so the list stays empty; the
    // title has already been set.
    if (!item) return;

    // Counts rows placed, not languages visited. With languages 0 and 2 supported and 1 not,
    // language 2 gets position 1 and no gap is left.
    int rows = 0;
    for (int i = 0; i < static_cast<int>(AllLanguages::listLanguage.size()); ++i) {
        if (!LanguageList::IsSupported(i)) continue;
        // Copies are made from a template already filled for the first row, so the name and the
        // index have to be set again on each of them.
        engine::Object* row = rows == 0 ? item : world().Instantiate(*item, &list->transform());
        if (!row) continue;
        // Copies carry the language's code ("ItemJP"), so a script can press a row by name and
        // the next opening knows them from the template.
        if (row != item) row->SetName("Item" + std::string(LanguageList::listLangShort[static_cast<size_t>(i)]));
        // The template may still be hidden from an opening that had no rows to show.
        row->SetActive(true);
        // A short icon list or a null entry leaves the row's image as it is.
        if (i < static_cast<int>(AllLanguages::listIconLang.size()))
            if (engine::Sprite* flag = AllLanguages::listIconLang[static_cast<size_t>(i)])
                if (auto* avatar = SceneUtil::ChildComponent<engine::Image>(*row, "Avatar")) avatar->SetSprite(flag);
        if (auto* name = SceneUtil::ChildComponent<engine::Label>(*row, "Name")) {
            // Uses the row's own language `i`, where the title uses the current one.
            SetFont(*name, AllLanguages::listFontLangA, i);
            name->SetText(AllLanguages::listLanguage[static_cast<size_t>(i)]);
        }
        if (auto* button = row->GetComponent<ButtonLanguage>()) {
            button->indexLang = i;
            button->listLanguageBox = engine::ObjectRef(&object());
        }
        PlaceRow(*row, rows++);
    }
    // The template was spared above, so it would show as a stale row if it were not hidden here.
    if (rows == 0) item->SetActive(false);
    // Three rows of 52 make the list 156 tall; no rows make it 0.
    if (auto* rect = list->GetComponent<engine::UiRect>()) rect->sizeDelta.y = rowHeight * static_cast<float>(rows);
}

// Stretches the row across the list's width and hangs it from the top edge, so offsets downwards
// are negative: position 2 at a rowHeight of 52 sits at -104. The row's height is not touched. A
// row without a UiRect is left where it is.
void MessageListLanguage::PlaceRow(engine::Object& row, int position) const {
    if (auto* rect = row.GetComponent<engine::UiRect>()) {
        rect->anchorMin = {0, 1};
        rect->anchorMax = {1, 1};
        rect->pivot = {0.5f, 1};
        rect->anchoredPosition = {0, -rowHeight * static_cast<float>(position)};
    }
}

// Picking the language already in use is no special case: it saves, refreshes and closes the same
// way.
void MessageListLanguage::ChangeLanguage(int indexLang) {
    if (indexLang < 0 || indexLang >= AllLanguages::languageCount) return;  // no such column: nothing changes
    Modules::indexLanguage = indexLang;
    Modules::SaveSettingValue();
    if (engine::Object* setting = settingBox.get()) setting->TrySendMessage("StartShowMessage");
    if (engine::Object* pause = pauseBox.get()) pause->TrySendMessage("UpdateLanguages");
    if (PageMainGame* page = PageMainGame::OnMainCamera()) page->ChangeAllLanguage();
    SceneUtil::Trigger(&object(), "TriClose");
    PlayButtonSound();
}

// The object is not deactivated here or in ChangeLanguage; closing is left to what the trigger
// starts.
void MessageListLanguage::CloseListLanguage() {
    PlayButtonSound();
    SceneUtil::Trigger(&object(), "TriClose");
}
