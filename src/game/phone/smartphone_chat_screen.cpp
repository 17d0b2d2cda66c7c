#include "game/phone/smartphone_chat_screen.h"

#include "engine/scene/templates.h"
#include "engine/ui/image.h"
#include "engine/ui/rectangle.h"
#include "engine/ui/scroll_view.h"
#include "game/core/objects_to_activate_deactivate.h"
#include "game/ui/notices/top_popup_notifier.h"

namespace quellora {
namespace {

constexpr const char* GENERAL_ID = "smartphone-chat-notif";
constexpr const char* STATUS_GENERAL_ID = "smartphone-notif-status";

} // namespace

REGISTER_COMPONENT(UISmartphoneNotificationChat);
REGISTER_COMPONENT(UISmartphoneNotificationDivider);
REGISTER_COMPONENT(SmartphoneChatScreen);

void UISmartphoneNotificationChat::Describe(Fields& fields) {
    fields.Required("chatUserIcon", chatUserIcon);
    fields.Required("messageIcon", messageIcon);
    fields.Required("messageText", messageText);
    fields.Required("timeText", timeText);
}

void UISmartphoneNotificationChat::SetChat(const Sprite& sender, const NotifyData& notice, const std::string& time) {
    chatUserIcon->SetSprite(sender);
    messageIcon->SetSprite(notice.messageIcon);
    messageIcon->SetActive(static_cast<bool>(notice.messageIcon));
    if (notice.useTextID) {
        messageText->SetStringIDText(notice.textID, notice.substituteText);
    } else {
        messageText->SetLiteral(notice.textID);
    }
    timeText->SetText(time);
}

void UISmartphoneNotificationDivider::Describe(Fields& fields) { fields.Required("dayText", dayText); }

void UISmartphoneNotificationDivider::SetDay(int day) { dayText->SetSubText({"{value}", std::to_string(day)}); }

void SmartphoneChatScreen::Describe(Fields& fields) {
    OpenClosePopUp::Describe(fields);
    fields.Required("deliveryBtn", deliveryBtn);
    fields.Value("generalNotification", generalNotification);
    fields.Value("deliveryNotification", deliveryNotification);
    fields.Required("generalIcon", generalIcon);
    fields.Required("warningIcon", warningIcon);
    fields.Required("deliveryIcon", deliveryIcon);
    fields.Required("topChatParent", topChatParent);
    fields.Required("isiChatParent", isiChatParent);
    fields.Required("chatIcon", chatIcon);
    fields.Required("userNameText", userNameText);
    fields.Required("statusText", statusText);
    fields.Required("generalParent", generalParent);
    fields.Required("deliveryParent", deliveryParent);
    fields.Required("generalSpawn", generalSpawn);
    fields.Required("deliverySpawn", deliverySpawn);
    fields.Required("chatTemplate", chatTemplate);
    fields.Required("dividerTemplate", dividerTemplate);
    fields.Required("emptyHint", emptyHint);
    fields.Operation("OpenChatGeneral", &SmartphoneChatScreen::OpenChatGeneral);
}

void SmartphoneChatScreen::CreateChat(const NotifyData& notice, const std::string& time) {
    const bool isDelivery = notice.type == PopUpType::Delivery;
    const Sprite& sender = isDelivery ? deliveryIcon : notice.type == PopUpType::Warning ? warningIcon : generalIcon;
    Instantiate(chatTemplate, (isDelivery ? deliverySpawn : generalSpawn).Get())->SetChat(sender, notice, time);
    if (!isDelivery) emptyHint->SetActive(false);
}

void SmartphoneChatScreen::CreateDayDivider(bool isGeneral, int day) {
    Instantiate(dividerTemplate, (isGeneral ? generalSpawn : deliverySpawn).Get())->SetDay(day);
}

void SmartphoneChatScreen::OpenMenu() {
    OpenClosePopUp::OpenMenu();
    DeactivateNotification();
    SetConversationShown(false);
    // TODO(DeliveryLaundrySystem): show it while an order is under way.
    deliveryBtn->SetActive(false);
}

void SmartphoneChatScreen::BackBtnPressed() {
    isiChatParent->IsActiveSelf() ? SetConversationShown(false) : CloseMenu();
}

void SmartphoneChatScreen::OpenChatGeneral() {
    SetConversationShown(true);
    chatIcon->SetSprite(generalIcon);
    userNameText->SetStringID(GENERAL_ID);
    statusText->SetStringID(STATUS_GENERAL_ID);
    generalParent->SetActive(true);
    deliveryParent->SetActive(false);
    Rectangle::Of(this).Relayout();
    generalParent->ScrollToBottom();
}

void SmartphoneChatScreen::ActivateNotification(bool isChatGeneral) {
    SetAllActive(generalNotification, isChatGeneral);
    SetAllActive(deliveryNotification, !isChatGeneral);
}

void SmartphoneChatScreen::DeactivateNotification() {
    SetAllActive(generalNotification, false);
    SetAllActive(deliveryNotification, false);
}

void SmartphoneChatScreen::SetConversationShown(bool isShown) {
    topChatParent->SetActive(isShown);
    isiChatParent->SetActive(isShown);
}

} // namespace quellora
