/*
 * Validates the hero and hoverboard lists of a scene against the loaded templates and returns the
 * first problem as text that says where it is, or an empty string. Check reads the scene file and
 * hands its text to Problem, which finds the ListCharacterUse component and resolves both lists
 * into template pointers. Later steps dereference components without testing them, so they rely on
 * the lists having been resolved first. After the lists come duplicate ids, card numbers, and the
 * body rows of every template with an ItemAddHero.
 */
#include "game/hero/hero_content_check.h"

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "engine/content/content_library.h"
#include "engine/core/content_text.h"
#include "engine/scene/object.h"
#include "game/hero/hero_controller.h"
#include "game/hero/skis_controller.h"
#include "game/state/item_add_hero.h"
#include "game/state/modules.h"
#include "game/text/all_languages.h"

using Json = nlohmann::json;

namespace HeroContent {
namespace {

// The pointer is borrowed from the content library, which must outlive the list. ReadList adds an
// entry only after finding the model and its required component, so it is not null in a filled
// list.
struct Listed {
    std::string name;  // the template's name
    const engine::Object* model = nullptr;
};

// The ListCharacterUse component of the scene, at any depth; null when there is none.
const Json* FindList(const Json& objects) {
    if (!objects.is_array()) return nullptr;
    // Depth first: an object's own components are searched before its children, and the first
    // match ends the search.
    for (const Json& o : objects) {
        if (!o.is_object()) continue;
        if (auto c = o.find("components"); c != o.end() && c->is_array())
            for (const Json& comp : *c)
                if (comp.is_object() && comp.value("type", "") == "ListCharacterUse") return &comp;
        if (auto ch = o.find("children"); ch != o.end())
            if (const Json* found = FindList(*ch)) return found;
    }
    return nullptr;
}

// The templates named by one list field ("@Name" each); "" or the problem.
template <class Code>
std::string ReadList(const engine::ContentLibrary& content, const Json& list, const std::string& where,
                     const char* kind, std::vector<Listed>& out) {
    // A field missing from the component arrives here as a null value, so it is reported in the
    // same way as one of the wrong type.
    if (!list.is_array()) return where + ": must be a list of models";
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "]";
        const std::string ref = list[i].is_string() ? list[i].get<std::string>() : "";
        // "@Rider" looks up the template "Rider". A bare "@", a name without the sign and a value
        // that is not a string all give null and are reported below.
        const engine::Object* model = ref.size() > 1 && ref[0] == '@' ? content.FindTemplate(ref.substr(1)) : nullptr;
        if (!model || !model->GetComponent<Code>()) return at + ": " + list[i].dump() + " is not a " + kind + " template";
        out.push_back({ref.substr(1), model});
    }
    return "";
}

std::string ModelWhere(const engine::ContentLibrary& content, const std::string& name) {
    return content.TemplateFile(name) + ": " + name;
}

// Two models of one code in a list.
template <class Code, class Id>
std::string Duplicates(const std::vector<Listed>& list, const std::string& where, const char* field, Id id) {
    std::map<std::string, std::string> seen;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string code = id(*list[i].model->template GetComponent<Code>());
        // emplace leaves an existing entry alone, so on a clash the iterator points to the first
        // model with that code. If entries 0 and 2 share a code, the message names entry 2 and
        // says the code is already entry 0's.
        auto [it, fresh] = seen.emplace(code, list[i].name);
        if (!fresh)
            return where + "[" + std::to_string(i) + "]: " + field + " \"" + code + "\" of " + list[i].name +
                   " is already " + it->second + "'s";
    }
    return "";
}

std::string CardProblem(const engine::ContentLibrary& content, const Listed& m, const char* field, int note,
                        const char* table, size_t cards) {
    // The negative test comes first because the cast would turn -1 into a huge number. With 5
    // cards, 0 to 4 pass and 5 is reported.
    if (note >= 0 && static_cast<size_t>(note) < cards) return "";
    return ModelWhere(content, m.name) + ": " + field + " " + std::to_string(note) + " is outside " + table + " (" +
           std::to_string(cards) + " cards)";
}

// A worn model's rows against the listed heroes: a row for every body, and its bone under each hero
// of that body.
std::string RowsProblem(const engine::ContentLibrary& content, const std::string& name, const ItemAddHero& item,
                        const std::vector<Listed>& heroes) {
    const std::string where = ModelWhere(content, name) + ": ItemAddHero.setupItem";
    // First pass, from heroes to rows: each listed hero's body needs a row. The second pass goes
    // from rows to heroes and looks for the bone, so a row for a body that no listed hero has is
    // not checked for bones.
    for (const Listed& h : heroes) {
        const std::string& body = h.model->GetComponent<HeroController>()->codeBody;
        if (!item.RowFor(body)) return where + ": no row for codeBody \"" + body + "\" (" + h.name + ")";
    }
    for (size_t i = 0; i < item.setupItem.size(); ++i) {
        const SetupItemBody& row = item.setupItem[i];
        for (const Listed& h : heroes) {
            if (h.model->GetComponent<HeroController>()->codeBody != row.codeBody) continue;
            // GetChildObject takes a non-const object, hence the cast; the result is only tested
            // for null here.
            if (!Modules::GetChildObject(const_cast<engine::Object*>(h.model), row.nameBoneAdd))
                return where + "[" + std::to_string(i) + "].nameBoneAdd: no bone \"" + row.nameBoneAdd + "\" under " +
                       h.name + " (codeBody \"" + row.codeBody + "\")";
        }
    }
    return "";
}

}  // namespace

std::string Problem(const engine::ContentLibrary& content, const std::string& sceneText, const std::string& sceneFile) {
    // With exceptions turned off, malformed text gives a discarded value, which is reported like
    // any other text that is not a scene.
    const Json doc = Json::parse(sceneText, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return sceneFile + ": not a scene";
    const auto objects = doc.find("objects");
    const Json* list = objects == doc.end() ? nullptr : FindList(*objects);
    if (!list) return sceneFile + ": no ListCharacterUse";

    const std::string where = sceneFile + ": ListCharacterUse.";
    std::vector<Listed> heroes, boards;
    // Each step runs only while problem is still empty, so the earliest fault is the one returned
    // and Duplicates never sees a partly read list.
    std::string problem = ReadList<HeroController>(content, list->value("listHeroUse", Json()), where + "listHeroUse",
                                                   "hero", heroes);
    if (problem.empty())
        problem = ReadList<SkisController>(content, list->value("listSkisUse", Json()), where + "listSkisUse",
                                           "hoverboard", boards);
    if (problem.empty() && heroes.empty()) problem = where + "listHeroUse: no hero";
    if (problem.empty() && boards.empty()) problem = where + "listSkisUse: no hoverboard";
    if (problem.empty())
        problem = Duplicates<HeroController>(heroes, where + "listHeroUse", "idHero",
                                             [](const HeroController& h) { return h.idHero; });
    if (problem.empty())
        problem = Duplicates<SkisController>(boards, where + "listSkisUse", "idSkis",
                                             [](const SkisController& s) { return s.idSkis; });
    if (!problem.empty()) return problem;

    for (const Listed& h : heroes) {
        problem = CardProblem(content, h, "HeroController.noteHero", h.model->GetComponent<HeroController>()->noteHero,
                              "heroInfoHero", AllLanguages::heroInfoHero.size());
        if (!problem.empty()) return problem;
    }
    for (const Listed& b : boards) {
        // A hoverboard without this component would be passed over by the template loop below, so
        // its absence is reported here.
        if (!b.model->GetComponent<ItemAddHero>()) return ModelWhere(content, b.name) + ": no ItemAddHero";
        problem = CardProblem(content, b, "SkisController.noteSkis", b.model->GetComponent<SkisController>()->noteSkis,
                              "heroInfoHoverboard", AllLanguages::heroInfoHoverboard.size());
        if (!problem.empty()) return problem;
    }
    // Covers all templates with an ItemAddHero, not just the listed hoverboards, so any other worn
    // model must fit every listed hero too.
    for (const auto& [name, model] : content.templates()) {
        const auto* item = model ? model->GetComponent<ItemAddHero>() : nullptr;
        if (!item) continue;
        problem = RowsProblem(content, name, *item, heroes);
        if (!problem.empty()) return problem;
    }
    return "";
}

// Returns false with the reason in error, whether reading or checking failed. On success error is
// overwritten with an empty string, so old text does not remain.
bool Check(const engine::ContentLibrary& content, std::string& error) {
    std::string text;
    if (!engine::ReadContentFile(content.root() / kListScene, kListScene, text, error)) return false;
    error = Problem(content, text, kListScene);
    return error.empty();
}

}  // namespace HeroContent
