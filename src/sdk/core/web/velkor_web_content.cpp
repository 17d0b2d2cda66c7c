#include "sdk/core/web/velkor_web_content.h"

#include "sdk/accounts/account_container.h"
#include "sdk/accounts/ui/ui_factory.h"
#include "sdk/accounts/velkor_authentication.h"
#include "sdk/core/events/event_sender.h"
#include "sdk/core/net/http_request.h"
#include "sdk/core/net/velkor_exception.h"
#include "sdk/core/velkor.h"
#include "sdk/core/velkor_locale.h"
#include "sdk/core/web/web_content_presenter.h"

#include <fmt/format.h>

namespace quellora::velkor {
namespace {

IWebContentView* view = nullptr;

constexpr std::string_view kSystemBrowserMark = "open-native-browser=true";

std::string Lower(std::string text) { return AsciiLower(std::move(text)); }

/// Collapses runs of white space into one blank and trims the ends.
std::string Squeeze(const std::string& text) {
    std::string result;
    bool space = false;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
            space = !result.empty();
            continue;
        }
        if (space) result += ' ';
        space = false;
        result += c;
    }
    return result;
}

std::string DecodeEntities(const std::string& text) {
    static const std::pair<const char*, const char*> entities[] = {{"&amp;", "&"},   {"&lt;", "<"},  {"&gt;", ">"},
                                                                   {"&quot;", "\""}, {"&#39;", "'"}, {"&nbsp;", " "}};
    std::string result = text;
    for (const auto& [entity, character] : entities) {
        for (std::size_t at = result.find(entity); at != std::string::npos; at = result.find(entity, at + 1)) {
            result.replace(at, std::string_view(entity).size(), character);
        }
    }
    return result;
}

/// The value of an attribute in a tag's text, quoted or not.
std::string Attribute(const std::string& tag, const std::string& name) {
    const std::string lower = Lower(tag);
    std::size_t at = 0;
    while ((at = lower.find(name, at)) != std::string::npos) {
        const bool starts = at > 0 && (lower[at - 1] == ' ' || lower[at - 1] == '\t' || lower[at - 1] == '\n');
        std::size_t equals = at + name.size();
        while (equals < lower.size() && lower[equals] == ' ') ++equals;
        if (!starts || equals >= lower.size() || lower[equals] != '=') {
            at += name.size();
            continue;
        }
        std::size_t value = equals + 1;
        while (value < tag.size() && tag[value] == ' ') ++value;
        if (value >= tag.size()) return "";
        const char quote = tag[value];
        if (quote == '"' || quote == '\'') {
            const std::size_t end = tag.find(quote, value + 1);
            return tag.substr(value + 1, end == std::string::npos ? std::string::npos : end - value - 1);
        }
        const std::size_t end = tag.find_first_of(" \t\n>", value);
        return tag.substr(value, end == std::string::npos ? std::string::npos : end - value);
    }
    return "";
}

std::string Resolve(const std::string& base, const std::string& link) {
    if (link.find("://") != std::string::npos) return link;
    const UrlParts parts = SplitUrl(base);
    if (!parts.valid) return link;
    if (link.starts_with("//")) return parts.scheme + ":" + link;
    const std::string origin =
        parts.scheme + "://" +
        base.substr(parts.scheme.size() + 3).substr(0, base.substr(parts.scheme.size() + 3).find_first_of("/?#"));
    if (link.starts_with("/")) return origin + link;
    std::string path = parts.rest.substr(0, parts.rest.find_first_of("?#"));
    path = path.substr(0, path.rfind('/') + 1);
    if (path.empty()) path = "/";
    return origin + path + link;
}

} // namespace

std::string ResolveLink(const std::string& base, const std::string& link) { return Resolve(base, link); }

std::string PercentEncode(const std::string& text) {
    std::string encoded;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += fmt::format("%{:02X}", c);
        }
    }
    return encoded;
}

bool WantsSystemBrowser(const std::string& url) { return url.find(kSystemBrowserMark) != std::string::npos; }

VelkorPlatform::VelkorPlatform(const VelkorConfig& config, IEventSender* eventSender, UIFactory* uiFactory)
    : Locale(std::make_shared<VelkorLocale>(config.Region)),
      Content(
          {config.AnnouncementBaseUrl, config.RewardBaseUrl, config.CustomerServiceBaseUrl, config.SocialMediaBaseUrl},
          eventSender, uiFactory) {}

void VelkorWebContent::SetView(IWebContentView* newView) { view = newView; }

VelkorWebContent::VelkorWebContent(VelkorWebContentConfig config, IEventSender* eventSender, UIFactory* uiFactory)
    : _config(std::move(config)), _eventSender(eventSender) {
    if (uiFactory) _webView = uiFactory->Create<WebContentPresenter>(&_webContent);
}

std::string VelkorWebContent::DecorateUrl(const std::string& url, const std::string& reason,
                                          const std::string& context) {
    std::string result = url;
    const std::string encodedReason = PercentEncode(reason);
    const auto append = [&result](const std::string& name, const std::string& value) {
        result += result.find('?') == std::string::npos ? '?' : '&';
        result += name + "=" + value;
    };
    if (const std::size_t at = result.find("reason=general"); at != std::string::npos) {
        result.replace(at, std::string_view("reason=general").size(), "reason=" + encodedReason);
    } else {
        append("reason", encodedReason);
    }
    if (!context.empty()) append("context", PercentEncode(context));
    return result;
}

Task<std::string> VelkorWebContent::GetWebContentDetails(std::string url) {
    HttpRequest request(HttpMethod::Get, url);
    request.WithHeader("Content-Type", "application/json").WithHeader("Accept", "application/json");
    request.WithHeader("Authorization", "Bearer " + Velkor::Instance().Tokens().AccessToken());
    const Data data = co_await request.Send("WebContentUrl");
    co_return data.IsMap() ? data["url"].Text() : "";
}

Task<void> VelkorWebContent::ShowCustomerService(std::string reason, std::string context) {
    return Show(this, std::move(reason), std::move(context));
}

Task<void> VelkorWebContent::OfflineModeHandler(VelkorWebContent* self, std::string reason, std::string context) {
    UIFactory& ui = Velkor::Instance().UI();
    ui.ShowLoadingProgress(true);
    const VelkorLocale locale(Velkor::Instance().Config().Velkor->Region);
    const std::string offlineMessage = locale.GetTranslation(LocaleTextKey::OfflineModeMessage) + "[PlatformContent]";
    const bool offline = co_await Velkor::IsOfflineAsync();
    if (!offline && !Velkor::IsInitialized()) {
        std::string failure;
        bool failed = false;
        try {
            co_await Velkor::InitAsync();
            co_await Velkor::Auth().AuthenticateAsync();
        } catch (const std::exception& error) {
            failed = true;
            failure = error.what();
        }
        if (failed) {
            ui.ShowLoadingProgress(false);
            co_await HandleRetryPopUpMessageAsync(self, offlineMessage, reason, context);
            throw VelkorException(VelkorErrorCode::Authentication, failure);
        }
    }
    if (offline) {
        ui.ShowLoadingProgress(false);
        co_await HandleRetryPopUpMessageAsync(self, offlineMessage, reason, context);
        throw VelkorException(VelkorErrorCode::Authentication, offlineMessage);
    }
    ui.ShowLoadingProgress(false);
}

Task<void> VelkorWebContent::HandleRetryPopUpMessageAsync(VelkorWebContent* self, std::string offlineModeMessage,
                                                          std::string reason, std::string context) {
    self->_log.Warning(offlineModeMessage, "OfflineModeHandler");
    const bool retry = co_await Velkor::Instance().UI().ShowRetryDialog(offlineModeMessage, "offlineMode");
    if (retry) co_await Show(self, reason, context);
}

Task<void> VelkorWebContent::Show(VelkorWebContent* self, std::string reason, std::string context) {
    co_await OfflineModeHandler(self, reason, context);
    self->_log.Debug("calling API", "ShowCustomerService");
    if (self->_config.CustomerServiceBaseUrl.empty()) throw std::invalid_argument("CustomerServiceBaseUrl");
    UIFactory& ui = Velkor::Instance().UI();
    ui.ShowLoadingProgress(true);
    std::string address;
    std::exception_ptr failure;
    std::string failureMessage;
    try {
        address = co_await GetWebContentDetails(self->_config.CustomerServiceBaseUrl);
    } catch (const std::exception& error) {
        failure = std::current_exception();
        failureMessage = error.what();
    }
    ui.ShowLoadingProgress(false);
    // A failure of the request reaches the caller as it came, after the player was told.
    if (failure) {
        ui.ShowError(failureMessage.find("Networking") != std::string::npos
                         ? "Failed to load the contents. Please kindly check your connection and try again."
                         : failureMessage);
        std::rethrow_exception(failure);
    }
    if (address.empty()) {
        self->_log.Warning("Url is Empty", "ShowCustomerService");
        co_return;
    }
    if (self->_eventSender) self->_eventSender->Send("customer_service_opened");
    self->_webContent.Url = DecorateUrl(address, reason, context);
    self->_webContent.Mode = ScreenMode::FullScreen;
    self->_webContent.Title = "Customer Service";
    self->_webContent.LastShown.reset();
    if (!view) {
        self->_log.Warning("No page viewer to open " + self->_webContent.Url, "ShowCustomerService");
        co_return;
    }
    co_await view->OpenAsync(&self->_webContent);
}

PageDocument ReadPage(const std::string& html, const std::string& url) {
    PageDocument page;
    std::string paragraph;
    std::optional<PageDocument::Link> link;
    std::optional<PageDocument::Form> form;
    std::optional<std::string> label, button;
    bool inTitle = false;
    bool hidden = false;
    const auto endParagraph = [&] {
        std::string text = Squeeze(DecodeEntities(paragraph));
        if (!text.empty()) page.paragraphs.push_back(std::move(text));
        paragraph.clear();
    };
    std::size_t at = 0;
    while (at < html.size()) {
        const std::size_t open = html.find('<', at);
        const std::string text = html.substr(at, open == std::string::npos ? std::string::npos : open - at);
        if (inTitle) {
            page.title += text;
        } else if (button) {
            *button += text;
        } else if (label) {
            *label += text;
        } else if (!hidden) {
            paragraph += text;
            if (link) link->text += text;
        }
        if (open == std::string::npos) break;
        const std::size_t close = html.find('>', open);
        if (close == std::string::npos) break;
        const std::string tag = html.substr(open + 1, close - open - 1);
        const std::string name = Lower(tag.substr(0, tag.find_first_of(" \t\n/", tag.starts_with("/") ? 1 : 0)));
        at = close + 1;
        if (name == "title") inTitle = true;
        if (name == "/title") inTitle = false;
        if (name == "script" || name == "style") hidden = true;
        if (name == "/script" || name == "/style") hidden = false;
        if (name == "a") link = PageDocument::Link{"", Resolve(url, DecodeEntities(Attribute(tag, "href")))};
        if (name == "/a" && link) {
            link->text = Squeeze(DecodeEntities(link->text));
            if (!link->url.empty()) page.links.push_back(*link);
            link.reset();
        }
        if (name == "form") {
            endParagraph();
            const std::string action = DecodeEntities(Attribute(tag, "action"));
            form = PageDocument::Form{Resolve(url, action.empty() ? url : action), {}, ""};
        }
        if (name == "/form" && form) {
            endParagraph();
            page.forms.push_back(std::move(*form));
            form.reset();
        }
        if (name == "label") label = "";
        if (name == "/label") label.reset();
        if (name == "button") button = "";
        if (name == "/button" && button) {
            if (form && form->submitText.empty()) form->submitText = Squeeze(DecodeEntities(*button));
            button.reset();
        }
        if (name == "input" && form) {
            const std::string type = Lower(Attribute(tag, "type"));
            const std::string value = DecodeEntities(Attribute(tag, "value"));
            if (type == "submit") {
                if (form->submitText.empty()) form->submitText = value;
            } else if (!Attribute(tag, "name").empty()) {
                form->fields.push_back({DecodeEntities(Attribute(tag, "name")), value,
                                        label ? Squeeze(DecodeEntities(*label)) : "", type == "hidden",
                                        type == "password"});
            }
        }
        if (name == "p" || name == "/p" || name == "br" || name == "h1" || name == "/h1" || name == "h2" ||
            name == "/h2" || name == "li" || name == "div" || name == "/div") {
            endParagraph();
        }
    }
    endParagraph();
    page.title = Squeeze(DecodeEntities(page.title));
    return page;
}

std::string PageDocument::Form::Address() const {
    std::string address = action.substr(0, action.find_first_of("?#"));
    char separator = '?';
    for (const Field& field : fields) {
        address += separator + PercentEncode(field.name) + "=" + PercentEncode(field.value);
        separator = '&';
    }
    return address;
}

Task<PageDocument> FetchPage(std::string url) {
    HttpRequest request(HttpMethod::Get, url);
    request.WithHeader("Accept", "text/html");
    const std::string html = co_await request.SendRaw();
    co_return ReadPage(html, url);
}

} // namespace quellora::velkor
