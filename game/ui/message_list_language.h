#pragma once
// MessageListLanguage: the language dialog, opened from the settings dialog (and from the pause
// dialog's settings).
//
// StartShowMessage fills it: the title in the current language and one row per offered language,
// each showing the language's flag and its own name in its own caption font. The row template is
// the child "Item" of `contentList` (children "Avatar" and "Name", a ButtonLanguage); the first
// offered language uses the template itself, every other one a copy named "Item" + its short code
// ("ItemJP"), and copies left from an earlier opening are destroyed first. Rows are stacked from the top of `contentList`, `rowHeight`
// apart, and `contentList` is made as tall as they are (the UI has no automatic layout groups).
//
// ChangeLanguage(i) (a row's press): chooses column i, saves the settings, refreshes the settings
// dialog, the pause dialog and the main page in the new language, then closes; an i that is no
// column changes nothing. Closing (the close
// button, or the back key while the dialog is shown) plays the button sound and fires "TriClose".
#include "engine/scene/component.h"
#include "engine/ui/label.h"

class MessageListLanguage : public engine::Component {
    TRAMBOLT_COMPONENT(MessageListLanguage)
public:
    engine::ObjectRef settingBox;  ///< the settings dialog; refreshed by its StartShowMessage when present
    engine::ObjectRef pauseBox;    ///< the pause dialog; refreshed by its UpdateLanguages when present
    engine::ObjectRef contentList;
    engine::ComponentRef<engine::Label> textTitle;
    float rowHeight = 52;

    MessageListLanguage();
    void Describe(engine::FieldVisitor& v) override;
    void OnFrame() override;

    void StartShowMessage();
    void ChangeLanguage(int indexLang);
    void CloseListLanguage();

private:
    void PlaceRow(engine::Object& row, int position) const;
};
