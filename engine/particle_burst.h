#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/math.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/sprite.h"

namespace engine {

template <class T>
class ComponentTypeBuilder;
class Image;
class Object;

// A small UI burst: `count` images of `sprite` (a plain square without one) fly out from the
// node's centre in a fan of `spread` degrees around `direction` (0 right, 90 up) at speeds
// between speedMin and speedMax (canvas units per second), fall by `gravity`, and shrink and fade
// from the start to the end size and colour over `lifetime`. The same seed gives the same burst.
// Play restarts it from the start; Stop hides it at once. The particle images are children made
// on the first play and reused.
class ParticleBurst : public Component {
public:
    static constexpr const char* kTypeName = "ParticleBurst";
    static void DescribeFields(ComponentTypeBuilder<ParticleBurst>& type);

    ParticleBurst() = default;
    // A copy (Instantiate) makes particles of its own.
    ParticleBurst& operator=(const ParticleBurst& other);

    std::optional<Sprite> sprite;
    int count = 12;
    float lifetime = 0.8f;
    float speedMin = 150.f;
    float speedMax = 350.f;
    float direction = 90.f;
    float spread = 360.f;
    float gravity = 400.f;
    float startSize = 24.f;
    float endSize = 6.f;
    Color startColor{1.f, 0.9f, 0.4f, 1.f};
    Color endColor{1.f, 0.6f, 0.1f, 0.f};
    int seed = 1;
    bool playOnEnable = false;
    bool unscaledTime = false;

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // Seconds since the last Play.
    float elapsed() const { return elapsed_; }
    // The particle images made so far.
    size_t particleCount() const { return particles_.size(); }
    Object* Particle(size_t index) const { return index < particles_.size() ? particles_[index].object.get() : nullptr; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct Dot {
        Ref<Object> object;
        Ref<Image> image;
        Vector2 velocity;
    };
    void Place();

    std::vector<Dot> particles_;
    float elapsed_ = 0.f;
    bool playing_ = false;
};

}  // namespace engine
