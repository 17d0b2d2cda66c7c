/*
 * Runs VelkorAuthenticationService through whole account lives: guest sign-in, registration,
 * binding, logout, switching, password reset, profile changes and deletion. Most requests go over
 * real HTTP to a publisher server started by the fixture, while the last test swaps in canned
 * replies. Await() drives the event loop by hand until a task ends, and CodeOf() turns a failure
 * into its number. The tests then compare three views of the same step: what the service returns,
 * what the server counted or mailed, and which events and token were left behind. A second Make()
 * over the same folder and store plays the part of a restarted game.
 */
#include "../core/net/fake_transport.h"
#include "../core/sdk_test.h"
#include "engine/base/json.h"
#include "engine/base/services.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/preferences.h"
#include "publisher/publisher_server.h"
#include "sdk/accounts/velkor_authentication_service.h"
#include "sdk/core/events/event_sender.h"
#include "sdk/core/net/http_transport.h"
#include "sdk/core/net/velkor_exception.h"
#include "sdk/core/sdk_device.h"

#include <chrono>
#include <fstream>
#include <thread>

namespace quellora::velkor {
namespace {

constexpr const char* kBundle = "com.tovanel.quellora";

/// Keeps the events and the identity that the service hands over.
class RecordingSender final : public IEventSender {
public:
    void Send(const std::string& name, Data data) override { events.emplace_back(name, std::move(data)); }
    // Keeps the two ids and the provider and ignores the other properties. A missing id is stored
    // as 0 and a missing provider as an empty string.
    void SetProperties(std::optional<std::int64_t> userId, std::optional<std::int64_t> playerId,
                       std::optional<std::int64_t>, std::optional<std::string> provider, std::optional<std::int64_t>,
                       std::optional<std::int64_t>, std::optional<std::string>, std::optional<std::string>,
                       std::optional<bool>) override {
        identity = {userId.value_or(0), playerId.value_or(0)};
        this->provider = provider.value_or("");
    }
    void Flush() override {}

    // Reading empties the log, so a call returns the events since the previous call. Tests also
    // call it just to drop events that a setup step produced, and must read sender.events before
    // calling it when they need an event's data.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& [name, data] : events) names.push_back(name);
        events.clear();
        return names;
    }

    std::vector<std::pair<std::string, Data>> events;
    std::pair<std::int64_t, std::int64_t> identity;
    std::string provider;
};

/// The service against the local publisher server on a free loopback port, over the real transport.
class AuthenticationServiceTest : public SdkTest {
protected:
    AuthenticationServiceTest() {
        // The flag is removed before a service exists, so a value left in the preferences by an
        // earlier run cannot influence the test.
        Service<Preferences>().DeleteKey("VelkorAccountContainer.UseFallback");
        SdkDevice& device = SdkDevice::Current();
        // The device is shared global state. Its data folder has to point at the temporary folder
        // before Make() is called, since StoredToken() looks for the access token under that
        // folder.
        device.dataFolder = folder.Path();
        device.deviceId = "device-1";
        device.bundleId = kBundle;
        // Port 0 lets the system pick a free port. The number is known only after Start(), so the
        // base address is taken from Origin() when a service is made and not earlier.
        options.port = 0;
        options.database = folder.Path() / "publisher.db";
        server = std::make_unique<publisher::PublisherServer>(options);
        EXPECT_TRUE(server->Start());
        SetTransport(MakeCurlTransport(loop));
    }
    // The transport is global and was built on this fixture's loop, so it is taken out before the
    // members and the loop go away.
    ~AuthenticationServiceTest() override { SetTransport(nullptr); }

    // Every service made here shares the account store, the data folder and the event sender but
    // starts with no memory of its own. That is what makes a second call behave like a new run of
    // the game on the same device.
    std::unique_ptr<VelkorAuthenticationService> Make() {
        return std::make_unique<VelkorAuthenticationService>(server->Origin() + "/api/v1", "quellora-desktop", &store,
                                                             nullptr, kBundle, &sender);
    }

    // Nothing else turns the loop, so a task can only advance while this function updates it. The
    // short sleep leaves time for the server's reply, and the 20 second limit turns a hung request
    // into a test failure. An exception held by the task comes out of Get() and reaches the
    // caller.
    template <class T>
    T Await(Task<T> task) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!task.IsDone() && std::chrono::steady_clock::now() < until) {
            loop.Update(0.005, 0.005);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(task.IsDone());
        if constexpr (std::is_void_v<T>) {
            task.Get();
        } else {
            return task.Get();
        }
    }

    /// The code of the failure, or 0 when the task succeeds.
    template <class T>
    std::int32_t CodeOf(Task<T> task, std::string* message = nullptr) {
        // Only VelkorException is turned into a number. Another exception type passes through and
        // fails the test, and on success the message keeps whatever an earlier call wrote into it.
        try {
            Await(std::move(task));
        } catch (const VelkorException& error) {
            if (message) *message = error.what();
            return error.ErrorCode;
        }
        return 0;
    }

    // Takes the newest mail, so it must be read before another request sends one, and the outbox
    // must not be empty.
    std::string LastCode() const { return server->Outbox().back().code; }
    // Opens the protected storage afresh instead of asking the service, so it shows what was
    // really written to disk. The token lives under "protected", apart from the account rows under
    // "shared". A missing token reads as an empty string.
    std::string StoredToken() const {
        return ProtectedStorage(folder.Path() / "protected").Get("VelkorAccessToken").value_or("");
    }

    DataFolder folder;
    publisher::ServerOptions options;
    std::unique_ptr<publisher::PublisherServer> server;
    // Initialised from the folder's path, so it has to be declared after the folder. Members are
    // destroyed in reverse order, which also lets the server go before the folder that holds its
    // database.
    ProtectedAccountStore store{ProtectedStorage(folder.Path() / "shared")};
    RecordingSender sender;
};

TEST_F(AuthenticationServiceTest, ANewDeviceSignsInAsAGuestAndKeepsItAcrossRestarts) {
    auto service = Make();
    const AccountPtr guest = Await(service->AuthenticateAsync());
    ASSERT_NE(guest, nullptr);
    EXPECT_TRUE(guest->IsGuest());
    EXPECT_EQ(guest->DisplayName(), "Guest " + std::to_string(guest->User->Id));
    EXPECT_EQ(guest->Player->BundleId, kBundle);
    // A first sign-in reports both events. The later calls, which find an account already there,
    // report only account_detected.
    EXPECT_EQ(sender.Names(), (std::vector<std::string>{"account_authenticated", "account_detected"}));
    EXPECT_EQ(sender.identity, std::pair(guest->User->Id, guest->Player->Id));
    EXPECT_EQ(StoredToken(), guest->Player->AccessToken);

    // Signed in in this run: no request.
    Await(service->AuthenticateAsync());
    EXPECT_EQ(sender.Names(), (std::vector<std::string>{"account_detected"}));
    // The server's counters cover both calls so far: one guest login from the first and nothing
    // from the second.
    EXPECT_EQ(server->Requests("auth/guest/login"), 1);
    EXPECT_EQ(server->Requests("auth/token-exchange"), 0);

    auto restarted = Make();
    const AccountPtr again = Await(restarted->AuthenticateAsync());
    EXPECT_EQ(again->User->Id, guest->User->Id);
    EXPECT_EQ(again->Player->Id, guest->Player->Id);
    // A new service has a stored account but has not confirmed it in this run, so it exchanges the
    // stored token once instead of creating another guest.
    EXPECT_EQ(server->Requests("auth/token-exchange"), 1);
    EXPECT_EQ(sender.Names(), (std::vector<std::string>{"account_detected"}));
    // The exchange gave a new token, which is the one kept.
    EXPECT_NE(again->Player->AccessToken, guest->Player->AccessToken);
    EXPECT_EQ(StoredToken(), again->Player->AccessToken);
}

TEST_F(AuthenticationServiceTest, ARefusedExchangeIsTriedAgainRatherThanTakenAsSignedIn) {
    // The temporary service lives until the end of the full expression, so it outlasts the task
    // that Await() is driving.
    const AccountPtr guest = Await(Make()->AuthenticateAsync());
    server->SetBanned(std::to_string(guest->User->Id), true);
    auto restarted = Make();
    sender.Names();
    EXPECT_EQ(CodeOf(restarted->AuthenticateAsync()), 2202);
    // The second call has to reach the server again, which the count of 2 proves. If the first
    // refusal had marked the run as signed in, this call would succeed without a request.
    EXPECT_EQ(CodeOf(restarted->AuthenticateAsync()), 2202);
    EXPECT_EQ(server->Requests("auth/token-exchange"), 2);
    EXPECT_TRUE(sender.Names().empty());
}

TEST_F(AuthenticationServiceTest, AGuestRegistersBindsLogsOutAndSwitchesBack) {
    auto service = Make();
    std::string message;
    // Both refusals below carry code 3003, so the message is what tells them apart: first there is
    // no token at all, then there is one but it belongs to a guest.
    EXPECT_EQ(CodeOf(service->LinkWithEmailAsync("a@b.co", "secret1"), &message), 3003);
    EXPECT_NE(message.find("Missing access token"), std::string::npos) << message;
    const AccountPtr guest = Await(service->AuthenticateAsync());
    EXPECT_EQ(CodeOf(service->LinkWithEmailAsync("a@b.co", "secret1"), &message), 3003);
    EXPECT_NE(message.find("Guest account cannot link email"), std::string::npos) << message;
    // Five characters, one below the minimum of six. The later "secret1" has seven and is
    // accepted.
    EXPECT_EQ(CodeOf(service->RegisterWithEmailAsync("ann@example.com", "12345", std::nullopt), &message), 2005);
    EXPECT_NE(message.find("Password is too short. Minimum 6 character"), std::string::npos) << message;

    // The address is typed in mixed case and the mail goes out to the lower-case form, which is
    // also the form used to sign in further down.
    const CredentialVerification pending =
        Await(service->RegisterWithEmailAsync("Ann@Example.com", "secret1", std::nullopt));
    ASSERT_FALSE(server->Outbox().empty());
    EXPECT_EQ(server->Outbox().back().to, "ann@example.com");
    const std::string code = LastCode();
    EXPECT_EQ(code.size(), 6u);
    // If the real code happens to be 000000, 111111 is sent instead, so the wrong code can never
    // match by chance. The same pending id is used again afterwards, which shows that one wrong
    // try does not end the registration.
    EXPECT_EQ(CodeOf(service->BeginVerifyEmailRegistrationAsync(pending.Id, code == "000000" ? "111111" : "000000"),
                     &message),
              2022);
    EXPECT_NE(message.find("The verification code is invalid"), std::string::npos);
    // The new account has no player in this game yet, so the guest can be bound to it.
    const PlayerToken target = Await(service->BeginVerifyEmailRegistrationAsync(pending.Id, code));
    // This step verifies the address and returns a token but signs nobody in. The guest is still
    // the recent account, and that is what the binding below needs.
    EXPECT_EQ(target.Player, nullptr);
    EXPECT_EQ(service->RecentAccount()->User->Id, guest->User->Id);
    sender.Names();

    const AccountPtr bound = Await(service->BindGuestAndLoginAsync(target));
    EXPECT_EQ(bound->User->Id, target.User->Id);
    // Binding moves the guest's player over to the e-mail user: the user id changes while the
    // player id, and with it the game progress it stands for, stays the same.
    EXPECT_EQ(bound->Player->Id, guest->Player->Id);
    EXPECT_FALSE(bound->IsGuest());
    EXPECT_EQ(bound->DisplayName(), "ann@example.com");
    EXPECT_EQ(sender.Names(), (std::vector<std::string>{"account_bound", "account_bound_by_email"}));
    EXPECT_EQ(sender.provider, "email");

    // Logging out is a new guest; the e-mail account stays on the device.
    const AccountPtr newGuest = Await(service->LogoutAsync());
    EXPECT_TRUE(newGuest->IsGuest());
    EXPECT_NE(newGuest->User->Id, guest->User->Id);
    // Two entries and not three, because the first guest gave way to the account it was bound to.
    // The recent account comes first, so index 1 is the e-mail account.
    ASSERT_EQ(service->AccountList().size(), 2u);
    EXPECT_TRUE(service->AccountList()[0]->IsRecent);
    EXPECT_EQ(service->AccountList()[0]->User->Id, newGuest->User->Id);

    sender.Names();
    Await(service->SwitchAccountAsync(*service->AccountList()[1]));
    EXPECT_EQ(service->RecentAccount()->User->Id, target.User->Id);
    EXPECT_EQ(sender.Names(), (std::vector<std::string>{"account_switched"}));

    UserBundle stranger;
    stranger.User = std::make_shared<User>();
    stranger.User->Id = 42;
    // Switching works only between accounts already on the device. An unknown user is refused by
    // id and the recent account stays as it is.
    EXPECT_EQ(CodeOf(service->SwitchAccountAsync(stranger), &message), 3003);
    EXPECT_NE(message.find("User 42 not found in account list"), std::string::npos);

    EXPECT_EQ(CodeOf(service->LoginWithEmailAsync("ann@example.com", "wrong-one")), 2001);
    // The e-mail account is already the recent one after the switch, so signing in to it again
    // must leave the stored token unchanged.
    const std::string before = StoredToken();
    const AccountPtr loggedIn = Await(service->LoginWithEmailAsync("ann@example.com", "secret1"));
    EXPECT_EQ(loggedIn->User->Id, target.User->Id);
    EXPECT_EQ(StoredToken(), before);
    // The log was last emptied after the switch, so this list also proves that the refused switch
    // and the wrong password sent no event.
    EXPECT_EQ(sender.Names(), (std::vector<std::string>{"account_authenticated", "account_authenticated_by_email"}));
}

TEST_F(AuthenticationServiceTest, ASignedInGuestMeetsAnAccountThatAlreadyPlays) {
    auto service = Make();
    const CredentialVerification pending = Await(service->RegisterWithEmailAsync("bo@example.com", "secret1", {}));
    // Unlike the Begin variant in the test above, this call completes the sign-in and gives the
    // account a player in this game.
    const AccountPtr created = Await(service->VerifyEmailRegistrationAsync(pending.Id, LastCode()));
    EXPECT_EQ(sender.Names(), (std::vector<std::string>{"account_created", "account_created_by_email"}));
    ASSERT_NE(created->Player, nullptr);
    Await(service->LogoutAsync());
    // A token without a user or player gives nothing to bind to, so it is refused.
    EXPECT_EQ(CodeOf(service->BindGuestAndLoginAsync(PlayerToken{})), 3003);
    const PlayerToken existing = Await(service->GetEmailLoginTokenAsync("bo@example.com", "secret1"));
    // A filled player tells the caller that the account already plays this game. After a fresh
    // registration the same field was null, and the guest could be bound.
    ASSERT_NE(existing.Player, nullptr);
    EXPECT_EQ(existing.Player->Id, created->Player->Id);
    // Only looked at: the guest stays signed in.
    EXPECT_TRUE(service->RecentAccount()->IsGuest());
}

TEST_F(AuthenticationServiceTest, AnAccountOfAnotherGameOnTheDeviceSignsInHereWithAPlayerOfItsOwn) {
    // Another of the publisher's games on the device, sharing the account rows.
    auto other = std::make_unique<VelkorAuthenticationService>(server->Origin() + "/api/v1", "quellora-desktop", &store,
                                                               nullptr, "com.tovanel.other", &sender);
    const CredentialVerification pending = Await(other->RegisterWithEmailAsync("di@example.com", "secret1", {}));
    const AccountPtr there = Await(other->VerifyEmailRegistrationAsync(pending.Id, LastCode()));
    sender.Names();

    auto service = Make();
    const AccountPtr here = Await(service->AuthenticateAsync());
    // The account row left by the other game is enough to sign in: one token exchange replaces the
    // guest login that an empty device would need.
    EXPECT_EQ(server->Requests("auth/guest/login"), 0);
    EXPECT_EQ(server->Requests("auth/token-exchange"), 1);
    EXPECT_EQ(here->User->Id, there->User->Id);
    // The user is common to both games but a player belongs to one bundle, so a second player
    // appears and the user then lists two.
    EXPECT_NE(here->Player->Id, there->Player->Id);
    EXPECT_EQ(here->Player->BundleId, kBundle);
    EXPECT_EQ(here->PlayerAccounts.size(), 2u);
    EXPECT_EQ(sender.Names(), (std::vector<std::string>{"account_detected"}));
}

TEST_F(AuthenticationServiceTest, APasswordIsResetByTheCodeAndTheDeviceStaysAsItWas) {
    auto service = Make();
    const CredentialVerification pending = Await(service->RegisterWithEmailAsync("cy@example.com", "secret1", {}));
    Await(service->VerifyEmailRegistrationAsync(pending.Id, LastCode()));
    const AccountPtr guest = Await(service->LogoutAsync());
    // Kept to show later that a reset for another account does not touch the guest's token.
    const std::string token = StoredToken();
    sender.Names();

    const CredentialVerification reset = Await(service->RequestResetPasswordAsync("cy@example.com"));
    EXPECT_EQ(CodeOf(service->ConfirmResetPasswordAsync(reset.Id, "abcdef", "better1")), 2022);
    // The reset id still works after the wrong code. The failed try adds no event either, since
    // the list below holds just the request and the completion.
    Await(service->ConfirmResetPasswordAsync(reset.Id, LastCode(), "better1"));
    EXPECT_EQ(sender.Names(), (std::vector<std::string>{"reset_password_requested", "reset_password_completed"}));
    EXPECT_EQ(service->RecentAccount()->User->Id, guest->User->Id);
    EXPECT_EQ(StoredToken(), token);
    EXPECT_EQ(CodeOf(service->LoginWithEmailAsync("cy@example.com", "secret1")), 2001);
    // CodeOf() gives 0 for success, so the new password works where the old one has just been
    // refused with 2001.
    EXPECT_EQ(CodeOf(service->LoginWithEmailAsync("cy@example.com", "better1")), 0);
}

TEST_F(AuthenticationServiceTest, TheProfileIsSavedRefreshedSyncedAndTheAccountDeleted) {
    auto service = Make();
    EXPECT_EQ(CodeOf(service->GetUserAsync()), 3003);
    const AccountPtr guest = Await(service->AuthenticateAsync());
    sender.Names();

    UpdateUserRequest update;
    update.Nickname = "Nia";
    update.DateOfBirth = 636595200000; // 1990-03-05
    update.Language = "id";
    Await(service->UpdateUserAsync(update));
    // Saving takes two requests: the profile itself and then a token exchange, the first in this
    // test because a guest login needs none. The recent account shows the new nickname afterwards,
    // and the stored token has to match that account's token.
    EXPECT_EQ(server->Requests("user/profile"), 1);
    EXPECT_EQ(server->Requests("auth/token-exchange"), 1);
    EXPECT_EQ(service->RecentAccount()->User->Nickname, "Nia");
    EXPECT_EQ(service->RecentAccount()->DisplayName(), "Nia");
    EXPECT_EQ(StoredToken(), service->RecentAccount()->Player->AccessToken);
    ASSERT_EQ(sender.events.size(), 1u);
    EXPECT_EQ(sender.events[0].first, "profile_updated");
    EXPECT_EQ(sender.events[0].second["new_language"].Text(), "id");
    // The event names only the fields that were set. No country was given, so its key is absent
    // rather than empty.
    EXPECT_FALSE(sender.events[0].second.Has("new_country"));
    sender.Names();
    const User profile = Await(service->GetUserAsync());
    // Only the first ten characters are compared, so the test depends on the date and not on how
    // the time part is written.
    EXPECT_EQ(profile.DateOfBirth.value_or("").substr(0, 10), "1990-03-05");

    const ProfileOptionData choices = Await(service->GetProfileOptions());
    EXPECT_EQ(choices.Languages.size(), 3u);

    const std::filesystem::path picture = folder.Path() / "me.png";
    // The eight-byte PNG signature and some filler pass as a picture for the upload. Binary mode
    // keeps the line ending bytes inside the signature from being translated on platforms that do
    // so.
    std::ofstream(picture, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n", 8) << "pixels";
    const std::optional<std::string> url = Await(service->FileUploader(picture.string()));
    ASSERT_TRUE(url.has_value());
    EXPECT_TRUE(url->starts_with(server->Origin() + "/pictures/")) << *url;
    // A missing file is reported with its full path. The upload count stays at 1 after this, so
    // the failure comes before a request is made.
    try {
        Await(service->FileUploader((folder.Path() / "none.png").string()));
        ADD_FAILURE() << "a missing file uploads nothing";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "File not found at " + (folder.Path() / "none.png").string());
    }
    EXPECT_EQ(server->Requests("user/profile-image"), 1);

    PlayerAccountData role;
    role.IngameRoleId = "cloud-7";
    Await(service->UpdatePlayerAccountAsync(role));
    ASSERT_EQ(sender.events.size(), 1u);
    EXPECT_EQ(sender.events[0].first, "role_updated");
    EXPECT_EQ(sender.events[0].second["ingame_role_id"].Text(), "cloud-7");
    EXPECT_FALSE(sender.events[0].second.Has("ingame_username"));
    sender.Names();

    std::shared_ptr<Player> deleted;
    // The callback receives the player that was removed, so a listener can still read its id
    // although the account list is empty by then.
    service->SubscribeAccountDeleted([&deleted](const std::shared_ptr<Player>& player) { deleted = player; });
    Await(service->DeletePlayerAccountAsync());
    ASSERT_NE(deleted, nullptr);
    EXPECT_EQ(deleted->Id, guest->Player->Id);
    EXPECT_EQ(sender.Names(), (std::vector<std::string>{"account_deleted"}));
    EXPECT_TRUE(service->AccountList().empty());
    // With no account left on the device, signing in starts over and yields a different player.
    const AccountPtr next = Await(service->AuthenticateAsync());
    EXPECT_NE(next->Player->Id, guest->Player->Id);
}

TEST_F(AuthenticationServiceTest, ASignInForAnotherGameIsRefusedAndKeepsNothing) {
    auto fake = std::make_shared<FakeTransport>();
    SetTransport(fake);
    // The reply is a complete and successful sign-in except for bundle_id, which is not the one
    // the service was made with. That alone must cause the refusal.
    fake->fallback = FakeTransport::Status(
        200, R"({"data": {"access_token": "x", "user": {"id": 1}, "player": {"id": 2}, "credential": {"id": 3,
        "provider": "device_id"}, "game": {"id": 4}, "game_platform": {"id": 5, "bundle_id": "another.game"}}})");
    auto service = Make();
    EXPECT_EQ(CodeOf(service->LoginAsGuestAsync()), 3003);
    EXPECT_EQ(service->RecentAccount(), nullptr);
    // The bundle has to be compared before anything is saved. If it came later, a row, a token or
    // an event would remain from the refused sign-in.
    EXPECT_TRUE(store.GetAccounts().empty());
    EXPECT_EQ(StoredToken(), "");
    EXPECT_TRUE(sender.Names().empty());

    // In the query the space of "a b/c" becomes a plus sign and the slash becomes %2F.
    const std::string path = "auth/google/login/redirect?redirect_uri=a+b%2Fc";
    fake->fallback = FakeTransport::Status(200, R"({"data": {"redirect_url": "http://127.0.0.1/consent"}})");
    EXPECT_EQ(Await(service->GetSocialAuthRedirectURLAsync("google", "a b/c")), "http://127.0.0.1/consent");
    EXPECT_TRUE(fake->sent.back().url.ends_with(path)) << fake->sent.back().url;
    // An empty return address drops the whole query, rather than sending redirect_uri with no
    // value.
    Await(service->GetSocialAuthRedirectURLAsync("google", ""));
    EXPECT_TRUE(fake->sent.back().url.ends_with("/login/redirect")) << fake->sent.back().url;
}

} // namespace
} // namespace quellora::velkor
