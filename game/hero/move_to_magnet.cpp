#include "game/hero/move_to_magnet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "game/state/modules.h"
#include "game/track/high_items_controller.h"
#include "game/track/item_information.h"

using engine::Object;
using engine::Vec3;

namespace {

// Euler angles (degrees) that turn +z toward `direction` (not zero): pitch about x, then yaw about y.
Vec3 FacingAngles(Vec3 direction) {
    const float length = direction.Length();
    const float pitch = -std::asin(std::clamp(direction.y / length, -1.0f, 1.0f));
    const float yaw = std::atan2(direction.x, direction.z);
    return {pitch * engine::kRadToDeg, yaw * engine::kRadToDeg, 0};
}

}  // namespace

MoveToMagnet::MoveToMagnet() { Expose("DestroyMe", [this] { DestroyMe(); }); }

void MoveToMagnet::Describe(engine::FieldVisitor& v) {
    v.Field("myMagnet", myMagnet);
    v.Field("speedMove", speedMove);
    v.Field("radiusEnd", radiusEnd);
    v.Field("oldParent", oldParent);
}

void MoveToMagnet::OnFirstTick() {
    engine::Transform& t = transform();
    oldParent.Reset(object().parentObject());
    oldRotation_ = t.localRotation();
    t.SetParent(nullptr, true);
    detached_ = true;
    SetCollidersEnabled(false);
}

void MoveToMagnet::SetCollidersEnabled(bool value) {
    for (engine::Collider* c : object().GetComponents<engine::Collider>()) c->SetEnabled(value);
}

void MoveToMagnet::OnStep() {
    if (done_) return;
    Object* target = myMagnet.get();
    if (!target || Modules::statusGame == StatusGame::over) {
        DestroyMe();
        return;
    }
    engine::Transform& t = transform();
    const Vec3 toTarget = target->transform().position() - t.position();
    const float distance = toTarget.Length();
    if (distance <= radiusEnd) {
        EatCoin();
        DestroyMe();
        return;
    }
    t.SetEulerAngles(FacingAngles(toTarget));
    // A fixed distance per step; the last step stops on the target so that a speed above radiusEnd
    // cannot swing the coin back and forth around it.
    t.Translate(t.forward() * std::min(speedMove, distance));
}

void MoveToMagnet::OnDisable() {
    // Hidden in flight by someone else: the coin must not stay off its piece. Its parent cannot
    // change while its activation is being changed, so the return waits for this frame's delayed calls.
    if (!done_) Invoke("DestroyMe", 0);
}

void MoveToMagnet::EatCoin() {
    if (Object* pool = Modules::poolOthers.get())
        if (auto* effects = pool->GetComponent<HighItemsController>()) effects->PlayEffectEatCoins(transform().position());
    Modules::TakeCoin();
}

void MoveToMagnet::DestroyMe() {
    if (done_) return;
    done_ = true;
    Object& coin = object();
    if (detached_) {
        coin.transform().SetParent(oldParent ? &oldParent->transform() : nullptr, true);
        coin.transform().SetLocalRotation(oldRotation_);
    }
    world().Destroy(this);
    SetCollidersEnabled(true);
    if (auto* item = coin.GetComponent<ItemInformation>()) item->ResetItem();
    coin.SetActive(false);
}
