// The hero's clips: which clip field each kind plays, with which speed and wrap mode, the posture's
// choice of clip for every action, and the guards that read the kind now playing.
#include "engine/core/random.h"
#include "game/hero/hero_controller.h"
#include "game/state/modules.h"

using T = TypeAniRun;

namespace {

int Kind(TypeAniRun k) { return static_cast<int>(k); }
// Both ends are included, and the result depends on the declaration order of TypeAniRun. Inserting
// or moving an enumerator can change the speed, the looping and the guards below.
bool Between(TypeAniRun k, TypeAniRun first, TypeAniRun last) { return Kind(k) >= Kind(first) && Kind(k) <= Kind(last); }

const engine::AnimationClip* Pick(const HeroController::ClipList& list) {
    // An empty list gives null, which CallAniNew treats as nothing to play.
    if (list.empty()) return nullptr;
    return list[static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(list.size())))].get();
}

}  // namespace

// Kinds backed by a list draw a random clip on every call, so two calls for the same kind can
// differ; PlayAni therefore asks once and keeps the result. The switch has no default label, which
// lets a compiler warn about a kind without a case.
const engine::AnimationClip* HeroController::ClipOf(TypeAniRun kind) const {
    switch (kind) {
        case T::none: return nullptr;
        case T::idleMenu: return aniIdleMenu.get();
        case T::runNormal: return aniRunNormal.get();
        case T::runMagnet: return aniRunMagnet.get();
        case T::runSkis: return aniRunSkis.get();
        case T::runSkisMagnet: return aniRunSkisMagnet.get();
        case T::runRocket: return aniRunRocket.get();
        case T::runRocketMagnet: return aniRunRocketMagnet.get();
        case T::runCable: return aniRunCable.get();
        case T::runCableMagnet: return aniRunCableMagnet.get();
        case T::runJumper: return aniRunJumper.get();
        case T::runBonus: return aniRunBonus.get();
        case T::jumpNormal: return Pick(aniJumpNormal);
        case T::jumpPower: return Pick(aniJumpPower);
        case T::jumpMagnet: return Pick(aniJumpMagnet);
        case T::jumpMagnetPower: return Pick(aniJumpMagnetPower);
        case T::jumpSkis: return Pick(aniJumpSkis);
        case T::jumpSkisPower: return Pick(aniJumpSkisPower);
        case T::jumpSkisMagnet: return Pick(aniJumpSkisMagnet);
        case T::jumpSkisMagnetPower: return Pick(aniJumpSkisMagnetPower);
        case T::fallNormal: return aniFallNormal.get();
        case T::fallMagnet: return aniFallMagnet.get();
        case T::fallSkis: return aniFallSkis.get();
        case T::fallSkisMagnet: return aniFallSkisMagnet.get();
        case T::fallRocket: return aniFallRocket.get();
        case T::fallCable: return aniFallCable.get();
        case T::fallJumper: return aniFallJumper.get();
        case T::moveNormalLeft: return aniLeftNormal.get();
        case T::moveMagnetLeft: return aniLeftMagnet.get();
        case T::moveSkisLeft: return aniLeftSkis.get();
        case T::moveSkisMagnetLeft: return aniLeftSkisMagnet.get();
        case T::moveRocketLeft: return aniLeftRocket.get();
        case T::moveRocketMagnetLeft: return aniLeftRocketMagnet.get();
        case T::moveCableLeft: return Pick(aniLeftCable);
        case T::moveCableMagnetLeft: return Pick(aniLeftCableMagnet);
        case T::moveNormalRight: return aniRightNormal.get();
        case T::moveMagnetRight: return aniRightMagnet.get();
        case T::moveSkisRight: return aniRightSkis.get();
        case T::moveSkisMagnetRight: return aniRightSkisMagnet.get();
        case T::moveRocketRight: return aniRightRocket.get();
        case T::moveRocketMagnetRight: return aniRightRocketMagnet.get();
        case T::moveCableRight: return Pick(aniRightCable);
        case T::moveCableMagnetRight: return Pick(aniRightCableMagnet);
        case T::downNormal: return Pick(aniDownNormal);
        case T::downMagnet: return Pick(aniDownMagnet);
        case T::downSkis: return Pick(aniDownSkis);
        case T::downSkisMagnet: return Pick(aniDownSkisMagnet);
        case T::callSkis: return aniCallSkis.get();
        case T::balloonUp: return aniMoveUp.get();
        case T::balloonDown: return aniMoveDown.get();
        case T::balloonDriver: return aniDriver.get();
        case T::seeSideLeft: return aniSideLeft.get();
        case T::seeSideRight: return aniSideRight.get();
        case T::wallLeftSkis: return aniLeftSkisWall.get();
        case T::wallRightSkis: return aniRightSkisWall.get();
        case T::wallLeftSkisMagnet: return aniLeftSkisWallMagnet.get();
        case T::wallRightSkisMagnet: return aniRightSkisWallMagnet.get();
        case T::dieFront: return aniDieFront.get();
        case T::dieBack: return aniDieBack.get();
        case T::dieBackScene: return aniDieBackScene.get();
        case T::dieCatch: return aniDieCatch.get();
    }
    return nullptr;
}

void HeroController::CallAniNew(const engine::AnimationClip* aniClip, TypeAniRun typeAni, bool loopAni,
                                float speedMore, float speedAdd, float maxSpeed) {
    engine::ClipPlayer* player = aniHero.get();
    // Without a player or a clip nothing changes, including mesAniRunNow, so the guards at the end
    // go on judging by the clip started before.
    if (!player || !aniClip) return;
    mesAniRunNow = typeAni;
    float speed = numSpeedAni * speedMore + speedAdd;
    // A cap of -1 means none. With numSpeedAni 1, speedMore 1 and speedAdd 0.5 the speed is 1.5,
    // and a cap of 1.25 lowers it to 1.25.
    if (maxSpeed != -1 && speed > maxSpeed) speed = maxSpeed;
    player->PlayFromStart(*aniClip, speed, loopAni);
}

// Chooses looping and speed by the group a kind belongs to; the first matching test wins, so their
// order matters. A kind whose clip field is unset passes through without effect, because
// CallAniNew rejects the null clip.
void HeroController::PlayAni(TypeAniRun kind) {
    const engine::AnimationClip* clip = ClipOf(kind);
    // The only group that adds moreSpeedAni, so these run clips speed up with it until maxSpeedAni
    // caps them.
    if (Between(kind, T::runNormal, T::runJumper))
        CallAniNew(clip, kind, true, 1.0f, Modules::moreSpeedAni, Modules::maxSpeedAni);
    else if (Between(kind, T::moveNormalLeft, T::moveCableMagnetRight))
        CallAniNew(clip, kind, false, 0.75f, 0, -1);
    else if (kind == T::jumpPower || kind == T::jumpMagnetPower)
        CallAniNew(clip, kind, true, 2.0f, 0, -1);
    else if (Between(kind, T::jumpNormal, T::jumpSkisMagnetPower))
        CallAniNew(clip, kind, false, 1.75f, 0, -1);
    else if (kind == T::balloonDriver)
        CallAniNew(clip, kind, true, 1.0f, 0, Modules::maxSpeedAni);
    else if (kind == T::idleMenu)
        CallAniNew(clip, kind, true, 1.0f, 0, 1.0f);
    else  // rolls, falls, look-around, wall ride, crashes, bonus run, call hoverboard, balloon up and down
        CallAniNew(clip, kind, false, 1.0f, 0, -1);
}

// Bypasses CallAniNew: neither numSpeedAni nor mesAniRunNow plays a part, so the guards do not
// learn of a menu clip. The result is the full play time, 2 s for a 3 s clip at speed 1.5, even
// when the clip is already partly through.
float HeroController::CallAniMenu(const engine::AnimationClip* aniClip, float speedAni, bool loopAni) {
    engine::ClipPlayer* player = aniHero.get();
    if (!player || !aniClip || speedAni <= 0) return 0;
    engine::ClipState& state = player->AddClip(*aniClip);
    state.speed = speedAni;
    state.wrapMode = loopAni ? engine::WrapMode::loop : engine::WrapMode::once;
    // Playing a clip that already plays stops the others but does not rewind it.
    const bool wasPlaying = state.playing();
    // Read before Play, so that a clip already in progress can continue from the same place.
    const float time = state.time;
    player->Play(aniClip->name);
    if (wasPlaying) state.time = time;
    return aniClip->length / speedAni;
}

// typeAniRun is the hero's posture and mesAniRunNow the kind last started. Side steps, jumps,
// rolls and falls change only the latter, so this call finds its way back to the right run clip
// after any of them.
void HeroController::PlayRunClip() { PlayAni(typeAniRun); }

// Maps the posture to its side step clip. A posture without one returns early, leaving the current
// clip and mesAniRunNow as they are.
void HeroController::PlaySideClip(bool left) {
    TypeAniRun kind = T::none;
    switch (typeAniRun) {
        case T::runNormal: kind = left ? T::moveNormalLeft : T::moveNormalRight; break;
        case T::runMagnet: kind = left ? T::moveMagnetLeft : T::moveMagnetRight; break;
        case T::runSkis: kind = left ? T::moveSkisLeft : T::moveSkisRight; break;
        case T::runSkisMagnet: kind = left ? T::moveSkisMagnetLeft : T::moveSkisMagnetRight; break;
        case T::runRocket: kind = left ? T::moveRocketLeft : T::moveRocketRight; break;
        case T::runRocketMagnet: kind = left ? T::moveRocketMagnetLeft : T::moveRocketMagnetRight; break;
        case T::runCable: kind = left ? T::moveCableLeft : T::moveCableRight; break;
        case T::runCableMagnet: kind = left ? T::moveCableMagnetLeft : T::moveCableMagnetRight; break;
        default: return;  // the trampoline jump has no side step
    }
    PlayAni(kind);
}

void HeroController::PlayJumpClip() {
    // Read at the moment of the jump; a later change of usePower does not alter a clip already
    // started.
    const bool power = Modules::usePower;
    switch (typeAniRun) {
        case T::runNormal: PlayAni(power ? T::jumpPower : T::jumpNormal); break;
        case T::runMagnet: PlayAni(power ? T::jumpMagnetPower : T::jumpMagnet); break;
        case T::runSkis: PlayAni(power ? T::jumpSkisPower : T::jumpSkis); break;
        case T::runSkisMagnet: PlayAni(power ? T::jumpSkisMagnetPower : T::jumpSkisMagnet); break;
        // Rocket, cable and trampoline postures have no jump clip here, so whatever is playing
        // continues.
        default: break;
    }
}

// Only the four postures on foot or on a hoverboard have a roll; for the others the call changes
// nothing.
void HeroController::PlayRollClip() {
    switch (typeAniRun) {
        case T::runNormal: PlayAni(T::downNormal); break;
        case T::runMagnet: PlayAni(T::downMagnet); break;
        case T::runSkis: PlayAni(T::downSkis); break;
        case T::runSkisMagnet: PlayAni(T::downSkisMagnet); break;
        default: break;
    }
}

void HeroController::SetAniFalling() {
    switch (typeAniRun) {
        case T::runNormal: PlayAni(T::fallNormal); break;
        case T::runMagnet: PlayAni(T::fallMagnet); break;
        case T::runSkis: PlayAni(T::fallSkis); break;
        case T::runSkisMagnet: PlayAni(T::fallSkisMagnet); break;
        default: break;
    }
    // Set for every posture, even one with no case above. The status can therefore say fall while
    // mesAniRunNow still names the earlier clip.
    statusHero = StatusHero::fall;
}

// Judges by the kind last started, not by the posture: during a side step typeAniRun is still a
// run kind, but this returns false.
bool HeroController::CheckAniRunBasic() const { return Between(mesAniRunNow, T::runNormal, T::runJumper); }

// The range runs from the first jump to the last fall kind, so a hero in the air is not switched
// to the run clip early.
bool HeroController::CheckAniAllowReturnRun() const { return !Between(mesAniRunNow, T::jumpNormal, T::fallJumper); }

bool HeroController::CheckAniAllowJump() const {
    // Narrower than the range in CheckAniAllowReturnRun, as it ends with the last jump kind: a
    // fall clip alone does not forbid a jump here. A flying item does, whatever clip is playing.
    return !Between(mesAniRunNow, T::jumpNormal, T::jumpSkisMagnetPower) && !FlyingItem();
}

// Looks at no clip, so a roll may also interrupt a jump or a fall.
bool HeroController::CheckAniAllowDown() const { return !FlyingItem(); }

// A second hoverboard is refused while one is in use; the current clip does not matter.
bool HeroController::CheckAniAllowSkis() const { return !Modules::useSkis && !FlyingItem(); }
