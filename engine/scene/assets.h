#pragma once
// Named assets by kind ("sound", "sprite", "font", ...). Content refers to them by name; the code
// that makes them (sound synthesis, sprite drawing, font loading) registers them here at start.
// The registry does not own them.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetRegistry {
public:
    void Add(std::string_view kind, std::string name, void* asset);
    void* Find(std::string_view kind, std::string_view name) const;
    template <class T>
    T* Find(std::string_view name) const {
        return static_cast<T*>(Find(T::kAssetKind, name));
    }
    template <class T>
    void Add(T* asset, std::string name) {
        Add(T::kAssetKind, std::move(name), asset);
    }
    std::vector<std::string> Names(std::string_view kind) const;
    void Clear() { entries_.clear(); }

    static AssetRegistry& Global();

private:
    struct Entry {
        std::string kind, name;
        void* asset;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine
