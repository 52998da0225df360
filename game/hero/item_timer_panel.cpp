/*
 * Runs the countdowns of timed items and, for the kinds that need it, ends the item on the hero.
 * SetPanelShowItem restarts or builds a panel and lists it in Panels(), the shared record behind
 * Find, All, the slot choice and Drop. OnStep counts up to totalTime, then SetClosePanel delays
 * DestroyPanel through Invoke. RemovePanel takes the same route, since it only moves the counter
 * to its end.
 */
#include "game/hero/item_timer_panel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/body_2d.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_rect.h"
#include "game/hero/hero_controller.h"
#include "game/state/modules.h"

using engine::Object;

namespace {

// Live panels in the order they were made; a destroyed one leaves its ref empty.
std::vector<engine::Ref<PanelShowUseItem>>& Panels() {
    // Emptied refs stay in the list until SetPanelShowItem next adds a panel, so every reader has
    // to skip null entries.
    static std::vector<engine::Ref<PanelShowUseItem>> panels;
    return panels;
}

HeroController* Hero() {
    Object* o = Modules::mainCharacter.get();
    return o ? o->GetComponent<HeroController>() : nullptr;
}

// The push that settles a panel into its place.
constexpr engine::Vec2 kDropForce{1, -7000};

// An object without an Animator ignores the trigger; its countdown and removal do not depend on
// the animation.
void Trigger(Object& o, const char* trigger) {
    if (auto* animator = o.GetComponent<engine::Animator>()) animator->SetTrigger(trigger);
}

// A panel without its template (a scene without the run overlay): the bar child alone.
Object* MakeBarePanel(engine::World& world, engine::Transform* parent) {
    // No "Icon" or "Number" child is made here, which is why SetPanelShowItem tests each child
    // before filling it.
    Object* o = world.CreateObject("PanelShowEatItems", parent);
    Object* bar = world.CreateObject("RunTime", &o->transform());
    bar->AddComponent<engine::Image>()->raycastTarget = false;
    return o;
}

void PlaceAt(Object& o, engine::Vec2 at) {
    if (auto* rect = o.GetComponent<engine::UiRect>()) rect->anchoredPosition = at;
    else o.transform().SetLocalPosition({at.x, at.y, 0});
}

}  // namespace

PanelShowUseItem::PanelShowUseItem() {
    // Called by name, the removal always ends the item. "DestroyPanel" is also the string given to
    // Invoke and CancelInvoke, so these must change together.
    Expose("RemovePanel", [this] { RemovePanel(true); });
    Expose("SetClosePanel", [this] { SetClosePanel(); });
    Expose("DestroyPanel", [this] { DestroyPanel(); });
}

void PanelShowUseItem::Describe(engine::FieldVisitor& v) {
    v.Field("numberSlot", numberSlot);
    v.Field("codeItemNow", codeItemNow);
    v.Field("timeUseItem", timeUseItem);
    v.Field("totalTime", totalTime);
    v.Field("runTimeCool", runTimeCool);
    v.Field("imgProgressBar", imgProgressBar);
    v.Field("handleContent", handleContent);
}

void PanelShowUseItem::OnFirstTick() {
    if (auto* body = object().GetComponent<engine::Body2D>()) body->AddForce(kDropForce);
    // SetPanelShowItem draws the time as it makes the panel, so that the hero can read it at once.
    if (!drawn_) ResetTime(timeUseItem);
    // Until this lookup has run, imgProgressBar may be empty, and OnStep and SetClosePanel then
    // skip the drawing.
    if (Object* bar = object().FindChild("RunTime")) imgProgressBar = bar->GetComponent<engine::Image>();
}

void PanelShowUseItem::ResetTime(engine::Vec2 newTime) {
    // Marks the duration as drawn, so that OnFirstTick does not replace it with a second random
    // one.
    drawn_ = true;
    timeUseItem = newTime;
    // With a range of 10 to 12, a draw of 10.5 gives 10 seconds and 11.5 gives 12; only then is
    // the whole number turned into steps.
    const int seconds = engine::RoundToInt(engine::Random::Global().Range(newTime.x, newTime.y));
    totalTime = Modules::SecondsToTimePerFrame(seconds);
    runTimeCool = 0;
}

void PanelShowUseItem::OnStep() {
    // A crash takes every panel off at once without ending its item: the revival or the next run
    // resets the items, and a flight's panel left behind would hold the revived hero's next jump up.
    if (Modules::statusGame == StatusGame::over) {
        // The ref is emptied along with this flag before the object is destroyed, so Find and All
        // stop returning the panel at once.
        handleContent = false;
        for (auto& ref : Panels())
            if (ref.get() == this) ref.Reset();
        world().Destroy(&object());
        return;
    }
    // Tested before counting, so a duration of 0 closes at the first step. The closing_ flag keeps
    // the trigger and the delayed removal from being issued again on each step of the wait.
    if (runTimeCool >= totalTime) {
        if (!closing_) SetClosePanel();
        return;
    }
    const bool ownFlight = codeItemNow == TypeItems::jetpack || codeItemNow == TypeItems::hoverbike;
    if (ownFlight || (!Modules::useRocket && !Modules::useJumper && !Modules::useCable &&
                      Modules::statusGame == StatusGame::play))
        ++runTimeCool;
    // With totalTime 500 and runTimeCool 125 the bar shows (500 - 125) / 500 = 0.75. The casts
    // matter: integer division would give 0 as soon as one step had passed.
    if (engine::Image* bar = imgProgressBar.get())
        bar->fillAmount = totalTime > 0 ? std::clamp(static_cast<float>(totalTime - runTimeCool) /
                                                         static_cast<float>(totalTime), 0.0f, 1.0f)
                                        : 0.0f;
}

void PanelShowUseItem::RemovePanel(bool handleContentInput) {
    handleContent = handleContentInput;
    // On a panel that is already closing this starts nothing new, but handleContent still counts,
    // because DestroyPanel reads it at the end.
    runTimeCool = totalTime;
}

void PanelShowUseItem::SetClosePanel() {
    closing_ = true;
    // OnStep returns before its drawing once the time is up, so the bar has to be emptied here.
    if (engine::Image* bar = imgProgressBar.get()) bar->fillAmount = 0;
    Trigger(object(), "TriClose");
    Invoke("DestroyPanel", kCloseSeconds);
}

void PanelShowUseItem::DestroyPanel() {
    // A repeated call on a destroyed panel must not end the item or shift the column a second
    // time.
    if (object().isDestroyed()) return;
    // Unlisted before the hero is called, so whatever the hero's remove methods look up no longer
    // finds this panel.
    for (auto& ref : Panels())
        if (ref.get() == this) ref.Reset();
    if (HeroController* hero = Hero(); hero && handleContent) {
        switch (codeItemNow) {
            case TypeItems::hoverboard:
                // The board may have ended already by another way; then there is nothing left to
                // remove.
                if (Modules::useSkis) hero->RemoveSkisItem(true);
                break;
            case TypeItems::sneaker: hero->RemovePowerItem(); break;
            case TypeItems::magnet: hero->RemoveMagnetItem(true); break;
            case TypeItems::xpoint: hero->RemoveXPointItem(); break;
            default: break;  // the jetpack and the hoverbike come down when the hero sees the panel gone
        }
    }
    Drop();
    world().Destroy(&object());
}

void PanelShowUseItem::Drop() {
    for (PanelShowUseItem* other : All()) {
        // Equal parity means the same column. When slot 1 goes, panels in 3 and 5 become 1 and 3,
        // while slot 2 stays. Only the slot number changes here; the force does the moving.
        if (other == this || other->numberSlot % 2 != numberSlot % 2 || other->numberSlot <= numberSlot) continue;
        other->numberSlot -= 2;
        if (auto* body = other->object().GetComponent<engine::Body2D>()) body->AddForce(kDropForce);
    }
}

// Returns a separate vector, so callers may change panels or empty refs while they walk it.
std::vector<PanelShowUseItem*> PanelShowUseItem::All() {
    std::vector<PanelShowUseItem*> out;
    for (auto& ref : Panels())
        if (PanelShowUseItem* p = ref.get(); p && !p->object().isDestroyed()) out.push_back(p);
    return out;
}

PanelShowUseItem* PanelShowUseItem::Find(TypeItems codeItem) {
    for (PanelShowUseItem* p : All())
        if (p->codeItemNow == codeItem) return p;
    return nullptr;
}

void PanelShowUseItem::RemoveAll(TypeItems codeItem) {
    for (PanelShowUseItem* p : All())
        if (p->codeItemNow == codeItem) p->RemovePanel(true);
}

int PanelShowUseItem::ChooseSlot(std::vector<int> used, bool buttons) {
    if (used.empty()) return buttons ? 1 : 0;
    std::sort(used.begin(), used.end());
    // Above the highest used slot, the next two are free and one of them is odd, so the search
    // succeeds by this bound. With slots 0, 1 and 3 used the result is 2, or 5 when only odd slots
    // are allowed.
    const int last = used.back() + 2;
    for (int slot = 0; slot <= last; ++slot) {
        if (buttons && slot % 2 == 0) continue;
        if (!std::binary_search(used.begin(), used.end(), slot)) return slot;
    }
    return last;
}

void PanelShowUseItem::SetPanelShowItem(TypeItems codeItem, int icon) {
    if (PanelShowUseItem* p = Find(codeItem)) {
        // Taken again before it went: the same panel opens again with a new draw.
        if (auto* animator = p->object().GetComponent<engine::Animator>()) animator->SetTrigger("TriOpen");
        // Without this the removal scheduled by the earlier close would still destroy the reopened
        // panel. Clearing closing_ lets it close again later, and handleContent may have been
        // turned off by RemovePanel.
        p->CancelInvoke("DestroyPanel");
        p->closing_ = false;
        p->handleContent = true;
        p->ResetTime(Modules::GetTimeItemUse(codeItem));
        return;
    }
    engine::World* world = engine::World::Current();
    if (!world) return;
    const bool buttons = Modules::totalHeadStart != 0 || Modules::totalScoreBooster != 0;
    std::vector<int> used;
    // A closing panel still holds its slot until DestroyPanel, so a new one is not placed on top
    // of it.
    for (PanelShowUseItem* p : All()) used.push_back(p->numberSlot);
    const int slot = ChooseSlot(std::move(used), buttons);
    const bool left = slot % 2 == 0;
    // Slot 5 is odd, so it goes to x 250, in row 5 / 2 = 2, at y 120.
    const engine::Vec2 at{left ? kLeftX : kRightX, static_cast<float>(slot / 2) * kRowHeight};

    Object* parent = Modules::containMesItems.get();
    engine::Transform* parentTransform = parent ? &parent->transform() : nullptr;
    const Object* model = left ? Modules::panelShowEatItemsLeft.get() : Modules::panelShowEatItemsRight.get();
    Object* o = model ? world->Instantiate(*model, parentTransform, false) : MakeBarePanel(*world, parentTransform);
    o->SetActive(true);
    PlaceAt(*o, at);
    auto* panel = o->GetComponent<PanelShowUseItem>();
    // Covers the bare panel and any template that lacks the component.
    if (!panel) panel = o->AddComponent<PanelShowUseItem>();
    panel->numberSlot = slot;
    panel->codeItemNow = codeItem;
    panel->ResetTime(Modules::GetTimeItemUse(codeItem));
    if (Object* iconObject = o->FindChild("Icon"))
        if (auto* image = iconObject->GetComponent<engine::Image>()) {
            const auto& icons = Modules::listIconItem;
            // An index outside the list leaves the image's sprite as it is.
            if (icon >= 0 && static_cast<size_t>(icon) < icons.size()) image->SetSprite(icons[static_cast<size_t>(icon)]);
        }
    if (Object* bar = o->FindChild("RunTime"))
        if (auto* image = bar->GetComponent<engine::Image>()) image->fillAmount = 1;
    if (Object* number = o->FindChild("Number"))
        if (auto* label = number->GetComponent<engine::Label>())
            label->SetText(codeItem == TypeItems::hoverboard ? std::to_string(Modules::totalSkis - 1) : "");
    Trigger(*o, "TriOpen");
    auto& panels = Panels();
    // Sweeps out the refs emptied by earlier removals, keeping the others in order. The new panel
    // is listed last, after its slot was chosen, so it never counts itself as occupied.
    std::erase_if(panels, [](const engine::Ref<PanelShowUseItem>& r) { return !r.get(); });
    panels.emplace_back(panel);
}
