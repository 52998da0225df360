#pragma once
// ListModelCamera: the camera, on its own object, that draws the 3D thumbnails of a chooser's list
// rows. The UI is drawn over every camera, so a row's model cannot live inside the canvas: it stands
// in the 3D world in front of this camera, and after each frame it is moved to where its row is on
// the screen (the row's centre, `distance` metres ahead of the camera, shifted by that list's entry
// of `offsets` in the camera's axes, so that a hero stands and a board lies in the middle). The camera's viewport follows the scroll view that holds the shown list, so a
// model scrolled out of the list is cut off with its row.
//
// `contents` are the scrolling contents of the lists (one per tab); the first one shown is followed
// and its parent's rectangle is the scroll view's viewport. A row's thumbnail is its second child.
// Rows not yet laid out (made this frame, or no window) keep their models where they were made.
// With no list shown the camera is switched off.
//
// Main thread only.
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class Camera;
class Canvas;
class UiRect;
}  // namespace engine

class ListModelCamera : public engine::Component {
    TRAMBOLT_COMPONENT(ListModelCamera)
public:
    std::vector<engine::ObjectRef> contents;
    float distance = 6;    ///< metres in front of the camera
    std::vector<engine::Vec3> offsets;  ///< per content, in the camera's axes (x right, y up, z ahead); none: 0

    void Describe(engine::FieldVisitor& v) override;
    void OnAfterFrame() override;

    /// The world point `distance` ahead of `camera` (plus `offset`) that shows at window pixel
    /// `screenPoint` (top-left origin) on a window of `screenSize` pixels, through the camera's
    /// viewport.
    static engine::Vec3 PointAtScreen(const engine::Camera& camera, engine::Vec2 screenPoint, engine::Vec2 screenSize,
                                      float distance, engine::Vec3 offset);

private:
    void FollowRows(engine::Camera& camera, const engine::Object& content, const engine::Canvas& canvas, engine::Vec3 offset);
};
