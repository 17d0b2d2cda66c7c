#pragma once

#include <filesystem>

#include "bench/busy_shop.h"
#include "playtest/playtest_game.h"

namespace quellora {

/// Plays as the owner of a busy shop would, from the launch on, and prints what that takes.
/// docs/performance.md says what each figure covers.
class Benchmark {
public:
    explicit Benchmark(const std::filesystem::path& dataFolder) : game({.dataFolder = dataFolder}) {}

    /// Leaves the save of a furnished shop in the data folder.
    void Prepare();
    /// Needs that save.
    void Run();
    /// On a data folder of its own: how the start of a game grows with the length of its save.
    void MeasureLoads();

private:
    double MenuMilliseconds();
    double SceneMilliseconds();
    double SaveMilliseconds();
    /// From the launch to the town, with these texts in the first slot.
    double StartMilliseconds(const std::string& settings, const std::string& slot);
    /// Sorted.
    std::vector<double> StepMilliseconds(int count, int warmUpCount);
    /// Of the slowest view.
    double FramesPerSecond(std::string_view preset);

    void Step();
    void Draw();

    PlaytestGame game;
    PlayerDriver& player = game.player;
    BusyShop shop;
};

} // namespace quellora
