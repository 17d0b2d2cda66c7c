#pragma once

#include <string>
#include <vector>

namespace quellora {

class Camera;

/// The drawn things that reach into the part of the view that lies before the camera's near plane, which the picture
/// cuts away: there it shows them from inside, and what is behind them through the cut. Each is named by its path.
/// Only what the camera draws counts: meshes and people on its layers, as their level of detail shows them.
std::vector<std::string> WhatTheNearPlaneCuts(const Camera& camera);

} // namespace quellora
