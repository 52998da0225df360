#pragma once
// Command-line options of the game executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct GameOptions {
    bool headless = false;
    std::optional<int64_t> frames;    ///< stop after this many frames (0 to a day at 60 a second)
    std::optional<double> seconds;    ///< stop after this much game time (0 to a day)
    std::optional<uint64_t> seed;     ///< fixes every random draw
    std::optional<int> fps;           ///< the window's frames a second (0 to 1000, 0 uncapped); else 60
    int width = 480;                  ///< the window's size in pixels (--size WxH, each 200 to 4096)
    int height = 800;
    std::string dataDir;              ///< where saved data lives ("" the user data folder)
    std::string stateJson;            ///< write the game state here on exit
    std::string screenshot;           ///< write the last frame here as PNG
    std::string framing;              ///< write the framing figures of every frame here (framing_probe.h)
    std::string record;               ///< record the session here as an MP4 video
    std::string contentDir;           ///< "" the default content folder
    std::string scene = "Loading";    ///< the first scene: letters, digits, '_' and '-' only
    std::string untilScene;           ///< stop once a frame of this scene has been shown ("" never)
    std::string script;               ///< scripted input file (script_input.h)
    std::string scoreServer;          ///< "off" or an http base address ending in "/"; "" the default (see help)
    std::string location;             ///< "off", "desktop" or "LAT,LNG"; "" the default (see help)
    std::string geocoder;             ///< "off" or the reverse geocoder's http address; "" the default
    bool startRun = false;            ///< start a run as soon as the main scene is in (until the main page starts runs)
    bool bot = false;                 ///< the game plays by itself (bot.h)
    std::optional<int> runs;          ///< with bot: stop after this many ended runs (1 to 100000)
    bool quiet = false;
    bool help = false;
};

/// Parses argv; on a bad option returns nothing and sets `error` to a one-line message naming the
/// option. Numbers are plain decimal (no sign, exponent, hexadecimal, inf or nan) and within
/// the ranges above; an empty path is refused. The paths themselves are checked by CheckOptionPaths
/// (option_paths.h).
std::optional<GameOptions> ParseGameOptions(const std::vector<std::string>& args, std::string& error);
/// The text of --help.
std::string GameOptionsHelp();
