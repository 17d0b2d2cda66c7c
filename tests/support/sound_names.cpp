/*
 * Looks up the sound names found in an object's fields, in wires and in source code, and fails the
 * running test for unknown ones. Fields are chosen by their key, while wires and code are searched
 * as text for calls that take a sound. The three paths meet in ExpectSound, which lets an empty
 * name pass and does not stop at a failure, so one run reports every bad name it meets.
 */
#include "support/sound_names.h"

#include "engine/audio/sound_library.h"
#include "engine/base/content.h"
#include "engine/base/fields.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quellora {
namespace {

// The bracket is part of each entry, so "PlaySFX(" does not also match "PlaySFXAtPoint(".
constexpr std::array kCalls{"PlaySFX(",   "PlaySFXAtPoint(",  "PlaySFXPauseBGM(", "PlayBGM(",
                            "PlayAudio(", "GetSFXAudioData(", "GetBGMAudioData("};

void ExpectSound(std::string_view name, const std::string& where) {
    EXPECT_TRUE(name.empty() || Sounds().Find(name)) << where << ": there is no sound \"" << name << '"';
}

// The key is lowered first, so the words in the list must be in lower case.
bool SpeaksOfSound(std::string key) {
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char letter) { return std::tolower(letter); });
    constexpr std::array kWords{"sfx", "bgm", "audio", "sound"};
    return std::any_of(kWords.begin(), kWords.end(),
                       [&](const char* word) { return key.find(word) != std::string::npos; });
}

void CheckValue(const Data& value, const std::string& key, const Object& owner) {
    if (value.IsString() && SpeaksOfSound(key)) ExpectSound(value.Text(), owner.DebugName() + "." + key);
    // Items of a list keep the list's key, items of a map bring their own. A list under `sfxIds`
    // thus has each of its strings checked.
    for (const Data& item : value) CheckValue(item, value.IsMap() ? item.Key() : key, owner);
}

/// What stands between the brackets of every call in the text that takes a sound's name, up to the first comma.
std::vector<std::string_view> SoundArguments(std::string_view text) {
    std::vector<std::string_view> arguments;
    for (std::string_view call : kCalls) {
        for (size_t at = text.find(call); at != std::string_view::npos; at = text.find(call, at)) {
            at += call.size();
            // With neither a comma nor a bracket ahead, the length is far too large and substr
            // stops at the end of the text.
            arguments.push_back(text.substr(at, text.find_first_of(",)", at) - at));
        }
    }
    return arguments;
}

} // namespace

void CheckSoundFields(Object& object) { CheckValue(FieldsOf(object).Write(), "", object); }

void CheckSoundWires(const Data& document) {
    for (std::string_view name : SoundArguments(document.Text())) {
        // An argument that starts with a dollar sign is not looked up as a name.
        if (!name.starts_with('$')) ExpectSound(name, document.Where());
    }
    for (const Data& item : document) CheckSoundWires(item);
}

void CheckSoundCalls(const std::filesystem::path& sourceFile) {
    const std::string code = ReadFile(sourceFile).value_or("");
    for (std::string_view argument : SoundArguments(code)) {
        // Cuts off one literal a round: `paid ? "Buy" : "Duck Fail"` gives Buy, then Duck Fail. An
        // argument without quotes gives nothing.
        for (size_t open = argument.find('"'); open != std::string_view::npos; open = argument.find('"')) {
            argument.remove_prefix(open + 1);
            const std::string_view name = argument.substr(0, argument.find('"'));
            ExpectSound(name, sourceFile.string());
            // Without a closing quote the name is all that is left, and stepping past its quote
            // would overrun the view.
            argument.remove_prefix(std::min(name.size() + 1, argument.size()));
        }
    }
}

} // namespace quellora
