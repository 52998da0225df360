/*
 * Draws camera and UI passes with OpenGL 3.3 and owns the GPU objects behind the mesh, texture and
 * render target ids it hands out. Create checks the context, builds the shader programs and sets
 * up the shared UI buffer. A frame is BeginFrame, then DrawCamera and DrawUi in the order they
 * should cover each other, then EndFrame; the two draw methods refuse to run outside a frame.
 * State holds the maps from ids to GL names, and both draw methods look their items up there. The
 * context must be current for the GL calls, those of the destructor included.
 */
#include "engine/render/gl/gl_renderer.h"

#include <epoxy/gl.h>

#include <array>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/check.h"
#include "engine/core/log.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_shaders.h"
#include "engine/render/ui_clip.h"

namespace engine {


namespace {

// One interleaved vertex of 36 bytes: 12 for position, 12 for normal, 4 for colour, 8 for uv.
// CreateMesh describes it to GL with offsetof at attribute locations 0 to 3, so a new field needs
// an attribute there and in the shaders.
struct GpuVertex {
    float position[3];
    float normal[3];
    uint8_t color[4];
    float uv[2];
};

struct UiVertex {
    float x, y, u, v;
    uint8_t color[4];
};

// Plain GL names with no destructor, so copying is harmless and erasing a map entry frees nothing
// on the GPU: delete the names first.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
};

struct GpuTexture {
    GLuint name = 0;
    int width = 0, height = 0;
    // True for the colour texture of a render target. UpdateTexture and DestroyTexture refuse such
    // a texture; it goes with its target or with the renderer.
    bool ownedByTarget = false;
};

struct GpuTarget {
    GLuint fbo = 0, depth = 0;
    // A key into State::textures, not a GL name.
    uint32_t texture = 0;
    int width = 0, height = 0;
};

// Create fills this by position, so the order here must match the list of names there.
struct MeshUniforms {
    GLint model, view, proj, normalMatrix, tint, lit, toLight, lightColor, ambient, bend, fogEnabled, fogRange,
        fogColor, texture;
};

struct UiUniforms {
    GLint canvasSize, flipY, texture;
};

// Each program comes in two variants, plain ([0]) and textured ([1]): see gl_shaders.h.
struct MeshProgram {
    GLuint name = 0;
    MeshUniforms u{};
};

struct UiProgram {
    GLuint name = 0;
    UiUniforms u{};
};

// Clamps first, so values outside 0 to 1 cannot wrap around, then rounds: 0.5 gives 127.5 and so
// 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Acts on the texture bound at the moment. The minifying filter must be set: GL's default one
// expects mipmaps, only level 0 is uploaded, and such a texture would count as incomplete.
void SetSampling(TextureSampling sampling) {
    const GLint filter = sampling.smooth ? GL_LINEAR : GL_NEAREST;
    const GLint wrap = sampling.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// The signs are tested before the cast, so a negative size cannot turn into a huge one, and the
// product is computed in size_t. A 2 x 3 image needs exactly 24 bytes.
bool PixelsMatch(int width, int height, std::span<const uint8_t> rgba) {
    return width > 0 && height > 0 && rgba.size() == static_cast<size_t>(width) * height * 4;
}

// Render targets are drawn upside down (clip-space y negated) so that their first row in memory
// is the picture's top row, the same way up as an uploaded image. Then a target's texture samples
// like any other and its read-back needs no flip.
Mat4 FlipY() {
    Mat4 m;
    m.m[1][1] = -1;
    return m;
}

}  // namespace

// Everything behind the public class. It does not free its GL objects when destroyed; ~GlRenderer
// does that, and Create on its failure paths.
struct GlRenderer::State {
    std::string deviceName;
    MeshProgram meshPrograms[2];
    UiProgram uiPrograms[2];
    GLuint uiVao = 0, uiVbo = 0;
    std::unordered_map<uint32_t, GpuMesh> meshes;
    std::unordered_map<uint32_t, GpuTexture> textures;
    std::unordered_map<uint32_t, GpuTarget> targets;
    // One counter serves all three maps. It starts at 1 because 0 stands for "none", and it is not
    // wound back on a destroy, so a stale id is found to be unknown instead of naming a newer
    // object.
    uint32_t nextId = 1;
    // The size given to the last BeginFrame, 0 before the first. Passes to the screen and
    // ReadPixels rely on it.
    int screenWidth = 0, screenHeight = 0;
    bool inFrame = false;
    std::vector<UiVertex> uiVertices;
    // The pointers lead into the caller's item span, so they are good only during the DrawCamera
    // call that filled the list; the next call clears it before use. The float is the view z used
    // for sorting.
    std::vector<std::pair<float, const DrawItem*>> transparent;
    std::vector<std::pair<float, const DrawItem*>> opaque;  // kept between frames: no allocation per pass

    // The bound target of the current pass: its size, whether it is drawn flipped, and its
    // colour texture (which must not be sampled while drawing into it).
    struct Binding {
        bool ok = false;
        int width = 0, height = 0;
        bool flipped = false;
        uint32_t texture = 0;
    };

    // Binds the framebuffer for a pass and tells how to draw into it. An empty id means the
    // screen; an unknown one gives ok = false, on which both draw methods return.
    Binding Bind(RenderTargetId target) {
        if (!target) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return {true, screenWidth, screenHeight, false, 0};
        }
        auto it = targets.find(target.value);
        if (!Check(it != targets.end(), "unknown render target")) return {};
        glBindFramebuffer(GL_FRAMEBUFFER, it->second.fbo);
        return {true, it->second.width, it->second.height, true, it->second.texture};
    }

    // GL's viewport rows count from the bottom of the framebuffer; ours from the top of the picture.
    static PixelRect ToGlRect(const RenderRect& fraction, const Binding& b) {
        // Rounds the edges and not the size, so views side by side meet without a gap or overlap.
        // At width 101, the halves 0 to 0.5 and 0.5 to 1 become pixels 0 to 51 and 51 to 101.
        const int x0 = static_cast<int>(std::lround(fraction.x * static_cast<float>(b.width)));
        const int x1 = static_cast<int>(std::lround(fraction.Right() * static_cast<float>(b.width)));
        const int y0 = static_cast<int>(std::lround(fraction.y * static_cast<float>(b.height)));
        const int y1 = static_cast<int>(std::lround(fraction.Bottom() * static_cast<float>(b.height)));
        PixelRect r = ClampPixelRect({x0, y0, x1 - x0, y1 - y0}, b.width, b.height);
        if (r.width <= 0 || r.height <= 0) return {};
        // The top half of an 800-pixel screen has y 0 and height 400, which becomes GL row 800 - 0
        // - 400 = 400. A flipped target already counts from the top.
        if (!b.flipped) r.y = b.height - r.y - r.height;
        return r;
    }

    // Ignores an unknown id and does not look at ownedByTarget: DestroyTexture tests that first,
    // and DestroyRenderTarget needs to delete an owned texture.
    void DeleteTexture(uint32_t id) {
        auto it = textures.find(id);
        if (it == textures.end()) return;
        glDeleteTextures(1, &it->second.name);
        textures.erase(it);
    }

    void UpdateLiveCounts(RenderStats& stats) const {
        stats.liveMeshes = static_cast<int>(meshes.size());
        // Includes the colour textures of render targets.
        stats.liveTextures = static_cast<int>(textures.size());
        stats.liveRenderTargets = static_cast<int>(targets.size());
    }

    // Also works on a half-built set, since glDeleteProgram ignores the name 0.
    void DeletePrograms() {
        for (const MeshProgram& p : meshPrograms) glDeleteProgram(p.name);
        for (const UiProgram& p : uiPrograms) glDeleteProgram(p.name);
    }

    // A batch of one texture (0: flat colour, drawn by the plain program).
    void FlushUi(GLuint texture, RenderStats& stats) {
        // An empty batch is normal: it happens when the first quad is textured, and when nothing
        // was left to draw.
        if (uiVertices.empty()) return;
        glUseProgram(uiPrograms[texture ? 1 : 0].name);
        if (texture) glBindTexture(GL_TEXTURE_2D, texture);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
        // Giving the buffer new storage at each flush lets the driver keep the old contents for
        // draws still in progress instead of waiting for them.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertices.size() * sizeof(UiVertex)), uiVertices.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(uiVertices.size()));
        ++stats.drawCalls;
        // Keeps the capacity, so later batches need not allocate again.
        uiVertices.clear();
    }
};

// Needs a current context. On failure it returns null, with the reason in `error` if that is not
// null.
std::unique_ptr<GlRenderer> GlRenderer::Create(std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return std::unique_ptr<GlRenderer>();
    };
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) return fail("no current OpenGL context");
    int major = 0, minor = 0;
    // Version 3.3 gives 33 and passes, 3.2 gives 32 and is refused. An OpenGL ES string starts
    // with text and not a number, so the scan fails and it is refused too.
    if (std::sscanf(version, "%d.%d", &major, &minor) != 2 || major * 10 + minor < 33)
        return fail(std::string("OpenGL 3.3 or later is needed, the context has ") + version);

    auto s = std::make_unique<State>();
    const char* device = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    s->deviceName = std::string(device ? device : "unknown") + ", OpenGL " + version;

    std::string why;
    for (const bool textured : {false, true}) {
        const char* variant = textured ? " (textured)" : " (plain)";
        MeshProgram& mesh = s->meshPrograms[textured ? 1 : 0];
        mesh.name = gl::BuildProgram(gl::MeshVertexShader(textured).c_str(), gl::MeshFragmentShader(textured).c_str(),
                                     why);
        if (!mesh.name) {
            // State has no clean-up of its own, so the programs built in earlier rounds are
            // deleted here.
            s->DeletePrograms();
            return fail(std::string("mesh program") + variant + ": " + why);
        }
        UiProgram& ui = s->uiPrograms[textured ? 1 : 0];
        ui.name = gl::BuildProgram(gl::UiVertexShader(textured).c_str(), gl::UiFragmentShader(textured).c_str(), why);
        if (!ui.name) {
            s->DeletePrograms();
            return fail(std::string("UI program") + variant + ": " + why);
        }
        // A uniform the variant does not use (the plain one's texture) has location -1, which GL ignores.
        auto mu = [&](const char* name) { return glGetUniformLocation(mesh.name, name); };
        mesh.u = {mu("uModel"),      mu("uView"),     mu("uProj"),       mu("uNormalMatrix"), mu("uTint"),
                  mu("uLit"),        mu("uToLight"),  mu("uLightColor"), mu("uAmbient"),      mu("uBend"),
                  mu("uFogEnabled"), mu("uFogRange"), mu("uFogColor"),   mu("uTexture")};
        ui.u = {glGetUniformLocation(ui.name, "uCanvasSize"), glGetUniformLocation(ui.name, "uFlipY"),
                glGetUniformLocation(ui.name, "uTexture")};
    }

    glGenVertexArrays(1, &s->uiVao);
    glGenBuffers(1, &s->uiVbo);
    glBindVertexArray(s->uiVao);
    // glVertexAttribPointer records the buffer bound at that moment, so the buffer is bound before
    // the attributes are described. It has no storage yet; FlushUi fills it later and the vertex
    // array stays valid.
    glBindBuffer(GL_ARRAY_BUFFER, s->uiVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    // GL_TRUE maps the bytes 0 to 255 to 0 to 1 for the shader.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);

    // Pixel rows are passed in and read back tightly packed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Empties GL's error flags, so the first EndFrame does not report something that happened
    // before it.
    while (glGetError() != GL_NO_ERROR) {
    }
    Log::Info("renderer: " + s->deviceName);
    return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(s)));
}

GlRenderer::GlRenderer(std::unique_ptr<State> state) : s_(std::move(state)) {}

GlRenderer::~GlRenderer() {
    for (auto& [id, m] : s_->meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, t] : s_->targets) {
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteRenderbuffers(1, &t.depth);
    }
    // Covers the colour textures of the targets too, which is why the loop above leaves them
    // alone.
    for (auto& [id, t] : s_->textures) glDeleteTextures(1, &t.name);
    glDeleteBuffers(1, &s_->uiVbo);
    glDeleteVertexArrays(1, &s_->uiVao);
    s_->DeletePrograms();
}

const std::string& GlRenderer::DeviceName() const { return s_->deviceName; }

// Packs the separate arrays into one vertex buffer and records the layout and both buffers in a
// vertex array, so that drawing needs only that one bind. The data is copied to GL and need not
// outlive the call.
MeshId GlRenderer::CreateMesh(const MeshData& data) {
    // The loop below reads the normals, and the colours and uvs when present, at each position's
    // index and relies on this check for their lengths.
    if (!Check(ValidateMeshData(data).empty(), "CreateMesh: invalid mesh data")) return {};
    std::vector<GpuVertex> vertices(data.positions.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        GpuVertex& v = vertices[i];
        const Vec3 p = data.positions[i], n = data.normals[i];
        // Missing colours and uvs get default values, so all meshes share one vertex layout.
        const Color c = data.colors.empty() ? Color{} : data.colors[i];
        const Vec2 uv = data.uvs.empty() ? Vec2{} : data.uvs[i];
        v = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}, {uv.x, uv.y}};
    }
    GpuMesh m;
    m.indexCount = static_cast<GLsizei>(data.indices.size());
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    // The index buffer binding is part of the vertex array's state, so it must be made while m.vao
    // is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(GpuVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, uv)));
    // Unbound so that a later index buffer bind cannot change this mesh.
    glBindVertexArray(0);
    const uint32_t id = s_->nextId++;
    s_->meshes[id] = m;
    s_->UpdateLiveCounts(stats_);
    return MeshId{id};
}

void GlRenderer::DestroyMesh(MeshId mesh) {
    auto it = s_->meshes.find(mesh.value);
    if (!Check(it != s_->meshes.end(), "DestroyMesh: unknown mesh")) return;
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vbo);
    glDeleteBuffers(1, &it->second.ibo);
    s_->meshes.erase(it);
    s_->UpdateLiveCounts(stats_);
}

TextureId GlRenderer::CreateTexture(int width, int height, std::span<const uint8_t> rgba, TextureSampling sampling) {
    if (!Check(PixelsMatch(width, height, rgba), "CreateTexture: size and pixel count disagree")) return {};
    GpuTexture t{0, width, height, false};
    glGenTextures(1, &t.name);
    glBindTexture(GL_TEXTURE_2D, t.name);
    // GL copies the pixels during the call, so the span may be freed afterwards.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    SetSampling(sampling);
    const uint32_t id = s_->nextId++;
    s_->textures[id] = t;
    s_->UpdateLiveCounts(stats_);
    return TextureId{id};
}

// Replaces the pixels under the same id; the sampling chosen at creation belongs to the texture
// object and stays. An equal size overwrites the existing storage, another size allocates it anew.
void GlRenderer::UpdateTexture(TextureId texture, int width, int height, std::span<const uint8_t> rgba) {
    auto it = s_->textures.find(texture.value);
    if (!Check(it != s_->textures.end() && !it->second.ownedByTarget, "UpdateTexture: unknown texture")) return;
    if (!Check(PixelsMatch(width, height, rgba), "UpdateTexture: size and pixel count disagree")) return;
    GpuTexture& t = it->second;
    glBindTexture(GL_TEXTURE_2D, t.name);
    if (t.width == width && t.height == height) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        t.width = width;
        t.height = height;
    }
}

void GlRenderer::DestroyTexture(TextureId texture) {
    auto it = s_->textures.find(texture.value);
    if (!Check(it != s_->textures.end() && !it->second.ownedByTarget, "DestroyTexture: unknown texture")) return;
    s_->DeleteTexture(texture.value);
    s_->UpdateLiveCounts(stats_);
}

// An unknown id quietly gives an empty rectangle, without a Check. Textures of render targets are
// found as well.
PixelRect GlRenderer::TextureSize(TextureId texture) const {
    auto it = s_->textures.find(texture.value);
    if (it == s_->textures.end()) return {};
    return {0, 0, it->second.width, it->second.height};
}

// Builds a colour texture that can be sampled later and a depth renderbuffer that cannot, joined
// in a framebuffer. Nothing enters the maps until GL has accepted the combination, so a failure
// only has GL names to delete.
RenderTargetId GlRenderer::CreateRenderTarget(int width, int height) {
    if (!Check(width > 0 && height > 0, "CreateRenderTarget: empty size")) return {};
    GpuTexture colour{0, width, height, true};
    glGenTextures(1, &colour.name);
    glBindTexture(GL_TEXTURE_2D, colour.name);
    // Null reserves storage without filling it: the contents are undefined until a pass clears or
    // covers them.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    SetSampling({});
    GpuTarget t;
    t.width = width;
    t.height = height;
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour.name, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("CreateRenderTarget: framebuffer incomplete (status " + std::to_string(status) + ")");
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteRenderbuffers(1, &t.depth);
        glDeleteTextures(1, &colour.name);
        return {};
    }
    // A target takes two ids. In a fresh renderer the first one gets texture 1 and target 2.
    t.texture = s_->nextId++;
    s_->textures[t.texture] = colour;
    const uint32_t id = s_->nextId++;
    s_->targets[id] = t;
    s_->UpdateLiveCounts(stats_);
    return RenderTargetId{id};
}

void GlRenderer::DestroyRenderTarget(RenderTargetId target) {
    auto it = s_->targets.find(target.value);
    if (!Check(it != s_->targets.end(), "DestroyRenderTarget: unknown target")) return;
    glDeleteFramebuffers(1, &it->second.fbo);
    glDeleteRenderbuffers(1, &it->second.depth);
    // Must come before the erase, which ends the life of `it`.
    s_->DeleteTexture(it->second.texture);
    s_->targets.erase(it);
    s_->UpdateLiveCounts(stats_);
}

TextureId GlRenderer::RenderTargetTexture(RenderTargetId target) const {
    auto it = s_->targets.find(target.value);
    return it == s_->targets.end() ? TextureId{} : TextureId{it->second.texture};
}

void GlRenderer::BeginFrame(int width, int height, Color clearColor) {
    // A frame left open is reported but not refused; the new one begins in its place.
    Check(!s_->inFrame, "BeginFrame: the last frame was not ended");
    s_->inFrame = true;
    s_->screenWidth = std::max(width, 0);
    s_->screenHeight = std::max(height, 0);
    // Only the per-frame counts are reset. The live object counts keep following the maps.
    stats_.cameras = stats_.drawItems = stats_.transparentItems = stats_.uiQuads = stats_.drawCalls = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, s_->screenWidth, s_->screenHeight);
    // The scissor test and the write masks limit glClear too, so leftovers from earlier drawing
    // are undone before the clear.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Draws one camera's items in two sorted groups, opaque and then transparent. Values shared by the
// pass are set once in both programs, those of an item in the `draw` lambda. A bad item is skipped
// and the rest are still drawn.
void GlRenderer::DrawCamera(const CameraView& camera, std::span<const DrawItem> items) {
    if (!Check(s_->inFrame, "DrawCamera: outside a frame")) return;
    const State::Binding target = s_->Bind(camera.target);
    if (!target.ok) return;
    ++stats_.cameras;
    const PixelRect vp = State::ToGlRect(camera.viewport, target);
    if (vp.width <= 0 || vp.height <= 0) return;
    glViewport(vp.x, vp.y, vp.width, vp.height);
    // The viewport does not limit glClear; the scissor does, and so keeps one camera's clear out
    // of its neighbour's area.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.width, vp.height);
    glDepthMask(GL_TRUE);
    if (camera.clear == ClearFlags::colorAndDepth) {
        const Color c = camera.clearColor;
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clear == ClearFlags::depthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    // Applied after the projection, so it turns over the finished clip-space picture and leaves
    // the view-space depth used for sorting unchanged.
    const Mat4 proj = target.flipped ? FlipY() * camera.proj : camera.proj;
    Vec3 toLight = (-camera.light.direction).Normalized();
    // A direction that normalises to zero is replaced by light from straight overhead.
    if (toLight == Vec3{}) toLight = Vec3::Up();
    // Uniform values belong to a program, so both variants need them, whichever the items turn out
    // to use.
    for (const MeshProgram& program : s_->meshPrograms) {
        const MeshUniforms& u = program.u;
        glUseProgram(program.name);
        glUniformMatrix4fv(u.view, 1, GL_FALSE, camera.view.Data());
        glUniformMatrix4fv(u.proj, 1, GL_FALSE, proj.Data());
        glUniform3f(u.toLight, toLight.x, toLight.y, toLight.z);
        glUniform3f(u.lightColor, camera.light.color.r, camera.light.color.g, camera.light.color.b);
        glUniform3f(u.ambient, camera.light.ambient.r, camera.light.ambient.g, camera.light.ambient.b);
        glUniform3f(u.bend, camera.bend.horizontal, camera.bend.vertical, camera.bend.start);
        glUniform1i(u.fogEnabled, camera.fog.enabled ? 1 : 0);
        // Keeps the end at least 0.001 beyond the start, so the fog range is never empty or
        // reversed: 70 to 70 becomes 70 to 70.001.
        glUniform2f(u.fogRange, camera.fog.start, std::max(camera.fog.end, camera.fog.start + 1e-3f));
        glUniform3f(u.fogColor, camera.fog.color.r, camera.fog.color.g, camera.fog.color.b);
        glUniform1i(u.texture, 0);
    }
    glActiveTexture(GL_TEXTURE0);
    // Null makes the first item select its program, since the loop above has left the last one in
    // use.
    const MeshProgram* current = nullptr;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);

    auto draw = [&](const DrawItem& item, bool lit) {
        auto mesh = s_->meshes.find(item.mesh.value);
        if (!Check(mesh != s_->meshes.end(), "DrawCamera: unknown mesh")) return;
        GLuint texture = 0;
        if (item.texture) {
            auto t = s_->textures.find(item.texture.value);
            if (!Check(t != s_->textures.end(), "DrawCamera: unknown texture")) return;
            if (!Check(item.texture.value != target.texture, "DrawCamera: samples the target it draws into"))
                return;
            texture = t->second.name;
        }
        // Counted before the test for an empty mesh, so drawItems can be larger than the number of
        // draw calls.
        ++stats_.drawItems;
        if (item.unlitTransparent) ++stats_.transparentItems;
        if (mesh->second.indexCount == 0) return;
        // Counter-clockwise fronts unless the transforms (or the target's flip) mirror the picture.
        const bool mirrored = MirrorsWinding(camera.view * item.model) != target.flipped;
        // Back faces are culled, so a wrong winding would show an object inside out. Scaling by -1
        // on x mirrors it: on the screen its fronts are clockwise. In a flipped target the two
        // mirrorings cancel and they are counter-clockwise again.
        glFrontFace(mirrored ? GL_CW : GL_CCW);
        const Mat4 n = NormalMatrix(item.model);
        // The upper-left 3 x 3 part, column by column, as glUniformMatrix3fv reads it without
        // transposing.
        const float normal3[9] = {n.m[0][0], n.m[0][1], n.m[0][2], n.m[1][0], n.m[1][1],
                                  n.m[1][2], n.m[2][0], n.m[2][1], n.m[2][2]};
        const MeshProgram& program = s_->meshPrograms[texture ? 1 : 0];
        if (&program != current) {
            glUseProgram(program.name);
            current = &program;
        }
        const MeshUniforms& u = program.u;
        glUniformMatrix4fv(u.model, 1, GL_FALSE, item.model.Data());
        glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, normal3);
        glUniform4f(u.tint, item.tint.r, item.tint.g, item.tint.b, item.tint.a);
        glUniform1i(u.lit, lit ? 1 : 0);
        if (texture) glBindTexture(GL_TEXTURE_2D, texture);
        glBindVertexArray(mesh->second.vao);
        glDrawElements(GL_TRIANGLES, mesh->second.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
    };

    glDisable(GL_BLEND);
    s_->transparent.clear();
    s_->opaque.clear();
    for (const DrawItem& item : items) {
        // The translation column of the model matrix. Items are sorted by this one point and not
        // by their extent, so large overlapping transparent items are ordered by their origins.
        const Vec3 origin{item.model.m[3][0], item.model.m[3][1], item.model.m[3][2]};
        auto& list = item.unlitTransparent ? s_->transparent : s_->opaque;
        // A nearer item has the larger key, as view z is -2 at two metres and -9 at nine. The
        // stable sorts below keep the caller's order for equal keys.
        list.push_back({camera.view.MultiplyPoint(origin).z, &item});
    }
    // Opaque things nearest first, so that the depth test turns away the hidden fragments of what
    // lies behind before they are shaded (a software rasteriser spends most of a frame shading).
    // The picture is the same in any order: the depth test decides what is seen.
    std::stable_sort(s_->opaque.begin(), s_->opaque.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [depth, item] : s_->opaque) draw(*item, item->lit);
    if (!s_->transparent.empty()) {
        // Farthest first: view z is negative in front of the camera, so ascending z.
        std::stable_sort(s_->transparent.begin(), s_->transparent.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        glEnable(GL_BLEND);
        // Alpha has factors of its own so that a target gathers coverage: 0.5 drawn over an empty
        // 0 stores 0.5, where the colour factors would store 0.25.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent items are still hidden by opaque ones in front of them but do not block each
        // other through the depth buffer.
        glDepthMask(GL_FALSE);
        for (const auto& [depth, item] : s_->transparent) draw(*item, false);
        // The mask also governs depth clears, so it is not left off for what follows.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
}

// Turns the quads into triangles and draws each run of neighbours with the same texture in one
// call. Quads are never reordered, because later ones must blend over earlier ones.
void GlRenderer::DrawUi(const UiPass& pass, std::span<const UiQuad> quads) {
    if (!Check(s_->inFrame, "DrawUi: outside a frame")) return;
    const State::Binding target = s_->Bind(pass.target);
    if (!target.ok) return;
    glViewport(0, 0, target.width, target.height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    // The flip for render targets reverses the winding, so culling would drop the quads there.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const UiProgram& program : s_->uiPrograms) {
        glUseProgram(program.name);
        glUniform2f(program.u.canvasSize, std::max(pass.canvasWidth, 1.0f), std::max(pass.canvasHeight, 1.0f));
        glUniform1f(program.u.flipY, target.flipped ? -1.0f : 1.0f);
        glUniform1i(program.u.texture, 0);
    }
    glActiveTexture(GL_TEXTURE0);
    // FlushUi relies on this binding and does not set it itself.
    glBindVertexArray(s_->uiVao);

    // The texture of the vertices gathered so far, 0 for flat colour. Quads with textures A, A, B,
    // A take three draw calls.
    GLuint batchTexture = 0;
    s_->uiVertices.clear();
    for (const UiQuad& quad : quads) {
        GLuint texture = 0;
        if (quad.texture) {
            auto t = s_->textures.find(quad.texture.value);
            if (!Check(t != s_->textures.end(), "DrawUi: unknown texture")) continue;
            if (!Check(quad.texture.value != target.texture, "DrawUi: samples the target it draws into")) continue;
            texture = t->second.name;
        }
        // Counts quads that the clip then removes entirely as well.
        ++stats_.uiQuads;
        UiQuad q;
        if (!ClipUiQuad(quad, q)) continue;
        if (texture != batchTexture) {
            // The waiting vertices belong to the old texture, so they are drawn before the batch
            // changes over.
            s_->FlushUi(batchTexture, stats_);
            batchTexture = texture;
        }
        const uint8_t c[4] = {ToByte(q.color.r), ToByte(q.color.g), ToByte(q.color.b), ToByte(q.color.a)};
        const std::array<Vec2, 4> p = UiQuadCorners(q);  // top-left, top-right, bottom-right, bottom-left
        const float u0 = q.uv.x, v0 = q.uv.y, u1 = q.uv.Right(), v1 = q.uv.Bottom();
        // Two triangles, corners 0, 3, 2 and 0, 2, 1, sharing the diagonal from top-left to
        // bottom-right. With six full vertices a quad needs no index buffer.
        const UiVertex corners[6] = {
            {p[0].x, p[0].y, u0, v0, {c[0], c[1], c[2], c[3]}}, {p[3].x, p[3].y, u0, v1, {c[0], c[1], c[2], c[3]}},
            {p[2].x, p[2].y, u1, v1, {c[0], c[1], c[2], c[3]}}, {p[0].x, p[0].y, u0, v0, {c[0], c[1], c[2], c[3]}},
            {p[2].x, p[2].y, u1, v1, {c[0], c[1], c[2], c[3]}}, {p[1].x, p[1].y, u1, v0, {c[0], c[1], c[2], c[3]}},
        };
        s_->uiVertices.insert(s_->uiVertices.end(), std::begin(corners), std::end(corners));
    }
    // The last run has no texture change after it to flush it.
    s_->FlushUi(batchTexture, stats_);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

// Closes the frame but does not show it: the buffer swap is the window's task.
void GlRenderer::EndFrame() {
    if (!Check(s_->inFrame, "EndFrame: no frame was begun")) return;
    s_->inFrame = false;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        Log::Warning("renderer: GL error " + std::to_string(error) + " during the frame");
        // Several flags can be set at once; the rest are dropped so that they are not blamed on
        // the next frame.
        while (glGetError() != GL_NO_ERROR) {
        }
    }
}

// Returns the part of `region` that lies inside the picture, top row first for screen and target
// alike. Read the screen before the buffers are swapped, as the back buffer is undefined
// afterwards.
Pixels GlRenderer::ReadPixels(RenderTargetId target, PixelRect region) {
    int width = s_->screenWidth, height = s_->screenHeight;
    if (target) {
        auto it = s_->targets.find(target.value);
        if (!Check(it != s_->targets.end(), "ReadPixels: unknown target")) return {};
        width = it->second.width;
        height = it->second.height;
        // Only the read binding changes, so the framebuffer being drawn into stays bound.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, it->second.fbo);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
    }
    const PixelRect r = ClampPixelRect(region, width, height);
    Pixels out;
    out.width = r.width;
    out.height = r.height;
    out.rgba.resize(static_cast<size_t>(r.width) * r.height * 4);
    // A region that is empty after clamping gives empty pixels and no GL read.
    if (!out.rgba.empty()) {
        // A target holds its top row first already; the screen holds its bottom row first.
        const int glY = target ? r.y : height - r.y - r.height;
        // On an 800-pixel-high screen, a region at y 100 with height 50 starts at GL row 800 - 100
        // - 50 = 650.
        glReadPixels(r.x, glY, r.width, r.height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
        if (!target) {
            const size_t rowBytes = static_cast<size_t>(r.width) * 4;
            // Swaps rows from both ends towards the middle, in place. With 5 rows it swaps 0 with
            // 4 and 1 with 3; the middle row stays.
            for (int y = 0; y < r.height / 2; ++y)
                std::swap_ranges(out.rgba.begin() + static_cast<std::ptrdiff_t>(y * rowBytes),
                                 out.rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * rowBytes),
                                 out.rgba.begin() + static_cast<std::ptrdiff_t>((r.height - 1 - y) * rowBytes));
        }
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return out;
}

}  // namespace engine
