// SpriteRenderer: the version a drawer keeps its worked-out draw by.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "host/core/GameObject.h"
#include "host/testing/Driver.h"
#include "host/view/SpriteRenderer.h"

using namespace host;

namespace {

// A setter that left the version alone would leave the old draw on screen.
TEST(SpriteRendererVersion, EverySetterMovesItAndNoTwoRenderersShareOne) {
  host::testing::Driver driver;
  auto* sr = GameObject::Create("s")->AddComponent<SpriteRenderer>();
  auto* other = GameObject::Create("t")->AddComponent<SpriteRenderer>();
  struct Row {
    std::string what;
    std::function<void()> set;
  };
  const Row rows[] = {
      {"picture", [&] { sr->SetSprite("mask_circle"); }},
      {"colour", [&] { sr->SetColor({1, 0, 0, 1}); }},
      {"alpha", [&] { sr->SetAlpha(0.5f); }},
      {"flip x", [&] { sr->SetFlipX(true); }},
      {"flip y", [&] { sr->SetFlipY(true); }},
      {"sorting order", [&] { sr->SetSortingOrder(3); }},
      {"sorting layer", [&] { sr->SetSortingLayerName("UI"); }},
      {"draw mode", [&] { sr->SetDrawMode(SpriteRenderer::DrawMode::Sliced); }},
      {"size", [&] { sr->SetSize({2, 3}); }},
      {"blend", [&] { sr->SetBlendMode(BlendMode::Additive); }},
      {"mask interaction", [&] { sr->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask); }},
  };
  std::set<std::uint64_t> seen{other->version()};
  EXPECT_TRUE(seen.insert(sr->version()).second);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    row.set();
    EXPECT_NE(sr->version(), 0u);
    EXPECT_TRUE(seen.insert(sr->version()).second) << "a version given before";
  }
  // The drawer's own lookup is no change of the renderer.
  const std::uint64_t before = sr->version();
  sr->KeepFound(7, sr);
  EXPECT_EQ(sr->version(), before);
}

}  // namespace
