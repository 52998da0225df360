/*
 * Runs after each frame: finds the first active list, turns its parent's rectangle into the
 * camera's viewport as fractions of the window, then moves each row's model to the world point
 * seen at the row's centre. The viewport must be written before the rows are placed, because the
 * projection reads it back from the camera. Nothing is remembered between frames, so scrolling or
 * a change of tab takes effect at the next call.
 */
#include "game/heroes/list_model_camera.h"

#include <cmath>

#include "engine/render/scene/camera.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"

namespace {

// The search begins at the object itself, so a canvas on `o` is found before one further up.
const engine::Canvas* CanvasAbove(const engine::Object& o) {
    for (const engine::Object* up = &o; up; up = up->parentObject())
        if (const auto* canvas = up->GetComponent<engine::Canvas>()) return canvas;
    return nullptr;
}

}  // namespace

void ListModelCamera::Describe(engine::FieldVisitor& v) {
    v.Field("contents", contents);
    v.Field("distance", distance);
    v.Field("offsets", offsets);
}

engine::Vec3 ListModelCamera::PointAtScreen(const engine::Camera& camera, engine::Vec2 screenPoint,
                                            engine::Vec2 screenSize, float distance, engine::Vec3 offset) {
    const engine::CameraViewport& port = camera.viewport;
    const float vx = port.x * screenSize.x, vy = port.y * screenSize.y;
    // The floor of one pixel keeps the divisions below finite when the viewport has no width or
    // height.
    const float vw = std::max(port.width * screenSize.x, 1.0f), vh = std::max(port.height * screenSize.y, 1.0f);
    // With a viewport from pixel 250 to 750, a point at 500 gives 0 (the middle) and one at 750
    // gives 1 (the right edge). The y line is flipped because pixels count downwards.
    const float ndcX = (screenPoint.x - vx) / vw * 2 - 1;
    const float ndcY = 1 - (screenPoint.y - vy) / vh * 2;
    const float tanHalf = std::tan(camera.fieldOfView * 0.5f * engine::kDegToRad);
    // The field of view is the vertical one, so x is also scaled by the aspect. At 90 degrees
    // tanHalf is 1, and the top edge at distance 6 lies 6 units up.
    const engine::Vec3 local{ndcX * tanHalf * (vw / vh) * distance + offset.x, ndcY * tanHalf * distance + offset.y,
                             distance + offset.z};
    const engine::Transform& t = camera.transform();
    return t.position() + t.rotation() * local;
}

void ListModelCamera::FollowRows(engine::Camera& camera, const engine::Object& content, const engine::Canvas& canvas,
                                 engine::Vec3 offset) {
    const engine::Vec2 screen = canvas.screenSize();
    for (engine::Transform* rowTransform : content.transform().children()) {
        engine::Object& row = rowTransform->object();
        const auto* rect = row.GetComponent<engine::UiRect>();
        const auto& parts = rowTransform->children();
        if (!rect || parts.size() < 2 || rect->canvasRect().Empty()) continue;
        const engine::Vec2 center = canvas.CanvasToScreen(rect->canvasRect().Center());
        parts[1]->SetPosition(PointAtScreen(camera, center, screen, distance, offset));
    }
}

void ListModelCamera::OnAfterFrame() {
    auto* camera = object().GetComponent<engine::Camera>();
    if (!camera) return;
    const engine::Object* shown = nullptr;
    engine::Vec3 offset{};
    for (size_t i = 0; i < contents.size(); ++i)
        if (contents[i] && contents[i]->activeInHierarchy()) {
            shown = contents[i].get();
            // A list without an entry in `offsets` keeps the zero offset.
            if (i < offsets.size()) offset = offsets[i];
            break;
        }
    const engine::Object* port = shown ? shown->parentObject() : nullptr;
    const auto* portRect = port ? port->GetComponent<engine::UiRect>() : nullptr;
    const engine::Canvas* canvas = shown ? CanvasAbove(*shown) : nullptr;
    if (!portRect || !canvas || portRect->canvasRect().Empty()) {
        // A shown list that has no usable rectangle yet leaves the camera on with its previous
        // viewport.
        camera->SetEnabled(shown != nullptr);
        return;
    }
    camera->SetEnabled(true);
    const engine::RenderRect pixels = canvas->CanvasToScreen(portRect->canvasRect());
    const engine::Vec2 screen = canvas->screenSize();
    camera->viewport = {pixels.x / screen.x, pixels.y / screen.y, pixels.width / screen.x, pixels.height / screen.y};
    FollowRows(*camera, *shown, *canvas, offset);
}
