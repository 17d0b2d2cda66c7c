#pragma once

#include "engine/render/frame/draw_queue.h"
#include "engine/render/gl/framebuffer.h"
#include "engine/render/gl/shaders.h"
#include "engine/render/graphics.h"

#include <deque>
#include <map>

namespace quellora {

enum class Sampling { Clamped, Repeated, Surface };

/// The card's copies of meshes, textures and shaders. Each is made when first drawn, follows the changes
/// of its original and goes after it.
class Resources {
public:
    Resources();
    ~Resources();
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    /// Drops the copies whose originals are gone and starts new statistics. The surfaces' baked pictures are kept
    /// without the `mipLimit` largest levels, which they are never drawn from.
    void BeginFrame(int mipLimit);

    /// Makes that variant of the shader the current program.
    Program& Use(const ShaderSource& shader, const std::string& defines = {});
    /// Decodes side by side the baked pictures that these draws show first, and makes their mip levels, which the
    /// draws would otherwise do one after the other. Call before drawing them, in the same frame.
    void Prepare(const DrawQueue& queue);
    void Bind(int unit, Texture& texture, Sampling sampling);
    /// Counts a texture as drawn in this frame, though it was not bound.
    void KeepInUse(const Texture& texture);
    Framebuffer& TargetOf(Texture& texture);

    /// With runs, only those of the part's triangles.
    void Draw(const MeshDraw& draw, std::span<const IndexRun> runs = {});
    /// Sends a list's triangles; its batches can then be drawn.
    void Upload(const DrawList& list);
    void Draw(const DrawList::Batch& batch);
    /// For shaders that make their own corners.
    void DrawFullScreen();
    /// Without a GPU, lets the other cores shade what they have while this one goes on.
    void StartShading();
    bool DrawsOnProcessor() const { return drawsOnProcessor; }

    DrawStats stats;

private:
    /// A vertex array with its buffers.
    struct Buffers {
        Buffers();
        ~Buffers();
        Buffers(const Buffers&) = delete;
        Buffers& operator=(const Buffers&) = delete;

        unsigned array = 0;
        unsigned vertices = 0;
        unsigned indices = 0;
    };
    struct MeshCopy {
        int64_t idleFrames = 0;
        bool isMerged = false;
        std::weak_ptr<const Mesh> original;
        std::optional<uint32_t> revision;
        Buffers buffers;
        /// The list of triangles that the index buffer holds when it is a view's rather than the mesh's own.
        uint64_t listed = 0;
    };
    struct TextureCopy {
        ~TextureCopy();

        std::weak_ptr<Texture> original;
        unsigned handle = 0;
        glm::ivec2 size{0};
        std::unique_ptr<Framebuffer> target;
        int idleFrames = 0;
        /// The largest levels that the card does not hold.
        int skippedLevels = 0;
        bool isDrawnWhole = false;
        bool mayBeDropped = false;
    };

public:
    /// A mesh's corner as the card keeps it. Each input lies at the same place in every mesh's buffer, so that the
    /// driver without a GPU builds its fetching of corners once for each program, not again for each small mesh.
    struct MeshVertex {
        Vec3 position;
        Vec3 normal;
        Vec2 uv;
        glm::u8vec4 color;
    };

private:
    void Upload(const Mesh& mesh, const Buffers& buffers);
    void Upload(Texture& texture, TextureCopy& copy, int skippedLevels);
    void DrawElements(uint32_t firstIndex, size_t count);

    std::unordered_map<const Mesh*, MeshCopy> meshes;
    std::unordered_map<const Texture*, TextureCopy> textures;
    /// Made by `Prepare` for the textures that are about to be sent.
    std::unordered_map<const Texture*, std::vector<Bitmap>> preparedMips;
    int mipLimit = 0;
    std::map<std::pair<const ShaderSource*, std::string>, Program> programs;
    /// Kept between uploads, so that posed meshes, sent in every frame, need no new room.
    std::vector<MeshVertex> packedVertices;
    Buffers listBuffers;
    Buffers noBuffers;
    /// One for each Sampling.
    std::array<unsigned, 3> samplers{};
    bool drawsOnProcessor = false;
    int unflushedTriangles = 0;
    /// The fences of the batches sent last, oldest first.
    std::deque<void*> shading;
};

/// Sets blending, for colours with their alpha multiplied in, and depth testing and writing.
void SetDrawState(BlendMode blend, bool depthTest);

/// What the driver builds its code for, shared with the threads that have it built beforehand (program_warmer.h).
void ConfigureSampler(unsigned sampler, Sampling sampling);
/// The inputs of the bound vertex array, for the bound buffer: a mesh's corners (`Resources::MeshVertex`) or a
/// draw list's (`DrawVertex`).
void PointMeshInputs();
void PointListInputs();
/// A picture's mip levels on the card: a baked one has them all.
int LevelsOf(glm::ivec2 size, bool hasMips);

} // namespace quellora
