// A stage left mid-launch: the next stage starts with no launch under way and nothing selected.

#include <gtest/gtest.h>

#include "FlowScene.h"
#include "board/pieces/ZerevOzu.h"

namespace {

TEST(ZerevOzuStage, AStageStartForgetsALaunchLeftUnderWay) {
  FlowScene scene;
  Stage s = PlainStage(20);
  s.items[40] = ItemType::ZerevOzu;
  scene.Start(s);
  ASSERT_TRUE(scene.SettleToWait());
  auto* z = static_cast<ZerevOzu*>(scene.match->GetBoard(4, 4)->m_item);
  ASSERT_NE(z, nullptr);
  z->m_EatCnt = 18;
  z->EatCount();
  ASSERT_TRUE(ZerevOzu::ZerevOzu_Fly);
  // Left before the launch ends: the pool stops its sequence uncompleted.
  scene.Start(s);
  EXPECT_FALSE(ZerevOzu::ZerevOzu_Fly);
  EXPECT_FALSE(ZerevOzu::m_BrustZerevOzu);
  ASSERT_TRUE(scene.SettleToWait());
  auto* again = static_cast<ZerevOzu*>(scene.match->GetBoard(4, 4)->m_item);
  ASSERT_NE(again, nullptr);
  again->m_EatCnt = 7;
  again->FullCheck();
  const host::PointerEvent e{};
  again->OnPointerDown(e);
  again->OnPointerUp(e);
  EXPECT_EQ(scene.match->m_TouchState, TouchState::ZerevOzuDrop) << "launches are taken again";
}

}  // namespace
