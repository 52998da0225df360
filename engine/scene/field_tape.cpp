/*
 * Copies fields between components by flattening them into a list of typed entries and reading
 * that list back. Describe drives both directions, with TapeWriter appending and TapeReader
 * consuming. Field names are ignored, so position alone links an entry to its field, and Describe
 * must visit the same fields in the same order on both sides.
 */
#include "engine/scene/field_tape.h"

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {

class TapeWriter final : public FieldVisitor {
public:
    explicit TapeWriter(std::vector<FieldTape::Entry>& out) : out_(out) {}
    void Field(std::string_view, bool& v) override { out_.emplace_back(v); }
    void Field(std::string_view, int& v, Range) override { out_.emplace_back(v); }
    void Field(std::string_view, float& v, Range) override { out_.emplace_back(v); }
    void Field(std::string_view, std::string& v) override { out_.emplace_back(v); }
    void Field(std::string_view, Vec2& v, Range) override { out_.emplace_back(v); }
    void Field(std::string_view, Vec3& v, Range) override { out_.emplace_back(v); }
    void Field(std::string_view, Color& v) override { out_.emplace_back(v); }
    // The tape holds a bare pointer that does not follow its target's life, so a recording should
    // be replayed while its targets still exist.
    void Field(std::string_view, ObjectRef& v) override { out_.emplace_back(v.get()); }
    void Field(std::string_view, ComponentRefBase& v) override { out_.emplace_back(v.GetBase()); }
    void Field(std::string_view, AssetRefBase& v) override {
        out_.emplace_back(std::pair<std::string, void*>(v.Name(), v.GetRaw()));
    }
    void Enum(std::string_view, int& v, std::span<const std::string_view>) override { out_.emplace_back(v); }
    void List(std::string_view, ListAccess& list, MaxSize) override {
        // The size goes first so the reader knows how many elements follow: a list of 7, 8, 9
        // becomes the entries 3, 7, 8, 9. Its size_t type keeps it distinct from an int field.
        out_.emplace_back(list.Size());
        for (size_t i = 0; i < list.Size(); ++i) list.VisitElement(i, *this);
    }
    // A struct adds no entry of its own; its fields land directly in the sequence.
    void Struct(std::string_view, void* self, void (*describe)(void*, FieldVisitor&)) override { describe(self, *this); }

private:
    std::vector<FieldTape::Entry>& out_;
};

class TapeReader final : public FieldVisitor {
public:
    // Both remap functions are held by reference, so they must outlive the reader. Ranges and list
    // limits are not checked again on the way in.
    TapeReader(const std::vector<FieldTape::Entry>& in, const std::function<Object*(Object*)>& ro,
               const std::function<Component*(Component*)>& rc)
        : in_(in), remapObject_(ro), remapComponent_(rc) {}
    void Field(std::string_view, bool& v) override { v = Next<bool>(); }
    void Field(std::string_view, int& v, Range) override { v = Next<int>(); }
    void Field(std::string_view, float& v, Range) override { v = Next<float>(); }
    void Field(std::string_view, std::string& v) override { v = Next<std::string>(); }
    void Field(std::string_view, Vec2& v, Range) override { v = Next<Vec2>(); }
    void Field(std::string_view, Vec3& v, Range) override { v = Next<Vec3>(); }
    void Field(std::string_view, Color& v) override { v = Next<Color>(); }
    void Field(std::string_view, ObjectRef& v) override {
        Object* o = Next<Object*>();
        // The remap function is only called for a real object; a null reference stays null.
        v.Reset(o ? remapObject_(o) : nullptr);
    }
    void Field(std::string_view, ComponentRefBase& v) override {
        Component* c = Next<Component*>();
        v.SetBase(c ? remapComponent_(c) : nullptr);
    }
    void Field(std::string_view, AssetRefBase& v) override {
        // Assets are not remapped: the copy gets the same name and pointer as the source.
        auto a = Next<std::pair<std::string, void*>>();
        v.SetRaw(a.first, a.second);
    }
    void Enum(std::string_view, int& v, std::span<const std::string_view>) override { v = Next<int>(); }
    void List(std::string_view, ListAccess& list, MaxSize) override {
        // Resizing comes before the visits so that each recorded element has a slot. A target
        // holding 5 elements shrinks to a recorded 3; reading 5 would eat the entries of later
        // fields.
        list.Resize(Next<size_t>());
        for (size_t i = 0; i < list.Size(); ++i) list.VisitElement(i, *this);
    }
    void Struct(std::string_view, void* self, void (*describe)(void*, FieldVisitor&)) override { describe(self, *this); }

private:
    template <class T>
    T Next() {
        if (at_ >= in_.size()) return T{};
        // The position advances even when the type does not match, so one mismatch yields a
        // default value (0, or null for a pointer) without shifting the fields after it.
        const T* v = std::get_if<T>(&in_[at_++]);
        return v ? *v : T{};
    }
    const std::vector<FieldTape::Entry>& in_;
    const std::function<Object*(Object*)>& remapObject_;
    const std::function<Component*(Component*)>& remapComponent_;
    size_t at_ = 0;
};

void FieldTape::Record(Component& source) {
    // Clearing first lets one tape be reused for another component.
    entries_.clear();
    TapeWriter w(entries_);
    source.Describe(w);
}

void FieldTape::Replay(Component& target, const std::function<Object*(Object*)>& remapObject,
                       const std::function<Component*(Component*)>& remapComponent) const {
    // Each replay has its own reader starting at entry 0, so one recording can fill many targets.
    TapeReader r(entries_, remapObject, remapComponent);
    target.Describe(r);
}

}  // namespace engine
