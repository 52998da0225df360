// Time the saving thread spends inside the store's saves, with the disk's sync made slow. A game
// of 60 frames a second saves a little progress every few frames; each "frame" here changes some
// values and saves them, then does its other work (a sleep), and the time spent in the save call
// is what the frame loses. Measured two ways on the same store and disk:
//   waiting   SaveNow(): the frame waits until its values are on disk (a save on the frame thread)
//   writer    Save(): the snapshot goes to the writer thread and the frame goes on
// Prints, per sync delay, the mean and worst time per save and the writes the disk saw.
//
//   store_save_frame_bench [--frames N] [--folder DIR]
//
// Measured (bench preset, 60 saves, 200 values, a shared machine at load 20 whose real sync took
// 15 ms on average and up to 84 ms): per save on the saving thread
//   sync added   waiting mean / worst ms   writer mean / worst ms   writes of 60 (writer)
//   0            14.9 / 84.0               0.18 / 0.30              60
//   5            15.6 / 28.7               0.18 / 0.22              52
//   50           60.7 / 74.3               0.18 / 0.33              18
//   500 (20)     511 / 519                 0.16 / 0.18              2 of 20
// At load 13, where the real sync took about 2 ms (up to 5 ms), waiting cost 2.2 / 5.5 ms with no
// delay added and 10.8, 56.1 and 509 ms mean with 5, 50 and 500 ms; the writer stayed at
// 0.14-0.15 ms mean (0.39 worst) and wrote 60, 60, 20 of 60 and 2 of 20.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "engine/platform/atomic_file.h"
#include "engine/platform/settings_store.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
    double meanMs = 0;
    double worstMs = 0;
    unsigned long long writes = 0;
    unsigned long long merged = 0;
};

Figures Measure(const std::filesystem::path& file, int syncMs, bool waiting, int frames) {
    engine::SettingsStore store;
    // The real atomic write behind a sync that takes `syncMs`.
    store.UseReplaceForTests([syncMs](const std::filesystem::path& target, const std::filesystem::path& previous,
                                      bool keepPrevious, std::string_view content, engine::FileError& error) {
        std::this_thread::sleep_for(std::chrono::milliseconds(syncMs));
        return engine::ReplaceFileKeepingPrevious(target, previous, keepPrevious, content, error);
    });
    store.Open(file);
    for (int k = 0; k < 200; ++k) store.SetString("value" + std::to_string(k), std::string(60, 'x'));
    store.SaveNow();

    std::vector<double> spent;
    for (int frame = 0; frame < frames; ++frame) {
        store.SetInt("SaveCoin", frame);
        store.SetString("SaveCodeRunTerrain", "piece;" + std::to_string(frame));
        const auto start = Clock::now();
        if (waiting)
            store.SaveNow();
        else
            store.Save();
        spent.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        std::this_thread::sleep_for(std::chrono::microseconds(16667));  // the rest of the frame
    }
    store.Flush();
    Figures f;
    for (double ms : spent) f.meanMs += ms / spent.size();
    f.worstMs = *std::max_element(spent.begin(), spent.end());
    f.writes = store.WriterFigures().written - 1;  // not the first, full save
    f.merged = store.WriterFigures().coalesced;
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 120;
    std::filesystem::path folder;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--frames") frames = std::max(1, std::atoi(argv[i + 1]));
        else if (option == "--folder") folder = argv[i + 1];
        else {
            std::fprintf(stderr, "store_save_frame_bench: unknown option %s\n", argv[i]);
            return 64;
        }
    }
    const bool ownFolder = folder.empty();
    if (ownFolder) folder = std::filesystem::temp_directory_path() / ("store-save-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);

    std::printf("%-8s %-8s %12s %12s %8s %8s\n", "sync ms", "saves", "mean ms", "worst ms", "writes", "merged");
    for (int syncMs : {0, 5, 50, 500}) {
        const int n = syncMs >= 500 ? std::min(frames, 20) : frames;
        for (bool waiting : {true, false}) {
            std::filesystem::remove_all(folder / "store");
            const Figures f = Measure(folder / "store" / "settings.store", syncMs, waiting, n);
            std::printf("%-8d %-8s %12.3f %12.3f %8llu %8llu\n", syncMs, waiting ? "waiting" : "writer", f.meanMs,
                        f.worstMs, f.writes, f.merged);
        }
    }
    if (ownFolder) std::filesystem::remove_all(folder);
    return 0;
}
