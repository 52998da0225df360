#include "game/ui/item_timer_panels.h"

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/scene/layers.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "game/hero/hero_controller.h"
#include "game/state/modules.h"
#include "game/ui/page_main_game.h"

using engine::Object;

namespace {

// Live panels in the order they were made; a destroyed one leaves its ref empty.
std::vector<engine::Ref<PanelShowUseItem>>& Panels() {
    static std::vector<engine::Ref<PanelShowUseItem>> panels;
    return panels;
}

HeroController* Hero() {
    Object* o = Modules::mainCharacter.get();
    return o ? o->GetComponent<HeroController>() : nullptr;
}

// The look of a panel: the item's icon above a bar that empties with the time left, stacked upward
// from the lower right of the run overlay.
constexpr float kPanelSize = 72;

engine::Image* AddImage(Object& o, engine::Vec2 anchor, engine::Vec2 anchoredPosition, engine::Vec2 size,
                        engine::Color color) {
    auto* rect = o.AddComponent<engine::UiRect>();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->anchoredPosition = anchoredPosition;
    rect->sizeDelta = size;
    auto* image = o.AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = false;
    return image;
}

void BuildLook(Object& panel, int icon, int index) {
    panel.SetLayer(engine::Layers::NameToLayer("UI"));
    AddImage(panel, {1, 0}, {-kPanelSize, 160.0f + static_cast<float>(index) * (kPanelSize + 16)}, {kPanelSize, kPanelSize + 12},
             {0, 0, 0, 0.35f});
    Object* iconObject = panel.world().CreateObject("Icon", &panel.transform());
    iconObject->SetLayer(panel.layer());
    engine::Image* image = AddImage(*iconObject, {0.5f, 0.5f}, {0, 6}, {kPanelSize - 12, kPanelSize - 12}, {1, 1, 1, 1});
    const auto& icons = Modules::listIconItem;
    if (icon >= 0 && static_cast<size_t>(icon) < icons.size()) image->SetSprite(icons[static_cast<size_t>(icon)]);
    Object* bar = panel.world().CreateObject("Bar", &panel.transform());
    bar->SetLayer(panel.layer());
    AddImage(*bar, {0.5f, 0.5f}, {0, -kPanelSize * 0.5f + 4}, {kPanelSize - 8, 8}, {1.0f, 0.8f, 0.2f, 1});
}

std::string PanelName(TypeItems kind) { return "PanelItem_" + std::string(engine::EnumNames<TypeItems>::names[static_cast<int>(kind)]); }

}  // namespace

PanelShowUseItem::PanelShowUseItem() {
    Expose("RemovePanel", [this] { RemovePanel(true); });
}

void PanelShowUseItem::Describe(engine::FieldVisitor& v) {
    v.Field("codeItem", codeItem);
    v.Field("iconItem", iconItem);
}

void PanelShowUseItem::StartTimer() {
    const engine::Vec2 range = Modules::GetTimeItemUse(codeItem);
    const int seconds = engine::RoundToInt(engine::Random::Global().Range(range.x, range.y));
    totalSteps = Modules::SecondsToTimePerFrame(seconds);
    stepsLeft = totalSteps;
}

void PanelShowUseItem::OnStep() {
    // A crash takes every panel off at once without ending its item: the revival or the next run
    // resets the items, and a flight's panel left behind would hold the revived hero's next jump up.
    if (Modules::statusGame == StatusGame::over) {
        RemovePanel(false);
        return;
    }
    // The jetpack's and the hoverbike's panels are their flights' clocks and always count; the others
    // stand still outside play and during any flight.
    const bool ownFlight = codeItem == TypeItems::jetpack || codeItem == TypeItems::hoverbike;
    if (!ownFlight && (Modules::statusGame != StatusGame::play || HeroController::FlyingItem())) return;
    if (--stepsLeft <= 0) {
        RemovePanel(true);
        return;
    }
    if (Object* bar = object().FindChild("Bar"))
        if (auto* fill = bar->GetComponent<engine::Image>())
            fill->fillAmount = totalSteps > 0 ? static_cast<float>(stepsLeft) / static_cast<float>(totalSteps) : 0;
}

void PanelShowUseItem::RemovePanel(bool endItem) {
    if (object().isDestroyed()) return;
    for (auto& ref : Panels())
        if (ref.get() == this) ref.Reset();
    world().Destroy(&object());
    HeroController* hero = Hero();
    if (!endItem || !hero) return;
    switch (codeItem) {
        case TypeItems::hoverboard:
            if (Modules::useSkis) hero->RemoveSkisItem(true);
            break;
        case TypeItems::sneaker: hero->RemovePowerItem(); break;
        case TypeItems::magnet: hero->RemoveMagnetItem(true); break;
        case TypeItems::xpoint: hero->RemoveXPointItem(); break;
        default: break;  // the jetpack and the hoverbike come down when the hero sees the panel gone
    }
}

PanelShowUseItem* PanelShowUseItem::Find(TypeItems codeItem) {
    for (auto& ref : Panels())
        if (PanelShowUseItem* p = ref.get(); p && !p->object().isDestroyed() && p->codeItem == codeItem) return p;
    return nullptr;
}

void PanelShowUseItem::RemoveAll(TypeItems codeItem) {
    while (PanelShowUseItem* p = Find(codeItem)) p->RemovePanel(true);
}

void PanelShowUseItem::SetPanelShowItem(TypeItems codeItem, int icon) {
    if (PanelShowUseItem* p = Find(codeItem)) {
        p->StartTimer();
        return;
    }
    engine::World* world = engine::World::Current();
    if (!world) return;
    Object* parent = Modules::containMesItems.get();
    Object* o = world->CreateObject(PanelName(codeItem), parent ? &parent->transform() : nullptr);
    auto* panel = o->AddComponent<PanelShowUseItem>();
    panel->codeItem = codeItem;
    panel->iconItem = icon;
    panel->StartTimer();
    auto& panels = Panels();
    std::erase_if(panels, [](const engine::Ref<PanelShowUseItem>& r) { return !r.get(); });
    BuildLook(*o, icon, static_cast<int>(panels.size()));
    panels.emplace_back(panel);
}

namespace RunEnd {

void HandleGameOver() {
    Modules::totalCoin += Modules::coinPlayer;
    Modules::SaveCoin();
    if (Modules::scorePlayer > Modules::totalScore) {
        Modules::totalScore = Modules::scorePlayer;
        Modules::SaveScore();
    }
    Modules::UpdateIndexRunTerrain();
    engine::Log::Info("run over: " + std::to_string(Modules::coinPlayer) + " coins, score " +
                      std::to_string(static_cast<int>(Modules::scorePlayer)));
    PageMainGame* page = PageMainGame::OnMainCamera();
    if (!page) return;
    // Back to the menu after the pause, unless a run is under way again by then (a revival).
    engine::World& world = page->world();
    world.scheduler().Add(page, page->Life().Watch(), "RunEndToMenu", world.clock(), kPauseToMenu, 0,
                          [page] {
                              if (Modules::statusGame == StatusGame::over) page->ResetGame();
                          });
}

void Revive(HeroController& hero) {
    if (Object* box = Modules::mesSaveMeBox.get()) box->SetActive(false);
    hero.ResetItemUse();
    Modules::RebornGame();
    hero.ReStart();
    if (Object* burst = Modules::parReborn.get()) burst->SendMessage("Play");
    Modules::PlayAudioClipFree(Modules::audioParReborn, false);
}

}  // namespace RunEnd

void InstallRunHooks() {
    HeroHooks& h = HeroController::hooks;
    h.setPanelShowItem = [](TypeItems kind, int icon) { PanelShowUseItem::SetPanelShowItem(kind, icon); };
    h.isItemPanelShown = [](TypeItems kind) { return PanelShowUseItem::Find(kind) != nullptr; };
    h.removeItemPanels = [](TypeItems kind) { PanelShowUseItem::RemoveAll(kind); };
    // Worn models: a copy named `name` under the bone (the hero itself when the bone is missing).
    h.setModelUseItem = [](Object& hero, const std::string& bone, Object& model, const std::string& name) -> Object* {
        Object* at = Modules::GetChildObject(&hero, bone);
        if (!at) at = &hero;
        Object* copy = hero.world().Instantiate(model, &at->transform(), false);
        copy->SetName(name);
        copy->SetActive(true);
        return copy;
    };
    h.removeModelUseItem = [](Object& hero, const std::string& name) {
        while (Object* m = Modules::GetChildObject(&hero, name)) hero.world().Destroy(m);
    };
    h.handleGameOver = [] { RunEnd::HandleGameOver(); };
}
