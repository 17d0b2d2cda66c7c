/*
 * Serves the shop floor's shared matters: the places where customers wait for their laundry, and
 * the stains they leave. A place is drawn first and reserved by a separate call, and the list of
 * reservations keeps later draws at a distance until the customer gives the place up.
 */
#include "game/laundry/floor/laundry_floor.h"

#include "engine/base/random.h"
#include "engine/render/material.h"
#include "engine/scene/entity.h"
#include "game/core/utility/generic_area_boundary_script.h"
#include "game/events/stains/event_chance_spawn_stains.h"

namespace quellora {
namespace {

/// Metres between waiting customers.
constexpr float kElbowRoom = 0.75f;

} // namespace

void LaundryFloor::Describe(Fields& fields) {
    DescribeTables(fields);
    fields.Value("custDoneWaitingArea", custDoneWaitingArea);
    fields.Value("spawnStainManager", spawnStainManager);
    fields.Value("machinePlacedNotActiveIndicatorMat", machinePlacedNotActiveIndicatorMat);
    fields.Value("machineActiveButNotInUseIndicatorMat", machineActiveButNotInUseIndicatorMat);
    fields.Value("machineInUseIndicatorMat", machineInUseIndicatorMat);
    fields.Value("machineDoneIndicatorMat", machineDoneIndicatorMat);
}

// Every retry draws an area as well as a point. With a loopCounter of 3 there are at most two
// retries, and the third point is returned even when it is crowded, so a full room still gives an
// answer.
Vec3 LaundryFloor::GetDoneWaitingPos(int loopCounter) const {
    const Vec3 point = Random().Pick(custDoneWaitingArea)->GetRandomPosWithinBoundary();
    for (const auto& reserved : doneWaitingPosReservedList) {
        // Height is left out: a point 0.3 and 0.4 away along the floor is 0.5 apart, and so too
        // close.
        const Vec2 apart(reserved.pos.x - point.x, reserved.pos.z - point.z);
        if (loopCounter > 1 && glm::length(apart) < kElbowRoom) return GetDoneWaitingPos(loopCounter - 1);
    }
    return point;
}

void LaundryFloor::ReserveDoneWaitingPos(Vec3 position, Ref<CustomerScript> cust) {
    doneWaitingPosReservedList.push_back({position, cust});
}

void LaundryFloor::UnreserveDoneWaitingPos(Ref<CustomerScript> cust) {
    // Reservations whose customer no longer exists go too, or their places would stay blocked.
    std::erase_if(doneWaitingPosReservedList,
                  [&](const auto& reserved) { return !reserved.cust || reserved.cust.Get() == cust.Get(); });
}

void LaundryFloor::SpawnStain(Entity* customer) {
    if (spawnStainManager) spawnStainManager->Execute(customer);
}

float LaundryFloor::GetPercentageKotorFromMaxPoint() const {
    return spawnStainManager ? spawnStainManager->GetActivePercentage() : 0;
}

} // namespace quellora
