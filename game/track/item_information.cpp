/*
 * Takes a collectible through one laying. CallStart runs the refusals in order, picks a model
 * where the type needs one, and sets startNow last, so a refused start ends with the object
 * hidden. After that OnStep spins the model, hides the item once it lies far enough behind, and
 * polls UpdateShowItems until the waiting visuals have been shown.
 */
#include "game/track/item_information.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "game/state/modules.h"
#include "game/track/high_items_controller.h"
#include "game/track/start_rules.h"

ItemInformation::ItemInformation() {
    Expose("CallStart", [this] { CallStart(); });
    Expose("ResetItem", [this] { ResetItem(); });
}

void ItemInformation::Describe(engine::FieldVisitor& v) {
    v.Field("typeItem", typeItem);
    v.Field("percentShow", percentShow);
    v.Field("objectOther", objectOther);
    v.Field("pointFllow", pointFllow);
    v.Field("meshShow", meshShow);
    v.Field("speedRotate", speedRotate);
    v.Field("heightItem", heightItem);
}

void ItemInformation::Hide() { object().SetActive(false); }

void ItemInformation::SetChildrenActive(bool value) {
    for (engine::Transform* child : transform().children()) child->object().SetActive(value);
}

void ItemInformation::ShowModel(const engine::Object& model) {
    // The model of the previous start goes first, so that repeated starts do not pile up copies
    // under the item.
    if (meshShow) world().Destroy(meshShow.get());
    engine::Object* copy = world().Instantiate(model, &transform());
    copy->transform().SetLocalPosition({0, 0, 0});
    meshShow = copy;
}

void ItemInformation::CallStart() {
    if (!StartRules::StateAllows(transform().position().z)) return Hide();
    if (StartRules::Flying() && !heightItem) return Hide();
    // No mission or challenge is running: nothing to collect for it.
    if (typeItem == TypeItems::missions && Modules::dataMissionsUse.empty()) return Hide();
    if (typeItem == TypeItems::challenge && Modules::dataChallengeUse.empty()) return Hide();
    // The draw comes after the state tests, so an item they refuse does not bring in its
    // alternative either. With percentShow 30, draws 0 to 29 keep the item and 30 to 99 hand its
    // place to objectOther.
    if (!StartRules::Chance(percentShow)) {
        StartRules::BringIn(objectOther.get());
        return Hide();
    }
    if (WaitsToPopIn()) {
        SetChildrenActive(false);
        checkShowItems = true;
    }
    if (typeItem == TypeItems::challenge) {
        // The number of letters collected is also the index of the next one: with two collected,
        // index 2 is the third letter.
        const size_t next = Modules::listTextColect.size();
        // Every letter collected: the challenge is over and no letter is left to show.
        if (next >= Modules::listTextRequire.size()) return Hide();
        valueText = Modules::listTextRequire[next];
        indexText = static_cast<int>(next);
        const ListChallengeClass* entry = nullptr;
        for (const ListChallengeClass& c : Modules::listChallenge)
            if (c.value == valueText) {
                entry = &c;
                break;
            }
        if (!entry || !entry->model) return Hide();
        ShowModel(*entry->model);
    }
    if (typeItem == TypeItems::missions) {
        const int kind = Modules::indexItemMissions;
        // The kind is checked against the list before it is used as an index; a kind outside it or
        // without a model is logged and the item hidden.
        if (kind < 0 || kind >= static_cast<int>(Modules::listMissions.size()) || !Modules::listMissions[kind].model) {
            engine::Log::Warning("ItemInformation: no mission model for item kind " + std::to_string(kind));
            return Hide();
        }
        ShowModel(*Modules::listMissions[kind].model);
    }
    startNow = true;
}

void ItemInformation::ResetItem() {
    startNow = false;
    if (meshShow) meshShow->transform().SetLocalEulerAngles({0, 0, 0});
}

void ItemInformation::OnStep() {
    if (!startNow) return;
    if (meshShow && meshShow->activeInHierarchy())
        meshShow->transform().Rotate({0, speedRotate * world().clock().fixedDeltaTime, 0});
    // rangeHireBack is a distance, hence the minus sign: with 20, the item is hidden from z -20
    // on.
    if (Modules::statusGame == StatusGame::play && transform().position().z <= -Modules::rangeHireBack) return Hide();
    if (WaitsToPopIn()) UpdateShowItems();
}

bool ItemInformation::PulledByMagnet() const {
    // The magnet's coin mover rides on the coin while it pulls it toward the magnet.
    for (const auto& c : object().components())
        if (c->TypeName() == "MoveToMagnet") return true;
    return false;
}

void ItemInformation::UpdateShowItems() {
    // These early returns leave checkShowItems set, so the test is repeated on the next step.
    if (!startNow || !checkShowItems || PulledByMagnet()) return;
    const bool flying = StartRules::Flying();
    if (!heightItem && flying) return;
    if (heightItem && !(flying || Modules::useJumper)) return;
    const float z = transform().position().z;
    if (z > Modules::rangeShowCoin) return;
    const float heroZ = Modules::mainCharacter ? Modules::mainCharacter->transform().position().z : 0.0f;
    // An item level with the hero or behind it keeps its visuals hidden instead of appearing too
    // late to be taken.
    if (z <= heroZ) return;
    if (Modules::reducedEffect < 2 && Modules::statusGame == StatusGame::play && Modules::poolOthers)
        if (auto* sky = Modules::poolOthers->GetComponent<HighItemsController>()) sky->PlayEffectCoin(&object());
    SetChildrenActive(true);
    checkShowItems = false;
}
