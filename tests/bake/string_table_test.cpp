#include "bake/texts/string_table.h"

#include "bake/yaml/yaml_reader.h"

#include <gmock/gmock.h>

namespace quellora::bake {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(BakedTexts, EveryLanguageWithoutATextGetsTheEnglishOne) {
    const Data table =
        BuildStringTable({ReadYaml("{open: [Open, Buka], half: 0.50, thanks: {English: Thanks, German: Danke}}", "a")});
    const Data& sheet = table.At(0);
    EXPECT_FALSE(sheet.At(0).Has("Vietnamese"));
    EXPECT_EQ(sheet.At(0)["Indonesia"].Text(), "Buka");
    EXPECT_EQ(sheet.At(0)["Default"].Text(), "Open");
    EXPECT_EQ(sheet.At(1)["Default"].Text(), "0.50");
    EXPECT_EQ(sheet.At(2)["German"].Text(), "Danke");
}

TEST(BakedTexts, MistakesNameTheirLine) {
    for (const std::string row :
         {"open: Again", "hi: [Hello, you, Halo]", "hi: {Klingon: nuqneH}", "hi: [Note: this, Ini]", "hi:"}) {
        const std::vector<Data> documents{ReadYaml("open: Open", "a"), ReadYaml("ok: OK\n" + row, "b")};
        EXPECT_THAT([&] { BuildStringTable(documents); }, ThrowsMessage<std::runtime_error>(HasSubstr("b:2: "))) << row;
    }
}

} // namespace
} // namespace quellora::bake
