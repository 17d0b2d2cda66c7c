/*
 * Checks how stored rows become accounts, how saves and reads move to a second store when the
 * first fails or forgets, and which access token is current. The fixture gives each container a
 * native and a fallback store, both in memory, whose flags make them fail on demand. Accounts get
 * in either as raw JSON rows that Load reads or as converted login answers passed to
 * UpdateRecentAccount. The switch to the fallback is a saved preference that outlives a container,
 * so the fixture clears it before each test.
 */
#include "../core/sdk_test.h"
#include "engine/base/json.h"
#include "engine/base/services.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/preferences.h"
#include "sdk/accounts/account_container.h"
#include "sdk/core/net/velkor_exception.h"

namespace quellora::velkor {
namespace {

constexpr const char* kBundle = "com.tovanel.quellora";

/// Rows in memory; it can be told to forget what it is given or to fail.
class MemoryStore final : public INativeAccountStore {
public:
    std::vector<NativeAccount> GetAccounts() override {
        if (failReads) throw std::runtime_error("store is down");
        return rows;
    }
    void PutAccount(NativeAccount account) override {
        // Counted before the flags are looked at, so failed and dropped writes count as well.
        ++puts;
        if (failWrites) throw std::runtime_error("store is full");
        // Returns as if the row had been kept, so a caller can notice only by reading back.
        if (dropWrites) return;
        std::erase_if(rows, [&](const NativeAccount& row) {
            return row.PlayerId == account.PlayerId && row.GameId == account.GameId;
        });
        // The caller's time is replaced by a counter. The first write gets 1001, above the times
        // that tests give rows by hand (950 at most), so a written row is newer than what was
        // there before.
        account.LastUpdated = ++clock;
        rows.push_back(account);
    }
    int DeleteAccount(const NativeAccount& account) override {
        return static_cast<int>(std::erase_if(rows, [&](const NativeAccount& row) {
            return row.PlayerId == account.PlayerId && row.GameId == account.GameId;
        }));
    }

    std::vector<NativeAccount> rows;
    bool failReads = false, failWrites = false, dropWrites = false;
    int puts = 0;
    std::int64_t clock = 1000;
};

std::string Raw(std::int64_t user, std::int64_t player, const std::string& bundle, const std::string& provider,
                const std::string& token = "t", const std::string& name = "") {
    Data raw = Data::Map();
    Data u = Data::Map();
    u.Set("id", user);
    u.Set("is_guest", provider == "device_id");
    // An empty name leaves the key out, so the row has no nickname at all, which differs from an
    // empty one.
    if (!name.empty()) u.Set("nickname", name);
    Data p = Data::Map();
    p.Set("id", player);
    p.Set("bundle_id", bundle);
    p.Set("access_token", token);
    p.Set("game_id", 1);
    Data c = Data::Map();
    c.Set("id", user * 10);
    c.Set("provider", provider);
    c.Set("display_text", provider + std::to_string(user));
    raw.Set("user", u);
    raw.Set("player", p);
    raw.Set("credential", c);
    return WriteJson(raw);
}

class AccountContainerTest : public SdkTest {
protected:
    AccountContainerTest() { Service<Preferences>().DeleteKey(AccountContainer::kUseFallbackKey); }
    AccountContainer Make() { return AccountContainer(&native, kBundle, nullptr, fallback); }
    void Row(std::int64_t user, std::int64_t player, const std::string& bundle, const std::string& provider,
             std::int64_t time, const std::string& name = "") {
        // Goes past PutAccount, so the given time is kept and puts does not move.
        native.rows.push_back(
            {player, 1, Raw(user, player, bundle, provider, "t" + std::to_string(player), name), time});
    }
    static AccountPtr Bundle(std::int64_t user, std::int64_t player, const std::string& token,
                             const std::string& bundle = kBundle) {
        PlayerToken answer;
        answer.AccessToken = token;
        answer.User = std::make_shared<User>();
        answer.User->Id = user;
        answer.Player = std::make_shared<Player>();
        answer.Player->Id = player;
        answer.Credential = std::make_shared<Credential>();
        answer.Credential->Provider = "email";
        answer.GamePlatform = GamePlatform{3, "linux", "direct", bundle};
        answer.Game = Game{1, "Quellora", 3};
        // Uses the container's own conversion of a login answer, so saved accounts have the shape
        // the container expects. The bundle decides whether the account counts as this game's.
        return std::make_shared<UserBundle>(AccountContainer::TransformTokenResponseToUserBundle(&answer));
    }

    DataFolder folder;
    MemoryStore native;
    std::shared_ptr<MemoryStore> fallback = std::make_shared<MemoryStore>();
};

// Seven rows give three accounts. User 2 is another game's guest, user 4 repeats player 12, and
// one row does not parse. User 5 (600) and user 1 (500, the newer of its two rows) have players in
// this game and come first by time; user 3, with none, comes last.
TEST_F(AccountContainerTest, GroupsRowsIntoAccountsThisGamesFirst) {
    Row(1, 11, "other.game", "email", 500);
    Row(1, 12, kBundle, "email", 400, "Ann");
    Row(2, 21, "other.game", "device_id", 900); // another game's guest is never offered
    Row(3, 31, "other.game", "google", 300);
    Row(4, 12, kBundle, "email", 950); // a player that came before wins
    native.rows.push_back({41, 1, "{not json", 100});
    Row(5, 51, kBundle, "device_id", 600);
    AccountContainer container = Make();
    container.Load();

    ASSERT_EQ(container.Accounts().size(), 3u);
    const AccountPtr& first = container.Accounts()[0];
    EXPECT_EQ(first->User->Id, 5);
    EXPECT_TRUE(first->IsRecent);
    const AccountPtr& second = container.Accounts()[1];
    EXPECT_EQ(second->User->Id, 1);
    ASSERT_EQ(second->PlayerAccounts.size(), 2u);
    // Player 12 belongs to this game and is chosen although the row of player 11 is newer.
    EXPECT_EQ(second->Player->Id, 12);
    // The newer row gives the account its user and credential.
    EXPECT_EQ(second->LastUsed, 500);
    EXPECT_FALSE(second->User->Nickname.has_value());
    EXPECT_FALSE(second->IsRecent);
    EXPECT_EQ(container.Accounts()[2]->User->Id, 3);
    EXPECT_EQ(container.CurrentGameAccounts().size(), 2u);
    EXPECT_EQ(container.OtherGamesAccounts().size(), 1u);
    EXPECT_EQ(container.RecentAccount(), first);
}

TEST_F(AccountContainerTest, RaisesTheChangeOnlyWhenTheRecentUserOrPlayerChanges) {
    Row(1, 11, kBundle, "email", 500);
    AccountContainer container = Make();
    std::vector<std::optional<std::int64_t>> seen;
    container.OnAccountChanged.Subscribe([&seen](const AccountPtr& account) {
        seen.push_back(account ? std::optional(account->User->Id) : std::nullopt);
    });
    // The first load reports user 1, the second finds the same user and player and stays silent,
    // and the load after the rows are cleared reports a null account, which handlers have to
    // expect.
    container.Load();
    container.Load();
    native.rows.clear();
    container.Load();
    EXPECT_EQ(seen, (std::vector<std::optional<std::int64_t>>{1, std::nullopt}));
}

TEST_F(AccountContainerTest, SavesOnlyThisGamesAccounts) {
    AccountContainer container = Make();
    container.UpdateRecentAccount(Bundle(1, 11, "a", "other.game"));
    container.UpdateRecentAccount(AccountPtr());
    // Neither the other game's account nor the null one may reach the store, even as a failed
    // attempt, since puts counts those too.
    EXPECT_EQ(native.puts, 0);
    EXPECT_EQ(container.RecentAccount(), nullptr);

    container.UpdateRecentAccount(Bundle(1, 11, "a"));
    ASSERT_NE(container.RecentAccount(), nullptr);
    EXPECT_EQ(container.RecentAccount()->Player->AccessToken, "a");
    // The row holds each object once: no credential list in the user, no user in the player, nulls written.
    const Data raw = *ParseJson(native.rows.at(0).RawData);
    EXPECT_TRUE(raw["user"]["credentials"].IsNull());
    EXPECT_TRUE(raw["user"].Has("nickname"));
    EXPECT_TRUE(raw["player"]["user"].IsNull());
    EXPECT_EQ(raw["player"]["access_token"].Text(), "a");
    EXPECT_FALSE(container.Store().UsesFallback());
}

TEST_F(AccountContainerTest, AStoreThatForgetsWritesTurnsTheFallbackOnForGood) {
    native.dropWrites = true;
    {
        AccountContainer container = Make();
        container.UpdateRecentAccount(Bundle(1, 11, "a"));
        // Two attempts on the native store within one save: the dropped write raises no error, so
        // the loss shows only when the rows are read back.
        EXPECT_EQ(native.puts, 2);
        EXPECT_TRUE(container.Store().UsesFallback());
        ASSERT_NE(container.RecentAccount(), nullptr);
        EXPECT_EQ(container.RecentAccount()->Player->Id, 11);
    }
    // A new container over the same stores. The native one still holds nothing, so the account can
    // come only from the fallback, chosen through the saved preference.
    AccountContainer restarted = Make();
    restarted.Load();
    EXPECT_TRUE(restarted.Store().UsesFallback());
    EXPECT_EQ(restarted.Accounts().size(), 1u);
}

TEST_F(AccountContainerTest, ASaveThatNoStoreKeepsFailsAlsoWhenOtherAccountsAreListed) {
    AccountContainer container = Make();
    container.UpdateRecentAccount(Bundle(1, 11, "a"));
    native.failWrites = true;
    fallback->dropWrites = true;
    EXPECT_THROW(
        {
            try {
                // Account 1 is still listed when this save fails, so a check that the list is not
                // empty would miss the loss; the saved account itself has to be found. The inner
                // catch looks at the code and rethrows so that EXPECT_THROW sees the exception.
                container.UpdateRecentAccount(Bundle(2, 21, "b"));
            } catch (const VelkorException& error) {
                EXPECT_EQ(error.ErrorCode, 3007);
                throw;
            }
        },
        VelkorException);
}

TEST_F(AccountContainerTest, AFailingReadSwitchesToTheFallback) {
    AccountContainer container = Make();
    container.UpdateRecentAccount(Bundle(1, 11, "a"));
    native.failReads = true;
    container.Load();
    EXPECT_TRUE(container.Store().UsesFallback());
    // The account was saved while the native store still worked, so it is here only because that
    // save wrote to the fallback too.
    EXPECT_EQ(container.Accounts().size(), 1u);
}

TEST_F(AccountContainerTest, DeletingTheRecentAccountRemovesItFromBothStores) {
    AccountContainer container = Make();
    container.UpdateRecentAccount(Bundle(1, 11, "a"));
    ASSERT_EQ(fallback->rows.size(), 1u);
    container.DeleteRecentAccount();
    EXPECT_TRUE(native.rows.empty());
    EXPECT_TRUE(fallback->rows.empty());
    EXPECT_EQ(container.RecentAccount(), nullptr);
}

/// The account events and the recent account, set by hand.
class FakeAuth final : public IAccountEvents {
public:
    int SubscribeAccountChanged(AccountEvent<AccountPtr>::Handler handler) override {
        return changed.Subscribe(std::move(handler));
    }
    int SubscribeAccountDeleted(AccountEvent<std::shared_ptr<Player>>::Handler handler) override {
        return deleted.Subscribe(std::move(handler));
    }
    // Setting recent raises nothing; a test that wants the provider told has to raise changed or
    // deleted itself.
    AccountPtr RecentAccount() const override { return recent; }
    AccountEvent<AccountPtr> changed;
    AccountEvent<std::shared_ptr<Player>> deleted;
    AccountPtr recent;
};

TEST_F(AccountContainerTest, TheAccessTokenIsTheRecentAccountsTokenAsItIsNow) {
    FakeAuth auth;
    ProtectedStorage storage(folder.Path() / "protected");
    AccessTokenProvider provider(auth, storage);
    try {
        provider.AccessToken();
        ADD_FAILURE() << "no token yet";
    } catch (const VelkorException& error) {
        EXPECT_EQ(error.ErrorCode, 3003);
        EXPECT_NE(std::string(error.what()).find("User is not authenticated"), std::string::npos);
    }
    // With no recent account the provider falls back to the token in protected storage.
    storage.Set(AccessTokenProvider::kAccessTokenKey, "stored");
    EXPECT_EQ(provider.AccessToken(), "stored");

    auth.recent = Bundle(1, 11, "first");
    auth.changed.Raise(auth.recent);
    EXPECT_EQ(provider.AccessToken(), "first");
    // A token exchange gives the same player a new token without a change of account.
    auth.recent = Bundle(1, 11, "second");
    // No event was raised for the new token, so the provider has to look at the recent account on
    // each call and cannot rely on what the last change gave it.
    EXPECT_EQ(provider.AccessToken(), "second");

    // Kept before recent is cleared, because the deleted event carries the player.
    const std::shared_ptr<Player> player = auth.recent->Player;
    auth.recent = nullptr;
    auth.deleted.Raise(player);
    // Deletion has to clear the protected storage as well, or a token kept there would still be
    // returned.
    EXPECT_THROW(provider.AccessToken(), VelkorException);
}

} // namespace
} // namespace quellora::velkor
