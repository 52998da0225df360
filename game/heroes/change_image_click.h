#pragma once
// ChangeImageClick: one row of a chooser list. Its button calls ButtonClick with the name of the
// page operation to run ("ButtonHeroClick", "ButtonSkisClick"); the row sends that operation, with
// its `codeObject` as the argument, to the page it lives on, then shows itself as the chosen row.
//
// The row's first child is its badge image, its second child (when the page has added one) the
// thumbnail model. Chosen (OpenImageFront): the row image takes `spriteFrontButton` in
// `colorFontButton`, the badge goes to the layer "Default" and a RotateZModels on the thumbnail
// starts turning. Not chosen (CloseImageFront): `spriteOriginButton` in `colorOriginButton`, the
// badge on "KTZ-Night", the thumbnail stopped and turned back to its originAngle.
//
// The page is found as the "MainCamera" child of the nearest ancestor that has one answering the
// operation (the page root holding the row's list).
//
// Main thread only.
#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/sprite.h"

class ChangeImageClick : public engine::Component {
    TRAMBOLT_COMPONENT(ChangeImageClick)
public:
    std::string codeObject;  ///< the hero or board code of the row
    engine::AssetRef<engine::Sprite> spriteFrontButton, spriteOriginButton;
    engine::Color colorFontButton{1, 1, 1, 1}, colorOriginButton{1, 1, 1, 1};

    ChangeImageClick();
    void Describe(engine::FieldVisitor& v) override;

    void ButtonClick(const std::string& nameFunction);
    void OpenImageFront();
    void CloseImageFront();

private:
    /// The page object that answers `operation`; null when none above the row does.
    engine::Object* FindPage(std::string_view operation) const;
    void Dress(engine::Sprite* sprite, engine::Color color, const char* badgeLayer, bool turn);
};
