// layer_check SOURCE_ROOT [RULES_FILE]: holds the tree's quoted includes against the layer rules
// (RULES_FILE, by default SOURCE_ROOT/docs/layers.txt). Prints one line per problem and exits 1
// when there is any, 2 on a usage error or an unreadable rules file, 0 when the tree is clean.
#include <cstdio>
#include <filesystem>

#include "tools/layer_check/layer_check.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: layer_check SOURCE_ROOT [RULES_FILE]\n");
        return 2;
    }
    std::filesystem::path root = argv[1];
    std::filesystem::path rules = argc == 3 ? std::filesystem::path(argv[2]) : root / "docs" / "layers.txt";
    layer_check::CheckResult result = layer_check::CheckTree(root, rules);
    for (const std::string& line : result.problems) std::fprintf(stderr, "%s\n", line.c_str());
    if (!result.rulesRead) return 2;
    if (!result.problems.empty()) {
        std::fprintf(stderr, "layer_check: %zu problem(s); the rules and the way to declare a unit are in docs/layers.md\n",
                     result.problems.size());
        return 1;
    }
    return 0;
}
