// SpriteAnimation: the renderer's sprite steps through the frames at the rate, looping or holding
// the last one, and only while the component is enabled.

#include <gtest/gtest.h>

#include "host/core/GameObject.h"
#include "host/testing/Driver.h"
#include "host/view/SpriteAnimation.h"
#include "host/view/SpriteRenderer.h"

namespace {

TEST(SpriteAnimation, StepsLoopsHoldsAndPauses) {
  for (bool loop : {true, false}) {
    host::testing::Driver driver;
    host::GameObject* go = host::GameObject::Create("anim");
    auto* sr = go->AddComponent<host::SpriteRenderer>();
    auto* anim = go->AddComponent<host::SpriteAnimation>();
    anim->frames = {"a", "b", "c"};
    anim->framesPerSecond = 10;
    anim->loop = loop;
    anim->Play();
    EXPECT_EQ(sr->sprite(), "a");
    driver.Advance(0.15f);
    EXPECT_EQ(sr->sprite(), "b");
    driver.Advance(0.2f);
    EXPECT_EQ(sr->sprite(), loop ? "a" : "c") << loop;
    EXPECT_EQ(anim->isPlaying(), loop);
    anim->SetEnabled(false);
    const std::string held = sr->sprite();
    driver.Advance(0.5f);
    EXPECT_EQ(sr->sprite(), held);
  }
}

}  // namespace
