/*
 * Once a frame Step copies the live virtual camera's view to its entity and to the Camera beside
 * it. When the live camera changes, the view shown last becomes the start of a blend, while the
 * far end is read afresh, so a moving camera is still met exactly. Disabling forgets the shown
 * view, and the next Step then cuts.
 */
#include "engine/animation/camera_brain.h"

#include "engine/animation/frame_list.h"
#include "engine/animation/virtual_camera.h"
#include "engine/render/camera.h"

namespace quellora {

REGISTER_COMPONENT(CameraBrain);

using CameraBrains = FrameList<CameraBrain, Phase::Cameras>;

void CameraBrain::Describe(Fields& fields) {
    fields.Value("defaultBlendTime", defaultBlendTime);
    fields.Value("blends", blends);
}

void CameraBrain::OnEnable() { CameraBrains::Add(this); }

void CameraBrain::OnDisable() {
    CameraBrains::Remove(this);
    followed = {};
    shown.reset();
    duration = 0;
}

float CameraBrain::BlendTimeInto(const VirtualCamera& incoming) const {
    const auto named = blends.find(incoming.Name());
    // The camera's own time wins, then the entry under its name, then the default.
    return incoming.blendTime.value_or(named != blends.end() ? named->second : defaultBlendTime);
}

void CameraBrain::Step() {
    const VirtualCamera* live = VirtualCamera::Live();
    if (!live) return;
    if (live->GetHandle() != followed) {
        followed = live->GetHandle();
        elapsed = 0;
        duration = shown ? BlendTimeInto(*live) : 0;
        // Taken from what was on screen, so a blend that another interrupts goes on without a
        // jump.
        if (shown) start = *shown;
    }
    elapsed += Time().RealDelta();

    View view{live->Position(), live->ViewRotation(), live->fieldOfView};
    if (IsBlending()) {
        const float t = Evaluate(Ease::InOutSine, elapsed / duration);
        view = {Lerp(start.position, view.position, t), Lerp(start.rotation, view.rotation, t),
                Lerp(start.fieldOfView, view.fieldOfView, t)};
    }
    shown = view;
    entity->SetPose(view.position, view.rotation);
    if (Camera* camera = Get<Camera>()) {
        camera->fieldOfView = view.fieldOfView;
        camera->nearClip = live->nearClip;
        camera->farClip = live->farClip;
    }
}

} // namespace quellora
