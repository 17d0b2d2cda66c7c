#pragma once

#include "bake/baker.h"
#include "bake/pictures/bitmap.h"

namespace quellora::bake {

/// The authored picture of that id: its PNG if there is one, else its SVG.
Bitmap ReadPicture(BakeJob& job, const std::string& id);

} // namespace quellora::bake
