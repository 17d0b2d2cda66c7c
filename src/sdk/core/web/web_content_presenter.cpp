/*
 * Shows a web page as plain lines of text and link buttons inside a game window, and keeps the
 * caller's task waiting until that window closes. Open lays the window out, makes it visible and
 * calls Navigate, which either passes the address to the system browser or starts Load; Load
 * fetches the page and gives it to ShowLines, whose link buttons lead back to Navigate. Two
 * members tie these steps together: `closed` lets Close wake the waiting Open, and `visits` lets
 * Load notice that a newer navigation has overtaken it.
 */
#include "sdk/core/web/web_content_presenter.h"

#include "engine/base/services.h"
#include "engine/platform/links.h"
#include "engine/platform/screen.h"
#include "engine/scene/component.h"
#include "engine/scene/entity.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rectangle.h"
#include "sdk/accounts/ui/visual_element.h"
#include "sdk/core/net/http_transport.h"
#include "sdk/core/velkor_logger.h"
#include "sdk/core/web/velkor_web_content.h"

namespace quellora::velkor {
namespace {

/// Hands an address to the system's browser, only when it is http or https.
void OpenInBrowser(const std::string& url) {
    const UrlParts parts = SplitUrl(url);
    // Any other scheme, such as file or mailto, is dropped without a message.
    if (!parts.valid || (parts.scheme != "http" && parts.scheme != "https")) return;
    Service<Links>().Open(url);
}

} // namespace

void WebContentPresenter::Describe(Fields& fields) { fields.Operation("Close", &WebContentPresenter::Close); }

void WebContentPresenter::OnCreate() {
    _container = Query(View(), "Container");
    _title = QueryComponent<Label>(View(), "Title");
    _closeButton = QueryComponent<Button>(View(), "CloseButton");
    // Page lines become children of the inner "Content" entity, so clearing them leaves the anchor
    // itself, which SetLayout positions, in place.
    _webViewAnchor = Query(Query(View(), "WebViewAnchor"), "Content");
    _noShowingToggle = Query(View(), "NoShowingToggle");
    if (_closeButton) _closeButton->onClick.Add(this, [this] { Close(); });
    VelkorWebContent::SetView(this);
}

void WebContentPresenter::OnUpdate() {
    PresenterBase::OnUpdate();
    // Turning the device while the window is open lays it out again.
    const glm::ivec2 screen = Service<Screen>().Size();
    // Compares with the orientation last laid out, so only a flip costs a new layout. Going from
    // 1920x1080 to 1280x720 needs none, because the frame is set in fractions of the screen.
    if (Visible() && (screen.y >= screen.x) != _portrait) SetLayout();
}

void WebContentPresenter::SetLayout() {
    Entity* container = _container.Get();
    if (!container) return;
    const glm::ivec2 screen = Service<Screen>().Size();
    // A square screen counts as portrait, and OnUpdate has to use the same test, or it would lay
    // the window out again each frame.
    _portrait = screen.y >= screen.x;
    // The opposite class goes first, so the container carries one class of each pair whatever it
    // had before.
    RemoveClass(container, _portrait ? "landscape" : "portrait");
    AddClass(container, _portrait ? "portrait" : "landscape");
    const bool windowed = _mode == ScreenMode::Windowed;
    RemoveClass(container, windowed ? "fullscreen" : "windowed");
    AddClass(container, windowed ? "windowed" : "fullscreen");
    // The page's frame in fractions of the screen: 90 % by 80 % full screen, a smaller window in the middle otherwise.
    // The page fills its frame exactly; the title bar stands on its top edge, outside it.
    Vec2 min{0.05f, 0.1f};
    Vec2 max{0.95f, 0.9f};
    if (windowed) {
        min = _portrait ? Vec2{0.05f, 0.2f} : Vec2{0.2f, 0.15f};
        max = _portrait ? Vec2{0.95f, 0.8f} : Vec2{0.8f, 0.85f};
    }
    // Both anchors share the height max.y, which gives a strip without height of its own along the
    // page's top edge: from (0.05, 0.9) to (0.95, 0.9) in full screen.
    if (Entity* header = Query(container, "Header")) Rectangle::Of(header).SetAnchors({min.x, max.y}, max);
    if (Entity* page = Query(container, "WebViewAnchor")) Rectangle::Of(page).SetAnchors(min, max);
}

void WebContentPresenter::OnDestroy() {
    PresenterBase::OnDestroy();
    // SetView was given a plain pointer to this component, so it has to be withdrawn when the
    // component goes.
    VelkorWebContent::SetView(nullptr);
}

Task<void> WebContentPresenter::OpenAsync(WebContentModel* model) {
    return Open(Ref<WebContentPresenter>(this), model);
}

void WebContentPresenter::Close() {
    // A second close of the same opening, say Escape after the button, ends here and does not set
    // `closed` again.
    if (!Visible()) return;
    SetVisible(false);
    closed.Set();
}

// Static and handed a Ref, because the coroutine is suspended for as long as the window is open
// and should not lean on `this`.
Task<void> WebContentPresenter::Open(Ref<WebContentPresenter> self, WebContentModel* model) {
    static const VelkorLogger log("WebContentPresenter");
    if (!self) co_return;
    self->closed = Completion<void>();
    // Taken before Navigate runs, since that can call Close at once for an address meant for the
    // system browser; the completion is then set before the wait below begins.
    Task<void> closing = self->closed.GetTask();
    if (self->_title) self->_title->SetText(model->Title);
    // The "do not show again" toggle shows only for a page that keeps when it was last shown.
    if (model->LastShown) {
        RemoveClass(self->_noShowingToggle.Get(), "hide");
    } else {
        AddClass(self->_noShowingToggle.Get(), "hide");
    }
    log.Info("Loading URL: " + model->Url, "OpenAsync");
    self->_mode = model->Mode;
    // Needs _mode from the line above, and also catches a turn of the device made while the window
    // was hidden, which OnUpdate ignores.
    self->SetLayout();
    // Has to come before Navigate: Close does nothing on a hidden window, so the wait below would
    // not end if the address went straight to the browser.
    self->SetVisible(true);
    log.Info("Showing WebView", "OpenAsync");
    self->Navigate(model->Url);
    // The model is a plain pointer that is used again after this wait, so the caller has to keep
    // it alive until the task ends.
    co_await closing;
    log.Info("Closing WebView", "OpenAsync");
    // The customer-service page has no "do not show again" toggle, so nothing marks it as seen.
    model->LastShown.reset();
}

void WebContentPresenter::Navigate(const std::string& url) {
    static const VelkorLogger log("WebContentPresenter");
    log.Debug("Page started: " + url, "OnPageStarted");
    if (WantsSystemBrowser(url)) {
        // Only an http or https address leaves the game, and never through a shell.
        OpenInBrowser(url);
        return Close();
    }
    if (!IsFetchableUrl(url)) {
        // Unlike the case above, the window stays open with the lines it already shows.
        OpenInBrowser(url);
        return;
    }
    ShowLines({"Loading…"}, {});
    // If a second page is asked for while visit 1 is loading, the counter becomes 2 and the first
    // result is thrown away when it arrives.
    const std::uint64_t visit = ++visits;
    velkor::Detach(Load(Ref<WebContentPresenter>(this), url, visit));
}

// Takes the address by value, because Navigate returns while the fetch is still running and its
// reference may be gone by then.
Task<void> WebContentPresenter::Load(Ref<WebContentPresenter> self, std::string url, std::uint64_t visit) {
    static const VelkorLogger log("WebContentPresenter");
    PageDocument page;
    std::string failure;
    try {
        page = co_await FetchPage(url);
    } catch (const std::exception& error) {
        // Load runs detached with no caller to receive an exception, so the failure is kept as
        // text and shown in the window.
        failure = error.what();
    }
    // Checked before anything is shown, for failures too: an old page's error must not replace the
    // newer page.
    if (!self || self->visits != visit) co_return;
    if (!failure.empty()) {
        log.Warning("The page could not be loaded: " + failure, "OnPageFinished");
        self->ShowLines({"The page could not be loaded. Check your connection and try again."}, {});
        co_return;
    }
    log.Debug("Page finished: " + url, "OnPageFinished");
    self->ShowLines(page.paragraphs, page.links);
}

void WebContentPresenter::ShowLines(const std::vector<std::string>& paragraphs,
                                    const std::vector<PageDocument::Link>& links) {
    Entity* body = _webViewAnchor.Get();
    if (!body) return;
    for (Entity* child : body->Children()) child->Destroy();
    for (const std::string& text : paragraphs) {
        Entity* line = Entity::Create("Paragraph", body);
        line->Add<Rectangle>();
        Label* label = line->Add<Label>();
        label->SetText(text);
        label->SetFontSize(10);
    }
    for (const PageDocument::Link& link : links) {
        Entity* entry = Entity::Create("Link", body);
        entry->Add<Rectangle>()->SetHeight(20);
        Label* label = entry->Add<Label>();
        // A link without text shows its address, so there is still something to press.
        label->SetText("› " + (link.text.empty() ? link.url : link.text));
        label->SetStyle("strong");
        label->SetFontSize(10);
        // The button keeps its own copy of the address, since the page document is gone once Load
        // has finished.
        entry->Add<Button>()->onClick.Add(this, [this, url = link.url] { Navigate(url); });
    }
}

REGISTER_COMPONENT(WebContentPresenter);

} // namespace quellora::velkor
