#include "engine/render/gl/resources.h"

#include "engine/base/side_by_side.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <bit>

namespace quellora {
namespace {

/// Spares a second copy of a large picture.
constexpr int kRowsPerUpload = 64;
constexpr int kTrianglesPerFlush = 8000;
/// The driver keeps a batch's sorted triangles until it reuses the batch, and makes a new one whenever all are still
/// being shaded. Ahead of the other cores, as on a busy machine, the main thread would leave it holding many.
constexpr size_t kMostBatchesShading = 2;
/// Most models are drawn alone only until they are merged, and their own copies would stay for nothing.
constexpr int64_t kMostIdleFrames = 8;
/// A large picture of the interface, such as the logo, is often shown once. One that comes back is then kept.
constexpr int kMostIdlePictureFrames = 30;
constexpr int kLargePicturePixels = 512 * 512;
/// Leaves the other cores to shade what was drawn before.
constexpr size_t kMostPreparingThreads = 4;

const void* AtOffset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

void PointInput(VertexInput input, int count, GLenum type, size_t stride, size_t offset) {
    glEnableVertexAttribArray(input);
    glVertexAttribPointer(input, count, type, type == GL_UNSIGNED_BYTE, static_cast<GLsizei>(stride), AtOffset(offset));
}

template <class T>
void Fill(GLenum target, std::span<const T> items, GLenum usage) {
    glBufferData(target, static_cast<GLsizeiptr>(items.size_bytes()), items.data(), usage);
}

void SetEnabled(GLenum capability, bool enabled) { (enabled ? glEnable : glDisable)(capability); }

/// With alpha multiplied in, filtering cannot pull the colour of clear pixels into an edge.
Pixel Premultiplied(Pixel pixel) {
    return pixel.a == 255 ? pixel : Pixel(glm::uvec3(pixel) * unsigned{pixel.a} / 255u, pixel.a);
}

/// The two texels along one side that make a texel of the next mip level, and the second's share in 256ths.
struct Taps {
    Taps(int index, int size, int halvedSize) {
        const int place = static_cast<int>((index * 2 + 1) * int64_t{size} * 128 / halvedSize) - 128;
        first = place / 256;
        second = std::min(first + 1, size - 1);
        share = place % 256;
    }
    glm::uvec4 Mix(glm::uvec4 a, glm::uvec4 b) const { return a * (256 - share) + b * share; }

    int first;
    int second;
    unsigned share;
};

/// The next mip level. Keeping strokes, each texel is as opaque as the most opaque of the texels it is made of, in the
/// colour of what covers them: a stroke one texel wide stays one texel wide at the next level, rather than fading below
/// a cut-out's threshold.
template <class Convert>
Bitmap Halved(const Bitmap& source, Convert convert, bool keepsStrokes) {
    Bitmap half(std::max(source.width / 2, 1), std::max(source.height / 2, 1));
    std::vector<Taps> columns;
    for (int x = 0; x < half.width; ++x) columns.emplace_back(x, source.width, half.width);
    for (int y = 0; y < half.height; ++y) {
        const Taps rows(y, source.height, half.height);
        for (int x = 0; x < half.width; ++x) {
            const Taps& taps = columns[x];
            const std::array<Pixel, 4> corners = {
                convert(source.At(taps.first, rows.first)), convert(source.At(taps.second, rows.first)),
                convert(source.At(taps.first, rows.second)), convert(source.At(taps.second, rows.second))};
            glm::uvec4 mixed =
                (rows.Mix(taps.Mix(corners[0], corners[1]), taps.Mix(corners[2], corners[3])) + 32768u) >> 16u;
            if (keepsStrokes) {
                const unsigned opaque = std::max({corners[0].a, corners[1].a, corners[2].a, corners[3].a});
                if (mixed.a > 0)
                    mixed = glm::min(glm::uvec4(glm::uvec3(mixed) * opaque / mixed.a, 0), glm::uvec4(opaque));
                mixed.a = opaque;
            }
            half.At(x, y) = Pixel(mixed);
        }
    }
    return half;
}

/// Every level after the first, with alpha multiplied in. Left to a driver without a GPU, making them would compile
/// shaders and wait for the other cores at every level.
std::vector<Bitmap> MipsOf(const Bitmap& picture, bool keepsStrokes = false) {
    std::vector<Bitmap> mips;
    if (picture.pixels.size() == 1) return mips;
    const auto halved = [&](const Bitmap& source, auto convert) { return Halved(source, convert, keepsStrokes); };
    mips.push_back(halved(picture, [](Pixel pixel) { return Premultiplied(pixel); }));
    while (mips.back().pixels.size() > 1) mips.push_back(halved(mips.back(), std::identity()));
    return mips;
}

/// Sends `mips` as the levels from `firstLevel` on.
void UploadMips(std::span<const Bitmap> mips, int firstLevel) {
    for (size_t level = 0; level < mips.size(); ++level) {
        const Bitmap& mip = mips[level];
        glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level) + firstLevel, 0, 0, mip.width, mip.height, GL_RGBA,
                        GL_UNSIGNED_BYTE, mip.pixels.data());
    }
}

} // namespace

Resources::Buffers::Buffers() {
    glGenVertexArrays(1, &array);
    glGenBuffers(1, &vertices);
    glGenBuffers(1, &indices);
}

Resources::Buffers::~Buffers() {
    glDeleteVertexArrays(1, &array);
    glDeleteBuffers(1, &vertices);
    glDeleteBuffers(1, &indices);
}

Resources::TextureCopy::~TextureCopy() { glDeleteTextures(1, &handle); }

Resources::Resources() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    drawsOnProcessor = renderer && std::string_view(renderer).starts_with("llvmpipe");
    glGenSamplers(samplers.size(), samplers.data());
    for (size_t i = 0; i < samplers.size(); ++i) ConfigureSampler(samplers[i], Sampling(i));
}

Resources::~Resources() {
    glDeleteSamplers(samplers.size(), samplers.data());
    for (void* batch : shading) glDeleteSync(static_cast<GLsync>(batch));
}

void Resources::BeginFrame(int mipLimit) {
    const auto isOrphan = [](const auto& entry) { return entry.second.original.expired(); };
    for (auto& [mesh, copy] : meshes) ++copy.idleFrames;
    std::erase_if(meshes, [&](const auto& entry) {
        return isOrphan(entry) || (!entry.second.isMerged && entry.second.idleFrames > kMostIdleFrames);
    });
    std::erase_if(textures, isOrphan);
    for (auto& [texture, copy] : textures) {
        if (!copy.mayBeDropped || ++copy.idleFrames <= kMostIdlePictureFrames) continue;
        glDeleteTextures(1, &copy.handle);
        copy.handle = 0;
        copy.size = glm::ivec2(0);
        copy.mayBeDropped = false;
    }
    this->mipLimit = std::max(mipLimit, 0);
    preparedMips.clear();
    stats = {};
}

Program& Resources::Use(const ShaderSource& shader, const std::string& defines) {
    Program& program = programs.try_emplace({&shader, defines}, shader, defines).first->second;
    program.Use();
    return program;
}

void Resources::Bind(int unit, Texture& texture, Sampling sampling) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindSampler(unit, samplers[size_t(sampling)]);
    const auto [entry, isNew] = textures.try_emplace(&texture);
    TextureCopy& copy = entry->second;
    copy.original = texture.weak_from_this();
    copy.idleFrames = 0;
    if (isNew && sampling == Sampling::Clamped && texture.GetKind() == Texture::Kind::Baked) {
        copy.mayBeDropped = texture.Width() * texture.Height() >= kLargePicturePixels;
    }
    if (copy.target) {
        glBindTexture(GL_TEXTURE_2D, copy.target->ColorTexture());
    } else {
        // A picture that is also drawn otherwise than as a surface's is kept whole, rather than sent anew each time.
        copy.isDrawnWhole = copy.isDrawnWhole || sampling != Sampling::Surface;
        Upload(texture, copy, copy.isDrawnWhole ? 0 : mipLimit);
    }
}

void Resources::KeepInUse(const Texture& texture) {
    if (const auto copy = textures.find(&texture); copy != textures.end()) copy->second.idleFrames = 0;
}

void Resources::Upload(Texture& texture, TextureCopy& copy, int skippedLevels) {
    const bool hasMips = texture.GetKind() == Texture::Kind::Baked || texture.KeepsStrokesFromAfar();
    const glm::ivec2 size(texture.Width(), texture.Height());
    const int levels = LevelsOf(size, hasMips);
    // Two levels stay at least, so that the driver draws it with the same code as before.
    const int skipped = hasMips ? std::clamp(skippedLevels, 0, std::max(levels - 2, 0)) : 0;
    glm::ivec2 rows = texture.TakeChangedRows();
    const bool isResized = std::exchange(copy.size, size) != size;
    if (std::exchange(copy.skippedLevels, skipped) != skipped || isResized) {
        glDeleteTextures(1, &copy.handle);
        glGenTextures(1, &copy.handle);
        glBindTexture(GL_TEXTURE_2D, copy.handle);
        const glm::ivec2 kept = glm::max(glm::ivec2(size.x >> skipped, size.y >> skipped), glm::ivec2(1));
        glTexStorage2D(GL_TEXTURE_2D, levels - skipped, GL_RGBA8, kept.x, kept.y);
        rows = {0, size.y};
    }
    glBindTexture(GL_TEXTURE_2D, copy.handle);
    if (rows.x == rows.y) return;
    const Bitmap& bitmap = texture.Pixels();
    std::vector<Pixel> band;
    for (int row = rows.x; skipped == 0 && row < rows.y; row += kRowsPerUpload) {
        const int count = std::min(kRowsPerUpload, rows.y - row);
        band.assign(&bitmap.At(0, row), &bitmap.At(0, row) + count * size.x);
        std::ranges::transform(band, band.begin(), Premultiplied);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, row, size.x, count, GL_RGBA, GL_UNSIGNED_BYTE, band.data());
    }
    if (hasMips) {
        const auto made = preparedMips.find(&texture);
        const std::vector<Bitmap> mips =
            made != preparedMips.end() ? std::move(made->second) : MipsOf(bitmap, texture.KeepsStrokesFromAfar());
        if (made != preparedMips.end()) preparedMips.erase(made);
        if (skipped == 0) {
            UploadMips(mips, 1);
        } else {
            UploadMips(std::span(mips).subspan(skipped - 1), 0);
        }
    }
    texture.ForgetPixels();
}

void Resources::Prepare(const DrawQueue& queue) {
    // Only for the draws that follow, before anything can paint their textures.
    preparedMips.clear();
    std::vector<std::pair<Texture*, Sampling>> fresh;
    const auto consider = [&](Texture* texture, Sampling sampling) {
        if (!texture || texture->GetKind() != Texture::Kind::Baked) return;
        if (const auto copy = textures.find(texture); copy != textures.end() && copy->second.handle != 0) return;
        if (std::ranges::find(fresh, texture, &std::pair<Texture*, Sampling>::first) == fresh.end()) {
            fresh.emplace_back(texture, sampling);
        }
    };
    for (const MeshDraw& draw : queue.meshes) {
        consider(draw.surface->texture.get(), Sampling::Surface);
        consider(draw.surface->dirtMask.get(), Sampling::Clamped);
    }
    for (const ListDraw& draw : queue.lists) {
        for (const DrawList::Batch& batch : draw.list.Batches()) {
            consider(batch.texture.get(), draw.list.repeat ? Sampling::Repeated : Sampling::Clamped);
        }
    }
    // One alone is made as it is drawn.
    if (fresh.size() < 2) return;

    // As many at a time as are made side by side, each sent to the card before the next are decoded, so that a
    // first frame of many pictures does not hold all of them decoded at once.
    for (size_t first = 0; first < fresh.size(); first += kMostPreparingThreads) {
        const size_t count = std::min<size_t>(kMostPreparingThreads, fresh.size() - first);
        std::vector<std::vector<Bitmap>> mips(count);
        SideBySide(count, kMostPreparingThreads,
                   [&](size_t i) { mips[i] = MipsOf(fresh[first + i].first->Decoded()); });
        for (size_t i = 0; i < count; ++i) {
            const auto [texture, sampling] = fresh[first + i];
            preparedMips.emplace(texture, std::move(mips[i]));
            Bind(0, *texture, sampling);
        }
    }
}

Framebuffer& Resources::TargetOf(Texture& texture) {
    TextureCopy& copy = textures[&texture];
    copy.original = texture.weak_from_this();
    const glm::ivec2 size(texture.Width(), texture.Height());
    if (!copy.target || copy.target->Size() != size) copy.target = std::make_unique<Framebuffer>(size);
    return *copy.target;
}

void Resources::Upload(const Mesh& mesh, const Buffers& buffers) {
    packedVertices.resize(mesh.positions.size());
    for (size_t i = 0; i < packedVertices.size(); ++i) {
        packedVertices[i] = {mesh.positions[i], mesh.normals[i], mesh.uvs[i], mesh.colors[i]};
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffers.vertices);
    Fill<MeshVertex>(GL_ARRAY_BUFFER, packedVertices, GL_DYNAMIC_DRAW);
    PointMeshInputs();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indices);
    Fill<uint32_t>(GL_ELEMENT_ARRAY_BUFFER, mesh.indices, GL_STATIC_DRAW);
}

void Resources::Draw(const MeshDraw& draw, std::span<const IndexRun> runs) {
    MeshCopy& copy = meshes[draw.mesh];
    copy.idleFrames = 0;
    copy.isMerged = draw.merged;
    glBindVertexArray(copy.buffers.array);
    if (copy.revision != draw.mesh->revision) {
        copy.original = draw.mesh->weak_from_this();
        copy.revision = draw.mesh->revision;
        Upload(*draw.mesh, copy.buffers);
        copy.listed = 0;
    }
    // A mirrored object shows its triangles' other winding.
    glFrontFace(glm::determinant(glm::mat3(draw.world)) < 0 ? GL_CCW : GL_CW);
    SetEnabled(GL_CULL_FACE, !draw.surface->doubleSided);
    if (draw.indices.empty() && runs.empty()) return DrawElements(draw.part.firstIndex, draw.part.indexCount);
    if (draw.indices.empty()) {
        for (const IndexRun& run : runs) {
            if (run.indexCount > 0) DrawElements(run.firstIndex, run.indexCount);
        }
        return;
    }
    // What stands still, seen from where it was seen in the last frame, lists the same triangles again.
    const bool isListed = draw.indicesRevision != 0 && copy.listed == draw.indicesRevision;
    copy.listed = draw.indicesRevision;
    if (!isListed) Fill(GL_ELEMENT_ARRAY_BUFFER, draw.indices, GL_STREAM_DRAW);
    DrawElements(0, draw.indices.size());
}

void Resources::Upload(const DrawList& list) {
    glBindVertexArray(listBuffers.array);
    glBindBuffer(GL_ARRAY_BUFFER, listBuffers.vertices);
    Fill<DrawVertex>(GL_ARRAY_BUFFER, list.Vertices(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, listBuffers.indices);
    Fill<uint32_t>(GL_ELEMENT_ARRAY_BUFFER, list.Indices(), GL_STREAM_DRAW);
    PointListInputs();
    glDisable(GL_CULL_FACE);
}

void Resources::Draw(const DrawList::Batch& batch) { DrawElements(batch.firstIndex, batch.indexCount); }

void Resources::DrawFullScreen() {
    glBindVertexArray(noBuffers.array);
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.draws;
}

void Resources::DrawElements(uint32_t firstIndex, size_t count) {
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT, AtOffset(firstIndex * sizeof(uint32_t)));
    ++stats.draws;
    stats.triangles += static_cast<int>(count / 3);
    unflushedTriangles += static_cast<int>(count / 3);
    if (unflushedTriangles >= kTrianglesPerFlush) StartShading();
}

void Resources::StartShading() {
    unflushedTriangles = 0;
    if (!drawsOnProcessor) return;
    shading.push_back(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
    if (shading.size() > kMostBatchesShading) {
        const auto oldest = static_cast<GLsync>(shading.front());
        shading.pop_front();
        glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
        glDeleteSync(oldest);
    }
    glFlush();
}

void SetDrawState(BlendMode blend, bool depthTest) {
    const bool adds = blend == BlendMode::Additive;
    const bool blends = adds || blend == BlendMode::Transparent;
    SetEnabled(GL_BLEND, blends);
    glBlendFuncSeparate(GL_ONE, adds ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA, adds ? GL_ZERO : GL_ONE,
                        adds ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    SetEnabled(GL_DEPTH_TEST, depthTest);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(!blends);
}

void ConfigureSampler(unsigned sampler, Sampling sampling) {
    const GLint wrap = sampling == Sampling::Clamped ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap);
    // Blending between mip levels would double the cost of a textured pixel without a GPU.
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
}

void PointMeshInputs() {
    using MeshVertex = Resources::MeshVertex;
    PointInput(kPositionInput, 3, GL_FLOAT, sizeof(MeshVertex), offsetof(MeshVertex, position));
    PointInput(kNormalInput, 3, GL_FLOAT, sizeof(MeshVertex), offsetof(MeshVertex, normal));
    PointInput(kUvInput, 2, GL_FLOAT, sizeof(MeshVertex), offsetof(MeshVertex, uv));
    PointInput(kColorInput, 4, GL_UNSIGNED_BYTE, sizeof(MeshVertex), offsetof(MeshVertex, color));
}

void PointListInputs() {
    PointInput(kPositionInput, 3, GL_FLOAT, sizeof(DrawVertex), offsetof(DrawVertex, position));
    PointInput(kUvInput, 2, GL_FLOAT, sizeof(DrawVertex), offsetof(DrawVertex, uv));
    PointInput(kColorInput, 4, GL_UNSIGNED_BYTE, sizeof(DrawVertex), offsetof(DrawVertex, color));
}

int LevelsOf(glm::ivec2 size, bool hasMips) { return hasMips ? std::bit_width(unsigned(std::max(size.x, size.y))) : 1; }

} // namespace quellora
