#pragma once
// Scenes and templates authored as JSON under the content folder:
//   templates/*.json  one or more templates per file: {"templates": [ <object>, ... ]}
//   scenes/<Name>.json a scene: {"objects": [ <object>, ... ]}
//
// An <object> is
//   { "name": "Bar", "active": true, "layer": "UI", "tag": "t", "persistent": false,
//     "position": [x, y, z], "rotation": [ex, ey, ez] (degrees), "scale": [x, y, z],
//     "template": "A00"          (optional: start from a copy of that template),
//     "components": [ { "type": "LoadController", "<field>": <value>, ... } ],
//     "children": [ <object>, ... ] }
// With "template", each listed component sets fields on the copy's component of that type (or is added
// when the copy has none).
//
// Field values: numbers, booleans, texts, [x, y(, z)] vectors, colours as [r, g, b(, a)] in 0..1 or
// "#RRGGBB(AA)", enumerations by name, lists as arrays, structs as objects. References are texts:
//   "/Root/Child"  an object of the scene by its path from the root
//   "."  "./A/B"   the object holding the field, or a path below it ("../X": below its parent)
//   "@Name"        a template
//   null           none
// A component reference names the object; the component is the first one there of the field's type.
// Assets (sounds, sprites, fonts) are referred to by name.
//
// Loading is strict: an unknown component type or field, a value of the wrong type, or a reference that
// does not resolve fails with a message naming the file, the object path and the field.
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class World;
class Object;

class ContentLibrary {
public:
    explicit ContentLibrary(std::filesystem::path root);
    ~ContentLibrary();
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;

    /// Starts reading and parsing the template files and every scene file on a thread of its own
    /// (touching nothing but those files), so that the start-up's other work (opening the window)
    /// runs meanwhile; LoadTemplates and BuildScene then take what it read, and fail as they would
    /// have on a file that could not be read. A scene read once is kept: building it again does not
    /// read it again.
    void Prefetch();

    /// Reads every template file into `world` (as templates). Call once, before building scenes.
    bool LoadTemplates(World& world, std::string& error);
    /// Builds scenes/<sceneName>.json into `world`; its components are created (when active) at the end.
    bool BuildScene(World& world, const std::string& sceneName, std::string& error);
    /// Builds one scene from a JSON text (tests); `fileName` only names the source in messages.
    bool BuildSceneText(World& world, const std::string& text, const std::string& fileName, std::string& error);
    bool LoadTemplatesText(World& world, const std::string& text, const std::string& fileName, std::string& error);

    Object* FindTemplate(const std::string& name) const;
    /// Every template by name.
    const std::map<std::string, Object*>& templates() const { return templates_; }
    /// The file a template was read from ("templates/hero.json"); "" for a name it does not have.
    std::string TemplateFile(const std::string& name) const;
    const std::filesystem::path& root() const { return root_; }

    /// Installs BuildScene as the world's scene builder (for LoadSceneAsync).
    void InstallSceneBuilder(World& world);

private:
    struct ReadFiles;
    struct Reading;
    bool BuildSceneDoc(World& world, const nlohmann::json& doc, const std::string& fileName, std::string& error);
    /// What Prefetch read, waiting for it when it is still reading; null when nothing was prefetched.
    ReadFiles* Read();

    std::filesystem::path root_;
    std::map<std::string, Object*> templates_;
    std::shared_ptr<Reading> reading_;  ///< the files Prefetch reads, shared with its thread
    std::future<void> readingDone_;
    std::unique_ptr<ReadFiles> read_;
    std::map<std::string, std::string> templateFiles_;
    std::future<void> freeing_;  ///< the template documents, freed beside once built
};

/// The content folder: $TRAMBOLT_CONTENT, else the folder beside the executable's share path, else the
/// source tree's content/.
std::filesystem::path DefaultContentFolder();

}  // namespace engine
