#pragma once
// The component registry: type name -> factory. Content loading and copying from a template make
// components through it; a type that is not registered cannot appear in content or be copied.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    template <class T>
    void Register() {
        Add(std::string(T::kTypeName), [] { return std::unique_ptr<Component>(new T()); });
    }
    void Add(std::string typeName, Factory make);
    /// A new component of that type, or null when the name is not registered.
    std::unique_ptr<Component> Make(std::string_view typeName) const;
    bool Has(std::string_view typeName) const;
    std::vector<std::string> Names() const;

    static ComponentRegistry& Global();

private:
    struct Entry {
        std::string name;
        Factory make;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine
