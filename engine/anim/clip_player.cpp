/*
 * Turns a player's clip list into moving bones: it keeps one state per clip name, moves the
 * playing states through time, blends their keys and writes the result to local transforms. Each
 * advance runs in a fixed order: create missing states, bind bones if needed, move time and
 * collect event messages, pose, retire the states that ended, then send the messages. Ending
 * states are retired after posing so that their last pose is still written. Bones and track
 * indexes are cached behind a dirty flag, and every rebuild replaces both together because the
 * indexes point into the bone list.
 */
#include "engine/anim/clip_player.h"

#include "engine/core/check.h"

#include <cmath>

#include "engine/anim/animation_system.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace engine {

namespace {

// A frame longer than this many passes of a looping clip sends the events of these passes only.
constexpr int kMaxPassesPerAdvance = 16;

// Bits that are combined in a bone's channels; Pose leaves a channel alone when its bit is clear.
constexpr uint8_t kPosition = 1, kRotation = 2, kScale = 4;

float QuatDot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

// The sum is left unnormalized on purpose, so that each clip counts by its weight; Pose normalizes
// once at the end.
Quat AddScaled(Quat sum, Quat q, float w) {
    return {sum.x + q.x * w, sum.y + q.y * w, sum.z + q.z * w, sum.w + q.w * w};
}

// A sum that has cancelled out to nearly zero length has no direction, so a default Quat is
// returned instead of dividing by it.
Quat Normalized(Quat q) {
    float len = std::sqrt(QuatDot(q, q));
    return len > 1e-12f ? Quat{q.x / len, q.y / len, q.z / len, q.w / len} : Quat{};
}

}  // namespace

// The flag records who drives this player: once it is registered, OnAfterFrame must not advance it
// too, or time would pass twice per frame.
void ClipPlayer::OnEnable() {
    if (auto* system = world().GetSystem<AnimationSystem>()) {
        system->Add(*this);
        driven_ = true;
    }
}

void ClipPlayer::OnDisable() {
    if (!driven_) return;
    if (auto* system = world().GetSystem<AnimationSystem>()) system->Remove(*this);
    driven_ = false;
}

// Something already started before the first tick wins over playOnStart.
void ClipPlayer::OnFirstTick() {
    if (playOnStart.empty() || IsPlaying()) return;
    if (!Play(playOnStart))
        Log::Warning("clip player on " + object().Path() + ": no clip '" + playOnStart + "' to play at start");
}

void ClipPlayer::OnAfterFrame() {
    if (!driven_) AdvanceByClock();
}

void ClipPlayer::AdvanceByClock() {
    const Clock& clock = world().clock();
    Advance(unscaled ? clock.unscaledDeltaTime : clock.deltaTime);
}

// --- Clips and states -------------------------------------------------------------------------------

void ClipPlayer::SyncStates() const {
    // Compares pointers in order, so adding, removing, swapping or reordering entries triggers a
    // sync, while an unchanged list costs one pass.
    bool same = syncedClips_.size() == clips.size();
    for (size_t i = 0; same && i < clips.size(); ++i) same = syncedClips_[i] == clips[i].get();
    if (same) return;
    syncedClips_.clear();
    for (const auto& ref : clips) {
        const AnimationClip* clip = ref.get();
        // Null entries are recorded as well, otherwise the comparison above would differ on every
        // call.
        syncedClips_.push_back(clip);
        // States are matched by name: a second clip with a name already present gets no state of
        // its own. States are not removed when their clip leaves the list.
        if (clip && !FindState(clip->name)) {
            states_.emplace_back(*clip);
            bonesDirty_ = true;
        }
    }
}

ClipState* ClipPlayer::FindState(std::string_view name) const {
    for (ClipState& s : states_)
        if (s.name() == name) return &s;
    return nullptr;
}

void ClipPlayer::PlayFromStart(const AnimationClip& clip, float speed, bool loop) {
    ClipState& state = AddClip(clip);
    // Speed and wrap mode are set on the state and stay there, since Play resets neither.
    state.speed = speed;
    state.time = 0;
    state.wrapMode = loop ? WrapMode::loop : WrapMode::once;
    Play(clip.name);
}

ClipState& ClipPlayer::AddClip(const AnimationClip& clip) {
    SyncStates();
    if (ClipState* s = FindState(clip.name)) return *s;
    AssetRef<AnimationClip> ref;
    ref.Set(clip.name, const_cast<AnimationClip*>(&clip));  // the player never changes its clips
    clips.push_back(ref);
    // Mirrors the push to clips, so the next SyncStates sees equal lists and does nothing.
    syncedClips_.push_back(&clip);
    bonesDirty_ = true;
    // The deque keeps references to existing states valid when it grows at the end.
    return states_.emplace_back(clip);
}

ClipState* ClipPlayer::State(std::string_view name) {
    SyncStates();
    return FindState(name);
}

const ClipState* ClipPlayer::State(std::string_view name) const {
    SyncStates();
    return FindState(name);
}

// Resets the state only; no transform is touched, so the bones stay where they were.
void ClipPlayer::StopState(ClipState& s) {
    s.playing_ = false;
    s.ending_ = false;
    s.time = 0;
    s.weight = 0;
    s.fadeRate_ = 0;
}

bool ClipPlayer::Play(std::string_view name) {
    // The lookup comes before anything is stopped, so an unknown name leaves the current clips
    // running.
    ClipState* target = State(name);
    if (!target) return false;
    for (ClipState& s : states_)
        if (&s != target) StopState(s);
    target->time = 0;
    target->weight = 1;
    target->playing_ = true;
    target->ending_ = false;
    // Makes the first advance include events at exactly time 0.
    target->passStart_ = true;
    target->fadeTarget_ = 1;
    target->fadeRate_ = 0;
    return true;
}

void ClipPlayer::Play(const AnimationClip& clip) {
    AddClip(clip);
    Play(clip.name);
}

bool ClipPlayer::CrossFade(std::string_view name, float seconds) {
    if (seconds <= 0) return Play(name);
    ClipState* target = State(name);
    if (!target) return false;
    // Weight per second for a full 0 to 1 change: 0.25 s gives a rate of 4, so a clip now at
    // weight 0.5 is faded out after 0.125 s.
    const float rate = 1.0f / seconds;
    for (ClipState& s : states_) {
        if (&s == target || !s.playing_) continue;
        s.fadeTarget_ = 0;
        s.fadeRate_ = rate;
    }
    // A target that is already playing, even one fading out, keeps its time and weight and just
    // turns back toward 1, which avoids a jump.
    if (!target->playing_) {
        target->time = 0;
        target->weight = 0;
        target->playing_ = true;
        target->ending_ = false;
        target->passStart_ = true;
    }
    target->fadeTarget_ = 1;
    target->fadeRate_ = rate;
    return true;
}

void ClipPlayer::Stop(std::string_view name) {
    if (ClipState* s = State(name)) StopState(*s);
}

void ClipPlayer::Stop() {
    for (ClipState& s : states_) StopState(s);
}

bool ClipPlayer::IsPlaying(std::string_view name) const {
    const ClipState* s = State(name);
    return s && s->playing_;
}

// No sync is needed here: a clip without a state cannot be playing.
bool ClipPlayer::IsPlaying() const {
    for (const ClipState& s : states_)
        if (s.playing_) return true;
    return false;
}

float ClipPlayer::Length(std::string_view name) const {
    const ClipState* s = State(name);
    return s ? s->length() : 0.0f;
}

// --- Time --------------------------------------------------------------------------------------------

void ClipPlayer::Advance(float seconds) {
    SyncStates();
    if (!IsPlaying()) return;
    BindIfNeeded();
    pendingEvents_.clear();
    for (ClipState& s : states_)
        if (s.playing_) AdvanceState(s, seconds);
    Pose();
    for (ClipState& s : states_)
        if (s.ending_) {
            // Unlike StopState this keeps the time, so a finished once clip still reads a
            // normalizedTime of 1.
            s.playing_ = false;
            s.ending_ = false;
            s.fadeRate_ = 0;
        }
    if (pendingEvents_.empty()) return;
    // A handler may play clips here or destroy the object; stop sending once this player is gone.
    std::vector<std::string> events;
    // Sending from a local list lets a handler call Advance, which clears pendingEvents_, without
    // disturbing this loop.
    events.swap(pendingEvents_);
    auto alive = Life().Watch();
    for (const std::string& message : events) {
        if (alive.expired()) return;
        object().SendMessage(message);
    }
}

void ClipPlayer::AdvanceState(ClipState& s, float seconds) {
    Check(s.speed >= 0, "a clip's speed must not be negative");
    // Fades run on frame time without the clip's speed, so a clip held at speed 0 still fades.
    if (s.fadeRate_ > 0) {
        s.weight = MoveTowards(s.weight, s.fadeTarget_, s.fadeRate_ * seconds);
        if (s.weight == s.fadeTarget_) {
            s.fadeRate_ = 0;
            if (s.fadeTarget_ <= 0) s.ending_ = true;  // faded out: posed at weight 0, then stopped
        }
    }
    const float length = s.length();
    const float delta = seconds * std::max(s.speed, 0.0f);
    float from = s.time;
    float to = s.time + delta;
    bool fromInclusive = s.passStart_;
    s.passStart_ = false;
    // A clip without length cannot wrap: the fmod below would divide by zero. Its events at 0 are
    // sent on the first advance only, and a looping one goes on playing.
    if (length <= 0) {
        CollectEvents(s, 0, 0, fromInclusive);
        s.time = 0;
        if (s.wrapMode == WrapMode::once) s.ending_ = true;
        return;
    }
    if (s.wrapMode == WrapMode::loop) {
        int passes = 0;
        // Each pass is closed at the length and the next opens at 0 inclusive. With length 1, time
        // 0.9 and delta 0.3, events in (0.9, 1] are collected, then those in [0, 0.2], and time
        // becomes 0.2.
        while (to >= length && passes < kMaxPassesPerAdvance) {
            CollectEvents(s, from, length, fromInclusive);
            to -= length;
            from = 0;
            fromInclusive = true;
            ++passes;
        }
        // Reached only when the pass limit ran out: length 0.1 and delta 2.05 from 0 leave 0.45
        // after 16 passes, which folds to about 0.05 without events for the skipped passes.
        if (to >= length) to = std::fmod(to, length);
        CollectEvents(s, from, to, fromInclusive);
        s.time = to;
        return;
    }
    if (to >= length) {
        to = length;
        s.ending_ = true;
    }
    CollectEvents(s, from, to, fromInclusive);
    s.time = to;
}

// The range excludes its start unless a pass begins there, so an event exactly where one advance
// stops is not sent again by the next.
void ClipPlayer::CollectEvents(const ClipState& s, float from, float to, bool fromInclusive) {
    for (const ClipEvent& e : s.clip().events) {
        if (e.time > to) break;  // events are in time order
        if (e.time > from || (fromInclusive && e.time == from)) pendingEvents_.push_back(e.message);
    }
}

// --- Bones -------------------------------------------------------------------------------------------

void ClipPlayer::RebindBones() { bonesDirty_ = true; }

void ClipPlayer::BindIfNeeded() {
    // A destroyed bone may have been replaced; a clip reloaded in place may have other tracks.
    for (const Bone& b : bones_)
        if (b.found && !b.object) bonesDirty_ = true;
    // Only the track count is compared, so a reloaded clip with the same number of tracks needs
    // RebindBones.
    for (const ClipState& s : states_)
        if (s.playing_ && s.trackBones_.size() != s.clip().tracks.size()) bonesDirty_ = true;
    if (!bonesDirty_) return;
    // Built beside the old list, which is still needed below for rest poses and for deciding on
    // warnings.
    std::vector<Bone> bones;
    auto indexOf = [&](const std::string& name) {
        for (size_t i = 0; i < bones.size(); ++i)
            if (bones[i].name == name) return static_cast<int>(i);
        return -1;
    };
    for (const ClipState& s : states_)
        for (const BoneTrack& t : s.clip().tracks) {
            int i = indexOf(t.bone);
            if (i < 0) {
                i = static_cast<int>(bones.size());
                bones.push_back({});
                bones.back().name = t.bone;
            }
            Bone& b = bones[i];
            b.channels |= (t.position.empty() ? 0 : kPosition) | (t.rotation.empty() ? 0 : kRotation) |
                          (t.scale.empty() ? 0 : kScale);
        }
    for (Bone& b : bones) {
        const Bone* old = nullptr;
        for (const Bone& o : bones_)
            if (o.name == b.name) old = &o;
        Object* found = object().FindDescendant(b.name);
        b.object.Reset(found);
        b.found = found != nullptr;
        if (!found) {
            // Warns on the first miss or when a bone that was there has gone, not on each later
            // rebind.
            if (!old || old->found)
                Log::Warning("clip player on " + object().Path() + ": no bone '" + b.name + "' under it");
            continue;
        }
        // Its transform may hold an animated pose by now, and reading that as the rest pose would
        // make the bone drift.
        if (old && old->object.get() == found) {  // the same bone keeps the rest pose it had
            b.restPosition = old->restPosition;
            b.restRotation = old->restRotation;
            b.restScale = old->restScale;
            continue;
        }
        const Transform& tr = found->transform();
        b.restPosition = tr.localPosition();
        b.restRotation = tr.localRotation();
        b.restScale = tr.localScale();
    }
    bones_ = std::move(bones);
    for (ClipState& s : states_) MapTracks(s);
    bonesDirty_ = false;
}

void ClipPlayer::MapTracks(ClipState& s) {
    s.trackBones_.clear();
    for (const BoneTrack& t : s.clip().tracks) {
        int index = -1;
        for (size_t i = 0; i < bones_.size(); ++i)
            if (bones_[i].name == t.bone) index = bones_[i].found ? static_cast<int>(i) : -1;
        // One entry per track, found or not, because Pose requires the sizes to match.
        s.trackBones_.push_back(index);
    }
}

// Collects and sends no events, and changes no state's time or weight.
void ClipPlayer::Sample() {
    SyncStates();
    BindIfNeeded();
    Pose();
}

void ClipPlayer::Pose() {
    scratch_.assign(bones_.size(), Accumulator{});
    bool any = false;
    for (const ClipState& s : states_) {
        if (!s.playing_ || s.weight <= 0 || s.trackBones_.size() != s.clip().tracks.size()) continue;
        any = true;
        const float w = s.weight;
        const auto& tracks = s.clip().tracks;
        for (size_t k = 0; k < tracks.size(); ++k) {
            const int b = s.trackBones_[k];
            if (b < 0) continue;
            Accumulator& a = scratch_[b];
            const BoneTrack& t = tracks[k];
            if (!t.position.empty()) {
                a.position += SampleKeys(t.position, s.time) * w;
                a.positionWeight += w;
            }
            if (!t.rotation.empty()) {
                Quat q = Quat::Euler(SampleKeys(t.rotation, s.time));
                // q and -q are the same rotation: blend the one on the side of what is summed so far.
                if (a.rotationWeight > 0 && QuatDot(a.rotation, q) < 0) q = {-q.x, -q.y, -q.z, -q.w};
                a.rotation = AddScaled(a.rotation, q, w);
                a.rotationWeight += w;
            }
            if (!t.scale.empty()) {
                a.scale += SampleKeys(t.scale, s.time) * w;
                a.scaleWeight += w;
            }
        }
    }
    // With nothing contributing, the bones keep their last pose instead of snapping back to rest.
    if (!any) return;
    for (size_t i = 0; i < bones_.size(); ++i) {
        const Bone& b = bones_[i];
        Object* o = b.object.get();
        if (!o) continue;
        const Accumulator& a = scratch_[i];
        Transform& tr = o->transform();
        if (b.channels & kPosition) {
            float w = a.positionWeight;
            // Weights summing to 1 or more are averaged; below that, rest fills the gap. One clip
            // at weight 0.25 with y 2 over a rest y of 1 gives 0.5 + 0.75 = 1.25, and a total of 0
            // gives pure rest.
            tr.SetLocalPosition(w >= 1 ? a.position / w : a.position + b.restPosition * (1 - w));
        }
        if (b.channels & kRotation) {
            float w = a.rotationWeight;
            Quat rest = b.restRotation;
            // Rest gets the same sign treatment as the clips, so that the blend takes the short
            // way round.
            if (w > 0 && QuatDot(a.rotation, rest) < 0) rest = {-rest.x, -rest.y, -rest.z, -rest.w};
            // No division by the weight is needed, as normalizing removes any common factor.
            tr.SetLocalRotation(Normalized(w >= 1 ? a.rotation : AddScaled(a.rotation, rest, 1 - w)));
        }
        if (b.channels & kScale) {
            float w = a.scaleWeight;
            tr.SetLocalScale(w >= 1 ? a.scale / w : a.scale + b.restScale * (1 - w));
        }
    }
}

}  // namespace engine
