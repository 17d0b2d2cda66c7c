/*
 * Simulates washing a carpet by darkening a dirt mask and runs the room around it. A jet hit
 * reaches Interacted, which stamps the brush into the pixels held in memory and uploads the
 * changed part; a routine then measures the remaining green and reports it to CarpetCleaningSystem
 * for the bar. Once enough is gone, the carpet turns clean and the system fires OnCarpetCleaned
 * and moves the lesson on. The system also lays out and removes the carpet and shows the power
 * washer stand that matches the feature's tier, following the upgrade manager's events.
 */
#include "game/businesses/carpets/carpet_cleaning_system.h"

#include "engine/base/random.h"
#include "engine/physics/queries.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/templates.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "game/businesses/carpets/power_washer.h"
#include "game/businesses/carpets/quest_tutorial_carpet_cleaning_scene_instance.h"
#include "game/core/game_manager.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"

namespace quellora {

REGISTER_COMPONENT(CarpetCleaningCarpetScript);
REGISTER_COMPONENT(CarpetCleaningSystem);

void CarpetCleaningCarpetScript::Describe(Fields& fields) {
    TargetInteractablePickableBaseClass::Describe(fields);
    fields.Required("mesh", mesh);
    fields.Value("matIdx", matIdx);
    fields.Required("dirtMaskBaseTex", dirtMaskBaseTex);
    fields.Operation("CleanComplete", &CarpetCleaningCarpetScript::CleanComplete);
}

// A 512 by 512 mask is read at 0, 50, up to 500 on both axes, so 121 points stand for the whole.
// The starting total and the later readings must use the same grid, or their ratio means nothing.
float CarpetCleaningCarpetScript::SampleGreen(const Bitmap& mask) {
    float sum = 0;
    for (int y = 0; y < mask.height; y += kSampleStep) {
        for (int x = 0; x < mask.width; x += kSampleStep) sum += mask.At(x, y).g / 255.0f;
    }
    return sum;
}

void CarpetCleaningCarpetScript::OnStart() { Prepare(); }

void CarpetCleaningCarpetScript::Prepare() {
    // Runs once, from OnStart or from the first hit, whichever comes first. A second run would
    // restore all the dirt. Without a base texture maskPixels stays empty, which Interacted checks
    // for.
    if (std::exchange(isPrepared, true) || !dirtMaskBaseTex) return;
    maskPixels = dirtMaskBaseTex->Pixels();
    // The carpet gets a texture of its own to write to, so the shared base texture keeps its dirt
    // for the next carpet.
    templateDirtMask = Texture::Create(maskPixels, dirtMaskBaseTex->Name() + " in use");
    // A carpet completed before this point keeps the clean mask that CleanComplete gave it.
    if (!isClean) mesh->SetTexture("_DirtMask", templateDirtMask, matIdx);
    totalDirtyPixel = SampleGreen(dirtMaskBaseTex->Pixels());
    StopRoutine(progressRoutine);
    progressRoutine = StartRoutine(CheckProgress());
}

void CarpetCleaningCarpetScript::Interacted(const RaycastHit& hit, const Bitmap& brush) {
    if (isClean) return;
    // The jet may come before the first frame.
    Prepare();
    if (maskPixels.pixels.empty()) return;
    const int width = maskPixels.width, height = maskPixels.height;
    const Vec2 uv = hit.TextureCoordinate();
    const int cx = static_cast<int>(uv.x * width), cy = static_cast<int>(uv.y * height);
    const int left = cx - brush.width / 2, bottom = cy - brush.height / 2;
    // The mask is sampled clamped, so what falls beyond it lands on its edge.
    glm::ivec2 low(width, height), high(-1);
    for (int j = 0; j < brush.height; ++j) {
        for (int i = 0; i < brush.width; ++i) {
            // With a mask 512 wide, a hit at cx = 5 and a brush 64 wide, left is -27 and x runs
            // from -27 to 36. The 28 columns from -27 to 0 all land on column 0, which is
            // therefore multiplied by each of them in turn.
            const int x = std::clamp(left + i, 0, width - 1), y = std::clamp(bottom + j, 0, height - 1);
            Pixel& pixel = maskPixels.At(x, y);
            // Multiplies two values of 0 to 255 and rounds to the nearest. Brush 255 leaves the
            // dirt as it is, brush 0 removes it, and brush 128 takes 255 to 128 and then to 64.
            const int green = (brush.At(i, j).g * pixel.g + 127) / 255;
            pixel = Pixel(0, green, 0, 255);
            low = glm::min(low, glm::ivec2(x, y));
            high = glm::max(high, glm::ivec2(x, y));
        }
    }
    // Just a flag, because hits can come far more often than the mask is worth measuring;
    // CheckProgress picks it up on its next pass.
    shouldCheckProgress = true;
    // Only the rectangle touched is uploaded, not the whole mask. In the example above it is 37
    // columns wide, 0 to 36. An empty brush leaves high at -1 and uploads nothing.
    if (high.x >= 0) {
        Bitmap patch(high.x - low.x + 1, high.y - low.y + 1);
        for (int y = 0; y < patch.height; ++y) {
            for (int x = 0; x < patch.width; ++x) patch.At(x, y) = maskPixels.At(low.x + x, low.y + y);
        }
        templateDirtMask->Write(low.x, low.y, patch);
    }
    if (auto* system = CarpetCleaningSystem::Existing()) system->PlaySplashParticle(hit.point);
}

Routine CarpetCleaningCarpetScript::CheckProgress() {
    while (true) {
        // The flag is taken and cleared together, so a carpet that has not been hit since the last
        // pass costs no sampling. The test on the total keeps a mask with no sampled dirt from
        // dividing by zero.
        if (std::exchange(shouldCheckProgress, false) && totalDirtyPixel > 0) {
            // The share of the starting dirt that is gone: from a total of 100 with 8 left, 0.92,
            // which passes kCleanEnough.
            const float prog = (totalDirtyPixel - SampleGreen(maskPixels)) / totalDirtyPixel;
            CarpetCleaningSystem* system = CarpetCleaningSystem::Instance();
            system->UpdateCarpetCleanProgress(prog);
            // Once, on the check that finds it clean enough.
            if (prog >= kCleanEnough) {
                CleanComplete();
                // The carpet now looks wholly clean, so the bar jumps from, say, 92% to 100% and
                // turns green.
                system->UpdateCarpetCleanProgress(1);
            }
        }
        co_await Seconds(kProgressCheckSeconds);
    }
}

// isClean is set before the system is told, so listeners already see IsCarpetCleaned as true, and
// later hits are ignored, which also stops further progress checks.
void CarpetCleaningCarpetScript::CleanComplete() {
    isClean = true;
    CarpetCleaningSystem* system = CarpetCleaningSystem::Instance();
    mesh->SetTexture("_DirtMask", system->carpetCleanTextureMask, matIdx);
    system->CarpetCleaned(this);
}

void CarpetCleaningSystem::Describe(Fields& fields) {
    fields.Required("custPos", custPos);
    fields.Required("carpetPos", carpetPos);
    fields.Required("carpetTemplates", carpetTemplates);
    fields.Required("carpetCleanTextureMask", carpetCleanTextureMask);
    fields.Required("carpetCanvas", carpetCanvas);
    fields.Required("carpetProgressBar", carpetProgressBar);
    fields.Required("carpetProgressBarImg", carpetProgressBarImg);
    fields.Required("carpetProgressText", carpetProgressText);
    fields.Value("powerWasherList", powerWasherList);
    fields.Value("splashParticle", splashParticle);
    fields.Value("OnCarpetCleaned", OnCarpetCleaned);
    fields.Operation("SpawnCarpet", &CarpetCleaningSystem::SpawnCarpet);
    fields.Operation("DespawnCarpet", &CarpetCleaningSystem::DespawnCarpet);
    fields.Operation("ActivatePowerWasher", &CarpetCleaningSystem::ActivatePowerWasher);
}

bool CarpetCleaningSystem::IsUnlocked() {
    return LaundryUpgradeManager::HasInstance() &&
           LaundryUpgradeManager::Existing()->IsFeatureUnlocked(LaundryFeatureIDEnum::CarpetCleaning);
}

// The tier is used directly as an index into powerWasherList. A negative tier, one past the end or
// an empty slot gives null, so callers must check.
PowerWasherInteractableScript* CarpetCleaningSystem::currPowerWasher() const {
    const int tier = LaundryUpgradeManager::CurrTier(LaundryFeatureIDEnum::CarpetCleaning);
    return tier >= 0 && tier < std::ssize(powerWasherList) ? powerWasherList[tier].Get() : nullptr;
}

// All stands and the canvas start hidden, since the tier is not consulted until the game manager
// has initialised and Init runs.
void CarpetCleaningSystem::OnStart() {
    for (const Ref<PowerWasherInteractableScript>& stand : powerWasherList) {
        if (stand) stand->GetEntity()->SetActive(false);
    }
    carpetCanvas->SetActive(false);
    if (splashParticle) {
        for (ParticleSystem* particles : splashParticle->GetAllInChildren<ParticleSystem>(true))
            particleList.push_back(particles);
    }
    GameManager::WaitUntilInitialize(this, [this] { Init(); });
}

// Either the feature is unlocked already and the room is set up at once, or the system waits for
// the unlock event. Upgrades are listened for after the unlock in both cases.
void CarpetCleaningSystem::Init() {
    if (IsUnlocked()) return UnlockCarpetCleaning(true);
    LaundryUpgradeManager::Instance()->OnFeatureUnlocked.Add(this, &CarpetCleaningSystem::CheckForUnlockedFeature);
}

void CarpetCleaningSystem::OnDestroy() {
    // Existing is used rather than Instance because the manager may already be gone at teardown.
    // Both events are cleared whichever one was subscribed to.
    if (auto* upgrades = LaundryUpgradeManager::Existing()) {
        upgrades->OnFeatureUnlocked.Remove(this);
        upgrades->OnFeatureUpgraded.Remove(this);
    }
    SceneInstance::OnDestroy();
}

void CarpetCleaningSystem::UnlockCarpetCleaning(bool) {
    ActivatePowerWasher();
    LaundryUpgradeManager::Instance()->OnFeatureUpgraded.Add(this, &CarpetCleaningSystem::CheckForUpgradedFeature);
}

void CarpetCleaningSystem::ActivatePowerWasher() {
    if (!LaundryUpgradeManager::Instance()->GetFeature(LaundryFeatureIDEnum::CarpetCleaning)) return;
    const int tier = LaundryUpgradeManager::CurrTier(LaundryFeatureIDEnum::CarpetCleaning);
    // With tier 1 and three stands, stand 1 is shown and stands 0 and 2 are hidden. A tier past
    // the end hides them all.
    for (int i = 0; i < std::ssize(powerWasherList); ++i) {
        if (powerWasherList[i]) powerWasherList[i]->GetEntity()->SetActive(i == tier);
    }
}

void CarpetCleaningSystem::CheckForUnlockedFeature(LaundryFeatureIDEnum id) {
    if (id != LaundryFeatureIDEnum::CarpetCleaning) return;
    UnlockCarpetCleaning();
    // The unlock is handled once; a second run would add the upgrade listener again.
    LaundryUpgradeManager::Instance()->OnFeatureUnlocked.Remove(this);
}

void CarpetCleaningSystem::CheckForUpgradedFeature(LaundryFeatureIDEnum id) {
    if (id != LaundryFeatureIDEnum::CarpetCleaning) return;
    if (LaundryUpgradeManager::Instance()->GetFeature(id)) ActivatePowerWasher();
}

// Gives 0 for an empty list, which is no valid index there; SpawnCarpet returns before that can
// matter.
int CarpetCleaningSystem::GetRandCarpetIdx() const {
    return carpetTemplates.empty() ? 0 : Random().Range(0, static_cast<int>(carpetTemplates.size()));
}

void CarpetCleaningSystem::SpawnCarpet(int idx) {
    if (carpetTemplates.empty()) return;
    if (idx < 0 || idx >= std::ssize(carpetTemplates)) idx = GetRandCarpetIdx();
    // A carpet left over would lie under the new one and keep the business's eye.
    DespawnCarpet();
    Entity* carpet = Instantiate(carpetTemplates[idx].Get(), carpetPos.Get());
    carpet->SetLocalPose(Vec3(0), Quat());
    currSpawnedCarpet = carpet->Get<CarpetCleaningCarpetScript>();
    // Must come after DespawnCarpet, which hides the canvas when it removes a carpet.
    carpetCanvas->SetActive(true);
    // Puts the bar back to white and 0%, as the last carpet may have left it green.
    UpdateCarpetCleanProgress(0);
}

void CarpetCleaningSystem::DespawnCarpet() {
    if (!currSpawnedCarpet) return;
    currSpawnedCarpet->GetEntity()->Destroy();
    currSpawnedCarpet = nullptr;
    carpetCanvas->SetActive(false);
}

bool CarpetCleaningSystem::IsCarpetCleaned() const { return currSpawnedCarpet && currSpawnedCarpet->IsClean(); }

// 0.456 shows as 46%. Between 0 and 1 the colours are left alone, so the white set at 0 lasts
// until the bar turns green at 1.
void CarpetCleaningSystem::UpdateCarpetCleanProgress(float prog) {
    carpetProgressBar->SetValue(prog);
    carpetProgressText->SetText(fmt::format("{}%", static_cast<int>(RoundToEven(prog * 100))));
    if (prog == 0) {
        carpetProgressText->SetColor(Color(1, 1, 1, 1));
        carpetProgressBarImg->SetColor(Color(1, 1, 1, 1));
    } else if (prog >= 1) {
        carpetProgressBarImg->SetColor(Color(0, 1, 0, 1));
    }
}

void CarpetCleaningSystem::CarpetCleaned(CarpetCleaningCarpetScript* carpet) {
    // A carpet that is not the one laid out now must not complete the order or the lesson.
    if (carpet != currSpawnedCarpet.Get()) return;
    OnCarpetCleaned.Invoke();
    if (auto* lesson = QuestTutorialCarpetCleaningSceneInstance::AtStep(5)) lesson->CleanCarpetQ5();
}

// One shared effect is moved to the hit point and played again, so nothing is created per hit.
void CarpetCleaningSystem::PlaySplashParticle(Vec3 pos) {
    if (!splashParticle) return;
    splashParticle->SetPosition(pos);
    for (const Ref<ParticleSystem>& particles : particleList) {
        if (particles) particles->Play();
    }
}

} // namespace quellora
