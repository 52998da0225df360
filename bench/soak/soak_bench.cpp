// Soak benchmark: the game played by its bot (trambolt --headless --bot), run after run, in several
// processes with different seeds, each in a data folder of its own whose player has been through
// the first-run guide (so that every run is an ordinary one, with barriers). Prints one figure a
// line: runs, game time, frames, simulated frames per second (frames over the wall time of the
// processes' frame loops, and over the processor time the processes used), peak memory. Fails (exit status 1) when a process fails, stops short of
// its runs, or writes a sanitizer report.
//
//   soak_bench --game PATH [--processes 20] [--runs 10] [--jobs 1] [--seed 1] [--cpu N]
//
// --jobs runs that many processes at once; --cpu pins every process to that processor, for a
// figure of one core (the target: 30,000 simulated frames per second or more). The data folders go
// under $TMPDIR (default /tmp); the frame loops include the game's saves, which wait for the disk.
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/data_folder.h"
#include "engine/platform/settings_store.h"
#include "game/state/modules.h"
#include "tests/support/files.h"

namespace fs = std::filesystem;

namespace {

constexpr double kTargetFramesPerSecond = 30000;
// Game seconds a process may take for each of its runs before it is stopped (a run that never
// ends is a failure, not a hang).
constexpr int kSecondsPerRun = 600;

struct Options {
    std::string game;
    int processes = 20;
    int runs = 10;
    int jobs = 1;
    uint64_t seed = 1;
    std::optional<int> cpu;
};

struct Process {
    int index = 0;
    uint64_t seed = 0;
    fs::path data, output;
    pid_t pid = -1;
    int status = -1;
    double cpuSeconds = 0;  ///< user and system time of the whole process, boot included
};

/// The figures a process printed at its end ("scene=... time=T" and "bot runs=... frames=...").
struct Figures {
    bool complete = false;
    double gameSeconds = 0;
    int runs = 0, crashes = 0;
    long long frames = 0;
    double wallSeconds = 0, peakMegabytes = 0;
};

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--game" && (v = next())) o.game = v;
        else if (a == "--processes" && (v = next())) o.processes = std::atoi(v);
        else if (a == "--runs" && (v = next())) o.runs = std::atoi(v);
        else if (a == "--jobs" && (v = next())) o.jobs = std::atoi(v);
        else if (a == "--seed" && (v = next())) o.seed = std::strtoull(v, nullptr, 10);
        else if (a == "--cpu" && (v = next())) o.cpu = std::atoi(v);
        else {
            std::fprintf(stderr, "soak_bench: unknown or incomplete option '%s'\n", a.c_str());
            return false;
        }
    }
    if (o.game.empty() || o.processes < 1 || o.runs < 1 || o.jobs < 1) {
        std::fprintf(stderr,
                     "usage: soak_bench --game PATH [--processes N] [--runs N] [--jobs N] [--seed N] [--cpu N]\n");
        return false;
    }
    return true;
}

/// Saved data of a player who has been through the first-run guide, written with the game's own
/// saving code into `folder`. In a process of its own: what the saving code keeps for the device
/// (its identifier, the cipher key) belongs to one data folder.
bool SaveGuideDone(const fs::path& folder) {
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        engine::SetUserDataFolder(folder);
        engine::SettingsStore& store = engine::SettingsStore::Global();
        store.Open(engine::UserDataFolder() / "settings.store");
        Modules::LoadDataSave();
        Modules::gameGuide = "NO";
        Modules::SaveGameGuide();
        _exit(store.Save() ? 0 : 1);
    }
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

pid_t Start(const Options& o, const Process& p) {
    const std::string seed = std::to_string(p.seed);
    const std::string runs = std::to_string(o.runs);
    const std::string seconds = std::to_string(o.runs * kSecondsPerRun);
    const std::string data = p.data.string();
    std::vector<std::string> args = {o.game, "--headless", "--quiet", "--bot", "--runs", runs, "--seconds", seconds,
                                     "--seed", seed, "--data-dir", data};
    const pid_t pid = fork();
    if (pid != 0) return pid;
    // The child: its output to its file, pinned when asked, then the game.
    std::FILE* out = std::fopen(p.output.c_str(), "w");
    if (!out) _exit(126);
    dup2(fileno(out), STDOUT_FILENO);
    dup2(fileno(out), STDERR_FILENO);
    if (o.cpu) {
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(*o.cpu, &set);
        if (sched_setaffinity(0, sizeof(set), &set) != 0) {
            std::fprintf(stderr, "soak_bench: cannot pin to processor %d: %s\n", *o.cpu, std::strerror(errno));
            _exit(126);
        }
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    std::fprintf(stderr, "soak_bench: cannot start %s: %s\n", argv[0], std::strerror(errno));
    _exit(127);
}

/// `key=value` pairs of the line of `text` that starts with `prefix`.
std::map<std::string, std::string> LineFields(const std::string& text, const std::string& prefix) {
    std::map<std::string, std::string> fields;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(prefix, 0) != 0) continue;
        std::istringstream words(line);
        for (std::string w; words >> w;)
            if (size_t eq = w.find('='); eq != std::string::npos) fields[w.substr(0, eq)] = w.substr(eq + 1);
    }
    return fields;
}

Figures ReadFigures(const std::string& output) {
    Figures f;
    const auto end = LineFields(output, "scene=");
    const auto bot = LineFields(output, "bot ");
    if (!end.count("time") || !bot.count("runs") || !bot.count("frames") || !bot.count("wallSeconds")) return f;
    f.complete = true;
    f.gameSeconds = std::atof(end.at("time").c_str());
    f.runs = std::atoi(bot.at("runs").c_str());
    f.crashes = bot.count("crashes") ? std::atoi(bot.at("crashes").c_str()) : 0;
    f.frames = std::atoll(bot.at("frames").c_str());
    f.wallSeconds = std::atof(bot.at("wallSeconds").c_str());
    f.peakMegabytes = bot.count("peakRssMB") ? std::atof(bot.at("peakRssMB").c_str()) : 0;
    return f;
}

bool HasSanitizerReport(const std::string& output) {
    for (const char* mark : {"AddressSanitizer", "LeakSanitizer", "UndefinedBehaviorSanitizer", "runtime error:"})
        if (output.find(mark) != std::string::npos) return true;
    return false;
}

std::string Tail(const std::string& text, size_t lines) {
    size_t at = text.size();
    for (size_t n = 0; n <= lines && at > 0; ++n) {
        at = text.rfind('\n', at - 1);
        if (at == std::string::npos) return text;
    }
    return text.substr(at + 1);
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ParseOptions(argc, argv, o)) return 2;
    if (access(o.game.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "soak_bench: no game executable at %s\n", o.game.c_str());
        return 2;
    }
    // The runs' data folders go under $TMPDIR (default /tmp): the game saves after every run and
    // waits for the disk each time, so a memory-backed folder shows the frame loop without the disk.
    const char* tmp = std::getenv("TMPDIR");
    std::string patternText = std::string(tmp && *tmp ? tmp : "/tmp") + "/trambolt-soak-XXXXXX";
    std::vector<char> pattern(patternText.begin(), patternText.end());
    pattern.push_back('\0');
    if (!mkdtemp(pattern.data())) {
        std::fprintf(stderr, "soak_bench: cannot make a folder for the runs' data\n");
        return 2;
    }
    const fs::path work = pattern.data();

    std::vector<Process> processes(static_cast<size_t>(o.processes));
    for (int i = 0; i < o.processes; ++i) {
        Process& p = processes[static_cast<size_t>(i)];
        p.index = i;
        p.seed = o.seed + static_cast<uint64_t>(i);
        p.data = work / ("data" + std::to_string(i));
        p.output = work / ("output" + std::to_string(i) + ".txt");
        if (!SaveGuideDone(p.data)) {
            std::fprintf(stderr, "soak_bench: cannot write saved data in %s\n", p.data.c_str());
            return 2;
        }
    }

    // At most `jobs` processes at once, started in order.
    size_t next = 0, running = 0;
    while (next < processes.size() || running > 0) {
        while (running < static_cast<size_t>(o.jobs) && next < processes.size()) {
            Process& p = processes[next++];
            p.pid = Start(o, p);
            if (p.pid < 0) {
                std::fprintf(stderr, "soak_bench: cannot start a process: %s\n", std::strerror(errno));
                return 2;
            }
            ++running;
        }
        int status = 0;
        rusage usage{};
        const pid_t done = wait4(-1, &status, 0, &usage);
        if (done < 0) break;
        for (Process& p : processes)
            if (p.pid == done) {
                p.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                p.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                               1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
                --running;
            }
    }

    Figures total;
    total.complete = true;
    double cpuSeconds = 0;
    int failed = 0;
    for (const Process& p : processes) {
        const std::string output = test::ReadText(p.output);
        const Figures f = ReadFigures(output);
        std::string problem;
        if (p.status != 0) problem = "exit status " + std::to_string(p.status);
        else if (HasSanitizerReport(output)) problem = "a sanitizer report";
        else if (!f.complete) problem = "no figures";
        else if (f.runs < o.runs) problem = std::to_string(f.runs) + " runs of " + std::to_string(o.runs);
        if (!problem.empty()) {
            ++failed;
            std::fprintf(stderr, "soak_bench: process %d (seed %llu): %s; its output ends:\n%s\n", p.index,
                         static_cast<unsigned long long>(p.seed), problem.c_str(), Tail(output, 30).c_str());
        }
        cpuSeconds += p.cpuSeconds;
        total.gameSeconds += f.gameSeconds;
        total.runs += f.runs;
        total.crashes += f.crashes;
        total.frames += f.frames;
        total.wallSeconds += f.wallSeconds;
        total.peakMegabytes = std::max(total.peakMegabytes, f.peakMegabytes);
    }

    const double fps = total.wallSeconds > 0 ? static_cast<double>(total.frames) / total.wallSeconds : 0;
    std::printf("soak runs: %d in %d processes (%d ended in a crash)\n", total.runs, o.processes, total.crashes);
    std::printf("soak game time: %.1f s (%.1f s a run, menus included)\n", total.gameSeconds,
                total.runs > 0 ? total.gameSeconds / total.runs : 0.0);
    std::printf("soak frames: %lld in %.2f s of frame loops\n", total.frames, total.wallSeconds);
    std::printf("soak simulated frames per second: %.0f (%s%s)\n", fps,
                o.cpu ? "one core, target >= 30000: " : "target on one core >= 30000",
                o.cpu ? (fps >= kTargetFramesPerSecond ? "ok" : "MISSED") : "");
    // Processor time is what the processes got, whatever else the machine was running meanwhile.
    std::printf("soak simulated frames per processor second: %.0f (%.2f s, reading the content at start included)\n",
                cpuSeconds > 0 ? static_cast<double>(total.frames) / cpuSeconds : 0.0, cpuSeconds);
    std::printf("soak peak memory: %.1f MB (the largest process)\n", total.peakMegabytes);

    std::error_code ec;
    if (failed == 0) fs::remove_all(work, ec);
    else std::fprintf(stderr, "soak_bench: %d of %d processes failed; their data and output are in %s\n", failed,
                      o.processes, work.c_str());
    return failed == 0 ? 0 : 1;
}
