/*
 * Runs a playtest script against the game, one command a line, and answers with what failed or
 * with nothing. `Run` starts the game and hands each trimmed line to `Execute`, which looks up the
 * first word in the table of `Commands` and passes on the rest. Commands act through the player,
 * the inspector or the game, and throw StepFailed when they cannot be carried out. A listener
 * keeps the first logged error in `firstError`, and `CheckErrors` turns it into a failure between
 * steps. `freeCamera` and `lastSpawned` carry over from one command to later ones.
 */
#include "playtest/script_runner.h"

#include <chrono>
#include <ctime>
#include <iostream>

#include "engine/base/content.h"
#include "engine/base/strings.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "engine/ui/label.h"
#include "engine/ui/rectangle.h"
#include "engine/ui/ui_queries.h"
#include "game/save/offline_data_manager.h"
#include "game/save/stored_saves.h"
#include "playtest/inspector.h"

namespace quellora {
namespace {

using Text = std::string_view;

constexpr int kHeldItemsLayer = 6;

/// Arguments as a leading text, which may hold spaces, and the numbers after it.
struct Arguments {
    std::string text;
    std::vector<float> numbers;

    // `first` picks the triple: `PlaceCamera` reads the position from 0 and the target from 3.
    // `at` throws when a number is missing instead of reading past the end.
    Vec3 Point(size_t first = 0) const { return {numbers.at(first), numbers.at(first + 1), numbers.at(first + 2)}; }
};

/// A name that ends in a number can be put in double quotes.
Arguments Parse(Text line, size_t fewestNumbers, size_t mostNumbers) {
    // Numbers are taken from the end until a word is none or `mostNumbers` is reached, so with at
    // most 3, "Crate 12 3 0 5" gives the text "Crate 12" and the numbers 3, 0, 5. With at most 0
    // the whole line stays text. Runs of spaces shrink to one.
    std::vector<std::string> words = Split(line, " ");
    std::erase(words, "");
    Arguments arguments;
    while (!words.empty() && arguments.numbers.size() < mostNumbers && ParseFloat(words.back())) {
        arguments.numbers.insert(arguments.numbers.begin(), *ParseFloat(words.back()));
        words.pop_back();
    }
    if (arguments.numbers.size() < fewestNumbers) throw StepFailed("expected {} number(s) at the end", fewestNumbers);
    arguments.text = ReplaceAll(Join(words, " "), "\"", "");
    return arguments;
}

Control ToControl(Text name) {
    const std::optional<Control> control =
        name.starts_with('<') ? Control::FromPath(name) : Control::FromDisplayString(name);
    if (!control) throw StepFailed("there is no key \"{}\"", name);
    return *control;
}

InputDevice ToDevice(Text word) {
    for (const InputDevice device : {InputDevice::Keyboard, InputDevice::Gamepad, InputDevice::Touch}) {
        if (EnumName(device) == word) return device;
    }
    throw StepFailed("\"{}\" is not Keyboard, Gamepad or Touch", word);
}

Vec2 ToDirection(Text word) {
    if (word == "left" || word == "right") return {word == "left" ? -1 : 1, 0};
    if (word == "up" || word == "down") return {0, word == "down" ? -1 : 1};
    throw StepFailed("\"{}\" is not left, right, up or down", word);
}

/// Hands `use` a point for three numbers and an entity for anything else.
template <class Use>
void WithPlace(Text place, Use use) {
    const Arguments arguments = Parse(place, 0, 3);
    if (arguments.text.empty() && arguments.numbers.size() == 3) return use(arguments.Point());
    // Parsed again with no numbers allowed, so that "Lamp 3" is looked up under its full name.
    // `use` can get either type and has to be generic; the driver's overloads then sort out which
    // is which.
    use(Inspector::Find(Parse(place, 0, 0).text));
}

void Drag(PlayerDriver& player, Text arguments) {
    const std::vector<std::string> ends = Split(arguments, " -> ");
    if (ends.size() != 2) throw StepFailed("expected FROM -> TO");
    const auto pointOf = [&](Text end) {
        const Arguments pixels = Parse(end, 0, 2);
        const bool isPoint = pixels.text.empty() && pixels.numbers.size() == 2;
        return isPoint ? Vec2(pixels.numbers[0], pixels.numbers[1]) : player.PointOf(end);
    };
    const Vec2 from = pointOf(ends[0]);
    player.Drag(from, pointOf(ends[1]));
}

void SetField(Text arguments) {
    // The entity's name may hold spaces; the field's cannot.
    const size_t colon = arguments.substr(0, arguments.find_first_of("[{\"")).find(':');
    // The search for the colon stops at the first bracket or quote, so a colon inside the value is
    // not taken for the entity's. In "Old Man:Health.points 5" the first space after the colon
    // divides field and value; without a colon it is the first space of all.
    const size_t gap = arguments.find(' ', colon == Text::npos ? 0 : colon);
    if (gap == Text::npos) throw StepFailed("expected a field and a value");
    Inspector::Set(arguments.substr(0, gap), Trim(arguments.substr(gap)));
}

void SetLanguage(Text name) {
    OfflineDataManager::Instance()->SetLanguageUsed(FromData<Language>(Data::FromWord(name)));
}

void LoadFixture(PlaytestGame& game, Text name) {
    const auto read = [&](Text part) {
        const std::optional<std::string> text = ReadFile(fmt::format("{}_{}.json", name, part));
        if (!text) throw StepFailed("cannot read {}_{}.json", name, part);
        return *text;
    };
    // The save has to be in place before the scene that uses it loads, so the game is launched
    // without one. A file that cannot be read throws before anything is saved.
    game.Launch();
    SaveDataLocally(read("settings"), read("slot"), 0);
    game.LoadScene("Main Scene");
}

/// What is wrong with a text on the screen; empty when nothing is.
std::string FlawOf(const VisibleText& shown) {
    constexpr float kSmallestGoodScale = 0.75f;
    if (shown.text.find("NOT FOUND!") != Text::npos || shown.text == "KEY NULL!") return "missing";
    if (shown.text.find('{') != Text::npos || shown.text.find("+++") != Text::npos) return "not filled in";
    Rectangle* rectangle = shown.label->Get<Rectangle>();
    const float scale = rectangle ? shown.label->ScaleToFit(rectangle->Size()) : 1;
    // A label without a rectangle counts as full size. A scale of 0.6 is reported as "shrunk to
    // 60%", while 0.75 itself still passes.
    return scale < kSmallestGoodScale ? fmt::format("shrunk to {:.0f}%", scale * 100) : "";
}

} // namespace

const std::vector<ScriptRunner::Command>& ScriptRunner::Commands() {
    using Self = ScriptRunner&;
    // Built once and shared by every runner, so each command is handed its runner as `Self`
    // instead of capturing one.
    static const std::vector<Command> commands = {
        {"wait", "SECONDS", [](Self s, Text a) { s.player.Wait(Parse(a, 1, 1).numbers[0]); }},
        {"wait-for", "TEXT", [](Self s, Text a) { s.player.WaitFor(a, 4 * PlayerDriver::kPatienceSeconds); }},
        {"press", "KEY", [](Self s, Text a) { s.player.Press(ToControl(a)); }},
        {"hold", "KEY SECONDS",
         [](Self s, Text a) { s.player.Hold(ToControl(Parse(a, 1, 1).text), Parse(a, 1, 1).numbers[0]); }},
        {"down", "KEY", [](Self s, Text a) { s.player.Down(ToControl(a)); }},
        {"up", "KEY", [](Self s, Text a) { s.player.Up(ToControl(a)); }},
        {"device", "Keyboard|Gamepad|Touch", [](Self s, Text a) { s.player.device = ToDevice(a); }},
        {"scroll", "NOTCHES",
         [](Self s, Text a) {
             s.player.Send(WheelEvent{{0, Parse(a, 1, 1).numbers[0]}});
         }},
        {"type", "TEXT", [](Self s, Text a) { s.player.Type(a); }},
        {"click", "TEXT-OR-NAME", [](Self s, Text a) { s.player.Click(a); }},
        {"drag", "FROM -> TO", [](Self s, Text a) { Drag(s.player, a); }},
        {"swipe", "left|right|up|down", [](Self s, Text a) { s.player.Swipe(ToDirection(a)); }},
        {"walk-to", "NAME | X Y Z", [](Self s, Text a) { WithPlace(a, [&](const auto& p) { s.player.WalkTo(p); }); }},
        {"look-at", "NAME | X Y Z", [](Self s, Text a) { WithPlace(a, [&](const auto& p) { s.player.LookAt(p); }); }},
        {"screenshot", "FILE", [](Self s, Text a) { s.Screenshot(a); }},
        {"texts", "", [](Self s, Text) { s.out << Join(s.player.Texts(), "\n") << '\n'; }},
        {"language", "NAME", [](Self, Text a) { SetLanguage(a); }},
        {"restart", "", [](Self s, Text) { s.Start(); }},
        {"scene", "NAME", [](Self s, Text a) { s.game.StartInScene(a); }},
        {"load", "PREFIX", [](Self s, Text a) { LoadFixture(s.game, a); }},
        {"tree", "[NAME]", [](Self s, Text a) { s.PrintTree(a); }},
        {"where", "NAME", [](Self s, Text a) { s.out << Inspector::Tree(Inspector::Find(a), 0); }},
        {"teleport", "NAME | X Y Z",
         [](Self s, Text a) { WithPlace(a, [&](const auto& p) { s.player.Teleport(p); }); }},
        {"get", "[ENTITY:]TYPE.FIELD", [](Self s, Text a) { s.out << Inspector::ToText(Inspector::Get(a)) << '\n'; }},
        {"set", "[ENTITY:]TYPE.FIELD VALUE", [](Self, Text a) { SetField(a); }},
        {"call", "[ENTITY:]TYPE.OPERATION[(ARGUMENT)]", [](Self, Text a) { Inspector::Call(a); }},
        {"spawn", "TEMPLATE-OR-MODEL [X Y Z [YAW] | under NAME]", [](Self s, Text a) { s.Spawn(a); }},
        {"camera", "X Y Z  AT-X AT-Y AT-Z [FIELD-OF-VIEW] | off", [](Self s, Text a) { s.PlaceCamera(a); }},
        {"frame", "[NAME] [YAW]", [](Self s, Text a) { s.FrameEntity(a); }},
        {"stats", "", [](Self s, Text) { s.PrintStats(); }},
    };
    return commands;
}

// The listener only notes the first error and never throws from inside the logging call. It
// captures `this`, so the runner must stay where it was built while it listens.
ScriptRunner::ScriptRunner(PlaytestGame& game, std::string scene, std::ostream& out)
    : game(game), player(game.player), scene(std::move(scene)), out(out),
      errorListener([this](LogLevel level, Text message) {
          if (level == LogLevel::Error && !firstError) firstError = message;
      }) {}

std::string ScriptRunner::Help() {
    std::string help;
    for (const Command& command : Commands()) help += fmt::format("  {} {}\n", command.name, command.arguments);
    return help;
}

std::optional<std::string> ScriptRunner::Run(std::istream& script) {
    std::string step = "at the start";
    try {
        Start();
        CheckErrors();
        std::string line;
        for (int number = 1; std::getline(script, line); ++number) {
            step = fmt::format("line {} ({})", number, Trim(line));
            try {
                Execute(Trim(line));
            } catch (const StepFailed& failure) {
                // With `keepGoing` a failed step is logged instead, which the listener notes as an
                // error, so the run still fails at the end. Exceptions other than StepFailed go to
                // the outer handler and end the run at once.
                if (!keepGoing) throw;
                LogError("{}: {}", step, failure.what());
            }
            CheckErrors();
            out.flush();
        }
        step = "by the end";
        // Stopped before the last check, so that errors logged while the game shuts down count
        // too. Clearing `keepGoing` then lets that check throw whatever was noted along the way.
        game.Stop();
        keepGoing = false;
        CheckErrors();
    } catch (const std::exception& failure) {
        return fmt::format("{}: {}", step, failure.what());
    }
    return std::nullopt;
}

void ScriptRunner::CheckErrors() const {
    if (firstError && !keepGoing) throw StepFailed("an error was logged: {}", *firstError);
}

void ScriptRunner::Execute(Text line) {
    if (line.empty() || line.starts_with('#')) return;
    // Without a space `find` gives npos and the whole line is the name. Names are compared whole,
    // so "wait" does not catch "wait-for".
    const Text name = line.substr(0, line.find(' '));
    for (const Command& command : Commands()) {
        if (command.name == name) return command.run(*this, Trim(line.substr(name.size())));
    }
    throw StepFailed("there is no command \"{}\"", name);
}

void ScriptRunner::Start() { scene.empty() ? game.StartAtSplash() : game.StartInScene(scene); }

// Needs `freeCamera` to be set. The holder is found by name or else made, and its settings are
// written on each call, which also takes back the far clip and the active state that `PrintStats`
// changes. It is left inactive, for the caller to switch on where the game itself should draw with
// it.
Camera& ScriptRunner::AimFreeCamera() {
    Entity* holder = FindEntity("Free Camera");
    if (!holder) holder = Entity::Create("Free Camera");
    holder->SetActive(false);
    holder->SetPosition(freeCamera->position);
    holder->LookAt(freeCamera->target);
    Camera* camera = holder->GetOrAdd<Camera>();
    camera->fieldOfView = freeCamera->fieldOfView;
    camera->farClip = 500;
    camera->layers = ~(LayerMask::Of(kHeldItemsLayer) | MaskNamed("MapOnly"));
    return *camera;
}

Bitmap ScriptRunner::Picture() {
    if (!freeCamera) return Service<Graphics>().CaptureScreen();
    return Service<Graphics>().Capture(AimFreeCamera(), game.options.size.x, game.options.size.y);
}

void ScriptRunner::Screenshot(Text file) {
    // So that what was just set or spawned is laid out and posed.
    player.Frames();
    SavePng(Picture(), file);
    if (freeCamera) return;
    for (const VisibleText& shown : VisibleTexts()) {
        const std::string flaw = FlawOf(shown);
        if (!flaw.empty()) out << fmt::format("{}: \"{}\" is {}\n", file, shown.text, flaw);
    }
}

void ScriptRunner::PlaceCamera(Text line) {
    if (line == "off") return freeCamera.reset();
    const Arguments arguments = Parse(line, 6, 7);
    freeCamera = FreeCamera{arguments.Point(0), arguments.Point(3)};
    if (arguments.numbers.size() == 7) freeCamera->fieldOfView = arguments.numbers[6];
}

void ScriptRunner::FrameEntity(Text line) {
    constexpr float kFieldOfView = 40;
    constexpr float kPitch = 18;
    // If the whole line names an entity, no number is split off, so "Lamp 3" stays a name.
    // Otherwise a number at the end is the yaw: "Lamp 3 90" frames "Lamp 3" from 90 degrees.
    const Arguments arguments = Parse(line, 0, !line.empty() && FindEntity(line) ? 0 : 1);
    const Entity& subject = arguments.text.empty() ? *lastSpawned : Inspector::Find(arguments.text);
    const std::vector<Renderer*> renderers = subject.GetAllInChildren<Renderer>();
    if (renderers.empty()) throw StepFailed("\"{}\" has nothing to draw", subject.Name());
    Bounds bounds = renderers.front()->WorldBounds();
    for (const Renderer* renderer : renderers) bounds.Include(renderer->WorldBounds());

    // Relative to the way the subject faces: 0 puts the camera straight in front of it, and the
    // default 25 a little to the side.
    const float yaw = subject.Euler().y + (arguments.numbers.empty() ? 25 : arguments.numbers[0]);
    // A sphere of radius r just fits a cone of 40 degrees at the distance r / sin(20), about 2.9
    // r, so a radius of 2 puts the camera about 5.85 away.
    const float distance = glm::length(bounds.Extents()) / std::sin(Radians(kFieldOfView / 2));
    freeCamera =
        FreeCamera{bounds.Center() + FromEuler({-kPitch, yaw, 0}) * kForward * distance, bounds.Center(), kFieldOfView};
}

void ScriptRunner::Spawn(Text line) {
    const std::vector<std::string> parts = Split(line, " under ");
    const Arguments arguments = Parse(parts.front(), 0, 4);
    const Entity* original = FindTemplate(arguments.text);
    Data description = Data::Map();
    description.Set(original ? "use" : "model", arguments.text);
    // A model is named after what follows its last '/' or '#': "props/town#lamp" becomes "lamp".
    // With neither, npos + 1 wraps round to 0 and the whole text is taken.
    description.Set("name", original ? original->Name() : arguments.text.substr(arguments.text.find_last_of("/#") + 1));
    if (arguments.numbers.size() >= 3) description.Set("position", ToData(arguments.Point()));
    if (arguments.numbers.size() == 4) description.Set("rotation", ToData(Vec3(0, arguments.numbers[3], 0)));
    // Without " under " there is no parent. The result is kept for `FrameEntity`, which frames it
    // when given no name.
    lastSpawned = BuildEntity(description, parts.size() > 1 ? &Inspector::Find(parts[1]) : nullptr);
    player.Frames();
}

void ScriptRunner::PrintTree(Text name) {
    if (!name.empty()) {
        out << Inspector::Tree(Inspector::Find(name), std::numeric_limits<int>::max());
        return;
    }
    // Without a name each holder is printed to depth 2 only, while a named entity comes with
    // everything below it.
    for (const Entity* holder : Scenes().Holders()) out << Inspector::Tree(*holder, 2);
}

void ScriptRunner::PrintStats() {
    const auto millisecondsEach = [](int times, const std::function<void()>& work) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < times; ++i) work();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / times;
    };
    // Averaged over 25 frames that are run without `DrawFrame`, so that updating can be told apart
    // from the whole frame time below.
    const double update = millisecondsEach(25, [this] { player.Frames(); });
    Graphics& graphics = Service<Graphics>();
    if (!graphics.IsAttached()) graphics.onContextNeeded.Invoke();
    // A free camera stands in for the player's, so that the graphics settings count for it too.
    Camera* standIn = freeCamera ? &AimFreeCamera() : nullptr;
    if (standIn) {
        if (const Camera* main = Camera::Main()) standIn->farClip = main->farClip;
        standIn->order = std::numeric_limits<int>::max();
        standIn->GetEntity()->SetActive(true);
    }
    const auto frame = [&] {
        player.Frames();
        graphics.DrawFrame();
        graphics.WaitUntilDrawn();
    };
    // The first frames also upload and merge everything in the picture.
    millisecondsEach(4, frame);
    // Starts at the largest values, so that the first timed frame replaces them. Draws and
    // triangles then come from the same frame, the one with the fewest triangles.
    DrawStats least{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
    // On a busy machine the processor time tells more than the time that passes.
    const auto processorMilliseconds = [](clockid_t clock) {
        timespec used{};
        clock_gettime(clock, &used);
        return static_cast<double>(used.tv_sec) * 1e3 + static_cast<double>(used.tv_nsec) / 1e6;
    };
    constexpr int kTimedFrames = 8;
    const double allBefore = processorMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
    const double mainBefore = processorMilliseconds(CLOCK_THREAD_CPUTIME_ID);
    const double whole = millisecondsEach(kTimedFrames, [&] {
        frame();
        // Now and then a frame also renews the shadows of all that stands still.
        if (graphics.Stats().triangles < least.triangles) least = graphics.Stats();
    });
    // The process clock adds up all threads and the thread clock only this one, so the difference
    // is the work of the others: 30 ms in all with 12 on the main thread leaves 18. The sum can
    // exceed the time of a frame, since threads run side by side.
    const double onMain = (processorMilliseconds(CLOCK_THREAD_CPUTIME_ID) - mainBefore) / kTimedFrames;
    const double onAll = (processorMilliseconds(CLOCK_PROCESS_CPUTIME_ID) - allBefore) / kTimedFrames;
    if (standIn) standIn->GetEntity()->SetActive(false);
    out << fmt::format(
        "{} draws, {} triangles, {:.1f} ms a frame, {:.2f} ms of it to update; {:.1f} ms on the main thread and {:.1f} "
        "on others\n",
        least.draws, least.triangles, whole, update, onMain, onAll - onMain);
}

} // namespace quellora
