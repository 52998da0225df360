#include "engine/render/scene/render_system.h"

#include <algorithm>
#include <atomic>

#include "engine/render/scene/camera.h"
#include "engine/render/scene/scene_light.h"
#include "engine/render/scene/scene_textures.h"
#include "engine/render/scene/world_bend.h"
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
    textures_.reset();
    for (auto& [key, mesh] : meshes_) renderer_.DestroyMesh(mesh);
    for (auto& [name, target] : targets_) renderer_.DestroyRenderTarget(target);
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

MeshId RenderSystem::MeshFor(const MeshShapeKey& key) {
    auto it = meshes_.find(key);
    if (it != meshes_.end()) return it->second;
    const MeshId mesh = renderer_.CreateMesh(BuildShapeMesh(key));
    meshes_.emplace(key, mesh);
    return mesh;
}

MeshId RenderSystem::MeshOf(MeshRenderer& r) {
    // Most renderers keep their shape for life: their own cache spares the map lookup.
    MeshRenderer::CachedMesh& cached = r.cachedMesh();
    const MeshShapeKey key = r.ShapeKey();
    if (cached.systemId != id_ || !(cached.key == key)) cached = {key, MeshFor(key), id_};
    return cached.mesh;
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
    for (MeshRenderer* r : render_scene::LiveList<MeshRenderer>()) {
        if (!Shown(r, world)) continue;
        Item item;
        item.layer = r->object().layer();
        item.draw.mesh = MeshOf(*r);
        item.draw.model = r->transform().LocalToWorld();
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

        const uint32_t bits = camera->CullingBits();
        cameraItems_.clear();
        for (const Item& item : items_)
            if (item.layer >= 0 && item.layer < 32 && (bits & (1u << item.layer))) cameraItems_.push_back(item.draw);
        renderer_.DrawCamera(view, cameraItems_);
        ++last_.cameras;
        last_.drawItems += static_cast<int>(cameraItems_.size());
    }
    if (drawUi) DrawUiPass(world);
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
    if (quads_.empty()) return;
    renderer_.DrawUi({static_cast<float>(screenWidth_), static_cast<float>(screenHeight_), {}}, quads_);
    last_.uiQuads = static_cast<int>(quads_.size());
}

}  // namespace engine
