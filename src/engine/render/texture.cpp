/*
 * Holds pictures whose pixels come from a file, from encoded bytes or from code, and decodes the
 * encoded ones only when they are needed. Loaded pictures and the soft dot are shared through one
 * library service. A pending picture may already know its size while it has no pixels, so readers
 * go through Pixels or Decoded instead of the bitmap itself. Painting notes the touched rows for
 * whoever takes them next, and cuts the tie to the file so that the paint cannot be forgotten.
 */
#include "engine/render/texture.h"

#include "engine/base/content.h"
#include "engine/base/log.h"

namespace quellora {
namespace {

struct TextureLibrary {
    std::map<std::string, TexturePtr, std::less<>> baked;
    TexturePtr softDot;
};

std::string FileOf(std::string_view id) { return fmt::format("{}.png", id); }

} // namespace

TexturePtr Texture::Load(std::string_view id) {
    auto& baked = Service<TextureLibrary>().baked;
    if (const auto known = baked.find(id); known != baked.end()) return known->second;
    // A missing picture is not remembered, so the next call looks for the file again.
    if (!Content().Exists(FileOf(id))) return nullptr;
    return baked.emplace(id, FromEncoded({}, std::string(id))).first->second;
}

TexturePtr Texture::SoftDot() {
    TexturePtr& dot = Service<TextureLibrary>().softDot;
    if (dot) return dot;
    constexpr int kSize = 32;
    Bitmap pixels(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Maps 0 to 31 onto -1 to 1, so that the circle of radius 1 touches the picture's
            // sides. The corners lie outside it, at a distance of about 1.41.
            const float distance = glm::length(Vec2(x, y) / (kSize - 1.0f) * 2.0f - 1.0f);
            pixels.At(x, y) = ToPixel(Vec4(1, 1, 1, SmoothStep(1, 0, distance)));
        }
    }
    return dot = Create(std::move(pixels));
}

TexturePtr Texture::FromEncoded(std::vector<uint8_t> bytes, std::string name) {
    auto texture = std::make_shared<Texture>(Kind::Baked, std::move(name));
    // Given bytes are let go once decoded and could not be read again, so only a picture without
    // them counts as matching its file and may be forgotten.
    texture->matchesFile = bytes.empty();
    texture->encoded = std::move(bytes);
    texture->isPending = true;
    return texture;
}

TexturePtr Texture::Create(Bitmap pixels, std::string name) {
    auto texture = std::make_shared<Texture>(Kind::Painted, std::move(name));
    texture->SetPixels(std::move(pixels));
    return texture;
}

TexturePtr Texture::CreateRenderTarget(int width, int height, std::string name) {
    auto texture = std::make_shared<Texture>(Kind::RenderTarget, std::move(name));
    texture->SetPixels(Bitmap(width, height));
    return texture;
}

glm::ivec2 Texture::Size() const {
    if (bitmap.width == 0 && isPending) {
        std::string file;
        std::span<const uint8_t> bytes = encoded;
        if (bytes.empty()) {
            file = Content().ReadBytes(FileOf(name)).value_or("");
            bytes = std::span(reinterpret_cast<const uint8_t*>(file.data()), file.size());
        }
        // A damaged picture is decoded at once, which reports it.
        if (const std::optional<glm::ivec2> size = Bitmap::SizeOf(bytes)) {
            // Sets the size alone. The picture stays pending, so its pixels are still decoded when
            // asked for.
            bitmap.width = size->x;
            bitmap.height = size->y;
        }
    }
    const Bitmap& pixels = bitmap.width > 0 ? bitmap : Pixels();
    return {pixels.width, pixels.height};
}

const Bitmap& Texture::Pixels() const {
    Decoded();
    // Clearing the flag reports the damage once for each decoding.
    if (std::exchange(isDamaged, false)) LogError("the picture \"{}\" is damaged", name);
    return bitmap;
}

const Bitmap& Texture::Decoded() const {
    // Cleared before decoding, so that a damaged file is not tried anew on each call; it leaves a
    // picture of a single pixel.
    if (!std::exchange(isPending, false)) return bitmap;
    std::vector<uint8_t> bytes = std::exchange(encoded, {});
    if (bytes.empty()) {
        const std::string file = Content().ReadBytes(FileOf(name)).value_or("");
        bytes.assign(file.begin(), file.end());
    }
    std::optional<Bitmap> decoded = Bitmap::Decode(bytes);
    isDamaged = !decoded;
    bitmap = std::move(decoded).value_or(Bitmap(1, 1, Pixel(255)));
    return bitmap;
}

void Texture::ForgetPixels() {
    if (!matchesFile) return;
    // Assigning a new vector gives the memory back, which clearing would not. The width and height
    // stay, so Size still answers without reading the file.
    bitmap.pixels = std::vector<Pixel>();
    isPending = true;
}

Color Texture::GetPixel(int x, int y) const {
    const Vec4 value = Vec4(Pixels().At(Clamp(x, 0, Width() - 1), Clamp(y, 0, Height() - 1))) / 255.0f;
    return {value.r, value.g, value.b, value.a};
}

void Texture::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
    // Must come before the write below, because it brings back forgotten pixels.
    MarkChanged(y, y + 1);
    ++revision;
    bitmap.At(x, y) = ToPixel(color);
}

void Texture::Write(int x, int y, const Bitmap& patch) {
    ++revision;
    Copy(x, y, patch);
}

void Texture::WriteUnused(int x, int y, const Bitmap& patch) { Copy(x, y, patch); }

void Texture::Copy(int x, int y, const Bitmap& patch) {
    // A patch 8 wide at x = -3 gives left 0 and right 5, and its copying starts at its own column
    // 3.
    const int left = std::max(x, 0), right = std::min(x + patch.width, Width());
    const int bottom = std::max(y, 0), top = std::min(y + patch.height, Height());
    if (left >= right || bottom >= top) return;
    MarkChanged(bottom, top);
    for (int row = bottom; row < top; ++row) {
        std::copy_n(&patch.At(left - x, row - y), right - left, &bitmap.At(left, row));
    }
}

void Texture::SetPixels(Bitmap pixels) {
    // No longer pending, or the next reader would decode the old picture over the new one.
    isPending = matchesFile = false;
    bitmap = pixels.pixels.empty() ? Bitmap(1, 1) : std::move(pixels);
    changedRows = {0, bitmap.height};
    ++revision;
}

glm::ivec2 Texture::TakeChangedRows() { return std::exchange(changedRows, glm::ivec2(0)); }

void Texture::MarkChanged(int firstRow, int endRow) {
    // Forgotten pixels must be back before any are painted.
    Pixels();
    matchesFile = false;
    // Equal ends mean that no rows are marked. The first range is then taken as it is, since a
    // minimum with 0 would stretch it to row 0. Rows [10, 12) and then [4, 5) give [4, 12).
    const bool isFirst = changedRows.x == changedRows.y;
    changedRows = {isFirst ? firstRow : std::min(changedRows.x, firstRow), std::max(changedRows.y, endRow)};
}

void Codec<TexturePtr>::Read(TexturePtr& texture, const Data& data, ReadContext& context) {
    texture = Texture::Load(data.Text());
    // Null or empty text asks for no picture and is no problem; any other text without a picture
    // is reported.
    const bool meansNone = data.IsNull() || (data.IsString() && data.Text().empty());
    if (!texture && !meansNone) context.Problem(data, fmt::format("there is no picture \"{}\"", data.Text()));
}

} // namespace quellora
