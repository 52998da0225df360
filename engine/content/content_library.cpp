/*
 * Turns JSON content into objects of a World. Text is parsed into a document; ContentBuilder walks
 * it, makes objects and components, and lets a JsonReader fill each component's fields. References
 * to objects arrive as paths, wait in a queue, and are resolved once their targets can exist.
 * ContentLibrary runs the loads and keeps the built templates between them, so templates have to
 * be loaded before the scenes that use them. Prefetch may read and parse the files on a thread
 * beforehand; objects are made only in the load and build calls. Only the first error of a load is
 * reported.
 */
#include "engine/content/content_library.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/content_text.h"
#include "engine/core/log.h"
#include "engine/scene/assets.h"
#include "engine/scene/layers.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace engine {

using Json = nlohmann::json;

namespace {

// Templates built inside templates, deepest chain.
constexpr size_t kMaxTemplateNesting = 32;
// Objects one load (the templates, or one scene) may make, copies of templates counted in full.
constexpr size_t kMaxObjectsPerLoad = 100'000;

// Text that CheckContentText refuses never reaches the parser. The narrower parse_error has to be
// caught before its base class, or its byte position would be lost from the message.
bool ParseJson(const std::string& text, const std::string& file, Json& out, std::string& error) {
    if (!CheckContentText(text, file, error)) return false;
    try {
        out = Json::parse(text, nullptr, true, /*ignore_comments=*/true);
        return true;
    } catch (const Json::parse_error& e) {
        error = file + ": not valid JSON (byte " + std::to_string(e.byte) + "): " + e.what();
    } catch (const Json::exception& e) {  // a number too large for a double, for one
        error = file + ": not valid JSON: " + e.what();
    }
    return false;
}

// A number for messages, in the fewest digits that read back as the same double.
std::string NumberText(double v) {
    char buf[400];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

// A value as the message quotes it, cut short when long.
std::string Shown(const Json& j) {
    std::string s = j.dump();
    return s.size() <= 40 ? s : s.substr(0, 37) + "...";
}

std::string RangeText(Range r) { return NumberText(r.min) + ".." + NumberText(r.max); }

// The value of a JSON number as a double, compared with a range before it is narrowed: a whole
// number of any size (up to 2^64) lands far enough outside every range to be refused.
double NumberOf(const Json& j) {
    // Unsigned has to be tested first: is_number_integer is true for unsigned values too, and
    // reading 2^64 - 1 as int64_t would give -1, which a range may well accept.
    if (j.is_number_unsigned()) return static_cast<double>(j.get<uint64_t>());
    if (j.is_number_integer()) return static_cast<double>(j.get<int64_t>());
    return j.get<double>();
}

// A finite number within `range`; a float field narrows it only after this check.
bool IsNumberIn(const Json& j, Range range) { return j.is_number() && std::isfinite(NumberOf(j)) && range.Contains(NumberOf(j)); }

// Callers check the list's length and its numbers first; nothing is checked here.
float Float(const Json& list, size_t i) { return static_cast<float>(NumberOf(list[i])); }

// Where a message points: the file, the object path and the field.
struct Where {
    std::string file;
    std::string objectPath;
    std::string component;
    // With every part set this reads "scenes/a.json: object 'Road/Sign', component Spin, field
    // 'speed'"; an empty component or field is left out.
    std::string Text(const std::string& field) const {
        std::string s = file + ": object '" + objectPath + "'";
        if (!component.empty()) s += ", component " + component;
        if (!field.empty()) s += ", field '" + field + "'";
        return s;
    }
};

// A reference that has been read but not yet resolved. One of the two pointers is set, and it
// points at the field inside a component, so that field must stay in place until ResolveFrom has
// written it. `holder` is where a relative path starts.
struct PendingRef {
    ObjectRef* objectRef = nullptr;
    ComponentRefBase* componentRef = nullptr;
    std::string path;
    Object* holder = nullptr;
    std::string where;  // "file: object ..., field ..."
};

// "#FF8000" gives 255, 128, 0 and, with no fourth pair, alpha 255. Both letter cases are accepted,
// and `c` is written only when every digit was good.
bool ParseHexColor(const std::string& s, Color& c) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    auto hex = [&](size_t i, int& out) {
        out = 0;
        for (size_t k = i; k < i + 2; ++k) {
            char ch = s[k];
            int d = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
            if (d < 0) return false;
            out = out * 16 + d;
        }
        return true;
    };
    int r, g, b, a = 255;
    if (!hex(1, r) || !hex(3, g) || !hex(5, b) || (s.size() == 9 && !hex(7, a))) return false;
    c = Color::FromBytes(r, g, b, a);
    return true;
}

// Reads a component's (or struct's) fields from a JSON object; only keys present change a field.
class JsonReader final : public FieldVisitor {
public:
    JsonReader(const Json& node, Where where, Object* holder, std::vector<PendingRef>& pending, std::string& error)
        : where_(std::move(where)), holder_(holder), pending_(pending), error_(error) {
        // The bottom frame is the component's own JSON object. Struct and List push a frame for
        // each level they enter, and Get, FieldPath and Fail work on the top one.
        frames_.push_back({&node, {}, ""});
    }

    /// After Describe: every key of the component must have been a field.
    void CheckUnknownKeys(std::initializer_list<const char*> allowed) { CheckFrame(frames_.back(), allowed); }

    void Field(std::string_view name, bool& v) override {
        // The pattern of all the Field overloads: Get gives null for an absent key or after an
        // earlier error, and the field then keeps the value it has. For a copy of a template that
        // is the template's value.
        if (const Json* j = Get(name)) {
            if (!j->is_boolean()) return Fail(name, "expects true or false");
            v = j->get<bool>();
        }
    }
    void Field(std::string_view name, int& v, Range range) override {
        if (const Json* j = Get(name)) {
            if (!j->is_number_integer() || !range.Contains(NumberOf(*j)))
                return Fail(name, "expects a whole number in " + RangeText(range) + ", not " + Shown(*j));
            v = static_cast<int>(j->get<int64_t>());
        }
    }
    void Field(std::string_view name, float& v, Range range) override {
        if (const Json* j = Get(name)) {
            if (!IsNumberIn(*j, range)) return Fail(name, "expects a number in " + RangeText(range) + ", not " + Shown(*j));
            v = static_cast<float>(NumberOf(*j));
        }
    }
    void Field(std::string_view name, std::string& v) override {
        if (const Json* j = Get(name)) {
            if (!j->is_string()) return Fail(name, "expects a text");
            v = j->get<std::string>();
        }
    }
    void Field(std::string_view name, Vec2& v, Range range) override {
        if (const Json* j = Get(name)) {
            if (!IsNumbers(*j, 2, 2, range))
                return Fail(name, "expects [x, y], each in " + RangeText(range) + ", not " + Shown(*j));
            v = {Float(*j, 0), Float(*j, 1)};
        }
    }
    void Field(std::string_view name, Vec3& v, Range range) override {
        if (const Json* j = Get(name)) {
            if (!IsNumbers(*j, 3, 3, range))
                return Fail(name, "expects [x, y, z], each in " + RangeText(range) + ", not " + Shown(*j));
            v = {Float(*j, 0), Float(*j, 1), Float(*j, 2)};
        }
    }
    void Field(std::string_view name, Color& v) override {
        if (const Json* j = Get(name)) {
            if (j->is_string()) {
                if (!ParseHexColor(j->get<std::string>(), v)) return Fail(name, "expects a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
                return;
            }
            if (!IsNumbers(*j, 3, 4, kColorRange))
                return Fail(name, "expects a colour [r, g, b, a], each in " + RangeText(kColorRange) + ", not " + Shown(*j));
            v = {Float(*j, 0), Float(*j, 1), Float(*j, 2), j->size() == 4 ? Float(*j, 3) : 1.0f};
        }
    }
    void Field(std::string_view name, ObjectRef& v) override {
        if (const Json* j = Get(name)) {
            // An explicit null clears the reference at once, which differs from leaving the key
            // out: that keeps the value already there.
            if (j->is_null()) return v.Reset();
            if (!j->is_string()) return Fail(name, "expects a path text or null");
            // Only queued, as the target may not be built yet. The message text is made now,
            // because the frames that spell the field's path are gone when the queue is resolved.
            pending_.push_back({&v, nullptr, j->get<std::string>(), holder_, where_.Text(FieldPath(name))});
        }
    }
    void Field(std::string_view name, ComponentRefBase& v) override {
        if (const Json* j = Get(name)) {
            if (j->is_null()) return v.SetBase(nullptr);
            if (!j->is_string()) return Fail(name, "expects a path text or null");
            pending_.push_back({nullptr, &v, j->get<std::string>(), holder_, where_.Text(FieldPath(name))});
        }
    }
    void Field(std::string_view name, AssetRefBase& v) override {
        if (const Json* j = Get(name)) {
            if (j->is_null()) return v.SetRaw("", nullptr);
            if (!j->is_string()) return Fail(name, "expects an asset name");
            std::string assetName = j->get<std::string>();
            // Unlike object references, an asset is looked up on the spot, so it has to be
            // registered before the content that names it is loaded.
            void* asset = AssetRegistry::Global().Find(v.Kind(), assetName);
            if (!asset) return Fail(name, "no " + std::string(v.Kind()) + " named '" + assetName + "'");
            v.SetRaw(assetName, asset);
        }
    }
    void Enum(std::string_view name, int& v, std::span<const std::string_view> names) override {
        if (const Json* j = Get(name)) {
            if (j->is_number_integer()) {
                const Range range{0, static_cast<double>(names.size()) - 1};
                if (!range.Contains(NumberOf(*j)))
                    return Fail(name, "expects a name or a number in " + RangeText(range) + ", not " + Shown(*j));
                v = static_cast<int>(j->get<int64_t>());
                return;
            }
            if (!j->is_string()) return Fail(name, "expects one of the names of its kind");
            std::string s = j->get<std::string>();
            for (size_t i = 0; i < names.size(); ++i)
                if (names[i] == s) {
                    v = static_cast<int>(i);
                    return;
                }
            Fail(name, "unknown value '" + s + "'");
        }
    }
    void List(std::string_view name, ListAccess& list, MaxSize maxSize) override {
        const Json* j = Get(name);
        if (!j) return;
        if (!j->is_array()) return Fail(name, "expects a list [ ... ]");
        if (j->size() > maxSize.n)
            return Fail(name, "expects a list of 0.." + std::to_string(maxSize.n) + " elements, not " +
                                  std::to_string(j->size()));
        // The list takes the length of the JSON list. It gets its full size before any element is
        // visited, because a queued reference holds the address of a field inside an element.
        list.Resize(j->size());
        std::string base = FieldPath(name);
        for (size_t i = 0; i < j->size(); ++i) {
            // The element becomes the current node, and the visit then asks for it with an empty
            // name. Paths grow along: field `at` in the third element of `points` is reported as
            // points[2].at.
            frames_.push_back({&(*j)[i], {}, base + "[" + std::to_string(i) + "]"});
            list.VisitElement(i, *this);
            frames_.pop_back();
        }
    }
    void Struct(std::string_view name, void* self, void (*describe)(void*, FieldVisitor&)) override {
        const Json* j = Get(name);
        if (!j) return;
        if (!j->is_object()) return Fail(name, "expects an object { ... }");
        // A fresh frame gives the struct its own set of seen names, so its unknown keys are
        // checked by themselves, before the frame is popped and the set is lost.
        frames_.push_back({j, {}, FieldPath(name)});
        describe(self, *this);
        CheckFrame(frames_.back(), {});
        frames_.pop_back();
    }

private:
    struct Frame {
        const Json* node;
        std::set<std::string, std::less<>> seen;
        std::string path;  // field path of this node, for messages
    };

    // The value for `name` in the current frame (the frame's node itself for list elements).
    const Json* Get(std::string_view name) {
        // After the first error every field looks absent, so the rest of Describe runs through
        // without reading any more values.
        if (!error_.empty()) return nullptr;
        Frame& f = frames_.back();
        if (name.empty()) return f.node;
        // Noted even when the key is absent from the JSON: the set lists the names the component
        // knows, and CheckFrame holds the JSON keys against it.
        f.seen.insert(std::string(name));
        if (!f.node->is_object()) return nullptr;
        auto it = f.node->find(std::string(name));
        return it == f.node->end() ? nullptr : &*it;
    }
    std::string FieldPath(std::string_view name) const {
        const std::string& base = frames_.back().path;
        if (name.empty()) return base;
        return base.empty() ? std::string(name) : base + "." + std::string(name);
    }
    void Fail(std::string_view name, const std::string& what) {
        if (error_.empty()) error_ = where_.Text(FieldPath(name)) + ": " + what;
    }
    void CheckFrame(const Frame& f, std::initializer_list<const char*> allowed) {
        // After an error `seen` is incomplete, as Get stops recording, so the check would report
        // good keys as unknown.
        if (!error_.empty() || !f.node->is_object()) return;
        for (auto it = f.node->begin(); it != f.node->end(); ++it) {
            const std::string& key = it.key();
            if (f.seen.count(key)) continue;
            if (std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; })) continue;
            std::string path = f.path.empty() ? key : f.path + "." + key;
            error_ = where_.Text(path) + ": no such field";
            return;
        }
    }
    static bool IsNumbers(const Json& j, size_t minN, size_t maxN, Range range) {
        if (!j.is_array() || j.size() < minN || j.size() > maxN) return false;
        return std::all_of(j.begin(), j.end(), [&](const Json& e) { return IsNumberIn(e, range); });
    }

    Where where_;
    Object* holder_;
    std::vector<PendingRef>& pending_;
    std::string& error_;
    std::vector<Frame> frames_;
};

bool IsNumberArray(const Json& j, size_t n, Range range) {
    return j.is_array() && j.size() == n && std::all_of(j.begin(), j.end(), [&](const Json& e) { return IsNumberIn(e, range); });
}

}  // namespace

// Builds objects from specs and resolves references once everything of a file set exists.
class ContentBuilder {
public:
    // The object count at the start is kept so that the budget covers only what this load adds,
    // not what the world already holds.
    ContentBuilder(World& world, std::map<std::string, Object*>& templates)
        : world_(world), templates_(templates), objectsAtStart_(world.ObjectCount()) {}

    // `desc` points into a parsed document, which has to live as long as templates may still be
    // built from it.
    struct TemplateDesc {
        const Json* desc;
        std::string file;
    };
    std::map<std::string, TemplateDesc> templateDescs;
    // Names of the templates being built at this moment, one inside another; its size is the
    // nesting depth.
    std::set<std::string> building;
    std::string error;
    std::vector<PendingRef> pending;
    Object* sceneHolder = nullptr;  // the temporary parent of a scene's top-level objects

    // Returns a built template, or builds it on first need from its description, so templates may
    // use one another whatever their order in the files. `whereText` says in messages who asked.
    // An unknown name returns null with the error set.
    Object* Template(const std::string& name, const std::string& whereText) {
        auto it = templates_.find(name);
        if (it != templates_.end()) return it->second;
        auto desc = templateDescs.find(name);
        if (desc == templateDescs.end()) {
            Fail(whereText + ": no template named '" + name + "'");
            return nullptr;
        }
        if (building.count(name)) {
            Fail(whereText + ": template '" + name + "' contains itself");
            return nullptr;
        }
        // Each level is a further recursive call, so the limit also bounds the stack: with 32
        // templates in progress a 33rd is refused.
        if (building.size() >= kMaxTemplateNesting) {
            Fail(whereText + ": templates nest more than " + std::to_string(kMaxTemplateNesting) + " deep at '" + name + "'");
            return nullptr;
        }
        building.insert(name);
        Object* root = world_.CreateTemplate(name);
        // Entered before the template's references are resolved, so '@' with its own name finds
        // this root instead of starting a second build.
        templates_[name] = root;
        // The template's own references are resolved as soon as it is built: copies of it made inside
        // other templates or scenes take the resolved values (and their references into the copy follow).
        const size_t firstRef = pending.size();
        BuildInto(*root, *desc->second.desc, desc->second.file, name, true);
        ResolveFrom(firstRef);
        building.erase(name);
        return root;
    }

    // Makes the object of `desc` under `parent` (a template's root when `asTemplateRoot`).
    Object* Build(const Json& desc, Transform* parent, const std::string& file, const std::string& parentPath) {
        if (!error.empty()) return nullptr;
        if (!desc.is_object()) {
            Fail(file + ": under '" + parentPath + "': an object must be { ... }");
            return nullptr;
        }
        std::string name = desc.contains("name") && desc["name"].is_string() ? desc["name"].get<std::string>() : "";
        Object* o = nullptr;
        if (desc.contains("template")) {
            if (!desc["template"].is_string()) {
                Fail(file + ": object '" + parentPath + "/" + name + "': \"template\" expects a name");
                return nullptr;
            }
            std::string tname = desc["template"].get<std::string>();
            Object* tpl = Template(tname, file + ": object '" + (parentPath.empty() ? name : parentPath + "/" + name) + "'");
            if (!tpl) return nullptr;
            o = world_.Instantiate(*tpl, parent, false);
            // A copy may go without a name and then takes the one the copied object has; a plain
            // object must bring its own, as checked below.
            if (name.empty()) name = o->name();
            if (!WithinObjectBudget(file, parentPath, name)) return nullptr;
        } else {
            if (name.empty()) {
                Fail(file + ": under '" + parentPath + "': an object needs a \"name\"");
                return nullptr;
            }
            o = world_.CreateObject(name, parent);
            if (!WithinObjectBudget(file, parentPath, name)) return nullptr;
        }
        o->SetName(name);
        // For a copy of a template this applies the description on top: keys that are absent leave
        // the copied values alone.
        BuildInto(*o, desc, file, parentPath.empty() ? name : parentPath + "/" + name, false);
        return o;
    }

    void BuildInto(Object& o, const Json& desc, const std::string& file, const std::string& path, bool templateRoot) {
        if (!error.empty()) return;
        if (!desc.is_object()) return Fail(file + ": template '" + path + "' must be an object { ... }");
        Where where{file, path, ""};
        static const std::set<std::string> kKeys = {"name", "active", "layer", "tag", "persistent", "position",
                                                    "rotation", "scale", "template", "components", "children"};
        // Checked before anything is set, so a misspelt key is an error instead of a setting
        // silently left out.
        for (auto it = desc.begin(); it != desc.end(); ++it)
            if (!kKeys.count(it.key())) return Fail(where.Text("") + ": unknown key \"" + it.key() + "\"");
        if (desc.contains("active")) {
            if (!desc["active"].is_boolean()) return Fail(where.Text("active") + ": expects true or false");
            o.SetActive(desc["active"].get<bool>());
        }
        if (desc.contains("layer")) {
            int layer = desc["layer"].is_string() ? Layers::NameToLayer(desc["layer"].get<std::string>()) : -1;
            if (layer < 0) return Fail(where.Text("layer") + ": unknown layer " + desc["layer"].dump());
            o.SetLayer(layer);
        }
        if (desc.contains("tag")) {
            if (!desc["tag"].is_string()) return Fail(where.Text("tag") + ": expects a text");
            o.SetTag(desc["tag"].get<std::string>());
        }
        if (desc.contains("persistent")) {
            if (!desc["persistent"].is_boolean()) return Fail(where.Text("persistent") + ": expects true or false");
            // Only true does something; false is valid but cannot take the mark away again.
            if (desc["persistent"].get<bool>()) o.DontDestroyOnLoad();
        }
        for (const char* key : {"position", "rotation", "scale"}) {
            if (!desc.contains(key)) continue;
            const Json& v = desc[key];
            if (!IsNumberArray(v, 3, kDefaultFloatRange))
                return Fail(where.Text(key) + ": expects [x, y, z], each in " + RangeText(kDefaultFloatRange) + ", not " + Shown(v));
            Vec3 vec{Float(v, 0), Float(v, 1), Float(v, 2)};
            std::string k = key;
            if (k == "position") o.transform().SetLocalPosition(vec);
            else if (k == "rotation") o.transform().SetLocalEulerAngles(vec);
            else o.transform().SetLocalScale(vec);
        }
        (void)templateRoot;
        if (desc.contains("components")) {
            const Json& list = desc["components"];
            if (!list.is_array()) return Fail(where.Text("components") + ": expects a list [ ... ]");
            for (const Json& cs : list) {
                if (!cs.is_object() || !cs.contains("type") || !cs["type"].is_string())
                    return Fail(where.Text("components") + ": each component needs a \"type\"");
                std::string type = cs["type"].get<std::string>();
                Component* c = nullptr;
                // An object made from a template changes the first component it already has of
                // that type and gets a new one only if there is none. Two entries of one type
                // therefore both act on the same component. Without a template, each entry adds a
                // component.
                if (desc.contains("template"))
                    for (auto& existing : o.components())
                        if (existing->TypeName() == type) {
                            c = existing.get();
                            break;
                        }
                if (!c) c = o.AddComponentByName(type);
                if (!c) return Fail(where.Text("") + ": unknown component type '" + type + "'");
                Where cw = where;
                cw.component = type;
                JsonReader reader(cs, cw, &o, pending, error);
                c->Describe(reader);
                reader.CheckUnknownKeys({"type", "enabled"});
                if (!error.empty()) return;
                if (cs.contains("enabled")) {
                    if (!cs["enabled"].is_boolean()) return Fail(cw.Text("enabled") + ": expects true or false");
                    c->SetEnabled(cs["enabled"].get<bool>());
                }
            }
        }
        if (desc.contains("children")) {
            const Json& kids = desc["children"];
            if (!kids.is_array()) return Fail(where.Text("children") + ": expects a list [ ... ]");
            // These are added next to the children a template copy already has; no child is
            // matched by name. After an error Build returns at once, so the loop needs no check.
            for (const Json& k : kids) Build(k, &o.transform(), file, path);
        }
    }

    // Finds the object a path names, or null, which the caller turns into the error. A leading '@'
    // names a template, a leading '/' starts at the top-level objects, and any other path starts
    // at `holder`.
    Object* Resolve(const std::string& path, Object* holder) {
        if (path.empty()) return nullptr;
        if (path[0] == '@') {
            return Template(path.substr(1), "reference '" + path + "'");
        }
        if (path[0] == '/') {
            std::string rest = path.substr(1);
            // "/Road/Lane/Coin" splits into the head "Road" and the tail "Lane/Coin"; "/Road" has
            // an empty tail and means the top object itself.
            std::string head = rest.substr(0, rest.find('/'));
            std::string tail = rest.find('/') == std::string::npos ? "" : rest.substr(rest.find('/') + 1);
            std::vector<Object*> tops;
            // The scene's own objects still hang under the holder and are not roots of the world.
            // They come first, so they win over a root of the same name that was there before.
            if (sceneHolder)
                for (Transform* t : sceneHolder->transform().children()) tops.push_back(&t->object());
            for (Object* r : world_.roots()) tops.push_back(r);
            // The first top-level object with the name decides: if it lacks the tail, others of
            // that name are not tried.
            for (Object* top : tops)
                if (top->name() == head) return tail.empty() ? top : top->FindChild(tail);
            return nullptr;
        }
        // Relative: ".", "./A/B", "../A", "A/B".
        Object* at = holder;
        std::string rest = path;
        // Each leading "./" or "../" is consumed and the rest goes to FindChild: "../../A" climbs
        // twice, then looks for "A". A climb that yields null ends the loop, and null is returned.
        while (at && !rest.empty()) {
            if (rest == ".") return at;
            if (rest.rfind("./", 0) == 0) {
                rest = rest.substr(2);
                continue;
            }
            if (rest == "..") return at->parentObject();
            if (rest.rfind("../", 0) == 0) {
                at = at->parentObject();
                rest = rest.substr(3);
                continue;
            }
            return at->FindChild(rest);
        }
        return at;
    }

    void ResolvePending() { ResolveFrom(0); }

    // Resolves pending[first..] and drops them. References may name templates that are built on
    // demand; those resolve (and drop) their own references before this loop reads on.
    void ResolveFrom(size_t first) {
        for (size_t i = first; i < pending.size() && error.empty(); ++i) {
            // A copy, not a reference: Resolve may build a template, which adds to `pending` and
            // can move its storage.
            PendingRef p = pending[i];
            Object* target = Resolve(p.path, p.holder);
            if (!error.empty()) return;
            if (!target) return Fail(p.where + ": no object at '" + p.path + "'");
            if (p.objectRef) {
                p.objectRef->Reset(target);
            } else {
                Component* found = nullptr;
                for (auto& c : target->components())
                    if (p.componentRef->Accepts(c.get())) {
                        found = c.get();
                        break;
                    }
                if (!found)
                    return Fail(p.where + ": object '" + p.path + "' has no " + std::string(p.componentRef->TypeName()));
                p.componentRef->SetBase(found);
            }
        }
        // Entries before `first` belong to builds still under way further out and stay. If a
        // template queues 2 references while 5 wait, this call resolves indices 5 and 6 and leaves
        // 5 entries.
        if (error.empty()) pending.resize(first);
    }

    void Fail(const std::string& message) {
        if (error.empty()) error = message;
    }

private:
    // Copies of templates that hold copies of templates multiply: a small file could ask for
    // millions of objects. Checked after each object or copy, so one load makes at most about
    // twice the budget before it stops.
    bool WithinObjectBudget(const std::string& file, const std::string& parentPath, const std::string& name) {
        if (world_.ObjectCount() <= objectsAtStart_ + kMaxObjectsPerLoad) return true;
        Fail(file + ": object '" + (parentPath.empty() ? name : parentPath + "/" + name) + "': the file makes more than " +
             std::to_string(kMaxObjectsPerLoad) + " objects");
        return false;
    }

    World& world_;
    // The library's own map: templates built here stay known to later loads.
    std::map<std::string, Object*>& templates_;
    size_t objectsAtStart_;
};

namespace {

// Only notes each description, without building, so that a template may use one that comes later
// or in another file. The stored pointers lead into `doc`, which has to outlive the builder's use
// of them.
bool CollectTemplateDescs(const Json& doc, const std::string& file, ContentBuilder& b, std::string& error) {
    if (!doc.is_object() || !doc.contains("templates") || !doc["templates"].is_array()) {
        error = file + ": a template file must be {\"templates\": [ ... ]}";
        return false;
    }
    for (const Json& t : doc["templates"]) {
        if (!t.is_object() || !t.contains("name") || !t["name"].is_string()) {
            error = file + ": every template needs a \"name\"";
            return false;
        }
        std::string name = t["name"].get<std::string>();
        if (b.templateDescs.count(name)) {
            error = file + ": template '" + name + "' is defined twice (also in " + b.templateDescs[name].file + ")";
            return false;
        }
        b.templateDescs[name] = {&t, file};
    }
    return true;
}

}  // namespace

bool ContentLibrary::LoadTemplatesText(World& world, const std::string& text, const std::string& fileName,
                                       std::string& error) {
    Json doc;
    if (!ParseJson(text, fileName, doc, error)) return false;
    ContentBuilder b(world, templates_);
    if (!CollectTemplateDescs(doc, fileName, b, error)) return false;
    for (auto& [name, desc] : b.templateDescs) {
        b.Template(name, desc.file);
        templateFiles_[name] = desc.file;
    }
    b.ResolvePending();
    error = b.error;
    return error.empty();
}

namespace {

// One content file as read and parsed: its name in messages, its document, or why it has none.
struct ParsedFile {
    std::string name;
    Json doc;
    std::string error;  // empty: read and parsed
};

// Keeps a read or parse failure in the result instead of returning it, so a thread can go on with
// other files and the error appears when someone uses this one.
ParsedFile ReadAndParse(const std::filesystem::path& file, const std::filesystem::path& root) {
    ParsedFile parsed;
    parsed.name = std::filesystem::relative(file, root).string();
    std::string text;
    if (ReadContentFile(file, parsed.name, text, parsed.error)) ParseJson(text, parsed.name, parsed.doc, parsed.error);
    return parsed;
}

// The .json files under `dir`, sorted; false when the folder cannot be listed.
bool JsonFilesUnder(const std::filesystem::path& dir, std::vector<std::filesystem::path>& files) {
    std::error_code ec;
    for (auto& e : std::filesystem::recursive_directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    // Directory order is unspecified; sorting makes the load order, and with it the first error
    // found, the same on every run.
    std::sort(files.begin(), files.end());
    return !ec;
}

}  // namespace

// What Prefetch read, once Read has taken it over. With `templatesListed` false, LoadTemplates
// reads the folder itself.
struct ContentLibrary::ReadFiles {
    bool templatesListed = false;
    std::vector<ParsedFile> templates;  // sorted by path
    std::map<std::string, ParsedFile> scenes;  // by scene name
};

ContentLibrary::ContentLibrary(std::filesystem::path root) : root_(std::move(root)) {}
// Defined here, where ReadFiles is a complete type, as its owning pointer needs that to delete it.
ContentLibrary::~ContentLibrary() = default;

// The files Prefetch reads: its thread lists them, then it and whoever comes to wait for them
// take the files one by one, so that a caller who would wait reads and parses beside the thread.
struct ContentLibrary::Reading {
    std::filesystem::path root;
    std::vector<std::filesystem::path> files;  // the templates, then the scenes
    size_t templateCount = 0;
    bool templatesListed = false;
    std::vector<ParsedFile> parsed;            // by file
    std::atomic<bool> listed{false};           // the fields above are set; parsing may start
    std::atomic<size_t> next{0};

    void Work() {
        // fetch_add hands each index to one worker, and each writes only its own element of
        // `parsed`, which was sized beforehand; no lock is needed.
        for (size_t i; (i = next.fetch_add(1)) < files.size();) parsed[i] = ReadAndParse(files[i], root);
    }
};

void ContentLibrary::Prefetch() {
    if (reading_ || read_) return;
    reading_ = std::make_shared<Reading>();
    reading_->root = root_;
    // The thread shares ownership of Reading and does not use the library itself.
    readingDone_ = std::async(std::launch::async, [reading = reading_] {
        reading->templatesListed = JsonFilesUnder(reading->root / "templates", reading->files);
        if (!reading->templatesListed) reading->files.clear();
        reading->templateCount = reading->files.size();
        std::vector<std::filesystem::path> scenes;
        JsonFilesUnder(reading->root / "scenes", scenes);
        // Scenes are looked up by bare name, so files in subfolders of the scene folder are left
        // out.
        for (auto& f : scenes)
            if (f.parent_path() == reading->root / "scenes") reading->files.push_back(std::move(f));
        // Sized before `listed` is set, since the workers write their elements at the same time
        // and the vector must not grow then.
        reading->parsed.resize(reading->files.size());
        // Pairs with the acquire in Read: a caller that sees true also sees the file list and the
        // sized results.
        reading->listed.store(true, std::memory_order_release);
        reading->Work();
    });
}

// Returns the prefetched files, waiting for them on the first call, or null when Prefetch was not
// called.
ContentLibrary::ReadFiles* ContentLibrary::Read() {
    if (reading_) {
        if (reading_->listed.load(std::memory_order_acquire)) reading_->Work();
        readingDone_.get();  // the thread's last file, or all of them when it had not listed yet
        read_ = std::make_unique<ReadFiles>();
        read_->templatesListed = reading_->templatesListed;
        for (size_t i = 0; i < reading_->files.size(); ++i) {
            // The files are templates up to `templateCount`, then scenes, which are keyed by file
            // name without extension: scenes/City.json becomes "City".
            if (i < reading_->templateCount)
                read_->templates.push_back(std::move(reading_->parsed[i]));
            else
                read_->scenes[reading_->files[i].stem().string()] = std::move(reading_->parsed[i]);
        }
        reading_.reset();
    }
    return read_.get();
}

bool ContentLibrary::LoadTemplates(World& world, std::string& error) {
    std::filesystem::path dir = root_ / "templates";
    ReadFiles* read = Read();
    std::vector<ParsedFile> readHere;
    // Without a prefetch, or when its listing failed, the folder is read now.
    if (!read || !read->templatesListed) {
        std::vector<std::filesystem::path> files;
        if (!JsonFilesUnder(dir, files)) {
            error = dir.string() + ": cannot read the template folder";
            return false;
        }
        for (const auto& f : files) readHere.push_back(ReadAndParse(f, root_));
    }
    // The documents stay until the templates are built: the builder reads from them.
    std::vector<ParsedFile>& parsed = readHere.empty() && read ? read->templates : readHere;
    ContentBuilder b(world, templates_);
    for (ParsedFile& file : parsed) {
        // All files are checked before the first template is built, so one that cannot be read or
        // parsed leaves the world untouched.
        if (!file.error.empty()) {
            error = file.error;
            return false;
        }
        if (!CollectTemplateDescs(file.doc, file.name, b, error)) return false;
    }
    for (auto& [name, desc] : b.templateDescs) {
        b.Template(name, desc.file);
        templateFiles_[name] = desc.file;
    }
    b.ResolvePending();
    // Templates are built once: their documents are not needed again. Freeing a few hundred
    // thousand JSON nodes takes milliseconds, which the first scene need not wait for.
    if (read && !read->templates.empty())
        freeing_ = std::async(std::launch::async, [documents = std::move(read->templates)]() mutable { documents.clear(); });
    // Of the builder only the message is used from here on; its descriptions point into documents
    // that may be being freed.
    error = b.error;
    return error.empty();
}

bool ContentLibrary::BuildSceneText(World& world, const std::string& text, const std::string& fileName,
                                    std::string& error) {
    Json doc;
    if (!ParseJson(text, fileName, doc, error)) return false;
    return BuildSceneDoc(world, doc, fileName, error);
}

bool ContentLibrary::BuildSceneDoc(World& world, const Json& doc, const std::string& fileName, std::string& error) {
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        error = fileName + ": a scene file must be {\"objects\": [ ... ]}";
        return false;
    }
    // This builder has no template descriptions, so a scene can use only templates that an earlier
    // load has built.
    ContentBuilder b(world, templates_);
    // Everything is built under an inactive holder so that no component is created before every field
    // and reference is set; then the objects move to the scene's root, which creates them in order.
    Object* holder = world.CreateObject("(loading)");
    holder->SetActive(false);
    b.sceneHolder = holder;
    for (const Json& desc : doc.at("objects")) b.Build(desc, &holder->transform(), fileName, "");
    b.ResolvePending();
    if (!b.error.empty()) {
        error = b.error;
        // Whatever was built hangs under the holder, so this one call drops the partial scene.
        world.Destroy(holder);
        return false;
    }
    // A copy of the list, because each SetParent takes a child out of the original.
    auto tops = holder->transform().children();
    for (Transform* t : tops) t->SetParent(nullptr, false);
    world.Destroy(holder);
    return true;
}

bool ContentLibrary::BuildScene(World& world, const std::string& sceneName, std::string& error) {
    if (ReadFiles* read = Read()) {
        // A prefetched document is kept and only read, so the scene can be built again without the
        // disk; changes to its file are then not noticed.
        auto it = read->scenes.find(sceneName);
        if (it != read->scenes.end()) {
            if (!it->second.error.empty()) {
                error = it->second.error;
                return false;
            }
            return BuildSceneDoc(world, it->second.doc, it->second.name, error);
        }
    }
    std::filesystem::path file = root_ / "scenes" / (sceneName + ".json");
    std::string text;
    std::string rel = "scenes/" + sceneName + ".json";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = rel + ": no such scene";
        return false;
    }
    if (!ReadContentFile(file, rel, text, error)) return false;
    return BuildSceneText(world, text, rel, error);
}

Object* ContentLibrary::FindTemplate(const std::string& name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : it->second;
}

std::string ContentLibrary::TemplateFile(const std::string& name) const {
    auto it = templateFiles_.find(name);
    return it == templateFiles_.end() ? std::string() : it->second;
}

void ContentLibrary::InstallSceneBuilder(World& world) {
    // The stored function holds `this`, so the library must outlive the world's use of it.
    world.SetSceneBuilder([this](World& w, const std::string& name, std::string& error) { return BuildScene(w, name, error); });
}

// Tries an environment variable, then the folders above the program, then the source tree the
// program was built from. Only the second step tests that anything is there.
std::filesystem::path DefaultContentFolder() {
    if (const char* env = std::getenv("TRAMBOLT_CONTENT"); env && *env) return env;
    std::error_code ec;
    // Linux only: elsewhere the link cannot be read and the search falls through to the last line.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // For /opt/game/bin/run this looks in /opt/game/bin, /opt/game and /opt, but not in the
        // root folder. At each level a content folder beats an installed share folder.
        for (auto dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
            if (std::filesystem::exists(dir / "content" / "scenes")) return dir / "content";
            if (std::filesystem::exists(dir / "share" / "trambolt" / "content")) return dir / "share" / "trambolt" / "content";
        }
    }
    return std::filesystem::path(TRAMBOLT_SOURCE_DIR) / "content";
}

}  // namespace engine
