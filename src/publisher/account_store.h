#pragma once

// What the account endpoints share: the store's statements, tokens, codes and bans, and the reading of a request's
// body. Each area of endpoints adds its own handlers to `AccountEndpoints::Impl` in a file of its own.

#include "engine/base/json.h"
#include "engine/base/json_members.h"
#include "publisher/account_endpoints.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <semaphore>
#include <string>
#include <string_view>
#include <vector>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

namespace quellora::publisher {
namespace accounts {

/// A refused request: the status and the error record of the answer. What the request wrote is undone, unless
/// `keep` says that the refusal itself is to be remembered (a wrong code's try).
struct Refusal {
    int status;
    int code;
    std::string message;
    bool keep = false;
};

Refusal BadCode();
Refusal BadToken();
Refusal Banned();

/// Failed tries counted by key (a client, an address): a few are free, and each one after them shuts the key out
/// for twice as long as the one before, up to a quarter of an hour. A key that is quiet for a quarter of an hour
/// after its last try and its last shut-out starts again from nothing.
class Throttle {
public:
    using Clock = std::chrono::steady_clock;

    /// Whole seconds before the key may try again; 0 when it may now.
    int SecondsLeft(const std::string& key);
    void Fail(const std::string& key, int freeTries);
    void Forget(const std::string& key);

private:
    struct Tries {
        int failed = 0;
        Clock::time_point last;
        Clock::time_point shutUntil;
    };
    /// Quiet for a quarter of an hour since the last try and since the end of the last shut-out.
    static bool Forgotten(const Tries& tries, Clock::time_point now);

    std::mutex lock;
    std::map<std::string, Tries> keys;
};

/// The shut-out answer: the same for every key, so it tells nothing of an address.
Refusal TooManyTries(int seconds);

std::string Lower(std::string text);
/// Milliseconds since 1970, as the store keeps its times.
std::int64_t NowMs();
/// What is kept of a token: its hash, so that a copy of the store signs nobody in.
std::string TokenHash(const std::string& token);
std::string Trim(const std::string& text);
std::string RandomHex(std::size_t bytes);

/// A member of a request's body: its text (empty unless it is text) and its truth. Its whole number is
/// `WholeNumberOf`.
std::string Text(const Data& body, std::string_view name);
bool Flag(const Data& body, std::string_view name);
/// Refuses a text member longer than `limit` characters, or one that is not UTF-8 or holds a NUL, as an invalid
/// field. A secret, which is only ever hashed, may hold any character.
void CheckLength(const Data& body, std::string_view name, std::size_t limit, bool secret = false);
void CheckTextLength(std::string_view text, std::string_view name, std::size_t limit, bool secret = false);

/// A turn at the slow password work (hashing and checking): a few at a time, so that a crowd of sign-ins cannot
/// take all memory. It is never waited for under the store's lock.
class PasswordTurn {
public:
    PasswordTurn();
    ~PasswordTurn();
    PasswordTurn(const PasswordTurn&) = delete;
    PasswordTurn& operator=(const PasswordTurn&) = delete;
};

/// Takes a turn of its own.
std::string HashPassword(const std::string& password);
/// For the holder of a turn.
std::string HashPassword(const std::string& password, const PasswordTurn& turn);
/// For the holder of a turn. False for a wrong password; an empty hash (an unknown address) costs the same time as a
/// known one.
bool PasswordMatches(const std::string& hash, const std::string& password);

} // namespace accounts

struct AccountEndpoints::Impl {
    Impl(sqlite3* database, std::mutex& lock, Settings settings, std::function<std::string()> origin)
        : database(database), lock(lock), settings(std::move(settings)), origin(std::move(origin)) {}

    sqlite3* database;
    std::mutex& lock;
    Settings settings;
    std::function<std::string()> origin;
    accounts::Throttle throttle;
    std::string outboxKey;

    using Row = Data;

    /// How long a mailed, texted or consent code can be used, in the store's milliseconds.
    std::int64_t CodeLifetimeMs() const;
    /// Runs the work under the store's lock in one transaction: all of it is kept, or nothing when it fails.
    Data Locked(const std::function<Data()>& work);
    /// The key of the asking client, for the throttle.
    static std::string ClientKey(const httplib::Request& request);
    /// Refuses at once while any of the keys is shut out.
    void RefuseWhileShut(const std::vector<std::string>& keys);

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
    /// A new token for the user, its player in the game (none when 0) and the credential it signed in with. Only its
    /// hash is kept, and it lives for the settings' token lifetime.
    Data IssueToken(std::int64_t userId, std::int64_t playerId, std::int64_t credentialId, std::int64_t gameId,
                    const std::string& distribution = "direct");
    void Send(const std::string& to, const std::string& purpose, const std::string& code);
    /// Refuses while the target or the client was sent too many codes: each sends a mail or a text, and keeps a row.
    void RefuseTooManySent(const httplib::Request& request, const std::string& target);
    /// Counts a code sent to the target for the asking client.
    void CountSent(const httplib::Request& request, const std::string& target);
    /// A code that waits for its check; the id names it.
    std::int64_t NewVerification(const std::string& purpose, const std::string& target, const Data& passwordHash,
                                 const Data& extra, const Data& userId);
    /// Every token of the user stops working.
    void RevokeTokens(std::int64_t userId);
    /// The unused, unexpired verification of the purpose whose code matches; the code is used up by a match, and a few
    /// wrong tries make it void.
    Row CheckCode(const httplib::Request& request, const std::string& purpose, std::int64_t id,
                  const std::string& code);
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
    Data Register(const httplib::Request& request, const Data& body);
    Data VerifyRegistration(const httplib::Request& request, const Data& body);
    Data RegisterPhone(const httplib::Request& request, const Data& body);
    Data VerifyPhone(const httplib::Request& request, const Data& body);
    Data ResetPassword(const httplib::Request& request, const Data& body);
    Data VerifyResetPassword(const httplib::Request& request, const Data& body);
    Data Link(const httplib::Request& request, const Data& body);
    Data VerifyLink(const httplib::Request& request, const Data& body);

    // Social sign-in: the redirect, the consent pages and the callbacks (account_social.cpp).
    static void CheckProvider(const std::string& provider);
    /// The one address that a provider's consent page returns to: the API's code page.
    std::string RegisteredRedirect(const std::string& provider);
    /// Answers the consent page's refusal, true, for an unknown provider or a return address that is not registered.
    bool RefuseConsent(const std::string& provider, const std::string& redirect, httplib::Response& response);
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
    /// Gives every stored picture a name that cannot be guessed, and the profiles that show one its new address.
    void NamePictures();
    Data UploadPicture(const httplib::Request& request);
    void ServePicture(const httplib::Request& request, httplib::Response& response);

    // The players of a game (account_players.cpp).
    Row PlayerBearer(const httplib::Request& request);
    Data SyncPlayer(const httplib::Request& request, const Data& body);
    Data DestroyPlayer(const httplib::Request& request);
};

} // namespace quellora::publisher
