#pragma once

#include "sdk/accounts/ui/presenter.h"
#include "sdk/core/tasks.h"
#include "sdk/core/web/velkor_web_content.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quellora {
class Button;
class Label;
} // namespace quellora

namespace quellora::velkor {

/// The window of the publisher's pages: the game's page viewer, which shows a page's text and links fetched through
/// the SDK's HTTP client. Links on pages that may be fetched open in it; others go to the system browser.
class WebContentPresenter final : public Presenter<WebContentModel>, public IWebContentView {
public:
    void Describe(Fields& fields) override;

    Task<void> OpenAsync(WebContentModel* model) override;
    void Close();

private:
    bool CapturesInput() const override { return true; }
    /// Escape and the gamepad's back close the window as its close button does.
    void OnBack() override { Close(); }
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;
    /// The window's classes and frame for the model's screen mode and the screen's orientation.
    void SetLayout();
    static Task<void> Open(Ref<WebContentPresenter> self, WebContentModel* model);
    void Navigate(const std::string& url);
    static Task<void> Load(Ref<WebContentPresenter> self, std::string url, std::uint64_t visit);
    void ShowLines(const std::vector<std::string>& paragraphs, const std::vector<PageDocument::Link>& links);

    Ref<Entity> _container;
    Ref<Label> _title;
    Ref<Button> _closeButton;
    Ref<Entity> _webViewAnchor;
    Ref<Entity> _noShowingToggle;
    Completion<void> closed;
    ScreenMode _mode = ScreenMode::FullScreen;
    bool _portrait = false;
    std::uint64_t visits = 0;
};

} // namespace quellora::velkor
