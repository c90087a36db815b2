/*
 * Lets four quarters share one hit counter, kept on the A quarter that Init looks up from the
 * cell's position. Brust takes a hit, reports it and then counts it; once the counter is full,
 * Fire hands the removal of all four to the ability port, or runs it directly without one.
 */
#include "board/layers/CakePanel.h"

#include "board/cells/Board.h"
#include "board/flow/AbilityPort.h"
#include "board/flow/EffectPort.h"

void CakePanel::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
  Panel::Init(board, type, def, val, addInfo);
  SetSprite(Defence);
  CakeBrustCnt = 0;
  m_Fired = false;
  CakePanelAbility = false;
  Board* a = nullptr;
  switch (type) {
    case PanelType::Cake_A: a = board; break;
    case PanelType::Cake_B: a = board ? board->Left() : nullptr; break;
    case PanelType::Cake_C: a = board ? board->Top() : nullptr; break;
    case PanelType::Cake_D: a = board ? board->TopLeft() : nullptr; break;
    default: break;
  }
  // A quarter that finds no A here counts on itself and never fires.
  CakePanel_A = a ? dynamic_cast<CakePanel*>(a->GetPanel(PanelType::Cake_A)) : nullptr;
}

bool CakePanel::CakeBrustCount() {
  CakePanel* a = CakePanel_A ? CakePanel_A : this;
  // Stays true after the eighth hit too; m_Fired is what stops a second blast.
  return ++a->CakeBrustCnt > 7;
}

void CakePanel::Brust(Board* arroundRoot, Callback Complete) {
  if (CakePanelAbility && arroundRoot) {
    Complete(false, this);
    return;
  }
  Defence -= 1;
  SetSprite(Defence);
  PlayAt(&EffectPort::CakeEffect, 0);
  Sound("defense_destroy");
  Complete(true, this);
  // 3 goes to 2, then through 1 to -1: two hits a quarter. Complete has already run and saw the 1.
  if (Defence == 1) Defence = -1;
  if (CakeBrustCount() && CakePanel_A) CakePanel_A->Fire();
}

void CakePanel::Fire() {
  if (m_Fired || !m_Board) return;
  m_Fired = true;
  Board* a = m_Board;
  auto remove = [a] {
    Board* cells[] = {a->Right(), a->Bottom(), a->BottomRight(), a};
    const PanelType types[] = {PanelType::Cake_B, PanelType::Cake_C, PanelType::Cake_D, PanelType::Cake_A};
    for (int i = 0; i < 4; ++i) {
      if (!cells[i]) continue;
      cells[i]->PanelDestroy(types[i]);
      cells[i]->IsCakeBoard = false;
    }
  };
  if (AbilityPort* port = AbilityPort::Get())
    port->Ability_CakePanel(a, remove);
  else
    remove();
}
