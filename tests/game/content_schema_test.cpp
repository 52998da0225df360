// Every number a component lets content set is bounded: for each component type the engine and
// the game register, each numeric field (and each list's length) loads at both ends of its range
// and fails one step outside with a message naming the file, the object, the field and the range.
// The cases come from the components' own field descriptions, so a new field is covered as soon
// as it is declared.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/content_library.h"
#include "engine/content/engine_components.h"
#include "engine/scene/component.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "game/game_components.h"

using namespace engine;
using Json = nlohmann::json;

namespace {

// A field's place inside a component: keys of nested objects, "[]" for the first element of a list.
using Path = std::vector<std::string>;

enum class Kind { whole, number, vec2, vec3, color, list };

struct NumericField {
    std::string type;
    Path path;
    Kind kind;
    Range range;
    size_t maxSize = 0;  // lists
    Json element;        // lists: one element as its defaults are written
};

std::string PathText(const Path& path) {
    std::string s;
    for (const std::string& step : path) {
        if (step == "[]") s += "[0]";
        else s += (s.empty() ? "" : ".") + step;
    }
    return s;
}

Path Child(Path path, std::string_view name) {
    if (!name.empty()) path.emplace_back(name);
    return path;
}

// Writes a component's (or an element's) current values as content would give them.
class DefaultWriter final : public FieldVisitor {
public:
    Json out = Json::object();
    void Field(std::string_view n, bool& v) override { Put(n, v); }
    void Field(std::string_view n, int& v, Range) override { Put(n, v); }
    void Field(std::string_view n, float& v, Range) override { Put(n, v); }
    void Field(std::string_view n, std::string& v) override { Put(n, v); }
    void Field(std::string_view n, Vec2& v, Range) override { Put(n, Json{v.x, v.y}); }
    void Field(std::string_view n, Vec3& v, Range) override { Put(n, Json{v.x, v.y, v.z}); }
    void Field(std::string_view n, Color& v) override { Put(n, Json{v.r, v.g, v.b, v.a}); }
    void Field(std::string_view n, ObjectRef&) override { Put(n, nullptr); }
    void Field(std::string_view n, ComponentRefBase&) override { Put(n, nullptr); }
    void Field(std::string_view n, AssetRefBase&) override { Put(n, nullptr); }
    void Enum(std::string_view n, int& v, std::span<const std::string_view>) override { Put(n, v); }
    void List(std::string_view n, ListAccess& list, MaxSize) override {
        Json items = Json::array();
        for (size_t i = 0; i < list.Size(); ++i) {
            DefaultWriter w;
            list.VisitElement(i, w);
            items.push_back(w.out);
        }
        Put(n, items);
    }
    void Struct(std::string_view n, void* self, void (*describe)(void*, FieldVisitor&)) override {
        DefaultWriter w;
        describe(self, w);
        Put(n, w.out);
    }

private:
    void Put(std::string_view n, Json v) {
        if (n.empty()) out = std::move(v);
        else out[std::string(n)] = std::move(v);
    }
};

// Lists every numeric field of a component with its declared range, descending into structs and
// into the first element of each list (made when the list is empty).
class SchemaWalker final : public FieldVisitor {
public:
    SchemaWalker(std::string type, std::vector<NumericField>& out) : type_(std::move(type)), out_(out) {}
    void Field(std::string_view, bool&) override {}
    void Field(std::string_view n, int&, Range r) override { Add(n, Kind::whole, r); }
    void Field(std::string_view n, float&, Range r) override { Add(n, Kind::number, r); }
    void Field(std::string_view, std::string&) override {}
    void Field(std::string_view n, Vec2&, Range r) override { Add(n, Kind::vec2, r); }
    void Field(std::string_view n, Vec3&, Range r) override { Add(n, Kind::vec3, r); }
    void Field(std::string_view n, Color&) override { Add(n, Kind::color, kColorRange); }
    void Field(std::string_view, ObjectRef&) override {}
    void Field(std::string_view, ComponentRefBase&) override {}
    void Field(std::string_view, AssetRefBase&) override {}
    void Enum(std::string_view n, int&, std::span<const std::string_view> names) override {
        Add(n, Kind::whole, {0, static_cast<double>(names.size()) - 1});
    }
    void List(std::string_view n, ListAccess& list, MaxSize maxSize) override {
        if (list.Size() == 0) list.Resize(1);
        DefaultWriter w;
        list.VisitElement(0, w);
        out_.push_back({type_, Child(path_, n), Kind::list, {}, maxSize.n, w.out});
        if (path_.size() > 16) return;  // a type that holds a list of itself
        Path saved = path_;
        path_ = Child(path_, n);
        path_.push_back("[]");
        list.VisitElement(0, *this);
        path_ = saved;
    }
    void Struct(std::string_view n, void* self, void (*describe)(void*, FieldVisitor&)) override {
        Path saved = path_;
        path_ = Child(path_, n);
        describe(self, *this);
        path_ = saved;
    }

private:
    void Add(std::string_view n, Kind kind, Range r) { out_.push_back({type_, Child(path_, n), kind, r, 0, {}}); }
    std::string type_;
    std::vector<NumericField>& out_;
    Path path_;
};

// `value` placed at `path` inside a component's JSON object.
Json Place(const Path& path, size_t at, const Json& value) {
    if (at == path.size()) return value;
    if (path[at] == "[]") return Json::array({Place(path, at + 1, value)});
    return Json{{path[at], Place(path, at + 1, value)}};
}

// The value a field of `kind` takes when every number in it is `x`.
Json ValueOf(const NumericField& f, double x) {
    switch (f.kind) {
        case Kind::vec2: return Json{x, x};
        case Kind::vec3: return Json{x, x, x};
        case Kind::color: return Json{x, x, x, x};
        case Kind::whole: return Json(static_cast<int64_t>(x));
        default: return Json(x);
    }
}

std::string Number(double v) {
    char buf[64];
    auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed).ptr;
    return std::string(buf, end);
}

std::vector<NumericField> RegisteredNumericFields() {
    ComponentRegistry registry;
    RegisterEngineComponents(registry);
    RegisterGameComponents(registry);
    std::vector<NumericField> fields;
    for (const std::string& type : registry.Names()) {
        std::unique_ptr<Component> c = registry.Make(type);
        SchemaWalker walker(type, fields);
        c->Describe(walker);
    }
    return fields;
}

class ContentSchemaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterEngineComponents(ComponentRegistry::Global());
        RegisterGameComponents(ComponentRegistry::Global());
    }

    // Loads one template holding one component of `type` whose field at `path` is `value`; the
    // error, or "" and the field's value as the loaded component writes it.
    static std::string Load(const std::string& type, const Path& path, const Json& value, Json* loaded = nullptr) {
        Json component = Place(path, 0, value);
        component["type"] = type;
        Json doc = {{"templates", Json::array({{{"name", "T"}, {"components", Json::array({component})}}})}};
        World world;
        ContentLibrary library("unused");
        std::string error;
        if (!library.LoadTemplatesText(world, doc.dump(), "templates/schema.json", error)) return error;
        if (loaded)
            for (auto& c : library.FindTemplate("T")->components())
                if (c->TypeName() == type) {
                    DefaultWriter w;
                    c->Describe(w);
                    *loaded = w.out;
                    for (const std::string& step : path) *loaded = step == "[]" ? (*loaded)[0] : (*loaded)[step];
                }
        return "";
    }
};

TEST_F(ContentSchemaTest, EveryRegisteredTypeDeclaresNumericFields) {
    const std::vector<NumericField> fields = RegisteredNumericFields();
    // The walk reaches into the types that drive allocations.
    auto has = [&](const std::string& type, const std::string& path) {
        return std::any_of(fields.begin(), fields.end(),
                           [&](const NumericField& f) { return f.type == type && PathText(f.path) == path; });
    };
    EXPECT_TRUE(has("MeshRenderer", "segments"));
    EXPECT_TRUE(has("MeshRenderer", "tilesZ"));
    EXPECT_TRUE(has("CreatePoolTerrains", "listSceneTerrain"));
    EXPECT_TRUE(has("CreatePoolTerrains", "listSceneTerrain[0].listTerrain"));
    EXPECT_GT(fields.size(), 100u);
    for (const NumericField& f : fields) {
        if (f.kind == Kind::list) {
            EXPECT_GT(f.maxSize, 0u) << f.type << " " << PathText(f.path);
            continue;
        }
        EXPECT_TRUE(std::isfinite(f.range.min) && std::isfinite(f.range.max) && f.range.min <= f.range.max)
            << f.type << " " << PathText(f.path);
    }
}

TEST_F(ContentSchemaTest, EveryNumericFieldLoadsAtItsBoundsAndFailsOneStepOutside) {
    for (const NumericField& f : RegisteredNumericFields()) {
        const std::string field = PathText(f.path);
        SCOPED_TRACE(f.type + " " + field);
        const std::string where = "templates/schema.json: object 'T', component " + f.type + ", field '" + field + "'";
        if (f.kind == Kind::list) {
            EXPECT_EQ(Load(f.type, f.path, Json(std::vector<Json>(f.maxSize, f.element))), "");
            const std::string error = Load(f.type, f.path, Json(std::vector<Json>(f.maxSize + 1, f.element)));
            EXPECT_EQ(error.rfind(where + ": ", 0), 0u) << error;
            EXPECT_NE(error.find("0.." + std::to_string(f.maxSize) + " elements"), std::string::npos) << error;
            continue;
        }
        // One step outside: the next whole number for whole numbers, else the next double.
        const bool whole = f.kind == Kind::whole;
        const double below = whole ? f.range.min - 1 : std::nextafter(f.range.min, -INFINITY);
        const double above = whole ? f.range.max + 1 : std::nextafter(f.range.max, INFINITY);
        for (double bound : {f.range.min, f.range.max}) {
            Json loaded;
            EXPECT_EQ(Load(f.type, f.path, ValueOf(f, bound), &loaded), "") << bound;
            // The field holds the bound (as a float where it is one), not a value cut or clamped.
            if (whole) {
                EXPECT_EQ(loaded, ValueOf(f, bound));
            } else {
                const Json flat = loaded.is_array() ? loaded : Json::array({loaded});
                for (const Json& x : flat) EXPECT_EQ(x.get<float>(), static_cast<float>(bound)) << loaded;
            }
        }
        for (double outside : {below, above}) {
            const std::string error = Load(f.type, f.path, ValueOf(f, outside));
            EXPECT_EQ(error.rfind(where + ": ", 0), 0u) << outside << ": " << error;
            EXPECT_NE(error.find(" in " + Number(f.range.min) + ".." + Number(f.range.max)), std::string::npos)
                << error;
        }
    }
}

}  // namespace
