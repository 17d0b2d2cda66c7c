/*
 * Bakes an SVG into a PNG of the same id, and reads a picture by its id for this baker and for
 * other code.
 */
#include "bake/pictures/picture_baker.h"

namespace quellora::bake {
namespace {

void BakeSvg(BakeJob& job) {
    // A PNG that is already there takes precedence and is not written over.
    if (!job.Exists(job.Id() + ".png")) job.Write(job.Id() + ".png", EncodePng(ReadPicture(job, job.Id())));
}

[[maybe_unused]] const bool registered = RegisterBaker({".svg", BakeSvg});

} // namespace

Bitmap ReadPicture(BakeJob& job, const std::string& id) {
    const bool isReady = job.Exists(id + ".png");
    const std::string path = id + (isReady ? ".png" : ".svg");
    const std::string bytes = job.Read(path);
    try {
        return isReady ? DecodePng(bytes) : RenderSvg(bytes);
    } catch (const std::runtime_error& error) {
        // The decoders see bytes without a name, so the path is added here.
        throw std::runtime_error("content/" + path + ": " + error.what());
    }
}

} // namespace quellora::bake
