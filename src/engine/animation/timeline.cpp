/*
 * Play rewinds, and Step then moves the time on, poses the entities from the clip and runs the
 * cues that have come due. The cues are sorted once, in OnCreate, and nextCue walks through them,
 * so a long frame runs several in order and skips none. Duration also relies on that sorting, as
 * it takes the last cue for the latest.
 */
#include "engine/animation/timeline.h"

#include "engine/animation/animator.h"
#include "engine/animation/frame_list.h"
#include "engine/animation/virtual_camera.h"
#include "engine/audio/audio_source.h"

namespace quellora {

REGISTER_COMPONENT(Timeline);

namespace {
using Timelines = FrameList<Timeline, Phase::Animation>;
constexpr float kStateFadeSeconds = 0.2f;
} // namespace

void Timeline::Cue::Describe(Fields& fields) {
    fields.Value("at", at);
    fields.Value("show", show);
    fields.Value("hide", hide);
    fields.Value("camera", camera);
    fields.Value("blend", blend);
    fields.Value("animator", animator);
    fields.Value("state", state);
    fields.Value("sound", sound);
    fields.Value("signal", signal);
}

void Timeline::Describe(Fields& fields) {
    fields.Value("playOnCreate", playOnCreate);
    fields.Value("realTime", realTime);
    fields.Value("length", length);
    fields.Value("clip", clipSource);
    fields.Value("cues", cues);
    fields.Operation("Play", &Timeline::Play);
    fields.Operation("Stop", &Timeline::Stop);
}

void Timeline::CheckContent() {
    if (!clipSource.IsNull()) PoseMixer::Check(*entity, *AnimationClip::Read(clipSource, {}));
}

void Timeline::OnCreate() {
    if (!clipSource.IsNull()) clip = AnimationClip::Read(clipSource, {});
    // Stable, so cues at the same moment run in the order in which content lists them.
    std::stable_sort(cues.begin(), cues.end(), [](const Cue& a, const Cue& b) { return a.at < b.at; });
    if (playOnCreate) Play();
}

void Timeline::OnEnable() { Timelines::Add(this); }

void Timeline::OnDisable() { Timelines::Remove(this); }

void Timeline::Play() {
    playing = true;
    elapsed = 0;
    nextCue = 0;
}

float Timeline::Duration() const {
    return std::max({length, clip ? clip->Length() : 0.0f, cues.empty() ? 0.0f : cues.back().at});
}

void Timeline::Step() {
    if (!playing) return;
    // Held at the end, so the last frame shows the final pose however long it took.
    elapsed = std::min(elapsed + (realTime ? Time().RealDelta() : Time().Delta()), Duration());
    if (clip) {
        const float phase = elapsed / clip->Length();
        // A looping clip of 2 seconds at 3 seconds has phase 1.5, which wraps to 0.5.
        mixer.Add(*entity, *clip, clip->Loops() ? Repeat(phase, 1) : phase, 1);
        mixer.EndLayer();
        mixer.Apply();
    }
    while (playing && nextCue < cues.size() && cues[nextCue].at <= elapsed) Run(cues[nextCue++]);
    // A cue's signal may call Play, which sets elapsed back to 0; tested after the cues, this lets
    // the restart go on.
    if (elapsed >= Duration()) playing = false;
}

void Timeline::Run(const Cue& cue) {
    // Hiding comes first, so an entity in both lists ends up shown.
    for (const Ref<Entity>& target : cue.hide) target->SetActive(false);
    for (const Ref<Entity>& target : cue.show) target->SetActive(true);
    if (cue.camera) {
        if (liveCamera) liveCamera->SetActive(false);
        liveCamera = cue.camera;
        // Set before the camera is switched on, so that a brain finds it when it picks the blend
        // time.
        liveCamera->blendTime = cue.blend;
        // Off first, so that one that was active all along becomes the newest.
        liveCamera->SetActive(false);
        liveCamera->SetActive(true);
    }
    if (cue.animator) cue.animator->CrossFade(cue.state, kStateFadeSeconds);
    if (cue.sound) cue.sound->Play();
    cue.signal.Invoke();
}

} // namespace quellora
