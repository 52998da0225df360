#pragma once
// A small typed signal for news that travels upward: a lower part emits it ("a coin was taken", "the
// run is over") without knowing who listens; a higher part connects to it with an owner (anything
// with a LifeToken: a component, an object) and is disconnected when that owner dies.
//
// Main thread only. A receiver connected while the signal is being emitted first hears the next
// emission; a receiver whose owner dies during an emission is not called after that.
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

template <class... Args>
class Signal {
public:
    using Receiver = std::function<void(Args...)>;

    /// Connects `receiver` for as long as `owner` lives.
    template <class Owner>
    void Connect(const Owner& owner, Receiver receiver) {
        Connect(owner.Life(), std::move(receiver));
    }
    void Connect(const LifeToken& life, Receiver receiver) { receivers_.push_back({life.Watch(), std::move(receiver)}); }

    /// Calls every live receiver in the order they connected; returns how many heard it.
    size_t Emit(Args... args) {
        const size_t count = receivers_.size();
        size_t heard = 0;
        ++depth_;
        for (size_t i = 0; i < count && i < receivers_.size(); ++i) {
            if (receivers_[i].owner.expired()) continue;
            Receiver call = receivers_[i].call;  // a copy: the receiver may connect or disconnect others
            call(args...);
            ++heard;
        }
        if (--depth_ == 0) Prune();  // only the outermost emission may reorder the list
        return heard;
    }

    /// Whether any live receiver is connected.
    bool HasReceivers() const {
        for (const Entry& e : receivers_)
            if (!e.owner.expired()) return true;
        return false;
    }

    /// Drops every receiver (tests reset the game's statics with this).
    void Clear() { receivers_.clear(); }

private:
    struct Entry {
        std::weak_ptr<char> owner;
        Receiver call;
    };
    void Prune() {
        std::erase_if(receivers_, [](const Entry& e) { return e.owner.expired(); });
    }
    std::vector<Entry> receivers_;
    int depth_ = 0;
};

}  // namespace engine
