/*
 * Holds what the machines share: the broken flag, the floor test, the indicator lamp, the
 * collision layer, and the door, drum and timer effects. It has no states of its own; a derived
 * machine calls StartCycle(), then CountDown() on its updates until that returns true, and
 * StopCycle() at the end. The obstacle manager decides whether the machine is broken or blocked,
 * and that overrides the lamp or layer asked for. Most visual parts are optional and are checked
 * before use.
 */
#include "game/laundry/machines/laundry_machine.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/layers.h"
#include "engine/physics/queries.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/label.h"
#include "game/core/audio/audio_manager.h"
#include "game/items/world/pickables_script.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/laundry/machines/obstacles/machine_obstacle_manager.h"

namespace quellora {
namespace {

/// How far the corners of a machine's foot may hang over the edge of its floor.
constexpr float kFloorEdgeOverhang = 0.15f;

} // namespace

void LaundryMachine::Describe(Fields& fields) {
    fields.Value("machineTier", machineTier);
    fields.Required("obstacleManager", obstacleManager);
    fields.Value("timerCanvas", timerCanvas);
    fields.Value("timerText", timerText);
    fields.Value("clothesPile", clothesPile);
    fields.Value("objectsWhenClothesInsideMachine", objectsWhenClothesInsideMachine);
    fields.Value("washingParticle", washingParticle);
    fields.Value("anim", anim);
    fields.Value("mesh", mesh);
    fields.Value("doneIndicatorMatIdx", doneIndicatorMatIdx);
    fields.Value("objectsWhenPutInWrongPlace", objectsWhenPutInWrongPlace);
    fields.Operation("Placed", &LaundryMachine::Placed);
    fields.Operation("PickedUp", &LaundryMachine::PickedUp);
}

// Null when there is no item, when it is not a pickable, or when the pickable has no definition.
BuildItem* LaundryMachine::DefinitionOf(const Entity* item) {
    const auto* pickable = item ? item->Get<PickablesScript>() : nullptr;
    return pickable ? pickable->itemToPlace.Get() : nullptr;
}

void LaundryMachine::OnCreate() {
    // Must be kept before the first SetIndicatorMat(), which replaces the material in this slot.
    if (mesh) doneIndicatorRealMat = mesh->GetMaterial(doneIndicatorMatIdx);
    _audioSource = Get<AudioSource>();
    StopCycle();
    ShowLoad(false);
}

bool LaundryMachine::IsRusak() const { return obstacleManager->IsRusak(); }

void LaundryMachine::InitRusak() {
    SetIndicatorMat(Lamp::Own);
    // A bomb may go off while the machine is carried, where it must not turn solid.
    if (entity->Layer() != PickablesScript::kHeldLayer) entity->SetLayer(kBusyLayer);
}

// Casts five rays, from the centre and the four corners of the foot, and all must hit the wanted
// area. One miss, or one hit on another area, fails the test.
bool LaundryMachine::StandsOn(EntityEnum area, float reach, Vec3 position, Quat rotation) const {
    const auto* pickable = Get<PickablesScript>();
    const Bounds foot = pickable ? pickable->LocalBounds() : Bounds{};
    // Half sizes of 0.5 and 0.4 shrink to 0.35 and 0.25. The lower bound of 0 keeps a foot smaller
    // than the overhang from turning inside out.
    const Vec2 half = glm::max(Vec2(foot.Extents().x, foot.Extents().z) - kFloorEdgeOverhang, Vec2(0));
    const Vec3 up = rotation * kUp;
    for (const Vec2& corner : {Vec2(0), Vec2(-1, -1), Vec2(-1, 1), Vec2(1, -1), Vec2(1, 1)}) {
        const Vec3 local(foot.Center().x + corner.x * half.x, 0, foot.Center().z + corner.y * half.y);
        // Starts above the foot, so that a floor level with the machine's origin is still hit.
        const auto hit = Raycast(position + rotation * local + kUp, -up, reach, MaskNamed("MapOnly"));
        if (!hit || !EntityEnumFlag::Has(hit->GetEntity(), area)) return false;
    }
    return true;
}

void LaundryMachine::SetIndicatorMat(Lamp lamp) {
    if (!mesh) return;
    Material* material = doneIndicatorRealMat;
    // A broken machine, or one without a shop, shows its own material whichever lamp is asked for.
    if (const auto* shop = LaundryManager::Existing(); shop && !IsRusak()) {
        switch (lamp) {
        case Lamp::Own: break;
        case Lamp::NotActive: material = shop->machinePlacedNotActiveIndicatorMat; break;
        case Lamp::Ready: material = shop->machineActiveButNotInUseIndicatorMat; break;
        case Lamp::InUse: material = shop->machineInUseIndicatorMat; break;
        case Lamp::Done: material = shop->machineDoneIndicatorMat; break;
        }
    }
    mesh->SetMaterial(material, doneIndicatorMatIdx);
}

// An obstacle in the way wins over the state; otherwise the derived machine picks the layer.
void LaundryMachine::SetFreeLayer() {
    entity->SetLayer(obstacleManager->IsInTheWay() ? kBusyLayer : UnobstructedLayer());
}

void LaundryMachine::OpenForWorker() {
    SetDoorOpen(true);
    entity->SetLayer(kBusyLayer);
    if (auto* pickable = Get<PickablesScript>()) pickable->SetShake(false);
}

void LaundryMachine::SetDoorOpen(bool open) {
    // A door already in the wanted position returns here, so its sound is not played twice.
    if (!anim || anim->GetBool("isDoorOpen") == open) return;
    anim->SetBool("isDoorOpen", open);
    AudioManager::Instance()->PlaySFXAtPoint(open ? "Machine Door Open" : "Machine Door", Position());
}

void LaundryMachine::SetDrumTurning(bool turning) {
    if (anim) anim->SetBool("isWashing", turning);
}

void LaundryMachine::ShowLoad(bool show) {
    if (clothesPile) clothesPile->SetActive(show);
    objectsWhenClothesInsideMachine.ActivateDeactivateObjects(show);
}

// Leaves the drum alone, since the door may still be open; the derived machine starts it.
void LaundryMachine::StartCycle(float seconds) {
    timer = seconds;
    if (timerCanvas) timerCanvas->SetActive(true);
    SetIndicatorMat(Lamp::InUse);
    entity->SetLayer(kBusyLayer);
    if (washingParticle) washingParticle->SetActive(true);
    if (_audioSource) _audioSource->Play();
}

// True once the time is used up. The text drops fractions: 65.4 s reads "01:05", and 0.4 s reads
// "00:00" although the cycle still runs. A last step to -0.02 is shown as 0.
bool LaundryMachine::CountDown() {
    timer -= Time().Delta();
    const int seconds = static_cast<int>(std::max(timer, 0.0f));
    if (timerText) timerText->SetText(fmt::format("{:02}:{:02}", seconds / 60, seconds % 60));
    return timer <= 0;
}

// Also called from OnCreate(), so it has to work when no cycle was ever started.
void LaundryMachine::StopCycle() {
    timer = 0;
    if (timerCanvas) timerCanvas->SetActive(false);
    SetDrumTurning(false);
    if (washingParticle) washingParticle->SetActive(false);
    if (_audioSource) _audioSource->Stop();
}

std::string LaundryMachine::BrokenField() const { return IsRusak() ? "TRUE" : "FALSE"; }

// Any text but "TRUE" changes nothing; it does not repair a machine that is already broken.
void LaundryMachine::ReadBrokenField(std::string_view field) {
    if (field == "TRUE") obstacleManager->OnTrigger(MachineObstacleType::Malfunction);
}

} // namespace quellora
