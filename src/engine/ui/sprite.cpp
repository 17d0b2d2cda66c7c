/*
 * Resolves an id to a theme icon or a picture file, loading the picture when it is first asked
 * for.
 */
#include "engine/ui/sprite.h"

#include "engine/base/content.h"
#include "engine/render/texture.h"
#include "engine/ui/theme.h"

namespace quellora {
namespace {

constexpr std::string_view kIconPrefix = "icon:";

} // namespace

// The prefix is dropped, so both spellings of an icon compare equal.
Sprite::Sprite(std::string_view id) : id(id.starts_with(kIconPrefix) ? id.substr(kIconPrefix.size()) : id) {}

bool Sprite::Exists() const {
    if (IsIcon()) return Theme::Current().FindIcon(id).has_value();
    return texture || (!id.empty() && Content().Exists(id + ".png"));
}

const TexturePtr& Sprite::GetTexture() const {
    // Checked before loading, so a missing picture stays null and is looked for again on the next
    // call.
    if (!texture && !IsIcon() && Exists()) texture = Texture::Load(id);
    return texture;
}

void Codec<Sprite>::Read(Sprite& sprite, const Data& data, ReadContext& context) {
    std::string id;
    if (!data.IsNull()) Codec<std::string>::Read(id, data, context);
    // Null data replaces the old sprite with an empty one, which is not reported as missing.
    sprite = Sprite(id);
    if (sprite && context.IsStrict() && !sprite.Exists()) {
        context.Problem(data, fmt::format("no {} \"{}\"", sprite.IsIcon() ? "icon" : "picture", sprite.Id()));
    }
}

} // namespace quellora
