/*
 * Builds, reads and combines trees of values. Lists and maps share one vector of items, and a
 * map's items carry their own keys, so order is kept and lookup is a linear search. Lookups that
 * fail lead to one shared null value, which lets them be chained. MergeData and
 * SubstituteParameters work recursively on top of these operations.
 */
#include "engine/base/data.h"

#include "engine/base/math.h"
#include "engine/base/strings.h"

#include <bit>
#include <limits>
#include <mutex>
#include <set>

namespace quellora {
namespace {

const Data kNull{};

const std::string* InternFileName(std::string_view name) {
    // The baker reads files on several threads.
    static std::mutex guard;
    // Set nodes never move and no name is removed, so the pointers last for the whole run, and
    // equal names can be compared by pointer.
    static std::set<std::string, std::less<>> names;
    const std::lock_guard lock(guard);
    const auto known = names.find(name);
    return known != names.end() ? &*known : &*names.emplace(name).first;
}

// The value of a parameter that makes up the entire text, as in "$size". A text like "${size}"
// gets here too, but is looked up as "{size}" and so normally left to Interpolate.
const Data* WholeParameter(const Data& value, const Data& parameters) {
    return value.IsString() && value.Text().starts_with('$') ? parameters.Find(value.Text().substr(1)) : nullptr;
}

std::string Interpolate(std::string text, const Data& parameters) {
    for (const Data& parameter : parameters) text = ReplaceAll(text, "${" + parameter.Key() + "}", parameter.Text());
    return text;
}

} // namespace

Data::Data(bool value) : kind(Kind::Bool), integer(value) {}
Data::Data(std::int64_t value) : kind(Kind::Int), integer(value) {}
Data::Data(double value) : kind(Kind::Float), real(value) {}
Data::Data(std::string value) : kind(Kind::String), text(std::move(value)) {}

Data::Data(const Object* object) {
    if (!object) return;
    kind = Kind::Object;
    // Keeps the handle's bits rather than the pointer; AsObject turns them back and asks the
    // handle for the object.
    integer = std::bit_cast<std::int64_t>(object->GetHandle());
}

Data Data::List(std::vector<Data> items) {
    Data list;
    list.kind = Kind::List;
    list.items = std::move(items);
    return list;
}

Data Data::Map() {
    Data map;
    map.kind = Kind::Map;
    return map;
}

Data Data::FromWord(std::string_view word) {
    if (word == "~" || word == "null") return {};
    Data data(word);
    // Tested first so that words such as "nan" and "Infinity" stay words.
    const bool looksNumeric = word.find_first_of("0123456789") != std::string_view::npos;
    if (word == "true" || word == "false") {
        // Each of these assignments replaces the whole value, its text included, which is why the
        // spelling is set again at the end. Whole numbers are tried before fractions, so "12"
        // becomes an Int and "1.50" a Float that still spells "1.50".
        data = word == "true";
    } else if (const auto whole = ParseInt64(word)) {
        data = *whole;
    } else if (const auto fraction = looksNumeric ? ParseDouble(word) : std::nullopt) {
        data = *fraction;
    }
    data.text = word;
    return data;
}

int Data::AsInt(int fallback) const { return IsNumber() ? TruncateToInt(AsDouble()) : fallback; }

float Data::AsFloat(float fallback) const {
    constexpr double kLargest = std::numeric_limits<float>::max();
    // Converting a double beyond the range of float is undefined, so 1e300 becomes the largest
    // float instead.
    return IsNumber() ? static_cast<float>(Clamp(AsDouble(), -kLargest, kLargest)) : fallback;
}

double Data::AsDouble(double fallback) const {
    return kind == Kind::Int ? static_cast<double>(integer) : kind == Kind::Float ? real : fallback;
}

Object* Data::AsObject() const { return kind == Kind::Object ? std::bit_cast<Handle>(integer).Get() : nullptr; }

const Data& Data::At(std::size_t index) const { return index < items.size() ? items[index] : kNull; }

Data& Data::Append(Data item) {
    // Whatever the value was, it is a list from now on; a null value can be filled directly.
    // Growing may move the items, so references to earlier ones do not last.
    kind = Kind::List;
    return items.emplace_back(std::move(item));
}

const Data& Data::operator[](std::string_view name) const {
    const Data* found = Find(name);
    return found ? *found : kNull;
}

const Data* Data::Find(std::string_view name) const {
    if (!IsMap()) return nullptr;
    for (const Data& item : items) {
        // The first match wins, so a duplicate key added by Append stays hidden behind the earlier
        // one.
        if (item.key == name) return &item;
    }
    return nullptr;
}

Data* Data::Find(std::string_view name) { return const_cast<Data*>(std::as_const(*this).Find(name)); }

Data& Data::Set(std::string_view name, Data value) {
    Data* existing = Find(name);
    if (!existing) return Append(name, std::move(value));
    // The assignment below overwrites the key as well, so the new value must carry it first. The
    // entry keeps its place in the order.
    value.key = name;
    return *existing = std::move(value);
}

Data& Data::Append(std::string_view name, Data value) {
    kind = Kind::Map;
    value.key = name;
    return items.emplace_back(std::move(value));
}

Data Data::Take(std::string_view name) {
    Data* found = Find(name);
    if (!found) return {};
    // Moved out before the erase, which shifts later items into its place.
    Data taken = std::move(*found);
    items.erase(items.begin() + (found - items.data()));
    return taken;
}

void Data::SetOrigin(std::string_view fileName, int lineNumber) {
    file = InternFileName(fileName);
    line = lineNumber;
}

void Data::CopyOrigin(const Data& other) {
    file = other.file;
    line = other.line;
}

std::string Data::Where() const { return file ? *file + ":" + std::to_string(line) : ""; }

// Laying {a: {y: 3}} over {a: {x: 1, y: 2}} gives {a: {x: 1, y: 3}}. Lists are replaced as a
// whole, and a null in the upper value replaces too.
void MergeData(Data& base, const Data& over) {
    if (!base.IsMap() || !over.IsMap()) {
        base = over;
        return;
    }
    for (const Data& item : over) {
        if (Data* existing = base.Find(item.Key())) {
            MergeData(*existing, item);
        } else {
            base.Append(item.Key(), item);
        }
    }
}

Data SubstituteParameters(const Data& source, const Data& parameters) {
    // The parameter comes back with its own kind and origin, so "$count" can yield a number or a
    // whole map where "${count}" yields a string.
    if (const Data* parameter = WholeParameter(source, parameters)) return *parameter;
    Data result;
    if (source.IsList() || source.IsMap()) {
        result = source.IsList() ? Data::List() : Data::Map();
        for (const Data& item : source) {
            Data value = SubstituteParameters(item, parameters);
            // An entry whose parameter is null is left out, while a null written in the source
            // stays. An unknown "$name" is not null: it remains as text.
            if (value.IsNull() && !item.IsNull()) continue;
            if (source.IsList()) {
                result.Append(std::move(value));
            } else {
                result.Append(item.Key(), std::move(value));
            }
        }
    } else if (source.IsString() && source.Text().find("${") != std::string::npos) {
        result = Interpolate(source.Text(), parameters);
    } else {
        return source;
    }
    // A newly built value has no origin yet; taking the source's lets Where() point to the
    // template line.
    result.CopyOrigin(source);
    return result;
}

} // namespace quellora
