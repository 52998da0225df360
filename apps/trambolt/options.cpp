/*
 * Turns the argument list into a GameOptions in one pass from left to right, and holds the help
 * text. An option with a value takes the next argument through `value`, or through `path` where an
 * empty text must be refused, and its form and range are checked in the same branch. The first bad
 * argument ends the parse: nothing is returned and `error` says why. A repeated option overwrites
 * what the earlier one set. Rules that join two options wait until the loop is done.
 */
#include "apps/trambolt/options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "platform/geo/fixed_location_service.h"

namespace {

// A day of game time, in seconds and in the front end's fixed frames (60 a second).
constexpr double kMaxSeconds = 24 * 60 * 60;
// 24 hours x 60 minutes x 60 seconds x 60 frames = 5184000. The product is computed as an int,
// where it fits, and only then widened.
constexpr int64_t kMaxFrames = 24 * 60 * 60 * 60;
constexpr int kMaxRuns = 100000;
constexpr int kMaxFps = 1000;
constexpr int kMinSide = 200;
constexpr int kMaxSide = 4096;

// Compares with '0' to '9' directly, so the locale has no say. The test for empty text is needed
// because all_of is true for an empty range.
bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Plain decimal digits only: no sign, no spaces, no hexadecimal, nothing after the number.
template <class T>
bool ParseWhole(const std::string& text, T& out) {
    // from_chars alone would take "-5" for a signed type and would stop after the 12 of "12x";
    // this test refuses both first. What is left for from_chars to catch is overflow:
    // "99999999999" does not fit an int and fails, so callers need to test only their own limits.
    // Leading zeros pass: "007" is 7. On failure `out` keeps its old value.
    if (!AllDigits(text)) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Digits with an optional fraction ("12", "0.5", "3."): no exponent, no inf or nan, no sign.
bool ParseDecimal(const std::string& text, double& out) {
    const size_t dot = text.find('.');
    // Without a dot, `dot` is npos and substr takes the whole text. "2.75" splits into "2" and
    // "75".
    const std::string_view whole = std::string_view(text).substr(0, dot);
    const std::string_view fraction =
        dot == std::string::npos ? std::string_view() : std::string_view(text).substr(dot + 1);
    // One side of the dot may be empty, but not both: "3." and ".5" pass, "." and "" do not. "1e5"
    // has no dot, so all of it counts as the whole part and fails here. A second dot lands in the
    // fraction, so "1.2.3" fails on the next test.
    if (!(AllDigits(whole) || (whole.empty() && !fraction.empty()))) return false;
    if (!fraction.empty() && !AllDigits(fraction)) return false;
    const char* end = text.data() + text.size();
    // Only digits and at most one dot are left by now. from_chars reads them the same way in every
    // locale, and a number too large for a double comes back as an error.
    auto [ptr, ec] = std::from_chars(text.data(), end, out, std::chars_format::fixed);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// A scene is named as its file in scenes/, without the folder or the ".json".
bool PlainName(std::string_view name) {
    // The scene's name becomes part of a file path, so dots and slashes are kept out: "Main_2"
    // passes, "../Main" and "Main.json" do not.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

}  // namespace

std::optional<GameOptions> ParseGameOptions(const std::vector<std::string>& args, std::string& error) {
    GameOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves the loop's index past it, so that a value is not read
        // again as an option. The text itself is not looked at: in "--seed --bot" the value is
        // "--bot", which the number check then refuses. `a` was bound before the index moves, so
        // messages still name the option.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value (see --help)";
                return false;
            }
            out = args[++i];
            return true;
        };
        // An empty path would quietly mean the default (or nothing at all): it is refused.
        auto path = [&](std::string& out) {
            // value() has already set the message for a missing argument; it is passed on as it
            // is.
            if (!value(out)) return false;
            if (out.empty()) {
                error = a + " needs a path, not an empty text";
                return false;
            }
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
            // ParseWhole takes no sign, so `n` cannot be negative and only the upper limit needs a
            // test. 0 passes, and setting the optional keeps a limit of 0 frames apart from no
            // limit at all.
            if (!ParseWhole(v, n) || n > kMaxFrames) {
                error = "--frames expects a whole number of frames from 0 to " + std::to_string(kMaxFrames) +
                        " (a day), not '" + v + "'";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v)) return std::nullopt;
            // Both ends are allowed: 0 and 86400 pass, 86400.5 does not. As with the frames, a
            // sign has already been refused.
            if (!ParseDecimal(v, s) || s > kMaxSeconds) {
                // The cast is for the message: to_string would print the double as 86400.000000.
                error = "--seconds expects a decimal number of seconds from 0 to " +
                        std::to_string(static_cast<int>(kMaxSeconds)) + " (a day), not '" + v + "'";
                return std::nullopt;
            }
            o.seconds = s;
        } else if (a == "--fps") {
            int n = 0;
            if (!value(v)) return std::nullopt;
            // 0 is a valid value with a meaning of its own, uncapped; a missing --fps leaves the
            // optional unset instead.
            if (!ParseWhole(v, n) || n > kMaxFps) {
                error = "--fps expects a whole number of frames a second from 0 (uncapped) to " +
                        std::to_string(kMaxFps) + ", not '" + v + "'";
                return std::nullopt;
            }
            o.fps = n;
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            // Splits at the first 'x': "480x800" gives 480 and 800, while "480x800x2" leaves
            // "800x2" for the height, which ParseWhole refuses. The test for npos has to come
            // first: npos + 1 wraps round to 0, so without it a plain "480" would be read as both
            // width and height.
            const size_t x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !ParseWhole(v.substr(0, x), w) || !ParseWhole(v.substr(x + 1), h) ||
                w < kMinSide || w > kMaxSide || h < kMinSide || h > kMaxSide) {
                error = "--size expects WIDTHxHEIGHT in pixels, each from " + std::to_string(kMinSide) + " to " +
                        std::to_string(kMaxSide) + ", not '" + v + "'";
                return std::nullopt;
            }
            o.width = w;
            o.height = h;
        } else if (a == "--runs") {
            int n = 0;
            if (!value(v)) return std::nullopt;
            // Here 0 is refused, unlike in --frames: a limit on runs has to allow at least one.
            if (!ParseWhole(v, n) || n < 1 || n > kMaxRuns) {
                error = "--runs expects a whole number of runs from 1 to " + std::to_string(kMaxRuns) + ", not '" +
                        v + "'";
                return std::nullopt;
            }
            o.runs = n;
        } else if (a == "--seed") {
            uint64_t s = 0;
            if (!value(v)) return std::nullopt;
            // The type's own range is the only limit, so there is no comparison:
            // 18446744073709551615 passes, and one more overflows and makes ParseWhole fail.
            if (!ParseWhole(v, s)) {
                error = "--seed expects a whole number from 0 to 18446744073709551615, not '" + v + "'";
                return std::nullopt;
            }
            o.seed = s;
        } else if (a == "--data-dir") {
            if (!path(o.dataDir)) return std::nullopt;
        } else if (a == "--state-json") {
            if (!path(o.stateJson)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!path(o.screenshot)) return std::nullopt;
        } else if (a == "--framing") {
            if (!path(o.framing)) return std::nullopt;
        } else if (a == "--record") {
            if (!path(o.record)) return std::nullopt;
        } else if (a == "--content") {
            if (!path(o.contentDir)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
            // PlainName refuses an empty text too, so value() is enough here and the user gets the
            // message that says what a name may hold.
            if (!PlainName(o.scene)) {
                error = "--scene expects a scene name (letters, digits, '_' and '-'), not '" + o.scene + "'";
                return std::nullopt;
            }
        } else if (a == "--until-scene") {
            if (!value(o.untilScene)) return std::nullopt;
            // Only the form of the name is checked; CheckOptionPaths looks for the file of
            // --scene, not of this one.
            if (!PlainName(o.untilScene)) {
                error = "--until-scene expects a scene name (letters, digits, '_' and '-'), not '" + o.untilScene + "'";
                return std::nullopt;
            }
        } else if (a == "--script") {
            if (!path(o.script)) return std::nullopt;
        } else if (a == "--score-server") {
            if (!value(o.scoreServer)) return std::nullopt;
            // rfind with position 0 can match only at the very beginning, which makes it a
            // starts-with test. Case counts, so a scheme in capitals is refused.
            const bool http = o.scoreServer.rfind("http://", 0) == 0 || o.scoreServer.rfind("https://", 0) == 0;
            // The order protects back(), which must not be called on an empty text: an empty value
            // makes `http` false, and the || stops there. The word "off" is let through before
            // either test.
            if (o.scoreServer != "off" && (!http || o.scoreServer.back() != '/')) {
                error = "--score-server expects 'off' or an http address ending in '/', not '" + o.scoreServer + "'";
                return std::nullopt;
            }
        } else if (a == "--location") {
            if (!value(o.location)) return std::nullopt;
            // The two words are compared first, so ParseLatLng is asked only about other texts.
            // Its result serves as a yes or no; the option keeps the text, not the parsed
            // position.
            if (o.location != "off" && o.location != "desktop" && !platform::ParseLatLng(o.location)) {
                error = "--location expects 'off', 'desktop' or LAT,LNG in degrees, not '" + o.location + "'";
                return std::nullopt;
            }
        } else if (a == "--geocoder") {
            if (!value(o.geocoder)) return std::nullopt;
            // The query is appended to this address as it stands, so no closing slash is demanded
            // as it is for --score-server.
            const bool http = o.geocoder.rfind("http://", 0) == 0 || o.geocoder.rfind("https://", 0) == 0;
            if (o.geocoder != "off" && !http) {
                error = "--geocoder expects 'off' or an http address, not '" + o.geocoder + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return std::nullopt;
        }
    }
    // Tested after the loop so that "--runs 5 --bot" and "--bot --runs 5" are both accepted.
    if (o.runs && !o.bot) {
        error = "--runs counts the bot's runs: it needs --bot";
        return std::nullopt;
    }
    return o;
}

// The limits and defaults in this text are typed in by hand, such as 5184000, 86400, 200 to 4096
// and 480x800. A change to the constants above or to the defaults in GameOptions has to be
// repeated here.
std::string GameOptionsHelp() {
    return "Usage: trambolt [options]\n"
           "\n"
           "  --headless         run without a window (no rendering, silent sound)\n"
           "  --frames N         stop after N frames (0 to 5184000: a day at 60 frames a second)\n"
           "  --seconds S        stop after S seconds of game time (a decimal number, 0 to 86400)\n"
           "  --fps N            pace the window at N frames a second (0 to 1000; 0: as fast as it\n"
           "                     can; default 60)\n"
           "  --size WxH         the window's (or the offscreen picture's) size in pixels, each side\n"
           "                     200 to 4096 (default 480x800)\n"
           "  --seed N           fix every random draw (a whole number, 0 to 18446744073709551615);\n"
           "                     without it the seed comes from the system's entropy source, and\n"
           "                     either way the log's line 'seed N' names it\n"
           "  --data-dir DIR     keep saved data in DIR (default: the user data folder)\n"
           "  --state-json FILE  write the game state as JSON to FILE on exit\n"
           "  --screenshot FILE  write the last frame of --frames or --seconds to FILE as PNG; with\n"
           "                     --headless it is drawn offscreen (SDL's offscreen video driver, or\n"
           "                     the one SDL_VIDEODRIVER names) and the run stops with a message\n"
           "                     when no OpenGL context can be made there\n"
           "  --framing FILE     write, as JSON lines, how the hero is framed in each frame of the\n"
           "                     menu and the runs: shares of it off the screen, under the HUD, behind\n"
           "                     the chaser or scenery, and overlapping UI elements\n"
           "  --record FILE      record the whole session (pictures and sound) to FILE as an MP4 video\n"
           "                     (H.264 and AAC); with --headless it is drawn offscreen as for\n"
           "                     --screenshot. The game's own record button is off meanwhile\n"
           "  --script FILE      play scripted input: lines of '<game seconds> <command> [argument]' with\n"
           "                     the commands 'swipe left|right|up|down', 'double-tap', 'tap X Y' (in\n"
           "                     480 x 800 reference pixels), 'back', 'click NAME' (click the shown\n"
           "                     button of that object name) and 'wait-for NAME' (hold the script until\n"
           "                     an object of that name is shown, at most 30 s); '#' starts a comment.\n"
           "                     The seconds run on through a pause. A click on no shown button or a\n"
           "                     wait-for that runs out stops the game with exit status 5\n"
           "  --start-run        start a run as soon as the main scene is in (temporary, until the main\n"
           "                     page starts runs from its play control)\n"
           "  --bot              let the game play by itself: it taps play, looks ahead along the\n"
           "                     lanes, swipes, rides a hoverboard now and then and makes the odd\n"
           "                     mistake; it starts the next run when one has ended\n"
           "  --runs N           with --bot: stop after N runs (1 to 100000)\n"
           "  --score-server URL the score server's base address (its scripts' folder, ending in '/'), or\n"
           "                     'off'. Default: http://127.0.0.1:47810/ in a window, off headless. An\n"
           "                     address on this machine where nothing answers is served by the game\n"
           "                     itself, from scores.db in the data folder\n"
           "  --location WHERE   where the player's country is looked up from: 'desktop' (the desktop's\n"
           "                     location service, GeoClue2, when its location switch is on), 'off',\n"
           "                     or a fixed position LAT,LNG in degrees. Default: desktop in a window,\n"
           "                     off headless\n"
           "  --geocoder URL     the reverse geocoder's address, to which 'latlng=LAT,LNG&sensor=true'\n"
           "                     is appended, or 'off'. Default: the score server's Geocode.php?, off\n"
           "                     when the score server is\n"
           "  --content DIR      read scenes and templates from DIR\n"
           "  --scene NAME       start in scene NAME, the content's scenes/NAME.json (default: Loading)\n"
           "  --until-scene NAME stop once the first frame of scene NAME has been shown, and print\n"
           "                     when (to time a start)\n"
           "  --quiet            log warnings and errors only\n"
           "  --help             show this text\n"
           "\n"
           "The options and the paths they name are checked before the game starts: a bad one stops it\n"
           "with a message and exit status 2.\n";
}
