#pragma once

#include "sdk/accounts/account_container.h"
#include "sdk/accounts/account_records.h"
#include "sdk/core/tasks.h"
#include "sdk/core/velkor_logger.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace quellora::velkor {

class IEmbeddedWebView;
class VelkorAuthenticationService;
struct GlobalConfig;

/// Signs the player in with a social provider ("google", "facebook"): the provider's login page runs in the embedded
/// web view until it sends the browser to the SDK API's code address, whose code, state and redirect address go to
/// the account service for a sign-in, a login token or a link.
class SocialAuthenticationService {
public:
    /// Makes the web view of one sign-in, on a new scene object of the given name.
    using WebViewMaker = std::function<std::shared_ptr<IEmbeddedWebView>(const std::string& objectName)>;

    SocialAuthenticationService(VelkorAuthenticationService* authService, const GlobalConfig* config,
                                WebViewMaker makeWebView = {});

    /// Signs in with the provider's account, which becomes the recent account.
    Task<AccountPtr> SocialLoginAsync(std::string provider);
    /// The provider's account as a token, neither adopted nor bound to the guest.
    Task<PlayerToken> GetSocialLoginTokenAsync(std::string provider);
    /// Links the provider's account to the signed-in user.
    Task<Credential> SocialLinkAsync(std::string provider);
    /// Runs the provider's login page; at least `redirect_uri`, and `code` and `state` when the provider sent them.
    Task<std::map<std::string, std::string>> GetSocialAuthParamsAsync(std::string provider);

    /// The query of an address: pieces without "=", or with an empty key or value, are left out; keys and values are
    /// percent-decoded ("+" stays); a later key replaces an earlier one.
    static std::map<std::string, std::string> ParseQueryString(const std::string& address);
    bool IsVNLegalPurposeEnabled() const;

    /// The address that ends a provider's login: the SDK API's code page.
    std::string CallbackPrefix(const std::string& provider) const;
    /// The user agent that the provider's pages get on this device; empty keeps the view's own.
    static std::string UserAgentFor(const std::string& osName, const std::string& provider);

private:
    struct Login;
    static Task<std::map<std::string, std::string>> RunLogin(SocialAuthenticationService* self, std::string provider);
    template <class Request>
    static Request RequestOf(const std::map<std::string, std::string>& query);
    void RequireService() const;

    VelkorAuthenticationService* _authService;
    const GlobalConfig* _config;
    WebViewMaker _makeWebView;
    VelkorLogger _log{""};
};

} // namespace quellora::velkor
