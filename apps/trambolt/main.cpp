#include <cstdio>
#include <string>
#include <vector>

#include "apps/trambolt/game_app.h"
#include "apps/trambolt/option_paths.h"
#include "apps/trambolt/options.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = ParseGameOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "trambolt: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(GameOptionsHelp().c_str(), stdout);
        return 0;
    }
    // Before the window and the world: a bad path stops the game at once, as a bad option does.
    if (!CheckOptionPaths(*options, error)) {
        std::fprintf(stderr, "trambolt: %s\n", error.c_str());
        return 2;
    }
    return RunGame(*options);
}
