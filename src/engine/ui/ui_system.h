#pragma once

#include "engine/base/object.h"

#include <memory>
#include <unordered_map>

namespace quellora {

class Canvas;
class KeptPaint;
class OverlapArea;
class PointerRouter;

/// Knows the enabled canvases, and runs their events, layout and drawing at the right points of the frame.
class UiSystem final : public Object {
public:
    UiSystem();
    ~UiSystem() override;

    void Add(Canvas* canvas);
    void Remove(Canvas* canvas);
    /// From back to front: those in the world, then those on the screen.
    std::vector<Canvas*> Canvases() const;

    void Add(OverlapArea* area);
    void Remove(OverlapArea* area);

private:
    void HandleInput();
    void LayOut();

    /// In no order: a canvas leaves by the last one taking its place, so that thousands of them come and go cheaply.
    std::vector<Canvas*> canvases;
    std::unordered_map<const Canvas*, std::size_t> canvasAt;
    /// What each screen canvas painted last.
    std::unordered_map<const Canvas*, std::unique_ptr<KeptPaint>> painted;
    std::vector<Ref<OverlapArea>> areas;
    std::unique_ptr<PointerRouter> pointers;
    /// Of the fonts when the canvases were last laid out.
    std::string laidOutLanguage;
};

} // namespace quellora
