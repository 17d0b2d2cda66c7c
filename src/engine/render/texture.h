#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/codec.h"
#include "engine/render/bitmap.h"

namespace quellora {

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

/// A picture that can be drawn: baked, painted by code, or filled by a camera.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    enum class Kind { Baked, Painted, RenderTarget };

    /// The baked picture of that id, shared for the run and decoded when first needed. Null when there
    /// is none.
    static TexturePtr Load(std::string_view id);
    /// White, fading from the middle to a round edge.
    static TexturePtr SoftDot();
    static TexturePtr FromEncoded(std::vector<uint8_t> bytes, std::string name);
    /// A texture for code to paint. `Create(other->Pixels())` copies one.
    static TexturePtr Create(Bitmap pixels, std::string name = {});
    /// A texture for a camera to draw into; read it back with Graphics::ReadPixels.
    static TexturePtr CreateRenderTarget(int width, int height, std::string name = {});

    Texture(Kind kind, std::string name) : kind(kind), name(std::move(name)) {}

    /// A baked picture's id.
    const std::string& Name() const { return name; }
    Kind GetKind() const { return kind; }
    int Width() const { return Size().x; }
    int Height() const { return Size().y; }
    /// A baked picture's size is read without decoding it.
    glm::ivec2 Size() const;
    const Bitmap& Pixels() const;
    /// As `Pixels`, but another thread may ask while no other touches this texture. A damaged file is reported by the
    /// next call of `Pixels`.
    const Bitmap& Decoded() const;
    /// Frees the pixels of a baked picture that is as its file has it. They are read again when asked for.
    void ForgetPixels();

    /// Coordinates outside the picture are clamped to it.
    Color GetPixel(int x, int y) const;
    /// Painting shows in the next frame drawn. What falls outside the picture is dropped.
    void SetPixel(int x, int y, const Color& color);
    void Write(int x, int y, const Bitmap& patch);
    /// Writes where nothing drawn so far has taken its colour from, such as a new glyph's place in an
    /// atlas. What was drawn with the texture before is still as it was, so the revision stays.
    void WriteUnused(int x, int y, const Bitmap& patch);
    /// Replaces the whole picture, also its size.
    void SetPixels(Bitmap pixels);

    /// The rows [x, y) painted since the last call.
    glm::ivec2 TakeChangedRows();
    /// Counts the changes to the pixels, so that what was drawn with them can tell when it is out of date.
    uint32_t Revision() const { return revision; }

    /// A painted picture that things in the world show, such as a drawing printed on a shirt, is also kept in smaller
    /// copies for the distance. In them every stroke stays at least a texel wide, so that a cut-out drawing shows from
    /// afar and at a slant instead of breaking up into specks or vanishing. Each change makes them anew.
    void KeepStrokesFromAfar() { keepsStrokesFromAfar = true; }
    bool KeepsStrokesFromAfar() const { return keepsStrokesFromAfar; }

private:
    void MarkChanged(int firstRow, int endRow);
    void Copy(int x, int y, const Bitmap& patch);

    Kind kind;
    std::string name;
    mutable Bitmap bitmap;
    /// A baked picture that is not decoded yet: its bytes, or else the file of its name.
    mutable std::vector<uint8_t> encoded;
    mutable bool isPending = false;
    mutable bool isDamaged = false;
    bool matchesFile = false;
    bool keepsStrokesFromAfar = false;
    glm::ivec2 changedRows{0};
    uint32_t revision = 0;
};

/// Written in content as a picture's id.
template <>
struct Codec<TexturePtr> {
    static void Read(TexturePtr& texture, const Data& data, ReadContext& context);
    static Data Write(const TexturePtr& texture) { return texture ? Data(texture->Name()) : Data(); }
};

} // namespace quellora
