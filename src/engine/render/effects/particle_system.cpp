/*
 * Moves, emits and draws short-lived pictures. Play sets flags through Begin, and each update
 * works them off: it first moves the particles that are out, then sends new ones, then sees
 * whether the stop action is due. BuildQuads only reads the particles, turning each into one
 * picture for the given view. Positions and velocities are in the world's space or the entity's,
 * as `worldSpace` says, and each method that uses them has to convert accordingly.
 */
#include "engine/render/effects/particle_system.h"

#include "engine/render/draw_list.h"
#include "engine/render/frame/view.h"

namespace quellora {
namespace {

constexpr float kGravity = 9.81f;
/// A longer move in one frame is a jump to another place, which leaves no trail.
constexpr float kLongestStride = 3;

float DefaultOpacity(float life) { return Clamp01(std::min(life / 0.08f, (1 - life) / 0.35f)); }

} // namespace

REGISTER_COMPONENT(ParticleSystem);

void ParticleSystem::Describe(Fields& fields) {
    QuadRenderer::Describe(fields);
    fields.Value("playOnEnable", playOnEnable);
    fields.Value("loop", loop);
    fields.Value("duration", duration);
    fields.Value("emission", emission);
    fields.Value("rate", rate);
    fields.Value("ratePerMetre", ratePerMetre);
    fields.Value("burst", burst);
    fields.Value("maxParticles", maxParticles);
    fields.Value("stopAction", stopAction);
    fields.Value("realTime", realTime);
    fields.Value("worldSpace", worldSpace);
    fields.Value("radius", radius);
    fields.Value("box", box);
    fields.Value("spread", spread);
    fields.Value("lifetime", lifetime);
    fields.Value("speed", speed);
    fields.Value("size", size);
    fields.Value("spin", spin);
    fields.Value("gravity", gravity);
    fields.Value("drag", drag);
    fields.Value("stretch", stretch);
    fields.Value("colors", colors);
    fields.Value("colorOverLife", colorOverLife);
    fields.Value("sizeOverLife", sizeOverLife);
    fields.Value("texture", texture);
    fields.Value("additive", additive);
    fields.Value("lit", lit);
    fields.Operation("Play", &ParticleSystem::Play);
    fields.Operation("Stop", &ParticleSystem::Stop);
    fields.Operation("Clear", &ParticleSystem::Clear);
    fields.Operation("Emit", &ParticleSystem::Emit);
}

void ParticleSystem::Play() {
    for (ParticleSystem* system : entity->GetAllInChildren<ParticleSystem>()) system->Begin();
}

void ParticleSystem::Stop() {
    for (ParticleSystem* system : entity->GetAllInChildren<ParticleSystem>()) system->isEmitting = false;
}

void ParticleSystem::Clear() {
    for (ParticleSystem* system : entity->GetAllInChildren<ParticleSystem>()) system->particles.clear();
}

void ParticleSystem::Emit(int count) {
    // Particles in the entity's space are scaled when their positions are transformed, so only
    // those in the world's space need the scale in their speed.
    const float scale = worldSpace ? std::abs(entity->WorldScale().y) : 1;
    // What goes beyond `maxParticles` is dropped, not sent later, as RunEmission has already taken
    // it off `owed`.
    for (int i = 0; i < count && ParticleCount() < maxParticles; ++i) {
        // An evenly drawn height spreads the directions evenly over the cap of the sphere, where
        // an evenly drawn angle would crowd them around the axis. A spread of 90 gives heights
        // from 0 to 1, and 180 gives -1 to 1.
        const float rise = random.Range(std::cos(Radians(spread)), 1.0f);
        const float around = random.Range(0.0f, 2 * kPi);
        const float out = std::sqrt(std::max(1 - rise * rise, 0.0f));
        const Vec3 direction(std::cos(around) * out, rise, std::sin(around) * out);
        const Vec3 inBox = (Vec3{random.Value(), random.Value(), random.Value()} - 0.5f) * box;
        const Vec3 start = inBox + random.InsideUnitSphere() * radius;

        Particle& particle = particles.emplace_back();
        particle.position = worldSpace ? entity->TransformPoint(start) : start;
        particle.velocity = (worldSpace ? entity->TransformDirection(direction) : direction) * Draw(speed) * scale;
        particle.color = colors.empty() ? Color::White() : random.Pick(colors);
        // The age is divided by this, so it must not be 0.
        particle.lifetime = std::max(Draw(lifetime), 1e-3f);
        particle.size = Draw(size);
        particle.spin = Draw(spin);
        if (spin != Vec2(0)) particle.angle = random.Range(0.0f, 360.0f);
    }
}

void ParticleSystem::OnEnable() {
    QuadRenderer::OnEnable();
    random.Seed(entity->Id() + Time().Frame());
    if (playOnEnable) Begin();
}

void ParticleSystem::OnDisable() {
    QuadRenderer::OnDisable();
    particles.clear();
    // Forgets a pending stop action as well, so that switching a system off does not count as its
    // running out.
    isEmitting = isStopActionDue = false;
}

void ParticleSystem::OnUpdate() {
    const float seconds = realTime ? Time().RealDelta() : Time().Delta();
    // Moved before the emission, so that new particles are first drawn at age 0 where they
    // started.
    Advance(seconds);
    if (isEmitting) RunEmission(seconds);
    if (isStopActionDue && !IsPlaying()) FinishIfSpent();
}

void ParticleSystem::Begin() {
    if (!IsActiveAndEnabled()) return;
    isEmitting = isBurstDue = true;
    isStopActionDue = stopAction != ParticleStopAction::None;
    roundTime = 0;
    // Without this, the way covered since the last emission would count as a stride and send out
    // particles for it.
    lastPosition = Position();
}

void ParticleSystem::Advance(float seconds) {
    if (particles.empty()) return;
    const Vec3 down = worldSpace ? -kUp : entity->InverseTransformDirection(-kUp);
    // Exponential, so that the loss to drag does not depend on the frame rate: two steps of 0.1
    // seconds keep as much as one of 0.2, about 0.82 at a drag of 1.
    const float kept = std::exp(-drag * seconds);
    for (Particle& particle : particles) {
        particle.age += seconds;
        particle.velocity = (particle.velocity + down * (gravity * kGravity * seconds)) * kept;
        particle.position += particle.velocity * seconds;
        particle.angle += particle.spin * seconds;
    }
    // Leaves only ages below the lifetime, so the share of life that the curves are asked for
    // stays below 1.
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleSystem::RunEmission(float seconds) {
    // The stride and the due burst are used up even while `emission` is off, so switching it on
    // later does not make up for them.
    const float stride = glm::distance(std::exchange(lastPosition, Position()), Position());
    const int burstCount = std::exchange(isBurstDue, false) ? burst : 0;
    if (emission) {
        // Carries the fraction over from frame to frame. At 10 a second and frames of 0.016
        // seconds, each adds 0.16, and starting from 0 the first particle leaves in the seventh;
        // rounding down without the carry would never send one.
        owed += rate * seconds + (stride < kLongestStride ? ratePerMetre * stride : 0);
        const int count = FloorToInt(owed);
        owed -= static_cast<float>(count);
        Emit(burstCount + count);
    }
    roundTime += seconds;
    // Checked after emitting, so a system with a duration of 0 that does not loop still gets one
    // update, enough for its burst.
    if (roundTime < duration) return;
    roundTime = 0;
    isEmitting = isBurstDue = loop;
}

void ParticleSystem::FinishIfSpent() {
    // The flag stays set while a system below still plays, so the next update asks again.
    if (std::ranges::any_of(entity->GetAllInChildren<ParticleSystem>(), &ParticleSystem::IsPlaying)) return;
    isStopActionDue = false;
    if (stopAction == ParticleStopAction::Destroy) entity->Destroy();
    if (stopAction == ParticleStopAction::Deactivate) entity->SetActive(false);
}

Vec3 ParticleSystem::WorldPosition(const Particle& particle) const {
    return worldSpace ? particle.position : entity->TransformPoint(particle.position);
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    return particle.size * (sizeOverLife.keys.empty() ? 1 : sizeOverLife.Evaluate(particle.age / particle.lifetime));
}

Bounds ParticleSystem::WorldBounds() const {
    if (particles.empty()) return {Position(), Position()};
    const float scale = std::abs(entity->WorldScale().y);
    Bounds bounds{WorldPosition(particles.front()), WorldPosition(particles.front())};
    for (const Particle& particle : particles) {
        bounds.Include(Bounds::Around(WorldPosition(particle), Vec3(SizeOf(particle) * scale)));
    }
    return bounds;
}

void ParticleSystem::BuildQuads(DrawList& list, const View& view) {
    const TexturePtr picture = texture ? texture : Texture::SoftDot();
    const float scale = std::abs(entity->WorldScale().y);
    for (const Particle& particle : particles) {
        const float life = particle.age / particle.lifetime;
        const Color shade =
            colorOverLife.keys.empty() ? Color::White().WithAlpha(DefaultOpacity(life)) : colorOverLife.Evaluate(life);
        const float half = SizeOf(particle) * scale / 2;
        float angle = Radians(particle.angle), halfLength = half;
        if (stretch > 0) {
            const Vec3 velocity = worldSpace ? particle.velocity : entity->TransformDirection(particle.velocity);
            const Vec2 onScreen(glm::dot(velocity, view.right), glm::dot(velocity, view.up));
            // Turns the picture's up axis onto the motion as seen on screen: motion to the right
            // gives -90 degrees, which makes `up` below equal to `view.right`.
            angle = std::atan2(-onScreen.x, onScreen.y);
            // Half of the added length goes to each end: 4 metres a second with a stretch of 0.1
            // adds 0.2 to either side of the middle.
            halfLength += glm::length(onScreen) * stretch / 2;
        }
        const Vec3 right = view.right * std::cos(angle) + view.up * std::sin(angle);
        const Vec3 up = view.up * std::cos(angle) - view.right * std::sin(angle);
        list.AddPicture(WorldPosition(particle), right * half, up * halfLength, ToPixel(particle.color * shade),
                        picture);
    }
    list.additive = additive;
    list.lit = lit && !additive;
}

} // namespace quellora
