/*
 * Turns a written description into one without templates, overrides or shorthands, in two passes.
 * Expand does an entity's children first, then expands its template and merges the entity over the
 * result. ExpandShorthands then goes from the top down and merges what is already there over each
 * shorthand's values. An override that finds no target in the first pass stays listed in its
 * entity, is tried again at later merges, and is reported only if the second pass finds nothing
 * either.
 */
#include "engine/scene/description.h"

#include "engine/base/content.h"
#include "engine/scene/templates.h"

namespace quellora {
namespace {

using Shorthands = std::map<std::string_view, Data (*)(const Data&)>;

Shorthands& RegisteredShorthands() {
    static Shorthands shorthands;
    return shorthands;
}

/// Marks a child that only has its template's name, and so never merges into an inherited child.
constexpr std::string_view kUnnamed = "unnamed";
// Counts templates within templates, not depth in the tree. The outermost use has nesting 0, so 49
// may lie inside one another and the 50th is reported as using itself.
constexpr int kMaxNesting = 48;

std::vector<Data>& ItemsOf(Data& entity, std::string_view key) {
    Data* items = entity.Find(key);
    return (items ? *items : entity.Append(key, key == "children" ? Data::List() : Data::Map())).Items();
}

// Goes on to the next namesake when the rest of the path fails: if only the second of two children
// "Shelf" holds "Bell", "Shelf/Bell" still finds it.
Data* FindChild(Data& entity, std::string_view path) {
    Data* children = entity.Find("children");
    if (!children) return nullptr;
    const std::size_t slash = path.find('/');
    for (Data& child : children->Items()) {
        if (child["name"].Text() != path.substr(0, slash)) continue;
        if (Data* found = slash == std::string_view::npos ? &child : FindChild(child, path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

Data* FindDescendant(Data& entity, std::string_view path) {
    std::vector<Data*> queue{&entity};
    for (std::size_t index = 0; index < queue.size(); ++index) {
        if (Data* found = FindChild(*queue[index], path)) return found;
        if (Data* children = queue[index]->Find("children")) {
            for (Data& child : children->Items()) queue.push_back(&child);
        }
    }
    return nullptr;
}

void Merge(Data& base, Data over);

void MergeChildren(std::vector<Data>& inherited, std::vector<Data> added) {
    // Only children present at the start can be matched, so two added children that share a new
    // name both stay instead of merging with each other.
    const auto inheritedCount = std::ssize(inherited);
    for (Data& child : added) {
        // Made anew in each round, since push_back may move the list and leave older iterators
        // dangling.
        const auto end = inherited.begin() + inheritedCount;
        const std::string& name = child["name"].Text();
        const auto namesake =
            std::find_if(inherited.begin(), end, [&](const Data& other) { return other["name"].Text() == name; });
        if (namesake == end || name.empty() || child.Has(kUnnamed)) {
            inherited.push_back(std::move(child));
        } else {
            Merge(*namesake, std::move(child));
        }
    }
}

/// An override whose target is missing stays listed, since a shorthand may yet bring that child.
void ApplyOverrides(Data& entity, std::vector<Data> overrides) {
    for (Data& change : overrides) {
        if (Data* target = FindDescendant(entity, change.Key())) {
            Merge(*target, std::move(change));
        } else {
            ItemsOf(entity, "override").push_back(std::move(change));
        }
    }
}

void Merge(Data& base, Data over) {
    // Set aside until the children are merged, so that an override can reach a child that this
    // same merge brings in.
    Data overrides = over.Take("override");
    for (Data& item : over.Items()) {
        Data* existing = base.Find(item.Key());
        if (!existing) {
            const std::string key = item.Key();
            base.Append(key, std::move(item));
        } else if (item.Key() == "children") {
            MergeChildren(existing->Items(), std::move(item.Items()));
        } else {
            MergeData(*existing, item);
        }
    }
    ApplyOverrides(base, std::move(overrides.Items()));
}

Data Expand(Data entity, int nesting);

Data ExpandTemplate(const Data& id, const Data& arguments, int nesting) {
    const ReadContext context;
    const Data* document = Content().FindDocument(id.Text());
    if (!document || nesting > kMaxNesting) {
        context.Problem(id,
                        fmt::format(fmt::runtime(document ? "\"{}\" uses itself" : "no template \"{}\""), id.Text()));
        return Data::Map();
    }
    Data parameters = (*document)["params"];
    for (const Data& argument : arguments) {
        if (!parameters.Has(argument.Key())) {
            context.Problem(argument, fmt::format("\"{}\" has no parameter \"{}\"", id.Text(), argument.Key()));
        }
        parameters.Set(argument.Key(), argument);
    }
    Data entity = parameters.Size() > 0 ? SubstituteParameters(*document, parameters) : *document;
    entity.Take("params");
    entity = Expand(std::move(entity), nesting + 1);
    // "props/lamp" gives "lamp". Without a slash rfind returns npos, and npos + 1 wraps to 0,
    // which takes the whole id.
    if (!entity.Has("name")) entity.Set("name", id.Text().substr(id.Text().rfind('/') + 1));
    return entity;
}

Data Expand(Data entity, int nesting) {
    if (!entity.IsMap()) {
        ReadContext().Problem(entity, "an entity must be a map");
        return Data::Map();
    }
    if (Data* children = entity.Find("children")) {
        for (Data& child : children->Items()) {
            // Noted before the child is expanded, because ExpandTemplate gives it a name, after
            // which it would pass for one named on purpose.
            const bool unnamed = !child.Has("name");
            child = Expand(std::move(child), nesting);
            child.Take(kUnnamed);
            if (unnamed) child.Set(kUnnamed, true);
        }
    }
    if (Data* overrides = entity.Find("override")) {
        for (Data& change : overrides->Items()) {
            const std::string path = change.Key();
            overrides->Set(path, Expand(change, nesting));
        }
    }
    if (!entity.Has("use")) return entity;

    const Data id = entity.Take("use");
    Data base = ExpandTemplate(id, entity.Take("with"), nesting);
    base.CopyOrigin(entity);
    // A template "props/lamp" used under the name "DeskLamp" leaves "lamp" here. It must be read
    // before the merge brings in the new name.
    if (entity.Has("name")) ItemsOf(base, kFormerNames).push_back(base["name"]);
    Merge(base, std::move(entity));
    return base;
}

/// Shorthands go last, so that whoever uses a template can still replace their values.
void ExpandShorthands(Data& entity) {
    // Runs in key order, so a shorthand that an earlier one brings in is still picked up if its
    // key sorts later. A null value counts as absent.
    for (const auto& [key, expand] : RegisteredShorthands()) {
        const Data value = entity.Take(key);
        if (value.IsNull()) continue;
        Data base = Expand(expand(value), 0);
        base.CopyOrigin(entity);
        Merge(base, std::move(entity));
        entity = std::move(base);
    }
    if (Data* children = entity.Find("children")) {
        for (Data& child : children->Items()) ExpandShorthands(child);
    }
    Data overrides = entity.Take("override");
    for (Data& change : overrides.Items()) {
        Data* target = FindDescendant(entity, change.Key());
        if (!target) {
            ReadContext().Problem(change, fmt::format("nothing named \"{}\" to override", change.Key()));
            continue;
        }
        Merge(*target, std::move(change));
        // The change may have carried shorthands into a target that was already done. Keys
        // expanded before have been taken out, so they do not act twice.
        ExpandShorthands(*target);
    }
    entity.Take(kUnnamed);
}

} // namespace

Data FlattenDescription(const Data& description) {
    Data entity = Expand(description, 0);
    ExpandShorthands(entity);
    return entity;
}

// The map keeps a view of the key, so its characters must outlive the map, as those of a literal
// do. For a key already present the first function stays and the result is false.
bool RegisterEntityShorthand(std::string_view key, Data (*expand)(const Data&)) {
    return RegisteredShorthands().emplace(key, expand).second;
}

} // namespace quellora
