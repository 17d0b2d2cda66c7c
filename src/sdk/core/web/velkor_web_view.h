#pragma once

#include "engine/base/color.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace quellora {
class Entity;
}

namespace quellora::velkor {

/// The edge that a web view slides in from; `None` makes it appear in place.
enum class WebViewEdge { None, Top, Left, Bottom, Right };

/// The bar at the top of a web view, whose done button asks to close it.
struct WebViewToolbar {
    bool visible = false;
    bool onTop = true;
    Color background = Color::Black();
    std::string doneText = "Done";
    Color buttonText = Color::White();
};

/// A page window inside the game that a flow drives itself: it loads an address, follows the page's links, forms and
/// redirects one address at a time, and tells what it does. Every handler runs on the main thread.
class IEmbeddedWebView {
public:
    virtual ~IEmbeddedWebView() = default;

    /// A page starts loading, with its whole address; each redirect starts a page of its own.
    std::function<void(const std::string& url)> OnPageStarted;
    /// A page finished loading, with its status.
    std::function<void(int statusCode, const std::string& url)> OnPageFinished;
    /// A window that the page opened was closed.
    std::function<void()> OnWindowClosed;
    /// The player asks to close the view (its done button, Escape or the gamepad's back); true lets it close.
    std::function<bool()> OnShouldClose;

    /// Empty keeps the view's own.
    virtual void SetUserAgent(std::string userAgent) = 0;
    virtual void SetToolbar(WebViewToolbar toolbar) = 0;
    /// Lets the device's back key go back in the view's history before it asks to close.
    virtual void SetBackButtonEnabled(bool enabled) = 0;
    /// Makes the view cover the whole screen, in whichever orientation it is.
    virtual void SetFrameToScreen() = 0;
    virtual void Show(bool fade, WebViewEdge edge, float seconds) = 0;
    virtual void Hide(bool fade, WebViewEdge edge, float seconds) = 0;
    virtual void Load(const std::string& url) = 0;
    /// The address of the page that shows or loads.
    virtual std::string Url() const = 0;
    /// Removes the view and the object that carries it.
    virtual void Destroy() = 0;
};

/// Makes a web view on a new scene object of that name under the parent (the active scene when null).
std::shared_ptr<IEmbeddedWebView> MakeEmbeddedWebView(const std::string& objectName, Entity* parent);

} // namespace quellora::velkor
