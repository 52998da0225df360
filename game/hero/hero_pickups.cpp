// Items taken by the hero's trigger: the item goes off the track and its effect is applied. Timed
// items get a timer panel (item_timer_panel.h) and a worn model; flying items lift the hero
// with a scripted rise; the balloon and the bonus road start their own sequences.
#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "game/hero/camera_controller.h"
#include "game/hero/hero_controller.h"
#include "game/hero/item_timer_panel.h"
#include "game/hero/run_news.h"
#include "game/hero/move_to_magnet.h"
#include "game/state/modules.h"
#include "game/state/scene_util.h"
#include "game/track/high_items_controller.h"
#include "game/track/item_information.h"

using engine::Object;
using engine::Vec3;
using T = TypeAniRun;

namespace {

// A model that is not set gives null and nothing is worn; the item's effect does not depend on it.
Object* Attach(HeroController& hero, const engine::ObjectRef& model, const std::string& name) {
    Object* m = model.get();
    return m ? hero.SetModelUseItem(*m, name) : nullptr;
}

// Without a container for the effect nothing is announced; the points themselves are counted by
// the caller.
void ShowAddPoint(int points) {
    if (Object* parent = Modules::containEffectAddPoint.get()) RunNews::pointsGained.Emit(points, *parent);
}

HighItemsController* ItemPool() {
    Object* pool = Modules::poolOthers.get();
    return pool ? pool->GetComponent<HighItemsController>() : nullptr;
}

void SetPanel(const engine::ObjectRef& panel, bool value) {
    if (Object* p = panel.get()) p->SetActive(value);
}

}  // namespace

// Decides what happens to the item on the track before its effect is applied. Tunnel marks, gates
// and balloons are finished inside the switch; the rest are reset, hidden where needed and handed
// to RunFunctionItem with their x, from which the flights take their lane.
void HeroController::OnTriggerEnter(engine::Collider& other) {
    if (Modules::statusGame != StatusGame::play || onlyShowMenu > 0) return;
    Object& o = other.object();
    auto* item = o.GetComponent<ItemInformation>();
    // The body and the item trigger both report an item: the second report, once it is taken, is ignored.
    if (!item || !o.activeInHierarchy()) return;
    // Kind and position are read now, because the item is reset and switched off before its effect
    // runs.
    const TypeItems kind = item->typeItem;
    // A trampoline stays on the track once taken: the second report must not put the rising hero back
    // on it and start the jump again.
    if (kind == TypeItems::trampoline && Modules::useJumper) return;
    const Vec3 at = o.transform().position();
    switch (kind) {
        case TypeItems::startTunner: Modules::SetAllowHoverbike(false); return;
        case TypeItems::endTunner: Modules::SetAllowHoverbike(true); return;
        // The gate leaves its parent and is remembered in itemCamera, because the camera looks at
        // its point for two seconds; SetBackObjectFollow then destroys it. A gate without such a
        // point is taken like a plain item and has no effect.
        case TypeItems::nextGate: {
            Object* look = item->pointFllow.get();
            if (!look) break;
            itemCamera = engine::ObjectRef(&o);
            o.transform().SetParent(nullptr, true);
            if (CameraController* camera = CameraController::OnMainCamera()) {
                camera->SetObjectFollow(look);
                camera->timeFollow = 0.5f;
            }
            Invoke("SetBackObjectFollow", 2.0f);
            return;
        }
        case TypeItems::trampoline:
        case TypeItems::roadBonus: PutAt({at.x, at.y, 0}); break;
        case TypeItems::balloon: {
            PutAt({at.x, at.y, 0});
            // A balloon left from an earlier flight goes first, so that myHotAirBalloon refers to
            // the one copy the hero carries.
            if (Object* old = myHotAirBalloon.get()) world().Destroy(old);
            // The hero flies with a copy, so the original can be reset and switched off like other
            // items on the track. The copy's collider and item data are disabled below, or the
            // hero could take its own balloon again.
            Object* copy = world().Instantiate(o, &transform(), true);
            if (auto* c = copy->GetComponent<engine::Collider>()) c->SetEnabled(false);
            if (auto* info = copy->GetComponent<ItemInformation>()) info->SetEnabled(false);
            myHotAirBalloon = engine::ObjectRef(copy);
            if (HighItemsController* pool = ItemPool()) pool->PlayEffectEatItems(at);
            item->ResetItem();
            o.SetActive(false);
            RunFunctionItem(kind, at.x, false);
            return;
        }
        // The letter and its index are stored first, because RunFunctionItem receives only the
        // kind and reads these two fields.
        case TypeItems::challenge:
            valueChallenge = item->valueText;
            indexChallenge = item->indexText;
            break;
        default: break;
    }
    if (kind == TypeItems::coin) {
        // A coin a magnet already pulls, or one already taken (its visuals hidden), counts once only.
        const auto& kids = o.transform().children();
        if (o.GetComponent<MoveToMagnet>() || (!kids.empty() && !kids.front()->object().activeSelf())) return;
        if (HighItemsController* pool = ItemPool()) pool->PlayEffectEatCoins(at);
    } else if (HighItemsController* pool = ItemPool()) {
        pool->PlayEffectEatItems(at);
    }
    item->ResetItem();
    // The trampoline and the entry of the bonus road stay visible under the hero that jumps from
    // them.
    if (kind != TypeItems::trampoline && kind != TypeItems::roadBonus) o.SetActive(false);
    RunFunctionItem(kind, at.x, false);
}

// Applies the effect of an item, whether or not it came from the track. pointXItems matters to the
// items that fix the hero's lane, and useBuy only to the score booster.
void HeroController::RunFunctionItem(TypeItems codeItem, float pointXItems, bool useBuy) {
    // The items that change the course of a run are logged, so that recorded runs can be followed.
    switch (codeItem) {
        case TypeItems::jetpack:
        case TypeItems::hoverbike:
        case TypeItems::trampoline:
        case TypeItems::balloon:
        case TypeItems::roadBonus:
        case TypeItems::boxBonus:
            engine::Log::Info("hero: takes " + std::string(engine::EnumNames<TypeItems>::names[static_cast<int>(codeItem)]) +
                              " at " + std::to_string(world().clock().time));
            break;
        default: break;
    }
    switch (codeItem) {
        case TypeItems::coin:
            Modules::TakeCoin();
            break;
        // Keys and stock items taken on the track are saved at once, so that a run left without any
        // other save (the app closed, or a run without a revival) keeps them.
        case TypeItems::key:
            Modules::totalKey += 1;
            Modules::SaveKey();
            break;
        case TypeItems::sneaker:
            // The shoes are put on once, but the timer panel is set with every pair taken. A
            // second pair thus renews the time without a second set of models; the magnet,
            // jetpack, hoverbike and multiplier follow the same pattern.
            if (!Modules::usePower) {
                Attach(*this, Modules::itemShoeLeft, "ShoeLeft");
                Attach(*this, Modules::itemShoeRight, "ShoeRight");
            }
            Modules::usePower = true;
            PanelShowUseItem::SetPanelShowItem(TypeItems::sneaker, 1);
            break;
        case TypeItems::magnet:
            if (!Modules::useMagnet) Attach(*this, Modules::itemMagnet, "Magnet");
            Modules::useMagnet = true;
            PanelShowUseItem::SetPanelShowItem(TypeItems::magnet, 2);
            SetAniAddMagnet();
            break;
        // The order matters. useRocket has to be set before JumpHero, which takes speed and height
        // from it, and SetAniAddRocket has to clear useJumper first, because JumpHero tests the
        // trampoline before the jetpack.
        case TypeItems::jetpack:
            if (!Modules::useRocket) Attach(*this, Modules::itemRocket, "Rocket");
            SetLaneFollowItem(pointXItems);
            Modules::distanceEnemy = 2;
            Modules::useRocket = true;
            PanelShowUseItem::SetPanelShowItem(TypeItems::jetpack, 3);
            CreateEffectItemFly(1.0f);
            SetAniAddRocket();
            JumpHero();
            break;
        // Unlike the other flights this one has no timer panel; SetFallJumpHero ends it after the
        // hang at the top.
        case TypeItems::trampoline:
            SetLaneFollowItem(pointXItems);
            Modules::distanceEnemy = 2;
            Modules::useJumper = true;
            CreateEffectItemFly(0.75f);
            SetAniAddJumper();
            JumpHero();
            break;
        case TypeItems::xpoint:
            // The amount added is remembered so that the same amount can be taken off. From 3 it
            // adds 3 and gives 6; if a booster raises that to 7 meanwhile, RemoveXPointItem leaves
            // 4. A second item while one is active renews the time but does not double again.
            if (!Modules::useXPoint) {
                Modules::numberXpoint = Modules::xPointPlayer;
                Modules::xPointPlayer += Modules::numberXpoint;
                ShowAddPoint(Modules::numberXpoint);
                Invoke("UpdateXPoint", 0.3f);
            }
            Modules::useXPoint = true;
            PanelShowUseItem::SetPanelShowItem(TypeItems::xpoint, 4);
            break;
        case TypeItems::hoverboard:
            // At the limit the count stays as it is, so a board taken with full stock adds
            // nothing.
            Modules::totalSkis = std::min(Modules::totalSkis + 1, Modules::maxHoverboard);
            Modules::SaveSkis();
            break;
        case TypeItems::scoreBooster:
            // With useBuy the multiplier rises by 1 at once; otherwise the booster goes into
            // stock, up to its limit.
            if (useBuy) {
                Modules::xPointPlayer += 1;
                ShowAddPoint(1);
                Invoke("UpdateXPoint", 0.3f);
            } else {
                Modules::totalScoreBooster = std::min(Modules::totalScoreBooster + 1, Modules::maxScorebooster);
                Modules::SaveScoreBooster();
            }
            break;
        case TypeItems::headStart:
            Modules::totalHeadStart = std::min(Modules::totalHeadStart + 1, Modules::maxHeadstart);
            Modules::SaveHeadStart();
            break;
        case TypeItems::mysteryBox: Modules::totalMysteryBox += 1; break;
        // Mirrors the jetpack: the flag is set and SetAniAddCable clears the rival flights before
        // JumpHero chooses its case.
        case TypeItems::hoverbike:
            if (!Modules::useCable) Attach(*this, Modules::itemCable, "Cable");
            SetLaneFollowItem(pointXItems);
            Modules::distanceEnemy = 2;
            Modules::useCable = true;
            PanelShowUseItem::SetPanelShowItem(TypeItems::hoverbike, 5);
            CreateEffectItemFly(1.0f);
            SetAniAddCable();
            JumpHero();
            break;
        // No jump is started. The flyScene status stops the lane change, jump and bounce steps,
        // and FlyBalloon takes over when ReturnRunBasic sees the end of the balloonUp clip.
        case TypeItems::balloon:
            SetLaneFollowItem(pointXItems);
            RemoveEffectItemFly();
            ResetStatus();
            Modules::distanceEnemy = 2;
            Modules::statusGame = StatusGame::flyScene;
            SetAniAddBalloon();
            if (CameraController* camera = CameraController::OnMainCamera()) camera->UpdateDeltaPoint({0, 3, 0});
            if (HighItemsController* pool = ItemPool()) pool->ResetAllItems();
            break;
        case TypeItems::missions:
            Modules::runItemMissions += 1;
            if (Modules::runItemMissions == Modules::totalItemMissions) {
                Modules::newMissions = false;
                // The finished mission is copied to the old data and saved before the current data
                // is cleared. With that data empty, further mission items are counted but show no
                // panel.
                Modules::dataMissionsOld = Modules::dataMissionsUse;
                Modules::SaveDataMissionsOld();
                Modules::dataMissionsUse.clear();
                Modules::SaveDataMissions();
                SetPanel(Modules::panelMissions, false);
                Modules::BonusMissionsChallenge(Modules::indexBonusMissions, "", Modules::totalBonusMissions);
            } else if (!Modules::dataMissionsUse.empty()) {
                RunNews::missionProgress.Emit();
                SetPanel(Modules::panelMissions, true);
            }
            break;
        case TypeItems::challenge: {
            auto& got = Modules::listTextColect;
            // With two letters collected the next index must be 2. A letter with index 1 or 3 is
            // taken off the track but does not count.
            if (indexChallenge != static_cast<int>(got.size())) break;  // letters count only in order
            got.push_back(valueChallenge);
            // The word is complete when as many letters are held as it requires. The order check
            // above makes comparing the lengths enough.
            if (got.size() == Modules::listTextRequire.size()) {
                Modules::newChallenge = false;
                Modules::dataChallengeOld = Modules::dataChallengeUse;
                Modules::SaveDataChallengeOld();
                Modules::dataChallengeUse.clear();
                Modules::SaveDataChallenge();
                SetPanel(Modules::panelChallenge, false);
                Modules::BonusMissionsChallenge(Modules::indexBonusChallenge, "", Modules::totalBonusChallenge);
            } else if (!Modules::dataChallengeUse.empty()) {
                RunNews::challengeProgress.Emit();
                SetPanel(Modules::panelChallenge, true);
                Invoke("AudoHideChallenge", 2.0f);
            }
            break;
        }
        // The bonusEffect status is set before JumpHero, which needs it to choose the bonus rise.
        // SetAniAddBonus ends the items in use before that, so the hero goes up without them.
        case TypeItems::roadBonus:
            SetLaneFollowItem(pointXItems);
            Modules::distanceEnemy = 2;
            Modules::useBonus = true;
            Modules::SetAllowHoverbike(false);
            Modules::statusGame = StatusGame::bonusEffect;
            Modules::runAffterDownBonus = false;
            SetAniAddBonus();
            JumpHero();
            break;
        case TypeItems::boxBonus: {
            // Off the bonus road a box gives nothing, so a further box met after the road has
            // ended has no effect.
            if (!Modules::useBonus) break;
            static constexpr int kAmounts[] = {15, 15, 10, 7};
            Modules::PlayAudioClipFree(Modules::audioEatBonusBox, false);
            // The table has four entries, so r must stay within 1 to 4. The reward kind and its
            // amount belong together: r = 3 gives 10 and r = 4 gives 7.
            const int r = engine::Random::Global().Range(1, 5);
            Modules::BonusMissionsChallenge(r, "", kAmounts[r - 1]);
            SetDownBonusRoad(2);
            break;
        }
        case TypeItems::nextGate:
        case TypeItems::startTunner:
        case TypeItems::endTunner: break;
    }
}

// k scales the extra track speed: if speedAddUseRocket were 2, the trampoline's 0.75 would give
// 1.5. RemoveEffectItemFly takes all three changes back.
void HeroController::CreateEffectItemFly(float k) {
    Modules::speedAddMoreUse = Modules::speedAddUseRocket * k;
    if (Object* lines = Modules::parSpeedFly.get()) lines->SendMessage("Play");
    if (Object* box = myCollider.get()) {
        Vec3 s = box->transform().localScale();
        // Computed from the original width and not from the present one, so two flights in a row
        // still give twice the width and not four times.
        s.x = 2.0f * originScaleX;
        box->transform().SetLocalScale(s);
    }
}

// ---- Ending items ----

void HeroController::RemovePowerItem() {
    Modules::usePower = false;
    RemoveModelUseItem("ShoeLeft");
    RemoveModelUseItem("ShoeRight");
}

void HeroController::RemoveMagnetItem(bool setAni) {
    Modules::useMagnet = false;
    RemoveModelUseItem("Magnet");
    if (setAni) SetAniRemoveMagnet();
}

void HeroController::RemoveXPointItem() {
    // The amount is taken off only while the item is active, so calling this again, or without the
    // item as SetAniAddBonus may, does not lower the multiplier.
    if (Modules::useXPoint) {
        Modules::xPointPlayer -= Modules::numberXpoint;
        UpdateXPoint();
    }
    Modules::useXPoint = false;
}

void HeroController::UpdateXPoint() { SceneUtil::SetLabel(Modules::textXPointPlay, "x" + std::to_string(Modules::xPointPlayer)); }

void HeroController::ResetItemUse() {
    for (const char* name : {"Skis", "ShoeLeft", "ShoeRight", "Magnet", "Rocket", "Parasol", "Cable"})
        RemoveModelUseItem(name);
    if (Modules::useXPoint) {
        Modules::xPointPlayer -= Modules::numberXpoint;
        UpdateXPoint();
    }
}

// Runs two seconds after a gate was taken. The camera is turned back to the hero before the gate
// is destroyed, so it does not go on following a point of an object that is gone.
void HeroController::SetBackObjectFollow() {
    CameraResetTimeFollow();
    if (CameraController* camera = CameraController::Current()) camera->SetObjectFollow(Modules::mainCharacter.get());
    if (Object* gate = itemCamera.get()) world().Destroy(gate);
    itemCamera = {};
}

void HeroController::AudoHideChallenge() { SetPanel(Modules::panelChallenge, false); }

void HeroController::DestroyBalloon() {
    if (Object* balloon = myHotAirBalloon.get()) world().Destroy(balloon);
    myHotAirBalloon = {};
}

// ---- Postures ----

void HeroController::SetAniAddMagnet() {
    T next = typeAniRun;
    // Maps the present posture to its magnet form, for example runSkis to runSkisMagnet. The
    // trampoline posture has none and is kept.
    switch (typeAniRun) {
        case T::runNormal: next = T::runMagnet; break;
        case T::runSkis: next = T::runSkisMagnet; break;
        case T::runRocket: next = T::runRocketMagnet; break;
        case T::runCable: next = T::runCableMagnet; break;
        default: break;
    }
    // With the posture unchanged, as when a second magnet is taken, the clip is not started over.
    if (next != typeAniRun) {
        typeAniRun = next;
        PlayRunClip();
    }
    ResetDown(false, false);
}

// The reverse of SetAniAddMagnet: the posture loses its magnet but keeps its board or flight, so
// runCableMagnet becomes runCable.
void HeroController::SetAniRemoveMagnet() {
    T next = typeAniRun;
    switch (typeAniRun) {
        case T::runMagnet: next = T::runNormal; break;
        case T::runSkisMagnet: next = T::runSkis; break;
        case T::runRocketMagnet: next = T::runRocket; break;
        case T::runCableMagnet: next = T::runCable; break;
        default: break;
    }
    if (next != typeAniRun) {
        typeAniRun = next;
        PlayRunClip();
    }
    ResetDown(false, false);
}

namespace {

// The board is hidden, not removed, because its use goes on during the flight. skisHide remembers
// it for SetReturnRunBasic. If no child named Skis is found, the copy kept by UseSkis is hidden
// instead.
void HideBoard(HeroController& hero) {
    if (Object* board = hero.object().FindChild("Skis")) {
        board->SetActive(false);
        hero.skisHide = engine::ObjectRef(board);
    } else if (Object* ridden = hero.skisNow.get()) {
        ridden->SetActive(false);
        hero.skisHide = hero.skisNow;
    }
}

}  // namespace

// The jetpack replaces a hoverbike. Its flag and model are cleared directly and not through
// RemoveCableItem, which would also stop the flight effect that RunFunctionItem has just started.
void HeroController::SetAniAddRocket() {
    RemoveProgress(TypeItems::hoverbike);
    HideBoard(*this);
    if (Modules::useCable) {
        Modules::useCable = false;
        RemoveModelUseItem("Cable");
    }
    Modules::useJumper = false;
    typeAniRun = Modules::useMagnet ? T::runRocketMagnet : T::runRocket;
    PlayRunClip();
}

// The counterpart of SetAniAddRocket: a jetpack in use gives way, and the flight effect just
// started is kept.
void HeroController::SetAniAddCable() {
    RemoveProgress(TypeItems::jetpack);
    HideBoard(*this);
    if (Modules::useRocket) {
        Modules::useRocket = false;
        RemoveModelUseItem("Rocket");
    }
    Modules::useJumper = false;
    typeAniRun = Modules::useMagnet ? T::runCableMagnet : T::runCable;
    PlayRunClip();
}

void HeroController::SetAniAddJumper() {
    RemoveProgress(TypeItems::jetpack);
    RemoveProgress(TypeItems::hoverbike);
    HideBoard(*this);
    // Ending a flight also ends its flight effect: the trampoline then jumps without the faster track.
    if (Modules::useCable) RemoveCableItem(false);
    // Called with false, so no fall clip is played and the posture is left for the trampoline's
    // own, set next.
    if (Modules::useRocket) RemoveRocketItem(false);
    typeAniRun = T::runJumper;
    // Not looped, unlike the board's run clip in UseSkis.
    CallAniNew(ClipOf(T::runJumper), T::runJumper, false, 1.0f, 0, -1);
    ResetDown(false, false);
}

void HeroController::SetAniAddBalloon() {
    RemoveProgress(TypeItems::jetpack);
    RemoveProgress(TypeItems::hoverbike);
    HideBoard(*this);
    Modules::useCable = false;
    RemoveModelUseItem("Cable");
    Modules::useRocket = false;
    RemoveModelUseItem("Rocket");
    Modules::useJumper = false;
    // With the flight flags cleared, the posture is set to the ground form that the hero will run
    // in after landing. The balloonUp clip plays now without changing that choice.
    SetAniAfterFall();
    PlayAni(T::balloonUp);
}

// The timer panels go first and then the items themselves, with false so that no fall or run clip
// starts in between. The hero reaches the bonus road in the plain posture, which is therefore set
// last, before its clip.
void HeroController::SetAniAddBonus() {
    for (TypeItems kind : {TypeItems::hoverboard, TypeItems::sneaker, TypeItems::magnet, TypeItems::xpoint,
                           TypeItems::jetpack, TypeItems::hoverbike})
        RemoveProgress(kind);
    RemoveSkisItem(false);
    RemovePowerItem();
    RemoveMagnetItem(false);
    RemoveXPointItem();
    RemoveCableItem(false);
    RemoveRocketItem(false);
    typeAniRun = T::runNormal;
    PlayAni(T::runBonus);
}
