#pragma once
// Draws the world each frame (WorldSystem::OnRender): every active, enabled Camera in order of
// depth, each with the active, enabled MeshRenderers on the layers of its culling mask, lit by the
// scene's SceneLight and bent by the active WorldBend; then the UI of every canvas over the screen.
//
// The renderer is borrowed: it must outlive this system (with the GL renderer, its window too).
// With the null renderer the same work runs and is counted, and nothing is drawn.
//
// Per frame the caller (the front end) sets the screen size before the world's frame; after the
// frame, and before the window swaps, the screen can be read back (CaptureScreen).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/scene/world.h"

namespace engine {

class FontSet;
class GlyphAtlas;
class SceneTextures;
class RendererWarmUp;

/// What the last frame drew.
struct SceneRenderStats {
    int cameras = 0;
    int drawItems = 0;  ///< summed over cameras
    int uiQuads = 0;
};

class RenderSystem final : public WorldSystem {
public:
    explicit RenderSystem(Renderer& renderer);
    ~RenderSystem() override;

    Renderer& renderer() const { return renderer_; }

    /// The screen's size in pixels (the window's drawable size); 480 x 800 until set.
    void SetScreenSize(int width, int height);
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    /// The font of labels that name none. Until one is set, the "font" asset named "Default" is used
    /// when there is one; without either such labels are left out. Must outlive the system.
    void SetDefaultFont(const FontSet* font) { defaultFont_ = font; }
    /// Whether the UI pass runs (default true).
    bool drawUi = true;
    /// From now on each frame also gets the renderer's driver ready for one more way of drawing,
    /// until every way is (renderer_warm_up.h): a few dozen frames. For a window, whose scenes'
    /// first frames a player waits for.
    void WarmUpDriver();

    /// The render target of that name, made at `width` x `height` pixels when there is none yet
    /// (an existing one keeps its size). It lives as long as the system.
    RenderTargetId EnsureTarget(const std::string& name, int width, int height);
    /// None when no target of that name was made.
    RenderTargetId FindTarget(const std::string& name) const;

    /// The shared mesh for a shape (made on first use; destroyed with the system).
    MeshId MeshFor(const MeshShapeKey& key);

    void OnRender(World& world) override;
    const SceneRenderStats& lastFrame() const { return last_; }

private:
    struct Item {
        int layer = 0;
        DrawItem draw;
        Vec3 center;  ///< world sphere around the mesh
        float radius = 0;
    };
    const MeshRenderer::CachedMesh& MeshOf(MeshRenderer& renderer);
    void DrawUiPass(World& world);

    Renderer& renderer_;
    const uint64_t id_;
    int screenWidth_ = 480, screenHeight_ = 800;
    const FontSet* defaultFont_ = nullptr;
    std::unique_ptr<GlyphAtlas> atlas_;
    std::unique_ptr<SceneTextures> textures_;
    std::unique_ptr<RendererWarmUp> warmUp_;  // while there are ways left to get ready
    struct SharedMesh {
        MeshId mesh;
        Vec3 center;
        float radius = 0;
    };
    const SharedMesh& Shared(const MeshShapeKey& key);
    std::map<MeshShapeKey, SharedMesh> meshes_;
    std::map<std::string, RenderTargetId> targets_;
    std::vector<Item> items_;
    std::vector<std::pair<float, const DrawItem*>> sorted_;
    std::vector<DrawItem> cameraItems_;
    std::vector<UiQuad> quads_;
    SceneRenderStats last_;
};

}  // namespace engine
