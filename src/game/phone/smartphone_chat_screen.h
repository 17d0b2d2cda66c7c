#pragma once

#include "engine/ui/sprite.h"
#include "game/ui/screens/open_close_pop_up.h"

namespace quellora {

class Button;
class DeliveryLaundryUiStatusPanel;
class Image;
class Label;
class LanguageText;
class ScrollView;
struct NotifyData;

/// One message of a conversation.
class UISmartphoneNotificationChat final : public Component {
public:
    void Describe(Fields& fields) override;

    void SetChat(const Sprite& sender, const NotifyData& notice, const std::string& time);

private:
    Ref<Image> chatUserIcon;
    Ref<Image> messageIcon;
    Ref<LanguageText> messageText;
    Ref<Label> timeText;
};

class UISmartphoneNotificationDivider final : public Component {
public:
    void Describe(Fields& fields) override;

    void SetDay(int day);

private:
    /// Its text has a "{value}".
    Ref<LanguageText> dayText;
};

/// One picture answer to the driver's question.
class PhoneDeliveryAskingDirectionOptionsUi final : public Component {
public:
    void Describe(Fields& fields) override;

    /// A copy of the template takes the place of the picture shown.
    void SetIcon(const Entity* iconTemplate);
    Button* Btn() const { return btn; }
    Entity* CurrSpawnedIcon() const { return currSpawnedIcon; }

private:
    Ref<Entity> iconParent;
    Ref<Button> btn;
    Ref<Entity> currSpawnedIcon;
};

/// The chat app: every banner of this visit to the scene, as a message with its time. It is not saved.
class SmartphoneChatScreen final : public OpenClosePopUp {
public:
    void Describe(Fields& fields) override;

    void CreateChat(const NotifyData& notice, const std::string& time);
    void CreateDayDivider(bool isGeneral, int day);

    void OpenMenu() override;
    /// Leaves the conversation first.
    void BackBtnPressed() override;
    void OpenChatGeneral();
    void ActivateNotification(bool isChatGeneral);
    void DeactivateNotification();
    /// Only while an order is under way.
    void OpenChatDelivery();
    /// The driver asks the way: three pictures, of which one is the customer's.
    void SetDeliveryAskingDirection();
    void OnClickAskingDirectionBtn(int option);
    /// The order has ended.
    void ResetDeliveryAskedDirection();
    void SetAllDeliveryDirectionBtn(bool interactable);

    bool DeliveryHasAskedDirection() const { return deliveryHasAskedDirection; }
    bool DeliveryHasAnswered() const { return deliveryHasAnswered; }
    const std::vector<Ref<PhoneDeliveryAskingDirectionOptionsUi>>& DeliveryAskingDirectionOptions() const {
        return deliveryAskingDirectionOptions;
    }

private:
    void OnUpdate() override;
    void SetConversationShown(bool isShown);
    void AnswerDirection(bool isCorrect);

    Ref<Entity> deliveryBtn;
    std::vector<Ref<Entity>> generalNotification;
    std::vector<Ref<Entity>> deliveryNotification;
    Sprite generalIcon;
    Sprite warningIcon;
    Sprite deliveryIcon;

    /// The open conversation's header and its body.
    Ref<Entity> topChatParent;
    Ref<Entity> isiChatParent;
    Ref<Image> chatIcon;
    Ref<LanguageText> userNameText;
    Ref<LanguageText> statusText;

    Ref<ScrollView> generalParent;
    Ref<ScrollView> deliveryParent;
    Ref<Entity> generalSpawn;
    Ref<Entity> deliverySpawn;
    Ref<UISmartphoneNotificationChat> chatTemplate;
    Ref<UISmartphoneNotificationDivider> dividerTemplate;
    /// Stands in for the general messages until there is one.
    Ref<Entity> emptyHint;

    Ref<DeliveryLaundryUiStatusPanel> deliveryStatusPanel;
    Ref<Entity> deliveryAskingDirectionPanel;
    Ref<Entity> deliveryAskingDirectionOptionPanel;
    Ref<Entity> deliveryAskingDirectionResponsePanel;
    std::vector<Ref<PhoneDeliveryAskingDirectionOptionsUi>> deliveryAskingDirectionOptions;
    Ref<LanguageText> deliveryAskingDirectionResponseText;
    Ref<Entity> correctAnswerResponse;
    Ref<Entity> wrongAnswerResponse;
    bool deliveryHasAskedDirection = false;
    bool deliveryHasAnswered = false;
};

} // namespace quellora
