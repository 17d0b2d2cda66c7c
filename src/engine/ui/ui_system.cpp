/*
 * Keeps the list of canvases and overlap areas and hooks their work into the frame: input in the
 * Interface phase, layout in the Layout phase, and painting of screen canvases when the overlay is
 * drawn. Hit tests and painting ask for a sorted copy of the list, since the stored one has no
 * order. What a canvas painted is kept beside it until the canvas is removed.
 */
#include "engine/ui/ui_system.h"

#include "engine/input/menu_input.h"
#include "engine/render/graphics.h"
#include "engine/scene/frame_loop.h"
#include "engine/text/font_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_painting.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/focus.h"
#include "engine/ui/overlap_area.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/rectangle.h"

namespace quellora {

UiSystem::UiSystem() : pointers(std::make_unique<PointerRouter>()) {
    // Made now, so that it has read this frame's keys by the time that the focus asks.
    Service<MenuInput>();
    Loop().Add(Phase::Interface, [this] { HandleInput(); });
    Loop().Add(Phase::Layout, [this] { LayOut(); });
    Service<Graphics>().onDrawOverlay.Add(this, [this](DrawList& list) {
        for (Canvas* canvas : Canvases()) {
            if (canvas->IsInWorld()) continue;
            std::unique_ptr<KeptPaint>& kept = painted[canvas];
            if (!kept) kept = std::make_unique<KeptPaint>();
            Guarded(canvas->GetHandle(), [&] { PaintScreenCanvas(*canvas, list, *kept); });
        }
    });
}

// Defined here because the header only declares KeptPaint and PointerRouter, and a unique_ptr
// needs the full type to delete its object.
UiSystem::~UiSystem() = default;

void UiSystem::Add(Canvas* canvas) {
    // The present size is the index that the canvas is about to get. A canvas added twice fails to
    // insert and is left where it is.
    if (!canvasAt.try_emplace(canvas, canvases.size()).second) return;
    canvases.push_back(canvas);
}

void UiSystem::Remove(Canvas* canvas) {
    // Must go with the canvas, as a later one could be created at the same address and would find
    // this paint under its key.
    painted.erase(canvas);
    const auto found = canvasAt.find(canvas);
    if (found == canvasAt.end()) return;
    const std::size_t at = found->second;
    canvasAt.erase(found);
    // Removing A from A, B, C moves C to index 0 and records that, then drops the last slot. The
    // last canvas itself needs no move, and recording one would put it back into the map.
    if (at + 1 != canvases.size()) {
        canvases[at] = canvases.back();
        canvasAt[canvases[at]] = at;
    }
    canvases.pop_back();
}

void UiSystem::Add(OverlapArea* area) { areas.emplace_back(area); }

void UiSystem::Remove(OverlapArea* area) { std::erase(areas, area); }

std::vector<Canvas*> UiSystem::Canvases() const {
    // Those in the world first. Whether a canvas is in the world is asked once, since it means going up its branch.
    std::vector<std::pair<std::tuple<bool, int, int>, Canvas*>> keyed;
    keyed.reserve(canvases.size());
    for (Canvas* canvas : canvases) {
        // False sorts before true, which puts world canvases first. The entity's id settles equal
        // orders, so the result does not depend on the order of the stored list.
        keyed.push_back({{!canvas->IsInWorld(), canvas->order, canvas->GetEntity()->Id()}, canvas});
    }
    std::ranges::sort(keyed, {}, &std::pair<std::tuple<bool, int, int>, Canvas*>::first);
    std::vector<Canvas*> sorted;
    sorted.reserve(keyed.size());
    for (const auto& [key, canvas] : keyed) sorted.push_back(canvas);
    return sorted;
}

void UiSystem::HandleInput() {
    Dropdown::CloseOpenListOnCancel();
    // The focus goes first, because the pointers need to know whether it has already taken this
    // press.
    const bool focusTookPress = Service<Focus>().Update();
    pointers->Update(focusTookPress);
}

void UiSystem::LayOut() {
    // Every text is shaped anew in another language.
    const std::string& language = Service<FontLibrary>().language;
    const bool newLanguage = language != laidOutLanguage;
    laidOutLanguage = language;
    for (Canvas* canvas : canvases) {
        // A canvas inside another is skipped here; only outermost canvases are asked to lay out.
        if (&canvas->Outermost() != canvas) continue;
        if (newLanguage) canvas->MarkLayoutChanged();
        Guarded(canvas->GetHandle(), [&] { canvas->LayOutIfChanged(); });
    }
    // Comes after the layouts, so that it works with this frame's positions.
    OverlapArea::Update(areas);
}

} // namespace quellora
