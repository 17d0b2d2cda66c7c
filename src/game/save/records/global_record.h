#pragma once

#include "engine/base/math.h"
#include "game/save/records/save_format.h"
#include "game/ui/localization/language.h"

#include <string>
#include <string_view>
#include <vector>

namespace quellora {

class Fields;

inline constexpr int SAVE_DATA_SLOT_AMOUNT = 3;

/// Where the player put one on-screen control.
struct ControlButtonSaveData {
    std::string ControlID{};
    Vec2 AnchoredPos{};
    float LocalScale = 0;

    void Describe(Fields& fields);
};

/// What belongs to the device rather than to a saved game. A key that a stored text lacks reads as the empty value.
struct PlayerData_Storage_Global {
    /// The settings of a first start. The field of view is authored, so it is handed in.
    static PlayerData_Storage_Global Defaults(float fov);

    /// The stored keys, whose spelling and order are part of the format.
    void Describe(Fields& fields);
    /// Gives every number that is out of range its value in `defaults`. The keys of those that it replaced.
    std::vector<std::string_view> ReplaceUnusableValues(const PlayerData_Storage_Global& defaults);

    int currUsedSlot = 0;
    std::string lastSavedVersion;
    bool isLoggedIn = false;
    /// The cloud account to which the local saves belong.
    std::string loggedInUserId;

    // These three have change events: set them through the save store.
    float bgmVol = 0;
    float sfxVol = 0;
    Language languageUsed = Language::English;

    // The whole numbers are indexes into the settings screen's options.
    int graphicQuality = 0;
    int textureQuality = 0;
    int antiAliasing = 0;
    int lighting = 0;
    int postProcess = 0;
    int shadow = 0;
    int viewDistance = 0;
    float renderscale = 0;
    int npcComplexity = 0;
    /// -1 is the display's largest.
    int resolution = 0;
    int fullScreen = 0;
    int fpsLimit = 0;
    int vsync = 0;

    float fov = 0;
    float camSensitivity = 0;
    bool invertYLook = false;
    bool headBob = false;
    bool peacefulMode = false;
    std::vector<ControlButtonSaveData> controlBtnSaveDataList;
    int saveFormat = kSaveFormat;
};

} // namespace quellora
