/*
 * Sorts one view's draws into solid, backdrop and blended ones and sends each with the shader
 * variant, lamps and shadows it needs. The mesh passes meet in Draw, which picks the lamps and the
 * kind of shadow, then asks UseSurfaceShader for a variant; what is the same for the whole view is
 * set there only once per variant. World and backdrop share the depth buffer by splitting its
 * range, and each pass puts back the range it changed. Outlines use the stencil instead, and lists
 * go through DrawBatches with a shader of their own.
 */
#include "engine/render/gl/view_pass.h"

#include "engine/render/gl/shadow_map.h"
#include "engine/timing/clock.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>

#include <glm/gtc/matrix_inverse.hpp>

namespace quellora {
namespace {

enum TextureUnit { kTextureUnit, kDirtUnit, kShadowUnit };

/// Lamps come in threes, which keeps the shader's variants few.
constexpr size_t kLampStep = 3;
constexpr float kSmallMetres = 2.5f;
/// Any more light would bleach cream plaster to white.
constexpr float kMostEnergy = 1.15f;
/// The depth buffer's range is split here between the world and the backdrop.
constexpr float kBackdropDepth = 0.98f;

// Rounds up to whole steps: 4 lamps take 6 slots, 3 take 3, and none take none, which leaves the
// lamp uniforms out of the draw.
size_t SlotsFor(const LampList& lamps) { return (lamps.count + kLampStep - 1) / kLampStep * kLampStep; }

// Slots beyond the lamps stay zero and so carry no energy. `slots` must be at least the number of
// lamps and at most LampList::kMost, as first() does not check it. A range of 5 is sent as 1 / 25
// = 0.04, so it must not be zero.
void SetLamps(Program& program, Uniform placesUniform, Uniform energiesUniform, std::span<const Lamp> lamps,
              size_t slots) {
    std::array<Vec4, LampList::kMost> places{}, energies{};
    for (size_t i = 0; i < lamps.size(); ++i) {
        places[i] = Vec4(lamps[i].position, 1 / (lamps[i].range * lamps[i].range));
        energies[i] = Vec4(lamps[i].energy, 0);
    }
    program.Set(placesUniform, std::span(places).first(slots));
    program.Set(energiesUniform, std::span(energies).first(slots));
}

} // namespace

// The view, the lighting and the shadow map are kept by reference or pointer and must outlive the
// pass. The shadow map is bound once here, so nothing else may take its unit while the pass draws;
// unit 0 is made active again for other code.
ViewPass::ViewPass(Resources& resources, const View& view, const Lighting& lighting, const ShadowMap* shadows)
    : resources(resources), view(view), lighting(lighting), shadows(shadows) {
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadows ? shadows->DepthTexture() : 0);
    glActiveTexture(GL_TEXTURE0);
}

void ViewPass::DrawSolid(const DrawQueue& queue) {
    // The ground is always near, yet lies behind whatever stands on it.
    const auto depth = [this](const MeshDraw& draw) {
        const Vec3 size = draw.bounds.Size();
        // Ground is flat and below the eye: a slab of 20 by 0.5 by 30 passes, as 0.5 is less than
        // 2. With the eye at 10, its top at 0 and a far clip of 100 it sorts at 110, behind things
        // within the far clip.
        const bool isGround = size.y < 0.1f * std::min(size.x, size.z) && draw.bounds.max.y < view.eye.y;
        return isGround ? view.farClip + view.eye.y - draw.bounds.max.y : draw.distance;
    };
    // Small things hide few pixels, and changing textures between them would cost more than it saves.
    const auto order = [&](const MeshDraw& draw) {
        const bool isSmall = !draw.merged && glm::length(draw.bounds.Size()) < kSmallMetres;
        const Texture* texture = isSmall ? draw.surface->texture.get() : nullptr;
        // False sorts before true, so small things come first, grouped by texture name and then by
        // distance. Large and merged ones leave the name empty and follow purely by depth.
        return std::tuple(!isSmall, texture ? std::string_view(texture->Name()) : "", depth(draw));
    };
    // Each draw's place in the order is found once, not in every comparison.
    struct Entry {
        std::tuple<bool, std::string_view, float> order;
        const MeshDraw* draw = nullptr;
    };
    std::vector<Entry> entries;
    for (const MeshDraw& draw : queue.meshes) {
        if (!draw.surface->IsBlended() && !draw.surface->backdrop) entries.push_back({order(draw), &draw});
    }
    // Equal keys keep the queue's order.
    std::ranges::stable_sort(entries, {}, &Entry::order);
    glDepthRangef(0, kBackdropDepth);
    for (const Entry& entry : entries) Draw(*entry.draw, view.viewProjection, queue.runs);
    glDepthRangef(0, 1);
}

void ViewPass::DrawBackdrop(const DrawQueue& queue, const Mat4& worldToClip) {
    // The backdrop may come with a projection of its own, so its depths cannot be compared with
    // the world's. The far slice keeps it behind everything that the other passes draw, in
    // whatever order they run.
    glDepthRangef(kBackdropDepth, 1);
    for (const MeshDraw& draw : queue.meshes) {
        if (draw.surface->backdrop) Draw(draw, worldToClip, queue.runs);
    }
    glDepthRangef(0, 1);
}

// The sorting order decides before distance. Of two draws with order 0, at 3 and 8 metres, the
// keys -3 and -8 put the farther first; one with order 1 comes after both, even at 20 metres. On a
// tie meshes precede lists, because they are entered first and the sort is stable. The entries
// point into the queue, which must not change meanwhile.
void ViewPass::DrawBlended(const DrawQueue& queue) {
    struct Entry {
        std::pair<int, float> order;
        const MeshDraw* mesh = nullptr;
        const DrawList* list = nullptr;
        Vec3 middle{0};
    };
    std::vector<Entry> entries;
    for (const MeshDraw& draw : queue.meshes) {
        if (!draw.surface->IsBlended() || draw.surface->backdrop) continue;
        entries.push_back({{draw.sortingOrder, -glm::distance(draw.bounds.Center(), view.eye)}, &draw});
    }
    for (const ListDraw& draw : queue.lists) {
        entries.push_back(
            {{draw.sortingOrder, -glm::distance(draw.middle, view.eye)}, nullptr, &draw.list, draw.middle});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });

    glDepthRangef(0, kBackdropDepth);
    // Stains, patches and signs lie flat on what carries them.
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative offsets pull the depth towards the eye, so that a flat patch wins over the surface
    // it shares a plane with.
    glPolygonOffset(-0.5f, -2);
    for (const Entry& entry : entries) {
        if (entry.mesh) {
            Draw(*entry.mesh, view.viewProjection, queue.runs);
            continue;
        }
        const DrawList& list = *entry.list;
        SetDrawState(list.additive ? BlendMode::Additive : BlendMode::Transparent, list.depthTest);
        // A lit list gets one light for all its batches, taken at its middle.
        DrawBatches(resources, list, view.viewProjection * list.transform,
                    list.lit ? lighting.LightAt(entry.middle) : Vec3(1));
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthRangef(0, 1);
}

void ViewPass::DrawOutline(const DrawQueue& queue, Color color, float width) {
    Program& program = resources.Use(kSilhouetteShader);
    program.Set("uColor", color.Rgba());
    const auto drawShifted = [&](Vec2 shift) {
        // A shift in clip space spans the width and the height alike, so x is scaled down to look
        // equal: at 16 by 9, a width of 0.01 becomes 0.0056 across.
        program.Set("uShift", shift * Vec2(view.halfSize.y / view.halfSize.x, 1));
        for (const MeshDraw& draw : queue.meshes) {
            // Blended parts include the soft patch on the ground, which is no part of the shape.
            if (draw.surface->IsBlended() && draw.surface->unlit) continue;
            program.Set("uTransform", view.viewProjection * draw.world);
            resources.Draw(draw);
        }
    };
    // The shape is marked in the stencil; shifted copies then colour, once, the pixels just outside it.
    SetDrawState(BlendMode::Transparent, false);
    glClear(GL_STENCIL_BUFFER_BIT);
    glEnable(GL_STENCIL_TEST);
    // A pixel passes only while its stencil is not yet 1, and drawing it makes it 1. The masked
    // first pass thus reserves the shape itself, and overlapping copies cannot blend a see-through
    // colour twice.
    glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glColorMask(false, false, false, false);
    drawShifted(Vec2(0));
    glColorMask(true, true, true, true);
    constexpr int kCopies = 6;
    for (int copy = 0; copy < kCopies; ++copy) {
        // The quarter step starts the ring at 15 degrees and goes on by 60, so no copy is shifted
        // straight along an axis.
        const float angle = (static_cast<float>(copy) + 0.25f) * 2 * kPi / kCopies;
        drawShifted(Vec2(std::cos(angle), std::sin(angle)) * width);
    }
    glDisable(GL_STENCIL_TEST);
}

// Looks each uniform up once per variant, so that Draw need not search by name for every mesh.
ViewPass::SurfaceShader::SurfaceShader(Program& program)
    : program(program), lampPlaces(program.Find("uLampPlaces")), lampEnergies(program.Find("uLampEnergies")),
      coarsePlaces(program.Find("uCoarsePlaces")), coarseEnergies(program.Find("uCoarseEnergies")),
      viewProjection(program.Find("uViewProjection")), world(program.Find("uWorld")),
      normalMatrix(program.Find("uNormalMatrix")), color(program.Find("uColor")), emission(program.Find("uEmission")),
      unlit(program.Find("uUnlit")), opaque(program.Find("uOpaque")), fogColor(program.Find("uFogColor")),
      uvTransform(program.Find("uUvTransform")), dirtColor(program.Find("uDirtColor")) {}

void ViewPass::Draw(const MeshDraw& draw, const Mat4& worldToClip, std::span<const IndexRun> runs) {
    const Surface& surface = *draw.surface;
    const bool isLit = !surface.unlit && !surface.backdrop;
    LampList lamps, coarseLamps;
    if (isLit) lighting.LampsFor(draw.bounds, lamps, coarseLamps);
    const size_t lampSlots = SlotsFor(lamps);
    // What is blended, such as glass, takes no shadows: each state of the shadowed program is a build of its own at a
    // first launch without a GPU.
    const bool takesShadow =
        isLit && !surface.IsBlended() && shadows && draw.receivesShadows && shadows->Covers(draw.bounds);
    // Under a roof every pixel would find the sun hidden in the map, so none need look.
    const bool inShade = takesShadow && shadows->InShade(draw.bounds);

    // At most one of the two shadow switches is on: a box wholly in shade gets SHADE and skips the
    // map. The call leaves the program in use, so it comes before the uniforms below.
    SurfaceShader& shader = UseSurfaceShader(surface, takesShadow && !inShade, inShade, lampSlots);
    Program& program = shader.program;
    if (lampSlots > 0) SetLamps(program, shader.lampPlaces, shader.lampEnergies, lamps.Lamps(), lampSlots);
    // The shader sums every coarse slot.
    SetLamps(program, shader.coarsePlaces, shader.coarseEnergies, coarseLamps.Lamps(), LampList::kMost);
    program.Set(shader.viewProjection, worldToClip);
    program.Set(shader.world, draw.world);
    // The inverse transpose keeps normals upright on surfaces under uneven scaling. A world matrix
    // that flattens an axis to zero has no inverse.
    program.Set(shader.normalMatrix, glm::inverseTranspose(glm::mat3(draw.world)));
    program.Set(shader.color, surface.color.Rgba());
    program.Set(shader.emission, surface.emission.Rgb() * (surface.glowsAtNight ? lighting.nightGlow : 1));
    // Unlit scenery, such as far smoke, must still go dark with the sky.
    program.Set(shader.unlit, !surface.unlit ? 0.0f : surface.backdrop ? 1 - lighting.nightGlow : 1.0f);
    program.Set(shader.opaque, surface.IsBlended() ? 0.0f : 1.0f);
    // Additive colour lands on a background that has its own fog, so it fades to black; the
    // horizon's colour would be added a second time.
    program.Set(shader.fogColor, surface.blend == BlendMode::Additive ? Vec3(0) : lighting.sky.horizon.Rgb());
    if (surface.texture) {
        // The fraction is taken in double precision before narrowing: a scroll of 0.25 after 10002
        // seconds gives 2500.5, of which 0.5 is kept.
        const Vec2 scrolled(glm::fract(glm::dvec2(surface.scroll) * Time().Now()));
        program.Set(shader.uvTransform, Vec4(surface.tiling, scrolled));
        if (surface.dirtMask) {
            program.Set(shader.dirtColor, surface.dirtColor.Rgb());
            resources.Bind(kDirtUnit, *surface.dirtMask, Sampling::Clamped);
        }
        resources.Bind(kTextureUnit, *surface.texture, Sampling::Surface);
    }
    SetDrawState(surface.blend, surface.depthTest);
    // The draw's first run and count must lie within the runs of the same queue.
    resources.Draw(draw, runs.subspan(draw.firstRun, draw.runCount));
}

ViewPass::SurfaceShader& ViewPass::UseSurfaceShader(const Surface& surface, bool shadowed, bool inShade,
                                                    size_t lampCount) {
    const SurfaceOptions options = {{
        {"TEXTURE", surface.texture != nullptr},
        {"DIRT", surface.texture && surface.dirtMask},
        {"CUTOUT", surface.blend == BlendMode::Cutout},
        {"BACKDROP", surface.backdrop},
        {"SHADOW", shadowed},
        {"SHADE", inShade},
    }};
    size_t variant = lampCount;
    // Each switch adds one binary digit below the lamp count. Three lamp slots with TEXTURE and
    // SHADOW give 3 * 64 + 34 = 226, so no two combinations share a number.
    for (const auto& [name, isOn] : options) variant = variant * 2 + isOn;
    if (const auto known = prepared.find(variant); known != prepared.end()) {
        known->second.program.Use();
        return known->second;
    }

    Program& program = resources.Use(kSurfaceShader, SurfaceDefines(options, lampCount));
    // A map never moves its entries, so references handed out earlier stay valid as variants are
    // added. A known variant returns above and skips the settings below: whatever differs between
    // draws belongs in Draw.
    SurfaceShader& shader = prepared.try_emplace(variant, program).first->second;
    program.Set("uTexture", kTextureUnit);
    program.Set("uDirtMask", kDirtUnit);
    program.Set("uAmbientSky", lighting.settings.ambientSkyColor.Rgb());
    program.Set("uAmbientEquator", lighting.settings.ambientEquatorColor.Rgb());
    program.Set("uAmbientGround", lighting.settings.ambientGroundColor.Rgb());
    program.Set("uToSun", lighting.toSun);
    program.Set("uSunEnergy", lighting.sunEnergy);
    program.Set("uMostEnergy", kMostEnergy);
    program.Set("uEye", view.eye);
    program.Set("uFogRamps", lighting.fogRamps);
    if (shadowed) {
        program.Set("uShadowMap", kShadowUnit);
        program.Set("uShadowMatrix", shadows->WorldToMap());
        // Grows with the texels: a radius of 40 metres on 2048 texels gives about 0.039 metres
        // each and a lift of 0.047.
        program.Set("uShadowLift", shadows->TexelSize() * 1.2f);
    }
    return shader;
}

std::string SurfaceDefines(const SurfaceOptions& options, size_t lampCount) {
    // LIGHTS is written even when it is zero, while a switch that is off leaves no line.
    std::string defines = fmt::format("#define LIGHTS {}\n", lampCount);
    for (const auto& [name, isOn] : options) {
        if (isOn) defines += fmt::format("#define {}\n", name);
    }
    return defines;
}

// Sets neither blending nor depth, so the caller must do so first. The list is uploaded once,
// before its batches draw from it; the uniforms are set for each batch, since the texture switch
// may change the program.
void DrawBatches(Resources& resources, const DrawList& list, const Mat4& listToClip, Vec3 light) {
    resources.Upload(list);
    for (const DrawList::Batch& batch : list.Batches()) {
        Program& program = resources.Use(kQuadShader, batch.texture ? "#define TEXTURE" : "");
        program.Set("uTransform", listToClip);
        program.Set("uColor", Vec4(light, 1));
        if (batch.texture)
            resources.Bind(kTextureUnit, *batch.texture, list.repeat ? Sampling::Repeated : Sampling::Clamped);
        resources.Draw(batch);
    }
}

} // namespace quellora
