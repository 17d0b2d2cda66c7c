/*
 * Moves the guest's slides by a timer and by dragging. Both change _currentIndex and call
 * SlideToItem, which brings the text, the scroll target and the active dot in line with it;
 * CarouselScrollAnimation then moves the strip there over the following updates. A timer is
 * stopped by number: raising _carouselRun makes the waiting one end when it wakes.
 */
#include "sdk/accounts/ui/user_center_presenter.h"

#include "engine/scene/entity.h"
#include "engine/ui/image.h"
#include "engine/ui/rectangle.h"
#include "sdk/accounts/ui/visual_element.h"

#include <algorithm>

// The guest's carousel: three slides that turn every few seconds of real time and move one slide for a drag.

namespace quellora::velkor {

void UserCenterPresenter::InitCarousel() {
    Entity* strip = Query(View(), "ScrollRectCarousel");
    _carouselImage.clear();
    if (strip) {
        for (Entity* element : QueryAll(strip, "")) {
            // The order in which the images are found is the slides' order, as SlideToItem looks
            // them up by index.
            if (HasClass(element, "carousel-image")) _carouselImage.emplace_back(element);
        }
    }
    SetupIndicators();
    HighlightCurrentIndicator();
    // OnEnable starts a timer only once this is set, so none runs before the images and dots have
    // been gathered.
    _carouselInitialised = true;
    EnableCarousel();
}

// New dots carry no "active" class, so HighlightCurrentIndicator has to follow.
void UserCenterPresenter::SetupIndicators() {
    Entity* indicators = Query(View(), "IndicatorContainer");
    if (!indicators) return;
    for (Entity* child : indicators->Children()) child->Destroy();
    for (std::size_t i = 0; i < _carouselItems.size(); ++i) {
        Entity* dot = Entity::Create("Indicator", indicators);
        Rectangle::Of(dot).SetSize({8, 8});
        dot->Add<Image>()->radius = {4, 4, 4, 4};
        AddClass(dot, "indicator");
    }
}

// Raising the number also retires a timer that is still waiting. If run 4 waits and this starts
// run 5, run 4 wakes, sees 5 and returns, so calling twice does not double the speed.
void UserCenterPresenter::EnableCarousel() {
    ::quellora::velkor::Detach(CarouselTimer(Ref<UserCenterPresenter>(this), ++_carouselRun));
}

void UserCenterPresenter::DisableCarousel() { ++_carouselRun; }

Task<void> UserCenterPresenter::CarouselTimer(Ref<UserCenterPresenter> self, std::uint64_t run) {
    // Real time, as the rest of the screen, so that it turns while the game stands still.
    while (true) {
        co_await Delay{SlideInterval, false};
        if (!self || self->_carouselRun != run) co_return;
        self->SlideToNextItem();
    }
}

void UserCenterPresenter::SlideToNextItem() {
    if (!carouselTranslate) return;
    // Wraps 0, 1, 2, 0, in step with the three texts of carouselTranslate.
    _currentIndex = (_currentIndex + 1) % 3;
    SlideToItem(_currentIndex);
}

void UserCenterPresenter::SlideToItem(int index) {
    if (!carouselTranslate) return;
    SetText("TextCarousel", (*carouselTranslate)[static_cast<std::size_t>(index)]);
    if (index < static_cast<int>(_carouselImage.size()))
        ScrollToItem(_carouselImage[static_cast<std::size_t>(index)].Get());
    HighlightCurrentIndicator();
}

void UserCenterPresenter::ScrollToItem(Entity* element) {
    if (!element) return;
    const float width = Rectangle::Of(element).Size().x;
    // The target comes from _currentIndex and not from the element's place, so callers must set
    // the index first. At a width of 300 the slide at index 2 is at 600.
    _vectTargetScrollOffset = {width * static_cast<float>(_currentIndex), _scrollOffset.y};
    _isScrolling = true;
    _fltElapsedTime = 0;
}

void UserCenterPresenter::HighlightCurrentIndicator() {
    Entity* indicators = Query(View(), "IndicatorContainer");
    if (!indicators) return;
    int i = 0;
    for (Entity* dot : indicators->Children()) {
        if (i++ == _currentIndex) {
            AddClass(dot, "active");
        } else {
            RemoveClass(dot, "active");
        }
    }
}

void UserCenterPresenter::CarouselScrollAnimation(float seconds) {
    if (!_isScrolling || _isDraggingCarousel) return;
    _fltElapsedTime += seconds;
    const float t = std::clamp(_fltElapsedTime / _fltScrollDuration, 0.0f, 1.0f);
    // Blends from the present offset, not from where the slide began, so the strip eases out. From
    // 0 to 300, t = 0.1 gives 30 and then t = 0.2 gives 84; t = 1 lands on the target.
    _scrollOffset = _scrollOffset + t * (_vectTargetScrollOffset - _scrollOffset);
    if (Entity* strip = Query(View(), "ScrollRectCarousel")) {
        if (Entity* content = Query(strip, "Content"))
            Rectangle::Of(content).SetAnchoredPosition({-_scrollOffset.x, 0});
    }
    if (t >= 1) _isScrolling = false;
}

void UserCenterPresenter::OnCarouselDragStart(Vec2 position) {
    _vectLastPointerPosition = position;
    DisableCarousel();
    _isDraggingCarousel = true;
}

void UserCenterPresenter::OnCarouselDragEnd(Vec2 position) {
    if (!_isDraggingCarousel) return;
    const float d = position.x - _vectLastPointerPosition.x;
    // A drag to the right goes back one slide and one to the left goes on. Unlike the timer it
    // stops at the ends, and a drag with no sideways movement keeps the slide.
    if (d > 0 && _currentIndex - 1 >= 0) --_currentIndex;
    if (d < 0 && _currentIndex + 1 < static_cast<int>(_carouselImage.size())) ++_currentIndex;
    SlideToItem(_currentIndex);
    // Starts a new run, so the slide the player chose stays for a full interval.
    EnableCarousel();
    _isDraggingCarousel = false;
}

} // namespace quellora::velkor
