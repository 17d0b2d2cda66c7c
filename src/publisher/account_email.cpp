#include "publisher/account_store.h"

#include <httplib.h>
#include <sodium.h>

#include <algorithm>

namespace quellora::publisher {
using namespace accounts;
namespace {

constexpr std::size_t kMinimumPassword = 6;

std::string HashPassword(const std::string& password) {
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.c_str(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        throw Refusal{400, 3002, "The password could not be kept"};
    }
    return hash;
}

bool PasswordMatches(const std::string& hash, const std::string& password) {
    return !hash.empty() && crypto_pwhash_str_verify(hash.c_str(), password.c_str(), password.size()) == 0;
}

} // namespace

std::string AccountEndpoints::Impl::ValidEmail(const Data& body) {
    const std::string email = Lower(Trim(Text(body, "cred_key")));
    const std::size_t at = email.find('@');
    if (at == std::string::npos || at == 0 || email.find('.', at) == std::string::npos) {
        throw Refusal{400, 2006, "The e-mail address is not valid"};
    }
    return email;
}

void AccountEndpoints::Impl::CheckPassword(const std::string& password) {
    if (password.size() < kMinimumPassword) throw Refusal{400, 2005, "Password is too short. Minimum 6 character"};
}

void AccountEndpoints::Impl::RefuseTakenEmail(const std::string& email) {
    if (One("SELECT id FROM credentials WHERE provider = 'email' AND subject = ? AND bound = 0", {email})) {
        throw Refusal{400, 2003, "The e-mail address is already registered"};
    }
}

Data AccountEndpoints::Impl::EmailLogin(const httplib::Request& request, const Data& body) {
    const std::string email = Lower(Trim(Text(body, "cred_key")));
    auto credential = One("SELECT * FROM credentials WHERE provider = 'email' AND subject = ? AND bound = 0", {email});
    if (!credential || !PasswordMatches((*credential)["password_hash"].Text(), Text(body, "cred_secret"))) {
        throw Refusal{400, 2001, "The e-mail address or the password is wrong"};
    }
    const std::int64_t userId = (*credential)["user_id"].AsInt64();
    RefuseBanned(userId);
    const std::int64_t gameId = GameOf(request.get_header_value("X-BUNDLE-ID"));
    return IssueToken(userId, SignInPlayer(request, body, userId, gameId), (*credential)["id"].AsInt64(), gameId);
}

Data AccountEndpoints::Impl::Register(const Data& body) {
    const std::string email = ValidEmail(body);
    const std::string password = Text(body, "cred_secret");
    CheckPassword(password);
    RefuseTakenEmail(email);
    const Data* extra = body.Find("reg_extra");
    const std::int64_t id = NewVerification("register", email, HashPassword(password),
                                            extra && extra->IsMap() ? Data(WriteJson(*extra)) : Data(), Data());
    Data answer = Data::Map();
    answer.Set("id", id);
    return answer;
}

Data AccountEndpoints::Impl::VerifyRegistration(const httplib::Request& request, const Data& body) {
    const Row verification = CheckCode("register", WholeNumberOf(body, "id"), Text(body, "code"));
    const std::string email = verification["target"].Text();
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

Data AccountEndpoints::Impl::RegisterPhone(const Data& body) {
    const std::string phone = Trim(Text(body, "phone_number"));
    if (phone.size() < 6 || phone.find_first_not_of("+0123456789 ") != std::string::npos) {
        throw Refusal{400, 2007, "The phone number is not valid"};
    }
    Data answer = Data::Map();
    answer.Set("id", std::to_string(NewVerification("phone", phone, Data(), Data(), Data())));
    return answer;
}

Data AccountEndpoints::Impl::VerifyPhone(const Data& body) {
    CheckCode("phone", WholeNumberOf(body, "id"), Text(body, "code"));
    return Data::Map();
}

Data AccountEndpoints::Impl::ResetPassword(const Data& body) {
    const std::string email = Lower(Trim(Text(body, "cred_key")));
    auto credential = One("SELECT * FROM credentials WHERE provider = 'email' AND subject = ? AND bound = 0", {email});
    if (!credential) throw Refusal{400, 2004, "No account uses this e-mail address"};
    Data answer = Data::Map();
    answer.Set("id", NewVerification("reset", email, Data(), Data(), (*credential)["id"]));
    return answer;
}

Data AccountEndpoints::Impl::VerifyResetPassword(const httplib::Request& request, const Data& body) {
    const std::string password = Text(body, "new_password");
    CheckPassword(password);
    const Row verification = CheckCode("reset", WholeNumberOf(body, "id"), Text(body, "code"));
    const std::int64_t credentialId = verification["user_id"].AsInt64();
    Query("UPDATE credentials SET password_hash = ? WHERE id = ?", {HashPassword(password), credentialId});
    const Row credential = *One("SELECT * FROM credentials WHERE id = ?", {credentialId});
    const std::int64_t userId = credential["user_id"].AsInt64();
    RefuseBanned(userId);
    const std::int64_t gameId = GameOf(request.get_header_value("X-BUNDLE-ID"));
    return IssueToken(userId, PlayerFor(userId, gameId, true), credentialId, gameId);
}

Data AccountEndpoints::Impl::Link(const httplib::Request& request, const Data& body) {
    const Row token = SignedInUser(request);
    const std::string email = ValidEmail(body);
    const std::string password = Text(body, "cred_secret");
    CheckPassword(password);
    RefuseTakenEmail(email);
    Data answer = Data::Map();
    answer.Set("id", NewVerification("link", email, HashPassword(password), Data(), token["user_id"]));
    return answer;
}

Data AccountEndpoints::Impl::VerifyLink(const httplib::Request& request, const Data& body) {
    const Row token = SignedInUser(request);
    auto pending =
        One("SELECT user_id FROM verifications WHERE id = ? AND purpose = 'link'", {WholeNumberOf(body, "id")});
    if (!pending || pending->Find("user_id")->AsInt64() != token["user_id"].AsInt64()) throw BadCode();
    const Row verification = CheckCode("link", WholeNumberOf(body, "id"), Text(body, "code"));
    const std::string email = verification["target"].Text();
    RefuseTakenEmail(email);
    const std::int64_t userId = token["user_id"].AsInt64();
    const std::int64_t id =
        Insert("INSERT INTO credentials (user_id, provider, subject, display_text, password_hash) VALUES (?, "
               "'email', ?, ?, ?)",
               {userId, email, email, verification["password_hash"]});
    Query("UPDATE users SET email = ? WHERE id = ? AND email IS NULL", {email, userId});
    return CredentialJson(*One("SELECT * FROM credentials WHERE id = ?", {id}));
}

} // namespace quellora::publisher
