#pragma once

#include <string>
#include <vector>

namespace quellora {

class Fields;

struct CooldownSaveData {
    std::string cooldownID{};
    float timer = 0;

    void Describe(Fields& fields);
};

struct GenericFloatWithIdSaveData {
    std::string floatId{};
    float floatValue = 0;

    void Describe(Fields& fields);
};

struct PaintableSurfaceSaveData {
    std::string surfaceID{};
    std::string appliedPaintID{};

    void Describe(Fields& fields);
};

struct DemolishObjectSaveData {
    std::string objectID{};
    int currHit = 0;

    void Describe(Fields& fields);
};

/// One count for each item that the target asks for, in its order.
struct GenericThrowableSystemSaveData {
    std::string throwableSystemID{};
    std::vector<int> requiredItemsThrownAmount{};

    void Describe(Fields& fields);
};

/// The stains of one room.
struct StainSaveData {
    std::vector<int> activeStainIdx{};

    void Describe(Fields& fields);
};

/// No longer used; kept so that old saves are written back whole.
struct LandSaveData {
    std::string landID{};
    float currentDuration = 0;
    float currentHumidity = 0;
    std::string seedItemID{};
    int plantKind = 0;

    void Describe(Fields& fields);
};

} // namespace quellora
