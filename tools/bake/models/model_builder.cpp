/*
 * Turns a recipe's lines into a model's nodes, triangles and collision shapes. AddAll passes the
 * lines of a list through AddLine, AddCopies and AddStatement, which goes back into AddAll for
 * groups and parts or ends in AddShape. What a line inherits travels down in a Context passed by
 * copy, so nothing a line sets reaches its neighbours. The same recipe is walked once for each
 * form wanted, and the full pass must come first because it alone adds nodes below the root.
 */
#include "bake/models/model_builder.h"

#include "bake/models/occlusion.h"
#include "bake/models/paint.h"
#include "bake/models/shapes.h"
#include "bake/models/skin.h"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <stdexcept>

namespace quellora::bake {
namespace {

constexpr int kDeepestNesting = 32;
/// The rough form leaves out what is smaller than this, in metres, along its longest side.
constexpr float kRoughLeastSize = 0.07f;
constexpr std::string_view kCounterNames[] = {"i", "j", "k"};

/// What a line inherits from the groups around it.
struct Context {
    std::string file;
    Variables variables;
    glm::mat4 toModel{1};
    Paint paint;
    int node = 0;
    std::string bone;
    std::uint32_t seed = 0;
    int depth = 0;
    int turn = 0;
    // True inside an odd number of x mirrors; node and bone names then trade Left for Right.
    bool swapsSides = false;
    bool isDrawn = true;
    bool isSolid = false;
    bool isFaceted = false;
};

glm::mat4 Turn(int axis, float degrees) { return glm::rotate(glm::mat4(1), glm::radians(degrees), glm::mat3(1)[axis]); }

// A point is scaled first, then turned about z, x and y in that order, then moved. Here 'on'
// simply adds to 'at'; AddShape does the rest by setting the shape's lowest point there.
glm::mat4 Placement(const Statement& statement) {
    const auto vector = [&](std::string_view word, float fallback) {
        const Clause* clause = statement.Find(word);
        return clause ? clause->Vector() : glm::vec3(fallback);
    };
    const glm::vec3 angles =
        vector("rot", 0) + glm::vec3(statement.Number("rx", 0), statement.Number("ry", 0), statement.Number("rz", 0));
    const glm::vec3 scale = vector("scale", 1);
    if (scale.x * scale.y * scale.z == 0) throw std::invalid_argument("a scale cannot be 0");
    const glm::mat4 moved = glm::translate(glm::mat4(1), vector("at", 0) + vector("on", 0));
    return glm::scale(moved * Turn(1, angles.y) * Turn(0, angles.x) * Turn(2, angles.z), scale);
}

/// Drops scale and reflection, which stay in the triangles.
glm::mat4 Rigid(glm::mat4 matrix) {
    // The x axis is rebuilt from y and z instead of being read, so the result is right-handed even
    // for a mirrored matrix: with x at (-1, 0, 0) and the others untouched, right comes out as (1,
    // 0, 0).
    const glm::vec3 forward = glm::normalize(glm::vec3(matrix[2]));
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(matrix[1]), forward));
    return {glm::vec4(right, 0), glm::vec4(glm::cross(forward, right), 0), glm::vec4(forward, 0), matrix[3]};
}

std::string SwapSides(std::string_view name) {
    for (const auto& [from, to] : {std::pair<std::string_view, std::string_view>{"Left", "Right"}, {"Right", "Left"}}) {
        // Only the rest of the name goes through the recursion, so a word just written is not
        // swapped back: LeftArm becomes RightArm. The match is case-sensitive.
        const auto at = name.find(from);
        if (at != std::string_view::npos)
            return fmt::format("{}{}{}", name.substr(0, at), to, SwapSides(name.substr(at + from.size())));
    }
    return std::string(name);
}

/// Corners at one place move together, so that the surface stays closed.
void Jitter(Triangles& triangles, float reach, std::uint32_t seed) {
    for (Triangle& triangle : triangles) {
        for (Corner& corner : triangle) {
            // The dice are seeded by the corner's cell on a grid of 1/487 unit, taken before the
            // corner moves, so corners in one cell draw the same three offsets. An x of 0.1 gives
            // 48.7 and so cell 49.
            const glm::ivec3 cell = glm::round(corner.position * 487.0f);
            Dice dice(Dice::Mix(Dice::Mix(Dice::Mix(seed, cell.x), cell.y), cell.z));
            for (int axis = 0; axis < 3; ++axis) corner.position[axis] += dice.Between(-reach, reach);
        }
    }
}

void Append(Triangles& to, const Triangles& more) { to.insert(to.end(), more.begin(), more.end()); }

class Builder {
public:
    Builder(Model& model, RecipeBook& book, Detail detail) : model(model), book(book), detail(detail) {}

    void AddAll(const Data& lines, const Context& outer) {
        Context context = outer;
        if (++context.depth > kDeepestNesting) throw std::invalid_argument("a part uses itself");
        for (const Data& line : lines) {
            // The seed moves on once per line whatever the line says, so editing a line keeps the
            // seeds of the others, while inserting one changes those of the lines after it.
            context.seed = Dice::Mix(context.seed, context.depth);
            try {
                if (line.IsList() || line.Size() > 1)
                    throw std::invalid_argument("expected one shape, or a group with its list");
                if (line.IsMap())
                    AddLine(line.At(0).Key(), line.At(0), context);
                else
                    AddLine(line.Text(), Data(), context);
            } catch (const std::logic_error& error) {
                // The new error is not a std::logic_error, so the outer AddAll calls let it pass
                // and the message names the innermost line.
                throw std::runtime_error(fmt::format("{}: {}", line.Where(), error.what()));
            }
        }
    }

private:
    // This parse only finds the loops and mirrors. AddCopies parses the line again for each copy
    // with the real counters, so a repeat count cannot follow the counters of its own line.
    void AddLine(const std::string& line, const Data& children, const Context& context) {
        // The counters have no value until it is known which words count.
        Variables variables = context.variables;
        for (const auto name : kCounterNames) variables.emplace(name, "0");
        const Statement outline(line, variables, Dice(context.seed));
        std::vector<Clause> loops;
        std::ranges::copy_if(outline.Clauses(), std::back_inserter(loops),
                             [](const Clause& clause) { return clause.word == "repeat" || clause.word == "ring"; });
        if (loops.size() > std::size(kCounterNames)) throw std::invalid_argument("at most three repeats fit on a line");

        std::vector<Context> reflections{context};
        const Clause* mirror = outline.Find("mirror");
        for (const char letter : mirror ? mirror->names[0] : "") {
            if (letter < 'x' || letter > 'z') throw std::invalid_argument("'mirror' takes the letters x, y and z");
            // Each letter doubles the list, so 'xz' gives four: the line itself, its x mirror, its
            // z mirror and both together. The count is fixed beforehand because the loop appends
            // to the list it reads.
            for (std::size_t i = 0, count = reflections.size(); i < count; ++i) {
                Context reflected = reflections[i];
                // Negating a column mirrors in the axes of the surrounding group, before the
                // line's own placement: a shape at x 1 gets its twin at x -1.
                reflected.toModel[letter - 'x'] *= -1;
                reflected.swapsSides ^= letter == 'x';
                reflections.push_back(std::move(reflected));
            }
        }
        // Reflections share one seed, so random choices match on both sides.
        for (const Context& reflection : reflections) AddCopies(line, children, reflection, loops, 0);
    }

    void AddCopies(const std::string& line, const Data& children, const Context& context,
                   const std::vector<Clause>& loops, std::size_t level) {
        if (level == loops.size())
            return AddStatement(Statement(line, context.variables, Dice(context.seed)), children, context);
        const Clause& loop = loops[level];
        const int count = static_cast<int>(std::lround(loop.numbers[0]));
        for (int index = 0; index < count; ++index) {
            Context copy = context;
            copy.variables[std::string(kCounterNames[level])] = std::to_string(index);
            copy.seed = Dice::Mix(context.seed, 100 + index);
            // Adding the indices gives a chequered pattern: with two loops and two colours, the
            // copy at i 1, j 2 has turn 3 and takes the second colour. The first loop replaces the
            // turn of the group around it.
            copy.turn = level == 0 ? index : context.turn + index;
            // A repeat leaves copy 0 in place; a ring divides the full circle, so four copies
            // stand at 0, 90, 180 and 270 degrees. Both act before Placement, so in a ring 'at'
            // sets the distance from the centre.
            if (loop.word == "repeat")
                copy.toModel = glm::translate(copy.toModel, loop.Vector(1) * static_cast<float>(index));
            else
                copy.toModel *= Turn(loop.names.empty() ? 1 : loop.names[0][0] - 'x', 360.0f * index / count);
            AddCopies(line, children, copy, loops, level + 1);
        }
    }

    void AddStatement(const Statement& statement, const Data& children, Context context) {
        if (statement.Number("if", 1) == 0) return;
        Dice dice(Dice::Mix(context.seed, 7));
        context.toModel *= Placement(statement);
        context.paint.Read(statement, context.turn, book, dice);
        // A line cannot undo what its group hides. 'far' leaves a shape out of the full form and
        // 'near' out of the other two, but neither touches isSolid, so an undrawn shape can still
        // collide.
        context.isDrawn &= !statement.Has("hidden") && !statement.Has(detail == Detail::Full ? "far" : "near");
        context.isSolid |= statement.Has("solid") || statement.Has("hidden");
        context.isFaceted |= statement.Has("flat");
        if (const Clause* bone = statement.Find("bone")) context.bone = bone->names[0];

        const std::string& word = statement.Head().word;
        if (word == "group" || word == "node") {
            if (word == "node") context.node = AddNode(statement.Head().names[0], context);
            for (const auto& [name, value] : statement.Settings()) context.variables[name] = value;
            return AddAll(children, context);
        }
        if (!children.IsNull()) throw std::invalid_argument("only a group or a node has a list below it");
        if (word == "use") return AddPart(statement, std::move(context));
        if (!statement.Settings().empty()) throw std::invalid_argument("a shape takes no name=value");
        if (detail != Detail::Full) {
            if (word == "shadow") return;
            context.paint.FlattenTiling();
        }
        AddShape(statement, context);
    }

    // Returns the node's index in model.nodes, where 0 is the root made by BuildModel. Each pass
    // counts again from there, so whether a node line is reached must not depend on the detail, or
    // later shapes would land in the wrong node.
    int AddNode(const std::string& name, const Context& context) {
        // The distance form meets the same nodes again, in the same order.
        if (detail == Detail::Full) {
            ModelNode& node = model.nodes.emplace_back();
            node.name = context.swapsSides ? SwapSides(name) : name;
            std::ranges::replace(node.name, '_', ' ');
            node.parent = context.node;
            node.toModel = Rigid(context.toModel);
        }
        return ++lastNode;
    }

    void AddPart(const Statement& statement, Context context) {
        const Recipe& part = book.Find(statement.Head().names[0], context.file);
        context.file = part.file;
        // The part sees its own parameters instead of the caller's variables, while placement,
        // paint, node, bone and depth carry on into it.
        context.variables = part.parameters;
        for (const auto& [name, value] : statement.Settings()) {
            if (!part.parameters.contains(name))
                throw std::invalid_argument(fmt::format("{} has no parameter '{}'", part.id, name));
            context.variables[name] = value;
        }
        AddAll(*part.shapes, context);
    }

    void AddShape(const Statement& statement, const Context& context) {
        // The cube root of the volume change is the mean scale: factors 1, 2 and 4 give 8 and so
        // 2.
        const float scale = std::cbrt(std::abs(glm::determinant(context.toModel)));
        Triangles triangles = BuildShape(statement, {detail, scale});
        if (triangles.empty()) return;
        glm::mat4 toModel = context.toModel;
        // Shifts the shape in its own space until its lowest point is at y 0. One that spans -0.5
        // to 0.5 moves up by 0.5, so unscaled and unturned with 'on' at height 1 it stands from 1
        // to 2.
        if (statement.Has("on")) {
            Extent extent;
            extent.Add(triangles);
            toModel = glm::translate(toModel, {0, -extent.low.y, 0});
        }
        ModelNode& node = model.nodes[context.node];
        // Collision is added in one pass only, or it would pile up with each form. It comes before
        // the isDrawn check and the jitter, so hidden shapes still collide and the solid keeps its
        // even corners.
        if (context.isSolid && detail == Detail::Full) {
            Triangles solid = BuildSolid(statement, triangles);
            Transform(solid, toModel);
            Append(node.collision, solid);
        }
        if (!context.isDrawn) return;

        if (statement.Has("jitter")) Jitter(triangles, statement.Number("jitter", 0), context.seed);
        if (statement.Has("twosided")) AddBackFaces(triangles);
        Transform(triangles, toModel);
        if (detail == Detail::Rough) {
            Extent extent;
            extent.Add(triangles);
            const glm::vec3 size = extent.Size();
            if (std::max({size.x, size.y, size.z}) < kRoughLeastSize) return;
        }
        if (context.isFaceted) Facet(triangles);
        if (!context.bone.empty())
            BindToBones(triangles, context.swapsSides ? SwapSides(context.bone) : context.bone, model);
        // Paint comes after the transform because fades, tiles and wraps are measured in model
        // space.
        const ModelMaterial material = context.paint.Apply(triangles);
        if (const std::string& morph = context.paint.Morph(); !morph.empty()) {
            if (!model.morph.empty() && model.morph != morph)
                throw std::invalid_argument(
                    fmt::format("a model has one morph, not '{}' and '{}'", model.morph, morph));
            model.morph = morph;
        }
        Append(SurfaceFor(Form(node), material).triangles, triangles);
    }

    std::vector<Surface>& Form(ModelNode& node) const {
        switch (detail) {
        case Detail::Full: return node.surfaces;
        case Detail::Distant: return node.distantSurfaces;
        case Detail::Rough: return node.roughSurfaces;
        }
        return node.surfaces;
    }

    // Surfaces are shared by material name. A new slot goes before the first surface without one,
    // so slot B added to slot A and a plain surface gives A, B, plain. The reference holds only
    // until the next insertion.
    static Surface& SurfaceFor(std::vector<Surface>& surfaces, const ModelMaterial& material) {
        const auto known = std::ranges::find(surfaces, material.Name(),
                                             [](const Surface& surface) { return surface.material.Name(); });
        if (known != surfaces.end()) return *known;
        const auto isSlot = [](const Surface& surface) { return !surface.material.slot.empty(); };
        return *surfaces.insert(material.slot.empty() ? surfaces.end() : std::ranges::find_if_not(surfaces, isSlot),
                                {material, {}});
    }

    Model& model;
    RecipeBook& book;
    Detail detail;
    int lastNode = 0;
};

} // namespace

Model BuildModel(const Recipe& recipe, RecipeBook& book) {
    const ModelSettings& settings = recipe.settings;
    if (settings.roughDistance != 0 && (settings.farDistance <= 0 || settings.roughDistance <= settings.farDistance))
        throw std::runtime_error(fmt::format("{}: 'rough' must lie beyond 'far'", recipe.id));
    Model model;
    model.settings = recipe.settings;
    model.nodes.emplace_back().name = recipe.id.substr(recipe.id.find_last_of("/#") + 1);

    Context context;
    context.file = recipe.file;
    context.variables = recipe.parameters;
    // Every pass starts from this one context, so the forms make their random choices from the
    // same seeds.
    for (const char letter : recipe.id) context.seed = Dice::Mix(context.seed, letter);
    Builder(model, book, Detail::Full).AddAll(*recipe.shapes, context);
    if (settings.farDistance > 0) Builder(model, book, Detail::Distant).AddAll(*recipe.shapes, context);
    if (settings.roughDistance > 0) Builder(model, book, Detail::Rough).AddAll(*recipe.shapes, context);
    DarkenCorners(model);
    return model;
}

} // namespace quellora::bake
