#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "playtest/playtest_game.h"

namespace quellora {

class Camera;

/// Carries out playtest commands, one a line. docs/testing.md describes them.
class ScriptRunner {
public:
    /// `scene` is where the game starts and restarts; empty for the splash screen.
    ScriptRunner(PlaytestGame& game, std::string scene, std::ostream& out);

    /// Starts the game and runs the script. Answers what went wrong, with its line; nothing when all went well.
    std::optional<std::string> Run(std::istream& script);

    /// One line for each command.
    static std::string Help();

    /// Lets failed steps and logged errors pass until the end, so that a half-built scene can still be looked at.
    bool keepGoing = false;

private:
    struct Command {
        std::string_view name;
        std::string_view arguments;
        void (*run)(ScriptRunner& runner, std::string_view arguments);
    };
    /// A viewpoint for screenshots that is not the player's.
    struct FreeCamera {
        Vec3 position;
        Vec3 target;
        float fieldOfView = 60;
    };

    static const std::vector<Command>& Commands();
    void Execute(std::string_view line);
    void CheckErrors() const;

    void Start();
    void Screenshot(std::string_view file);
    void PlaceCamera(std::string_view arguments);
    void FrameEntity(std::string_view arguments);
    void Spawn(std::string_view arguments);
    void PrintTree(std::string_view name);
    void PrintStats();
    /// It is left inactive.
    Camera& AimFreeCamera();
    Bitmap Picture();

    PlaytestGame& game;
    PlayerDriver& player;
    std::string scene;
    std::ostream& out;
    std::optional<FreeCamera> freeCamera;
    Ref<Entity> lastSpawned;
    std::optional<std::string> firstError;
    LogListener errorListener;
};

} // namespace quellora
