// The worn models: a copy of an item or board model put on the bone its ItemAddHero row names for
// the hero's body, and taken off or hidden again by name.
#include "engine/scene/world.h"
#include "game/state/item_add_hero.h"
#include "game/state/modules.h"

engine::Object* Modules::SetModelUseItem(engine::Transform* tran, const std::string& codeBody, engine::Object* itemAdd,
                                         const std::string& nameItem, bool autoScale) {
    if (!tran || !itemAdd) return nullptr;
    const auto* setup = itemAdd->GetComponent<ItemAddHero>();
    if (!setup) return nullptr;
    const SetupItemBody* row = setup->RowFor(codeBody);
    if (!row) return nullptr;
    // All lookups finish before the copy is made, so a failed one leaves nothing behind in the
    // world.
    engine::Object* bone = GetChildObject(&tran->object(), row->nameBoneAdd);
    if (!bone) return nullptr;

    engine::World& world = tran->object().world();
    engine::Object* copy =
        world.Instantiate(*itemAdd, bone->transform().position(), engine::Quat::Identity(), &bone->transform());
    // This name is the only handle RemoveModelUseItem and HideModelUseItem have on the copy.
    copy->SetName(nameItem);
    // Makes the copy active even if the model it came from is switched off.
    copy->SetActive(true);
    engine::Transform& t = copy->transform();
    // Replaces the position and rotation given to Instantiate with the row's placement relative to
    // the bone.
    t.SetLocalPosition(row->localPoint);
    t.SetLocalRotation(engine::Quat::Euler(row->localAngle));
    if (autoScale) {
        // The copy's own scale is kept as the base: 2 on each axis with a row of (1.5, 1, 1) gives
        // (3, 2, 2).
        const engine::Vec3 s = t.localScale();
        t.SetLocalScale({s.x * row->localScale.x, s.y * row->localScale.y, s.z * row->localScale.z});
    }
    return copy;
}

void Modules::RemoveModelUseItem(engine::Transform* tran, const std::string& nameItem) {
    if (!tran) return;
    // Takes the first match only, so one call removes one of several copies sharing the name.
    if (engine::Object* item = GetChildObject(&tran->object(), nameItem)) item->world().Destroy(item);
}

engine::Object* Modules::HideModelUseItem(engine::Transform* tran, const std::string& nameItem) {
    if (!tran) return nullptr;
    engine::Object* item = GetChildObject(&tran->object(), nameItem);
    if (item) item->SetActive(false);
    return item;
}
