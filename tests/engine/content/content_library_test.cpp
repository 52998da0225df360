/*
 * Feeds JSON to ContentLibrary and checks the objects it builds in a World, or the exact message
 * with which it refuses. Holder, a component with many kinds of field, is registered before each
 * test and carries the values to inspect. ContentTest passes templates and scenes as text,
 * templates first because scenes copy them by name; ContentFolderTest writes real files and
 * compares loading with and without Prefetch. The limits on numbers, file size, nesting, list
 * length and object count are pinned down here together with the wording of their messages.
 */
#include <gtest/gtest.h>

#include "engine/content/content_library.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

using namespace engine;

namespace {

enum class Mood { calm, busy };

}  // namespace

// Stands between two unnamed namespaces because a specialization must be declared in a namespace
// that encloses engine's template. It also has to come before Holder::Describe, which makes use of
// it.
template <>
struct engine::EnumNames<Mood> {
    // Keep the names in the order of Mood's enumerators: "busy" in a scene has to come out as
    // Mood::busy.
    static constexpr std::string_view names[] = {"calm", "busy"};
};

namespace {

// A list element with fields of its own, which lets the tests check that a message points right
// into it, as in 'rows[0].codes[0]'.
struct Row {
    std::vector<std::string> codes;
    void Describe(FieldVisitor& v) { v.Field("codes", codes); }
};

// The strings given to Field are the keys the JSON uses, and a key not described here is refused
// as "no such field". Adding or renaming one therefore changes what the scenes in these tests may
// say.
class Holder : public Component {
    TRAMBOLT_COMPONENT(Holder)
public:
    int count = 1;
    float speed = 0.5f;
    std::string label;
    Vec3 offset;
    Color tint;
    Mood mood = Mood::calm;
    ObjectRef target;
    ComponentRef<Holder> peer;
    std::vector<ObjectRef> templates;
    std::vector<Row> rows;
    bool targetSetAtCreate = false;
    void Describe(FieldVisitor& v) override {
        v.Field("count", count);
        v.Field("speed", speed);
        v.Field("label", label);
        v.Field("offset", offset);
        v.Field("tint", tint);
        v.Field("mood", mood);
        v.Field("target", target);
        v.Field("peer", peer);
        v.Field("templates", templates);
        v.Field("rows", rows);
    }
    // Notes the state at the moment of creation. Looking at target after the build could not tell
    // whether it was set before OnCreate or only later.
    void OnCreate() override { targetSetAtCreate = static_cast<bool>(target); }
};

class ContentTest : public ::testing::Test {
protected:
    // The registry is global and outlives a test, so Holder is registered again for each one;
    // Register has to put up with the repeats.
    void SetUp() override { ComponentRegistry::Global().Register<Holder>(); }
    World world;
    ContentLibrary lib{"unused"};

    // Returns the error message, empty on success. The file name passed in is no real file; it is
    // what the messages start with.
    std::string Build(const std::string& scene) {
        std::string error;
        lib.BuildSceneText(world, scene, "scenes/Test.json", error);
        return error;
    }
};

TEST_F(ContentTest, BuildsObjectsFieldsReferencesAndTemplates) {
    std::string error;
    // "./Mesh" is looked up from the object that holds the component. The templates have to be
    // loaded before the scene, which uses A00 both as the base of an object and, as "@A00", as a
    // reference.
    ASSERT_TRUE(lib.LoadTemplatesText(world, R"({"templates": [
        {"name": "A00", "children": [{"name": "Mesh"}],
         "components": [{"type": "Holder", "count": 3, "target": "./Mesh"}]}]})",
                                      "templates/t.json", error))
        << error;
    // Paths with a leading "/" start at the top of the scene. Root points at Other and its child,
    // which are listed after it, so references can be resolved only once the objects exist. Child
    // is inactive and must be found all the same.
    std::string e = Build(R"({"objects": [
        {"name": "Root", "position": [1, 2, 3], "components": [
            {"type": "Holder", "count": 5, "speed": 2, "label": "hi", "offset": [1, 0, -1], "tint": "#FF000080",
             "mood": "busy", "target": "/Other/Child", "peer": "/Other", "templates": ["@A00"],
             "rows": [{"codes": ["A00", "B00"]}, {"codes": []}]}]},
        {"name": "Other", "components": [{"type": "Holder"}], "children": [{"name": "Child", "active": false}]},
        {"name": "Piece", "template": "A00", "components": [{"type": "Holder", "speed": 9}]}]})");
    ASSERT_EQ(e, "");
    Object* root = world.Find("Root");
    ASSERT_NE(root, nullptr);
    auto* h = root->GetComponent<Holder>();
    EXPECT_EQ(h->count, 5);
    EXPECT_FLOAT_EQ(h->speed, 2);
    EXPECT_EQ(h->label, "hi");
    EXPECT_EQ(h->offset, Vec3(1, 0, -1));
    // The last two digits of "#FF000080" are the alpha: hex 80 is 128, or about 0.502 of 255.
    EXPECT_NEAR(h->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(h->mood, Mood::busy);
    EXPECT_EQ(h->target->name(), "Child");
    EXPECT_TRUE(h->targetSetAtCreate);  // created only after references were resolved
    EXPECT_EQ(h->peer.get(), world.Find("Other")->GetComponent<Holder>());
    ASSERT_EQ(h->templates.size(), 1u);
    // The reference leads to the library's own template object, not to a copy of it.
    EXPECT_EQ(h->templates[0].get(), lib.FindTemplate("A00"));
    ASSERT_EQ(h->rows.size(), 2u);
    EXPECT_EQ(h->rows[0].codes, (std::vector<std::string>{"A00", "B00"}));
    EXPECT_EQ(root->transform().position(), Vec3(1, 2, 3));

    Object* piece = world.Find("Piece");
    ASSERT_NE(piece, nullptr);
    auto* ph = piece->GetComponent<Holder>();
    EXPECT_EQ(ph->count, 3);       // from the template
    EXPECT_FLOAT_EQ(ph->speed, 9);  // overridden by the scene
    // The template said "./Mesh"; in the copy this has to mean the copy's child, not the Mesh of
    // the template.
    EXPECT_EQ(ph->target.get(), piece->FindChild("Mesh"));
}

// Piece is listed before Bar, which it uses, so the order of templates within a file must not
// matter.
TEST_F(ContentTest, TemplatesInsideTemplatesKeepTheirOwnReferences) {
    std::string error;
    // "Piece" holds two copies of "Bar"; each copy's reference must point at its own mesh, also in the
    // scene's copy of the piece.
    ASSERT_TRUE(lib.LoadTemplatesText(world, R"({"templates": [
        {"name": "Piece", "children": [{"name": "Left", "template": "Bar"}, {"name": "Right", "template": "Bar"}]},
        {"name": "Bar", "children": [{"name": "Mesh"}],
         "components": [{"type": "Holder", "target": "./Mesh", "peer": "."}]}]})",
                                      "templates/t.json", error))
        << error;
    ASSERT_EQ(Build(R"({"objects": [{"name": "Laid", "template": "Piece"}]})"), "");
    Object* laid = world.Find("Laid");
    ASSERT_NE(laid, nullptr);
    for (const char* side : {"Left", "Right"}) {
        Object* bar = laid->FindChild(side);
        ASSERT_NE(bar, nullptr) << side;
        auto* h = bar->GetComponent<Holder>();
        EXPECT_EQ(h->target.get(), bar->FindChild("Mesh")) << side;
        // The path "." names the object the component sits on, so peer leads back to the Holder
        // itself.
        EXPECT_EQ(h->peer.get(), h) << side;
    }
}

TEST_F(ContentTest, ErrorsNameTheFileObjectAndField) {
    struct Case {
        const char* scene;
        const char* expected;
    };
    // Messages lead from the file to the object, written as a path such as 'A/B', then to the
    // component and field where there is one. The case with an empty message is the counterpart
    // that must succeed: "." finds a Holder on A, while "/B" exists but has none.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
         "scenes/Test.json: object 'A/B': unknown component type 'Nope'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "cout": 1}]}]})",
         "scenes/Test.json: object 'A', component Holder, field 'cout': no such field"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "count": "three"}]}]})",
         "scenes/Test.json: object 'A', component Holder, field 'count': expects a whole number in -1000000..1000000, not \"three\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "target": "/Missing/X"}]}]})",
         "scenes/Test.json: object 'A', component Holder, field 'target': no object at '/Missing/X'"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "peer": "."}]}, {"name": "B"}]})",
         ""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "peer": "/B"}]}, {"name": "B"}]})",
         "scenes/Test.json: object 'A', component Holder, field 'peer': object '/B' has no Holder"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "rows": [{"codes": [1]}]}]}]})",
         "scenes/Test.json: object 'A', component Holder, field 'rows[0].codes[0]': expects a text"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "mood": "angry"}]}]})",
         "scenes/Test.json: object 'A', component Holder, field 'mood': unknown value 'angry'"},
        {R"({"objects": [{"name": "A", "template": "Missing"}]})",
         "scenes/Test.json: object 'A': no template named 'Missing'"},
        {R"({"objects": [{"name": "A", "layer": "Nowhere"}]})",
         "scenes/Test.json: object 'A', field 'layer': unknown layer \"Nowhere\""},
    };
    for (const auto& c : cases) {
        // A world and library per case, since the scenes all name their object A and nothing of
        // one may show up in the next.
        World fresh;
        ContentLibrary l("unused");
        std::string error;
        l.BuildSceneText(fresh, c.scene, "scenes/Test.json", error);
        EXPECT_EQ(error, c.expected) << c.scene;
    }
}

TEST_F(ContentTest, BrokenSceneLeavesNothingBehindAndBadJsonIsReported) {
    EXPECT_NE(Build(R"({"objects": [{"name": "A", "components": [{"type": "Holder", "count": true}]}]})"), "");
    // The count is taken after a frame, which leaves room for removal that takes effect only then.
    world.Frame(0.02f);
    EXPECT_EQ(world.ObjectCount(), 0u);
    std::string e = Build("{\"objects\": [");
    // Only the start is compared; what follows the colon is the parser's own wording.
    EXPECT_NE(e.find("scenes/Test.json: not valid JSON"), std::string::npos) << e;
}

// Numbers are checked against their range before they are narrowed, and whole files, nesting,
// template chains and the objects one load makes are bounded, each with a message.
TEST_F(ContentTest, OutOfRangeNumbersAndOversizedFilesAreRefusedWithAMessage) {
    // Left open in the middle of a component: each case appends one field and the brackets that
    // close the scene.
    const std::string holder = R"({"objects": [{"name": "A", "components": [{"type": "Holder", )";
    const std::string field = "scenes/Test.json: object 'A', component Holder, field ";
    std::string deep;
    // The 70 lists are never closed, so the text is not valid JSON either. The message expected
    // below shows that depth is reported ahead of that.
    for (int i = 0; i < 70; ++i) deep += "[";
    struct Case {
        std::string scene;
        std::string expected;  // the whole message, or its start when it ends in "..."
    };
    // The values are picked for what narrowing would do to them: 3000000000 does not fit a 32-bit
    // int, 1e308 is beyond a float, and 4294967296 is 2^32, whose low 32 bits are 0 and would pass
    // for Mood::calm. 1e400 is too large even for a double, so the parser itself refuses it. In
    // the size case 4 << 20 is 4194304 filler bytes, and the 22 characters before and 2 after them
    // make 4194328.
    const Case cases[] = {
        {holder + R"("count": 3000000000}]}]})",
         field + "'count': expects a whole number in -1000000..1000000, not 3000000000"},
        {holder + R"("count": -3000000000}]}]})",
         field + "'count': expects a whole number in -1000000..1000000, not -3000000000"},
        {holder + R"("count": 18446744073709551615}]}]})",
         field + "'count': expects a whole number in -1000000..1000000, not 18446744073709551615"},
        {holder + R"("count": 1e20}]}]})", field + "'count': expects a whole number in -1000000..1000000, not 1e+20"},
        {holder + R"("speed": 1e308}]}]})", field + "'speed': expects a number in -1000000..1000000, not 1e+308"},
        {holder + R"("offset": [0, -1e7, 0]}]}]})",
         field + "'offset': expects [x, y, z], each in -1000000..1000000, not [0,-10000000.0,0]"},
        {holder + R"("tint": [2, 0, 0]}]}]})", field + "'tint': expects a colour [r, g, b, a], each in 0..1, not [2,0,0]"},
        {holder + R"("mood": 4294967296}]}]})", field + "'mood': expects a name or a number in 0..1, not 4294967296"},
        {R"({"objects": [{"name": "A", "position": [1e9, 0, 0]}]})",
         "scenes/Test.json: object 'A', field 'position': expects [x, y, z], each in -1000000..1000000, not "
         "[1000000000.0,0,0]"},
        {holder + R"("speed": 1e400}]}]})", "scenes/Test.json: not valid JSON: ..."},
        {"{\"objects\": " + deep, "scenes/Test.json: line 1: lists and objects nest more than 64 deep"},
        {"{\"objects\": [], \"x\": \"" + std::string(4 << 20, 'x') + "\"}",
         "scenes/Test.json: 4194328 bytes, more than the 4194304 a content file may hold"},
    };
    for (const auto& c : cases) {
        World fresh;
        ContentLibrary l("unused");
        std::string error;
        // Only the first 200 characters are printed, or a failure of the size case would put 4 MB
        // into the log.
        EXPECT_FALSE(l.BuildSceneText(fresh, c.scene, "scenes/Test.json", error)) << c.scene.substr(0, 200);
        // Compares without the three dots, and only as many characters as are expected, since the
        // parser words the rest.
        if (c.expected.ends_with("..."))
            EXPECT_EQ(error.substr(0, c.expected.size() - 3), c.expected.substr(0, c.expected.size() - 3));
        else
            EXPECT_EQ(error, c.expected) << c.scene.substr(0, 200);
    }
}

TEST_F(ContentTest, ListsTemplateChainsAndObjectCountsAreBounded) {
    // A list one longer than the most a field takes.
    std::string list = "[";
    for (int i = 0; i <= 4096; ++i) list += i ? ", null" : "null";
    list += "]";
    EXPECT_EQ(Build(R"({"objects": [{"name": "A", "components": [{"type": "Holder", "templates": )" + list + "}]}]}"),
              "scenes/Test.json: object 'A', component Holder, field 'templates': expects a list of 0..4096 elements, "
              "not 4097");

    // A chain of 40 templates, each holding the next.
    std::string chain = R"({"templates": [)";
    // T0 holds T1 and so on up to T39, whose child list is empty. The chain thus ends and its
    // names all exist, which leaves its depth as the reason for the refusal.
    for (int i = 0; i < 40; ++i)
        chain += (i ? ", " : "") + std::string(R"({"name": "T)") + std::to_string(i) + R"(", "children": [)" +
                 (i + 1 < 40 ? R"({"name": "C", "template": "T)" + std::to_string(i + 1) + "\"}" : "") + "]}";
    chain += "]}";
    std::string error;
    World chainWorld;
    ContentLibrary chainLib("unused");
    EXPECT_FALSE(chainLib.LoadTemplatesText(chainWorld, chain, "templates/t.json", error));
    EXPECT_NE(error.find("templates nest more than 32 deep"), std::string::npos) << error;

    // Ten copies of ten copies ... of one object: a few hundred bytes asking for 10^6 objects.
    std::string blowup = R"({"templates": [{"name": "L0"})";
    // L1 holds ten L0, L2 ten L1, up to L6. Counting the holders too, L4 comes to 11111 objects
    // and L5 to 111111, so a single L5 is already past the limit of 100000.
    for (int i = 1; i <= 6; ++i) {
        blowup += R"(, {"name": "L)" + std::to_string(i) + R"(", "children": [)";
        for (int k = 0; k < 10; ++k)
            blowup += (k ? ", " : "") + std::string(R"({"name": "C", "template": "L)") + std::to_string(i - 1) + "\"}";
        blowup += "]}";
    }
    blowup += "]}";
    World blowupWorld;
    ContentLibrary blowupLib("unused");
    EXPECT_FALSE(blowupLib.LoadTemplatesText(blowupWorld, blowup, "templates/t.json", error));
    EXPECT_NE(error.find("the file makes more than 100000 objects"), std::string::npos) << error;
    // L6 in full would be 1111111 objects. Staying far below shows that the load stopped on the
    // way instead of building everything and then complaining.
    EXPECT_LT(blowupWorld.ObjectCount(), 250000u);
}

}  // namespace

namespace {

// A content folder on disk, loaded by a library that reads its files up front and by one that reads
// them when asked: both must build the same and fail with the same message.
class ContentFolderTest : public ::testing::Test {
protected:
    void SetUp() override { ComponentRegistry::Global().Register<Holder>(); }
    void Write(const std::string& name, const std::string& text) { test::WriteText(folder / name, text); }

    // The outcome of loading the templates and building `scene` (twice: a second build of a scene
    // read up front must not read it again, nor find it gone).
    struct Outcome {
        std::string templatesError, sceneError, secondError;
        // Stays -1 when there is no A with a Holder, which no count in these files can be mistaken
        // for.
        int targetCount = -1;
    };
    Outcome Load(bool prefetch, const std::string& scene) {
        World world;
        ContentLibrary lib(folder.Path());
        // Has to come before the first load, or the files would be read on demand in both runs.
        if (prefetch) lib.Prefetch();
        Outcome o;
        // Scenes build on the templates, so without them the scene is not tried and its errors
        // stay empty.
        if (!lib.LoadTemplates(world, o.templatesError)) return o;
        lib.BuildScene(world, scene, o.sceneError);
        lib.BuildScene(world, scene, o.secondError);
        if (Object* a = world.Find("A"))
            if (auto* h = a->GetComponent<Holder>()) o.targetCount = h->count;
        return o;
    }
    test::TempFolder folder;
};

TEST_F(ContentFolderTest, ReadingUpFrontBuildsAndFailsAsReadingOnDemand) {
    Write("templates/t.json", R"({"templates": [{"name": "T", "components": [{"type": "Holder", "count": 7}]}]})");
    Write("scenes/Main.json", R"({"objects": [{"name": "A", "template": "T"}]})");
    Write("scenes/Broken.json", R"({"objects": [{"name": "A", "template": "Nowhere"}]})");
    Write("scenes/NotJson.json", "{");
    // Main is good, Broken names an unknown template, NotJson does not parse, and Missing has no
    // file at all, so reading up front finds nothing to keep for it.
    for (const std::string scene : {"Main", "Broken", "NotJson", "Missing"}) {
        SCOPED_TRACE(scene);
        const Outcome plain = Load(false, scene), prefetched = Load(true, scene);
        EXPECT_EQ(prefetched.sceneError, plain.sceneError);
        EXPECT_EQ(prefetched.secondError, plain.secondError);
        EXPECT_EQ(prefetched.targetCount, plain.targetCount);
        // Equal results alone would also pass if both ways went wrong alike, so this settles which
        // scene has to succeed.
        EXPECT_EQ(plain.sceneError.empty(), scene == "Main") << plain.sceneError;
    }
    // Ties the result to a real value: the 7 comes from template T, whereas two runs that found no
    // object would agree on -1.
    EXPECT_EQ(Load(true, "Main").targetCount, 7);

    // A broken template file stops the templates with the same message either way.
    Write("templates/u.json", R"({"templates": [{"name": "U", "components": [{"type": "Nothing"}]}]})");
    // Now two files are bad in different ways: u.json parses but names an unknown component,
    // v.json does not parse. Reading everything first must not change which of the two is
    // reported.
    Write("templates/v.json", "[1,");
    const Outcome plain = Load(false, "Main"), prefetched = Load(true, "Main");
    EXPECT_FALSE(plain.templatesError.empty());
    EXPECT_EQ(prefetched.templatesError, plain.templatesError);
}

}  // namespace
