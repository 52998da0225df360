#pragma once
// One description of a component's fields, shared by content loading, copying from a template and
// state dumps. A component lists its fields once in Describe(FieldVisitor&); each visitor does its job
// (read JSON, record and replay for a copy, write JSON) field by field.
//
// Every number content can set is bounded: a field declares the values it accepts with a Range
// (`v.Field("segments", segments, Range{3, 256})`), and a field declared without one takes the
// default of its kind (kDefaultIntRange, kDefaultFloatRange; vectors per component). Lists hold at
// most kDefaultMaxListSize elements unless declared with a MaxSize. Sizes, counts and durations
// that drive allocations or loops declare tighter ranges of their own.
#include <concepts>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class Object;
class Component;
class FieldVisitor;

/// A reference to a scene object or template, written in content as a path.
using ObjectRef = Ref<Object>;

/// A reference to a component of a given type; content names the object's path, the type is implied.
class ComponentRefBase {
public:
    virtual ~ComponentRefBase() = default;
    virtual bool Accepts(const Component* c) const = 0;
    virtual std::string_view TypeName() const = 0;
    Component* GetBase() const { return ref_.get(); }
    void SetBase(Component* c) { ref_.Reset(c); }
    Component* RawBase() const { return ref_.raw(); }

protected:
    Ref<Component> ref_;
};

/// A reference to a named asset (sound clip, sprite, font, ...) looked up in the asset registry by kind.
class AssetRefBase {
public:
    virtual ~AssetRefBase() = default;
    virtual std::string_view Kind() const = 0;
    const std::string& Name() const { return name_; }
    void* GetRaw() const { return ptr_; }
    void SetRaw(std::string name, void* p) {
        name_ = std::move(name);
        ptr_ = p;
    }

protected:
    std::string name_;
    void* ptr_ = nullptr;
};

/// Typed view over a list so that visitors can size it and visit each element.
class ListAccess {
public:
    virtual ~ListAccess() = default;
    virtual size_t Size() const = 0;
    virtual void Resize(size_t n) = 0;
    virtual void VisitElement(size_t i, FieldVisitor& v) = 0;
};

/// A plain struct with fields: `void Describe(FieldVisitor&)`.
template <class T>
concept Describable = requires(T t, FieldVisitor& v) { t.Describe(v); };

/// Names of an enumeration's values, in order from 0; enums are written by name in content.
template <class E>
struct EnumNames;  // specialise: static constexpr std::string_view names[] = {...};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::names; };

/// The values a number field accepts, both ends included. Content outside it fails to load.
struct Range {
    double min = 0;
    double max = 0;
    bool Contains(double v) const { return v >= min && v <= max; }  // false for NaN
};

/// Whole-number fields declared without a range.
inline constexpr Range kDefaultIntRange{-1'000'000, 1'000'000};
/// Number fields (and each component of a vector) declared without a range; always finite.
inline constexpr Range kDefaultFloatRange{-1e6, 1e6};
/// Each channel of a colour.
inline constexpr Range kColorRange{0, 1};
/// Common declared ranges: sizes and lengths in metres, durations in seconds, shares of a whole.
inline constexpr Range kSizeRange{0, 10'000};
inline constexpr Range kDurationRange{0, 3600};
inline constexpr Range kShareRange{0, 1};

/// The most elements a list field accepts.
struct MaxSize {
    size_t n = 0;
};
inline constexpr MaxSize kDefaultMaxListSize{4096};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void Field(std::string_view name, bool& v) = 0;
    virtual void Field(std::string_view name, int& v, Range range) = 0;
    virtual void Field(std::string_view name, float& v, Range range) = 0;
    virtual void Field(std::string_view name, std::string& v) = 0;
    /// `range` bounds each component.
    virtual void Field(std::string_view name, Vec2& v, Range range) = 0;
    virtual void Field(std::string_view name, Vec3& v, Range range) = 0;
    virtual void Field(std::string_view name, Color& v) = 0;
    virtual void Field(std::string_view name, ObjectRef& v) = 0;
    virtual void Field(std::string_view name, ComponentRefBase& v) = 0;
    virtual void Field(std::string_view name, AssetRefBase& v) = 0;
    /// An int-backed enumeration written by name.
    virtual void Enum(std::string_view name, int& v, std::span<const std::string_view> names) = 0;
    virtual void List(std::string_view name, ListAccess& list, MaxSize maxSize) = 0;
    /// A nested struct: `describe` visits its fields.
    virtual void Struct(std::string_view name, void* self, void (*describe)(void*, FieldVisitor&)) = 0;

    void Field(std::string_view name, int& v) { Field(name, v, kDefaultIntRange); }
    void Field(std::string_view name, float& v) { Field(name, v, kDefaultFloatRange); }
    void Field(std::string_view name, Vec2& v) { Field(name, v, kDefaultFloatRange); }
    void Field(std::string_view name, Vec3& v) { Field(name, v, kDefaultFloatRange); }

    template <NamedEnum E>
    void Field(std::string_view name, E& e) {
        int v = static_cast<int>(e);
        Enum(name, v, std::span<const std::string_view>(EnumNames<E>::names));
        e = static_cast<E>(v);
    }
    template <Describable S>
    void Field(std::string_view name, S& s) {
        Struct(name, &s, [](void* p, FieldVisitor& v) { static_cast<S*>(p)->Describe(v); });
    }
    template <class T>
    void Field(std::string_view name, std::vector<T>& vec, MaxSize maxSize = kDefaultMaxListSize);
};

namespace detail {
template <class T>
class VectorAccess final : public ListAccess {
public:
    explicit VectorAccess(std::vector<T>& v) : vec_(v) {}
    size_t Size() const override { return vec_.size(); }
    void Resize(size_t n) override { vec_.resize(n); }
    void VisitElement(size_t i, FieldVisitor& v) override {
        if constexpr (std::is_same_v<T, bool>) {
            bool b = vec_[i];
            v.Field("", b);
            vec_[i] = b;
        } else {
            v.Field("", vec_[i]);
        }
    }

private:
    std::vector<T>& vec_;
};
}  // namespace detail

template <class T>
void FieldVisitor::Field(std::string_view name, std::vector<T>& vec, MaxSize maxSize) {
    detail::VectorAccess<T> access(vec);
    List(name, access, maxSize);
}

/// A typed component reference field.
template <class T>
class ComponentRef final : public ComponentRefBase {
public:
    ComponentRef() = default;
    ComponentRef(T* c) { SetBase(c); }
    T* get() const { return static_cast<T*>(GetBase()); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool Accepts(const Component* c) const override { return dynamic_cast<const T*>(c) != nullptr; }
    std::string_view TypeName() const override { return T::kTypeName; }
};

/// A typed asset reference field; `T::kAssetKind` names the registry it is looked up in.
template <class T>
class AssetRef final : public AssetRefBase {
public:
    T* get() const { return static_cast<T*>(GetRaw()); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void Set(std::string name, T* p) { SetRaw(std::move(name), p); }
    std::string_view Kind() const override { return T::kAssetKind; }
};

}  // namespace engine
