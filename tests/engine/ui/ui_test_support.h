#pragma once
// A small UI scene builder for the UI tests: a canvas, widgets placed by anchors, a component that
// records the operations wired to it, and textures that just number themselves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_pointer.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace engine::test {

/// Writes "Name(argument)" for every call of its operations "Ping" and "Pong".
class Recorder : public Component {
    TRAMBOLT_COMPONENT(Recorder)
public:
    std::vector<std::string> calls;
    Recorder() {
        Expose("Ping", [this](const MessageArg& a) { calls.push_back("Ping(" + Text(a) + ")"); });
        Expose("Pong", [this](const MessageArg& a) { calls.push_back("Pong(" + Text(a) + ")"); });
    }
    static std::string Text(const MessageArg& a) {
        if (auto* i = std::get_if<int>(&a)) return "int " + std::to_string(*i);
        if (auto* f = std::get_if<float>(&a)) return "float " + std::to_string(*f).substr(0, 4);
        if (auto* b = std::get_if<bool>(&a)) return *b ? "true" : "false";
        if (auto* s = std::get_if<std::string>(&a)) return "'" + *s + "'";
        return "";
    }
};

class FakeTextures : public UiTextures {
public:
    TextureId AtlasPage(int page) override { return TextureId{static_cast<uint32_t>(100 + page)}; }
    TextureId SpriteTexture(Sprite& sprite) override {
        if (!sprite.texture) sprite.texture = TextureId{7};
        return sprite.texture;
    }
};

/// A world with one canvas at the reference size 480 x 800.
class UiScene {
public:
    UiScene() {
        canvasObject = world.CreateObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }

    /// A widget with a UiRect: anchors, pivot, position and size in canvas units.
    Object* Widget(const std::string& name, Object* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 position, Vec2 size,
                   Vec2 pivot = {0.5f, 0.5f}) {
        Object* o = world.CreateObject(name, &(parent ? parent : canvasObject)->transform());
        auto* r = o->AddComponent<UiRect>();
        r->anchorMin = anchorMin;
        r->anchorMax = anchorMax;
        r->anchoredPosition = position;
        r->sizeDelta = size;
        r->pivot = pivot;
        return o;
    }
    /// A widget pinned at the parent's centre, with an image (so that it takes the pointer).
    Object* Panel(const std::string& name, Object* parent, Vec2 position, Vec2 size) {
        Object* o = Widget(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
        o->AddComponent<Image>();
        return o;
    }

    /// Window pixels of a canvas point, for a window of the given size.
    Vec2 Screen(Vec2 canvasPoint) const { return canvas->CanvasToScreen(canvasPoint); }

    /// One frame of the UI and the world with the pointer as given.
    void Frame(UiSystem& ui, const UiPointer& pointer, float w = 480, float h = 800) {
        ui.Update(world, pointer, w, h);
        world.Frame(1.0f / 60.0f);
    }
    /// Presses at `from` (canvas units), moves through `path`, releases at the last point.
    void Drag(UiSystem& ui, Vec2 from, const std::vector<Vec2>& path) {
        Frame(ui, {true, true, false, Screen(from)});
        for (size_t i = 0; i < path.size(); ++i) Frame(ui, {false, true, false, Screen(path[i])});
        Frame(ui, {false, false, true, Screen(path.empty() ? from : path.back())});
    }

    World world;
    Object* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

inline RenderRect Rounded(RenderRect r) {
    auto round = [](float v) { return std::round(v * 1000.0f) / 1000.0f; };
    return {round(r.x), round(r.y), round(r.width), round(r.height)};
}

}  // namespace engine::test
