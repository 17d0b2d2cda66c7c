#pragma once

#include "engine/render/bitmap.h"
#include "engine/render/texture.h"
#include "game/core/scene_instance.h"
#include "game/items/tools/tool_targets.h"

namespace quellora {

class Image;
class Label;
class MeshRenderer;
class ParticleSystem;
class PowerWasherInteractableScript;
class Slider;
struct RaycastHit;
enum class LaundryFeatureIDEnum;

/// A carpet laid out to be cleaned. The green of its dirt mask is the dirt left at each point; the power washer's
/// jet multiplies the mask by a brush where it hits.
class CarpetCleaningCarpetScript final : public TargetInteractablePickableBaseClass {
public:
    /// Every this many pixels in both directions, from 0, the mask is read for the progress.
    static constexpr int kSampleStep = 50;
    static constexpr float kProgressCheckSeconds = 0.25f;
    static constexpr float kCleanEnough = 0.9f;

    void Describe(Fields& fields) override;

    /// A value alone says nothing of where the jet hit, so it is ignored.
    void Interacted(std::optional<int>) override {}
    /// One stamp of the brush where the ray hit, centred on the hit's texture coordinate.
    void Interacted(const RaycastHit& hit, const Bitmap& brush);
    /// Shows the carpet wholly clean and tells the business.
    void CleanComplete();
    bool IsClean() const { return isClean; }
    float TotalDirtyPixel() const { return totalDirtyPixel; }
    const TexturePtr& TemplateDirtMask() const { return templateDirtMask; }
    /// The green of the sample grid added up, 0 to 1 each.
    static float SampleGreen(const Bitmap& mask);

private:
    void OnStart() override;
    Routine CheckProgress();
    void Prepare();

    Ref<MeshRenderer> mesh;
    int matIdx = 0;
    TexturePtr dirtMaskBaseTex;

    TexturePtr templateDirtMask;
    /// What the working mask holds, read and written here and copied into it once a stamp.
    Bitmap maskPixels;
    float totalDirtyPixel = 0;
    bool shouldCheckProgress = false;
    bool isClean = false;
    bool isPrepared = false;
    RoutineId progressRoutine{};
};

/// The carpet room: where the carpet customer stands, where carpets are laid out, the bar that shows how clean the
/// carpet is, and the power washer stand of each tier.
class CarpetCleaningSystem final : public SceneInstance<CarpetCleaningSystem> {
public:
    void Describe(Fields& fields) override;

    static bool IsUnlocked();
    /// The stand of the business's tier.
    PowerWasherInteractableScript* currPowerWasher() const;
    CarpetCleaningCarpetScript* CurrSpawnedCarpet() const { return currSpawnedCarpet; }

    int GetRandCarpetIdx() const;
    /// An index outside the list lays out a random kind. One still lying there goes first.
    void SpawnCarpet(int idx);
    void DespawnCarpet();
    bool IsCarpetCleaned() const;
    void UpdateCarpetCleanProgress(float prog);
    void CarpetCleaned(CarpetCleaningCarpetScript* carpet);
    void PlaySplashParticle(Vec3 pos);

    void UnlockCarpetCleaning(bool unlockedAtLoad = false);
    void ActivatePowerWasher();
    void CheckForUnlockedFeature(LaundryFeatureIDEnum id);
    void CheckForUpgradedFeature(LaundryFeatureIDEnum id);

    Ref<Entity> custPos;
    Ref<Entity> carpetPos;
    TexturePtr carpetCleanTextureMask;
    Event<> OnCarpetCleaned;

private:
    void OnStart() override;
    void OnDestroy() override;
    void Init();

    std::vector<Ref<Entity>> carpetTemplates;
    Ref<CarpetCleaningCarpetScript> currSpawnedCarpet;
    Ref<Entity> carpetCanvas;
    Ref<Slider> carpetProgressBar;
    Ref<Image> carpetProgressBarImg;
    Ref<Label> carpetProgressText;
    std::vector<Ref<PowerWasherInteractableScript>> powerWasherList;
    Ref<Entity> splashParticle;
    std::vector<Ref<ParticleSystem>> particleList;
};

} // namespace quellora
