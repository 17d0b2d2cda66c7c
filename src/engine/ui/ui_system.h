#pragma once

#include "engine/base/object.h"

#include <memory>

namespace quellora {

class Canvas;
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

    std::vector<Canvas*> canvases;
    std::vector<Ref<OverlapArea>> areas;
    std::unique_ptr<PointerRouter> pointers;
};

} // namespace quellora
