#pragma once

#include "engine/base/random.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace quellora {

/// What becomes of the entity when its system, and every one below it, has run out.
enum class ParticleStopAction { None, Deactivate, Destroy };

/// Small pictures that face the camera, sent off along the entity's up axis. A Vec2 is a range to draw from.
class ParticleSystem final : public QuadRenderer {
public:
    void Describe(Fields& fields) override;
    Bounds WorldBounds() const override;

    // These three also reach the systems below the entity.
    /// Starts the emission over; particles already out live on.
    void Play();
    /// Ends the emission; particles already out live on.
    void Stop();
    void Clear();
    void Emit(int count);

    /// From `Play` until the emission has ended and the last particle is gone.
    bool IsPlaying() const { return isEmitting || !particles.empty(); }
    int ParticleCount() const { return static_cast<int>(particles.size()); }

    bool playOnEnable = true;
    bool loop = true;
    /// Seconds of one round of emission.
    float duration = 1;
    /// While off, a playing system sends nothing out.
    bool emission = true;
    /// Particles a second, for each metre moved, and at the start of each round.
    float rate = 10;
    float ratePerMetre = 0;
    int burst = 0;
    int maxParticles = 200;
    ParticleStopAction stopAction = ParticleStopAction::None;
    /// Runs on at time scale 0.
    bool realTime = false;
    /// Otherwise the particles move with the entity.
    bool worldSpace = true;

    /// They start inside a ball of this radius swept through a box of this size.
    float radius = 0;
    Vec3 box{0};
    /// Degrees that a particle may stray from the up axis; 180 is every way.
    float spread = 20;
    Vec2 lifetime{1};
    Vec2 speed{1};
    /// Metres across.
    Vec2 size{0.1f};
    /// Degrees a second; with any spin they also start at a random angle.
    Vec2 spin{0};
    /// As a share of real gravity; below 0 they rise.
    float gravity = 0;
    /// The rate, per second, at which they lose speed.
    float drag = 0;
    /// Draws each along its motion, longer by the way it goes in that many seconds.
    float stretch = 0;

    /// Each particle takes one of them.
    std::vector<Color> colors{Color::White()};
    /// Multipliers over the life from 0 to 1. Without keys a particle fades in and out and keeps its size.
    Gradient colorOverLife;
    Curve sizeOverLife;
    /// Without one they are soft dots.
    TexturePtr texture;
    bool additive = false;
    bool lit = true;

private:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        Color color;
        float age = 0;
        float lifetime = 0;
        float size = 0;
        float angle = 0;
        float spin = 0;
    };

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void BuildQuads(DrawList& list, const View& view) override;

    void Begin();
    void Advance(float seconds);
    void RunEmission(float seconds);
    void FinishIfSpent();
    float Draw(Vec2 range) { return random.Range(range.x, range.y); }
    Vec3 WorldPosition(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;

    std::vector<Particle> particles;
    /// Its own, so that an effect never shifts the game's draws.
    RandomSource random;
    bool isEmitting = false;
    bool isBurstDue = false;
    bool isStopActionDue = false;
    float roundTime = 0;
    /// The fraction of a particle that is still to be sent.
    float owed = 0;
    Vec3 lastPosition;
};

} // namespace quellora
