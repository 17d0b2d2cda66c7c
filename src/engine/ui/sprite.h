#pragma once

#include "engine/base/codec.h"

#include <memory>

namespace quellora {

class Texture;

/// What an image shows: a picture, an icon of the theme's icon font, or nothing. A cheap value.
class Sprite {
public:
    Sprite() = default;
    Sprite(std::nullptr_t) {}
    /// A picture's id, which has a folder ("items/soap"), or an icon's name ("settings" or "icon:settings").
    explicit Sprite(std::string_view id);
    /// A texture that code paints or a camera fills.
    explicit Sprite(std::shared_ptr<Texture> texture) : texture(std::move(texture)) {}

    explicit operator bool() const { return texture || !id.empty(); }
    bool operator==(const Sprite& other) const { return id == other.id && (!id.empty() || texture == other.texture); }

    const std::string& Id() const { return id; }
    bool IsIcon() const { return !id.empty() && id.find('/') == std::string::npos; }
    /// Whether its id leads to a picture or an icon.
    bool Exists() const;
    /// Null for an icon and for nothing. A picture is loaded on first use.
    const std::shared_ptr<Texture>& GetTexture() const;

private:
    std::string id;
    mutable std::shared_ptr<Texture> texture;
};

template <>
struct Codec<Sprite> {
    static void Read(Sprite& sprite, const Data& data, ReadContext& context);
    static Data Write(const Sprite& sprite) { return sprite.Id(); }
};

} // namespace quellora
