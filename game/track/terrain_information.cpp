/*
 * Collects a track piece's barriers, items and coins once, then puts them back to that recorded
 * state whenever the piece is laid again. GetStart fills the display and instead lists with their
 * positions, and both reset paths rely on those lists, so it has to run before Restart. Restart
 * either does the whole reset itself or only arms it, in which case OnFrame drives ResetStep until
 * the displays are done. Both paths hide the insteads first and start the displays afterwards.
 */
#include "game/track/terrain_information.h"

#include "engine/scene/object.h"
#include "game/state/modules.h"

using engine::Object;
using engine::ObjectRef;

void TerrainInformation::Describe(engine::FieldVisitor& v) {
    v.Field("codeTerrain", codeTerrain);
    v.Field("lengthTerrain", lengthTerrain, engine::Range{0.1, 10000});  // the track lays pieces end to end by it
    v.Field("listTerrainRan", listTerrainRan);
    v.Field("percentRan", percentRan);
    v.Field("supportMenu", supportMenu);
    v.Field("objectTwoSide", objectTwoSide);
    v.Field("containDisplays", containDisplays);
    v.Field("containInsteads", containInsteads);
    v.Field("coinDisplays", coinDisplays);
    v.Field("coinInsteads", coinInsteads);
    v.Field("listObjectChilds", listObjectChilds);
    v.Field("handelPerTime", handelPerTime, engine::Range{0, 1024});
}

// Lets GetStart tell a listed object that is itself a display from a plain group whose children
// are the displays.
bool TerrainInformation::CarriesContent(const Object& o) {
    for (const auto& c : o.components())
        if (c->TypeName() == "BarrierController" || c->TypeName() == "ItemInformation") return true;
    return false;
}

// A display is started by its barrier, or else by its item; the barrier takes precedence.
void TerrainInformation::StartDisplay(Object& o) {
    for (const char* type : {"BarrierController", "ItemInformation"})
        for (const auto& c : o.components())
            if (c->TypeName() == type) {
                c->CallByName("CallStart");
                return;
            }
}

void TerrainInformation::GetStart() {
    listDisplays.clear();
    listInsteads.clear();
    auto childrenOf = [](const ObjectRef& group, std::vector<ObjectRef>& out) {
        if (!group) return;
        for (engine::Transform* t : group->transform().children()) out.emplace_back(&t->object());
    };
    // Coin groups are nested one level deeper: the group holds rows and each row holds the coins,
    // so the rows themselves are not collected.
    auto grandchildrenOf = [&](const ObjectRef& group, std::vector<ObjectRef>& out) {
        if (!group) return;
        for (engine::Transform* row : group->transform().children()) childrenOf(ObjectRef(&row->object()), out);
    };
    childrenOf(containDisplays, listDisplays);
    childrenOf(containInsteads, listInsteads);
    grandchildrenOf(coinDisplays, listDisplays);
    grandchildrenOf(coinInsteads, listInsteads);
    for (const ObjectRef& o : listObjectChilds) {
        if (!o) continue;
        if (CarriesContent(*o)) listDisplays.push_back(o);
        else childrenOf(o, listDisplays);
    }
    // Positions are matched to objects by index, so a null entry still gets a zero vector to keep
    // the lists aligned.
    listOriginPointDisplays.clear();
    listOriginPointInsteads.clear();
    for (const ObjectRef& d : listDisplays) listOriginPointDisplays.push_back(d ? d->transform().localPosition() : engine::Vec3{});
    for (const ObjectRef& i : listInsteads) listOriginPointInsteads.push_back(i ? i->transform().localPosition() : engine::Vec3{});
}

void TerrainInformation::ApplyTwoSide() {
    if (objectTwoSide) objectTwoSide->SetActive(Modules::reducedEffect != 2);
}

// The spread-out branch touches no content yet; it rewinds the counters, so a reset still under
// way begins again from the first instead.
void TerrainInformation::Restart(bool handleSafe) {
    ApplyTwoSide();
    if (handleSafe) {
        runReset = 0;
        typeReset = 0;
        startReset = true;
        return;
    }
    // Cancels a spread-out reset still pending, which would otherwise start the displays a second
    // time in later frames.
    startReset = false;
    for (size_t i = 0; i < listInsteads.size(); ++i) {
        if (!listInsteads[i]) continue;
        listInsteads[i]->transform().SetLocalPosition(listOriginPointInsteads[i]);
        listInsteads[i]->SetActive(false);
    }
    for (size_t i = 0; i < listDisplays.size(); ++i) {
        if (!listDisplays[i]) continue;
        listDisplays[i]->transform().SetLocalPosition(listOriginPointDisplays[i]);
        listDisplays[i]->SetActive(true);
        StartDisplay(*listDisplays[i]);
    }
}

// Phase 0 walks the insteads, phase 1 the displays, and leaving each phase costs a step of its
// own. With 3 insteads and 12 displays that is 3 + 1 + 12 + 1 = 17 steps: at 10 a frame, the first
// frame starts 6 displays and the second the other 6.
bool TerrainInformation::ResetStep() {
    if (typeReset == 0) {
        if (runReset < static_cast<int>(listInsteads.size())) {
            if (Object* o = listInsteads[runReset].get()) {
                o->SetActive(false);
                o->transform().SetLocalPosition(listOriginPointInsteads[runReset]);
            }
            ++runReset;
        } else {
            runReset = 0;
            typeReset = 1;
        }
        return true;
    }
    if (runReset >= static_cast<int>(listDisplays.size())) {
        runReset = 0;
        typeReset = 0;
        startReset = false;
        return false;
    }
    if (Object* o = listDisplays[runReset].get()) {
        o->SetActive(true);
        o->transform().SetLocalPosition(listOriginPointDisplays[runReset]);
        StartDisplay(*o);
    }
    ++runReset;
    return true;
}

// With handelPerTime at 0 no step runs and an armed reset stays pending.
void TerrainInformation::OnFrame() {
    for (int step = 0; startReset && step < handelPerTime; ++step)
        if (!ResetStep()) break;
}
