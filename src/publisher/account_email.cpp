/*
 * Signs players in by e-mail and password, and handles registering, linking an address, resetting
 * a password and checking a phone number. Apart from the sign-in, each action takes two calls: the
 * first stores a verification and answers with its id, and the second checks the code and finishes
 * the work. Hashing is slow and is done outside the store's lock, so whatever was checked before
 * it is checked again under the lock afterwards. The methods that hash or compare a password call
 * Locked themselves; the others contain no such call. One throttle counts wrong passwords and
 * address lookups under separate keys.
 */
#include "publisher/account_store.h"

#include <httplib.h>
#include <sodium.h>

#include <algorithm>

namespace quellora::publisher {
using namespace accounts;
namespace {

constexpr std::size_t kMinimumPassword = 6;
constexpr std::size_t kLongestPassword = 1024;
constexpr std::size_t kLongestEmail = 254;
constexpr std::size_t kLongestPhone = 32;
constexpr std::size_t kLongestRegExtra = 4096;
/// Wrong passwords that an address and a client each have before they are shut out for a while.
constexpr int kFreePasswordTriesPerAddress = 5;
// Larger than the allowance of an address: a client can use up the 5 tries of four addresses
// before its own 20 are gone.
constexpr int kFreePasswordTriesPerClient = 20;
/// Answers that tell whether an address has an account, before the asking client is slowed.
constexpr int kFreeAddressLookupsPerClient = 10;

// The prefix keeps addresses apart from the client keys, which end in "/password" or "/lookup", in
// the one throttle.
std::string AddressKey(const std::string& email) { return "address:" + email; }

} // namespace

std::string AccountEndpoints::Impl::ValidEmail(const Data& body) {
    CheckLength(body, "cred_key", kLongestEmail);
    const std::string email = Lower(Trim(Text(body, "cred_key")));
    const std::size_t at = email.find('@');
    if (at == std::string::npos || at == 0 || email.find('.', at) == std::string::npos) {
        throw Refusal{400, 2006, "The e-mail address is not valid"};
    }
    return email;
}

// For passwords that are about to be set. EmailLogin checks just the upper limit, so a guess that
// is too short gets the same answer as any other wrong one.
void AccountEndpoints::Impl::CheckPassword(const std::string& password) {
    if (password.size() < kMinimumPassword) throw Refusal{400, 2005, "Password is too short. Minimum 6 character"};
    CheckTextLength(password, "password", kLongestPassword, true);
}

// Uses the same `bound = 0` filter as EmailLogin and ResetPassword, so an address counts as taken
// exactly when those two would find it.
void AccountEndpoints::Impl::RefuseTakenEmail(const std::string& email) {
    if (One("SELECT id FROM credentials WHERE provider = 'email' AND subject = ? AND bound = 0", {email})) {
        throw Refusal{400, 2003, "The e-mail address is already registered"};
    }
}

Data AccountEndpoints::Impl::EmailLogin(const httplib::Request& request, const Data& body) {
    CheckLength(body, "cred_key", kLongestEmail);
    CheckLength(body, "cred_secret", kLongestPassword, true);
    // Trimmed and lowered as in ValidEmail, or the stored subject would not match. The shape is
    // not checked: a malformed address is simply not found and is answered like a wrong password.
    const std::string email = Lower(Trim(Text(body, "cred_key")));
    const std::string client = ClientKey(request) + "/password";
    RefuseWhileShut({client, AddressKey(email)});
    const Data credential = Locked([&] {
        auto row = One("SELECT * FROM credentials WHERE provider = 'email' AND subject = ? AND bound = 0", {email});
        return row ? *row : Data();
    });
    {
        // The turn ends with this block, before the store is locked again for the token.
        const PasswordTurn turn;
        // Asked again now that it is this guess's turn, and the guess counted before the next one's turn: guesses
        // sent all at once get no more tries than guesses sent one by one.
        RefuseWhileShut({client, AddressKey(email)});
        // Checked outside the lock; an unknown address is checked against a stand-in hash and takes as long.
        if (!PasswordMatches(credential.IsNull() ? "" : credential["password_hash"].Text(),
                             Text(body, "cred_secret"))) {
            throttle.Fail(client, kFreePasswordTriesPerClient);
            throttle.Fail(AddressKey(email), kFreePasswordTriesPerAddress);
            throw Refusal{400, 2001, "The e-mail address or the password is wrong"};
        }
    }
    // Only the address is forgiven. The client's count stays, so signing in to one account does
    // not win it new tries on others.
    throttle.Forget(AddressKey(email));
    return Locked([&] {
        // The account may have gone, or its password changed, while the password was checked.
        auto current = One("SELECT * FROM credentials WHERE id = ? AND password_hash = ? AND bound = 0",
                           {credential["id"], credential["password_hash"]});
        if (!current) throw Refusal{400, 2001, "The e-mail address or the password is wrong"};
        const std::int64_t userId = (*current)["user_id"].AsInt64();
        RefuseBanned(userId);
        const std::int64_t gameId = GameOf(request.get_header_value("X-BUNDLE-ID"));
        return IssueToken(userId, SignInPlayer(request, body, userId, gameId), (*current)["id"].AsInt64(), gameId);
    });
}

Data AccountEndpoints::Impl::Register(const httplib::Request& request, const Data& body) {
    const std::string email = ValidEmail(body);
    const std::string password = Text(body, "cred_secret");
    CheckPassword(password);
    const Data* extra = body.Find("reg_extra");
    // Anything but a map is dropped and stored as null. The limit below applies to the JSON as it
    // is written here, not as it was sent.
    const Data extraText = extra && extra->IsMap() ? Data(WriteJson(*extra)) : Data();
    if (extraText.IsString()) CheckTextLength(extraText.Text(), "reg_extra", kLongestRegExtra);
    // Register, Link and ResetPassword count under this same key, so their lookups draw on one
    // allowance.
    const std::string client = ClientKey(request) + "/lookup";
    RefuseTooManySent(request, email);
    // Asked and counted under the store's lock, so that lookups sent at once get no more answers than one by one.
    const auto refuseTaken = [&] {
        RefuseWhileShut({client});
        try {
            RefuseTakenEmail(email);
        } catch (const Refusal&) {
            // An answer that tells that an address has an account: the client that asks too many is slowed.
            throttle.Fail(client, kFreeAddressLookupsPerClient);
            throw;
        }
    };
    Locked([&] {
        refuseTaken();
        return Data();
    });
    // Hashed between the two locked parts. Another request may take the address or use up the
    // sending limit meanwhile, which is why both are asked about again below.
    const std::string hash = HashPassword(password);
    return Locked([&] {
        refuseTaken();
        RefuseTooManySent(request, email);
        Data answer = Data::Map();
        // No user or credential exists yet. The hash waits in the verification until
        // VerifyRegistration, so the password is not sent a second time.
        answer.Set("id", NewVerification("register", email, hash, extraText, Data()));
        CountSent(request, email);
        return answer;
    });
}

Data AccountEndpoints::Impl::VerifyRegistration(const httplib::Request& request, const Data& body) {
    const Row verification = CheckCode(request, "register", WholeNumberOf(body, "id"), Text(body, "code"));
    // The address comes from the verification and not from the body, so the account gets the one
    // that the code was made for.
    const std::string email = verification["target"].Text();
    // Several verifications may be pending for one address; the first to be completed gets it, and
    // the others are refused here.
    RefuseTakenEmail(email);
    const std::int64_t userId =
        Insert("INSERT INTO users (is_guest, email, reg_extra) VALUES (0, ?, ?)", {email, verification["reg_extra"]});
    const std::int64_t credentialId =
        Insert("INSERT INTO credentials (user_id, provider, subject, display_text, password_hash) VALUES (?, "
               "'email', ?, ?, ?)",
               {userId, email, email, verification["password_hash"]});
    const std::int64_t gameId = GameOf(request.get_header_value("X-BUNDLE-ID"));
    return IssueToken(userId, SignInPlayer(request, body, userId, gameId), credentialId, gameId);
}

Data AccountEndpoints::Impl::RegisterPhone(const httplib::Request& request, const Data& body) {
    CheckLength(body, "phone_number", kLongestPhone);
    const std::string phone = Trim(Text(body, "phone_number"));
    // Allows digits, spaces and a plus sign: "+12 345" passes, "12345" is too short and "12-34-56"
    // fails on the hyphen.
    if (phone.size() < 6 || phone.find_first_not_of("+0123456789 ") != std::string::npos) {
        throw Refusal{400, 2007, "The phone number is not valid"};
    }
    RefuseTooManySent(request, phone);
    Data answer = Data::Map();
    // The id goes out as text here, whereas the e-mail methods set it as a number.
    answer.Set("id", std::to_string(NewVerification("phone", phone, Data(), Data(), Data())));
    CountSent(request, phone);
    return answer;
}

Data AccountEndpoints::Impl::VerifyPhone(const httplib::Request& request, const Data& body) {
    // A wrong code leaves by an exception, so the empty map means success. Nothing is stored on
    // the account here.
    CheckCode(request, "phone", WholeNumberOf(body, "id"), Text(body, "code"));
    return Data::Map();
}

Data AccountEndpoints::Impl::ResetPassword(const httplib::Request& request, const Data& body) {
    CheckLength(body, "cred_key", kLongestEmail);
    const std::string email = Lower(Trim(Text(body, "cred_key")));
    const std::string client = ClientKey(request) + "/lookup";
    RefuseWhileShut({client});
    auto credential = One("SELECT * FROM credentials WHERE provider = 'email' AND subject = ? AND bound = 0", {email});
    if (!credential) {
        // The answer tells that the address has no account; the client that asks about too many is slowed.
        throttle.Fail(client, kFreeAddressLookupsPerClient);
        throw Refusal{400, 2004, "No account uses this e-mail address"};
    }
    RefuseTooManySent(request, email);
    Data answer = Data::Map();
    // The last argument is the credential's id, where Link passes the user's. VerifyResetPassword
    // relies on this.
    answer.Set("id", NewVerification("reset", email, Data(), Data(), (*credential)["id"]));
    CountSent(request, email);
    return answer;
}

Data AccountEndpoints::Impl::VerifyResetPassword(const httplib::Request& request, const Data& body) {
    const std::string password = Text(body, "new_password");
    // Checked before the code, so that a password of the wrong length does not use the code up.
    CheckPassword(password);
    // The turn comes first: a code that was taken must not be used up by a refusal to hash the new password.
    const PasswordTurn turn;
    const Row verification =
        Locked([&] { return CheckCode(request, "reset", WholeNumberOf(body, "id"), Text(body, "code")); });
    const std::string hash = HashPassword(password, turn);
    return Locked([&] {
        // For a reset, the column `user_id` holds the credential's id, as ResetPassword stored it.
        // The account's own id is read from the credential below.
        const std::int64_t credentialId = verification["user_id"].AsInt64();
        const std::optional<Row> credential = One("SELECT * FROM credentials WHERE id = ?", {credentialId});
        if (!credential) throw BadCode();
        const std::int64_t userId = (*credential)["user_id"].AsInt64();
        Query("UPDATE credentials SET password_hash = ? WHERE id = ?", {hash, credentialId});
        // Whoever signed in with the old password is signed out.
        RevokeTokens(userId);
        RefuseBanned(userId);
        const std::int64_t gameId = GameOf(request.get_header_value("X-BUNDLE-ID"));
        // Issued after the account's tokens were revoked; the other way round, the new one would
        // go with them.
        return IssueToken(userId, PlayerFor(userId, gameId, true), credentialId, gameId);
    });
}

Data AccountEndpoints::Impl::Link(const httplib::Request& request, const Data& body) {
    const std::string email = ValidEmail(body);
    const std::string password = Text(body, "cred_secret");
    CheckPassword(password);
    const std::string client = ClientKey(request) + "/lookup";
    // Run before and after the hashing, since the sign-in may have ended or the address been taken
    // in between. The token is checked first, so a caller who is not signed in learns nothing
    // about the address and is not counted.
    const auto check = [&] {
        const Row token = SignedInUser(request);
        RefuseWhileShut({client});
        try {
            RefuseTakenEmail(email);
        } catch (const Refusal&) {
            throttle.Fail(client, kFreeAddressLookupsPerClient);
            throw;
        }
        return token;
    };
    Locked(check);
    RefuseTooManySent(request, email);
    const std::string hash = HashPassword(password);
    return Locked([&] {
        const Row token = check();
        RefuseTooManySent(request, email);
        Data answer = Data::Map();
        answer.Set("id", NewVerification("link", email, hash, Data(), token["user_id"]));
        CountSent(request, email);
        return answer;
    });
}

Data AccountEndpoints::Impl::VerifyLink(const httplib::Request& request, const Data& body) {
    const Row token = SignedInUser(request);
    auto pending =
        One("SELECT user_id FROM verifications WHERE id = ? AND purpose = 'link'", {WholeNumberOf(body, "id")});
    // Compared before CheckCode, so that a user who names somebody else's verification does not
    // touch its code. A missing one gets the same answer.
    if (!pending || pending->Find("user_id")->AsInt64() != token["user_id"].AsInt64()) throw BadCode();
    const Row verification = CheckCode(request, "link", WholeNumberOf(body, "id"), Text(body, "code"));
    const std::string email = verification["target"].Text();
    RefuseTakenEmail(email);
    const std::int64_t userId = token["user_id"].AsInt64();
    const std::int64_t id =
        Insert("INSERT INTO credentials (user_id, provider, subject, display_text, password_hash) VALUES (?, "
               "'email', ?, ?, ?)",
               {userId, email, email, verification["password_hash"]});
    // Fills in an address only where the user has none; one that is already set stays, and the new
    // address then serves for signing in.
    Query("UPDATE users SET email = ? WHERE id = ? AND email IS NULL", {email, userId});
    return CredentialJson(*One("SELECT * FROM credentials WHERE id = ?", {id}));
}

} // namespace quellora::publisher
