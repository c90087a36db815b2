#include "board/pieces/NormalItem.h"

#include "board/cells/Board.h"
#include "board/flow/BoardHooks.h"
#include "board/flow/MatchManager.h"
#include "board/flow/MissionManager.h"
#include "board/flow/Score.h"
#include "services/SoundManager.h"

void NormalItem::RainbowBurstEffect() {
  if (BoardHooks::PieceEffect && m_Board) BoardHooks::PieceEffect(m_Board->GetBoardPos(), m_Color);
}

int NormalItem::GetDestoryScore(bool combo) {
  if (!m_BrustScore) return 0;
  MatchManager* mm = MatchManager::Instance();
  return combo && mm ? Score::Times(DestoryScore, mm->ComboCnt) : DestoryScore;
}

void NormalItem::Brust(Callback Complete) { StartCoroutine(Co_Brust(std::move(Complete))); }

host::Routine NormalItem::Co_Brust(Callback Complete) {
  if (m_BrustEffect) {
    if (m_isRainbowBurst) {
      // Cleared before the effect, so the mark serves one burst.
      m_isRainbowBurst = false;
      RainbowBurstEffect();
    } else if (BoardHooks::PieceEffect && m_Board) {
      BoardHooks::PieceEffect(m_Board->GetBoardPos(), m_Color);
    }
  }
  if (m_BrustSound) SoundManager::Instance()->PlayEffect("combo1", false, 0.6f, 1.f);
  if (Complete) Complete();
  co_await host::NextFrame();
}

bool NormalItem::CheckCombine(ItemType combinetype) {
  (void)combinetype;
  return false;
}

void NormalItem::CombineBrust(ItemType combinetype, Callback Complete) {
  m_Conbinetype = combinetype;
  StartCoroutine(Co_CombineBrust(std::move(Complete)));
}

host::Routine NormalItem::Co_CombineBrust(Callback Complete) {
  if (Complete) Complete();
  co_await host::NextFrame();
}

void NormalItem::MissionApply() {
  if (m_MissionApplied) return;
  m_MissionApplied = true;
  const int c = static_cast<int>(m_Color);
  // The cast below needs MissionKind to number the colours as ColorType does. A piece outside RED
  // to ORANGE is already marked as applied, but reports nothing.
  if (c < static_cast<int>(ColorType::RED) || c > static_cast<int>(ColorType::ORANGE)) return;
  if (MissionManager* mission = MissionManager::Instance())
    mission->MissionApply(gameObject(), MissionType::OrderN, static_cast<MissionKind>(c));
}
