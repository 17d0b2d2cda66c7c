#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/control.h"
#include "playtest/step_failed.h"

namespace quellora {

class Entity;
struct Bitmap;
struct NavPath;

/// Plays the running game as a person would, through input events alone, in frames of a fixed length.
/// A step that cannot be carried out throws StepFailed. Seconds are real ones, so they pass in a paused game too.
class PlayerDriver {
public:
    static constexpr float kFrameSeconds = 0.02f;
    static constexpr float kPatienceSeconds = 30;

    static constexpr float kPressSeconds = 2 * kFrameSeconds;

    /// What `Act`, the clicks, looking and walking use; the keyboard comes with its mouse. A gamepad clicks with its
    /// cursor. Touch needs the mobile platform.
    InputDevice device = InputDevice::Keyboard;
    /// How often a walk has met a corner head-on and had to step aside to get on.
    int sidesteps = 0;
    /// How often a walk has been stuck for good and had to find its way again.
    int reroutes = 0;

    void Frames(int count = 1);
    void Wait(float seconds);
    /// `what` names the wait in the failure.
    void WaitUntil(const std::function<bool()>& condition, std::string_view what, float seconds = kPatienceSeconds);
    void WaitFor(std::string_view text, float seconds = kPatienceSeconds);

    /// Pushes the event and runs frames until the game has taken it.
    void Send(RawEvent event);
    void Down(Control button);
    void Up(Control button);
    void Press(Control button);
    void Hold(Control button, float seconds);
    /// Holds what is bound to the action; a finger holds the element of that text or name instead.
    void Act(std::string_view action, std::string_view touchButton, float seconds = kPressSeconds);
    void Type(std::string_view text);

    /// Every text that can be read on the screen, without its markup.
    std::vector<std::string> Texts() const;
    /// Whether one of them contains `text`.
    bool Sees(std::string_view text) const;

    /// Clicks the element with that text, else that name, else part of that text. Scrolls it into view, and waits a
    /// few seconds for it to appear, come to rest and be uncovered.
    void Click(std::string_view textOrName);
    void Click(Entity& element);
    void ClickAt(Vec2 screenPoint);
    /// Where `Click` would click.
    Vec2 PointOf(std::string_view textOrName);
    void MoveMouse(Vec2 screenPoint);
    void Drag(Vec2 from, Vec2 to, float seconds = 0.2f);
    /// Through the middle of the screen; y is up.
    void Swipe(Vec2 direction);

    /// At the middle of the entity's colliders, or else at its position.
    void LookAt(const Entity& target);
    void LookAt(Vec3 point);
    /// Along a navigation path until the entity is within reach, and then looks at it.
    void WalkTo(const Entity& target);
    /// Also ends when `isInterrupted`.
    void WalkTo(Vec3 point, float closeEnough = 0.3f, const std::function<bool()>& isInterrupted = {});
    /// As a person walks who sees the way: faces the point and goes straight at it, with no path, no stepping aside
    /// and no second try. Fails where the player is held up on the way.
    void WalkStraightTo(Vec3 point, float closeEnough = 0.3f);
    /// The one step that cheats: puts the player where `WalkTo` would end.
    void Teleport(const Entity& target);
    void Teleport(Vec3 feet);

    /// Writes a PNG file.
    void Screenshot(const std::filesystem::path& file);

private:
    Vec2 AwaitPoint(const std::function<std::vector<Entity*>()>& candidates, std::string_view what);
    /// Turns the view in the next frame, and answers how many degrees the view is still off.
    float SteerTowards(Vec3 direction);
    void StopSteering();
    /// Walks the path's corners on `secondsLeft`, towards `point`. Answers where progress stopped if it did.
    std::optional<Vec3> FollowPath(const NavPath& path, float closeEnough, const std::function<bool()>& isInterrupted,
                                   float& secondsLeft, Vec3 point);

    void Tap(Vec2 screenPoint, float seconds);
    void SteerCursorTo(Vec2 screenPoint);
    // These three take effect in the next frame, and zero lets go.
    /// x is to the right and y forwards.
    void Stride(Vec2 way);
    void Turn(Vec2 degrees);
    void DragView(Vec2 pixels);

    Vec2 mouse{0};
    Vec2 stride{0};
    std::optional<Vec2> lookFinger;
};

void SavePng(const Bitmap& picture, const std::filesystem::path& file);

} // namespace quellora
