#pragma once

#include "bake/models/model.h"
#include "bake/models/statement.h"
#include "engine/base/data.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace quellora::bake {

/// A list of shapes that has a name: a model, or a part of others.
struct Recipe {
    std::string id;
    /// The id of its file, in which bare names are looked up.
    std::string file;
    const Data* shapes = nullptr;
    Variables parameters;
    ModelSettings settings;
    bool isPart = false;
};

/// The recipe files and the palette, each read when it is first asked for.
class RecipeBook {
public:
    /// Gives the YAML document at a path below content/, or throws.
    using Reader = std::function<Data(const std::string& path)>;

    explicit RecipeBook(Reader reader) : reader(std::move(reader)) {}

    /// The parts and models of a file.
    const std::vector<Recipe>& Recipes(const std::string& file);
    /// `name` is a recipe of `fromFile`, or a whole id. Throws when there is none.
    const Recipe& Find(const std::string& name, const std::string& fromFile);
    /// The linear value of "teal", "teal*.8" or "0x3AA6A0". Throws for anything else.
    glm::vec3 Colour(std::string_view text, Dice& dice);

private:
    Reader reader;
    Data palette;
    std::map<std::string, Data> documents;
    std::map<std::string, std::vector<Recipe>> files;
};

} // namespace quellora::bake
