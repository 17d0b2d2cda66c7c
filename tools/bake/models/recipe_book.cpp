/*
 * Reads recipe files and the palette on demand and turns them into recipes and linear colours.
 * Recipes parses a file once and keeps the document beside the recipes made from it, because a
 * Recipe points into its document for its shapes. The file's common settings are read first and
 * copied into each entry, where ReadEntry and ReadKey override them. Find completes a bare name to
 * an id and goes through Recipes, so a lookup may load another file.
 */
#include "bake/models/recipe_book.h"

#include "bake/baker.h"
#include "engine/base/color.h"

#include <fmt/format.h>
#include <glm/gtc/color_space.hpp>

#include <algorithm>
#include <stdexcept>

namespace quellora::bake {
namespace {

constexpr glm::vec2 kDefaultPictureAngles{30, 22};

void ReadKey(Recipe& recipe, const Data& value) {
    const std::string& key = value.Key();
    ModelSettings& settings = recipe.settings;
    if (key == "shapes") {
        recipe.shapes = &value;
    } else if (key == "params") {
        for (const Data& parameter : value) {
            const std::string& text = parameter.Text();
            Dice dice(0);
            recipe.parameters[parameter.Key()] = IsExpression(text) ? fmt::to_string(Evaluate(text, dice)) : text;
        }
    } else if (key == "picture") {
        // Cleared first, so that an entry's false takes away the angles copied from the file's
        // common settings.
        settings.pictureAngles.reset();
        if (value.IsList()) settings.pictureAngles = {value.At(0).AsFloat(), value.At(1).AsFloat()};
        if (value.AsBool()) settings.pictureAngles = kDefaultPictureAngles;
    } else if (key == "closeUp") {
        settings.closeUp = {value.At(0).AsFloat(), value.At(1).AsFloat()};
    } else if (key == "far") {
        settings.farDistance = value.AsFloat();
    } else if (key == "rough") {
        settings.roughDistance = value.AsFloat();
    } else if (key == "shade") {
        settings.shadeReach = value.AsFloat();
    } else if (key == "grounded") {
        settings.isGrounded = value.AsBool();
    } else if (key == "backdrop") {
        settings.isBackdrop = value.AsBool();
    } else {
        FailAt(value, fmt::format("unknown setting '{}'", key));
    }
}

/// An entry of `parts` or `models`. Its key is its name and its parameters' defaults.
Recipe ReadEntry(const Recipe& common, const Data& entry) {
    Recipe recipe = common;
    recipe.shapes = &entry;
    try {
        // The key is parsed as a "use" line: "crate w=$size*2" with size 3 gives the name crate
        // and the default w = 6.
        const Statement header("use " + entry.Key(), common.parameters, Dice(0));
        if (!header.Clauses().empty() || !header.Colour().empty())
            FailAt(entry, "only name=default may follow the name");
        recipe.id += "#" + header.Head().names.front();
        for (const auto& [name, value] : header.Settings()) recipe.parameters[name] = value;
    } catch (const std::invalid_argument& error) {
        FailAt(entry, error.what());
    }
    if (entry.IsMap()) {
        for (const Data& value : entry) ReadKey(recipe, value);
    }
    // The pointer is still the entry itself unless a "shapes" key moved it, so this lets a plain
    // list through and stops a map without that key.
    if (!recipe.shapes->IsList()) FailAt(entry, "a list of shapes is missing");
    return recipe;
}

} // namespace

const std::vector<Recipe>& RecipeBook::Recipes(const std::string& file) {
    if (const auto known = files.find(file); known != files.end()) return known->second;

    // The map's nodes stay in place when other files are added, so pointers into this document
    // remain valid.
    const Data& document = documents[file] = reader(file + ".model.yaml");
    Recipe common;
    common.id = common.file = file;
    for (const Data& value : document) {
        if (value.Key() != "parts" && value.Key() != "models") ReadKey(common, value);
    }
    std::vector<Recipe> recipes;
    if (common.shapes) recipes.push_back(common);
    for (const bool isPart : {true, false}) {
        common.isPart = isPart;
        for (const Data& entry : document[isPart ? "parts" : "models"]) {
            Recipe recipe = ReadEntry(common, entry);
            if (std::ranges::count(recipes, recipe.id, &Recipe::id) > 0) FailAt(entry, recipe.id + " is defined twice");
            recipes.push_back(std::move(recipe));
        }
    }
    return files[file] = std::move(recipes);
}

const Recipe& RecipeBook::Find(const std::string& name, const std::string& fromFile) {
    // From the file props, crate becomes props#crate, while yard/props#crate and yard/props are
    // taken as they are. The last one means the file's own list of shapes.
    const std::string id = name.find_first_of("/#") == std::string::npos ? fromFile + "#" + name : name;
    const auto& recipes = Recipes(id.substr(0, id.find('#')));
    const auto found = std::ranges::find(recipes, id, &Recipe::id);
    if (found == recipes.end()) throw std::invalid_argument(fmt::format("there is no part or model '{}'", id));
    return *found;
}

glm::vec3 RecipeBook::Colour(std::string_view text, Dice& dice) {
    if (palette.IsNull()) palette = reader("palette.config.yaml");
    const auto star = text.find('*');
    const auto name = text.substr(0, star);
    const auto colour =
        name.starts_with("0x") ? ParseHexColor(fmt::format("#{}", name.substr(2))) : ParseColor(name, palette);
    // A Statement takes a word that it does not know for a colour, so a mistyped word is reported
    // here.
    if (!colour)
        throw std::invalid_argument(fmt::format("'{}' is neither a known word nor a colour of the palette", name));
    const float factor = star == std::string_view::npos ? 1 : Evaluate(text.substr(star + 1), dice);
    // The factor acts on the sRGB value, before the conversion: 0.5*.8 is 0.4, or about 0.133 in
    // linear light. The clamp holds brightened colours at 1.
    return glm::convertSRGBToLinear(glm::clamp(colour->Rgb() * factor, 0.0f, 1.0f));
}

} // namespace quellora::bake
