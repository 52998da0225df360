#pragma once
// The clip player ("clip animation") of the heroes, the chaser and the display models: a list of
// clips, one playing state per clip, and the bones under the player's object that the clips pose.
//
// Playing. Play(name) stops every other clip and starts that one from time 0 at full weight.
// CrossFade(name, seconds) fades that one in and every other clip out over `seconds`. Each frame a
// playing state advances by frame time x its speed; a looping state wraps around its length, a once
// state stops at its end and the bones keep its last pose. Stop() stops without changing the pose.
// The frame time is the scaled one (a time scale of 0 freezes the player) unless `unscaled` is set.
//
// When it runs. In the animation phase of the frame: the world's AnimationSystem advances every
// enabled player, after every OnAfterFrame. In a world without an AnimationSystem each player
// advances itself in its own OnAfterFrame instead, so it plays either way. A clip started in a frame
// advances by that frame's time already.
//
// Posing. Bones are found by name among the descendants of the player's object (depth first, in child
// order; the object itself is not a bone), once, and cached. The first time a bone is found, its local
// position, rotation and scale are kept as its rest pose. Only channels (position, rotation, scale of
// a bone) that some clip of the player animates are ever written: while any clip plays, such a
// channel takes the weighted blend of the playing clips that animate it, and the rest pose for the
// weight they leave (a channel no playing clip animates returns to rest). A bone that is not found is
// skipped (one warning). RebindBones() searches again after the hierarchy changed.
//
// Events. A clip's events are messages sent by name to the player's object (Object::SendMessage)
// when the play head passes their time: once per pass of the clip, an event at 0 as a pass starts,
// an event at the length as it ends. They are sent after the bones are posed, in time order.
//
// Lifetime. The player refers to its clips by pointer; clips must outlive it (clips read by
// LoadClips live for the whole process). States are made for the clips as they are added and live as
// long as the player; the references returned by State() and AddClip() stay valid until then.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/scene/component.h"

namespace engine {

enum class WrapMode : int {
    once = 0,  ///< stop at the end and keep the last pose
    loop = 1,  ///< start again from 0
};

template <>
struct EnumNames<WrapMode> {
    static constexpr std::string_view names[] = {"once", "loop"};
};

/// The playing state of one clip in one player.
class ClipState {
public:
    explicit ClipState(const AnimationClip& clip)
        : wrapMode(clip.loop ? WrapMode::loop : WrapMode::once), clip_(&clip) {}

    float speed = 1;     ///< playback rate; 0 holds the pose, must not be negative
    float time = 0;      ///< seconds into the clip, 0..length (a loop keeps it below the length)
    WrapMode wrapMode;   ///< starts as the clip's own ("loop" in content)
    float weight = 0;    ///< blend weight while playing; Play sets 1

    const std::string& name() const { return clip_->name; }
    const AnimationClip& clip() const { return *clip_; }
    float length() const { return clip_->length; }
    /// time / length: 0 at the start, 1 at the end of a once clip that has finished.
    float normalizedTime() const { return clip_->length > 0 ? time / clip_->length : 0.0f; }
    void SetNormalizedTime(float t) { time = t * clip_->length; }
    bool playing() const { return playing_; }

private:
    friend class ClipPlayer;
    const AnimationClip* clip_;
    bool playing_ = false;
    bool passStart_ = false;     // the next advance begins a pass: an event at time 0 is due
    bool ending_ = false;        // reached its end (or faded out) in this advance; stops after posing
    float fadeTarget_ = 1;       // weight a cross-fade moves toward
    float fadeRate_ = 0;         // weight per second; 0 when not fading
    std::vector<int> trackBones_;  // per track of the clip: index into the player's bones, -1 missing
};

class ClipPlayer : public Component {
    TRAMBOLT_COMPONENT(ClipPlayer)
public:
    /// The clips this player can play (content: a list of clip names).
    std::vector<AssetRef<AnimationClip>> clips;
    /// Runs on real time, for players that move while the game is paused.
    bool unscaled = false;
    /// A clip started at the first tick when no clip is playing by then ("" none).
    std::string playOnStart;

    void Describe(FieldVisitor& v) override {
        v.Field("clips", clips);
        v.Field("unscaled", unscaled);
        v.Field("playOnStart", playOnStart);
    }
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstTick() override;
    void OnAfterFrame() override;

    /// Adds a clip to the list (no-op when one of that name is there) and returns its state.
    ClipState& AddClip(const AnimationClip& clip);
    /// The state of the clip of that name; null when the player has none.
    ClipState* State(std::string_view name);
    const ClipState* State(std::string_view name) const;

    /// Stops the others and plays that clip from 0 at weight 1; false (and nothing changes) when the
    /// player has no clip of that name.
    bool Play(std::string_view name);
    /// Adds the clip when the player lacks it, then plays it.
    void Play(const AnimationClip& clip);
    /// Plays the clip from time 0 at `speed`, looped or once (added when the player lacks it).
    void PlayFromStart(const AnimationClip& clip, float speed, bool loop);
    /// Fades that clip in to weight 1 and every other playing clip out to 0 over `seconds` (the
    /// others stop when they reach 0). A clip that was not playing starts from 0; one that was keeps
    /// its time. `seconds` <= 0 is Play. False when the player has no clip of that name.
    bool CrossFade(std::string_view name, float seconds);
    /// Stops that clip; its time goes back to 0 and the bones keep their pose.
    void Stop(std::string_view name);
    /// Stops every clip.
    void Stop();
    bool IsPlaying(std::string_view name) const;
    /// Whether any clip is playing.
    bool IsPlaying() const;
    /// Length in seconds of the clip of that name; 0 when the player has none.
    float Length(std::string_view name) const;

    /// Advances every playing clip by `seconds` of frame time, poses the bones and sends the events
    /// passed. The animation phase calls it; tests and tools may call it directly.
    void Advance(float seconds);
    /// Poses the bones for the current times without advancing.
    void Sample();
    /// Finds the bones again (after bones were added, removed or renamed, or clips were reloaded).
    void RebindBones();

private:
    struct Bone {
        std::string name;
        Ref<Object> object;
        bool found = false;
        Vec3 restPosition;
        Quat restRotation;
        Vec3 restScale{1, 1, 1};
        uint8_t channels = 0;  // channels some clip animates: 1 position, 2 rotation, 4 scale
    };
    struct Accumulator {
        Vec3 position;
        float positionWeight = 0;
        Quat rotation{0, 0, 0, 0};
        float rotationWeight = 0;
        Vec3 scale;
        float scaleWeight = 0;
    };

    // Makes the states for clips added to `clips` since the last call (const: lookups see them too).
    void SyncStates() const;
    ClipState* FindState(std::string_view name) const;
    static void StopState(ClipState& state);
    void BindIfNeeded();
    void MapTracks(ClipState& state);
    void AdvanceState(ClipState& state, float seconds);
    void CollectEvents(const ClipState& state, float from, float to, bool fromInclusive);
    void Pose();
    void AdvanceByClock();

    mutable std::deque<ClipState> states_;
    mutable std::vector<const AnimationClip*> syncedClips_;  // `clips` as last turned into states
    std::vector<Bone> bones_;
    std::vector<Accumulator> scratch_;
    std::vector<std::string> pendingEvents_;  // messages due, sent after posing
    mutable bool bonesDirty_ = true;
    bool driven_ = false;  // registered with the world's AnimationSystem
};

}  // namespace engine
