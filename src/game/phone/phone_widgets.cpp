// Small parts of the phone that only content uses.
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
        if (target == shown.end()) return;
        const Rect bounds = (*target)->BoundsIn(entity);
        opening->SetSize(bounds.Size());
        opening->SetAnchoredPosition(bounds.Center());
        PlaceHint(bounds);
    }

    /// Under the pointer, or over the opening where the screen ends too soon below it.
    void PlaceHint(const Rect& bounds) {
        if (!hint || !hint->GetEntity()->IsActiveSelf()) return;
        const float room = bounds.min.y - Rectangle::Of(entity).LocalRect().min.y;
        const bool fitsBelow = room >= kHintBelow + hint->LocalRect().Height();
        hint->SetAnchors(Vec2(0.5f, fitsBelow ? 0 : 1), Vec2(0.5f, fitsBelow ? 0 : 1));
        hint->SetPivot(Vec2(0.5f, fitsBelow ? 1 : 0));
        hint->SetAnchoredPosition(Vec2(0, fitsBelow ? -kHintBelow : kHintAbove));
    }

    /// Canvas units from the opening: below, clear of the pointer; above, clear of the ring.
    static constexpr float kHintBelow = 100;
    static constexpr float kHintAbove = 16;

    Ref<Entity> within;
    std::string targetName;
    Ref<Rectangle> opening;
    Ref<Rectangle> hint;
};

} // namespace

REGISTER_COMPONENT(PhoneClock);
REGISTER_COMPONENT(SkinTint);
REGISTER_COMPONENT(TutorialSpotlight);

} // namespace quellora
