#pragma once

#include <filesystem>

namespace quellora {

class Data;
class Object;

// The game passes over an unknown sound's name in silence, so each of these fails the test for one.

/// Text fields, at any depth, whose own name speaks of sound: `sfxId`, `bgmDayAudioID`.
void CheckSoundFields(Object& object);
/// Wires such as `AudioManager.PlaySFX(Buy)`.
void CheckSoundWires(const Data& document);
/// Calls such as `PlaySFX("Buy")` and `PlaySFX(paid ? "Buy" : "Duck Fail")`.
void CheckSoundCalls(const std::filesystem::path& sourceFile);

} // namespace quellora
