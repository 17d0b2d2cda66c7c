#pragma once

#include "engine/scene/component.h"

namespace quellora {

class IPunchableObject {
public:
    /// Whether the punch counted.
    virtual bool Punched(bool is1HitPunch) = 0;

protected:
    ~IPunchableObject() = default;
};

class GenericPunchableScript final : public Component, public IPunchableObject {
public:
    void Describe(Fields& fields) override;
    bool Punched(bool is1HitPunch) override;

    Event<> OnPunched;
};

/// The punch is a clip of the hands, whose events call back here.
class PlayerPunchScript final : public Component {
public:
    void Describe(Fields& fields) override;

    void StartPunch();
    /// The blow lands.
    void PunchAnimEvent();
    void PunchingAnimDone();
    void PlaySwishSFXAnimEvent();

    bool isPunching = false;
    bool is1HitPunch = false;

private:
    Ref<Entity> playerCamera;
    LayerMask raycastLayerMask;
    float raycastDist = 4;
    Ref<Entity> hitParticle;
    /// Seconds after which the hands are freed even if the clip's last event never comes.
    float timeOut = 1;
    TweenId ltID{};
};

} // namespace quellora
