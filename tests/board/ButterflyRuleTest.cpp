// The butterfly rule is the scene's: with no hook set, a square of four matches while the frame
// object's value (or, with none, the setting, on by default) says so.

#include <gtest/gtest.h>

#include "FlowScene.h"
#include "board/flow/MatchingStep.h"
#include "frame/GameManager.h"
#include "host/core/GameObject.h"
#include "host/io/Settings.h"

namespace {

TEST(ButterflyRule, ASquareMatchesByTheScenesRule) {
  struct Case {
    const char* name;
    bool frameObject;
    bool frameValue;
    const char* setting;  // null: no setting
    bool matches;
  };
  const Case cases[] = {
      {"no frame object, no setting", false, false, nullptr, true},
      {"no frame object, the game's setting", false, false, "true", true},
      {"no frame object, setting off", false, false, "false", false},
      {"frame object on", true, true, "false", true},
      {"frame object off", true, false, "true", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlowScene scene;  // loads the game's settings
    ASSERT_EQ(host::Settings::Get(GameManager::kUseButterFlySetting), "true");
    host::Settings::Clear();
    if (c.setting) host::Settings::Set(GameManager::kUseButterFlySetting, c.setting);
    Stage stage = PlainStage(20);
    scene.Start(stage);
    ASSERT_TRUE(scene.SettleToWait());
    scene.Paint(FlowScene::Background());
    if (c.frameObject) {
      GameManager* gm = host::GameObject::Create("GameManager")->AddComponent<GameManager>();
      gm->isUseButterFly = c.frameValue;
    }
    MatchHooks::IsUseButterFly = {};
    scene.Paint({".........", ".........", ".........", "...66....", "...66....", ".........", ".........", ".........",
                 "........."});
    Board* corner = scene.match->GetBoard(3, 3);
    corner->IsMatchingCheck = true;
    auto* matching = static_cast<MatchingStep*>(scene.match->GetStep(StepType::Matching));
    matching->CheckMatchCondition(scene.match->m_ListBoard);
    EXPECT_EQ(MatchingStep::MatchBrust, c.matches);
    EXPECT_EQ(corner->IsItemBrusting, c.matches);
    MatchingStep::MatchBrust = false;
  }
  host::Settings::Clear();
}

}  // namespace
