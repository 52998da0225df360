/*
 * Moves a body by first updating its velocity and then applying the new velocity to its position.
 * A downward move is cut short at the highest support found under the body, with y growing
 * upwards. The result goes to the UiRect's anchoredPosition if there is one, otherwise to the
 * transform.
 */
#include "engine/ui/body_2d.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_rect.h"

namespace engine {

namespace {

// Where a body's widget is in its parent's local space; bodies without a laid-out UiRect are points.
CanvasRect PlacedRect(const Object& o) {
    if (const UiRect* r = o.GetComponent<UiRect>(); r && r->laidOut()) return r->RectInParent();
    const Vec3 p = o.transform().localPosition();
    return {p.x, p.y, p.x, p.y};
}

}  // namespace

void Body2D::Describe(FieldVisitor& v) {
    v.Field("mass", mass);
    v.Field("gravity", gravity);
    v.Field("velocity", velocity);
    v.Field("drag", drag);
    v.Field("simulated", simulated);
    v.Field("collide", collide);
}

void Body2D::AddImpulse(Vec2 impulse) {
    const float m = mass > 0 ? mass : 1;
    velocity = velocity + impulse * (1 / m);
}

void Body2D::OnStep() { Step(world().clock().fixedDeltaTime); }

void Body2D::Step(float dt) {
    if (!simulated || dt <= 0) {
        // Forces given while the body stands still are dropped, so they do not pile up and act at
        // once later.
        force_ = {};
        return;
    }
    const float m = mass > 0 ? mass : 1;
    velocity = velocity + (gravity + force_ * (1 / m)) * dt;
    force_ = {};
    // The divisor stays above 1, so even a large drag or step slows the body without reversing it:
    // drag 1 over 0.02 s divides by 1.02.
    if (drag > 0) velocity = velocity * (1 / (1 + drag * dt));
    Vec2 move = velocity * dt;
    resting_ = false;

    UiRect* rect = object().GetComponent<UiRect>();
    if (collide && move.y < 0) {
        const CanvasRect me = PlacedRect(object());
        // Stands for no support at all, so the body falls freely unless a floor or sibling raises
        // it.
        float support = -1e30f;
        if (rect && rect->laidOut()) support = rect->parentRect().yMin;
        if (Transform* parent = transform().parent())
            for (Transform* t : parent->children()) {
                Object& other = t->object();
                if (&other == &object() || !other.activeInHierarchy()) continue;
                const Body2D* body = other.GetComponent<Body2D>();
                if (!body || !body->collide || !body->IsActiveAndEnabled()) continue;
                const CanvasRect r = PlacedRect(other);
                // The 0.01 margin keeps panels that merely touch side by side from holding each
                // other up.
                const bool sideways = me.xMin < r.xMax - 0.01f && me.xMax > r.xMin + 0.01f;
                // A top up to 0.01 above this body's bottom still counts as below it, which
                // absorbs rounding between stacked panels.
                if (sideways && r.yMax <= me.yMin + 0.01f) support = std::max(support, r.yMax);
            }
        if (me.yMin + move.y <= support) {
            // With the bottom at 50, support at 48 and a move of -5, the move becomes -2. If the
            // bottom is already under the support, this lifts the body back onto it.
            move.y = support - me.yMin;
            velocity.y = 0;
            resting_ = true;
        }
    }
    if (rect) {
        rect->anchoredPosition = rect->anchoredPosition + move;
    } else {
        const Vec3 p = transform().localPosition();
        transform().SetLocalPosition({p.x + move.x, p.y + move.y, p.z});
    }
}

}  // namespace engine
