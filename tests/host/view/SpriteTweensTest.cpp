// Colour and alpha tweens of sprite renderers: what they set and how they are keyed.

#include <gtest/gtest.h>

#include "host/core/GameObject.h"
#include "host/core/TweenEngine.h"
#include "host/core/TweenShortcuts.h"
#include "host/testing/Driver.h"
#include "host/view/SpriteRenderer.h"
#include "host/view/SpriteTweens.h"

namespace host {
namespace {

class SpriteTweensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    object = GameObject::Create("sprite");
    sprite = object->AddComponent<SpriteRenderer>();
  }
  // Feeds the tween engine directly in quarter seconds, without running driver frames, so two
  // steps are exactly half of a one-second tween.
  static void Step(int frames) {
    for (int i = 0; i < frames; ++i) TweenEngine::Update(0.25f, 0.25f);
  }
  testing::Driver driver;
  GameObject* object = nullptr;
  SpriteRenderer* sprite = nullptr;
};

TEST_F(SpriteTweensTest, ColourAndFadeSetTheRenderer) {
  sprite->SetColor(Color::black());
  // Half way from black to the target gives (0.5, 0.25, 0). The endless loop would never finish by
  // itself, so it has to be killed below before the fade is checked.
  DOColor(*sprite, Color{1, 0.5f, 0, 1}, 1)->SetEase(Ease::Linear)->SetLoops(-1, LoopType::Yoyo);
  Step(2);
  EXPECT_EQ(sprite->color(), (Color{0.5f, 0.25f, 0, 1}));
  // The key is the component pointer, hence the cast. Killing leaves the colour where it stood,
  // and the fade then changes alpha alone, from 1 to 0.5.
  TweenEngine::KillTarget(static_cast<Component*>(sprite));
  DOFade(*sprite, 0, 1)->SetEase(Ease::Linear);
  Step(2);
  EXPECT_EQ(sprite->color(), (Color{0.5f, 0.25f, 0, 0.5f}));
}

TEST_F(SpriteTweensTest, KeyedByTheRendererApartFromTheObject) {
  auto fade = DOFade(*sprite, 0, 1);
  auto move = DOLocalMoveX(object->transform(), 3, 1);
  TweenEngine::KillTarget(static_cast<Component*>(sprite));
  EXPECT_FALSE(fade->IsActive());
  EXPECT_TRUE(move->IsActive());

  auto again = DOColor(*sprite, Color::clear(), 1);
  Object::Destroy(sprite);
  // Destruction is carried out during the frame, and the renderer's tween ends with it while the
  // transform's goes on.
  driver.Step();
  EXPECT_FALSE(again->IsActive());
  EXPECT_TRUE(move->IsActive());
}

}  // namespace
}  // namespace host
