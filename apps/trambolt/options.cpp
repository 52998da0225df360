#include "apps/trambolt/options.h"

#include <charconv>

namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseSeconds(const std::string& text, double& out) {
    try {
        size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && out >= 0;
    } catch (...) {
        return false;
    }
}

}  // namespace

std::optional<GameOptions> ParseGameOptions(const std::vector<std::string>& args, std::string& error) {
    GameOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value (see --help)";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--bot") o.bot = true;
        else if (a == "--quiet") o.quiet = true;
        else if (a == "--start-run") o.startRun = true;
        else if (a == "--frames") {
            int64_t n = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, n) || n < 0) {
                error = "--frames expects a whole number of frames, not '" + v + "'";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseSeconds(v, s)) {
                error = "--seconds expects a number of seconds, not '" + v + "'";
                return std::nullopt;
            }
            o.seconds = s;
        } else if (a == "--runs") {
            int n = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, n) || n < 1) {
                error = "--runs expects a whole number of runs, 1 or more, not '" + v + "'";
                return std::nullopt;
            }
            o.runs = n;
        } else if (a == "--seed") {
            uint64_t s = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, s)) {
                error = "--seed expects a whole number, not '" + v + "'";
                return std::nullopt;
            }
            o.seed = s;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--state-json") {
            if (!value(o.stateJson)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--content") {
            if (!value(o.contentDir)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return std::nullopt;
        }
    }
    if (o.runs && !o.bot) {
        error = "--runs counts the bot's runs: it needs --bot";
        return std::nullopt;
    }
    return o;
}

std::string GameOptionsHelp() {
    return "Usage: trambolt [options]\n"
           "\n"
           "  --headless         run without a window (no rendering, silent sound)\n"
           "  --frames N         stop after N frames\n"
           "  --seconds S        stop after S seconds of game time\n"
           "  --seed N           fix every random draw\n"
           "  --data-dir DIR     keep saved data in DIR (default: the user data folder)\n"
           "  --state-json FILE  write the game state as JSON to FILE on exit\n"
           "  --screenshot FILE  write the last frame of --frames or --seconds to FILE as PNG; with\n"
           "                     --headless it is drawn offscreen (SDL's offscreen video driver, or\n"
           "                     the one SDL_VIDEODRIVER names) and the run stops with a message\n"
           "                     when no OpenGL context can be made there\n"
           "  --script FILE      play scripted input: lines of '<game seconds> <command> [argument]' with\n"
           "                     the commands 'swipe left|right|up|down', 'double-tap', 'tap X Y' (in\n"
           "                     480 x 800 reference pixels) and 'back'; '#' starts a comment\n"
           "  --start-run        start a run as soon as the main scene is in (temporary, until the main\n"
           "                     page starts runs from its play control)\n"
           "  --bot              let the game play by itself: it taps play, looks ahead along the\n"
           "                     lanes, swipes, rides a hoverboard now and then and makes the odd\n"
           "                     mistake; it starts the next run when one has ended\n"
           "  --runs N           with --bot: stop after N runs\n"
           "  --content DIR      read scenes and templates from DIR\n"
           "  --scene NAME       start in scene NAME (default: Loading)\n"
           "  --quiet            log warnings and errors only\n"
           "  --help             show this text\n";
}
