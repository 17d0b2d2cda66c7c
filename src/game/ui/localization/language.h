#pragma once

namespace quellora {

/// The values are stored in saves, and the names are the string table's columns.
enum class Language {
    English,
    Indonesia,
    Italian,
    Spanish,
    French,
    German,
    Portuguese,
    Russian,
    Japanese,
    Polish,
    Korean,
    PortugeseBr,
    Hungarian,
    SimplifiedChinese,
    Turkish,
    Bulgarian,
    Czech,
    Danish,
    Dutch,
    Norwegian,
    SpanishLatam,
    Swedish,
    Thai,
    TraditionalChinese,
    Ukrainian,
    Vietnamese,
};

} // namespace quellora
