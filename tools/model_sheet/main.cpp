/*
 * Turns recipes into models and draws them in a grid on one PNG, printing the size and triangle
 * counts of each. `main` hands the ids to `DrawSheet` and writes the encoded result. `DrawSheet`
 * looks the recipes up, builds a model from each, lists the forms worth showing, then pastes one
 * square picture per form and view. One bake job reads both the recipe documents and the pictures
 * for the surfaces, so it has to outlive the book and the drawing.
 */
#include "bake/models/model_builder.h"
#include "bake/models/model_picture.h"
#include "bake/pictures/picture_baker.h"

#include <fmt/format.h>

#include <fstream>

namespace quellora::bake {
namespace {

constexpr int kSheetWidth = 1536;
constexpr glm::u8vec4 kBackground{214, 222, 226, 255};
constexpr glm::vec2 kViews[] = {{30, 22}, {210, 22}};

void Paste(Bitmap& sheet, const Bitmap& picture, int left, int top) {
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const glm::vec4 pixel = picture.At(x, y);
            // Alpha runs to 255 and is the weight of the blend: 0 leaves the background, 255
            // replaces it. The result is opaque either way.
            sheet.At(left + x, top + y) =
                glm::vec4(glm::mix(glm::vec3(kBackground), glm::vec3(pixel), pixel.a / 255), 255);
        }
    }
}

Bitmap DrawSheet(const std::vector<std::string>& ids) {
    const SourceTree sources{QUELLORA_CONTENT_FOLDER, {}, {}};
    BakeJob job(sources, {}, "model_sheet", "");
    RecipeBook book([&job](const std::string& path) { return job.ReadDocument(path); });
    std::vector<const Recipe*> recipes;
    for (const std::string& id : ids) {
        // An id with '#' names one recipe, which may be a part. Without it the id names a whole
        // file, and the parts in it are left out.
        if (id.find('#') != std::string::npos) {
            recipes.push_back(&book.Find(id, ""));
            continue;
        }
        for (const Recipe& recipe : book.Recipes(id)) {
            if (!recipe.isPart) recipes.push_back(&recipe);
        }
    }

    // Each model from the front and from behind, then its distance forms likewise.
    std::vector<std::pair<Model, std::vector<Surface> ModelNode::*>> forms;
    for (const Recipe* recipe : recipes) {
        Model model = BuildModel(*recipe, book);
        const glm::vec3 extent = glm::max(model.Bounds().Size(), 0.0f);
        fmt::print("{}: {:.2f} x {:.2f} x {:.2f} m, {} triangles, {} from afar, {} rough\n", recipe->id, extent.x,
                   extent.y, extent.z, model.TriangleCount(), model.TriangleCount(&ModelNode::distantSurfaces),
                   model.TriangleCount(&ModelNode::roughSurfaces));
        for (const auto form : {&ModelNode::surfaces, &ModelNode::distantSurfaces, &ModelNode::roughSurfaces}) {
            // The full form gets its cells even without triangles, the distance forms just when
            // they have some.
            if (form == &ModelNode::surfaces || model.TriangleCount(form) > 0) forms.emplace_back(model, form);
        }
    }

    const int count = static_cast<int>(forms.size() * std::size(kViews));
    // Five forms give 10 pictures, so 4 columns of 384 pixels and 3 rows. The number of columns is
    // even so that both views of a form share a row.
    const int columns = count <= 4 ? 2 : count <= 12 ? 4 : count <= 30 ? 6 : 8;
    const int size = kSheetWidth / columns;
    Bitmap sheet(kSheetWidth, std::max(1, (count + columns - 1) / columns) * size, kBackground);
    int cell = 0;
    for (const auto& [model, form] : forms) {
        for (const glm::vec2& view : kViews) {
            const Bitmap picture = DrawModel(
                model, view, size, [&job](const std::string& id) { return ReadPicture(job, id); }, form);
            Paste(sheet, picture, cell % columns * size, cell / columns * size);
            ++cell;
        }
    }
    return sheet;
}

} // namespace
} // namespace quellora::bake

int main(int argc, char** argv) {
    if (argc < 3) {
        fmt::print(stderr, "usage: model_sheet OUT.png MODEL-OR-FILE-ID...\n");
        return 2;
    }
    try {
        const std::string png = EncodePng(quellora::bake::DrawSheet({argv + 2, argv + argc}));
        // Flushing before the test brings out a failure to write that would otherwise stay hidden
        // in the buffer.
        if (std::ofstream(argv[1], std::ios::binary) << png << std::flush) return 0;
        fmt::print(stderr, "error: cannot write {}\n", argv[1]);
    } catch (const std::exception& failure) {
        fmt::print(stderr, "error: {}\n", failure.what());
    }
    return 1;
}
