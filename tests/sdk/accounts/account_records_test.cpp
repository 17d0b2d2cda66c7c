/*
 * Checks the plain account records without a service or a network. The tests build UserBundle,
 * User and UpdateUserRequest by hand and compare what their methods derive from the fields: a
 * display name, the guest flag, a shallow copy and a request body.
 */
#include "sdk/accounts/account_records.h"

#include <gtest/gtest.h>

namespace quellora::velkor {
namespace {

TEST(AccountRecordsTest, ABundleIsNamedByTheFirstThingItHas) {
    struct Case {
        std::optional<std::int64_t> user;
        std::optional<std::string> nickname, provider, displayText;
        std::string expected;
    };
    // The rows fall through one source at a time. An empty nickname counts as none, so user 42
    // becomes "Guest 42". An empty display text on an e-mail account gives "User 7", and id 0
    // counts as no id, which leaves the default name.
    const std::vector<Case> cases = {
        {42, "Ann", "device_id", "x", "Ann"},
        {42, "", "device_id", "x", "Guest 42"},
        {std::nullopt, std::nullopt, "device_id", "x", "Guest "},
        {7, std::nullopt, "email", "ann@example.com", "ann@example.com"},
        {7, std::nullopt, "email", "", "User 7"},
        {0, std::nullopt, "email", "", "Velkor Player"},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, "Velkor Player"},
    };
    for (const Case& item : cases) {
        UserBundle bundle;
        if (item.user) {
            bundle.User = std::make_shared<User>();
            bundle.User->Id = *item.user;
            bundle.User->Nickname = item.nickname;
        }
        if (item.provider) {
            bundle.Credential = std::make_shared<Credential>();
            bundle.Credential->Provider = item.provider;
            bundle.Credential->DisplayText = item.displayText;
        }
        EXPECT_EQ(bundle.DisplayName(), item.expected);
    }
}

TEST(AccountRecordsTest, AGuestIsTheUsersWordWhenThereIsAUser) {
    UserBundle bundle;
    // With no user the provider decides, and device_id means guest. Once a user is set, its own
    // flag wins, although the credential still says device_id.
    bundle.Credential = std::make_shared<Credential>(Credential{1, "device_id", ""});
    EXPECT_TRUE(bundle.IsGuest());
    bundle.User = std::make_shared<User>();
    EXPECT_FALSE(bundle.IsGuest());
    bundle.User->IsGuest = true;
    EXPECT_TRUE(bundle.IsGuest());
}

TEST(AccountRecordsTest, AShallowCopySharesNestedObjectsButNotItsMembers) {
    User user;
    user.Credentials = std::make_shared<std::vector<Credential>>(1);
    std::shared_ptr<User> copy = user.ShallowCopy();
    // Comparing shared_ptr values compares addresses, so this proves that both users point at one
    // vector.
    EXPECT_EQ(copy->Credentials, user.Credentials);
    copy->Credentials = nullptr;
    EXPECT_NE(user.Credentials, nullptr);
}

TEST(AccountRecordsTest, RequestsLeaveOutWhatIsUnsetAndWriteTheBirthDateInUtc) {
    UpdateUserRequest update;
    update.Nickname = "Nia";
    // Milliseconds since 1970: 636595200000 / 86400000 is 7368 whole days, which is midnight UTC
    // on 5 March 1990.
    update.DateOfBirth = 636595200000;
    const Data body = update.ToData();
    EXPECT_EQ(body["nickname"].Text(), "Nia");
    EXPECT_EQ(body["date_of_birth"].Text(), "1990-03-05T00:00:00.0000000Z");
    EXPECT_FALSE(body.Has("gender"));
    EXPECT_FALSE(body.Has("language"));
}

} // namespace
} // namespace quellora::velkor
