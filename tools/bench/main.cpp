#include <sys/wait.h>
#include <unistd.h>

#include <iostream>

#include "bench/benchmark.h"

using namespace quellora;

namespace {

/// Answers the exit status. A logged error spoils the figures, since its step was abandoned.
int Perform(void (Benchmark::*task)(), const std::filesystem::path& dataFolder) {
    bool failed = false;
    const LogListener errors([&](LogLevel level, std::string_view) { failed |= level == LogLevel::Error; });
    try {
        Benchmark benchmark(dataFolder);
        (benchmark.*task)();
    } catch (const std::exception& failure) {
        std::cerr << "Failed: " << failure.what() << '\n';
        return 1;
    }
    return failed ? 1 : 0;
}

} // namespace

int main() {
    SetPrintedLogLevel(LogLevel::Warning);
    const DataFolder data;
    // The shop is furnished by a process of its own, so that this one is measured from a cold start.
    const pid_t furnisher = fork();
    if (furnisher == 0) std::_Exit(Perform(&Benchmark::Prepare, data.Path()));
    int status = 1;
    if (furnisher < 0 || waitpid(furnisher, &status, 0) < 0 || status != 0) return 1;
    if (const int result = Perform(&Benchmark::Run, data.Path()); result != 0) return result;
    const DataFolder loads;
    return Perform(&Benchmark::MeasureLoads, loads.Path());
}
