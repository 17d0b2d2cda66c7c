#include "publisher/account_store.h"

#include "publisher/html.h"

#include <fmt/format.h>
#include <httplib.h>

namespace quellora::publisher {
using namespace accounts;

void AccountEndpoints::Impl::CheckProvider(const std::string& provider) {
    if (provider != "google" && provider != "facebook") throw Refusal{404, 3002, "No such sign-in provider"};
}

std::string AccountEndpoints::Impl::RegisteredRedirect(const std::string& provider) {
    return fmt::format("{}/api/v1/auth/{}/code", origin(), provider);
}

Data AccountEndpoints::Impl::SocialRedirect(const httplib::Request& request, const std::string& provider) {
    CheckProvider(provider);
    std::string redirect = request.has_param("redirect_uri") ? request.get_param_value("redirect_uri") : "";
    // The provider's page returns to the API's code page, the one address registered for it.
    if (redirect.empty()) redirect = RegisteredRedirect(provider);
    if (redirect != RegisteredRedirect(provider)) throw Refusal{400, 3002, "The redirect address is not registered"};
    Data answer = Data::Map();
    answer.Set("redirect_url", fmt::format("{}/consent/{}?state={}&redirect_uri={}", origin(), provider, RandomHex(8),
                                           httplib::detail::encode_query_param(redirect)));
    return answer;
}

AccountEndpoints::Impl::Row AccountEndpoints::Impl::SocialCredential(const std::string& provider, const Data& body) {
    // A consent code lasts as long as a mailed one.
    auto code = One("SELECT * FROM social_codes WHERE code = ? AND provider = ? AND used = 0 AND created_at > ?",
                    {Text(body, "code"), provider, NowMs() - CodeLifetimeMs()});
    if (!code) throw BadCode();
    Query("UPDATE social_codes SET used = 1 WHERE code = ?", {(*code)["code"]});
    return *code;
}

Data AccountEndpoints::Impl::SocialLogin(const httplib::Request& request, const std::string& provider,
                                         const Data& body) {
    CheckProvider(provider);
    const Row code = SocialCredential(provider, body);
    std::int64_t userId = 0, credentialId = 0;
    if (auto credential = One("SELECT * FROM credentials WHERE provider = ? AND subject = ? AND bound = 0",
                              {provider, code["subject"]})) {
        userId = (*credential)["user_id"].AsInt64();
        credentialId = (*credential)["id"].AsInt64();
    } else {
        userId = Insert("INSERT INTO users (is_guest, nickname) VALUES (0, ?)", {code["name"]});
        credentialId = Insert("INSERT INTO credentials (user_id, provider, subject, display_text) VALUES (?, ?, ?, ?)",
                              {userId, provider, code["subject"], code["name"]});
    }
    RefuseBanned(userId);
    const std::int64_t gameId = GameOf(request.get_header_value("X-BUNDLE-ID"));
    return IssueToken(userId, SignInPlayer(request, body, userId, gameId), credentialId, gameId);
}

Data AccountEndpoints::Impl::SocialLink(const httplib::Request& request, const std::string& provider,
                                        const Data& body) {
    CheckProvider(provider);
    const Row token = SignedInUser(request);
    const Row code = SocialCredential(provider, body);
    if (One("SELECT id FROM credentials WHERE provider = ? AND subject = ? AND bound = 0",
            {provider, code["subject"]})) {
        throw Refusal{400, 2003, "This account is already linked"};
    }
    const std::int64_t id =
        Insert("INSERT INTO credentials (user_id, provider, subject, display_text) VALUES (?, ?, ?, ?)",
               {token["user_id"], provider, code["subject"], code["name"]});
    return CredentialJson(*One("SELECT * FROM credentials WHERE id = ?", {id}));
}

bool AccountEndpoints::Impl::RefuseConsent(const std::string& provider, const std::string& redirect,
                                           httplib::Response& response) {
    if (provider != "google" && provider != "facebook") {
        response.status = 404;
        response.set_content(Page("Sign in", "<p>There is no such way to sign in.</p>"), "text/html");
        return true;
    }
    // The page returns only to the address registered for the provider, never to one that a link names.
    if (!redirect.empty() && redirect != RegisteredRedirect(provider)) {
        response.status = 400;
        response.set_content(Page("Sign in", "<p>This sign-in does not return to the game. Start it again from the "
                                             "game.</p>"),
                             "text/html");
        return true;
    }
    return false;
}

void AccountEndpoints::Impl::ConsentPage(const httplib::Request& request, httplib::Response& response) {
    const std::string provider = request.matches[1];
    const std::string state = request.has_param("state") ? request.get_param_value("state") : "";
    const std::string redirect = request.has_param("redirect_uri") ? request.get_param_value("redirect_uri") : "";
    if (RefuseConsent(provider, redirect, response)) return;
    const std::string body =
        fmt::format("<p>The game asks to sign you in with your {0} account.</p>"
                    "<form method=\"get\" action=\"/consent/{0}/allow\">"
                    "<label>Account name <input name=\"name\" value=\"Player\"></label>"
                    "<input type=\"hidden\" name=\"state\" value=\"{1}\"><input type=\"hidden\" name=\"redirect_uri\" "
                    "value=\"{2}\"><button type=\"submit\">Allow</button></form>",
                    EscapeHtml(provider), EscapeHtml(state), EscapeHtml(redirect));
    response.set_content(Page("Sign in", body), "text/html");
}

void AccountEndpoints::Impl::ConsentAllow(const httplib::Request& request, httplib::Response& response) {
    const std::string provider = request.matches[1];
    std::string name = request.has_param("name") ? Trim(request.get_param_value("name")) : "";
    if (name.empty()) name = "Player";
    const std::string state = request.has_param("state") ? request.get_param_value("state") : "";
    const std::string redirect = request.has_param("redirect_uri") ? request.get_param_value("redirect_uri") : "";
    if (RefuseConsent(provider, redirect, response)) return;
    try {
        CheckTextLength(name, "account name", 64);
        CheckTextLength(state, "state", 256);
    } catch (const Refusal& refusal) {
        response.status = 400;
        response.set_content(Page("Sign in", "<p>" + EscapeHtml(refusal.message) + ".</p>"), "text/html");
        return;
    }
    const std::string code = RandomHex(16);
    {
        const std::lock_guard guard(lock);
        // Codes that can no longer be used go as new ones come, so that asking for many keeps no more than a while's.
        Query("DELETE FROM social_codes WHERE created_at <= ?", {NowMs() - CodeLifetimeMs()});
        Query("INSERT INTO social_codes (code, provider, subject, name, created_at) VALUES (?, ?, ?, ?, ?)",
              {code, provider, Lower(name), name, NowMs()});
    }
    const std::string query = fmt::format("code={}&state={}", code, httplib::detail::encode_query_param(state));
    if (redirect.empty()) {
        response.set_content(Page("Signed in", "<p>Your sign-in code: " + code + "</p>"), "text/html");
        return;
    }
    response.set_redirect(redirect + (redirect.find('?') == std::string::npos ? "?" : "&") + query);
}

} // namespace quellora::publisher
