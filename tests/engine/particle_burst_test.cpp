/*
 * Plays a burst of UI particles frame by frame and checks their movement, fading, end, restart and
 * stop. The fixture builds one burst of eight particles on a canvas, and the tests read the
 * particle objects to see where they are. Particles are made on the first play and reused after
 * that.
 */
#include "engine/particle_burst.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ui_widget_fixture.h"

namespace engine {
namespace {

class ParticleBurstTest : public testing::UiWidgetTest {
protected:
    ParticleBurstTest() {
        Object* node = harness.world().CreateObject("Burst", canvas);
        node->AddComponent<RectTransform>()->SetSizeDelta({10.f, 10.f});
        burst = node->AddComponent<ParticleBurst>();
        burst->count = 8;
        // Half a second is 30 frames because the harness steps at 60 frames a second, and the
        // frame counts in the tests rest on this.
        burst->lifetime = 0.5f;  // 30 frames
        // Without gravity the distance from the centre can only grow through the burst's own
        // motion, which the first test compares.
        burst->gravity = 0.f;
        harness.Step();
    }
    // Anchored positions are relative to the burst, so the length of each one is the particle's
    // distance from the centre.
    std::vector<Vector2> Positions() const {
        std::vector<Vector2> out;
        for (size_t i = 0; i < burst->particleCount(); ++i) {
            out.push_back(burst->Particle(i)->GetComponent<RectTransform>()->anchoredPosition());
        }
        return out;
    }

    ParticleBurst* burst = nullptr;
};

TEST_F(ParticleBurstTest, PlaysOutwardsShrinksFadesAndEndsHidden) {
    EXPECT_EQ(burst->particleCount(), 0u);
    burst->Play();
    EXPECT_EQ(burst->particleCount(), 8u);
    harness.Step(10);
    // Ten frames of 30 have passed, and the second reading comes at twenty, so both fall within
    // the burst's life.
    ASSERT_TRUE(burst->isPlaying());
    const auto early = Positions();
    harness.Step(10);
    const auto later = Positions();
    for (size_t i = 0; i < early.size(); ++i) {
        const float r0 = std::hypot(early[i].x, early[i].y);
        const float r1 = std::hypot(later[i].x, later[i].y);
        EXPECT_GT(r1, r0) << i;
        EXPECT_GT(r0, 0.f) << i;
    }
    Shoot("particle_burst");
    int lit = 0;
    for (const Vector2& p : Positions()) lit += At(p).r > 40 ? 1 : 0;  // faded a good way by now
    EXPECT_EQ(lit, 8);
    const auto* image = burst->Particle(0)->GetComponent<Image>();
    EXPECT_LT(image->color().a, 1.f);
    EXPECT_LT(burst->Particle(0)->GetComponent<RectTransform>()->sizeDelta().x, burst->startSize);
    // This makes 32 frames in all, just past the 30 of the lifetime. The particles are hidden, not
    // removed, so their count stays the same.
    harness.Step(12);
    EXPECT_FALSE(burst->isPlaying());
    for (size_t i = 0; i < burst->particleCount(); ++i) EXPECT_FALSE(burst->Particle(i)->activeSelf());
}

TEST_F(ParticleBurstTest, PlayRestartsTheSameBurstFromTheStartAndStopHidesIt) {
    burst->Play();
    harness.Step(10);
    const auto first = Positions();
    harness.Step(5);
    // Playing again in the middle of a burst starts it over at time zero without adding particles.
    burst->Play();
    EXPECT_FLOAT_EQ(burst->elapsed(), 0.f);
    harness.Step(10);
    // The positions match exactly, so a replay sends the particles the same way at the same speed;
    // fresh random directions would break this.
    EXPECT_EQ(Positions(), first);
    EXPECT_EQ(burst->particleCount(), 8u);  // reused
    burst->Stop();
    EXPECT_FALSE(burst->isPlaying());
    EXPECT_FALSE(burst->Particle(3)->activeSelf());
}

}  // namespace
}  // namespace engine
