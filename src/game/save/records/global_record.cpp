/*
 * Supplies the settings of a first start, checks settings against fixed ranges and names the keys
 * under which they are stored. ReplaceUnusableValues repairs the record in place from a second one
 * that the caller passes, and returns the keys it touched. Those keys are spelt as in Describe, so
 * a key changed in one place must be changed in the other.
 */
#include "game/save/records/global_record.h"

#include "engine/base/fields.h"

namespace quellora {

void ControlButtonSaveData::Describe(Fields& fields) {
    fields.Value("ControlID", ControlID);
    fields.Value("AnchoredPos", AnchoredPos);
    fields.Value("LocalScale", LocalScale);
}

// Members that are not set here keep their initialisers: graphicQuality and shadow stay 0,
// languageUsed stays English and saveFormat stays kSaveFormat.
PlayerData_Storage_Global PlayerData_Storage_Global::Defaults(float fov) {
    PlayerData_Storage_Global settings;
    settings.lastSavedVersion = "0";
    settings.bgmVol = 0.9f;
    settings.sfxVol = 0.9f;
    settings.textureQuality = 1;
    settings.renderscale = 0.5f;
    settings.resolution = -1;
    settings.fullScreen = 1;
    settings.vsync = 1;
    settings.fov = fov;
    settings.camSensitivity = 0.25f;
    settings.headBob = true;
    return settings;
}

// The returned views point at string literals, so they stay valid after the call. Flags, texts and
// saveFormat are not checked.
std::vector<std::string_view>
PlayerData_Storage_Global::ReplaceUnusableValues(const PlayerData_Storage_Global& defaults) {
    using Global = PlayerData_Storage_Global;
    std::vector<std::string_view> replaced;
    const auto keepWithin = [&]<class T>(std::string_view key, T Global::*setting, T low, T high) {
        // NaN fails every comparison, so it is replaced like a number out of range.
        if (this->*setting >= low && this->*setting <= high) return;
        // The default is copied without a range check of its own, so `defaults` must hold usable
        // values.
        this->*setting = defaults.*setting;
        replaced.push_back(key);
    };
    // With three slots the valid indexes are 0 to 2, so a stored 3 is replaced.
    keepWithin("slotBeingUsed", &Global::currUsedSlot, 0, SAVE_DATA_SLOT_AMOUNT - 1);
    keepWithin("bgmVol", &Global::bgmVol, 0.0f, 1.0f);
    keepWithin("sfxVol", &Global::sfxVol, 0.0f, 1.0f);
    // Compares by the order of the enumerators: a language placed after Vietnamese would be
    // replaced until this bound is moved.
    keepWithin("languageUsed", &Global::languageUsed, Language::English, Language::Vietnamese);
    keepWithin("graphicQuality", &Global::graphicQuality, 0, 3);
    keepWithin("textureQuality", &Global::textureQuality, 0, 3);
    keepWithin("antiAliasing", &Global::antiAliasing, 0, 3);
    keepWithin("lighting", &Global::lighting, 0, 1);
    keepWithin("postProcess", &Global::postProcess, 0, 1);
    keepWithin("shadow", &Global::shadow, 0, 3);
    keepWithin("viewDistance", &Global::viewDistance, 0, 2);
    // A missing key reads as 0, which is below 0.1 and so becomes the default, 0.5 when that comes
    // from Defaults. A missing bgmVol also reads as 0, but that is in range and stays.
    keepWithin("renderscale", &Global::renderscale, 0.1f, 2.0f);
    keepWithin("npcComplexity", &Global::npcComplexity, 0, 1);
    keepWithin("resolution", &Global::resolution, -1, 255);
    keepWithin("fullScreen", &Global::fullScreen, 0, 2);
    keepWithin("fpsLimit", &Global::fpsLimit, 0, 3);
    keepWithin("vsync", &Global::vsync, 0, 1);
    keepWithin("fov", &Global::fov, 20.0f, 120.0f);
    keepWithin("camSensitivity", &Global::camSensitivity, 0.001f, 10.0f);
    // A control without a size could never be grabbed again; dropped, it returns to its authored place.
    if (std::erase_if(controlBtnSaveDataList,
                      [](const ControlButtonSaveData& control) { return control.LocalScale <= 0; }))
        replaced.push_back("controlBtnSaveDataList");
    return replaced;
}

void PlayerData_Storage_Global::Describe(Fields& fields) {
    // The stored key is not the member's name; ReplaceUnusableValues reports this same key.
    fields.Value("slotBeingUsed", currUsedSlot);
    fields.Value("lastSavedVersion", lastSavedVersion);
    fields.Value("isLoggedIn", isLoggedIn);
    fields.Value("loggedInUserId", loggedInUserId);
    fields.Value("bgmVol", bgmVol);
    fields.Value("sfxVol", sfxVol);
    fields.Value("graphicQuality", graphicQuality);
    fields.Value("textureQuality", textureQuality);
    fields.Value("antiAliasing", antiAliasing);
    fields.Value("lighting", lighting);
    fields.Value("postProcess", postProcess);
    fields.Value("shadow", shadow);
    fields.Value("viewDistance", viewDistance);
    fields.Value("renderscale", renderscale);
    fields.Value("npcComplexity", npcComplexity);
    fields.Value("resolution", resolution);
    fields.Value("fullScreen", fullScreen);
    fields.Value("fpsLimit", fpsLimit);
    fields.Value("vsync", vsync);
    fields.Value("fov", fov);
    fields.Value("camSensitivity", camSensitivity);
    fields.Value("invertYLook", invertYLook);
    fields.Value("headBob", headBob);
    fields.Value("peacefulMode", peacefulMode);
    fields.Value("languageUsed", languageUsed);
    fields.Value("controlBtnSaveDataList", controlBtnSaveDataList);
    fields.Value("saveFormat", saveFormat);
}

} // namespace quellora
