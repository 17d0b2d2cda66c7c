// Small parts of the phone that only content uses.
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rectangle.h"
#include "engine/ui/ui_queries.h"
#include "game/core/clock/day_night_manager.h"
#include "game/save/offline_data_manager.h"

#include <algorithm>
#include <array>
#include <optional>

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
/// The hand and the line stand where they cover no other control's words, so that neither can be read as pointing at
/// another control nor hides what one says.
class TutorialSpotlight final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Required("within", within);
        fields.Required("targetName", targetName);
        fields.Required("opening", opening);
        fields.Value("pointer", pointer);
        fields.Value("hint", hint);
        fields.Value("wordsOf", wordsOf);
    }

private:
    /// Where a child of the opening stands as its template gives it.
    struct Placement {
        Vec2 anchor;
        Vec2 pivot;
        Vec2 position;
    };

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
        const std::vector<Rect> words = OtherWords(**target);
        const Rect hand = PlacePointer(bounds, words);
        PlaceHint(bounds, hand, words);
    }

    /// The words shown in the window that holds the lit control, but the lit control's own, and but what the lit
    /// control's own window hides in front of them.
    std::vector<Rect> OtherWords(Rectangle& target) const {
        const Entity* window = wordsOf ? wordsOf.Get() : within.Get();
        std::vector<Rect> covers;
        if (window != within.Get()) {
            for (Image* panel : within->GetAllInChildren<Image>()) {
                if (panel->IsEnabled() && panel->GetColor().a >= 1 && IsShown(panel->GetEntity()))
                    covers.push_back(Rectangle::Of(panel).BoundsIn(entity));
            }
        }
        std::vector<Rect> words;
        for (const VisibleText& shown : VisibleTexts()) {
            Entity* label = shown.label->GetEntity();
            if ((label != window && !label->IsChildOf(window)) || label == target.GetEntity() ||
                label->IsChildOf(target.GetEntity()))
                continue;
            Rect word = WordsIn(*shown.label, entity);
            if (label != within.Get() && !label->IsChildOf(within.Get())) {
                for (const Rect& cover : covers) {
                    if (cover.min.y > word.min.y || cover.max.y < word.max.y) continue;
                    if (cover.min.x <= word.min.x) word.min.x = std::max(word.min.x, cover.max.x);
                    if (cover.max.x >= word.max.x) word.max.x = std::min(word.max.x, cover.min.x);
                }
            }
            if (word.Width() > 0) words.push_back(word);
        }
        return words;
    }

    bool IsClear(const Rect& place, const std::vector<Rect>& words) const {
        const Rect screen = Rectangle::Of(entity).LocalRect();
        const bool onScreen = place.min.x >= screen.min.x && place.min.y >= screen.min.y &&
                              place.max.x <= screen.max.x && place.max.y <= screen.max.y;
        return onScreen && std::ranges::none_of(words, [&](const Rect& word) { return word.Intersects(place); });
    }

    /// As the template places it; where that covers other words, at the lit control's far end, then beside it.
    Rect PlacePointer(const Rect& bounds, const std::vector<Rect>& words) {
        if (!pointer) return {bounds.Center(), bounds.Center()};
        if (!own) own = Placement{pointer->Anchors().min, pointer->Pivot(), pointer->AnchoredPosition()};
        const Vec2 size = pointer->GivenSize();
        const Vec2 given = bounds.At(own->anchor) + own->position - own->pivot * size;
        // The hand's finger is at its top: it presses a little above the middle of where it stands.
        const float low = bounds.Center().y - size.y * 0.75f;
        const std::array places{
            Rect{given, given + size},
            Rect{{bounds.max.x - kPointerInset - size.x, low}, {bounds.max.x - kPointerInset, low + size.y}},
            Rect{{bounds.max.x + kPointerAside, low}, {bounds.max.x + kPointerAside + size.x, low + size.y}},
            Rect{{bounds.min.x - kPointerAside - size.x, low}, {bounds.min.x - kPointerAside, low + size.y}},
        };
        const auto clear = std::ranges::find_if(places, [&](const Rect& place) { return IsClear(place, words); });
        const Rect hand = clear == places.end() ? places.front() : *clear;
        StandAt(*pointer, hand, bounds);
        return hand;
    }

    /// Under the hand; where the screen ends too soon for that, beside the hand, still under the opening, where it
    /// covers nothing that explains the screen; then above the opening, at either side of it, and below it to either
    /// side. The first of these that covers no other words is taken, else the first that a sideways move clears, else
    /// the first that the screen holds, else above the opening.
    void PlaceHint(const Rect& bounds, const Rect& hand, const std::vector<Rect>& words) {
        if (!hint || !hint->GetEntity()->IsActiveSelf()) return;
        const Rect screen = Rectangle::Of(entity).LocalRect();
        const Vec2 size = hint->LocalRect().Size();
        const Rect marked{glm::min(bounds.min, hand.min), glm::max(bounds.max, hand.max)};
        // Centred on the opening, but moved in from the screen's edges.
        const auto centred = [&](float bottom) {
            const float left =
                std::clamp(bounds.Center().x - size.x / 2, screen.min.x, std::max(screen.min.x, screen.max.x - size.x));
            return Rect{{left, bottom}, {left + size.x, bottom + size.y}};
        };
        const float beside = bounds.min.y - kHintBeside - size.y;
        const float middle = bounds.Center().y - size.y / 2;
        const std::array places{
            centred(std::min(bounds.min.y, hand.min.y) - kHintBelow - size.y),
            Rect{{hand.max.x + kHintAside, beside}, {hand.max.x + kHintAside + size.x, beside + size.y}},
            centred(marked.max.y + kHintAbove),
            Rect{{marked.max.x + kHintAbove, middle}, {marked.max.x + kHintAbove + size.x, middle + size.y}},
            Rect{{marked.min.x - kHintAbove - size.x, middle}, {marked.min.x - kHintAbove, middle + size.y}},
            Rect{{marked.min.x - kHintAbove - size.x, beside}, {marked.min.x - kHintAbove, beside + size.y}},
            Rect{{marked.max.x + kHintAbove, beside}, {marked.max.x + kHintAbove + size.x, beside + size.y}},
        };
        const auto apart = [&](const Rect& place) { return !place.Intersects(bounds) && !place.Intersects(hand); };
        auto chosen =
            std::ranges::find_if(places, [&](const Rect& place) { return apart(place) && IsClear(place, words); });
        if (chosen != places.end()) return StandAt(*hint, *chosen, bounds);
        // Where every place has words under it, each in turn is slid sideways to the nearest gap between them.
        for (const Rect& place : places) {
            if (const std::optional<Rect> slid = SlidClear(place, words); slid && apart(*slid))
                return StandAt(*hint, *slid, bounds);
        }
        chosen = std::ranges::find_if(places, [&](const Rect& place) { return apart(place) && IsClear(place, {}); });
        StandAt(*hint, chosen == places.end() ? places[2] : *chosen, bounds);
    }

    /// The place moved only sideways, as little as it takes to cover no words; nothing where no such move does.
    std::optional<Rect> SlidClear(const Rect& place, const std::vector<Rect>& words) const {
        std::vector<float> lefts;
        for (const Rect& word : words) {
            lefts.push_back(word.max.x + kHintAside);
            lefts.push_back(word.min.x - kHintAside - place.Width());
        }
        std::ranges::sort(lefts, {}, [&](float left) { return std::abs(left - place.min.x); });
        for (const float left : lefts) {
            const Rect slid = place.Moved(Vec2(left - place.min.x, 0));
            if (IsClear(slid, words)) return slid;
        }
        return std::nullopt;
    }

    /// Puts a child of the opening at a place given in the spotlight's space.
    static void StandAt(Rectangle& child, const Rect& place, const Rect& bounds) {
        child.SetAnchors(Vec2(0), Vec2(0));
        child.SetPivot(Vec2(0));
        child.SetAnchoredPosition(place.min - bounds.min);
    }

    /// Canvas units: the hand within the lit control's end, or beside it; the line below the hand, beside the hand
    /// and under the opening, or above or beside the opening.
    static constexpr float kPointerInset = 8;
    static constexpr float kPointerAside = 8;
    static constexpr float kHintBelow = 36;
    static constexpr float kHintBeside = 16;
    static constexpr float kHintAside = 12;
    static constexpr float kHintAbove = 16;

    Ref<Entity> within;
    std::string targetName;
    Ref<Rectangle> opening;
    Ref<Rectangle> pointer;
    Ref<Rectangle> hint;
    /// Whose words the hand and the line keep off: the window that the taught control lies in, when that is not
    /// `within`.
    Ref<Entity> wordsOf;
    /// The control that was last lit, and given the focus.
    Ref<Rectangle> lit;
    std::optional<Placement> own;
};

} // namespace

REGISTER_COMPONENT(PhoneClock);
REGISTER_COMPONENT(SkinTint);
REGISTER_COMPONENT(TutorialSpotlight);

} // namespace quellora
