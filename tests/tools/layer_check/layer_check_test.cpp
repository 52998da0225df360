/*
 * Runs the whole layer check on small source trees written to disk and compares its problem lines
 * word for word. A tree starts from a common set of files that obey the common rules; a case then
 * replaces or adds files, or changes the rules, and lists the problems that must follow from that.
 * The rules have fixed line numbers, which the expected messages quote, so a line inserted into
 * them shifts the numbers in the expectations. A last test covers a rules file that is not there.
 */
#include "tools/layer_check/layer_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

namespace layer_check {
namespace {

namespace fs = std::filesystem;

// A source tree written to a fresh temporary folder, removed at the end of the scope.
class FixtureTree {
public:
    void Write(const std::string& path, const std::string& text) {
        ::test::WriteText(root_ / path, text);
    }
    const fs::path& Root() const { return root_.Path(); }

private:
    ::test::TempFolder root_;
};

// Bottom to top: lib/core <- lib/mid (with its part lib/mid/detail) <- lib/mid/sub, lib/top <- app.
// plat is declared and has no folder.
const char* const kRules =
    "# the fixture's layers\n"        // 1
    "lib/core:\n"                     // 2
    "lib/mid [detail]: lib/core\n"    // 3
    "lib/mid/sub: lib/mid\n"          // 4
    "lib/top: lib/mid\n"              // 5
    "lib/side: lib/core\n"            // 6
    "plat: lib/core\n"                // 7
    "app: lib/top plat   # the top\n";  // 8

// A clean tree: includes within a unit, downwards, transitively downwards, next to the including
// file, into a part, of the standard library and of a quoted system header.
const std::map<std::string, std::string> kFiles = {
    {"lib/core/core.h", "#pragma once\n"},
    {"lib/core/core.cpp", "#include \"lib/core/core.h\"\n"},
    {"lib/mid/mid.h", "#pragma once\n#include \"lib/core/core.h\"\n"},
    {"lib/mid/detail/impl.cpp", "#include \"lib/mid/mid.h\"\n#include \"impl.inc\"\n"},
    {"lib/mid/detail/impl.inc", "// data\n"},
    {"lib/mid/sub/sub.h", "#include \"lib/mid/mid.h\"\n#include \"lib/mid/detail/impl.inc\"\n"},
    {"lib/side/side.h", "#include \"lib/core/core.h\"\n"},
    {"lib/top/top.h", "#pragma once\n#include \"lib/mid/mid.h\"\n"},
    {"lib/top/top.cpp", "#include \"top.h\"\n#include \"lib/core/core.h\"\n#include <vector>\n#include \"stb_image.h\"\n"},
    {"app/main.cpp", "#include \"lib/top/top.h\"\n// #include \"lib/side/side.h\"\n"},
    {"docs/sample.cpp", "#include \"lib/top/top.h\"\n"},  // outside the roots: not checked
    {"lib/top/notes.txt", "#include \"lib/side/side.h\"\n"},  // not a source file
};

// A case names just what differs from the clean tree; the defaults supply the rest. The designated
// initializers in the table must follow the order of these fields, or the code does not compile.
struct TreeCase {
    const char* name;
    std::string rules = kRules;
    std::string extraRules;                      // appended to the rules, from line 9 on
    std::map<std::string, std::string> files;    // written over kFiles
    std::vector<std::string> expected;           // the problems, in order
};

// Changes the first occurrence of `from`, which must be in the text: otherwise find gives npos and
// replace throws std::out_of_range.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

TEST(CheckTree, ReportsEachViolationOnOneLine) {
    // Some rows rest on less obvious rules. In the cycle row, lib/core gets back to itself through
    // plat and also through lib/top and lib/mid, yet one line is expected for it. In the row of
    // known violations that no longer occur, app/main.cpp does include lib/top/top.h, but the
    // rules allow that, so the entry excuses nothing and counts as outdated. In the row of
    // undeclared folders, neither the include inside lib/extra/x.h nor the one in app/main.cpp
    // that leads to lib/top/new/y.h adds a problem of its own.
    const TreeCase cases[] = {
        {.name = "clean tree", .expected = {}},
        {.name = "lower unit includes a higher one",
         .files = {{"lib/core/core.h", "#pragma once\n\n#include \"lib/top/top.h\"\n"}},
         .expected = {"lib/core/core.h:3: includes lib/top/top.h (unit lib/core -> unit lib/top), not allowed: "
                      "lib/top lies above lib/core (layers.txt:2)"}},
        {.name = "unit includes its own sub-unit",
         .files = {{"lib/mid/mid.h", "#include \"lib/core/core.h\"\n#include \"lib/mid/sub/sub.h\"\n"}},
         .expected = {"lib/mid/mid.h:2: includes lib/mid/sub/sub.h (unit lib/mid -> unit lib/mid/sub), not allowed: "
                      "lib/mid/sub lies above lib/mid (layers.txt:3)"}},
        {.name = "unit includes one beside it",
         .files = {{"lib/top/top.h", "#  include \"lib/side/side.h\"\n"}},
         .expected = {"lib/top/top.h:1: includes lib/side/side.h (unit lib/top -> unit lib/side), not allowed: "
                      "lib/top may use lib/mid and what that uses (layers.txt:5)"}},
        {.name = "cycles in the rules",
         .rules = Replace(Replace(kRules, "lib/core:\n", "lib/core: app\n"), "lib/side: lib/core", "lib/side: lib/side lib/core"),
         .expected = {"layers.txt:2: the allowed uses form a cycle: lib/core -> app -> plat -> lib/core",
                      "layers.txt:6: the allowed uses form a cycle: lib/side -> lib/side"}},
        {.name = "known violation tolerated, a new one not",
         .extraRules = "known: lib/core/core.h -> lib/top/top.h\n",
         .files = {{"lib/core/core.h", "#include \"lib/top/top.h\"\n#include \"lib/mid/mid.h\"\n"}},
         .expected = {"lib/core/core.h:2: includes lib/mid/mid.h (unit lib/core -> unit lib/mid), not allowed: "
                      "lib/mid lies above lib/core (layers.txt:2)"}},
        {.name = "known violation that no longer occurs",
         .extraRules = "known: lib/core/core.h -> lib/top/top.h\nknown: app/main.cpp -> lib/top/top.h\n",
         .expected = {"layers.txt:9: known violation lib/core/core.h -> lib/top/top.h no longer occurs; remove it",
                      "layers.txt:10: known violation app/main.cpp -> lib/top/top.h no longer occurs; remove it"}},
        {.name = "files in undeclared folders",
         .files = {{"lib/extra/x.h", "#include \"lib/top/top.h\"\n"},
                   {"lib/top/new/y.h", "\n"},
                   {"app/main.cpp", "#include \"lib/top/new/y.h\"\n"}},
         .expected = {"lib/extra/x.h: lies in lib/extra, which is neither a unit nor a part of one in layers.txt "
                      "(declare the folder)",
                      "lib/top/new/y.h: lies in lib/top/new, which is neither a unit nor a part of one in layers.txt "
                      "(declare the folder)"}},
        {.name = "include of a missing file",
         .files = {{"app/main.cpp", "#include \"lib/top/top.h\"\n#include \"lib/core/gone.h\"\n#include \"plat/p.h\"\n"}},
         .expected = {"app/main.cpp:2: includes lib/core/gone.h, which does not exist",
                      "app/main.cpp:3: includes plat/p.h, which does not exist"}},
        {.name = "rules naming no unit",
         .extraRules = "lib/more: lib/nothing\nlib/core: lib/top\nthis line has no colon\n",
         .expected = {"layers.txt:9: lib/more may use lib/nothing, which is not a unit",
                      "layers.txt:10: lib/core is declared already on line 2",
                      "layers.txt:11: expected \"<unit> [<part> ...]: <unit> ...\" or \"known: <file> -> <include>\""}},
    };
    for (const TreeCase& c : cases) {
        // A new tree for each case keeps the files of one case out of the next. The case's files
        // are written after the common ones so that they win where both have the same path.
        FixtureTree tree;
        for (const auto& [path, text] : kFiles) tree.Write(path, text);
        for (const auto& [path, text] : c.files) tree.Write(path, text);
        tree.Write("layers.txt", c.rules + c.extraRules);
        // The rules file lies inside the root, so messages call it layers.txt, without the
        // temporary folder's path, which differs from run to run.
        CheckResult result = CheckTree(tree.Root(), tree.Root() / "layers.txt");
        EXPECT_TRUE(result.rulesRead) << c.name;
        // The order counts too: problems in the rules' text come first, then cycles, then the
        // files in sorted order, then outdated known violations.
        EXPECT_EQ(result.problems, c.expected) << c.name;
    }
}

TEST(CheckTree, StopsWhenTheRulesCannotBeRead) {
    FixtureTree tree;
    // This include would be a problem in a checked tree; that the list below holds one line shows
    // that no file was looked at.
    tree.Write("lib/core/core.h", "#include \"lib/top/top.h\"\n");
    CheckResult result = CheckTree(tree.Root(), tree.Root() / "missing.txt");
    EXPECT_FALSE(result.rulesRead);
    // Here the message carries the path as it was passed in, not the short name relative to the
    // root.
    EXPECT_EQ(result.problems, std::vector<std::string>{(tree.Root() / "missing.txt").string() + ": cannot be read"});
}

}  // namespace
}  // namespace layer_check
