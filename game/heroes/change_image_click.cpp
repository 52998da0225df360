/*
 * Switches a button between a front and an original look and forwards its clicks to a page.
 * ButtonClick sends codeObject to the page found by FindPage, then applies the front look. Both
 * looks go through Dress, which changes the button's image, its first child's layer and its second
 * child's rotation, so the order of the children matters.
 */
#include "game/heroes/change_image_click.h"

#include <variant>

#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "game/heroes/rotate_z_models.h"
#include "game/state/modules.h"
#include "game/state/scene_util.h"

ChangeImageClick::ChangeImageClick() {
    Expose("ButtonClick", [this](const engine::MessageArg& arg) {
        if (const auto* name = std::get_if<std::string>(&arg)) ButtonClick(*name);
    });
    Expose("OpenImageFront", [this] { OpenImageFront(); });
    Expose("CloseImageFront", [this] { CloseImageFront(); });
}

void ChangeImageClick::Describe(engine::FieldVisitor& v) {
    v.Field("codeObject", codeObject);
    v.Field("spriteFrontButton", spriteFrontButton);
    v.Field("colorFontButton", colorFontButton);
    v.Field("spriteOriginButton", spriteOriginButton);
    v.Field("colorOriginButton", colorOriginButton);
}

engine::Object* ChangeImageClick::FindPage(std::string_view operation) const {
    // Climbs from the parent, checking each ancestor's direct children, so the nearest MainCamera
    // that answers the operation wins. One that does not answer is passed over and the climb goes
    // on.
    for (engine::Object* up = object().parentObject(); up; up = up->parentObject()) {
        engine::Transform& t = up->transform();
        for (engine::Transform* child : t.children())
            if (child->object().name() == "MainCamera" && SceneUtil::Answers(&child->object(), operation))
                return &child->object();
    }
    return nullptr;
}

void ChangeImageClick::ButtonClick(const std::string& nameFunction) {
    if (engine::Object* page = FindPage(nameFunction)) page->SendMessage(nameFunction, codeObject);
    // The front look is applied even when no page was found.
    OpenImageFront();
}

void ChangeImageClick::Dress(engine::Sprite* sprite, engine::Color color, const char* badgeLayer, bool turn) {
    if (auto* image = object().GetComponent<engine::Image>()) {
        image->SetSprite(sprite);
        image->color = color;
    }
    const auto& children = transform().children();
    if (!children.empty()) Modules::SetLayer(&children[0]->object(), badgeLayer, true);
    // A button may have no children or just one; the parts it lacks are skipped.
    if (children.size() < 2) return;
    if (auto* turner = children[1]->object().GetComponent<RotateZModels>()) {
        if (turn) turner->StartRotate();
        else turner->StopRotate();
    }
}

void ChangeImageClick::OpenImageFront() { Dress(spriteFrontButton.get(), colorFontButton, "Default", true); }

void ChangeImageClick::CloseImageFront() { Dress(spriteOriginButton.get(), colorOriginButton, "KTZ-Night", false); }
