#pragma once
// How a model that can be worn by a hero (a hoverboard, the shoes, the magnet, the jetpack, the
// hoverbike) sits on each hero body: one SetupItemBody row per body code, naming the bone that
// receives the copy and its local placement there. Modules::SetModelUseItem reads the rows.
//
// Main thread only.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

/// One body's placement of a worn model.
struct SetupItemBody {
    std::string codeBody;   ///< the hero body this row is for (HeroController::codeBody)
    std::string nameBoneAdd;  ///< the descendant of the hero that receives the copy
    engine::Vec3 localPoint{};  ///< position relative to the bone
    engine::Vec3 localAngle{};  ///< rotation relative to the bone, Euler degrees
    engine::Vec3 localScale{1, 1, 1};  ///< factors on the copy's own scale, axis by axis, when asked

    SetupItemBody() = default;
    SetupItemBody(std::string body, std::string bone, engine::Vec3 point, engine::Vec3 angle, engine::Vec3 scale)
        : codeBody(std::move(body)), nameBoneAdd(std::move(bone)), localPoint(point), localAngle(angle),
          localScale(scale) {}

    void Describe(engine::FieldVisitor& v) {
        v.Field("codeBody", codeBody);
        v.Field("nameBoneAdd", nameBoneAdd);
        v.Field("localPoint", localPoint);
        v.Field("localAngle", localAngle);
        v.Field("localScale", localScale);
    }
};

class ItemAddHero : public engine::Component {
    TRAMBOLT_COMPONENT(ItemAddHero)
public:
    std::vector<SetupItemBody> setupItem;  ///< in order; the first row of a body wins

    void Describe(engine::FieldVisitor& v) override { v.Field("setupItem", setupItem); }

    /// The first row for `codeBody`, or null.
    const SetupItemBody* RowFor(const std::string& codeBody) const {
        for (const SetupItemBody& row : setupItem)
            if (row.codeBody == codeBody) return &row;
        return nullptr;
    }
};
