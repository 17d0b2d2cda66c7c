/*
 * Parses the text with yaml-cpp and copies its node tree, depth first, into Data values marked
 * with their place in the file. A null node fits no branch of Convert and stays a default Data,
 * though it gets its origin too.
 */
#include "bake/yaml/yaml_reader.h"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

namespace quellora {
namespace {

Data Convert(const YAML::Node& node, std::string_view fileName) {
    Data data;
    if (node.IsScalar()) {
        // yaml-cpp tags a quoted scalar "!", so a quoted "12" stays text, while a plain 12 goes
        // through FromWord.
        const bool quoted = node.Tag() == "!";
        data = quoted ? Data(node.Scalar()) : Data::FromWord(node.Scalar());
    } else if (node.IsSequence()) {
        data = Data::List();
        for (const YAML::Node& item : node) data.Append(Convert(item, fileName));
    } else if (node.IsMap()) {
        data = Data::Map();
        for (const auto& entry : node) {
            const std::string& key = entry.first.Scalar();
            // yaml-cpp itself accepts a repeated key. Thrown with the key's mark, this takes the
            // same way out through ReadYaml as a syntax error.
            if (data.Has(key)) throw YAML::Exception(entry.first.Mark(), fmt::format("\"{}\" is written twice", key));
            data.Append(key, Convert(entry.second, fileName)).SetOrigin(fileName, entry.first.Mark().line + 1);
        }
    }
    data.SetOrigin(fileName, node.Mark().line + 1);
    return data;
}

} // namespace

Data ReadYaml(std::string_view text, std::string_view fileName) {
    try {
        return Convert(YAML::Load(std::string(text)), fileName);
    } catch (const YAML::Exception& failure) {
        throw std::runtime_error(fmt::format("{}:{}: {}", fileName, failure.mark.line + 1, failure.msg));
    }
}

} // namespace quellora
