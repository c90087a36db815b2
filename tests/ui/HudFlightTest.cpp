// The display's timed pictures at 60 frames a second: goal pieces flying to their icons (one landing,
// on the first frame past the end of the curve), the stele's effect sizes, the booster scenes with
// their abilities on time, and a stage start that stops all of them.

#include <gtest/gtest.h>

#include <string>

#include "board/flow/BoardHooks.h"
#include "board/flow/MatchHooks.h"
#include "effects/abilities/AbilityManager.h"
#include "effects/fx/EffectManager.h"
#include "effects/fx/ParticleManager.h"
#include "host/audio/AudioClip.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/io/Resources.h"
#include "host/io/Settings.h"
#include "host/widgets/UISprite.h"
#include "tests/fixtures/BoardPicture.h"
#include "ui/UI_ThreeMatch.h"
#include "ui/hud/ThreeMatchBuilder.h"

namespace {

using CashItem = UI_ThreeMatch::CashItem;

struct FlightScene {
  FlightScene()
      : board(
            "R  G  B  R  G  B  R  G  B "
            "G  B  R  G  B  R  G  B  R "
            "R  G  B  R  G  B  R  G  B "
            "G  B  R  G  B  R  G  B  R "
            "R  G  B  R  G  B  R  G  B "
            "G  B  R  G  B  R  G  B  R "
            "R  G  B  R  G  B  R  G  B "
            "G  B  R  G  B  R  G  B  R "
            "R  G  B  R  G  B  R  G  B ") {
    host::Resources::SetRoot(BRILLORA_RES_DIR);
    host::Settings::LoadFromResources();
    for (const char* clip : {"Hammer", "lightning", "object_down", "mission"}) host::AudioClips::Register(clip, 0.1f);
    effects = host::GameObject::Create("effects")->AddComponent<EffectManager>();
    host::GameObject::Create("ability")->AddComponent<AbilityManager>();
    hud = ThreeMatchBuilder::Build(host::GameObject::Create("UI Root"))->GetComponent<UI_ThreeMatch>();
    board.match->m_StepType = StepType::Wait;
    board.match->SpecialEffect = true;
    board.driver.Step();
    board.stage().isOrderNMission = true;
    board.stage().missionInfo = {{MissionType::OrderN, MissionKind::Red, 20}};
    board.mission->MissionSetting(board.stage());
  }
  // The flying sprite under the display, while one flies.
  host::GameObject* Flying() const {
    for (host::Transform* child : hud->transform().children())
      if (child->gameObject()->name() == "PF_GetMissionItem" && child->gameObject()->activeSelf())
        return child->gameObject();
    return nullptr;
  }
  int Shown() const { return board.mission->List_MsInfo_UI[0].count; }
  BoardPicture board;
  EffectManager* effects = nullptr;
  UI_ThreeMatch* hud = nullptr;
};

TEST(HudFlightTest, APieceLandsOnceOnTheFirstFramePastTheCurve) {
  const struct {
    bool stele;
    int sequence;
    float firstSpeed;  // per frame, before the frame's own rise
  } rows[] = {{false, 0, 0.025f}, {false, 9, 0}, {true, 0, 0.02f}, {true, 7, 0}};
  int landedAfter[4] = {};
  for (int r = 0; r < 4; ++r) {
    const auto& row = rows[r];
    SCOPED_TRACE(std::string(row.stele ? "stele " : "plain ") + std::to_string(row.sequence));
    FlightScene s;
    host::GameObject* cell = s.board.At(4, 4)->gameObject();
    int landings = 0;
    float angleAtLanding = 0;
    host::GameObject* sprite = nullptr;
    auto land = [&] {
      ++landings;
      angleAtLanding = sprite->transform().localEulerAngles().z;
    };
    if (row.stele) {
      s.hud->StartCoroutine(s.hud->GetMissionItemAnim_Stele(cell, 0, MissionKind::Stele, row.sequence, false, 2, land));
    } else {
      s.hud->StartCoroutine(s.hud->GetMissionItemAnim(cell, 0, MissionKind::Red, row.sequence, false, land));
    }
    sprite = s.Flying();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetComponent<host::UISprite>()->spriteName(), row.stele ? "panel_Stele_02" : "item_01");
    EXPECT_EQ(s.hud->m_loadedMissionItemTemps.size(), row.stele ? 0u : 1u);  // a stele is never listed
    // The stele wobbles in place first: its flight shows once the sprite leaves its cell.
    const host::Vector3 start = sprite->transform().position();
    float last = sprite->transform().localEulerAngles().z;
    bool moving = !row.stele;
    if (moving) {
      EXPECT_NEAR(last / 360, row.firstSpeed + 0.01f / 60, 1e-5f);  // the first step at once
    }
    int frames = 0;
    for (; frames < 600 && landings == 0; ++frames) {
      s.board.driver.Step();
      if (landings) break;
      const float now = sprite->transform().localEulerAngles().z;
      const host::Vector3 at = sprite->transform().position();
      if (!moving && (at.x != start.x || at.y != start.y)) {
        EXPECT_NEAR(now / 360, row.firstSpeed + 0.01f / 60, 1e-5f);
        moving = true;
      }
      if (moving) {
        EXPECT_LE(now / 360, 1.f);
      }
      last = now;
    }
    EXPECT_EQ(landings, 1);
    EXPECT_GT(angleAtLanding / 360, 1.f);
    EXPECT_LE(last / 360, 1.f);
    EXPECT_FALSE(sprite->activeSelf());  // back in the pool
    EXPECT_TRUE(s.hud->m_loadedMissionItemTemps.empty());
    landedAfter[r] = frames;
    s.board.driver.Advance(1);
    EXPECT_EQ(landings, 1);
  }
  // Later pieces of a batch start slower and land later.
  EXPECT_GT(landedAfter[1], landedAfter[0]);
  EXPECT_GT(landedAfter[3], landedAfter[2]);
  // The stele first wobbles in place for 0.8 s.
  EXPECT_GE(landedAfter[2], 48);
}

TEST(HudFlightTest, TheSteleEffectTakesTheSizeOfItsStele) {
  const struct {
    int type;
    host::Vector3 scale;  // (0, 0, 0): the effect's own
  } rows[] = {{1, {0.55f, 0.21f, 1}},
              {2, {0.3f, 0.4f, 1}},
              {3, {0.55f, 0.4f, 1}},
              {4, {0.8f, 0.42f, 1}},
              {5, {0.55f, 0.62f, 1}},
              {0, {}},
              {6, {}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.type);
    FlightScene s;
    s.hud->StartCoroutine(
        s.hud->GetMissionItemAnim_Stele(s.board.At(1, 1)->gameObject(), 0, MissionKind::Stele, 0, true, row.type, {}));
    ParticleManager* effect = nullptr;
    for (ParticleManager* pm : host::FindObjectsOfType<ParticleManager>())
      if (pm->gameObject()->name() == "PF_SteleEffect") effect = pm;
    ASSERT_NE(effect, nullptr);
    const host::Vector3 got = effect->transform().localScale();
    const host::Vector3 want = row.type >= 1 && row.type <= 5 ? row.scale : host::Vector3::one();
    EXPECT_FLOAT_EQ(got.x, want.x);
    EXPECT_FLOAT_EQ(got.y, want.y);
    // The sprite swells to 1.3 while it wobbles.
    s.board.driver.Advance(0.4f);
    EXPECT_FLOAT_EQ(s.Flying()->transform().localScale().x, 1.3f);
  }
}

// The goals logic lowers the shown count only when its piece lands; a stage start in between (a pause
// replay) drops the flights with their landings, plain and stele alike.
TEST(HudFlightTest, AStageStartDropsTheFlightsOfTheStageItLeaves) {
  FlightScene s;
  s.board.mission->MissionApply(s.board.At(0, 0)->gameObject(), MissionType::OrderN, MissionKind::Red);
  s.board.mission->MissionApply(s.board.At(3, 0)->gameObject(), MissionType::OrderN, MissionKind::Red);
  EXPECT_EQ(s.Shown(), 20);
  s.board.driver.Advance(1.5f);
  EXPECT_EQ(s.Shown(), 18);  // both landed

  s.board.mission->MissionApply(s.board.At(0, 0)->gameObject(), MissionType::OrderN, MissionKind::Red);
  s.hud->StartCoroutine(s.hud->GetMissionItemAnim_Stele(s.board.At(1, 1)->gameObject(), 0, MissionKind::Red, 0, false,
                                                        1, [&s] { --s.board.mission->List_MsInfo_UI[0].count; }));
  s.board.driver.Step(5);
  ASSERT_EQ(s.hud->m_loadedMissionItemTemps.size(), 1u);
  host::GameObject* plain = s.hud->m_loadedMissionItemTemps[0].get();
  MatchHooks::Call(MatchHooks::UI_Init);
  s.board.mission->MissionSetting(s.board.stage());
  EXPECT_FALSE(plain->activeSelf());
  EXPECT_EQ(s.Flying(), nullptr);  // the stele's sprite is back too
  s.board.driver.Advance(3);
  EXPECT_EQ(s.Shown(), 20);
  EXPECT_EQ(s.board.mission->List_MsInfo_PC[0].count, 20);

  // Hiding the display drops the plain flights alone.
  s.board.mission->MissionApply(s.board.At(0, 0)->gameObject(), MissionType::OrderN, MissionKind::Red);
  s.hud->EndUI();
  s.board.driver.Advance(2);
  EXPECT_EQ(s.Shown(), 20);
}

TEST(HudFlightTest, BoosterScenesStrikeOnTimeAndCountTheUseWhenTheyEnd) {
  const struct {
    CashItem booster;
    int strikeFrame;  // frames after the tap
    const char* scene;
  } rows[] = {{CashItem::Hammer, 48, "PF_Cash_Hammer"},
              {CashItem::Bomb, 21, "PF_Cash_Bomb"},
              {CashItem::Lightning, 1, "PF_Cash_Thunder"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.scene);
    FlightScene s;
    const int k = static_cast<int>(row.booster);
    UI_ThreeMatch::SetBoosterCount(k, 2);
    s.hud->CashItemSelect(row.booster);
    auto struck = [&] {
      return row.booster == CashItem::Bomb
                 ? s.effects->Count("PF_CashItemEffect") > 0
                 : s.board.Played(row.booster == CashItem::Hammer ? "Hammer" : "lightning") > 0;
    };
    BoardHooks::CashItemUse(s.board.At(4, 4));
    EXPECT_EQ(UI_ThreeMatch::BoosterCount(k), 1);  // stored at the tap
    EXPECT_EQ(s.hud->SelectCashItem, CashItem::None);
    host::Transform* scene = s.hud->transform().Find(row.scene);
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->gameObject()->activeSelf());
    int frame = 0;
    while (!struck() && frame < 120) {
      s.board.driver.Step();
      ++frame;
    }
    EXPECT_EQ(frame, row.strikeFrame);
    EXPECT_EQ(s.hud->m_cashUseCnt[static_cast<std::size_t>(k)], row.booster == CashItem::Bomb ? 1 : 0);
    s.board.driver.Advance(2);
    EXPECT_EQ(s.hud->m_cashUseCnt[static_cast<std::size_t>(k)], 1);
    EXPECT_FALSE(s.hud->IsCashItemScene());
    EXPECT_FALSE(scene->gameObject()->activeSelf());  // back in the pool
  }
}

// A pause replay mid-scene: the new stage is left untouched and the scene is put away.
TEST(HudFlightTest, AStageStartStopsEveryBoosterScene) {
  for (CashItem booster : {CashItem::Hammer, CashItem::Bomb, CashItem::Lightning}) {
    SCOPED_TRACE(static_cast<int>(booster));
    FlightScene s;
    UI_ThreeMatch::SetBoosterCount(static_cast<int>(booster), 1);
    s.hud->CashItemSelect(booster);
    BoardHooks::CashItemUse(s.board.At(4, 4));
    s.board.driver.Step(booster == CashItem::Lightning ? 0 : 10);
    MatchHooks::Call(MatchHooks::UI_Init);
    EXPECT_FALSE(s.hud->IsCashItemScene());
    for (host::Transform* child : s.hud->transform().children())
      EXPECT_NE(child->gameObject()->name().rfind("PF_Cash_", 0) == 0 && child->gameObject()->activeSelf(), true)
          << child->gameObject()->name();
    s.board.driver.Advance(2);
    EXPECT_FALSE(s.board.At(4, 4)->IsItemBrusting);
    ASSERT_TRUE(s.board.PieceAt(4, 4));
    EXPECT_EQ(s.effects->Count("PF_CashItemEffect"), 0);
    EXPECT_EQ(s.hud->m_cashUseCnt, (std::array<int, 3>{}));
  }
}

TEST(HudFlightTest, FiveMovesLeftPopsTheWarningAndItsSound) {
  FlightScene s;
  host::AudioClips::Register("move_warning", 0.1f);
  s.hud->MoveWarning();
  host::Transform* banner = s.hud->transform().Find("PF_MoveWarning");
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->gameObject()->activeSelf());
  s.board.driver.Advance(0.6f);
  EXPECT_EQ(s.board.Played("move_warning"), 1);
  s.board.driver.Advance(1);
  EXPECT_FALSE(banner->gameObject()->activeSelf());  // handed back by its own timer
}

}  // namespace
