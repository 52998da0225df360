/*
 * Handles a press on an item button during a run, from the first checks to the closing trigger.
 * ClickButton sorts the press by codeItem and by the state of the guide, then SpendOne takes one
 * from the stock, saves it, redraws the count and starts the item on the hero. The stocks, the
 * guide step and the hero are shared through Modules, while a button keeps only its code. The
 * padlock is switched by StateNews, apart from the click path.
 */
#include "game/ui/button_item_buy.h"

#include "engine/scene/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/body_2d.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/hero/hero_controller.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"
#include "game/ui/page_main_game.h"
#include "game/state/scene_util.h"

using engine::Object;
using SceneUtil::ChildComponent;

namespace {

// The push that lets the buttons left behind settle into a freed place (2D physics units).
constexpr engine::Vec2 kDropForce{1, -7000};
constexpr float kRemoveGuideDelay = 1.0f;

HeroController* Hero() {
    Object* hero = Modules::mainCharacter.get();
    return hero ? hero->GetComponent<HeroController>() : nullptr;
}

}  // namespace

ButtonItemBuy::ButtonItemBuy() {
    Expose("ClickButton", [this] { ClickButton(); });
    Expose("AddForeDown", [this] { AddForeDown(); });
    Expose("RemoveGuide", [this] { RemoveGuide(); });
    // Connected at construction: a button made during a run hears the next change at once.
    StateNews::allowHoverbikeChanged.Connect(*this, [this](bool allowed) {
        // The code is looked up when the news arrives, not when connecting, because SetUp fills
        // codeItem only after the constructor has run.
        if (ItemOf(codeItem) == TypeItems::headStart) ShowLock(object(), !allowed);
    });
}

void ButtonItemBuy::Describe(engine::FieldVisitor& v) { v.Field("codeItem", codeItem); }

std::optional<TypeItems> ButtonItemBuy::ItemOf(const std::string& code) {
    if (code == "headStart") return TypeItems::headStart;
    if (code == "scoreBooster") return TypeItems::scoreBooster;
    return std::nullopt;
}

void ButtonItemBuy::ClickButton() {
    if (Modules::statusGame != StatusGame::play) return;
    const bool guide = Modules::GuideOn();
    if (codeItem == "headStart") {
        if (!Modules::allowUseHoverbike) return;
        // While the guide is on, only step 5 lets the head start through; the score booster below
        // is refused for the whole guide.
        if (guide && Modules::stepGuide != 5) return;
        if (guide) {
            // The guide's last step: the head start is taught, the guide is done for good.
            Modules::stepGuide = 6;
            if (Object* panel = Modules::panelGameGuide.get()) {
                if (auto* label = ChildComponent<engine::Label>(*panel, "TextGuide"))
                    label->SetText(Modules::Text(AllLanguages::playBeginMove));
                if (auto* icon = ChildComponent<engine::Image>(*panel, "IconItemBuy")) icon->SetEnabled(false);
            }
            Modules::gameGuide = "NO";
            Modules::SaveGameGuide();
            // The panel stays up with its last text until this fires, since RemoveGuide is what
            // hides it.
            Invoke("RemoveGuide", kRemoveGuideDelay);
        }
        // The stock counts head starts, but the item handed to the hero is the hoverbike.
        SpendOne(Modules::totalHeadStart, &Modules::SaveHeadStart, TypeItems::hoverbike);
    } else if (codeItem == "scoreBooster") {
        if (guide) return;
        SpendOne(Modules::totalScoreBooster, &Modules::SaveScoreBooster, TypeItems::scoreBooster);
    }
}

// Changes the caller's counter through the reference and saves it before the item starts. With a
// stock of 1, the count is saved and shown as 0, the item runs and TriClose fires; with 0, nothing
// happens.
void ButtonItemBuy::SpendOne(int& stock, void (*save)(), TypeItems item) {
    if (stock < 1) return;
    stock -= 1;
    save();
    SceneUtil::SetLabel(ChildComponent<engine::Label>(object(), "Number"), std::to_string(stock));
    if (HeroController* hero = Hero()) hero->RunFunctionItem(item, hero->object().transform().position().x, true);
    if (stock <= 0) {
        stock = 0;
        SceneUtil::Trigger(&object(), "TriClose");
    }
}

void ButtonItemBuy::AddForeDown() {
    Object* container = Modules::containButtonBuy.get();
    if (!container) return;
    for (engine::Transform* child : container->transform().children()) {
        auto* other = child->object().GetComponent<ButtonItemBuy>();
        // Buttons with the same code as this one are passed over too, so a second button for the
        // same item gets no push.
        if (!other || other == this || other->codeItem == codeItem) continue;
        if (auto* body = child->object().GetComponent<engine::Body2D>()) body->AddForce(kDropForce);
    }
}

void ButtonItemBuy::RemoveGuide() {
    if (Object* panel = Modules::panelGameGuide.get()) panel->SetActive(false);
    if (PageMainGame* page = PageMainGame::OnMainCamera()) page->ShowMissionsChallenge();
}

ButtonItemBuy& ButtonItemBuy::SetUp(Object& button, const std::string& codeItem) {
    auto* item = button.GetComponent<ButtonItemBuy>();
    if (!item) item = button.AddComponent<ButtonItemBuy>();
    item->codeItem = codeItem;
    return *item;
}

void ButtonItemBuy::ShowLock(Object& button, bool locked) {
    Object* lock = button.FindChild("IconLock");
    if (!lock) return;
    SceneUtil::SetImageEnabled(lock, locked);
    // The lock object's own active state is left alone; only its image and its direct children are
    // switched.
    for (engine::Transform* part : lock->transform().children()) part->object().SetActive(locked);
}
