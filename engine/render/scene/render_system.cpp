#include "engine/render/scene/render_system.h"

#include <algorithm>
#include <atomic>

#include "engine/render/renderer_warm_up.h"
#include "engine/render/scene/camera.h"
#include "engine/render/scene/scene_light.h"
#include "engine/render/scene/scene_textures.h"
#include "engine/render/scene/world_bend.h"
#include "engine/render/view_cull.h"
#include "engine/scene/assets.h"
#include "engine/scene/object.h"
#include "engine/text/glyph_atlas.h"
#include "engine/ui/font.h"
#include "engine/ui/ui_draw.h"

namespace engine {

namespace {

uint64_t NextSystemId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

// The largest stretch the matrix gives any axis (a sphere's radius grows by it).
float MaxAxisScale(const Mat4& m) {
    const float x = Vec3{m.m[0][0], m.m[0][1], m.m[0][2]}.Length();
    const float y = Vec3{m.m[1][0], m.m[1][1], m.m[1][2]}.Length();
    const float z = Vec3{m.m[2][0], m.m[2][1], m.m[2][2]}.Length();
    return std::max({x, y, z});
}

template <class T>
bool Shown(const T* c, const World& world) {
    return &c->world() == &world && c->IsActiveAndEnabled();
}

// The first shown component of that type in `world`, in creation order.
template <class T>
const T* FirstShown(const World& world) {
    for (const T* c : render_scene::LiveList<T>())
        if (Shown(c, world)) return c;
    return nullptr;
}

}  // namespace

RenderSystem::RenderSystem(Renderer& renderer)
    : renderer_(renderer),
      id_(NextSystemId()),
      atlas_(std::make_unique<GlyphAtlas>()),
      textures_(std::make_unique<SceneTextures>(renderer, atlas_.get())) {}

RenderSystem::~RenderSystem() {
    warmUp_.reset();
    textures_.reset();
    for (auto& [key, shared] : meshes_) renderer_.DestroyMesh(shared.mesh);
    for (auto& [name, target] : targets_) renderer_.DestroyRenderTarget(target);
}

void RenderSystem::WarmUpDriver() {
    if (!warmUp_) warmUp_ = std::make_unique<RendererWarmUp>(renderer_);
}

void RenderSystem::SetScreenSize(int width, int height) {
    screenWidth_ = std::max(width, 1);
    screenHeight_ = std::max(height, 1);
}

RenderTargetId RenderSystem::EnsureTarget(const std::string& name, int width, int height) {
    auto it = targets_.find(name);
    if (it != targets_.end()) return it->second;
    const RenderTargetId target = renderer_.CreateRenderTarget(std::max(width, 1), std::max(height, 1));
    targets_.emplace(name, target);
    return target;
}

RenderTargetId RenderSystem::FindTarget(const std::string& name) const {
    auto it = targets_.find(name);
    return it != targets_.end() ? it->second : RenderTargetId{};
}

const RenderSystem::SharedMesh& RenderSystem::Shared(const MeshShapeKey& key) {
    auto it = meshes_.find(key);
    if (it != meshes_.end()) return it->second;
    const MeshData data = BuildShapeMesh(key);
    const MeshBounds bounds = ComputeBounds(data);
    const SharedMesh shared{renderer_.CreateMesh(data), (bounds.min + bounds.max) * 0.5f,
                            (bounds.max - bounds.min).Length() * 0.5f};
    return meshes_.emplace(key, shared).first->second;
}

MeshId RenderSystem::MeshFor(const MeshShapeKey& key) { return Shared(key).mesh; }

const MeshRenderer::CachedMesh& RenderSystem::MeshOf(MeshRenderer& r) {
    // Most renderers keep their shape for life: their own cache spares the map lookup.
    MeshRenderer::CachedMesh& cached = r.cachedMesh();
    const MeshShapeKey key = r.ShapeKey();
    if (cached.systemId != id_ || !(cached.key == key)) {
        const SharedMesh& shared = Shared(key);
        cached = {key, shared.mesh, shared.center, shared.radius, id_};
    }
    return cached;
}

void RenderSystem::OnRender(World& world) {
    last_ = {};

    std::vector<const Camera*> cameras;
    for (const Camera* c : render_scene::LiveList<Camera>())
        if (Shown(c, world)) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    // Every shown renderer once, whatever the number of cameras that draw it.
    items_.clear();
    for (MeshRenderer* r : MeshRenderer::Shown()) {
        if (!Shown(r, world)) continue;
        const MeshRenderer::CachedMesh& mesh = MeshOf(*r);
        Item item;
        item.layer = r->object().layer();
        item.draw.mesh = mesh.mesh;
        item.draw.model = r->transform().LocalToWorld();
        item.center = item.draw.model.MultiplyPoint(mesh.boundsCenter);
        item.radius = mesh.boundsRadius * MaxAxisScale(item.draw.model);
        item.draw.tint = r->color;
        item.draw.lit = r->lit;
        item.draw.unlitTransparent = r->transparent;
        if (Sprite* sprite = r->sprite.get()) item.draw.texture = textures_->SpriteTexture(*sprite);
        items_.push_back(item);
    }

    const SceneLight* sceneLight = FirstShown<SceneLight>(world);
    const DirectionalLight light = sceneLight ? sceneLight->Light() : DirectionalLight{};
    const WorldBend* bend = FirstShown<WorldBend>(world);

    renderer_.BeginFrame(screenWidth_, screenHeight_, {0, 0, 0, 1});
    for (const Camera* camera : cameras) {
        RenderTargetId target;
        float width = static_cast<float>(screenWidth_), height = static_cast<float>(screenHeight_);
        if (!camera->targetTexture.empty()) {
            target = EnsureTarget(camera->targetTexture, static_cast<int>(camera->targetSize.x),
                                  static_cast<int>(camera->targetSize.y));
            const PixelRect size = renderer_.TextureSize(renderer_.RenderTargetTexture(target));
            width = static_cast<float>(size.width);
            height = static_cast<float>(size.height);
        }
        CameraView view = camera->View(width, height);
        view.target = target;
        view.light = light;
        if (bend) view.bend = bend->ForCamera(camera->bendStrength, camera->bendStart);

        // Nearest first: a software rasteriser spends most of a frame shading pixels, and the depth
        // test then throws away what lies behind before it is shaded (the land under the road, the
        // buildings behind each other). Transparent items are ordered by the renderer. Items wholly
        // before the near plane or beyond the far one are left out; the bend moves vertices across
        // the view, never along it, so this holds on a curved world too. So are items that, bent,
        // lie wholly beyond a side of the view.
        const ViewSideCull sides(view.proj, view.bend);
        const uint32_t bits = camera->CullingBits();
        const Vec3 eye = camera->transform().position();
        const Vec3 forward = camera->transform().forward();
        sorted_.clear();
        for (const Item& item : items_) {
            if (item.layer < 0 || item.layer >= 32 || !(bits & (1u << item.layer))) continue;
            const float ahead = Dot(item.center - eye, forward);
            if (ahead + item.radius < camera->nearClip || ahead - item.radius > camera->farClip) continue;
            if (camera->NearCulls(item.layer, ahead + item.radius)) continue;
            if (!sides.MayShow(view.view.MultiplyPoint(item.center), item.radius)) continue;
            sorted_.push_back({ahead, &item.draw});
        }
        std::stable_sort(sorted_.begin(), sorted_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        cameraItems_.clear();
        for (const auto& [depth, draw] : sorted_) cameraItems_.push_back(*draw);
        renderer_.DrawCamera(view, cameraItems_);
        ++last_.cameras;
        last_.drawItems += static_cast<int>(cameraItems_.size());
    }
    if (drawUi) DrawUiPass(world);
    // After the frame's own drawing, which the warm-up leaves as it is.
    if (warmUp_ && !warmUp_->Step()) warmUp_.reset();
    renderer_.EndFrame();
}

void RenderSystem::DrawUiPass(World& world) {
    quads_.clear();
    UiDrawContext context;
    context.screenWidth = static_cast<float>(screenWidth_);
    context.screenHeight = static_cast<float>(screenHeight_);
    context.atlas = atlas_.get();
    context.textures = textures_.get();
    context.defaultFont = defaultFont_;
    if (!context.defaultFont)
        if (const Font* font = AssetRegistry::Global().Find<Font>("Default")) context.defaultFont = font->fonts;
    BuildUiQuads(world, context, quads_);
    textures_->UploadDirtyAtlasPages();
    // Blending a quad of no alpha changes nothing, yet costs its every pixel (pages lay invisible
    // full-screen catchers over the screen).
    std::erase_if(quads_, [](const UiQuad& q) { return q.color.a <= 0; });
    if (quads_.empty()) return;
    renderer_.DrawUi({static_cast<float>(screenWidth_), static_cast<float>(screenHeight_), {}}, quads_);
    last_.uiQuads = static_cast<int>(quads_.size());
}

}  // namespace engine
