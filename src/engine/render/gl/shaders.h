#pragma once

#include "engine/render/gl/program.h"

namespace quellora {

/// Where every vertex shader expects its inputs.
enum VertexInput : unsigned { kPositionInput, kNormalInput, kUvInput, kColorInput };

/// Lit meshes. Options: TEXTURE, CUTOUT, DIRT, SHADOW, BACKDROP, and LIGHTS as a count.
extern const ShaderSource kSurfaceShader;
/// Meshes in one colour, for shadow maps and outlines.
extern const ShaderSource kSilhouetteShader;
/// Unlit, tinted triangles: the interface, sprites, lines and particles. Option: TEXTURE.
extern const ShaderSource kQuadShader;
/// Option: STARS.
extern const ShaderSource kSkyShader;
/// Copies the scene to the output. Options: GRADE, and SMOOTH_EDGES as 1 or 2.
extern const ShaderSource kFinishShader;

} // namespace quellora
