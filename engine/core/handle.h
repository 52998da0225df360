#pragma once
// Non-owning references that read as null once their target is gone.
//
// Everything that can die (scene objects, components) owns a LifeToken. A Ref<T> keeps a weak view of
// that token beside the raw pointer, so a reference held across frames never dangles: after the target
// is destroyed, get() returns nullptr.
#include <memory>

namespace engine {

class LifeToken {
public:
    LifeToken() : alive_(std::make_shared<char>(1)) {}
    LifeToken(const LifeToken&) : LifeToken() {}  // a copy is a new life
    LifeToken& operator=(const LifeToken&) { return *this; }
    /// Ends the life: every Ref to the owner reads as null from now on.
    void End() { alive_.reset(); }
    bool Alive() const { return alive_ != nullptr; }
    std::weak_ptr<char> Watch() const { return alive_; }

private:
    std::shared_ptr<char> alive_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U>
    Ref(const Ref<U>& other) : ptr_(other.ptr_), life_(other.life_) {}

    void Reset(T* target = nullptr) {
        ptr_ = target;
        life_ = target ? target->Life().Watch() : std::weak_ptr<char>{};
    }
    T* get() const { return (ptr_ && !life_.expired()) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    /// The pointer as stored, even when the target is gone; only for identity (maps, remapping).
    T* raw() const { return ptr_; }

private:
    template <class U>
    friend class Ref;
    T* ptr_ = nullptr;
    std::weak_ptr<char> life_;
};

}  // namespace engine
