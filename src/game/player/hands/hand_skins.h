#pragma once

#include "engine/scene/component.h"

namespace quellora {

class AnimationClip;
class Animator;
class Material;
class MeshRenderer;

struct SkinColor {
    void Describe(Fields& fields);

    int colorID = 0;
    Ref<Material> color;
};

/// On every hand model.
class PlayerHandSkin final : public Component {
public:
    static constexpr int skinMaterialIdx = 0;

    void Describe(Fields& fields) override;
    /// Null changes nothing.
    void ChangeSkinColor(Material* mat);
    /// An id that the list lacks changes nothing.
    void ChangeSkinColor(const std::vector<SkinColor>& skins, int skinID);
    void IsUsingFightingBracelet(bool value);
    void IsUsingCloverBracelete(bool value);

private:
    void OnStart() override;

    Ref<MeshRenderer> skin;
    Ref<Entity> CloverBracelet;
    Ref<Entity> FightingBracelet;
};

/// Shows the hands that the player chose for their character.
class HandModelLoader : public Component {
public:
    void Describe(Fields& fields) override;

    void LoadCurrentHandSkin();
    /// The model arrives on a later frame. Gender 0 is male.
    void SetHandModel(int gender, int type, int skinColor);
    /// A type that does not exist gives the first.
    Entity* GetHandModel(int gender, int type) const;
    void SetSkinColor(int skinID);
    /// Gives other hands, such as those that lift in the gym, the skin of the player.
    void ApplySavedSkin(PlayerHandSkin& hands) const;
    void DespawnModel();

protected:
    /// The hand before it is still there.
    virtual void OnHandLoaded(Entity& hand) = 0;

private:
    void OnStart() override;

    Ref<Entity> handModelRoot;
    std::vector<Ref<Entity>> maleHandTemplates;
    std::vector<Ref<Entity>> femaleHandTemplates;
    std::vector<SkinColor> skinMaterial;
    /// At first content's `defaultHandSkin`, which stands in until a model has been loaded.
    Ref<Entity> currSpawnedHand;
};

/// The hands seen in play.
class PlayerHandChangeSystem final : public HandModelLoader {
private:
    void OnHandLoaded(Entity& hand) override;
};

/// The hands seen in a cut-scene, with gestures of its own.
class PlayerHandTemplateForTimeline final : public HandModelLoader {
public:
    void Describe(Fields& fields) override;
    /// 1 to 3.
    void PlayAnim(int anim);

private:
    void OnHandLoaded(Entity& hand) override;
    void OverrideHandAnimation(Animator& animator) const;

    Ref<AnimationClip> overrideAnimIdle;
    Ref<AnimationClip> overrideAnim1;
    Ref<AnimationClip> overrideAnim2;
    Ref<AnimationClip> overrideAnim3;
    Ref<Animator> _handAnimator;
};

/// A cut-scene's fixed hand model, in the player's skin colour.
class PlayerHandMotorTemplateTimeline final : public Component {
public:
    void Describe(Fields& fields) override;
    void SetSkinColor(int skinID) { skinModel->ChangeSkinColor(skinMaterial, skinID); }

private:
    void OnStart() override;

    Ref<PlayerHandSkin> skinModel;
    std::vector<SkinColor> skinMaterial;
};

} // namespace quellora
