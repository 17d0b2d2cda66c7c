#pragma once

// What the account endpoints share: the store's statements, tokens, codes and bans, and the reading of a request's
// body. Each area of endpoints adds its own handlers to `AccountEndpoints::Impl` in a file of its own.

#include "engine/base/json.h"
#include "engine/base/json_members.h"
#include "publisher/account_endpoints.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

namespace quellora::publisher {
namespace accounts {

/// A refused request: the status and the error record of the answer.
struct Refusal {
    int status;
    int code;
    std::string message;
};

Refusal BadCode();
Refusal BadToken();
Refusal Banned();

std::string Lower(std::string text);
std::string Trim(const std::string& text);
std::string RandomHex(std::size_t bytes);

/// A member of a request's body: its text (empty unless it is text) and its truth. Its whole number is
/// `WholeNumberOf`.
std::string Text(const Data& body, std::string_view name);
bool Flag(const Data& body, std::string_view name);

} // namespace accounts

struct AccountEndpoints::Impl {
    sqlite3* database;
    std::mutex& lock;
    Settings settings;
    std::function<std::string()> origin;

    using Row = Data;

    // The store, tokens, codes and sign-ins (account_store.cpp).
    /// Runs one statement with its values bound, never spliced into the text; the rows as maps of their columns.
    std::vector<Row> Query(const char* sql, const std::vector<Data>& values = {});
    std::int64_t Insert(const char* sql, const std::vector<Data>& values);
    std::optional<Row> One(const char* sql, const std::vector<Data>& values = {});
    std::int64_t GameOf(const std::string& bundleId);
    bool IsBanned(std::int64_t userId);
    void RefuseBanned(std::int64_t userId);
    /// The user's live player in the game; with `create`, a new one when there is none.
    std::int64_t PlayerFor(std::int64_t userId, std::int64_t gameId, bool create);
    /// The signed-in token of the request, or nothing when it carries none.
    std::optional<Row> Bearer(const httplib::Request& request);
    Row RequireBearer(const httplib::Request& request);
    bool IsGuest(std::int64_t userId);
    Data CredentialJson(const Row& row);
    Data UserJson(std::int64_t userId);
    /// A new token for the user, its player in the game (none when 0) and the credential it signed in with.
    Data IssueToken(std::int64_t userId, std::int64_t playerId, std::int64_t credentialId, std::int64_t gameId,
                    const std::string& distribution = "direct");
    void Send(const std::string& to, const std::string& purpose, const std::string& code);
    /// A code that waits for its check; the id names it.
    std::int64_t NewVerification(const std::string& purpose, const std::string& target, const Data& passwordHash,
                                 const Data& extra, const Data& userId);
    /// The unused verification of the purpose whose code matches; the code is used up by a match only.
    Row CheckCode(const std::string& purpose, std::int64_t id, const std::string& code);
    /// The guest of a request's token, when the token belongs to a guest.
    std::optional<Row> GuestBearer(const httplib::Request& request);
    /// The guest's player joins the target user in its game, unless the user plays there already; the device then
    /// gets a new guest at its next guest login.
    std::int64_t BindGuest(const Row& guestToken, std::int64_t targetUser);
    /// The player of a sign-in: a guest that keeps its own player gets none made; everyone else gets one.
    std::int64_t SignInPlayer(const httplib::Request& request, const Data& body, std::int64_t userId,
                              std::int64_t gameId);
    Row SignedInUser(const httplib::Request& request);

    // Guests and the token exchange (account_guest.cpp).
    Data GuestLogin(const Data& body);
    Data Exchange(const httplib::Request& request, const Data& body);
    Data Bind(const httplib::Request& request, const Data& body);

    // E-mail accounts, the phone number, the password reset and linking (account_email.cpp).
    static std::string ValidEmail(const Data& body);
    static void CheckPassword(const std::string& password);
    void RefuseTakenEmail(const std::string& email);
    Data EmailLogin(const httplib::Request& request, const Data& body);
    Data Register(const Data& body);
    Data VerifyRegistration(const httplib::Request& request, const Data& body);
    Data RegisterPhone(const Data& body);
    Data VerifyPhone(const Data& body);
    Data ResetPassword(const Data& body);
    Data VerifyResetPassword(const httplib::Request& request, const Data& body);
    Data Link(const httplib::Request& request, const Data& body);
    Data VerifyLink(const httplib::Request& request, const Data& body);

    // Social sign-in: the redirect, the consent pages and the callbacks (account_social.cpp).
    static void CheckProvider(const std::string& provider);
    Data SocialRedirect(const httplib::Request& request, const std::string& provider);
    /// The social account of a consent code, made on its first sign-in.
    Row SocialCredential(const std::string& provider, const Data& body);
    Data SocialLogin(const httplib::Request& request, const std::string& provider, const Data& body);
    Data SocialLink(const httplib::Request& request, const std::string& provider, const Data& body);
    void ConsentPage(const httplib::Request& request, httplib::Response& response);
    void ConsentAllow(const httplib::Request& request, httplib::Response& response);

    // The profile and its picture (account_profile.cpp).
    Data Profile(const httplib::Request& request);
    Data UpdateProfile(const httplib::Request& request, const Data& body);
    static Data ProfileOptions();
    Data UploadPicture(const httplib::Request& request);
    void ServePicture(const httplib::Request& request, httplib::Response& response);

    // The players of a game (account_players.cpp).
    Row PlayerBearer(const httplib::Request& request);
    Data SyncPlayer(const httplib::Request& request, const Data& body);
    Data DestroyPlayer(const httplib::Request& request);
};

} // namespace quellora::publisher
