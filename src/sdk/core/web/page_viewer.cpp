/*
 * Shows web pages as plain labels and link buttons inside a game window, and registers itself as
 * the view that `VelkorWebContent` uses. `Open` shows the window, starts the first page and then
 * waits on a completion that `Close` sets. Each page goes through `Navigate`, which picks the
 * system browser or a fetch by `Load`; `ShowLines` then rebuilds the body, and its link buttons
 * lead back to `Navigate`. A visit counter keeps a slow, outdated page from replacing a newer one.
 */
#include "engine/base/services.h"
#include "engine/platform/links.h"
#include "engine/scene/component.h"
#include "engine/scene/entity.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rectangle.h"
#include "sdk/core/net/http_transport.h"
#include "sdk/core/velkor_logger.h"
#include "sdk/core/web/velkor_web_content.h"

namespace quellora::velkor {
namespace {

/// Hands an address to the system's browser, only when it is http or https.
void OpenInBrowser(const std::string& url) {
    // Any other address is ignored without a message, and the caller is not told.
    const UrlParts parts = SplitUrl(url);
    if (!parts.valid || (parts.scheme != "http" && parts.scheme != "https")) return;
    Service<Links>().Open(url);
}

/// The game's page viewer: a window over 90 % x 80 % of the screen that shows a page's text and links, fetched
/// through the SDK's HTTP client. Links on pages that may be fetched open in it; others go to the system browser.
class VelkorPageViewer final : public Component, public IWebContentView {
public:
    // `OnCreate` and `Open` use these four references without checking them, so the scene has to
    // supply them all.
    void Describe(Fields& fields) override {
        fields.Required("window", window);
        fields.Required("title", title);
        fields.Required("body", body);
        fields.Required("closeButton", closeButton);
        fields.Operation("Close", &VelkorPageViewer::Close);
    }

    Task<void> OpenAsync(WebContentModel* model) override { return Open(Ref<VelkorPageViewer>(this), model); }

    // Reached from the button, from the named operation and from `Navigate`. Setting the
    // completion is what lets a waiting `Open` finish.
    void Close() {
        if (!window) return;
        window->SetActive(false);
        closed.Set();
    }

private:
    void OnCreate() override {
        window->SetActive(false);
        closeButton->onClick.Add(this, [this] { Close(); });
        // Registered last, once the window is hidden and the button is wired.
        VelkorWebContent::SetView(this);
    }
    void OnDestroy() override { VelkorWebContent::SetView(nullptr); }

    static Task<void> Open(Ref<VelkorPageViewer> self, WebContentModel* model) {
        static const VelkorLogger log("WebContentPresenter");
        if (!self) co_return;
        // Each showing gets a fresh completion, and its task is taken before `Navigate` runs.
        // `Navigate` may close the window at once for a system browser address; the wait below
        // then finds the completion already set.
        self->closed = Completion<void>();
        Task<void> closing = self->closed.GetTask();
        self->title->SetText(model->Title);
        log.Info("Loading URL: " + model->Url, "OpenAsync");
        self->window->SetActive(true);
        log.Info("Showing WebView", "OpenAsync");
        self->Navigate(model->Url);
        co_await closing;
        log.Info("Closing WebView", "OpenAsync");
        // The customer-service page has no "do not show again" toggle, so nothing marks it as seen.
        model->LastShown.reset();
    }

    void Navigate(const std::string& url) {
        static const VelkorLogger log("WebContentPresenter");
        log.Debug("Page started: " + url, "OnPageStarted");
        // The page belongs to the system browser as a whole, so the window closes too. In the next
        // case, an address that may not be fetched, the window stays open with its present
        // content.
        if (WantsSystemBrowser(url)) {
            // Only an http or https address leaves the game, and never through a shell.
            OpenInBrowser(url);
            return Close();
        }
        if (!IsFetchableUrl(url)) {
            OpenInBrowser(url);
            return;
        }
        ShowLines({"Loading…"}, {});
        // If visit 1 is still loading when a link starts visit 2, the late answer of visit 1 no
        // longer matches the counter and is dropped.
        const std::uint64_t visit = ++visits;
        Detach(Load(Ref<VelkorPageViewer>(this), url, visit));
    }

    // The address is taken by value because the load outlives the call that started it.
    static Task<void> Load(Ref<VelkorPageViewer> self, std::string url, std::uint64_t visit) {
        static const VelkorLogger log("WebContentPresenter");
        PageDocument page;
        std::string failure;
        try {
            page = co_await FetchPage(url);
        } catch (const std::exception& error) {
            // Only noted here, so that the check after the block covers success and failure alike
            // before the viewer is touched.
            failure = error.what();
        }
        if (!self || self->visits != visit) co_return;
        if (!failure.empty()) {
            log.Warning("The page could not be loaded: " + failure, "OnPageFinished");
            self->ShowLines({"The page could not be loaded. Check your connection and try again."}, {});
            co_return;
        }
        log.Debug("Page finished: " + url, "OnPageFinished");
        self->ShowLines(page.paragraphs, page.links);
    }

    // Replaces the whole body; the loading and error notices use it too, with no links.
    void ShowLines(const std::vector<std::string>& paragraphs, const std::vector<PageDocument::Link>& links) {
        for (Entity* child : body->Children()) child->Destroy();
        for (const std::string& text : paragraphs) {
            Entity* line = Entity::Create("Paragraph", body.Get());
            line->Add<Rectangle>();
            line->Add<Label>()->SetText(text);
        }
        for (const PageDocument::Link& link : links) {
            Entity* entry = Entity::Create("Link", body.Get());
            entry->Add<Rectangle>()->SetHeight(40);
            Label* label = entry->Add<Label>();
            label->SetText("› " + (link.text.empty() ? link.url : link.text));
            label->SetStyle("strong");
            // The address is copied into the handler, since the page's link list is gone by the
            // time of a click.
            entry->Add<Button>()->onClick.Add(this, [this, url = link.url] { Navigate(url); });
        }
    }

    Ref<Entity> window;
    Ref<Label> title;
    Ref<Entity> body;
    Ref<Button> closeButton;
    Completion<void> closed;
    std::uint64_t visits = 0;
};

REGISTER_COMPONENT(VelkorPageViewer);

} // namespace
} // namespace quellora::velkor
