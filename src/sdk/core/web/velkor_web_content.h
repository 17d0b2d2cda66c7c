#pragma once

#include "sdk/core/tasks.h"
#include "sdk/core/velkor_config.h"
#include "sdk/core/velkor_logger.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quellora::velkor {

class IEventSender;
class UIFactory;
class VelkorLocale;
class WebContentPresenter;

enum class ScreenMode { FullScreen, Windowed };

/// What the page window shows.
struct WebContentModel {
    std::string Url;
    ScreenMode Mode = ScreenMode::FullScreen;
    std::string Title;
    /// Unix milliseconds, UTC, when the player asked not to see the page again.
    std::optional<std::int64_t> LastShown;
};

/// The window that shows a page: the game's page viewer. `OpenAsync` ends when the player closes it.
class IWebContentView {
public:
    virtual ~IWebContentView() = default;
    virtual Task<void> OpenAsync(WebContentModel* model) = 0;
};

struct VelkorWebContentConfig {
    std::string AnnouncementBaseUrl;
    std::string RewardBaseUrl;
    std::string CustomerServiceBaseUrl;
    std::string SocialMediaBaseUrl;
};

/// The publisher's pages inside the game: for now the customer-service page.
class VelkorWebContent {
public:
    /// With a factory, makes the page window over its model at once.
    VelkorWebContent(VelkorWebContentConfig config, IEventSender* eventSender, UIFactory* uiFactory = nullptr);

    Task<void> ShowCustomerService(std::string reason = "general", std::string context = "");
    /// The page's address from the SDK's API.
    static Task<std::string> GetWebContentDetails(std::string url);
    /// The address with the reason in place of "reason=general", or added, and the context after it; both are
    /// percent-encoded, and the first added parameter begins the query when the address has none.
    static std::string DecorateUrl(const std::string& url, const std::string& reason, const std::string& context);

    /// The window that pages open in; the game hands in its viewer.
    static void SetView(IWebContentView* view);

    const WebContentModel& Model() const { return _webContent; }
    /// The page window that the factory made; null without one.
    WebContentPresenter* WebView() const { return _webView; }

private:
    static Task<void> Show(VelkorWebContent* self, std::string reason, std::string context);
    /// Starts the SDK when it had not started; offline, or when that fails, the retry dialog, whose retry runs the
    /// whole opening again, and then the failure.
    static Task<void> OfflineModeHandler(VelkorWebContent* self, std::string reason, std::string context);
    static Task<void> HandleRetryPopUpMessageAsync(VelkorWebContent* self, std::string offlineModeMessage,
                                                   std::string reason, std::string context);

    VelkorLogger _log{"VelkorWebContent"};
    VelkorWebContentConfig _config;
    WebContentModel _webContent;
    WebContentPresenter* _webView = nullptr;
    IEventSender* _eventSender;
};

/// The facade's holder of the SDK's locale and web content.
class VelkorPlatform {
public:
    VelkorPlatform(const VelkorConfig& config, IEventSender* eventSender, UIFactory* uiFactory = nullptr);

    std::shared_ptr<VelkorLocale> Locale;
    VelkorWebContent Content;
};

/// A page as the viewer shows it: its title, its text in paragraphs and its links.
struct PageDocument {
    struct Link {
        std::string text;
        std::string url;
    };
    /// A form that sends its fields by GET to its absolute action address.
    struct Form {
        struct Field {
            std::string name;
            std::string value;
            /// The text of the label that holds the field.
            std::string label;
            bool hidden = false;
            bool secret = false;
        };
        std::string action;
        std::vector<Field> fields;
        std::string submitText;
        /// The address that the form goes to with these values.
        std::string Address() const;
    };
    std::string title;
    std::vector<std::string> paragraphs;
    std::vector<Link> links;
    std::vector<Form> forms;
};

/// Reads the text and links out of a page's HTML; links are made absolute against `url`.
PageDocument ReadPage(const std::string& html, const std::string& url);
/// Fetches a page through the SDK's HTTP client (redirects followed) and reads it.
Task<PageDocument> FetchPage(std::string url);
/// The address of a link as seen from the page at `base`.
std::string ResolveLink(const std::string& base, const std::string& link);
/// Percent-encodes everything but letters, digits and "-._~".
std::string PercentEncode(const std::string& text);
/// True when the page asks to be opened in the system browser rather than in the game.
bool WantsSystemBrowser(const std::string& url);

} // namespace quellora::velkor
