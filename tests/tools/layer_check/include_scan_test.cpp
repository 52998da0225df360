/*
 * Feeds short source texts to the include scanner and compares the line numbers and paths it
 * finds. Each row of the table is one source with the full list expected from it; the results are
 * turned into pairs so that whole lists can be compared at once.
 */
#include "tools/layer_check/include_scan.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace layer_check {
namespace {

using Found = std::vector<std::pair<int, std::string>>;

Found Scan(std::string_view source) {
    Found found;
    for (const QuotedInclude& include : ScanQuotedIncludes(source)) found.emplace_back(include.line, include.path);
    return found;
}

struct ScanCase {
    const char* name;
    const char* source;
    Found expected;
};

TEST(ScanQuotedIncludes, FindsQuotedIncludesOutsideCommentsRawStringsAndIfZero) {
    const ScanCase cases[] = {
        {"plain", "#include \"a/b.h\"\n#include <vector>\n", {{1, "a/b.h"}}},
        {"spaced", "#  include \"a.h\"\n  # include\t\"b.h\" // why\n#include\"c.h\"\n", {{1, "a.h"}, {2, "b.h"}, {3, "c.h"}}},
        {"crlf", "#pragma once\r\n#include \"a.h\"\r\n", {{2, "a.h"}}},
        {"line comment", "// #include \"no.h\"\n  //#include \"no.h\"\n#include \"yes.h\"\n", {{3, "yes.h"}}},
        {"continued line comment", "// a note \\\n#include \"no.h\"\n#include \"yes.h\"\n", {{3, "yes.h"}}},
        {"block comment", "/* #include \"no.h\"\n#include \"no.h\"\n*/ int x;\n#include \"yes.h\"\n", {{4, "yes.h"}}},
        {"block comment after code", "int x; /* start\n#include \"no.h\" */\n#include \"yes.h\"\n", {{3, "yes.h"}}},
        {"comment markers in literals", "const char* s = \"/*\"; char q = '\"';\n#include \"yes.h\"\n", {{2, "yes.h"}}},
        {"digit separator", "int n = 1'000; /*\n#include \"no.h\"\n*/\n#include \"yes.h\"\n", {{4, "yes.h"}}},
        {"raw string", "auto s = R\"x(\n#include \"no.h\"\n)\" still in )x\";\n#include \"yes.h\"\n", {{4, "yes.h"}}},
        {"if 0", "#if 0\n#include \"no.h\"\n#else\n#include \"yes.h\"\n#endif\n", {{4, "yes.h"}}},
        {"nested in if 0", "#if 0 // off\n#ifdef X\n#include \"no.h\"\n#else\n#include \"no.h\"\n#endif\n#include \"no.h\"\n#endif\n#include \"yes.h\"\n",
         {{9, "yes.h"}}},
        {"other conditions", "#if X\n#include \"a.h\"\n#endif\n#ifdef Y\n#include \"b.h\"\n#endif\n", {{2, "a.h"}, {5, "b.h"}}},
        {"not an include", "#include_next \"no.h\"\n#define INC \"no.h\"\n#include \"\"\n", {}},
    };
    for (const ScanCase& c : cases) EXPECT_EQ(Scan(c.source), c.expected) << c.name;
}

}  // namespace
}  // namespace layer_check
