// What recording costs the game's thread each frame: one 480 x 800 screen and one frame of sound
// handed to the video recorder (scaling, H.264 and AAC encoding, writing), for a still screen and for
// one that changes everywhere every frame, the worst case for the encoder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <vector>

#include "platform/recorder_video/video_recorder_service.h"

namespace {

constexpr int kW = 480, kH = 800;

void RecordFrames(benchmark::State& state, bool changing) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "trambolt_recorder_bench.mp4";
    platform::VideoRecorderOptions options;
    options.file = file;
    options.folderOpener.clear();
    platform::VideoRecorderService recorder(options);
    recorder.StartRecording();
    std::vector<uint8_t> screen(static_cast<size_t>(kW) * kH * 4, 160);
    std::vector<float> sound(735, 0.1f);
    std::mt19937 noise(7);
    for (auto _ : state) {
        if (changing)
            for (size_t i = 0; i < screen.size(); i += 64) screen[i] = static_cast<uint8_t>(noise());
        recorder.AddFrame(screen, kW, kH, 1.0 / 60);
        recorder.AddSound(sound);
    }
    recorder.StopRecording();
    state.counters["fileKB"] = static_cast<double>(std::filesystem::file_size(file)) / 1024.0;
    std::filesystem::remove(file);
}

void BM_RecordStillScreen(benchmark::State& state) { RecordFrames(state, false); }
void BM_RecordChangingScreen(benchmark::State& state) { RecordFrames(state, true); }

}  // namespace

BENCHMARK(BM_RecordStillScreen)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_RecordChangingScreen)->Unit(benchmark::kMillisecond)->Iterations(300);
