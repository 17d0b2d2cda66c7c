/*
 * Plays the folding, ironing and money minigames through raw input and button presses. Play waits
 * for the game to run and hands over one ready piece at a time; the game's own lambda then acts on
 * it and waits until it counts. Mouse and touch draw strokes across the screen, while keyboard and
 * gamepad press or hold direction buttons. The games' own state decides when a step is done, so
 * the next input is not sent on a guess.
 */
#include "support/table_play.h"

#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "game/laundry/minigames/folding/minigame_folding_clothes.h"
#include "game/laundry/minigames/ironing/iron.h"
#include "game/laundry/minigames/ironing/ironing_minigame.h"
#include "game/laundry/minigames/money/money_laundry_minigame.h"
#include "game/laundry/minigames/table/table_minigame_manager.h"

namespace quellora {
namespace {

constexpr float kPatienceSeconds = 3;
constexpr int kStrokeFrames = 8;
// Spread over kStrokeFrames, this makes 160 / 8 = 20 pixels a move.
constexpr float kSwipePixels = 160;
/// Canvas units; a little over one frame of steering.
constexpr float kCloseEnough = 16;
constexpr float kLandingSeconds = 0.5f;
/// How long a hand goes on stroking after the last crease at most, in frames.
constexpr int kRunOnFrames = 240;

bool IsPointer(InputDevice device) { return device == InputDevice::Mouse || device == InputDevice::Touch; }

// Both tables are indexed by the direction's number, so their order has to follow that of
// FoldDirection, as does kWays in PlayFolding.
Control ButtonFor(InputDevice device, FoldDirection direction) {
    constexpr Key kKeys[] = {Key::LeftArrow, Key::RightArrow, Key::UpArrow, Key::DownArrow};
    constexpr PadButton kPad[] = {PadButton::DpadLeft, PadButton::DpadRight, PadButton::DpadUp, PadButton::DpadDown};
    return device == InputDevice::Gamepad ? Control(kPad[int(direction)]) : Control(kKeys[int(direction)]);
}

// Draws a straight line in kStrokeFrames moves. `lifts` matters to the mouse alone, since a touch
// ends with its stroke.
void Stroke(PlayerDriver& player, InputDevice device, Vec2 from, Vec2 to, bool lifts = true) {
    const bool isTouch = device == InputDevice::Touch;
    if (!isTouch) player.MoveMouse(from);
    if (isTouch) {
        player.Send(TouchEvent{0, TouchPhase::Began, from});
    } else if (!Service<Input>().IsDown(MouseButton::Left)) {
        // Skipped when an earlier stroke left the button down, so several strokes can make up one
        // long hold.
        player.Down(MouseButton::Left);
    }
    // Raw events, since the last piece locks the cursor in the middle of a stroke.
    const Vec2 step = (to - from) / float(kStrokeFrames);
    // Counting from 1 leaves out the starting point, which has been sent, and makes the last move
    // land on `to`: from 0 to 160 the moves go to 20, 40 and on to 160.
    for (int frame = 1; frame <= kStrokeFrames; ++frame) {
        const Vec2 at = from + step * float(frame);
        player.Send(isTouch ? RawEvent(TouchEvent{0, TouchPhase::Moved, at}) : MouseMoveEvent{at, step});
    }
    if (isTouch) {
        player.Send(TouchEvent{0, TouchPhase::Ended, to});
    } else if (lifts) {
        player.Up(MouseButton::Left);
    }
}

/// Brings one element onto another, or as far as it takes for `isDone`.
void Bring(PlayerDriver& player, InputDevice device, const Entity& mover, const Entity& target,
           const std::function<bool()>& isDone, bool lifts = true) {
    if (IsPointer(device)) Stroke(player, device, Vec2(mover.Position()), Vec2(target.Position()), lifts);
    // Without a pointer the mover is steered along one axis at a time, vertical first.
    for (int axis = 1; axis >= 0 && !IsPointer(device); --axis) {
        // Measured afresh at each call, in canvas units. At a screen scale of 2, a gap of 30
        // pixels is 15 units and counts as arrived, while 48 pixels are 24 and do not.
        const auto gap = [&] { return (target.Position() - mover.Position())[axis] / Canvas::ScreenScale(); };
        // The goal may be reached on the way, so `isDone` ends the steering too.
        const auto hasArrived = [&] { return isDone() || std::abs(gap()) < kCloseEnough; };
        if (hasArrived()) continue;
        const Control button = ButtonFor(device, axis == 0 ? (gap() < 0 ? FoldDirection::Left : FoldDirection::Right)
                                                           : (gap() < 0 ? FoldDirection::Bottom : FoldDirection::Top));
        player.Down(button);
        player.WaitUntil(hasArrived, "the steering to arrive", kPatienceSeconds);
        player.Up(button);
    }
    player.WaitUntil(isDone, "the touch to count", kPatienceSeconds);
}

/// Calls `doPiece` whenever `isReady`, which it must make false or move on to the next piece.
template <class T, class Ready, class Work>
void Play(PlayerDriver& player, int pieces, Ready isReady, Work doPiece) {
    T& game = *MinigameManager::Instance()->GetMinigame<T>();
    const auto isRunning = [&] { return game.CurrState() == TableMinigame::MinigameState::OnGoing; };
    player.WaitUntil(isRunning, "the minigame to start", kPatienceSeconds);
    for (; pieces > 0; --pieces) {
        // The end of the game also ends this wait. Otherwise the round after the last piece would
        // wait for one that never comes.
        player.WaitUntil([&] { return !isRunning() || std::invoke(isReady, game); }, "a piece", kPatienceSeconds);
        if (!isRunning()) break;
        doPiece(game);
    }
    // When the pieces asked for are done but the game is still going, its camera stays, so there
    // is no view to wait for.
    if (!isRunning()) player.WaitUntil([&] { return !game.IsMinigameCameraActive(); }, "the view to return");
}

} // namespace

void PlayFolding(PlayerDriver& player, InputDevice device, int pieces) {
    Play<MinigameFoldingClothes>(player, pieces, &ClothesMinigame::IsPieceInPlace, [&](MinigameFoldingClothes& game) {
        constexpr Vec2 kWays[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
        const FoldDirection direction = game.CurrentClothes()->foldDireaction();
        const Vec2 middle = Vec2(Service<Screen>().Size()) / 2.0f;
        if (IsPointer(device)) {
            Stroke(player, device, middle, middle + kWays[int(direction)] * kSwipePixels);
        } else {
            player.Press(ButtonFor(device, direction));
        }
        // The next round must not find the same piece still in place and fold it twice.
        player.WaitUntil([&] { return !game.IsPieceInPlace(); }, "the fold", kPatienceSeconds);
    });
}

void PlayIroning(PlayerDriver& player, InputDevice device, int pieces, const std::function<bool()>& handLifts) {
    // For the other devices `handLifts` is ignored and the strokes lift as usual.
    const bool runsOn = handLifts && device == InputDevice::Mouse;
    Play<IroningMinigame>(player, pieces, &ClothesMinigame::IsPieceInPlace, [&](IroningMinigame& game) {
        while (game.IsPieceInPlace()) {
            // One spot is worked on until its entity is inactive, then the next is asked for,
            // until the piece is no longer in place.
            const Ref<Entity> spot = game.CurrentClothes()->SpotsLeft().front();
            Bring(
                player, device, *game.GetIron().GetEntity(), *spot, [&] { return !spot->IsActive(); }, !runsOn);
        }
    });
    if (!runsOn) return;
    // Raw moves, since the cursor is locked between the table and what comes after it.
    const Vec2 middle = Vec2(Service<Screen>().Size()) / 2.0f;
    for (int frame = 0; frame < kRunOnFrames && !handLifts(); ++frame) {
        // Strokes to and fro around the middle: frames 0 to 9 run out to 54 pixels right, then
        // frames 10 to 19 start over and run to 54 left.
        const Vec2 step(frame % 20 < 10 ? 6 : -6, 2);
        player.Send(MouseMoveEvent{middle + step * float(frame % 10), step});
    }
    // Ten more moves follow with the button still down, and only then is it let go, as the strokes
    // before left it pressed.
    for (int frame = 0; frame < 10; ++frame) player.Send(MouseMoveEvent{middle, Vec2(3, 0)});
    player.Up(MouseButton::Left);
}

void PlayMoneyLaundering(PlayerDriver& player, InputDevice device, int pieces) {
    Play<MoneyLaundryMinigame>(player, pieces, &MoneyLaundryMinigame::FirstTrash, [&](MoneyLaundryMinigame& game) {
        player.Wait(kLandingSeconds);
        // The count before the drag is what `isDone` compares with: at 2 cleaned, the drag is over
        // when it reads anything else. It is also over when no trash is left.
        const int cleaned = game.CleanedTrash();
        Bring(player, device, *game.FirstTrash()->GetEntity(), *game.Hole().GetEntity(),
              [&] { return game.CleanedTrash() != cleaned || !game.FirstTrash(); });
    });
}

} // namespace quellora
