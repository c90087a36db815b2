/*
 * Lets the board's layers act during a turn: ice cream may grow over one neighbouring piece, belts
 * carry their pieces on, and magic-colour cells recolour theirs. The ice cream step finishes
 * inside Step_Play. The other two start animations there, count them, and let Step_Process hand
 * over when the count is back to zero. A step whose layer is not on the board passes the turn on
 * at once, inside the same SetStep call.
 */
#include "board/flow/LayerSteps.h"

#include <vector>

#include "board/flow/BoardPort.h"
#include "board/flow/EffectPort.h"
#include "board/flow/MatchHooks.h"
#include "board/flow/MatchManager.h"
#include "board/flow/MissionManager.h"
#include "board/layers/IceCreamCreatorPanel.h"
#include "board/layers/IceCreamPanel.h"
#include "board/pieces/NormalItem.h"
#include "host/core/GameObject.h"
#include "host/core/Random.h"
#include "host/core/Sequence.h"
#include "host/core/TweenShortcuts.h"

void IceCreamStep::Step_Init() {
  IceCream_Interval = IceCreamCreator_Interval = 0;
  IceCreamPanel::m_IceCreamBrust = false;
}

void IceCreamStep::Step_Play() {
  const bool ice = IceCreamPanel::m_Count > 0;
  const bool creator = IceCreamCreatorPanel::m_Count > 0;
  if (!ice && !creator) {
    MatchMgr->SetStep(StepType::ConveyerBelt);
    return;
  }
  // A raised m_IceCreamBrust cancels growth for this turn and restarts both counts. It is lowered
  // here so that the next turn can count again.
  if (IceCreamPanel::m_IceCreamBrust) {
    IceCreamPanel::m_IceCreamBrust = false;
    IceCream_Interval = IceCreamCreator_Interval = 0;
    MatchMgr->SetStep(StepType::ConveyerBelt);
    return;
  }
  if (ice) ++IceCream_Interval;
  if (creator) ++IceCreamCreator_Interval;
  const Stage& stage = MatchMgr->m_CSD;
  // One count reaching its interval is enough to grow. With both intervals at 3 and only ice cream
  // on the board, the first two turns leave the counts at 1/0 and 2/0 and move on; the third makes
  // 3/0 and grows.
  if (IceCream_Interval < stage.IceCream_Interval && IceCreamCreator_Interval < stage.IceCreamCreator_Interval) {
    MatchMgr->SetStep(StepType::ConveyerBelt);
    return;
  }
  IceCream_Interval = IceCreamCreator_Interval = 0;

  struct Target {
    Board* cell;
    Panel* source;
  };
  std::vector<Target> targets;
  // A neighbour is listed once for each source it touches, so it is more likely to be drawn: a
  // cell beside two sources fills two entries of the list.
  for (Board* b : MatchMgr->m_ListBoard) {
    if (!b || b->IsPanelCage()) continue;
    for (Panel* p : b->m_listPanel) {
      if (!dynamic_cast<IceCreamPanel*>(p) && !dynamic_cast<IceCreamCreatorPanel*>(p)) continue;
      for (Board* n : {b->Top(), b->Bottom(), b->Left(), b->Right()})
        if (n && n->IsNowItemBrust() && dynamic_cast<NormalItem*>(n->m_item) && n->IsPanelDestory() &&
            !n->IsConveyerBeltBoard)
          targets.push_back({n, p});
    }
  }
  if (!targets.empty()) {
    const Target t = targets[host::Random::Range(0, static_cast<int>(targets.size()))];
    // Growth from a creator starts with a Defence of 1, while growth from ice cream copies its
    // source's. The mission count below rises by the same amount.
    const int def = dynamic_cast<IceCreamCreatorPanel*>(t.source) ? 1 : t.source->Defence;
    t.cell->ItemDestroy();
    t.cell->GenPanel(PanelType::IceCream_Block, def, 0, "");
    if (Panel* grown = t.cell->GetPanel(PanelType::IceCream_Block)) {
      grown->transform().SetLocalScale({0.25f, 0.25f, 0.25f});
      host::DOScale(grown->transform(), 1.f, 0.5f)->SetEase(host::Ease::OutBack);
    }
    if (MissionMgr) MissionMgr->MissionPlusCount(MissionType::IceCream, MissionKind::IceCream, def);
    MatchHooks::Sound("icecream_grows", 0.6f);
  }
  MatchMgr->SetStep(StepType::ConveyerBelt);
}

void ConveyerBeltStep::Step_Play() {
  auto& belts = Board::ListConveyerBeltPanel;
  if (belts.empty()) {
    MatchMgr->SetStep(StepType::Chameleon);
    return;
  }
  for (ConveyerBeltPanel* belt : belts) belt->ConveyerBeltInItSetting();
  m_MoveCnt = 0;
  // The list may not change while the moves run; work on a copy all the same.
  const std::vector<ConveyerBeltPanel*> moving = belts;
  for (ConveyerBeltPanel* belt : moving) {
    // Counted before the move starts, so a belt that calls back at once still leaves the count
    // balanced.
    ++m_MoveCnt;
    belt->ConveyerBeltMove([this] { --m_MoveCnt; });
  }
}

void ConveyerBeltStep::Step_Process() {
  if (m_MoveCnt > 0) return;
  // Belts are stopped together, after the last move has reported back, and before the next step
  // starts.
  for (ConveyerBeltPanel* belt : Board::ListConveyerBeltPanel) belt->ConveyerBeltStop();
  MatchMgr->SetStep(StepType::Chameleon);
}

void MagicColorStep::Step_Play() {
  if (Board::ListMagicColorBoard.empty()) {
    MatchMgr->SetStep(StepType::BearJump);
    return;
  }
  for (Board* b : Board::ListMagicColorBoard)
    if (b && b->m_item && b->m_item->m_Color != ColorType::None) MagicColorAbility(b);
}

void MagicColorStep::Step_Process() {
  if (AnimCnt <= 0) MatchMgr->SetStep(StepType::BearJump);
}

// Shrinks and spins the piece for 0.3 s, changes its colour while its scale is zero, then grows it
// back for 0.3 s. AnimCnt holds the step for the whole 0.6 s.
void MagicColorStep::MagicColorAbility(Board* board) {
  Item* item = board->m_item;
  ++AnimCnt;
  const host::Vector3 at = board->GetBoardPos();
  if (EffectPort* fx = EffectPort::Get()) fx->MagicColorEffect(at.x, at.y, at.z);
  host::Transform& t = item->transform();
  const unsigned serial = item->m_Serial;
  MatchManager* mm = MatchMgr;
  host::Sequence::Create()
      ->Append(host::DOScale(t, 0.f, 0.3f)->SetEase(host::Ease::Linear))
      ->Join(host::DOLocalRotate(t, {0, 0, -360}, 0.3f, host::RotateMode::FastBeyond360)->SetEase(host::Ease::Linear))
      ->AppendCallback([item, serial] {
        // The piece may have been replaced during the shrink; the serial taken at the start tells
        // whether this is still the same one.
        if (!Item::IsSame(item, serial)) return;
        MatchHooks::Sound("mcolor", 0.6f);
        item->SetColorRandomOther();
      })
      ->Append(host::DOScale(t, 1.f, 0.3f)->SetEase(host::Ease::Linear))
      ->Join(host::DOLocalRotate(t, {0, 0, 360}, 0.3f, host::RotateMode::FastBeyond360)->SetEase(host::Ease::Linear))
      ->OnComplete([this, item, serial, board, mm] {
        if (Item::IsSame(item, serial)) {
          item->transform().SetLocalScale(host::Vector3::one());
          item->transform().SetLocalEulerAngles(host::Vector3::zero());
          // The new colour may complete a match, so the cell is marked for checking, unless the
          // turn has already gone back to Wait.
          if (mm->m_StepType != StepType::Wait) board->IsMatchingCheck = true;
        }
        // Outside the check above on purpose: a piece that is gone must still release its count,
        // or Step_Process would wait on.
        --AnimCnt;
      })
      ->SetTarget(item->gameObject());
}
