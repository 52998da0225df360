#include "apps/trambolt/framing_probe.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "apps/trambolt/state_dump.h"
#include "engine/platform/atomic_file.h"
#include "engine/render/scene/camera.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_layout.h"
#include "game/hero/camera_controller.h"
#include "game/hero/enemy_controller.h"
#include "game/hero/hero_controller.h"
#include "game/state/modules.h"

using engine::Vec3;

namespace {

constexpr int kGrid = 12;              // rays across and down the hero's bounds
constexpr double kStartSeconds = 3.0;  // a run's opening, as a moment of its own
constexpr int kMenuEvery = 30;         // the menu stands still: one frame in so many is enough
// A ray meets scenery "first" only when it does so this much before the hero (metres): the ground
// under the hero's feet touches its boxes.
constexpr float kDepthMargin = 0.05f;
// A UI group that covers more than this share of the screen is a layer meant to lie over the scene.
constexpr float kFullScreenShare = 0.4f;

struct Ray {
    Vec3 origin, direction;
};

// The box around a renderer's shape, in its object's local space.
struct LocalBox {
    Vec3 center, half;
};

LocalBox BoxOf(const engine::MeshRenderer& r) {
    const Vec3 s = r.size;
    Vec3 half;
    switch (r.shape) {
        case engine::MeshShape::box:
        case engine::MeshShape::wedge: half = s * 0.5f; break;
        case engine::MeshShape::plane: half = {s.x * 0.5f, 0.01f, s.z * 0.5f}; break;
        case engine::MeshShape::quad: half = {s.x * 0.5f, s.y * 0.5f, 0.01f}; break;
        case engine::MeshShape::cylinder:
        case engine::MeshShape::capsule: half = {s.x * 0.5f, s.y * 0.5f, s.x * 0.5f}; break;
        case engine::MeshShape::sphere: half = {s.x * 0.5f, s.x * 0.5f, s.x * 0.5f}; break;
        case engine::MeshShape::coin: half = {s.x * 0.5f, s.x * 0.5f, s.z * 0.5f}; break;
    }
    return {r.center, half};
}

// Where a world ray enters a renderer's box (0 when it starts inside), if it meets it at all.
std::optional<float> Enter(const engine::MeshRenderer& r, const Ray& ray) {
    const engine::Mat4 toLocal = r.object().transform().WorldToLocal();
    const Vec3 o = toLocal.MultiplyPoint(ray.origin);
    const Vec3 d = toLocal.MultiplyPoint(ray.origin + ray.direction) - o;
    const LocalBox box = BoxOf(r);
    float t0 = 0, t1 = std::numeric_limits<float>::max();
    const float oc[3] = {o.x - box.center.x, o.y - box.center.y, o.z - box.center.z};
    const float dd[3] = {d.x, d.y, d.z};
    const float h[3] = {box.half.x, box.half.y, box.half.z};
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(dd[i]) < 1e-9f) {
            if (std::fabs(oc[i]) > h[i]) return std::nullopt;
            continue;
        }
        float a = (-h[i] - oc[i]) / dd[i], b = (h[i] - oc[i]) / dd[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return std::nullopt;
    }
    return t0;
}

// The eight corners of a renderer's box in the world.
std::array<Vec3, 8> Corners(const engine::MeshRenderer& r) {
    const LocalBox box = BoxOf(r);
    const engine::Mat4& toWorld = r.object().transform().LocalToWorld();
    std::array<Vec3, 8> out;
    for (int i = 0; i < 8; ++i) {
        const Vec3 c{box.center.x + ((i & 1) ? box.half.x : -box.half.x),
                     box.center.y + ((i & 2) ? box.half.y : -box.half.y),
                     box.center.z + ((i & 4) ? box.half.z : -box.half.z)};
        out[static_cast<size_t>(i)] = toWorld.MultiplyPoint(c);
    }
    return out;
}

bool Under(const engine::Object& o, const engine::Object& ancestor) {
    for (const engine::Transform* t = &o.transform(); t; t = t->parent())
        if (&t->object() == &ancestor) return true;
    return false;
}

bool UnderChaser(const engine::Object& o) {
    for (const engine::Transform* t = &o.transform(); t; t = t->parent())
        if (t->object().GetComponent<EnemyController>()) return true;
    return false;
}

bool UnderPoliceCar(const engine::Object& o) {
    for (const engine::Transform* t = &o.transform(); t; t = t->parent())
        if (t->object().name().starts_with("policeCar")) return true;
    return false;
}

// Screen rays of the camera: through a pixel (origin top-left) of a screen of that size.
class CameraRays {
public:
    CameraRays(const engine::Camera& camera, float w, float h) : camera_(camera), w_(w), h_(h) {
        const engine::Transform& t = camera.object().transform();
        origin_ = t.position();
        const engine::Quat q = t.rotation();
        right_ = q * Vec3{1, 0, 0};
        up_ = q * Vec3{0, 1, 0};
        forward_ = q * Vec3{0, 0, 1};
        tanHalf_ = std::tan(camera.fieldOfView * 0.5f * engine::kDegToRad);
        // Which way the screen's x runs in the camera's space: asked of the camera's own projection.
        const Vec3 probe = camera.WorldToScreenPoint(origin_ + forward_ + right_, w, h);
        sideSign_ = probe.x >= w * 0.5f ? 1.0f : -1.0f;
    }
    Ray Through(float px, float py) const {
        const float nx = (2 * px / w_ - 1) * tanHalf_ * (w_ / h_) * sideSign_;
        const float ny = (1 - 2 * py / h_) * tanHalf_;
        return {origin_, (forward_ + right_ * nx + up_ * ny).Normalized()};
    }
    Vec3 Project(Vec3 p) const { return camera_.WorldToScreenPoint(p, w_, h_); }
    Vec3 origin() const { return origin_; }
    Vec3 forward() const { return forward_; }

private:
    const engine::Camera& camera_;
    float w_, h_;
    Vec3 origin_, right_, up_, forward_;
    float tanHalf_ = 1, sideSign_ = 1;
};

struct ScreenBox {
    float x0 = std::numeric_limits<float>::max(), y0 = std::numeric_limits<float>::max();
    float x1 = std::numeric_limits<float>::lowest(), y1 = std::numeric_limits<float>::lowest();
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    void Add(float x, float y) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    void Add(const ScreenBox& b) {
        if (b.Empty()) return;
        Add(b.x0, b.y0);
        Add(b.x1, b.y1);
    }
    bool Contains(float x, float y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    bool Overlaps(const ScreenBox& b, float margin) const {
        return std::min(x1, b.x1) - std::max(x0, b.x0) > margin && std::min(y1, b.y1) - std::max(y0, b.y0) > margin;
    }
    float Area() const { return Empty() ? 0 : (x1 - x0) * (y1 - y0); }
};

// A renderer's box on the screen; empty when any corner is behind the camera.
ScreenBox Projected(const engine::MeshRenderer& r, const CameraRays& rays) {
    ScreenBox box;
    for (const Vec3& c : Corners(r)) {
        const Vec3 s = rays.Project(c);
        if (s.z <= 0) return {};
        box.Add(s.x, s.y);
    }
    return box;
}

bool Draws(const engine::Object& o) {
    if (auto* image = o.GetComponent<engine::Image>(); image && image->enabled())
        if (image->DrawColor().a > 0.02f && image->fillAmount > 0) return true;
    if (auto* label = o.GetComponent<engine::Label>(); label && label->enabled())
        if (!label->text.empty() && label->DrawColor().a > 0.02f) return true;
    return false;
}

// The short "+n" effect of a gain pops up over what it counts, on purpose.
bool InGainEffect(const engine::Object& o) {
    for (const engine::Transform* t = &o.transform(); t; t = t->parent())
        if (t->object().name().starts_with("PanelEffectAddPoint")) return true;
    return false;
}

struct UiGroup {
    std::string name;
    ScreenBox box;
};

// The drawn elements under `page`, gathered into groups (see the header).
std::vector<UiGroup> GroupsUnder(const engine::UiTree& tree, const engine::Object* page, float w, float h) {
    std::vector<UiGroup> groups;
    if (!page) return groups;
    std::map<const engine::Object*, size_t> index;
    for (const engine::UiNode& node : tree.nodes) {
        const engine::Object& o = *node.object;
        if (&o == page || !Under(o, *page) || !Draws(o) || InGainEffect(o)) continue;
        // The topmost drawing ancestor below the page, else the element itself.
        const engine::Object* group = &o;
        for (const engine::Transform* t = o.transform().parent(); t && &t->object() != page; t = t->parent())
            if (Draws(t->object())) group = &t->object();
        const engine::RenderRect r = node.canvas->CanvasToScreen(node.bounds);
        ScreenBox b;
        b.Add(r.x, r.y);
        b.Add(r.Right(), r.Bottom());
        auto [it, added] = index.emplace(group, groups.size());
        if (added) groups.push_back({group->name(), {}});
        groups[it->second].box.Add(b);
    }
    std::erase_if(groups, [&](const UiGroup& g) { return g.box.Area() > kFullScreenShare * w * h; });
    return groups;
}

std::string MomentOf(const HeroController& hero, double sinceStart) {
    if (Modules::useBonus) return "bonus";
    if (Modules::useRocket || Modules::useJumper || Modules::useCable) return "flight";
    if (Modules::statusGame == StatusGame::over) return "over";
    if (sinceStart < kStartSeconds) return "start";
    if (hero.mesStartMove) return "lane";
    if (hero.isDown) return "roll";
    if (!hero.doneJumpHero || hero.statusHero == StatusHero::jump) return "jump";
    if (Modules::distanceEnemy < 2) return "stumble";  // the chaser close behind
    return "run";
}

}  // namespace

void FramingProbe::Sample(engine::World& world, float w, float h) {
    if (world.sceneName() != "MainGame" || w <= 0 || h <= 0) return;
    const StatusGame status = Modules::statusGame;
    const bool menu = status == StatusGame::menu;
    const bool run = status == StatusGame::start || status == StatusGame::play || status == StatusGame::over ||
                     status == StatusGame::bonusEffect;
    if (!run) playSince_ = -1;
    if (!menu && !run) return;
    if (run && playSince_ < 0) playSince_ = world.clock().time;
    if (menu && world.clock().frameCount % kMenuEvery != 0) return;

    CameraController* controller = CameraController::OnMainCamera();
    const engine::Camera* camera = controller ? controller->object().GetComponent<engine::Camera>() : nullptr;
    engine::Object* heroObject = Modules::mainCharacter.get();
    const HeroController* hero = heroObject ? heroObject->GetComponent<HeroController>() : nullptr;
    if (!camera || !hero || hero->hideMeshBonus || !heroObject->activeInHierarchy()) return;
    // A dialog (the save-me offer, the pause) lies over the scene on purpose: nothing to frame.
    if (const engine::Object* dialogs = world.Find("CanvasDialogs"))
        for (const engine::Transform* child : dialogs->transform().children())
            if (child->object().activeSelf()) return;
    const CameraRays rays(*camera, w, h);

    std::vector<const engine::MeshRenderer*> heroParts, others;
    ScreenBox heroBox, carBox;
    for (const engine::MeshRenderer* r : engine::MeshRenderer::Shown()) {
        if (&r->object().world() != &world || r->transparent || !camera->DrawsLayer(r->object().layer())) continue;
        if (Under(r->object(), *heroObject)) {
            heroParts.push_back(r);
            heroBox.Add(Projected(*r, rays));
        } else {
            // What the camera's near cull leaves out is not drawn: it covers nothing.
            float farthest = std::numeric_limits<float>::lowest();
            for (const Vec3& c : Corners(*r)) farthest = std::max(farthest, rays.Project(c).z);
            if (camera->NearCulls(r->object().layer(), farthest)) continue;
            others.push_back(r);
            if (menu && UnderPoliceCar(r->object())) carBox.Add(Projected(*r, rays));
        }
    }
    if (heroParts.empty() || heroBox.Empty()) return;
    // The hero's box in the world: what touches it (a coin being taken, a bar it rolls under) is at
    // the hero, not in front of it.
    Vec3 heroMin{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec3 heroMax{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const engine::MeshRenderer* r : heroParts)
        for (const Vec3& c : Corners(*r)) {
            heroMin = {std::min(heroMin.x, c.x), std::min(heroMin.y, c.y), std::min(heroMin.z, c.z)};
            heroMax = {std::max(heroMax.x, c.x), std::max(heroMax.y, c.y), std::max(heroMax.z, c.z)};
        }
    auto touchesHero = [&](const engine::MeshRenderer& r) {
        Vec3 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
        Vec3 hi{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
        for (const Vec3& c : Corners(r)) {
            lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
            hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
        }
        return lo.x <= heroMax.x && hi.x >= heroMin.x && lo.y <= heroMax.y && hi.y >= heroMin.y && lo.z <= heroMax.z &&
               hi.z >= heroMin.z;
    };

    FramingFrame f;
    f.time = world.clock().time;
    f.status = std::string(StatusGameName(status));
    f.moment = menu ? "menu" : MomentOf(*hero, f.time - playSince_);
    f.heroTop = heroBox.y0 / h;
    f.heroBottom = heroBox.y1 / h;

    // Scenery that may stand between the camera and the hero: in front of the camera, nearer than the
    // hero's far side, and over the hero's bounds on the screen. The camera inside any box is noted.
    const float heroFar = rays.Project(heroObject->transform().position()).z + 2.0f;
    std::vector<const engine::MeshRenderer*> candidates;
    const Ray still{rays.origin(), rays.forward()};
    for (const engine::MeshRenderer* r : others) {
        const std::optional<float> at = Enter(*r, {rays.origin(), rays.forward()});
        if (at && *at <= camera->nearClip) {
            // Inside the box, or its face closer than the near plane straight ahead.
            const engine::Mat4 toLocal = r->object().transform().WorldToLocal();
            const Vec3 o = toLocal.MultiplyPoint(still.origin) - BoxOf(*r).center;
            const Vec3 half = BoxOf(*r).half;
            if (std::fabs(o.x) <= half.x && std::fabs(o.y) <= half.y && std::fabs(o.z) <= half.z)
                f.cameraInside = true;
            else if (*at < camera->nearClip && !UnderChaser(r->object()))
                f.cameraInside = true;
        }
        bool near = false, overlaps = false;
        ScreenBox b;
        for (const Vec3& c : Corners(*r)) {
            const Vec3 s = rays.Project(c);
            if (s.z < heroFar) near = true;
            // A box reaching behind the camera may cover anything: keep it.
            if (s.z <= 0) overlaps = true;
            else b.Add(s.x, s.y);
        }
        if (near && (overlaps || b.Overlaps(heroBox, 0)) && !touchesHero(*r)) candidates.push_back(r);
    }

    // The HUD (menu) groups the hero may stand under.
    const engine::UiTree tree = engine::LayoutUi(world, w, h);
    engine::Object* canvas = world.Find("Canvas");
    const engine::Object* page = canvas ? canvas->FindChild(menu ? "Menu" : "Play") : nullptr;
    std::vector<UiGroup> groups = GroupsUnder(tree, page, w, h);

    int met = 0, outside = 0, hud = 0, byChaser = 0, byScenery = 0;
    std::map<std::string, int> under, covering;
    for (int i = 0; i < kGrid; ++i) {
        for (int j = 0; j < kGrid; ++j) {
            const float px = heroBox.x0 + (heroBox.x1 - heroBox.x0) * (static_cast<float>(i) + 0.5f) / kGrid;
            const float py = heroBox.y0 + (heroBox.y1 - heroBox.y0) * (static_cast<float>(j) + 0.5f) / kGrid;
            const Ray ray = rays.Through(px, py);
            float heroAt = std::numeric_limits<float>::max();
            for (const engine::MeshRenderer* r : heroParts)
                if (auto t = Enter(*r, ray)) heroAt = std::min(heroAt, *t);
            if (heroAt == std::numeric_limits<float>::max()) continue;
            ++met;
            if (px < 0 || px > w || py < 0 || py > h) ++outside;
            bool underHud = false;
            for (const UiGroup& g : groups)
                if (g.box.Contains(px, py)) {
                    underHud = true;
                    ++under[g.name];
                }
            hud += underHud;
            bool chaserFirst = false, sceneryFirst = false;
            for (const engine::MeshRenderer* r : candidates) {
                const std::optional<float> t = Enter(*r, ray);
                if (!t || *t >= heroAt - kDepthMargin) continue;
                if (UnderChaser(r->object())) chaserFirst = true;
                else sceneryFirst = true;
                const engine::Transform* named = &r->object().transform();
                // Name the model, not its part: the object under the track piece or the hero's pool.
                while (named->parent() && named->parent()->parent() && named->parent()->parent()->parent())
                    named = named->parent();
                ++covering[named->object().name()];
            }
            byChaser += chaserFirst;
            byScenery += sceneryFirst;
        }
    }
    if (met == 0) return;
    f.rays = met;
    const float n = static_cast<float>(met);
    f.outside = static_cast<float>(outside) / n;
    f.hud = static_cast<float>(hud) / n;
    f.chaser = static_cast<float>(byChaser) / n;
    f.scenery = static_cast<float>(byScenery) / n;

    for (const auto& [name, count] : under) f.under.push_back(name);
    for (const auto& [name, count] : covering) f.coveredBy.push_back(name);

    // In the menu the hero and the police car are groups too: no menu element may lie on them.
    if (menu) {
        groups.push_back({"hero", heroBox});
        if (!carBox.Empty()) groups.push_back({"policeCar", carBox});
    }
    for (size_t a = 0; a < groups.size(); ++a)
        for (size_t b = a + 1; b < groups.size(); ++b)
            if (groups[a].box.Overlaps(groups[b].box, 2.0f))
                f.uiOverlaps.push_back(groups[a].name + "|" + groups[b].name);
    frames_.push_back(std::move(f));
}

bool FramingProbe::Write(const std::string& path, std::string& error) const {
    std::string text;
    for (const FramingFrame& f : frames_) {
        nlohmann::json line = {{"time", f.time},       {"status", f.status},   {"moment", f.moment},
                               {"rays", f.rays},       {"outside", f.outside}, {"hud", f.hud},
                               {"chaser", f.chaser},   {"scenery", f.scenery}, {"cameraInside", f.cameraInside},
                               {"uiOverlaps", f.uiOverlaps}, {"heroTop", f.heroTop}, {"heroBottom", f.heroBottom},
                               {"under", f.under},     {"coveredBy", f.coveredBy}};
        text += line.dump() + "\n";
    }
    if (!engine::WriteFileAtomically(path, text, &error)) {
        error = "cannot write the framing figures to " + path + ": " + error;
        return false;
    }
    return true;
}
