/*
 * Bakes the recipes of a job into GLB files and, where a model has picture angles, draws a PNG
 * from the same model in memory.
 */
#include "bake/baker.h"
#include "bake/models/glb_writer.h"
#include "bake/models/model_builder.h"
#include "bake/models/model_picture.h"
#include "bake/pictures/picture_baker.h"

namespace quellora::bake {
namespace {

constexpr int kPictureSize = 256;

void BakeModels(BakeJob& job) {
    // This callback and the picture reader hold the job by reference, so neither may outlive the
    // call.
    RecipeBook book([&job](const std::string& path) { return job.ReadDocument(path); });
    const PictureReader readPicture = [&job](const std::string& id) { return ReadPicture(job, id); };
    for (const Recipe& recipe : book.Recipes(job.Id())) {
        // A ready model beside the recipe takes its place.
        if (recipe.isPart || job.Exists(recipe.id + ".glb")) continue;
        const Model model = BuildModel(recipe, book);
        job.Write(recipe.id + ".glb", EncodeGlb(model));
        // A recipe whose GLB was ready never gets here, so no picture is drawn for it either.
        if (!model.settings.pictureAngles || job.Exists(recipe.id + ".png")) continue;
        job.Write(recipe.id + ".png",
                  EncodePng(DrawModel(model, *model.settings.pictureAngles, kPictureSize, readPicture)));
    }
}

// Initialising this constant is what registers the baker; its value is not read.
[[maybe_unused]] const bool registered = RegisterBaker({".model.yaml", BakeModels, 4});

} // namespace
} // namespace quellora::bake
