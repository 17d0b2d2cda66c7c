#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace quellora::publisher {

/// Text made safe to stand in a page, also inside an attribute's quotes.
inline std::string EscapeHtml(std::string_view text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '&': escaped += "&amp;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&#39;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

/// A whole page of the server's own, titled.
inline std::string Page(std::string_view title, std::string_view body) {
    return fmt::format("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>{0}</title></head>"
                       "<body><h1>{0}</h1>{1}</body></html>",
                       title, body);
}

} // namespace quellora::publisher
