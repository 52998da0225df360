#pragma once
// The one listener of a service's events. The owner sets it and clears it (an empty function)
// before it goes away; from then on it is never called again.
#include <functional>
#include <utility>

namespace platform {

template <class Event>
class ListenerSlot {
public:
    using Listener = std::function<void(const Event&)>;

    /// Replaces the listener; an empty function clears it.
    void Set(Listener listener) { listener_ = std::move(listener); }
    bool IsSet() const { return static_cast<bool>(listener_); }

    /// Calls the listener when there is one. The listener may clear or replace itself meanwhile.
    void Fire(const Event& event) {
        if (!listener_) return;
        Listener current = listener_;
        current(event);
    }

private:
    Listener listener_;
};

}  // namespace platform
