/*
 * Counts game time down from the interval and plays the effect each time it runs out. The first
 * play comes after one full interval.
 */
#include "engine/render/effects/particle_system.h"
#include "engine/timing/clock.h"

namespace quellora {

/// Plays a one-shot effect again and again. An interval of 0 never plays.
class ParticleLoopInterval final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Required("particle", particle);
        fields.Value("interval", interval);
    }

private:
    void OnStart() override { _counter = interval; }

    void OnUpdate() override {
        if (_counter <= 0) return;
        _counter -= Time().Delta();
        if (_counter > 0) return;
        // Time beyond zero is dropped: with an interval of 1, a counter at -0.02 restarts from 1.
        // A long frame therefore plays the effect once.
        _counter = interval;
        particle->Play();
    }

    Ref<ParticleSystem> particle;
    float interval = 0;
    float _counter = 0;
};

REGISTER_COMPONENT(ParticleLoopInterval);

} // namespace quellora
