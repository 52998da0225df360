/*
 * Builds one JSON document from the live game and writes it out. StateJson reads the Modules
 * fields through Put, then asks one helper each for the hero, the chaser, the camera, the track
 * and the interface, and adds the settings store's save status. The helpers for scene objects
 * return null when their object is absent, so the keys stay in the document and a reader must
 * expect null. Ordered JSON keeps the keys in the order they are written.
 */
#include "apps/trambolt/state_dump.h"

#include <nlohmann/json.hpp>
#include <type_traits>

#include "engine/platform/atomic_file.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/world.h"
#include "engine/ui/label.h"
#include "game/hero/enemy_controller.h"
#include "game/hero/hero_controller.h"
#include "game/state/modules.h"
#include "game/track/terrain_controller.h"
#include "game/track/terrain_information.h"
#include "game/ui/page_main_game.h"
#include "game/ui/save_notice.h"

namespace {

using Json = nlohmann::ordered_json;

// Plain values are written; references to scene objects, sounds and pictures are not state.
template <class T>
void Put(Json& out, const char* name, const T& value) {
    // The types are compared exactly, and one that no branch names, such as double or Vec3, is
    // left out of the dump without a compile error. StatusGame must come before the general enum
    // branch, which would write it as a number.
    if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, bool> ||
                  std::is_same_v<T, std::string> || std::is_same_v<T, std::vector<std::string>> ||
                  std::is_same_v<T, std::vector<float>>) {
        out[name] = value;
    } else if constexpr (std::is_same_v<T, engine::Vec2>) {
        out[name] = {value.x, value.y};
    } else if constexpr (std::is_same_v<T, StatusGame>) {
        out[name] = std::string(StatusGameName(value));
    } else if constexpr (std::is_enum_v<T>) {
        out[name] = static_cast<int>(value);
    }
}

// A value outside the table of names is written as its number, so it still shows: 9 with five
// names gives "9".
template <class E>
std::string NameOf(E value) {
    const int i = static_cast<int>(value);
    const auto& names = engine::EnumNames<E>::names;
    return i >= 0 && i < static_cast<int>(std::size(names)) ? std::string(names[i]) : std::to_string(i);
}

Json Point(engine::Vec3 p) { return {p.x, p.y, p.z}; }

// The playing hero (Modules::mainCharacter): which hero it is, lanes, place, state, clips and its
// motions.
Json HeroState() {
    engine::Object* o = Modules::mainCharacter.get();
    // A hero object without a HeroController is treated like no hero at all.
    const HeroController* h = o ? o->GetComponent<HeroController>() : nullptr;
    if (!h) return nullptr;
    const engine::Vec3 p = o->transform().position();
    Json hero;
    hero["idHero"] = h->idHero;
    hero["numberLaneOld"] = h->numberLaneOld;
    hero["numberLaneNew"] = h->numberLaneNew;
    hero["position"] = Point(p);
    hero["statusHero"] = NameOf(h->statusHero);
    hero["typeAniRun"] = NameOf(h->typeAniRun);
    hero["mesAniRunNow"] = NameOf(h->mesAniRunNow);
    hero["mesStartMove"] = h->mesStartMove;
    hero["doneMoveLeftRight"] = h->doneMoveLeftRight;
    hero["stopMoveLeftRight"] = h->stopMoveLeftRight;
    hero["mesStartJump"] = h->mesStartJump;
    hero["doneJumpHero"] = h->doneJumpHero;
    hero["checkFalling"] = h->checkFalling;
    hero["isDown"] = h->isDown;
    hero["mesStartBack"] = h->mesStartBack;
    hero["doneBackHero"] = h->doneBackHero;
    hero["handleJumpSkisWall"] = h->handleJumpSkisWall;
    hero["addMoreMove"] = h->addMoreMove;
    return hero;
}

// The chaser in play (the main page's createEnemyLeft): where it is and whether it is near and shown.
Json ChaserState() {
    const PageMainGame* page = PageMainGame::OnMainCamera();
    const engine::Object* o = page ? page->createEnemyLeft.get() : nullptr;
    const EnemyController* chaser = o ? o->GetComponent<EnemyController>() : nullptr;
    if (!chaser) return nullptr;
    Json out;
    out["position"] = Point(o->transform().position());
    // Read from the game-wide distance, not measured from the chaser's position; 2 is already not
    // near.
    out["near"] = Modules::distanceEnemy < 2;
    out["moving"] = chaser->mesMoveNearFar;
    out["overGame"] = chaser->overGame;
    return out;
}

// The main camera (the main page's object).
Json CameraState() {
    const PageMainGame* page = PageMainGame::OnMainCamera();
    if (!page) return nullptr;
    Json out;
    out["position"] = Point(page->transform().position());
    return out;
}

// The track generator's row: the scene, the next position to lay and the pieces with their depth.
Json TrackState() {
    const TerrainController* t = TerrainController::Registered();
    if (!t) return nullptr;
    Json track;
    track["indexScenesNow"] = t->indexScenesNow;
    track["runCodeTerrain"] = t->runCodeTerrain;
    track["runFront"] = t->runFront;
    Json row = Json::array();
    for (const engine::ObjectRef& piece : t->listShowTerrain) {
        const engine::Object* o = piece.get();
        // A piece whose object is gone is skipped, so the row can be shorter than the list.
        if (!o) continue;
        const auto* info = o->GetComponent<TerrainInformation>();
        // A piece without TerrainInformation keeps its place with an empty code.
        row.push_back({{"code", info ? info->codeTerrain : std::string()}, {"z", o->transform().position().z}});
    }
    track["listShowTerrain"] = std::move(row);
    return track;
}

// What the player sees: the page roots shown, the dialogs open and every shown label's text by its
// object's path (a second label at the same path gets " #2", and so on).
// Every enabled label under `o` that is shown, by object path ("#2" and on for a path seen again).
void AddShownLabels(const engine::Object& o, Json& labels) {
    // A hidden object ends the walk here, so nothing under it is visited.
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components()) {
        const auto* label = dynamic_cast<const engine::Label*>(c.get());
        if (!label || !label->enabled()) continue;
        std::string key = o.Path();
        // The first free key is taken: three labels at path A/B become "A/B", "A/B #2" and "A/B
        // #3".
        for (int n = 2; labels.contains(key); ++n) key = o.Path() + " #" + std::to_string(n);
        labels[key] = label->text;
    }
    for (const engine::Transform* child : o.transform().children()) AddShownLabels(child->object(), labels);
}

Json UiState(const engine::World& world) {
    Json out;
    Json pages = Json::array();
    // The order matters: the first root shown becomes "page".
    const std::pair<const char*, const engine::ObjectRef*> roots[] = {
        {"containMainGame", &Modules::containMainGame},       {"containHeroConstruct", &Modules::containHeroConstruct},
        {"containAchievement", &Modules::containAchievement}, {"containShopItem", &Modules::containShopItem},
        {"containHighScore", &Modules::containHighScore},     {"containOpenBox", &Modules::containOpenBox}};
    for (const auto& [name, root] : roots)
        if (const engine::Object* o = root->get(); o && o->activeInHierarchy()) pages.push_back(name);
    // Read before pages is moved below. With containMainGame and containShopItem both shown,
    // "page" is containMainGame and "alsoShown" lists both, the first included.
    out["page"] = pages.empty() ? Json(nullptr) : pages[0];
    if (pages.size() > 1) out["alsoShown"] = std::move(pages);
    Json dialogs = Json::array();
    // Without the main page the list stays an empty array.
    if (const PageMainGame* page = PageMainGame::OnMainCamera())
        for (const auto& [name, box] : page->Dialogs())
            if (const engine::Object* o = box->get(); o && o->activeInHierarchy()) dialogs.push_back(name);
    out["dialogs"] = std::move(dialogs);
    // Made an object up front, so a screen with no labels gives {} and not null.
    Json labels = Json::object();
    for (const engine::Object* root : world.roots()) AddShownLabels(*root, labels);
    out["labels"] = std::move(labels);
    return out;
}

}  // namespace

// Unlike NameOf, a value outside the table loses its number here and reads "unknown".
std::string_view StatusGameName(StatusGame status) {
    int i = static_cast<int>(status);
    const auto& names = engine::EnumNames<StatusGame>::names;
    return i >= 0 && i < static_cast<int>(std::size(names)) ? names[i] : "unknown";
}

std::string StateJson(const engine::World& world) {
    Json doc;
    doc["scene"] = world.sceneName();
    doc["frames"] = world.clock().frameCount;
    // The clock's time, while input scripts go by its unscaledTime, so the two need not agree.
    doc["gameTime"] = world.clock().time;
    Json modules = Json::object();
// The included list expands to one Put per field, with the same word as JSON key and as member of
// Modules; further macro arguments are ignored. A field added to the list is dumped without a
// change here, if Put handles its type.
#define MODULES_FIELD(type, name, ...) Put(modules, #name, Modules::name);
#include "game/state/modules_fields.inc"
#undef MODULES_FIELD
    doc["Modules"] = std::move(modules);
    doc["hero"] = HeroState();
    doc["chaser"] = ChaserState();
    doc["camera"] = CameraState();
    doc["track"] = TrackState();
    doc["ui"] = UiState(world);
    const engine::SettingsStore& store = engine::SettingsStore::Global();
    doc["saves"] = {{"failing", store.SavesFailing()},
                    {"reason", store.LastSaveError()},
                    {"notice", SaveNotice::Shown()},
                    {"loadWarning", store.LoadWarning()}};
    return doc.dump(2) + "\n";
}

bool WriteStateJson(const std::string& path, const engine::World& world, std::string& error) {
    std::string text = StateJson(world);
    if (!engine::WriteFileAtomically(path, text, &error)) {
        // The reason that WriteFileAtomically left in error is kept at the end of the message.
        error = "cannot write the state to " + path + ": " + error;
        return false;
    }
    return true;
}
