/*
 * Animates a burst as a function of elapsed time. Play grows a pool of child images, draws a
 * velocity for each from a freshly seeded generator and resets the clock; Update advances the
 * clock and calls Place, or Stop once the lifetime is over. Place computes position, size and
 * colour from the elapsed time alone, so no rounding error builds up in the positions from frame
 * to frame.
 */
#include "engine/particle_burst.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/base/math_json.h"
#include "engine/image.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/rect_transform.h"
#include "engine/sprite_json.h"
#include "engine/world.h"

namespace engine {

namespace {

// Does not clamp t; Place passes a value between 0 and 1.
Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void ParticleBurst::DescribeFields(ComponentTypeBuilder<ParticleBurst>& type) {
    type.Field("sprite", &ParticleBurst::sprite)
        .Field("count", &ParticleBurst::count)
        .Field("lifetime", &ParticleBurst::lifetime)
        .Field("speedMin", &ParticleBurst::speedMin)
        .Field("speedMax", &ParticleBurst::speedMax)
        .Field("direction", &ParticleBurst::direction)
        .Field("spread", &ParticleBurst::spread)
        .Field("gravity", &ParticleBurst::gravity)
        .Field("startSize", &ParticleBurst::startSize)
        .Field("endSize", &ParticleBurst::endSize)
        .Field("startColor", &ParticleBurst::startColor)
        .Field("endColor", &ParticleBurst::endColor)
        .Field("seed", &ParticleBurst::seed)
        .Field("playOnEnable", &ParticleBurst::playOnEnable)
        .Field("unscaledTime", &ParticleBurst::unscaledTime);
}

// Copies settings only. The particle list, clock and playing flag stay as they are, since the
// other burst's list refers to that burst's own children. A new setting has to be added both here
// and in DescribeFields, or copies silently keep their old value.
ParticleBurst& ParticleBurst::operator=(const ParticleBurst& other) {
    sprite = other.sprite;
    count = other.count;
    lifetime = other.lifetime;
    speedMin = other.speedMin;
    speedMax = other.speedMax;
    direction = other.direction;
    spread = other.spread;
    gravity = other.gravity;
    startSize = other.startSize;
    endSize = other.endSize;
    startColor = other.startColor;
    endColor = other.endColor;
    seed = other.seed;
    playOnEnable = other.playOnEnable;
    unscaledTime = other.unscaledTime;
    return *this;
}

void ParticleBurst::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleBurst::Play() {
    const size_t wanted = static_cast<size_t>(std::max(count, 0));
    // The pool only grows. After a play with 12, a play with 5 switches the other seven off and
    // keeps them for later.
    while (particles_.size() < wanted) {
        Object* o = object().world().CreateObject("Particle_" + std::to_string(particles_.size()), &object());
        o->AddComponent<RectTransform>();
        auto* image = o->AddComponent<Image>();
        image->SetRaycastTarget(false);
        particles_.push_back({o, image, {}});
    }
    // Seeding again on each play, with the draws below in a fixed order, is what makes the burst
    // repeatable. Adding or reordering a draw changes the look of existing seeds.
    Random random(static_cast<uint64_t>(seed));
    constexpr float kRadians = std::numbers::pi_v<float> / 180.f;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Dot& p = particles_[i];
        const bool used = i < wanted;
        if (Object* o = p.object.get()) o->SetActive(used);
        if (!used) continue;
        // Even angles across the fan, jittered, so a small count still fills it.
        const float slot = wanted > 1 ? (static_cast<float>(i) + random.Value()) / static_cast<float>(wanted) : 0.5f;
        // With 4 particles, index 1 and a draw of 0.5, slot is 0.375; direction 90 and spread 360
        // then give 45 degrees. A single particle has slot 0.5 and flies exactly along direction.
        const float angle = (direction + (slot - 0.5f) * spread) * kRadians;
        const float speed = random.Range(speedMin, speedMax);
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        if (Image* image = p.image.get()) image->SetSprite(sprite);
    }
    elapsed_ = 0.f;
    playing_ = wanted > 0;
    // Placing at once puts reused images back at the centre with their start size and colour,
    // instead of showing where the last burst left them.
    Place();
}

void ParticleBurst::Stop() {
    playing_ = false;
    for (const Dot& p : particles_) {
        if (Object* o = p.object.get()) o->SetActive(false);
    }
}

void ParticleBurst::Update() {
    if (!playing_) return;
    const Time& t = object().world().time();
    elapsed_ += static_cast<float>(unscaledTime ? t.unscaledDeltaTime() : t.deltaTime());
    // A lifetime of zero or less ends the burst on its first update.
    if (elapsed_ >= lifetime) {
        Stop();
        return;
    }
    Place();
}

// At 0.5 seconds, a particle launched straight up at 300 under gravity 400 stands at 150 - 50 =
// 100. With a lifetime of 0.8, life is 0.625, so a size going from 24 to 6 is 12.75.
void ParticleBurst::Place() {
    // A lifetime that is not positive counts as fully elapsed, which avoids a division by zero.
    const float life = lifetime > 0.f ? std::clamp(elapsed_ / lifetime, 0.f, 1.f) : 1.f;
    const float size = startSize + (endSize - startSize) * life;
    const Color color = Lerp(startColor, endColor, life);
    const size_t wanted = static_cast<size_t>(std::max(count, 0));
    for (size_t i = 0; i < particles_.size() && i < wanted; ++i) {
        const Dot& p = particles_[i];
        Object* o = p.object.get();
        if (!o) continue;
        if (auto* rt = o->GetComponent<RectTransform>()) {
            rt->SetSizeDelta({size, size});
            rt->SetAnchoredPosition({p.velocity.x * elapsed_, p.velocity.y * elapsed_ - 0.5f * gravity * elapsed_ * elapsed_});
        }
        if (Image* image = p.image.get()) image->SetColor(color);
    }
}

}  // namespace engine
