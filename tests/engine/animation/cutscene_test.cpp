/*
 * Checks the two halves of a cutscene: how CameraBrain moves the real camera between virtual ones,
 * and how a Timeline moves entities and fires cues by time. Positions are sampled partway through
 * blends and clips, where a wrong duration or starting point shows.
 */
#include "engine/animation/camera_brain.h"
#include "engine/animation/timeline.h"
#include "engine/animation/virtual_camera.h"
#include "engine/render/camera.h"
#include "support/engine_test.h"

namespace quellora {
namespace {

using CutsceneTest = EngineTest;

TEST_F(CutsceneTest, TheNewestVirtualCameraWinsWithTheBlendOfItsName) {
    Entity* eye = Spawn("{Camera: {}, CameraBrain: {defaultBlendTime: 1, blends: {Cut: 0}}}");
    Spawn("{position: [0, 2, 0], VirtualCamera: {fieldOfView: 60}}");
    Step();
    EXPECT_TRUE(Near(eye->Position(), {0, 2, 0}));

    Entity* table = Spawn("{position: [4, 2, 0], VirtualCamera: {fieldOfView: 40}}");
    Step(30);
    // Thirty frames are half of the one-second blend, so position and field of view are both
    // midway: x 2 of 4, and 50 between 60 and 40.
    EXPECT_TRUE(Near(eye->Position(), {2, 2, 0}, 0.01f));
    EXPECT_NEAR(eye->Get<Camera>()->fieldOfView, 50, 0.1f);

    table->Destroy();
    Step(2);
    EXPECT_NEAR(eye->Position().x, 2, 0.2f) << "an interrupted blend goes on from where it is";
    RunFor(1.1f);
    EXPECT_TRUE(Near(eye->Position(), {0, 2, 0}));

    // The entity's name selects the blend, and Cut has length 0, so one frame is enough.
    Spawn("{name: Cut, position: [9, 0, 0], VirtualCamera: {}}");
    Step();
    EXPECT_TRUE(Near(eye->Position(), {9, 0, 0}));
}

TEST_F(CutsceneTest, ACopiedTimelinePlaysAndRunsEachCueOnce) {
    AddContent("unveiling", R"(
Timeline:
  clip: {ease: Linear, keys: {0: {Wide.position: [0, 0, 0]}, 2: {Wide.position: [4, 0, 0]}}}
  cues:
    - {at: 2, signal: 'Done:SetActive(true)'}
    - {at: 0, camera: Wide}
    - {at: 1.5, camera: Close, hide: Sheet}
children:
  - {name: Wide, active: false, VirtualCamera: {}}
  - {name: Close, active: false, VirtualCamera: {}}
  - {name: Sheet}
  - {name: Done, active: false}
)");
    Entity* scene = Instantiate(FindTemplate("unveiling"));
    Step(60);
    ASSERT_EQ(VirtualCamera::Live()->Name(), "Wide");
    // After one of two seconds the linear clip has moved Wide from 0 to 2.
    EXPECT_TRUE(Near(VirtualCamera::Live()->Position(), {2, 0, 0}, 0.01f));

    RunFor(1.1f);
    EXPECT_EQ(VirtualCamera::Live()->Name(), "Close");
    EXPECT_FALSE(scene->FindChild("Sheet")->IsActive());
    EXPECT_FALSE(scene->Get<Timeline>()->IsPlaying());
    Entity* done = scene->FindChild("Done");
    // This cue sits at the very end of the clip and is listed first, so neither place may keep it
    // from running.
    EXPECT_TRUE(done->IsActive());
    // Switched off by hand: a cue that ran again would switch it back on.
    done->SetActive(false);
    Step(5);
    EXPECT_FALSE(done->IsActive());
}

} // namespace
} // namespace quellora
