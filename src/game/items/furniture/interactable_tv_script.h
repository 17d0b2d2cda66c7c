#pragma once

#include "game/player/interaction/trigger_event_base_class.h"

namespace quellora {

class Material;
class MeshRenderer;

/// A television that flicks through random pictures while it is on. It always starts off.
class InteractableTvScript final : public TriggerEventBaseClass {
public:
    void Describe(Fields& fields) override;
    void TurnTV(bool turnOn);

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnExecute() override { TurnTV(!isOn); }
    void ShowNextPicture();

    Ref<MeshRenderer> mesh;
    int screenMatIdx = 0;
    /// Seconds a picture.
    float imgChangeDur = 3;
    Ref<Material> offMat;
    std::vector<Ref<Material>> tvMatList;
    bool isOn = false;
    float timer = 0;
};

} // namespace quellora
