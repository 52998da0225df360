/*
 * Exposes a collider part's obstacle settings by name and fills in its barrier group at the first
 * tick.
 */
#include "game/track/barrier_information.h"

#include "engine/scene/object.h"

void BarrierInformation::Describe(engine::FieldVisitor& v) {
    v.Field("supportSkis", supportSkis);
    v.Field("typeBarrier", typeBarrier);
    v.Field("typeFalling", typeFalling);
    v.Field("isWallLeft", isWallLeft);
    v.Field("isWallRight", isWallRight);
    v.Field("neverDestroy", neverDestroy);
    v.Field("parentBarrier", parentBarrier);
}

// Until this has run, `parentBarrier` may still be empty.
void BarrierInformation::OnFirstTick() {
    if (!parentBarrier) parentBarrier = &object();
}
