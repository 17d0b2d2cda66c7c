/*
 * Damages the texts of a save in a way that depends on a variant number, and keeps a readable
 * account of each change. The variant picks which texts are hit and seeds the random source. A
 * text is then either spoiled as raw bytes or parsed, wounded at several places and written back
 * as JSON, so that both the parser and the code reading its values can be tested.
 */
#include "support/save_damage.h"

#include "engine/base/json.h"
#include "engine/base/random.h"
#include "engine/base/services.h"
#include "engine/base/strings.h"
#include "engine/platform/preferences.h"

#include <algorithm>

namespace quellora {
namespace {

constexpr std::array kWildNumbers = {-1.0, 0.0,          1.0,           2.0,  7.0,   13.0, 99.0,  -1000.0, 0.5,
                                     1e6,  2147483647.0, -2147483648.0, 1e10, -1e10, 3e38, -3e38, 1e300};
constexpr std::array kWildWords = {"",    "-1", "99",       "2147483647", "-2147483648", "1e39",          "NaN",
                                   "inf", "|",  "||||||||", "TRUE",       "{0}",         "<b><size=1e9>", "no-such-id"};

// Holds the log by reference, so the string must outlive it. The collected words stay from one
// Damage call to the next, which lets strings from the settings turn up in the slot.
class Vandal {
public:
    Vandal(int seed, std::string& log) : random(seed), story(log) {}

    void Damage(std::string& text) {
        const int kind = random.Range(0, 20);
        if (kind == 0) return CutShort(text);
        if (kind == 1) return Garble(text);

        // Needs text that parses. The words are collected before the first wound, so they come
        // from the record as it was.
        Data record = ParseJson(text).value();
        CollectWords(record);
        // Several at a time, as one launch costs the same however much is wrong.
        for (int wounds = 1 << random.Range(0, 7); wounds > 0 && record.Size() > 0; --wounds) Wound(record, "");
        text = WriteJson(record);
    }

private:
    void CutShort(std::string& text) {
        text.resize(random.Index(text));
        story += fmt::format("cut to {} bytes; ", text.size());
    }

    void Garble(std::string& text) {
        const int at = random.Index(text);
        text[at] = static_cast<char>(random.Range(0, 256));
        story += fmt::format("byte {} garbled; ", at);
    }

    void CollectWords(const Data& value) {
        if (value.IsString()) words.push_back(value.Text());
        for (const Data& item : value) CollectWords(item);
    }

    // Goes down from the given node until it settles on an entry to remove or replace. An entry
    // with children is mostly entered, and only now and then replaced whole. The parent must not
    // be empty, which the loop in Damage and the size check before the recursion both ensure.
    void Wound(Data& parent, const std::string& parentPath) {
        // The larger of two, since the lists hold most of what can go wrong.
        std::vector<Data>& items = parent.Items();
        const int index = std::ranges::max({random.Index(items), random.Index(items)}, {},
                                           [&](int i) { return items[i].Size() > 0; });
        // Copied, because the entry it comes from may be erased or overwritten below.
        const std::string key = items[index].Key();
        // Map entries appear by key and list entries by index, as in "/items/3".
        const std::string path = parentPath + "/" + (parent.IsMap() ? key : std::to_string(index));
        if (items[index].Size() > 0 && random.Range(0, 8) > 0) return Wound(items[index], path);

        const int kind = random.Range(0, 10);
        if (kind == 0) {
            items.erase(items.begin() + index);
            story += path + " removed; ";
            return;
        }
        Data wild = kind == 1 ? OfAnyType() : OfTheSameType(items[index]);
        story += fmt::format("{} = {:.60}; ", path, WriteJson(wild));
        if (parent.IsMap()) {
            parent.Set(key, std::move(wild));
        } else {
            items[index] = std::move(wild);
        }
    }

    Data OfAnyType() {
        const std::array<Data, 7> values = {
            Data(), true, "text", -7, Data::List({Data(), 1, "x", Data::Map()}), Data::Map(), Data::List()};
        return random.Pick(values);
    }

    // Flips a bool and swaps numbers and strings for wild ones. A list grows by repeats of its own
    // entries, drawn from the old list so that the growing copy is never read. Maps, empty lists
    // and nulls fall through to any type at all.
    Data OfTheSameType(const Data& old) {
        if (old.IsBool()) return !old.AsBool();
        if (old.IsNumber()) return WildNumber();
        if (old.IsString()) return WildText(old.Text());
        if (!old.IsList() || old.Size() == 0) return OfAnyType();
        Data longer = old;
        for (int more = random.Range(1, 60); more > 0; --more) longer.Append(random.Pick(old.Items()));
        return longer;
    }

    Data WildNumber() {
        const double number = random.Pick(kWildNumbers);
        // Whole numbers are written as integers, so 7.0 becomes 7 and 1e10 becomes 10000000000,
        // beyond 32 bits. The size check comes first because casting 3e38 to a 64-bit integer
        // would be undefined.
        const bool isWhole = std::abs(number) < 1e18 && number == std::trunc(number);
        return isWhole ? Data(static_cast<std::int64_t>(number)) : Data(number);
    }

    std::string WildText(const std::string& old) {
        const int kind = random.Range(0, 10);
        if (kind == 0) return std::string(20000, 'W');
        // An id that means something, but elsewhere.
        if (kind < 4) return random.Pick(words);
        // Only one field changes, so the text keeps its shape: "a|b|c" may become "a|NaN|c".
        std::vector<std::string> fields = Split(old, "|");
        if (fields.empty()) return random.Pick(kWildWords);
        const int field = random.Index(fields);
        fields[field] = random.Pick(kWildWords);
        return Join(fields, "|");
    }

    RandomSource random;
    std::string& story;
    std::vector<std::string> words;
};

} // namespace

DamagedSave Damage(const LateSave& whole, int variant) {
    DamagedSave damaged{whole, {}};
    Vandal vandal(variant, damaged.story);
    // Variant 7 damages the slot alone, 10 the settings alone, and 5 both. No variant leaves the
    // two untouched.
    if (variant % 5 == 0) vandal.Damage(damaged.save.settings);
    if (variant % 10 != 0) vandal.Damage(damaged.save.slot);
    return damaged;
}

bool KeepsAnUnreadableCopy() {
    // Looks for the marker anywhere in a preference's key, whichever save the copy was made from.
    return std::ranges::any_of(Service<Preferences>().All(),
                               [](const auto& entry) { return entry.first.find("_unreadable") != std::string::npos; });
}

} // namespace quellora
