#include "sdk/accounts/social_authentication_service.h"

#include "sdk/accounts/velkor_authentication_service.h"
#include "sdk/core/net/velkor_exception.h"
#include "sdk/core/sdk_device.h"
#include "sdk/core/velkor_config.h"
#include "sdk/core/web/velkor_web_view.h"

#include <cctype>
#include <utility>

namespace quellora::velkor {
namespace {

VelkorException AuthenticationError(const std::string& message) {
    return VelkorException(VelkorErrorCode::Authentication, message);
}

/// "google" reads "Google": each word begins with a capital and goes on in small letters.
std::string TitleCase(const std::string& text) {
    std::string result = text;
    bool start = true;
    for (char& c : result) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalpha(byte)) {
            c = static_cast<char>(start ? std::toupper(byte) : std::tolower(byte));
            start = false;
        } else {
            start = std::isspace(byte) != 0;
        }
    }
    return result;
}

std::string PercentDecode(const std::string& text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            result += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            result += text[i];
        }
    }
    return result;
}

} // namespace

/// One run of a provider's login page.
struct SocialAuthenticationService::Login {
    std::string provider;
    std::string callbackPrefix;
    std::shared_ptr<IEmbeddedWebView> view;
    Completion<std::string> callback;
    std::map<std::string, std::string> pageQuery;
    const VelkorLogger* log = nullptr;

    bool settled = false;

    /// The first answer settles the wait; later ones change nothing. The wait resumes after the view's handler has
    /// returned, since it takes the handlers away.
    void Complete(const std::string& address) {
        if (std::exchange(settled, true)) return;
        TaskLoop::Current().Post([done = callback, address]() mutable { done.Set(address); });
    }
    void Fail(const std::string& message) {
        if (std::exchange(settled, true)) return;
        TaskLoop::Current().Post([done = callback, failure = std::make_exception_ptr(AuthenticationError(
                                                       message))]() mutable { done.Fail(failure); });
    }

    void OnPage(const std::string& address, const char* what) {
        log->Debug(what + address.substr(0, address.find('?')), "GetSocialAuthParamsAsync");
        if (address.starts_with(callbackPrefix)) {
            Complete(address);
        } else if (provider == "google" && address.find("error") != std::string::npos) {
            Fail(TitleCase(provider) + " login failed");
        }
    }
};

SocialAuthenticationService::SocialAuthenticationService(VelkorAuthenticationService* authService,
                                                         const GlobalConfig* config, WebViewMaker makeWebView)
    : _authService(authService), _config(config), _makeWebView(std::move(makeWebView)) {
    if (!_makeWebView) {
        _makeWebView = [](const std::string& objectName) { return MakeEmbeddedWebView(objectName, nullptr); };
    }
}

bool SocialAuthenticationService::IsVNLegalPurposeEnabled() const {
    return _config && _config->Velkor && _config->Velkor->IsFlagOn("vnLegalPurposeEnabled");
}

std::string SocialAuthenticationService::CallbackPrefix(const std::string& provider) const {
    const std::string baseUrl = _config && _config->Velkor ? _config->Velkor->BaseUrl : "";
    return baseUrl + "/auth/" + provider + "/code?";
}

std::string SocialAuthenticationService::UserAgentFor(const std::string& osName, const std::string& provider) {
    if (osName == "android") {
        if (provider == "facebook") {
            return "Mozilla/5.0 (Linux; Android 4.4.4; One Build/KTU84L.H4) AppleWebKit/537.36 (KHTML, like Gecko) "
                   "Version/4.0 Chrome/33.0.0.0 Mobile Safari/537.36 [FB_IAB/FB4A;FBAV/28.0.0.20.16;]";
        }
        return "Mozilla/5.0 (Linux; Android 10; K) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/118.0.0.0 Mobile "
               "Safari/537.3";
    }
    if (osName == "ios") {
        return "Mozilla/5.0 (iPhone; CPU iPhone OS 14_4 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) "
               "Version/14.0 Mobile/15E148 Safari/604.1";
    }
    return "";
}

std::map<std::string, std::string> SocialAuthenticationService::ParseQueryString(const std::string& address) {
    std::map<std::string, std::string> result;
    const std::size_t question = address.find('?');
    std::string query = question == std::string::npos ? address : address.substr(question + 1);
    query = query.substr(0, query.find('#'));
    std::size_t start = 0;
    while (start <= query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        const std::string piece = query.substr(start, end - start);
        const std::size_t equals = piece.find('=');
        if (equals != std::string::npos && equals != 0 && equals != piece.size() - 1) {
            result[PercentDecode(piece.substr(0, equals))] = PercentDecode(piece.substr(equals + 1));
        }
        start = end + 1;
    }
    return result;
}

void SocialAuthenticationService::RequireService() const {
    if (!_authService) throw AuthenticationError("AuthService is not set");
}

template <class Request>
Request SocialAuthenticationService::RequestOf(const std::map<std::string, std::string>& query) {
    Request request;
    // A callback without its code or state fails here, before any request.
    request.Code = query.at("code");
    request.State = query.at("state");
    request.RedirectUri = query.at("redirect_uri");
    return request;
}

Task<AccountPtr> SocialAuthenticationService::SocialLoginAsync(std::string provider) {
    if (IsVNLegalPurposeEnabled()) throw AuthenticationError("Social Login is Disabled");
    RequireService();
    const auto query = co_await GetSocialAuthParamsAsync(provider);
    SocialLoginRequest request = RequestOf<SocialLoginRequest>(query);
    co_return co_await _authService->SocialLoginAsync(provider, std::move(request));
}

Task<PlayerToken> SocialAuthenticationService::GetSocialLoginTokenAsync(std::string provider) {
    if (IsVNLegalPurposeEnabled()) throw AuthenticationError("Social Login is Disabled");
    RequireService();
    const auto query = co_await GetSocialAuthParamsAsync(provider);
    SocialLoginRequest request = RequestOf<SocialLoginRequest>(query);
    request.NoBindGuest = true;
    co_return co_await _authService->GetSocialLoginTokenAsync(provider, std::move(request));
}

Task<Credential> SocialAuthenticationService::SocialLinkAsync(std::string provider) {
    RequireService();
    const auto query = co_await GetSocialAuthParamsAsync(provider);
    co_return co_await _authService->SocialLinkAsync(provider, RequestOf<SocialLinkRequest>(query));
}

Task<std::map<std::string, std::string>> SocialAuthenticationService::GetSocialAuthParamsAsync(std::string provider) {
    return RunLogin(this, std::move(provider));
}

Task<std::map<std::string, std::string>> SocialAuthenticationService::RunLogin(SocialAuthenticationService* self,
                                                                               std::string provider) {
    self->_log.Debug("Initializing WebView", "GetSocialAuthParamsAsync");
    auto login = std::make_shared<Login>();
    login->provider = provider;
    login->callbackPrefix = self->CallbackPrefix(provider);
    login->log = &self->_log;
    // The view fills the screen in either orientation, so a turn of the device keeps it whole.
    login->view = self->_makeWebView("SocialLoginWebView");
    if (!login->view) throw VelkorException(VelkorErrorCode::Application, "The web view could not be made");
    IEmbeddedWebView& view = *login->view;
    view.SetUserAgent(UserAgentFor(SdkDevice::Current().osName, provider));

    const std::weak_ptr<Login> weak = login;
    view.OnPageFinished = [weak](int, const std::string& address) {
        if (auto each = weak.lock()) each->OnPage(address, "URL finished to load: ");
    };
    view.OnPageStarted = [weak](const std::string& address) {
        if (auto each = weak.lock()) each->OnPage(address, "URL started to load: ");
    };
    view.OnWindowClosed = [weak] {
        if (auto each = weak.lock()) each->Fail(each->provider + " login canceled");
    };
    view.OnShouldClose = [weak] {
        auto each = weak.lock();
        if (!each) return true;
        const std::string current = each->view->Url();
        if (current.starts_with(each->callbackPrefix)) {
            each->Complete(current);
        } else {
            each->log->Debug("WebView closed by user before login completed", "OnSocialLoginShouldClose");
            each->Fail(TitleCase(each->provider) + " login canceled");
        }
        return true;
    };

    view.SetBackButtonEnabled(true);
    view.SetToolbar(
        WebViewToolbar{true, true, Color{31 / 255.0f, 35 / 255.0f, 39 / 255.0f, 1}, "Close", Color::White()});
    view.SetFrameToScreen();

    std::string address;
    std::exception_ptr failure;
    try {
        address = (co_await self->_authService->GetSocialAuthRedirectURLAsync(provider, "")).value_or("");
        login->pageQuery = ParseQueryString(address);
        if (!login->pageQuery.contains("redirect_uri")) {
            throw AuthenticationError("Redirect URI is not found in the social login URL");
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // The view was never shown; it goes with its object.
        login->view->OnPageStarted = nullptr;
        login->view->OnPageFinished = nullptr;
        login->view->OnWindowClosed = nullptr;
        login->view->OnShouldClose = nullptr;
        login->view->Destroy();
        std::rethrow_exception(failure);
    }

    self->_log.Debug("Showing WebView", "GetSocialAuthParamsAsync");
    view.Show(false, WebViewEdge::None, 0.4f);
    view.Load(address);

    std::string callback;
    try {
        callback = co_await login->callback.GetTask();
    } catch (...) {
        failure = std::current_exception();
    }
    login->view->Hide(false, WebViewEdge::None, 0.4f);
    login->view->OnPageStarted = nullptr;
    login->view->OnPageFinished = nullptr;
    login->view->OnWindowClosed = nullptr;
    login->view->OnShouldClose = nullptr;
    login->view->Destroy();
    if (failure) std::rethrow_exception(failure);

    std::map<std::string, std::string> query = ParseQueryString(callback);
    query["redirect_uri"] = login->pageQuery.at("redirect_uri");
    co_return query;
}

} // namespace quellora::velkor
