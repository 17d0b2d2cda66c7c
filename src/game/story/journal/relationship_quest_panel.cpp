// The journal's tab of friendships. The journal knows it only as one of its panels.
#include "engine/ui/image.h"
#include "engine/ui/rectangle.h"
#include "game/story/journal/quest_chain_card.h"
#include "game/story/journal/quest_journal_panel.h"
#include "game/story/quests/quest_npc.h"
#include "game/ui/localization/language_text.h"

namespace quellora {
namespace {

/// The friendship, with a numbered mark wherever a bonus lies.
class RelationshipQuestFriendshipBar final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Required("friendshipBar", friendshipBar);
        fields.Required("buffIconsOnBar", buffIconsOnBar);
        fields.Value("colorFilled", colorFilled);
        fields.Value("colorUnFilled", colorUnFilled);
    }

    // Called on each selection, so every mark is set again, including those that the previous
    // chain used and this one does not.
    void SetUI(const QuestNPCHolder& holder) {
        // A fraction of the bar, on the same scale as the positions it is compared with below.
        const float friendship = holder.GetChainCompletionPercentage();
        friendshipBar->SetFillAmount(friendship);
        const std::vector<float> positions = holder.GetBuffPositions();
        for (size_t k = 0; k < buffIconsOnBar.size(); ++k) {
            buffIconsOnBar[k]->SetActive(k < positions.size());
            // With friendship 0.5 and positions 0.25, 0.5 and 0.75, marks 1 and 2 are reached, as
            // an equal value counts, and mark 3 lies ahead. Any fourth mark is hidden.
            if (k < positions.size()) ShowMark(*buffIconsOnBar[k], k + 1, positions[k], friendship >= positions[k]);
        }
    }

private:
    void ShowMark(Entity& mark, size_t number, float position, bool isReached) const {
        // Equal minimum and maximum anchors pin the mark to a point: a position of 0.25 puts it a
        // quarter along the parent's width, at half its height.
        Rectangle::Of(&mark).SetAnchors({position, 0.5f}, {position, 0.5f});
        mark.Child(0)->SetActive(!isReached);
        mark.Child(1)->SetActive(isReached);
        // Dereferenced without a test, so each mark needs a Label among its children.
        Label& text = *mark.GetInChildren<Label>(true);
        text.SetText(std::to_string(number));
        text.SetColor(isReached ? colorFilled : colorUnFilled);
    }

    Ref<Image> friendshipBar;
    /// Each has its look while ahead as the first child, and its look once reached as the second.
    std::vector<Ref<Entity>> buffIconsOnBar;
    // The number's colour once the mark is reached; the other is for a mark still ahead.
    Color colorFilled;
    Color colorUnFilled;
};

/// What one level of friendship gives. Only the first of its bonuses is named.
class RelationshipQuestBuffListGrid final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Required("lvlText", lvlText);
        fields.Required("buffText", buffText);
    }

    // The index counts from zero and the label from one, so idx 0 reads "Lvl 1".
    void SetUI(size_t idx, const std::vector<QuestStatBuff>& buffs) {
        lvlText->SetText("Lvl " + std::to_string(idx + 1));
        // at() throws on an empty list, so each level passed in must hold at least one bonus.
        const QuestStatBuff& buff = buffs.at(0);
        // Fills "%point%" with value and unit for a bonus in points: a value of 2 with " Slot"
        // gives "2 Slot". For another value type the placeholder becomes empty, so no number is
        // shown.
        const auto show = [&](const char* textID, std::string_view unit) {
            const bool isPoints = buff.valueType == QuestStatBuffValueType::Point;
            buffText->SetStringIDText(textID, {{"%point%", isPoints ? fmt::format("{}{}", buff.value, unit) : ""}});
        };
        if (buff.type == QuestStatBuffTypeEnum::InventorySlot)
            return show("relationship-quest-log-buff-inventory", " Slot");
        if (buff.type == QuestStatBuffTypeEnum::MaxHP) return show("relationship-quest-log-buff-hp", "");
        // Other bonuses use the enumerator's own name as the string ID, so renaming one also
        // changes which text is looked up.
        buffText->SetStringIDText(std::string(EnumName(buff.type)));
    }

private:
    Ref<Label> lvlText;
    Ref<LanguageText> buffText;
};

// Adds the neighbour's name, picture, friendship bar and list of bonuses to the common panel. It
// hooks in through two overrides: SelectQuestChain, which the base reaches on clicks and refreshes
// alike, and DefaultChain.
class RelationshipQuestPanel final : public QuestJournalMainSideQuestPanel {
public:
    void Describe(Fields& fields) override {
        QuestJournalMainSideQuestPanel::Describe(fields);
        fields.Required("npcNameText", npcNameText);
        fields.Required("npcIconImage", npcIconImage);
        fields.Required("friendshipBar", friendshipBar);
        fields.Required("buffListGrid", buffListGrid);
    }

    void SelectQuestChain(const QuestNPCHolder& holder) override {
        npcNameText->SetStringID(holder.questChainStringID);
        npcIconImage->SetSprite(holder.questChainIcon);
        friendshipBar->SetUI(holder);
        const std::vector<std::vector<QuestStatBuff>> buffs = holder.GetBuffList();
        // Level k goes to row k. Rows beyond the last level are hidden, and levels beyond the last
        // row are not shown.
        for (size_t k = 0; k < buffListGrid.size(); ++k) {
            buffListGrid[k]->SetActive(k < buffs.size());
            if (k < buffs.size()) buffListGrid[k]->SetUI(k, buffs[k]);
        }
        // The base records the selection and rebuilds the quest cards; without this call the rest
        // of the tab would stay on the previous chain.
        QuestJournalMainSideQuestPanel::SelectQuestChain(holder);
    }

private:
    /// A finished friendship is still worth looking at.
    QuestChainCard* DefaultChain() const override {
        // Active chains come first, then upcoming ones, and null means there are neither. Only
        // then does the first completed chain serve, and with none of those the result stays null.
        QuestChainCard* ongoing = QuestJournalMainSideQuestPanel::DefaultChain();
        return ongoing || completedCardGroups.empty() ? ongoing : completedCardGroups.front().Get();
    }

    Ref<LanguageText> npcNameText;
    Ref<Image> npcIconImage;
    Ref<RelationshipQuestFriendshipBar> friendshipBar;
    std::vector<Ref<RelationshipQuestBuffListGrid>> buffListGrid;
};

} // namespace

// Registered outside the unnamed namespace but in the same source file, the one place where these
// three types can be named.
REGISTER_COMPONENT(RelationshipQuestFriendshipBar);
REGISTER_COMPONENT(RelationshipQuestBuffListGrid);
REGISTER_COMPONENT(RelationshipQuestPanel);

} // namespace quellora
