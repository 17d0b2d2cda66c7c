#include "engine/render/frame/lighting.h"

#include "engine/render/light.h"
#include "engine/render/render_world.h"

namespace quellora {
namespace {

/// With the default ambient light, a white floor under the full sun is just white.
constexpr float kSunStrength = 0.56f;
constexpr float kLampStrength = 1.3f;
/// Lamps fade out over this range of distances from the eye.
constexpr Vec2 kLampFade{38, 50};
/// Less than this is not worth a lamp's work.
constexpr float kFaintest = 0.005f;
/// The share of the far clip at which things begin to fade into the horizon.
constexpr float kHazeStart = 0.3f;

Vec3 EnergyOf(const Light& light) { return light.color.Rgb() * light.color.Rgb() * std::max(light.intensity, 0.0f); }

float Total(Vec3 energy) { return energy.r + energy.g + energy.b; }

float Reach(const Lamp& lamp, Vec3 point) {
    const Vec3 offset = (point - lamp.position) / lamp.range;
    const float reach = std::max(1 - glm::dot(offset, offset), 0.0f);
    return reach * reach * reach;
}

SkyColors Blend(const SkyColors& from, const SkyColors& to, float t) {
    return {Lerp(from.zenith, to.zenith, t), Lerp(from.horizon, to.horizon, t), Lerp(from.cloud, to.cloud, t)};
}

/// Fills a list in the order that lamps are offered until one more comes; from then on it keeps those that
/// matter most, most first and the earlier of equals first.
class LampChooser {
public:
    LampChooser(LampList& list, Vec3 eye) : list(list), eye(eye) { list.count = 0; }

    void Offer(const Lamp& lamp, float strength) {
        if (!isRanked && list.count < LampList::kMost) {
            strengths[list.count] = strength;
            list.lamps[list.count++] = lamp;
            return;
        }
        if (!std::exchange(isRanked, true)) RankHeld();
        const float rank = Rank(lamp, strength);
        size_t place = 0;
        while (place < list.count && !(rank > ranks[place])) ++place;
        if (place == list.count) return;
        std::copy_backward(list.lamps.begin() + place, list.lamps.end() - 1, list.lamps.end());
        std::copy_backward(ranks.begin() + place, ranks.end() - 1, ranks.end());
        list.lamps[place] = lamp;
        ranks[place] = rank;
    }

private:
    // On a street that many lamps reach alike, those near the eye matter most.
    float Rank(const Lamp& lamp, float strength) const { return strength / (1 + glm::distance(lamp.position, eye)); }

    void RankHeld() {
        for (size_t i = 0; i < list.count; ++i) {
            const Lamp lamp = list.lamps[i];
            const float rank = Rank(lamp, strengths[i]);
            size_t place = i;
            for (; place > 0 && rank > ranks[place - 1]; --place) {
                list.lamps[place] = list.lamps[place - 1];
                ranks[place] = ranks[place - 1];
            }
            list.lamps[place] = lamp;
            ranks[place] = rank;
        }
    }

    LampList& list;
    Vec3 eye;
    bool isRanked = false;
    std::array<float, LampList::kMost> strengths{};
    std::array<float, LampList::kMost> ranks{};
};

Vec2 Ramp(float start, float end) { return Vec2(1, -start) / std::max(end - start, 0.01f); }

} // namespace

const Light* FindSun(LayerMask layers) {
    const Light* sun = nullptr;
    for (const Light* light : Service<RenderWorld>().lights) {
        if (light->type != LightType::Directional || (light->layers & layers) == LayerMask{}) continue;
        if (!sun || Total(EnergyOf(*light)) > Total(EnergyOf(*sun))) sun = light;
    }
    return sun;
}

Lighting::Lighting(const View& view) : settings(Service<RenderSettings>()), eye(view.eye) {
    const float night = settings.sky.nightBlend;
    sky = night < 0.5f ? Blend(settings.sky.day, settings.sky.dusk, night * 2)
                       : Blend(settings.sky.dusk, settings.sky.night, night * 2 - 1);
    nightGlow = InverseLerp(0.4f, 0.7f, night);
    if (const Light* sun = FindSun(view.layers)) {
        toSun = -sun->GetEntity()->Forward();
        sunEnergy = EnergyOf(*sun) * kSunStrength;
    }
    if (view.hasSky && !view.orthographic) {
        const Vec2 haze = Ramp(view.farClip * kHazeStart, view.farClip);
        const Vec2 fog = settings.fog ? Ramp(settings.fogStart, settings.fogEnd) : Vec2(0);
        fogRamps = {haze.x, fog.x, haze.y, fog.y};
    }
    for (const Light* light : Service<RenderWorld>().lights) {
        if (light->type != LightType::Point || (light->layers & view.layers) == LayerMask{}) continue;
        const float nearness = InverseLerp(kLampFade.y, kLampFade.x, glm::distance(light->Position(), view.eye));
        const Lamp lamp{light->Position(), light->range, EnergyOf(*light) * kLampStrength * nearness, light->coarse};
        const bool shines = lamp.range > 0 && Total(lamp.energy) > 0;
        if (shines && view.Sees(Bounds::Around(lamp.position, Vec3(lamp.range * 2)))) lamps.push_back(lamp);
    }
}

void Lighting::LampsFor(const Bounds& bounds, LampList& fine, LampList& coarse) const {
    LampChooser fineChooser(fine, eye), coarseChooser(coarse, eye);
    for (const Lamp& lamp : lamps) {
        const float strength = Reach(lamp, bounds.ClosestPoint(lamp.position)) * Total(lamp.energy);
        if (strength > kFaintest) (lamp.coarse ? coarseChooser : fineChooser).Offer(lamp, strength);
    }
}

Vec3 Lighting::LightAt(Vec3 point) const {
    const Vec3 ambient = settings.ambientSkyColor.Rgb();
    Vec3 energy = ambient * ambient + sunEnergy * 0.4f;
    for (const Lamp& lamp : lamps) energy += lamp.energy * Reach(lamp, point) * 0.7f;
    return glm::sqrt(glm::min(energy, 1.0f));
}

} // namespace quellora
