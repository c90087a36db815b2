// AbilityManager: the three boosters the player aims at a cell from the heads-up display. Each
// returns its routine for the display to start on its own object, so it stops with the display;
// the beams and shakes it launches run on this object and go on. A booster's bursts count as one
// step of the combo and it never holds the board's SpecialEffect.
#include "board/cells/Board.h"
#include "board/flow/MatchManager.h"
#include "board/pieces/Item.h"
#include "effects/abilities/AbilityManager.h"
#include "effects/fx/EffectManager.h"
#include "effects/fx/LineEffect.h"
#include "effects/fx/RainbowEffect.h"
#include "host/core/GameObject.h"

namespace {

MatchManager* Match(MatchManager* known) { return known ? known : MatchManager::Instance(); }

// The thunder's bolts, handed back when the routine ends or is stopped with its object.
struct Bolts {
  std::vector<host::Ref<RainbowEffect>> kept;
  Bolts() = default;
  Bolts(const Bolts&) = delete;
  Bolts& operator=(const Bolts&) = delete;
  ~Bolts() { ReStore(); }
  void ReStore() {
    for (auto& bolt : kept)
      if (RainbowEffect* b = bolt.get(); b && b->gameObject()->activeSelf()) b->ReStore();
    kept.clear();
  }
};

}  // namespace

host::Routine AbilityManager::Hammer(Board* board, Callback) {
  if (!board) co_return;
  const host::Vector3 at = board->GetBoardPos();
  if (EffectPort* fx = EffectPort::Get()) fx->CashItemEffect(at.x, at.y, at.z);
  Sound("Hammer");
  StartCoroutine(Counted(Co_Shake(0.02f)));
  board->Brust(false, 0, true, false);
  if (MatchManager* mm = Match(m_MatchMgr)) mm->ComboPlus(false);
  co_await host::NextFrame();
}

host::Routine AbilityManager::CrossBomb(Board* board, Callback) {
  if (!board) co_return;
  const ColorType color = board->m_item ? board->m_item->m_Color : ColorType::RED;
  const host::Vector3 at = board->GetBoardPos();
  EffectManager* fx = m_EffectMgr ? m_EffectMgr : EffectManager::Instance();
  if (fx) {
    fx->CashItemEffect(at.x, at.y, at.z);
    fx->CashItem2Effect(at.x, at.y, at.z);
  }
  CrossBombLines(at, color);
  const int run = m_StageRun;
  co_await host::Seconds(0.3f);
  if (run != m_StageRun) co_return;
  Sound("CrossBombCash");
  StartCoroutine(Counted(Co_Shake(0.05f)));
  board->Brust(false, 0, true, false);
  const bool jam = board->IsJamBoard;
  StartCoroutine(Counted(Shot_Dir(board->Left(), SQR_DIR::LEFT, jam, 0)));
  StartCoroutine(Counted(Shot_Dir(board->Right(), SQR_DIR::RIGHT, jam, 0)));
  StartCoroutine(Counted(Shot_Dir(board->Top(), SQR_DIR::TOP, jam, 0)));
  StartCoroutine(Counted(Shot_Dir(board->Bottom(), SQR_DIR::BOTTOM, jam, 0)));
  if (MatchManager* mm = Match(m_MatchMgr)) mm->ComboPlus(false);
  co_await host::NextFrame();
}

host::Routine AbilityManager::ColorThunder(Board* board, Callback) {
  if (!board) co_return;
  Sound("lightning");
  const int run = m_StageRun;
  co_await host::Seconds(0.2f);
  if (run != m_StageRun) co_return;
  MatchManager* mm = Match(m_MatchMgr);
  const ColorType color = board->m_item ? board->m_item->m_Color : ColorType::None;
  const int boltColor = board->m_item ? static_cast<int>(color) - 1 : -1;
  Sound("lightning_loop");
  Bolts bolts;
  EffectManager* fx = m_EffectMgr ? m_EffectMgr : EffectManager::Instance();
  // A cell emptied or made colourless while the thunder gathered strikes nothing.
  if (mm && color != ColorType::None) {
    const bool jam = board->IsJamBoard;
    for (Board* b : mm->m_ListBoard) {
      if (!b || !b->m_item || b->m_item->m_Color != color || b->m_item->m_ItemType == ItemType::ZerevOzu) continue;
      b->Brust(false, 1, true, false);
      if (RainbowEffect* bolt = fx ? fx->GetRainbowEffect() : nullptr) {
        const float dis = host::Vector3::Distance(board->GetBoardPos(), b->GetBoardPos());
        bolt->SetInfo(board->gameObject(), b->gameObject(), dis, boltColor, -2, -2, 1, false);
        bolts.kept.emplace_back(bolt);
      }
      if (jam) b->JamPanelCreate(0.1f);
    }
  }
  if (mm) mm->ComboPlus(false);
  co_await host::Seconds(1.f);
  if (run != m_StageRun) {
    bolts.kept.clear();  // the new start took them back already; one may be in use again
    co_return;
  }
  StartCoroutine(Counted(Co_Shake(0.03f)));
  bolts.ReStore();
  co_await host::NextFrame();
}

void AbilityManager::CrossBombLines(host::Vector3 at, ColorType color) {
  EffectManager* fx = m_EffectMgr ? m_EffectMgr : EffectManager::Instance();
  if (!fx) return;
  if (LineEffect* row = fx->GetLineEffect()) row->LineXEffect(at, color, {1.3f, 1.3f, 1.3f});
  if (LineEffect* column = fx->GetLineEffect()) column->LineYEffect(at, color, {1.3f, 1.3f, 1.3f});
}
