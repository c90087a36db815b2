#include "board/flow/ItemSteps.h"

#include "board/flow/BoardPort.h"
#include "board/flow/MatchManager.h"

void ItemStep::Step_Play() {
  if (AnimCnt <= 0) MatchMgr->SetStep(m_Next);
}

void ItemStep::Step_Process() {
  if (AnimCnt <= 0) MatchMgr->SetStep(m_Next);
}

void BearJumpStep::ReplaceBear() {
  MatchManager* mm = MatchManager::Instance();
  if (!mm) return;
  for (Board* b : mm->m_ListBoard)
    if (b && b->m_item && dynamic_cast<JellyBearItem*>(b->m_item))
      b->GenItem(ItemType::Normal, b->m_item->m_Color, false, false);
}
