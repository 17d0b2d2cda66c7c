/*
 * Plays the game as a person would: it pushes raw input events, steps the frame loop and looks at
 * what the screen shows. `Send` runs a frame after each event, so the game has handled one before
 * the next arrives. A click on a text or name gathers the matching elements, waits until one is
 * uncovered and at rest, and then clicks at its point. Waits count frames of a fixed length, not
 * real time, and throw StepFailed when they run out.
 */
#include "playtest/player_driver.h"

#include "engine/base/strings.h"
#include "engine/input/input.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/device_info.h"
#include "engine/platform/screen.h"
#include "engine/render/bitmap.h"
#include "engine/render/graphics.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_queries.h"

namespace quellora {
namespace {

constexpr float kClickPatienceSeconds = 8;
constexpr float kSwipeScreenHeights = 0.25f;

int FramesIn(float seconds) { return RoundToInt(seconds / PlayerDriver::kFrameSeconds); }

// A control may have no button event, and then the step fails before anything is sent.
RawEvent ButtonEvent(Control button, bool isDown) {
    const std::optional<RawEvent> event = button.ButtonEvent(isDown);
    if (!event) throw StepFailed("{} is not a button", button.Path());
    return *event;
}

// Gathers every active match, also below another match. Comparing the end of the path with the
// child's name first spares building the full path for most entities.
void CollectNamed(const Entity& under, std::string_view path, std::vector<Entity*>& found) {
    for (Entity* child : under.Children()) {
        if (!child->IsActive()) continue;
        const bool mayMatch = path.ends_with(child->Name());
        if (mayMatch && ("/" + child->Path()).ends_with("/" + std::string(path))) found.push_back(child);
        CollectNamed(*child, path, found);
    }
}

// Partial matches count just when there is no exact one: with "Play" and "Play again" on the
// screen, "Play" gives the first alone. An element with that name in the tree rules partial
// matches out as well.
std::vector<Entity*> ElementsCalled(std::string_view textOrName) {
    std::vector<Entity*> found;
    std::vector<Entity*> partial;
    for (const VisibleText& visible : VisibleTexts()) {
        if (visible.text.find(textOrName) == std::string::npos) continue;
        (visible.text == textOrName ? found : partial).push_back(visible.label->GetEntity());
    }
    for (const Entity* holder : Scenes().Holders()) CollectNamed(*holder, textOrName, found);
    return found.empty() ? partial : found;
}

/// Nothing unless a click there would go to the element, or to the button that it is part of.
std::optional<Vec2> ClickablePoint(Entity* element) {
    const std::optional<Vec2> point =
        IsShown(element) && !IsScrolledAway(element) ? ScreenPointOf(element) : std::nullopt;
    const Entity* front = point ? ElementAt(*point) : nullptr;
    // The front element may lie within the wanted one, as a label does on its button, or hold it.
    // Anything else there covers it and would take the click.
    return front && (front->IsChildOf(element) || element->IsChildOf(front)) ? point : std::nullopt;
}

} // namespace

void PlayerDriver::Frames(int count) {
    for (int i = 0; i < count; ++i) Loop().Step(kFrameSeconds);
}

void PlayerDriver::Wait(float seconds) { Frames(FramesIn(seconds)); }

void PlayerDriver::WaitUntil(const std::function<bool()>& condition, std::string_view what, float seconds) {
    // The condition is tested before each frame and once more after the last, so even a wait of 0
    // seconds looks once.
    for (int left = FramesIn(seconds); !condition(); --left) {
        if (left <= 0) throw StepFailed("waited {} s for {}; the screen says: {}", seconds, what, Join(Texts(), " | "));
        Frames();
    }
}

void PlayerDriver::WaitFor(std::string_view text, float seconds) {
    WaitUntil([&] { return Sees(text); }, fmt::format("the text \"{}\"", text), seconds);
}

void PlayerDriver::Send(RawEvent event) {
    Service<Input>().Push(std::move(event));
    Frames();
}

void PlayerDriver::Down(Control button) { Send(ButtonEvent(button, true)); }

void PlayerDriver::Up(Control button) { Send(ButtonEvent(button, false)); }

void PlayerDriver::Press(Control button) { Hold(button, kPressSeconds); }

void PlayerDriver::Hold(Control button, float seconds) {
    Down(button);
    // `Down` has already run one frame, so a hold of five frames waits for four more before the
    // release.
    Wait(seconds - kFrameSeconds);
    Up(button);
}

void PlayerDriver::Type(std::string_view text) {
    // The window gathers text only while a text field is being edited or has the focus.
    if (!Service<Screen>().isTakingText) throw StepFailed("no text field has the focus");
    Send(TextEvent{std::string(text)});
}

std::vector<std::string> PlayerDriver::Texts() const {
    std::vector<std::string> texts;
    for (const VisibleText& visible : VisibleTexts()) texts.push_back(visible.text);
    return texts;
}

// The line breaks keep a text from matching across the end of one label and the start of the next.
bool PlayerDriver::Sees(std::string_view text) const { return Join(Texts(), "\n").find(text) != std::string::npos; }

// Asks for the candidates anew on each frame, since elements may appear, move or be covered
// meanwhile. A point seen for the first time is not enough: it must lie within half a pixel of the
// one seen before, so that a click does not miss an element still sliding in.
Vec2 PlayerDriver::AwaitPoint(const std::function<std::vector<Entity*>()>& candidates, std::string_view what) {
    std::optional<Vec2> previous;
    const auto isAtRest = [&] {
        const std::vector<Entity*> elements = candidates();
        for (Entity* element : elements) {
            const std::optional<Vec2> point = ClickablePoint(element);
            if (!point) continue;
            const std::optional<Vec2> before = std::exchange(previous, point);
            return before && glm::distance(*before, *point) < 0.5f;
        }
        // Nothing can be clicked yet, so the first element that scrolling can reach is brought
        // into view and tested again on the next frame.
        const auto reachable = std::ranges::find_if(elements, IsReachable);
        if (reachable != elements.end()) ScrollIntoView(*reachable);
        return false;
    };
    WaitUntil(isAtRest, fmt::format("\"{}\" to be there and uncovered", what), kClickPatienceSeconds);
    // Set by now, since the wait succeeds just after a point was stored.
    return *previous;
}

Vec2 PlayerDriver::PointOf(std::string_view textOrName) {
    return AwaitPoint([&] { return ElementsCalled(textOrName); }, textOrName);
}

void PlayerDriver::Click(std::string_view textOrName) { ClickAt(PointOf(textOrName)); }

void PlayerDriver::Click(Entity& element) {
    const Ref<Entity> wanted = &element;
    ClickAt(AwaitPoint([&] { return std::vector<Entity*>{&*wanted}; }, element.Path()));
}

void PlayerDriver::MoveMouse(Vec2 screenPoint) {
    if (Service<Screen>().cursorLock == CursorLock::Locked && !Service<DeviceInfo>().IsMobile()) {
        throw StepFailed("the cursor is locked, so the mouse cannot point at anything");
    }
    // The exchange stores the new position and yields the old one for the movement: from (100, 50)
    // to (130, 40) sends (30, -10).
    Send(MouseMoveEvent{screenPoint, screenPoint - std::exchange(mouse, screenPoint)});
}

void PlayerDriver::Drag(Vec2 from, Vec2 to, float seconds) {
    MoveMouse(from);
    Down(MouseButton::Left);
    // At least one step, so that even the shortest drag arrives. Each step takes a frame, and the
    // last has the fraction 1 and lands on `to`: four steps over 100 pixels stop at 25, 50, 75 and
    // 100.
    const int steps = std::max(FramesIn(seconds), 1);
    for (int step = 1; step <= steps; ++step) MoveMouse(Lerp(from, to, float(step) / float(steps)));
    Up(MouseButton::Left);
}

void PlayerDriver::Swipe(Vec2 direction) {
    const Vec2 size = Service<Screen>().Size();
    // The length follows the height in every direction, and the stroke is centred. On 1280x720 a
    // direction of (0, 1) gives 180 pixels, from (640, 270) to (640, 450).
    const Vec2 stroke = Normalized(direction) * size.y * kSwipeScreenHeights;
    Drag((size - stroke) / 2.0f, (size + stroke) / 2.0f);
}

void PlayerDriver::Screenshot(const std::filesystem::path& file) { SavePng(Service<Graphics>().CaptureScreen(), file); }

void SavePng(const Bitmap& picture, const std::filesystem::path& file) {
    const std::vector<uint8_t> png = picture.EncodePng();
    if (!ReplaceFile(file, {reinterpret_cast<const char*>(png.data()), png.size()})) {
        throw StepFailed("cannot write {}", file.string());
    }
}

} // namespace quellora
