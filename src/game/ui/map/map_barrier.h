#pragma once

#include "engine/scene/component.h"

namespace quellora {

class MeshRenderer;

/// An unseen wall at the edge of the town, which shows while the player is up against it.
class MapBarrier final : public Component {
public:
    void Describe(Fields& fields) override;
    void FadeToSolid() { FadeTo(solidAlpha); }
    void FadeToTransparant() { FadeTo(0); }

private:
    void OnCreate() override { FadeToTransparant(); }
    void OnTriggerEnter(Collider& other) override { FadeGroup(other, &MapBarrier::FadeToSolid); }
    void OnTriggerExit(Collider& other) override { FadeGroup(other, &MapBarrier::FadeToTransparant); }
    void FadeGroup(const Collider& other, void (MapBarrier::*fade)());
    void FadeTo(float alpha);

    float barrierFadeTime = 0.5f;
    float solidAlpha = 0.5f;
    Ref<MeshRenderer> meshRenderer;
    /// These fade together with this one.
    std::vector<Ref<MapBarrier>> otherBarrrier;
};

} // namespace quellora
