/*
 * Pulls coins toward a magnet or the hero by marking them rather than moving them. Each physics
 * step OnStep checks the run state, the scan interval and MayWork before Scan queries the
 * colliders in reach. Scan filters what it finds and passes accepted coins to SetupCoins, which
 * attaches the MoveToMagnet that does the flying. No list of pulled coins is kept: the mover on a
 * coin is the record.
 */
#include "game/hero/magnet_controller.h"

#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "game/hero/move_to_magnet.h"
#include "game/state/modules.h"
#include "game/track/item_information.h"

using engine::Object;
using engine::Vec3;

namespace {

// Steps are 0.02 s apart in float sums; a scan due "0.1 s later" must not slip by a step.
constexpr double kTimeTolerance = 1e-4;

// A mover disables the coin's colliders only at its first tick, so until then another scan can
// still meet the coin; this test prevents a second mover.
bool HasMover(const Object& o) { return o.GetComponent<MoveToMagnet>() != nullptr; }

// A coin still on the track: its visuals (first child) are shown.
bool FirstChildShown(const Object& o) {
    const engine::Transform* first = o.transform().GetChild(0);
    // A coin without children counts as not shown.
    return first && first->object().activeSelf();
}

}  // namespace

void MagnetController::Describe(engine::FieldVisitor& v) {
    v.Field("radiusMagnet", radiusMagnet);
    v.Field("speedMove", speedMove);
    v.Field("radiusEnd", radiusEnd);
    v.Field("typeMagnet", typeMagnet);
}

bool MagnetController::MayWork() const {
    switch (typeMagnet) {
        case TypeMagnet::magnet: return true;
        case TypeMagnet::sneaker: return !Modules::useMagnet;
        case TypeMagnet::hoverboard: return !Modules::useMagnet && !Modules::usePower;
    }
    return false;
}

void MagnetController::OnStep() {
    // Magnets work in the run only (the store's rule for timed items and magnets).
    if (Modules::statusGame != StatusGame::play) return;
    const double now = world().clock().fixedTime;
    if (now - oldTime + kTimeTolerance < kScanPeriod) return;
    // Stamped before MayWork, so a blocked kind uses up its turn too and may wait up to 0.1 s
    // after the block ends.
    oldTime = static_cast<float>(now);
    if (!MayWork()) return;
    Scan();
}

void MagnetController::Scan() {
    auto* physics = world().GetSystem<engine::PhysicsWorld>();
    if (!physics) return;
    Object* hero = Modules::mainCharacter.get();
    if (typeMagnet != TypeMagnet::magnet && !hero) return;
    Object& target = typeMagnet == TypeMagnet::magnet ? object() : *hero;

    for (engine::Collider* collider : physics->OverlapSphere(transform().position(), radiusMagnet)) {
        Object& coin = collider->object();
        const ItemInformation* item = coin.GetComponent<ItemInformation>();
        if (!item || item->typeItem != TypeItems::coin || HasMover(coin) || !FirstChildShown(coin)) continue;
        if (typeMagnet != TypeMagnet::magnet) {
            const Vec3 h = hero->transform().position();
            const Vec3 c = coin.transform().position();
            // With the hero at (0, 1, 20), a coin at (0.4, 0.5, 19) is pulled; at z 21, or at the
            // hero's own height, it is skipped.
            if (std::fabs(h.x - c.x) > 0.5f || c.y >= h.y || c.z >= h.z) continue;
        }
        SetupCoins(coin, target);
    }
}

void MagnetController::SetupCoins(Object& coinSet, Object& objectFollow) {
    auto* mover = coinSet.AddComponent<MoveToMagnet>();
    mover->myMagnet.Reset(&objectFollow);
    mover->speedMove = speedMove;
    mover->radiusEnd = radiusEnd;
}
