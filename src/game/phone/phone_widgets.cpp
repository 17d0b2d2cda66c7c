// Small parts of the phone that only content uses.
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rectangle.h"
#include "game/core/clock/day_night_manager.h"
#include "game/save/offline_data_manager.h"

namespace quellora {
namespace {

/// Keeps its label on the time of day.
class PhoneClock final : public Component {
    void OnUpdate() override {
        if (const auto* clock = DayNightManager::Existing()) Get<Label>()->SetText(clock->GetTimeString());
    }
};

/// Gives the picture of a hand the player's skin colour.
class SkinTint final : public Component {
public:
    void Describe(Fields& fields) override { fields.Required("colors", colors); }

private:
    void OnEnable() override {
        const int chosen = OfflineDataManager::Instance()->slot.skinColorIdx;
        Get<Image>()->SetColor(colors.at(chosen >= 0 && chosen < std::ssize(colors) ? chosen : 0));
    }

    std::vector<Color> colors;
};

/// Lies over the one control that is being taught, with shades all round it that stop the pointer and the focus.
/// The control is found by name, as it may be made at run time. While there is none on screen, nothing is covered: a
/// control whose window has closed with it is no longer there to press, even though it is still switched on.
class TutorialSpotlight final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Required("within", within);
        fields.Required("targetName", targetName);
        fields.Required("opening", opening);
        fields.Value("hint", hint);
    }

private:
    void OnLateUpdate() override {
        const std::vector<Rectangle*> shown =
            within->IsActive() ? within->GetAllInChildren<Rectangle>() : std::vector<Rectangle*>();
        const auto target = std::find_if(shown.begin(), shown.end(),
                                         [this](const Rectangle* element) { return element->Name() == targetName; });
        opening->SetActive(target != shown.end());
        if (target == shown.end()) {
            lit = nullptr;
            return;
        }
        // The lit control is the one thing to press, so the keys and the pad press it as soon as it lights up.
        if (lit.Get() != *target) {
            lit = *target;
            if (auto* button = (*target)->GetEntity()->Get<Button>()) button->TakeFocus();
        }
        const Rect bounds = (*target)->BoundsIn(entity);
        opening->SetSize(bounds.Size());
        opening->SetAnchoredPosition(bounds.Center());
        PlaceHint(bounds);
    }

    /// Under the pointer; where the screen ends too soon for that, beside the pointer, still under the opening, where
    /// it covers nothing that explains the screen; only where neither fits, over the opening.
    void PlaceHint(const Rect& bounds) {
        if (!hint || !hint->GetEntity()->IsActiveSelf()) return;
        const Rect screen = Rectangle::Of(entity).LocalRect();
        const float room = bounds.min.y - screen.min.y;
        const float height = hint->LocalRect().Height();
        const float width = hint->LocalRect().Width();
        const bool fitsBelow = room >= kHintBelow + height;
        const bool fitsBeside = room >= kHintBeside + height && screen.max.x - bounds.Center().x >= kHintAside + width;
        const float anchor = fitsBelow || fitsBeside ? 0 : 1;
        hint->SetAnchors(Vec2(0.5f, anchor), Vec2(0.5f, anchor));
        if (fitsBelow) {
            hint->SetPivot(Vec2(0.5f, 1));
            hint->SetAnchoredPosition(Vec2(0, -kHintBelow));
        } else if (fitsBeside) {
            hint->SetPivot(Vec2(0, 1));
            hint->SetAnchoredPosition(Vec2(kHintAside, -kHintBeside));
        } else {
            hint->SetPivot(Vec2(0.5f, 0));
            hint->SetAnchoredPosition(Vec2(0, kHintAbove));
        }
    }

    /// Canvas units from the opening: below, clear of the pointer; beside the pointer, clear of the ring and to the
    /// right of the pointer; above, clear of the ring.
    static constexpr float kHintBelow = 100;
    static constexpr float kHintBeside = 16;
    static constexpr float kHintAside = 40;
    static constexpr float kHintAbove = 16;

    Ref<Entity> within;
    std::string targetName;
    Ref<Rectangle> opening;
    Ref<Rectangle> hint;
    /// The control that was last lit, and given the focus.
    Ref<Rectangle> lit;
};

} // namespace

REGISTER_COMPONENT(PhoneClock);
REGISTER_COMPONENT(SkinTint);
REGISTER_COMPONENT(TutorialSpotlight);

} // namespace quellora
