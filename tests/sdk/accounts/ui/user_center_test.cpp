#include "account_dialogs_fixture.h"
#include "engine/base/services.h"
#include "engine/platform/clipboard.h"
#include "engine/platform/links.h"
#include "engine/render/bitmap.h"
#include "engine/timing/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rectangle.h"
#include "engine/ui/text_field.h"
#include "sdk/accounts/ui/account_dialogs.h"
#include "sdk/accounts/ui/auth_ui_controller.h"
#include "sdk/accounts/ui/date_picker_dialog.h"
#include "sdk/accounts/ui/notices.h"
#include "sdk/accounts/ui/picture_picker_dialog.h"
#include "sdk/accounts/ui/ui_factory.h"
#include "sdk/accounts/ui/user_center_presenter.h"
#include "sdk/accounts/ui/visual_element.h"
#include "sdk/accounts/ui/widgets.h"
#include "sdk/accounts/velkor_authentication.h"
#include "sdk/accounts/velkor_authentication_service.h"
#include "sdk/core/sdk_device.h"
#include "sdk/core/velkor.h"
#include "sdk/core/velkor_config.h"
#include "sdk/core/velkor_locale.h"

#include <filesystem>
#include <fstream>

namespace quellora::velkor {
namespace {

/// The user centre of the running SDK against the local server on a free loopback port.
class UserCenterTest : public AccountDialogsFixture {
protected:
    UserCenterPresenter& Start() {
        AccountDialogsFixture::Start();
        return *Velkor::Auth().UIModel()->UserCenter();
    }
    using AccountDialogsFixture::TextOf;
    std::string TextOf(const std::string& name) {
        Entity* element = Query(Velkor::Auth().UIModel()->UserCenter()->View(), name, "Label");
        return element ? element->Get<Label>()->Text() : "<none>";
    }
    /// Displayed, whichever classes it wears.
    bool Shown(const std::string& name) {
        return Query(Velkor::Auth().UIModel()->UserCenter()->View(), name)->IsActiveSelf();
    }
    bool Hidden(const std::string& name) {
        return HasClass(Query(Velkor::Auth().UIModel()->UserCenter()->View(), name), "hide");
    }
    /// Opens the centre and waits for its show flow to end.
    UserCenterPresenter& Open() {
        UserCenterPresenter& centre = *Velkor::Auth().UIModel()->UserCenter();
        Velkor::Auth().UIModel()->ShowUserCenter();
        EXPECT_TRUE(StepUntil([&] { return centre.Visible(); }));
        Step(3);
        return centre;
    }
};

TEST_F(UserCenterTest, AGuestSeesTheCarouselAfterTwoSecondsEvenWhileTheGameStandsStill) {
    UserCenterPresenter& centre = Start();
    Time().SetScale(0);
    Velkor::Auth().UIModel()->ShowUserCenter();
    RunFor(1.5f);
    EXPECT_FALSE(centre.Visible());
    ASSERT_TRUE(StepUntil([&] { return centre.Visible(); }));
    const std::string id = std::to_string(guest->User->Id);
    EXPECT_EQ(TextOf("PlayerName"), "Guest " + id);
    EXPECT_EQ(TextOf("UserIdLabel"), "ID : " + id);
    EXPECT_EQ(TextOf("SDKVersion"), std::string("v") + SdkDevice::kSdkVersion);
    EXPECT_FALSE(Hidden("UserGuestUI"));
    for (const char* name :
         {"AccountList", "StayConnectCompany", "EditProfile", "DeleteAccount", "LogoutAccount", "Line"}) {
        EXPECT_TRUE(Hidden(name)) << name;
    }
    EXPECT_FALSE(Hidden("SwitchProfile"));
    EXPECT_EQ(server->Requests("user/profile-options"), 0);

    // The carousel turns every 3 seconds of real time and wraps; a drag moves one slide, never past the ends.
    const int first = centre.CurrentIndex();
    RunFor(3.05f);
    EXPECT_EQ(centre.CurrentIndex(), (first + 1) % 3);
    EXPECT_NE(TextOf("TextCarousel"), "SuggestionBindText.Content1");
    centre.OnCarouselDragStart({100, 0});
    centre.OnCarouselDragEnd({400, 0});
    centre.OnCarouselDragStart({100, 0});
    centre.OnCarouselDragEnd({400, 0});
    EXPECT_EQ(centre.CurrentIndex(), 0);
    centre.OnCarouselDragStart({400, 0});
    centre.OnCarouselDragEnd({100, 0});
    EXPECT_EQ(centre.CurrentIndex(), 1);

    centre.OnCopyText();
    EXPECT_EQ(Service<Clipboard>().Text(), id);

    centre.OnExitButton();
    EXPECT_FALSE(centre.Visible());
    EXPECT_EQ(Velkor::Auth().UIModel()->Intention, AuthIntention::None);
    Time().SetScale(1);
}

TEST_F(UserCenterTest, TheWholeCentreAndItsCloseButtonStayOnANarrowScreen) {
    UserCenterPresenter& centre = Start();
    // Wide, the window keeps its own size; on a 4:3 or 5:4 screen, whose panel is narrower than the window, it is
    // drawn smaller, whole and in the middle.
    struct Case {
        glm::ivec2 size;
        bool isWholeSize;
    };
    for (const Case& test : {Case{{1280, 720}, true}, Case{{1024, 768}, false}, Case{{800, 600}, false},
                             Case{{1280, 1024}, false}, Case{{3440, 1440}, true}}) {
        SCOPED_TRACE(testing::Message() << test.size.x << "x" << test.size.y);
        Service<Screen>().SetSize(test.size);
        Open();
        const Rect window = OnScreen(*Query(Query(centre.View(), "Root"), "UserCenter"));
        EXPECT_GE(window.min.x, 0);
        EXPECT_GE(window.min.y, 0);
        EXPECT_LE(window.max.x, test.size.x);
        EXPECT_LE(window.max.y, test.size.y);
        EXPECT_NEAR(window.Center().x, test.size.x / 2.0f, 1);
        const float scale = test.size.y / 360.0f;
        EXPECT_EQ(std::abs(window.Width() - 576 * scale) < 1, test.isWholeSize) << window.Width();
        const Rect close = OnScreen(*Query(centre.View(), "ExitButton"));
        EXPECT_GE(close.min.x, window.min.x);
        EXPECT_LE(close.max.x, window.max.x);
        centre.OnExitButton();
        Step(2);
    }
    Service<Screen>().SetSize({1280, 720});
}

TEST_F(UserCenterTest, TheMenuStartsOnItsFirstEntryAndEachEscapeGoesBackOneStep) {
    UserCenterPresenter& centre = Start();
    const auto focused = [&](const char* item) { return QueryComponent<Button>(centre.View(), item)->HasFocus(); };
    // A guest's menu holds the switch alone.
    Open();
    centre.ToggleMoreOptionsMenu();
    EXPECT_TRUE(focused("SwitchProfile"));
    PressEscape();
    EXPECT_TRUE(Hidden("MoreOptionsMenu"));
    EXPECT_TRUE(centre.Visible());
    PressEscape();
    EXPECT_FALSE(centre.Visible());

    MakeEmailAccount("eko@example.com");
    Open();
    centre.ToggleMoreOptionsMenu();
    EXPECT_TRUE(focused("EditProfile"));
    EXPECT_FALSE(focused("SwitchProfile"));
    PressEscape();
    EXPECT_TRUE(Hidden("MoreOptionsMenu"));
    // The nickname takes what is typed at once; one Escape ends that and leaves the form, the next the screen.
    centre.OnEditProfile();
    TypeOnKeyboard("x");
    PressEscape();
    EXPECT_FALSE(centre.IsEditingProfile());
    EXPECT_TRUE(centre.Visible());
    // A choice's open list is a step of its own: Escape closes it alone, then the next one leaves the form.
    centre.OnEditProfile();
    for (const char* choice : {"GenderTF", "CountryTF", "LanguageTF"}) {
        Dropdown* list = QueryComponent<DropdownFieldElement>(centre.View(), choice)->Input();
        list->TakeFocus();
        list->Open();
        Step(2);
        ASSERT_TRUE(list->IsOpen()) << choice;
        PressEscape();
        EXPECT_FALSE(list->IsOpen()) << choice;
        EXPECT_TRUE(centre.IsEditingProfile()) << choice;
        EXPECT_TRUE(list->HasFocus()) << choice;
    }
    PressEscape();
    EXPECT_FALSE(centre.IsEditingProfile());
    EXPECT_TRUE(centre.Visible());
    PressEscape();
    EXPECT_FALSE(centre.Visible());
}

TEST_F(UserCenterTest, AnAccountListsItsLinkedAddressAndConnectsTheOthers) {
    UserCenterPresenter& centre = Start();
    // Seen as the guest first, whom the account then takes over.
    Open();
    centre.OnExitButton();
    VelkorAuthenticationService& accounts = Velkor::Instance().AuthService();
    const CredentialVerification pending = Await(accounts.RegisterWithEmailAsync("gia@example.com", "secret1", {}));
    Await(accounts.VerifyEmailRegistrationAsync(pending.Id, server->Outbox().back().code));
    Velkor::Auth().UIModel()->ShowUserCenter();
    ASSERT_TRUE(StepUntil([&] { return centre.Visible(); }));
    EXPECT_TRUE(Hidden("UserGuestUI"));
    EXPECT_FALSE(Hidden("LogoutAccount"));
    // No nickname yet: "Hello," is followed by the address it signs in with, and the form starts empty.
    EXPECT_EQ(TextOf("PlayerName"), "gia@example.com");
    EXPECT_FALSE(Hidden("StayConnectCompanyName"));
    centre.OnEditProfile();
    EXPECT_EQ(QueryComponent<TextFieldElement>(centre.View(), "NicknameTF")->Value(), "");
    centre.OnBackEditProfile();
    Entity* rows = Query(Query(centre.View(), "AccountList"), "Content");
    ASSERT_EQ(rows->Children().size(), 3u);
    Entity* email = rows->Children()[0];
    EXPECT_EQ(Query(email, "MethodName", "Label")->Get<Label>()->Text(), "Email");
    EXPECT_EQ(Query(email, "UsernameLabel", "Label")->Get<Label>()->Text(), "gia@example.com");
    EXPECT_TRUE(HasClass(Query(email, "ConnectButton"), "hide"));
    Entity* google = rows->Children()[1];
    EXPECT_FALSE(HasClass(Query(google, "ConnectButton"), "hide"));
    EXPECT_TRUE(HasClass(Query(google, "MethodLogo"), "google-logo"));

    // With the legal flag only the e-mail row is listed, from the next opening on.
    const std::map<std::string, bool> flags{{"vnLegalPurposeEnabled", true}};
    Velkor::Auth().UIModel()->SetFlag(&flags);
    centre.OnExitButton();
    Velkor::Auth().UIModel()->ShowUserCenter();
    ASSERT_TRUE(StepUntil([&] { return centre.Visible(); }));
    rows = Query(Query(centre.View(), "AccountList"), "Content");
    StepUntil([&] { return rows->Children().size() == 1; }, 1);
    EXPECT_EQ(rows->Children().size(), 1u);

    // A press outside the open menu closes it; one inside leaves it open.
    centre.ToggleMoreOptionsMenu();
    centre.OnViewClicked(Query(centre.View(), "SwitchProfile"));
    EXPECT_FALSE(Hidden("MoreOptionsMenu"));
    centre.OnViewClicked(Query(centre.View(), "AccountList"));
    EXPECT_TRUE(Hidden("MoreOptionsMenu"));

    // The menu's log out leads to its confirmation, whose cancel comes back here.
    centre.ToggleMoreOptionsMenu();
    EXPECT_FALSE(Hidden("MoreOptionsMenu"));
    centre.OnLogout();
    EXPECT_FALSE(centre.Visible());
    EXPECT_TRUE(Velkor::Auth().UIModel()->LogoutConfirmDialog()->Visible());
}

TEST_F(UserCenterTest, FindMoreOpensThePublishersSiteFromTheSettings) {
    UserCenterPresenter& centre = Start();
    Velkor::Auth().UIModel()->ShowUserCenter();
    ASSERT_TRUE(StepUntil([&] { return centre.Visible(); }));
    Entity* link = Query(centre.View(), "FindMoreLabel");
    const VelkorConfig& shipped = *Velkor::Instance().Config().Velkor;
    EXPECT_EQ(link->Get<Label>()->Text(), "<#3B82F6>" + shipped.WebsiteName + "</color>");
    Button* findMore = link->Get<Button>();
    findMore->Click();
    ASSERT_FALSE(Service<Links>().Opened().empty());
    EXPECT_EQ(Service<Links>().Opened().back(), shipped.WebsiteUrl);

    GlobalConfig config;
    config.Velkor = VelkorConfig{};
    config.Velkor->WebsiteUrl = "https://games.example.org/more";
    config.Velkor->WebsiteName = "games.example.org";
    centre.SetWhitelabel(&config);
    EXPECT_EQ(link->Get<Label>()->Text(), "<#3B82F6>games.example.org</color>");
    findMore->Click();
    EXPECT_EQ(Service<Links>().Opened().back(), "https://games.example.org/more");
    centre.SetWhitelabel(nullptr);
}

TEST_F(UserCenterTest, ALoadThatFailsLeavesTheCentreHiddenAndSaysWhy) {
    UserCenterPresenter& centre = Start();
    UIFactory& ui = Velkor::Instance().UI();
    const auto notice = [&] { return QueryComponent<Label>(ui.Notification()->View(), "MessageName")->Text(); };
    // A refusal of the server: the error's message as it stands, and no screen.
    server->SetBanned(std::to_string(guest->User->Id), true);
    Velkor::Auth().UIModel()->ShowUserCenter();
    ASSERT_TRUE(StepUntil([&] { return server->Requests("user/profile") == 1 && !ui.Loading()->Visible(); }));
    RunFor(2.5f);
    EXPECT_EQ(notice(), "ErrorCode: UserBanned, Message: \"This account has been banned\"");
    EXPECT_FALSE(centre.Visible());
    // The warning line carries the message and, after a line break, where it came from.
    const std::string log = SdkLog();
    EXPECT_NE(
        log.find("ShowAsync: ErrorCode: UserBanned, Message: \"This account has been banned\"\nVelkorException 2202"),
        std::string::npos);

    // No server at all: the retry dialog with the offline message marked for the centre, and still no screen.
    server->Stop();
    Velkor::Auth().UIModel()->ShowUserCenter();
    ASSERT_TRUE(StepUntil([&] { return ui.RetryDialog()->Visible(); }, 20));
    const std::string offline = QueryComponent<Label>(ui.RetryDialog()->View(), "Info")->Text();
    EXPECT_TRUE(offline.ends_with(" [UserCenter]")) << offline;
    EXPECT_GT(offline.size(), std::string(" [UserCenter]").size());
    EXPECT_FALSE(ui.Loading()->Visible());
    EXPECT_FALSE(centre.Visible());
}

} // namespace

namespace {

std::string ValueOf(PresenterBase* screen, const std::string& name) {
    Entity* element = Query(screen->View(), name);
    if (auto* text = element ? element->Get<TextFieldElement>() : nullptr) return text->Value();
    if (auto* choice = element ? element->Get<DropdownFieldElement>() : nullptr) return choice->Value();
    return "<none>";
}
void SetValue(PresenterBase* screen, const std::string& name, const std::string& value) {
    Entity* element = Query(screen->View(), name);
    if (auto* text = element ? element->Get<TextFieldElement>() : nullptr) return text->SetValue(value);
    if (auto* choice = element ? element->Get<DropdownFieldElement>() : nullptr) return choice->SetValue(value);
    ADD_FAILURE() << name;
}
bool ErrorShown(PresenterBase* screen, const std::string& field) {
    Entity* error = Query(Query(screen->View(), field), "error", "Label");
    return error && error->IsActive() && !error->Get<Label>()->Text().empty();
}
/// The picture that an element's "Picture" shows: a packaged one's id, "texture" for a downloaded one, or "".
std::string PictureOf(PresenterBase* screen, const std::string& name) {
    Entity* picture = Query(Query(screen->View(), name), "Picture");
    const Sprite& sprite = picture->Get<Image>()->GetSprite();
    if (!sprite) return "";
    return sprite.Id().empty() ? "texture" : sprite.Id();
}
bool SaveEnabled(PresenterBase* screen) {
    return QueryComponent<Button>(screen->View(), "SaveButton")->IsInteractable();
}

} // namespace

TEST_F(UserCenterTest, ACoPublisherShowsItsOwnLogoNameAndSite) {
    UserCenterPresenter& centre = Start();
    Open();
    GlobalConfig config;
    config.CoPublisher = CoPublisherConfig{"Kestrin JSC", "https://kestrin.example/games", {}, {}};
    centre.SetWhitelabel(&config);
    EXPECT_EQ(TextOf("StayConnectCompanyName"), "Kestrin JSC");
    EXPECT_EQ(Query(centre.View(), "FindMoreLabel")->Get<Label>()->Text(), "kestrin.example/games");
    Entity* logo = Query(centre.View(), "VelkorLogoWithText");
    const Sprite& shown = logo->Get<Image>()->GetSprite();
    EXPECT_EQ(shown.Id(), "sdk/KestrinWhiteLogo");
    EXPECT_TRUE(shown.Exists());
    EXPECT_FALSE(Query(logo, "Brand")->IsActiveSelf());
    Query(centre.View(), "FindMoreLabel")->Get<Button>()->Click();
    EXPECT_EQ(Service<Links>().Opened().back(), "https://kestrin.example/games");
    // Another co-publisher shows the publisher's own logo picture.
    config.CoPublisher->CompanyName = "Other Games";
    centre.SetWhitelabel(&config);
    EXPECT_EQ(logo->Get<Image>()->GetSprite().Id(), "sdk/VelkorLogoWithText");
    EXPECT_TRUE(logo->Get<Image>()->GetSprite().Exists());
    centre.SetWhitelabel(nullptr);
}

TEST_F(UserCenterTest, AnAccountEditsItsProfileWithTheDateDialogAndSavesIt) {
    UserCenterPresenter& centre = Start();
    MakeEmailAccount("gia@example.com");
    UpdateUserRequest kept;
    kept.Nickname = "gia";
    kept.Gender = "female";
    kept.Country = "vn";
    kept.Language = "en";
    Await(Accounts().UpdateUserAsync(kept));
    Open();
    // The form is filled from the account: the gender with a capital, the country whatever the case of its code.
    EXPECT_EQ(ValueOf(&centre, "GenderTF"), "Female");
    EXPECT_EQ(ValueOf(&centre, "CountryTF"), "Vietnam");
    EXPECT_EQ(ValueOf(&centre, "LanguageTF"), "English");
    EXPECT_EQ(ValueOf(&centre, "BirthdateTF"), "");
    EXPECT_FALSE(Shown("EditProfileBox"));

    centre.OnEditProfile();
    EXPECT_TRUE(centre.IsEditingProfile());
    EXPECT_TRUE(Shown("EditProfileBox"));
    EXPECT_FALSE(Shown("PlayerName"));
    EXPECT_EQ(TextOf("UserIdLabel"), "ID : Edit profile");
    EXPECT_EQ(QueryComponent<Label>(centre.View(), "UserIdLabel")->FontSize(), 16);
    EXPECT_EQ(ValueOf(&centre, "NicknameTF"), "gia");
    EXPECT_EQ(PictureOf(&centre, "ProfileImage"), "sdk/EditProfileImage");
    EXPECT_FALSE(SaveEnabled(&centre));
    // The nickname has the focus: what is typed at once, with no click first, goes to its end.
    TypeOnKeyboard("2");
    PressKey(Key::Enter);
    EXPECT_EQ(ValueOf(&centre, "NicknameTF"), "gia2");
    EXPECT_TRUE(SaveEnabled(&centre));

    // Every failing field shows its error at once, and nothing is sent.
    SetValue(&centre, "NicknameTF", "");
    SetValue(&centre, "CountryTF", "Select Country");
    SetValue(&centre, "LanguageTF", "Select Language");
    const int saves = server->Requests("user/profile");
    centre.OnSaveEditProfile();
    Step(3);
    EXPECT_TRUE(ErrorShown(&centre, "NicknameTF"));
    EXPECT_TRUE(ErrorShown(&centre, "CountryTF"));
    EXPECT_TRUE(ErrorShown(&centre, "LanguageTF"));
    EXPECT_TRUE(centre.IsEditingProfile());
    EXPECT_EQ(server->Requests("user/profile"), saves);
    // The form keeps its place: the profile block does not come back beside it.
    EXPECT_TRUE(Hidden("UserProfile"));
    EXPECT_FALSE(Shown("PlayerName"));

    // The date dialog opens at 1 January 2000 for an empty field, once; Escape leaves it without a date.
    Query(centre.View(), "BirthdateContainer")->Get<Button>()->Click();
    DatePickerDialogPresenter* dates = DatePickerDialogPresenter::Current();
    ASSERT_NE(dates, nullptr);
    EXPECT_TRUE(dates->Visible());
    EXPECT_EQ(dates->Date(), (CalendarDate{2000, 1, 1}));
    dates->Step(2, 5);
    Query(centre.View(), "BirthdateContainer")->Get<Button>()->Click();
    EXPECT_EQ(dates->Date(), (CalendarDate{2005, 1, 1}));
    PressEscape();
    EXPECT_FALSE(dates->Visible());
    EXPECT_TRUE(centre.IsEditingProfile());
    EXPECT_EQ(ValueOf(&centre, "BirthdateTF"), "");
    Query(centre.View(), "BirthdateContainer")->Get<Button>()->Click();
    ASSERT_TRUE(dates->Visible());
    dates->Step(0, 4);
    dates->Step(1, 2);
    dates->Step(2, -10);
    QueryComponent<Button>(dates->View(), "DoneButton")->Click();
    EXPECT_EQ(ValueOf(&centre, "BirthdateTF"), "05/03/1990");

    SetValue(&centre, "NicknameTF", "Gia");
    SetValue(&centre, "GenderTF", "Male");
    SetValue(&centre, "CountryTF", "Indonesia");
    SetValue(&centre, "LanguageTF", "English");
    EXPECT_TRUE(SaveEnabled(&centre));
    QueryComponent<Button>(centre.View(), "SaveButton")->Click();
    ASSERT_TRUE(StepUntil([&] { return !centre.IsEditingProfile(); }));
    EXPECT_TRUE(StepUntil([] {
        return QueryComponent<Label>(Velkor::Instance().UI().Notification()->View(), "MessageName")->Text() ==
               "Update profile successfully";
    }));
    EXPECT_EQ(TextOf("PlayerName"), "Gia");
    const User saved = Await(Accounts().GetUserAsync());
    EXPECT_EQ(saved.Nickname, "Gia");
    EXPECT_EQ(saved.Gender, "male");
    EXPECT_EQ(saved.Country, "ID");
    ASSERT_TRUE(saved.DateOfBirth);
    EXPECT_EQ(saved.DateOfBirth->substr(0, 19), "1990-03-05T00:00:00");
    // The save reloads the screen, which fills the form from the account again.
    ASSERT_TRUE(StepUntil([&] { return ValueOf(&centre, "BirthdateTF") == "05/03/1990" && centre.Visible(); }));
    EXPECT_EQ(ValueOf(&centre, "CountryTF"), "Indonesia");
}

TEST_F(UserCenterTest, ANewPictureShowsInTheFormAndBecomesTheAvatarOnlyOnceSaved) {
    UserCenterPresenter& centre = Start();
    MakeEmailAccount("ria@example.com");
    const std::filesystem::path pictures = folder.Path() / "Pictures";
    std::filesystem::create_directories(pictures);
    const std::vector<uint8_t> png = Bitmap(8, 8, Pixel(200, 80, 40, 255)).EncodePng();
    std::ofstream(pictures / "me.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
    std::ofstream(pictures / "notes.txt") << "not a picture";
    PicturePickerDialogPresenter::Folders() = {pictures};
    Open();
    EXPECT_EQ(PictureOf(&centre, "PlayerAvatar"), "sdk/DefaultAvatar");

    centre.OnEditProfile();
    EXPECT_EQ(PictureOf(&centre, "PlayerAvatar"), "sdk/EditProfileImage");
    QueryComponent<Button>(centre.View(), "ChangePictureButton")->Click();
    ASSERT_TRUE(StepUntil([] { return PicturePickerDialogPresenter::IsBusy(); }));
    PicturePickerDialogPresenter* picker = PicturePickerDialogPresenter::Current();
    ASSERT_EQ(picker->Pictures().size(), 1u);
    // Cancelling picks nothing; the list can be opened again.
    picker->Cancel();
    EXPECT_FALSE(PicturePickerDialogPresenter::IsBusy());
    EXPECT_FALSE(centre.NewProfileUrl());
    QueryComponent<Button>(centre.View(), "ChangePictureButton")->Click();
    ASSERT_TRUE(StepUntil([] { return PicturePickerDialogPresenter::IsBusy(); }));
    QueryComponent<Button>(picker->View(), "PictureItem")->Click();
    ASSERT_TRUE(StepUntil([&] { return PictureOf(&centre, "ProfileImage") == "texture"; }));
    EXPECT_TRUE(SaveEnabled(&centre));
    ASSERT_TRUE(centre.NewProfileUrl());
    const std::string uploaded = *centre.NewProfileUrl();

    // Back without a save: the upload is dropped from view and from the next save; the avatar is the account's.
    centre.OnBackEditProfile();
    EXPECT_EQ(PictureOf(&centre, "PlayerAvatar"), "sdk/DefaultAvatar");
    EXPECT_NE(PictureOf(&centre, "ProfileImage"), "texture");
    EXPECT_FALSE(centre.NewProfileUrl() && !centre.NewProfileUrl()->empty());
    EXPECT_TRUE(Shown("PlayerName"));

    // A file that is not there is a failure notice, and the previous address stays.
    Await(centre.FileUploader((folder.Path() / "gone.png").string()));
    EXPECT_FALSE(centre.NewProfileUrl() && !centre.NewProfileUrl()->empty());

    centre.OnEditProfile();
    Await(centre.FileUploader((pictures / "me.png").string()));
    ASSERT_TRUE(StepUntil([&] { return PictureOf(&centre, "ProfileImage") == "texture"; }));
    SetValue(&centre, "NicknameTF", "Ria");
    SetValue(&centre, "CountryTF", "Singapore");
    SetValue(&centre, "LanguageTF", "English");
    QueryComponent<Button>(centre.View(), "SaveButton")->Click();
    ASSERT_TRUE(StepUntil([&] { return !centre.IsEditingProfile(); }));
    const User saved = Await(Accounts().GetUserAsync());
    ASSERT_TRUE(saved.PictureUrl);
    EXPECT_NE(*saved.PictureUrl, uploaded);
    EXPECT_EQ(saved.PictureUrl->rfind(server->Origin() + "/pictures/", 0), 0u);
    // The reload downloads the saved picture as the avatar.
    ASSERT_TRUE(StepUntil([&] { return centre.Visible() && PictureOf(&centre, "PlayerAvatar") == "texture"; }));
}

} // namespace quellora::velkor
