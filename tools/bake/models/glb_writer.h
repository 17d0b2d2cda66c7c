#pragma once

#include "bake/models/model.h"

#include <string>

namespace quellora::bake {

/// The bytes of a binary glTF file, laid out as docs/models.md describes.
std::string EncodeGlb(const Model& model);

} // namespace quellora::bake
