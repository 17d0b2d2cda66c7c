#pragma once

#include <string>

namespace quellora {

/// The system's clipboard for text. Without a window the text is only kept here.
class Clipboard {
public:
    void SetText(const std::string& text);
    /// The last text set in this run.
    const std::string& Text() const { return text; }

private:
    std::string text;
};

} // namespace quellora
