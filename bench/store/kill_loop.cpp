// The store's kill loop. A child process opens the store, counts its progress on and saves, again
// and again, each save a little larger: most saves are handed to the writer thread (a burst that
// comes faster than the disk), every eighth waits until it is on disk and is reported through a
// pipe as completed; the parent
// kills it with SIGKILL at a random moment, then opens the store itself. Every time the store must
// load a whole generation (every value of one progress count) whose progress is at least the last
// save the child completed. Prints kills, how the generations were recovered and the failures;
// exits 1 on any failure.
//
//   store_kill_loop [--kills N] [--seed S] [--folder DIR]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/platform/settings_store.h"

namespace {

constexpr int kMaxKeys = 300;

// The values of progress `p`: one key more per step up to kMaxKeys, each naming `p`.
int KeysFor(int progress) { return 1 + progress % kMaxKeys; }
std::string ValueFor(int progress, int key) {
    return "progress " + std::to_string(progress) + " key " + std::to_string(key) + std::string(key % 50, '.');
}

std::string KeyName(int key) {
    std::string name = "k";
    name += std::to_string(key);
    return name;
}

[[noreturn]] void Child(const std::filesystem::path& file, int report) {
    engine::SettingsStore store;
    store.Open(file);
    int progress = store.GetInt("progress", 0);
    while (true) {
        ++progress;
        for (int k = 0; k < kMaxKeys; ++k) {
            if (k < KeysFor(progress))
                store.SetString(KeyName(k), ValueFor(progress, k));
            else
                store.DeleteKey(KeyName(k));
        }
        store.SetInt("progress", progress);
        const bool waits = progress % 8 == 0;
        if (!(waits ? store.SaveNow() : store.Save())) ::_exit(3);
        if (waits && ::write(report, &progress, sizeof progress) != sizeof progress) ::_exit(4);
    }
}

// "" when the store holds exactly one whole generation.
std::string CheckWhole(const engine::SettingsStore& store, int progress) {
    if (store.Count() != static_cast<size_t>(KeysFor(progress)) + 1) return "wrong number of values";
    for (int k = 0; k < KeysFor(progress); ++k)
        if (store.GetString(KeyName(k)) != ValueFor(progress, k)) return KeyName(k) + " of another generation";
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    int kills = 1000;
    unsigned seed = 1;
    std::filesystem::path folder;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--kills") kills = std::atoi(argv[i + 1]);
        else if (option == "--seed") seed = static_cast<unsigned>(std::atoi(argv[i + 1]));
        else if (option == "--folder") folder = argv[i + 1];
        else {
            std::fprintf(stderr, "store_kill_loop: unknown option %s\n", argv[i]);
            return 64;
        }
    }
    const bool ownFolder = folder.empty();
    if (ownFolder) folder = std::filesystem::temp_directory_path() / ("store-kill-loop-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "settings.store";

    int warnings = 0;
    std::string lastWarning;
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view text) {
        if (level != engine::LogLevel::info) {
            ++warnings;
            lastWarning = text;
        }
    });

    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayMicros(0, 3000);
    int lastCompleted = 0, failures = 0, fromFile = 0, fromPrevious = 0, highest = 0;
    long long savesCompleted = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int kill = 0; kill < kills; ++kill) {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) return 2;
        pid_t pid = ::fork();
        if (pid < 0) return 2;
        if (pid == 0) {
            ::close(pipeEnds[0]);
            Child(file, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        int progress = 0;
        // The first completed save, so that the kill lands in the saves, not in the start-up.
        bool started = ::read(pipeEnds[0], &progress, sizeof progress) == sizeof progress;
        if (started) {
            lastCompleted = progress;
            ++savesCompleted;
            std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        while (::read(pipeEnds[0], &progress, sizeof progress) == sizeof progress) {
            lastCompleted = progress;
            ++savesCompleted;
        }
        ::close(pipeEnds[0]);
        if (!started || !WIFSIGNALED(status)) {
            std::fprintf(stderr, "kill %d: the saving process stopped by itself (status %d)\n", kill, status);
            ++failures;
            continue;
        }

        warnings = 0;
        engine::SettingsStore store;
        store.Open(file);
        const int loaded = store.GetInt("progress", -1);
        std::string problem = loaded < lastCompleted ? "progress went back from " + std::to_string(lastCompleted) +
                                                           " to " + std::to_string(loaded)
                                                     : CheckWhole(store, loaded);
        if (!problem.empty()) {
            std::fprintf(stderr, "kill %d: %s%s%s\n", kill, problem.c_str(), warnings ? "; warning: " : "",
                         lastWarning.c_str());
            ++failures;
        }
        (store.LoadWarning().empty() ? fromFile : fromPrevious) += 1;
        highest = std::max(highest, loaded);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    engine::Log::SetSink({});
    if (ownFolder) std::filesystem::remove_all(folder);

    std::printf("kills=%d generationsRecovered=%d (fromFile=%d fromPrevious=%d) failures=%d savesCompleted=%lld "
                "lastProgress=%d seconds=%.2f savesPerSecond=%.0f\n",
                kills, fromFile + fromPrevious, fromFile, fromPrevious, failures, savesCompleted, highest, seconds,
                seconds > 0 ? savesCompleted / seconds : 0.0);
    return failures == 0 ? 0 : 1;
}
