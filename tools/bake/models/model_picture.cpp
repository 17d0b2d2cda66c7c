/*
 * Draws a model into a square bitmap with a small software rasteriser. DrawModel turns copies of
 * the surfaces towards the viewer, measures them, scales them to the frame and hands their
 * triangles to Frame, opaque surfaces before transparent ones. Frame works at twice the picture's
 * width and height, keeps a depth for each sample, and then adds the dark edge and averages the
 * samples into pixels. The edge has to come after the last triangle, since it looks for samples
 * left empty.
 */
#include "bake/models/model_picture.h"

#include <glm/gtc/color_space.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace quellora::bake {
namespace {

constexpr int kSamplesAcross = 2;
constexpr float kFilledShare = 0.9f;
constexpr glm::vec4 kEdgeColour{0.045f, 0.035f, 0.035f, 1};

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// The ambient part blends from a darker tone below to a lighter one above, and the key light comes
// from the upper left on the viewer's side. A normal pointing straight up gets about 0.56 + 0.6 *
// 0.70 = 0.98 in red.
glm::vec3 Lighting(glm::vec3 normal) {
    const glm::vec3 key = glm::normalize(glm::vec3(-0.45f, 0.7f, -0.55f));
    const glm::vec3 ambient =
        glm::mix(glm::vec3(0.36f, 0.34f, 0.36f), glm::vec3(0.56f, 0.58f, 0.62f), normal.y * 0.5f + 0.5f);
    return ambient + glm::vec3(0.6f, 0.56f, 0.5f) * std::max(glm::dot(normal, key), 0.0f);
}

glm::vec4 Sample(const Bitmap& texture, glm::vec2 uv) {
    if (texture.pixels.empty()) return glm::vec4(1);
    const glm::ivec2 size{texture.width, texture.height};
    // Taking the fraction repeats the texture, so u 1.25 and -0.75 both read at 0.25. A tiny
    // negative value can round up to 1, which the limit of size - 1 catches.
    const glm::ivec2 at = glm::min(glm::ivec2(glm::fract(uv) * glm::vec2(size)), size - 1);
    const glm::vec4 displayed = glm::vec4(texture.At(at.x, at.y)) / 255.0f;
    // Squaring stands in for the sRGB curve, so a displayed 0.5 becomes a linear 0.25; alpha is
    // linear already.
    return {glm::vec3(displayed * displayed), displayed.a};
}

/// Linear colours multiplied by their alpha, with y up and depth growing away from the viewer.
class Frame {
public:
    explicit Frame(int size)
        : size(size), colours(size * size, glm::vec4(0)), depths(size * size, std::numeric_limits<float>::max()) {}

    void Draw(const Triangle& triangle, const ModelMaterial& material, const Bitmap& texture) {
        const auto& [a, b, c] = triangle;
        // Twice the signed area, negative for corners that run clockwise on screen: (0, 0), (0,
        // 1), (1, 0) gives -1 and is drawn. Back faces stop here, as do edge-on ones, which would
        // divide by 0 below.
        const float area = Cross(b.position - a.position, c.position - a.position);
        if (area >= 0) return;
        std::array<glm::vec4, 3> lit;
        Extent extent;
        for (int i = 0; i < 3; ++i) {
            lit[i] = triangle[i].colour * material.colour *
                     glm::vec4(material.IsUnlit() ? glm::vec3(1) : Lighting(triangle[i].normal), 1);
            extent.Add(triangle[i].position);
        }
        const glm::ivec2 low = glm::max(glm::ivec2(extent.low), 0), high = glm::min(glm::ivec2(extent.high), size - 1);
        for (int y = low.y; y <= high.y; ++y) {
            for (int x = low.x; x <= high.x; ++x) {
                const glm::vec2 point{x + 0.5f, y + 0.5f};
                const glm::vec2 toA = glm::vec2(a.position) - point, toB = glm::vec2(b.position) - point,
                                toC = glm::vec2(c.position) - point;
                // The weight of a corner is the area opposite it over the whole, so the three add
                // up to 1 and a negative one means the point lies outside.
                const glm::vec3 share = glm::vec3(Cross(toB, toC), Cross(toC, toA), Cross(toA, toB)) / area;
                const float depth = glm::dot(share, {a.position.z, b.position.z, c.position.z});
                const int index = y * size + x;
                if (share.x < 0 || share.y < 0 || share.z < 0 || depth >= depths[index]) continue;
                glm::vec4 colour = (lit[0] * share.x + lit[1] * share.y + lit[2] * share.z) *
                                   Sample(texture, a.uv * share.x + b.uv * share.y + c.uv * share.z);
                // Transparent samples leave the depth alone, so they hide nothing drawn later and
                // simply blend over what is there.
                if (!material.IsTransparent()) {
                    depths[index] = depth;
                    colour.a = 1;
                }
                colours[index] = glm::vec4(glm::vec3(colour), 1) * colour.a + colours[index] * (1 - colour.a);
            }
        }
    }

    void AddEdge(int width) {
        const std::vector<glm::vec4> before = colours;
        // About 0.7 of the width, rounded, so that the edge is equally thick on slopes: a width of
        // 4 gives 3.
        const int diagonal = (width * 7 + 5) / 10;
        for (int y = width; y < size - width; ++y) {
            for (int x = width; x < size - width; ++x) {
                const int index = y * size + x;
                if (before[index].a > 0) continue;
                for (const int step : {width, width * size, diagonal * (size + 1), diagonal * (size - 1)}) {
                    if (before[index + step].a > 0 || before[index - step].a > 0) colours[index] = kEdgeColour * 0.7f;
                }
            }
        }
    }

    Bitmap Reduce() const {
        Bitmap bitmap(size / kSamplesAcross, size / kSamplesAcross);
        for (int y = 0; y < bitmap.height; ++y) {
            for (int x = 0; x < bitmap.width; ++x) {
                glm::vec4 sum{0};
                for (int i = 0; i < kSamplesAcross * kSamplesAcross; ++i) {
                    sum += colours[(y * kSamplesAcross + i / kSamplesAcross) * size + x * kSamplesAcross +
                                   i % kSamplesAcross];
                }
                // Colours carry their alpha, so dividing by the summed alpha keeps empty samples
                // from darkening the rim. One covered sample in four keeps its full colour at
                // alpha 0.25. With nothing covered there is nothing to divide by.
                if (sum.a == 0) continue;
                const glm::vec4 displayed{glm::convertLinearToSRGB(glm::vec3(sum) / sum.a),
                                          sum.a / (kSamplesAcross * kSamplesAcross)};
                // Row 0 of the frame is the bottom, so it goes to the last row of the bitmap.
                bitmap.At(x, bitmap.height - 1 - y) = glm::round(glm::clamp(displayed, 0.0f, 1.0f) * 255.0f);
            }
        }
        return bitmap;
    }

private:
    int size;
    std::vector<glm::vec4> colours;
    std::vector<float> depths;
};

} // namespace

Bitmap DrawModel(const Model& model, glm::vec2 angles, int size, const PictureReader& readPicture,
                 std::vector<Surface> ModelNode::*form) {
    const glm::mat4 pitched = glm::rotate(glm::mat4(1), glm::radians(-angles.y), {1, 0, 0});
    // The yaw acts before the pitch. The half turn brings the model's +z side to the viewer, since
    // depth grows with z.
    const glm::mat4 view = glm::rotate(pitched, glm::radians(180 + angles.x), {0, 1, 0});
    std::vector<Surface> surfaces;
    Extent extent;
    for (const ModelNode& node : model.nodes) {
        for (Surface surface : node.*form) {
            if (surface.material.finish == Finish::Shadow) continue;
            Transform(surface.triangles, view);
            extent.Add(surface.triangles);
            surfaces.push_back(std::move(surface));
        }
    }

    if (const std::optional<glm::vec2> closeUp = model.settings.closeUp) {
        const glm::vec3 middle = view * glm::vec4(0, closeUp->x, 0, 1);
        // The filled share cancels out in the zoom below, so closeUp->y is the height that the
        // whole picture spans: for 2 the extent is 1.8, and samples * 0.9 / 1.8 is samples / 2.
        const float half = closeUp->y * kFilledShare / 2;
        extent = {middle - half, middle + half};
    }

    const int samples = size * kSamplesAcross;
    const float zoom = samples * kFilledShare / std::max({extent.Size().x, extent.Size().y, 1e-4f});
    const glm::mat4 centred = glm::translate(glm::mat4(1), glm::vec3(samples / 2.0f));
    const glm::mat4 fit = glm::translate(glm::scale(centred, glm::vec3(zoom)), -extent.Centre());
    Frame frame(samples);
    for (const bool transparent : {false, true}) {
        for (Surface& surface : surfaces) {
            if (surface.material.IsTransparent() != transparent) continue;
            const Bitmap texture = surface.material.texture.empty() ? Bitmap() : readPicture(surface.material.texture);
            // This changes the surface in place, which works because each surface passes the
            // transparency test in just one of the two rounds.
            Transform(surface.triangles, fit);
            for (const Triangle& triangle : surface.triangles) frame.Draw(triangle, surface.material, texture);
        }
    }
    frame.AddEdge(2 * kSamplesAcross);
    Bitmap bitmap = frame.Reduce();
    BleedEdges(bitmap);
    return bitmap;
}

} // namespace quellora::bake
