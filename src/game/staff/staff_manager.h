#pragma once

#include "game/core/objects_to_activate_deactivate.h"
#include "game/core/scene_instance.h"
#include "game/save/records/business_records.h"
#include "game/staff/laundry_staff_base_class.h"

namespace quellora {

/// Saves hold these numbers.
enum class StaffTypeEnum {
    WasherDryer,
    FolderIron,
    Cashier,
    LaundryDelivery,
    Cleaner,
    Bakso,
    Restocker,
    Carpet,
    ShirtPrinting
};

/// Everyone the shop can hire, in the order of the staff screen. It unlocks them, saves them and runs their shifts.
class StaffManager final : public SceneInstance<StaffManager> {
public:
    struct StaffContainer {
        void Describe(Fields& fields);

        std::string staffID;
        StaffTypeEnum staffType{};
        Ref<LaundryStaffBaseClass> staffNPC;
        bool isUnlocked = false;
        /// Claiming this quest hires the staff member for free.
        std::string questIDToUnlock;
        bool showInUi = true;
    };

    void Describe(Fields& fields) override;

    // Look-ups by id take the first entry of that id; none matches: null or false.
    LaundryStaffBaseClass* GetStaff(std::string_view staffID) const;
    StaffContainer* GetStaffContainer(std::string_view staffID);
    bool IsStaffUnlocked(std::string_view staffID) const;
    /// Of the first entry of that kind only.
    bool IsStaffUnlocked(StaffTypeEnum staffType) const;
    bool IsStaffUnlocked(const LaundryStaffBaseClass* staff) const;
    bool IsAnyStaffUnlocked() const;
    bool IsAllStaffUnlocked() const;

    void UnlockStaff(std::string_view staffID, bool resetStaffDuration, bool bypassUnlockReqCheck);
    void LockStaff(std::string_view staffID);
    void BasicUpgradeStaff(std::string_view staffID);
    void BasicUpgradeStaff(LaundryStaffBaseClass* staff);
    void SpecialUpgradeStaff(std::string_view staffID);
    void SpeicalUpgradeStaff(LaundryStaffBaseClass* staff);

    // The day change ends every shift first, and starts them again later in the same step.
    void StartShiftAllStaff();
    void EndShiftAllStaff();

    std::vector<StaffSaveData> SaveStaff() const;
    /// Where the staff that the records hire stand when idle.
    std::vector<Vec3> PlacesOfHired(const std::vector<StaffSaveData>& records);
    /// Entries without a record keep the scene's values; a level out of the table's range is brought into it.
    void LoadStaff(const std::vector<StaffSaveData>& records);

    // Typed look-ups in the list's order, over the entries whose staff member is a T.
    template <class T>
    T* GetStaff(StaffTypeEnum kind) const {
        return First<T>([&](const StaffContainer& entry) { return entry.staffType == kind; });
    }
    template <class T>
    T* GetStaff(std::string_view staffID) const {
        return First<T>([&](const StaffContainer& entry) { return entry.staffID == staffID; });
    }
    template <class T>
    std::vector<T*> GetStaffList(StaffTypeEnum kind) const {
        return All<T>([&](const StaffContainer& entry) { return entry.staffType == kind; });
    }
    /// The first T of that kind decides: null when it is locked, whatever comes after it.
    template <class T>
    T* GetUnlockedStaff(StaffTypeEnum kind) const {
        const StaffContainer* entry = FirstEntry<T>([&](const StaffContainer& e) { return e.staffType == kind; });
        return entry && entry->isUnlocked ? static_cast<T*>(entry->staffNPC.Get()) : nullptr;
    }
    template <class T>
    T* GetUnlockedStaff(std::string_view staffID) const {
        const StaffContainer* entry = FirstEntry<T>([&](const StaffContainer& e) { return e.staffID == staffID; });
        return entry && entry->isUnlocked ? static_cast<T*>(entry->staffNPC.Get()) : nullptr;
    }
    template <class T>
    std::vector<T*> GetUnlockedStaffList(StaffTypeEnum kind) const {
        return All<T>([&](const StaffContainer& entry) { return entry.isUnlocked && entry.staffType == kind; });
    }

    /// The unlocked staff of that kind in turn, until one answers true. False without the manager.
    template <class T, class Ask>
    static bool AskUnlocked(StaffTypeEnum kind, Ask ask) {
        const StaffManager* staff = Existing();
        if (!staff) return false;
        for (T* member : staff->GetUnlockedStaffList<T>(kind)) {
            if (ask(*member)) return true;
        }
        return false;
    }

    std::vector<StaffContainer> staffList;
    /// With the staff id, after each unlock.
    Event<std::string> OnStaffUnlocked;

private:
    template <class T, class Test>
    const StaffContainer* FirstEntry(Test test) const {
        for (const StaffContainer& entry : staffList) {
            if (dynamic_cast<T*>(entry.staffNPC.Get()) && test(entry)) return &entry;
        }
        return nullptr;
    }
    template <class T, class Test>
    T* First(Test test) const {
        const StaffContainer* entry = FirstEntry<T>(test);
        return entry ? static_cast<T*>(entry->staffNPC.Get()) : nullptr;
    }
    template <class T, class Test>
    std::vector<T*> All(Test test) const {
        std::vector<T*> found;
        for (const StaffContainer& entry : staffList) {
            if (auto* member = dynamic_cast<T*>(entry.staffNPC.Get()); member && test(entry)) found.push_back(member);
        }
        return found;
    }

    const StaffContainer* FindEntry(std::string_view staffID) const;
    void CheckAchievementUnlockAllStaff() const;
};

/// Shows scene objects once one staff member is hired; in a scene without the staff, as the save says.
class StaffUnlockedGameobjectActivator final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnStart() override;
    void Init();
    void StaffUnlockedListener(std::string unlockedId);

    std::string staffId;
    ObjectsToActivateDeactivate objects;
};

} // namespace quellora
