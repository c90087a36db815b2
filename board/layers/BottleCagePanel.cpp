/*
 * Turns a burst key into one hit on this cage: a routine flies a throwaway copy of the key to the
 * cell, waits for the landing and then takes one hit point. A flying hit is counted both in
 * m_InFlight and in the cell's PanelBrustingCount, so OnDisable can settle the second from the
 * first. The last hit point takes the cage off the shared list, and the last cage of all turns the
 * keys still on the board into normal pieces.
 */
#include "board/layers/BottleCagePanel.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "board/cells/Board.h"
#include "board/flow/EffectPort.h"
#include "board/flow/MatchManager.h"
#include "board/pieces/Item.h"
#include "board/pieces/KeyItem.h"
#include "host/core/GameObject.h"
#include "host/core/Sequence.h"
#include "host/core/TweenShortcuts.h"

void BottleCagePanel::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
  Panel::Init(board, type, def, val, addInfo);
  m_InFlight = 0;
  SetSprite(Defence);
}

void BottleCagePanel::OnDisable() {
  // The routines of hits still flying die with the cage: give back what they hold of the cell's
  // count, and only that (other layer hits of the cell keep theirs).
  // (A new stage has zeroed the count already.)
  if (m_Board && m_InFlight > 0) m_Board->PanelBrustingCount = std::max(0, m_Board->PanelBrustingCount - m_InFlight);
  m_InFlight = 0;
}

void BottleCagePanel::BottleBrust(Item* key) {
  if (!key || !key->m_Board || !m_Board) return;
  StartCoroutine(Co_BottleBrust(key->m_Color, key->m_Board));
}

// Gets the key's colour and cell instead of the key, so it does not depend on how long the burst
// piece lives.
host::Routine BottleCagePanel::Co_BottleBrust(ColorType color, Board* keyBoard) {
  Board* cell = m_Board;
  ++cell->PanelBrustingCount;
  ++m_InFlight;
  // Shared, because the tween's callback may run after this routine has died with the cage.
  auto landed = std::make_shared<bool>(false);
  if (Item* copy = keyBoard->CreateItem(ItemType::Key, color)) {
    host::Transform& t = copy->transform();
    t.SetPosition(t.position() - host::Vector3(0, 0, 1));
    if (EffectPort* fx = EffectPort::Get()) fx->BottleShine(t.position().x, t.position().y, t.position().z);
    const unsigned serial = copy->m_Serial;
    // Grows until 0.35 s and shrinks until 0.7 s, while the jump runs from 0.2 s to 0.9 s, the
    // moment of landing.
    host::Sequence::Create()
        ->Insert(0, host::DOScale(t, 1.5f, 0.35f)->SetEase(host::Ease::OutCubic))
        ->Insert(0.35f, host::DOScale(t, 0.9f, 0.35f)->SetEase(host::Ease::InCubic))
        ->Insert(0.2f,
                 host::DOJump(t, cell->GetBoardPos() - host::Vector3(0, 0, 1), 2, 1, 0.7f)->SetEase(host::Ease::InQuad))
        ->OnComplete([copy, serial, landed] {
          *landed = true;
          if (Item::IsSame(copy, serial)) copy->Destroy();
        })
        ->SetTarget(copy->gameObject());
  } else {
    *landed = true;
  }
  while (!*landed) co_await host::NextFrame();
  // Lowered before the removal below, so a disable caused by it cannot give the same unit back
  // twice.
  --m_InFlight;
  // A second key's copy landing on a cage the first already opened finds nothing left to hit.
  if (Defence <= 0) {
    --cell->PanelBrustingCount;
    co_return;
  }
  Defence -= 1;
  SetSprite(Defence);
  const host::Vector3 at = cell->GetBoardPos();
  if (EffectPort* fx = EffectPort::Get()) fx->BottleEffect(at.x, at.y, at.z);
  Sound("bottle_destroy");
  if (MatchManager* mm = MatchManager::Instance()) mm->ScoreTextShow(cell, DestoryScore, ColorType::None);
  MissionApply();
  --cell->PanelBrustingCount;
  if (Defence > 0) co_return;
  cell->IsMatchingCheck = true;
  auto& cages = Board::ListBottlePanel;
  // Must come before the empty test, or the last cage would still find itself listed.
  std::erase(cages, this);
  if (cages.empty() && KeyItem::m_Count > 0)
    if (MatchManager* mm = MatchManager::Instance())
      for (Board* b : mm->m_ListBoard)
        if (b && b->m_item && b->m_item->m_ItemType == ItemType::Key)
          b->GenItem(ItemType::Normal, b->m_item->m_Color, false, false);
  cell->PanelDestroy(static_cast<Panel*>(this));
}
