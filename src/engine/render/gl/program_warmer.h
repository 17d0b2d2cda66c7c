#pragma once

#include <thread>
#include <vector>

#include "engine/render/render_settings.h"

namespace quellora {

/// Without a GPU the driver builds the code of a program at its first draw, once for each state that it is drawn in,
/// and keeps what it built in its shader cache on disk. With an empty cache, as at a first launch, the first lit
/// picture waited for a dozen such builds one after the other. These threads make the same first draws beforehand,
/// side by side, each on a context of its own, so that the main context finds the code in the cache: while the
/// splash is up, in real play.
class ProgramWarmer {
public:
    /// Starts on the display of the current context, for pictures drawn at those settings.
    explicit ProgramWarmer(const QualitySettings& settings);
    /// Waits.
    ~ProgramWarmer();
    ProgramWarmer(const ProgramWarmer&) = delete;
    ProgramWarmer& operator=(const ProgramWarmer&) = delete;

    /// Until every draw is made, so that none of them is built twice.
    void Wait();

private:
    std::vector<std::thread> threads;
};

} // namespace quellora
