// `tileways play` as the player starts it: the time from starting the process to its first
// rendered frame, and the peak memory of a played level, for the full board and for the first
// level. It needs a display; under the software renderer, as CI machines have it:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" build/bin/bench_startup
// The start-up figure runs the tool for one frame and a screenshot, so it also holds writing the
// picture and closing down: it is an upper bound of the time to the first frame.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/full_board.h"

extern char** environ;

namespace {

struct Run {
    double seconds = 0;
    double peakMiB = 0;
    bool ok = false;
};

// The tool on a level for `frames` frames, rendering to a hidden window.
Run Play(const std::filesystem::path& level, int frames) {
    const std::string picture =
        (std::filesystem::temp_directory_path() / "tileways-bench-frame.png").string();
    std::vector<std::string> words{TILEWAYS_TOOL, "play",     level.string(),        "--screenshot",
                                   picture,       "--frames", std::to_string(frames)};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    Run run;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return run;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024;  // kilobytes on Linux
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

std::filesystem::path LevelOf(int which) {
    return which == 0 ? bench::LevelPath("full_board.sav")
                      : std::filesystem::path(TILEWAYS_SOURCE_DATA_DIR) / "campaign" /
                            "First steps" / "first_drive.sav";
}

const char* NameOf(int which) {
    return which == 0 ? "full board" : "first level";
}

void StartToFirstFrame(benchmark::State& state) {
    bench::UseScratchUserData();
    const auto level = LevelOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const Run run = Play(level, 1);
        if (!run.ok) {
            state.SkipWithError("tileways play failed (no display?)");
            return;
        }
        state.SetIterationTime(run.seconds);
    }
    bench::Goal(state, 0.5,
                (std::string("s, ") + NameOf(static_cast<int>(state.range(0)))).c_str());
}

// Ten seconds of play at 60 frames a second.
void PeakMemory(benchmark::State& state) {
    bench::UseScratchUserData();
    const auto level = LevelOf(static_cast<int>(state.range(0)));
    double peak = 0;
    for (auto _ : state) {
        const Run run = Play(level, 600);
        if (!run.ok) {
            state.SkipWithError("tileways play failed (no display?)");
            return;
        }
        peak = std::max(peak, run.peakMiB);
        state.SetIterationTime(run.seconds);
    }
    state.counters["peak_MiB"] = peak;
    bench::Goal(state, 120,
                (std::string("MiB peak, ") + NameOf(static_cast<int>(state.range(0)))).c_str());
}

}  // namespace

BENCHMARK(StartToFirstFrame)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PeakMemory)->Arg(0)->Arg(1)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
