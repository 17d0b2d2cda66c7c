#include "sdk/core/web/velkor_web_view.h"

#include "engine/base/services.h"
#include "engine/input/menu_input.h"
#include "engine/platform/links.h"
#include "engine/platform/screen.h"
#include "engine/scene/component.h"
#include "engine/scene/entity.h"
#include "engine/scene/templates.h"
#include "engine/ui/alpha_group.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rectangle.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_tweens.h"
#include "sdk/core/net/http_transport.h"
#include "sdk/core/velkor_locale.h"
#include "sdk/core/velkor_logger.h"
#include "sdk/core/web/velkor_web_content.h"

#include <algorithm>

namespace quellora::velkor {
namespace {

/// The look of the embedded web view: "sdk/web_view". The page's paragraphs, links, fields and buttons are copies
/// of the prototypes in it.
class VelkorWebView final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Required("toolbar", toolbar);
        fields.Required("title", title);
        fields.Required("doneButton", doneButton);
        fields.Required("doneText", doneText);
        fields.Required("body", body);
        fields.Required("paragraph", paragraph);
        fields.Required("link", link);
        fields.Required("field", field);
        fields.Required("submit", submit);
        fields.Required("fade", fade);
    }

    /// The handle that the flow holds; null once it let go.
    IEmbeddedWebView* owner = nullptr;
    std::string userAgent;
    bool backButtonEnabled = false;
    std::string url;

    void SetToolbar(const WebViewToolbar& bar) {
        toolbar->SetActive(bar.visible);
        if (Image* image = toolbar->Get<Image>()) image->SetColor(bar.background);
        doneText->SetText(bar.doneText);
        doneText->SetColor(bar.buttonText);
        title->SetColor(bar.buttonText);
        // A bar at the bottom keeps the page above it.
        if (Rectangle* rectangle = toolbar->Get<Rectangle>()) rectangle->SetPivot({0.5f, bar.onTop ? 1.0f : 0.0f});
    }

    void Show(bool withFade, float seconds) {
        GetEntity()->SetActive(true);
        Screen& screen = Service<Screen>();
        if (screen.cursorLock != CursorLock::None || !screen.cursorVisible) {
            heldCursor = screen.cursorLock;
            holdsCursor = true;
            screen.SetCursor(CursorLock::None, true);
        }
        fade->SetAlpha(withFade ? 0.0f : 1.0f);
        if (withFade) TweenAlpha(this, fade.Get(), 1.0f, seconds);
        doneButton->TakeFocus();
    }

    void Hide() {
        GetEntity()->SetActive(false);
        if (holdsCursor) {
            holdsCursor = false;
            Service<Screen>().SetCursor(heldCursor, heldCursor != CursorLock::Locked);
        }
    }

    void Load(const std::string& address) {
        static const VelkorLogger log("VelkorWebView");
        const std::uint64_t visit = ++visits;
        url = address;
        if (owner && owner->OnPageStarted) owner->OnPageStarted(address);
        // The flow may have settled on this address and closed the view.
        if (visits != visit || !GetEntity()->IsActiveSelf()) return;
        if (WantsSystemBrowser(address) || !IsFetchableUrl(address)) {
            log.Info("Opening outside the game: " + address.substr(0, address.find('?')), "Load");
            if (SplitUrl(address).valid) Service<Links>().Open(address);
            return;
        }
        ShowLines("Loading…");
        Detach(Fetch(Ref<VelkorWebView>(this), address, visit));
    }

    void RequestClose() {
        const bool mayClose = !owner || !owner->OnShouldClose || owner->OnShouldClose();
        if (mayClose) Hide();
    }

private:
    void OnCreate() override {
        for (Entity* prototype : {paragraph.Get(), link.Get(), field.Get(), submit.Get()}) prototype->SetActive(false);
        doneButton->onClick.Add(this, [this] { RequestClose(); });
    }

    void OnUpdate() override {
        // Escape and the gamepad's back always ask to close, whatever the page shows.
        if (GetEntity()->IsActive() && Service<MenuInput>().Cancel()) RequestClose();
    }

    void OnDestroy() override {
        if (holdsCursor) Hide();
    }

    static Task<void> Fetch(Ref<VelkorWebView> self, std::string address, std::uint64_t visit) {
        static const VelkorLogger log("VelkorWebView");
        HttpExchange exchange;
        exchange.url = address;
        exchange.headers = {{"Accept", "text/html"}};
        if (!self->userAgent.empty()) exchange.headers.emplace_back("User-Agent", self->userAgent);
        exchange.followRedirects = false;
        const HttpOutcome outcome = co_await CurrentTransport().Send(std::move(exchange));
        if (!self || self->visits != visit) co_return;
        if (outcome.result != HttpOutcome::Result::Completed) {
            log.Warning("The page could not be loaded: " + outcome.error, "Fetch");
            self->ShowLines("The page could not be loaded. Check your connection and try again.");
            co_return;
        }
        if (outcome.status >= 300 && outcome.status < 400) {
            const auto location = std::find_if(outcome.headers.begin(), outcome.headers.end(), [](const auto& header) {
                return AsciiLower(header.first) == "location";
            });
            if (location != outcome.headers.end()) {
                self->Load(ResolveLink(address, location->second));
                co_return;
            }
        }
        if (self->owner && self->owner->OnPageFinished) self->owner->OnPageFinished(outcome.status, address);
        if (!self || self->visits != visit || !self->GetEntity()->IsActiveSelf()) co_return;
        self->ShowPage(ReadPage(outcome.body, address));
    }

    void Clear() {
        for (Entity* child : body->Children()) child->Destroy();
    }

    void ShowLines(const std::string& text) {
        Clear();
        AddParagraph(text);
    }

    void AddParagraph(const std::string& text) {
        Entity* line = Instantiate(paragraph.Get(), body.Get());
        line->SetActive(true);
        if (Label* label = line->GetInChildren<Label>()) label->SetText(text);
    }

    void ShowPage(const PageDocument& page) {
        Clear();
        title->SetText(page.title);
        for (const std::string& text : page.paragraphs) AddParagraph(text);
        for (const PageDocument::Link& each : page.links) {
            Entity* entry = Instantiate(link.Get(), body.Get());
            entry->SetActive(true);
            if (Label* label = entry->GetInChildren<Label>()) label->SetText(each.text.empty() ? each.url : each.text);
            if (Button* button = entry->GetInChildren<Button>())
                button->onClick.Add(this, [this, address = each.url] { Load(address); });
        }
        Widget* first = nullptr;
        for (const PageDocument::Form& form : page.forms) {
            auto inputs = std::make_shared<std::vector<std::pair<std::size_t, Ref<TextField>>>>();
            for (std::size_t i = 0; i < form.fields.size(); ++i) {
                const PageDocument::Form::Field& each = form.fields[i];
                if (each.hidden) continue;
                Entity* row = Instantiate(field.Get(), body.Get());
                row->SetActive(true);
                if (Label* caption = row->GetInChildren<Label>()) caption->SetText(each.label);
                TextField* text = row->GetInChildren<TextField>();
                if (!text) continue;
                text->SetKind(each.secret ? TextKind::Password : TextKind::Any);
                text->SetTextWithoutNotify(each.value);
                inputs->emplace_back(i, Ref<TextField>(text));
                if (!first) first = text;
            }
            Entity* send = Instantiate(submit.Get(), body.Get());
            send->SetActive(true);
            if (Label* label = send->GetInChildren<Label>())
                label->SetText(form.submitText.empty() ? "Submit" : form.submitText);
            Button* button = send->GetInChildren<Button>();
            if (!button) continue;
            if (!first) first = button;
            button->onClick.Add(this, [this, form, inputs] {
                PageDocument::Form filled = form;
                for (const auto& [index, text] : *inputs) {
                    if (text) filled.fields[index].value = text->Text();
                }
                Load(filled.Address());
            });
        }
        if (first) first->TakeFocus();
    }

    Ref<Entity> toolbar;
    Ref<Label> title;
    Ref<Button> doneButton;
    Ref<Label> doneText;
    Ref<Entity> body;
    Ref<Entity> paragraph;
    Ref<Entity> link;
    Ref<Entity> field;
    Ref<Entity> submit;
    Ref<AlphaGroup> fade;
    std::uint64_t visits = 0;
    bool holdsCursor = false;
    CursorLock heldCursor = CursorLock::None;
};

REGISTER_COMPONENT(VelkorWebView);

class WebViewHandle final : public IEmbeddedWebView {
public:
    WebViewHandle(Ref<Entity> object, Ref<VelkorWebView> view) : object(std::move(object)), view(std::move(view)) {
        this->view->owner = this;
    }
    ~WebViewHandle() override {
        if (view) view->owner = nullptr;
    }

    void SetUserAgent(std::string userAgent) override {
        if (view) view->userAgent = std::move(userAgent);
    }
    void SetToolbar(WebViewToolbar toolbar) override {
        if (view) view->SetToolbar(toolbar);
    }
    void SetBackButtonEnabled(bool enabled) override {
        if (view) view->backButtonEnabled = enabled;
    }
    void SetFrameToScreen() override {
        // The view is anchored to the whole canvas, which follows the screen through every turn.
        if (view) view->GetEntity()->Get<Rectangle>()->SetAnchors({0, 0}, {1, 1});
    }
    void Show(bool fade, WebViewEdge, float seconds) override {
        if (view) view->Show(fade, seconds);
    }
    void Hide(bool, WebViewEdge, float) override {
        if (view) view->Hide();
    }
    void Load(const std::string& url) override {
        if (view) view->Load(url);
    }
    std::string Url() const override { return view ? view->url : ""; }
    void Destroy() override {
        if (view) view->owner = nullptr;
        if (object) object->Destroy();
    }

private:
    Ref<Entity> object;
    Ref<VelkorWebView> view;
};

} // namespace

std::shared_ptr<IEmbeddedWebView> MakeEmbeddedWebView(const std::string& objectName, Entity* parent) {
    static const VelkorLogger log("VelkorWebView");
    const Ref<Entity> look = LoadTemplate("sdk/web_view");
    if (!look) {
        log.Error("The web view's look sdk/web_view is missing", "MakeEmbeddedWebView");
        return nullptr;
    }
    Entity* object = Entity::Create(objectName, parent);
    Entity* viewEntity = Instantiate(look.Get(), object);
    auto* view = viewEntity->Get<VelkorWebView>();
    viewEntity->SetActive(false);
    return std::make_shared<WebViewHandle>(Ref<Entity>(object), Ref<VelkorWebView>(view));
}

} // namespace quellora::velkor
