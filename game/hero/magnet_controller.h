#pragma once
// MagnetController: on the magnet, jumping-shoe and hoverboard models the hero wears; pulls coins.
//
// Each physics step of a run (statusGame play), at most once every 0.1 s of game time however many
// steps run, it looks for coins: colliders within `radiusMagnet` of this object whose object carries
// ItemInformation of kind coin, no MoveToMagnet yet, and a shown first child (not yet taken). Each is
// given a MoveToMagnet (SetupCoins) that flies it to its target and collects it there.
//
//   typeMagnet   scans while                       pulls                                  toward
//   magnet       always                            every such coin                        this model
//   sneaker      Modules::useMagnet is false       a coin in the hero's lane (|dx| <= 0.5) the hero
//                                                  that is below the hero and behind it
//   hoverboard   neither useMagnet nor usePower    as sneaker                             the hero
//
// So with the magnet and the shoes both active only the magnet scans, and with the hoverboard and
// the shoes only the shoes. The hero is Modules::mainCharacter.
//
// Main thread only.
#include "engine/scene/component.h"

/// The kind of a MagnetController.
enum class TypeMagnet : int {
    magnet = 0,
    sneaker = 1,
    hoverboard = 2,
};

namespace engine {
template <>
struct EnumNames<TypeMagnet> {
    static constexpr std::string_view names[] = {"magnet", "sneaker", "hoverboard"};
};
}  // namespace engine

class MagnetController : public engine::Component {
    TRAMBOLT_COMPONENT(MagnetController)
public:
    /// Game time between two scans, seconds.
    static constexpr float kScanPeriod = 0.1f;

    float radiusMagnet = 10.0f;  ///< reach of a scan, units
    float speedMove = 0.1f;      ///< distance a pulled coin flies per physics step, units
    float radiusEnd = 0.1f;      ///< distance from the target at which a pulled coin is collected, units
    TypeMagnet typeMagnet = TypeMagnet::magnet;
    /// Game time of the last scan, seconds; below 0 until the first, so that a model put on mid-run
    /// scans at its first step.
    float oldTime = -1.0f;

    void Describe(engine::FieldVisitor& v) override;
    void OnStep() override;

    /// Whether this kind may scan now (the table above).
    bool MayWork() const;
    /// Puts a MoveToMagnet on `coinSet` that flies it to `objectFollow` with this magnet's speedMove
    /// and radiusEnd.
    void SetupCoins(engine::Object& coinSet, engine::Object& objectFollow);

private:
    void Scan();
};
