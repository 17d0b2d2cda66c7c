#pragma once

#include <sys/types.h>

#include <memory>

#include "engine/render/render_settings.h"

namespace quellora {

/// Without a GPU the driver builds the code of a program at its first draw, once for each state that it is drawn in,
/// and keeps what it built in its shader cache on disk. With an empty cache, as at a first launch, the first lit
/// picture waited for a dozen such builds one after the other. A copy of this process makes the same first draws
/// beforehand, side by side on threads of its own, so that the main context finds the code in the cache: while the
/// window opens and the splash is up, in real play. Then, while the menu is shown, it draws what loading the town would
/// build. In a process of its own the builds neither wait for this one's heap nor leave their memory in it.
class ProgramWarmer {
public:
    /// Copies this process, which must not have opened the graphics driver yet: a copy cannot use a driver that its
    /// parent opened. The copy draws at those settings at once, but into the window's format only once told it. Null
    /// where no copy can be made, or the driver keeps no cache.
    static std::unique_ptr<ProgramWarmer> Start(const QualitySettings& settings);
    /// Waits until the copy has stored the first picture's draws, or ends it at once if it was not told to draw; then
    /// ends it, with whatever it still draws.
    ~ProgramWarmer();
    ProgramWarmer(const ProgramWarmer&) = delete;
    ProgramWarmer& operator=(const ProgramWarmer&) = delete;

    /// With the main context current: tells the copy its window's format.
    void Begin();
    /// Until the first picture's draws are made and stored, so that none of them is built twice.
    void WaitUntilStored();
    /// Once the first picture is drawn: the copy then draws what loading the town needs, while the menu is shown.
    /// Before, its threads would take the cores that the first picture is drawn with.
    void Resume();
    /// Whether the copy has ended, which it is then collected for.
    bool HasEnded();

private:
    ProgramWarmer(pid_t copy, int orders);
    void End();

    pid_t copy;
    /// Where the copy reads what to draw for and when to go on, and answers once the first picture's draws are stored.
    int orders;
    bool isBegun = false;
    bool isStored = false;
    bool isResumed = false;
};

} // namespace quellora
