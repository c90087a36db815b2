// AbilityManager: what a special piece does when it bursts on its own: the row and column
// clearers, the cross, the bomb, the rainbow's colour sweep, the butterfly's launch and the two
// bonus pieces.
#include "board/cells/Board.h"
#include "board/flow/MatchManager.h"
#include "board/pieces/IRainbowBurst.h"
#include "board/pieces/Item.h"
#include "board/pieces/RainbowItem.h"
#include "board/pieces/ZerevOzu.h"
#include "effects/abilities/AbilityManager.h"
#include "effects/fx/EffectManager.h"
#include "effects/fx/LineEffect.h"
#include "effects/fx/RainbowEffect.h"
#include "effects/fx/TwinLineEffect.h"
#include "host/core/GameObject.h"
#include "host/core/TweenShortcuts.h"

namespace {

EffectManager* Fx(EffectManager* known) { return known ? known : EffectManager::Instance(); }

constexpr host::Vector3 kOne{1, 1, 1};

}  // namespace

void AbilityManager::Ability_LineX(Board* board, ColorType color) { StartCoroutine(Counted(Co_Ability_LineX(board, color))); }
void AbilityManager::Ability_LineY(Board* board, ColorType color) { StartCoroutine(Counted(Co_Ability_LineY(board, color))); }
void AbilityManager::Ability_Cross(Board* board, ColorType color) { StartCoroutine(Counted(Co_Ability_Cross(board, color))); }

void AbilityManager::Ability_Bomb(Board* board, Item* bomb, int range, Callback complete) {
  StartCoroutine(Counted(Co_Ability_Bomb(board, bomb, range, std::move(complete))));
}

void AbilityManager::Ability_Rainbow(Board* board, Callback complete) {
  MatchManager* mm = m_MatchMgr ? m_MatchMgr : MatchManager::Instance();
  const ColorType color = mm ? mm->GetRandomColor() : ColorType::None;
  StartCoroutine(Counted(Co_Ability_RainBowColorBrust(board, color, std::move(complete))));
}

void AbilityManager::Ability_Butterfly(Board* board, ColorType color, int combine) {
  StartCoroutine(Counted(Co_Ability_Butterfly(board, color, combine)));
}

void AbilityManager::Ability_BonusCross(Board* board) { StartCoroutine(Counted(Co_Ability_BonusCross(board))); }

void AbilityManager::Ability_BonusBomb(Board* board, int range) {
  (void)range;
  StartCoroutine(Counted(Co_Ability_BonusBomb(board)));
}

host::Routine AbilityManager::Co_Ability_LineX(Board* cell, ColorType color) {
  if (!cell) co_return;
  if (EffectManager* fx = Fx(m_EffectMgr))
    if (LineEffect* e = fx->GetLineEffect()) e->LineXEffect(cell->GetBoardPos(), color, kOne);
  Sound("line");
  co_await host::Seconds(0.3f);
  StartCoroutine(Counted(Shot_Dir(cell->Left(), SQR_DIR::LEFT, cell->IsJamBoard, 0)));
  StartCoroutine(Counted(Shot_Dir(cell->Right(), SQR_DIR::RIGHT, cell->IsJamBoard, 0)));
  co_await host::NextFrame();
}

host::Routine AbilityManager::Co_Ability_LineY(Board* cell, ColorType color) {
  if (!cell) co_return;
  if (EffectManager* fx = Fx(m_EffectMgr))
    if (LineEffect* e = fx->GetLineEffect()) e->LineYEffect(cell->GetBoardPos(), color, kOne);
  Sound("line");
  co_await host::Seconds(0.3f);
  StartCoroutine(Counted(Shot_Dir(cell->Top(), SQR_DIR::TOP, cell->IsJamBoard, 0)));
  StartCoroutine(Counted(Shot_Dir(cell->Bottom(), SQR_DIR::BOTTOM, cell->IsJamBoard, 0)));
  co_await host::NextFrame();
}

host::Routine AbilityManager::Co_Ability_Cross(Board* cell, ColorType color) {
  if (!cell) co_return;
  if (EffectManager* fx = Fx(m_EffectMgr))
    if (LineEffect* e = fx->GetLineEffect()) e->LineCEffect(cell->GetBoardPos(), color, kOne, false);
  Sound("line");
  co_await host::Seconds(0.3f);
  const bool jam = cell->IsJamBoard;
  StartCoroutine(Counted(Shot_Dir(cell->TopLeft(), SQR_DIR::TOPLEFT, jam, 0.03f)));
  StartCoroutine(Counted(Shot_Dir(cell->TopRight(), SQR_DIR::TOPRIGHT, jam, 0.03f)));
  StartCoroutine(Counted(Shot_Dir(cell->BottomLeft(), SQR_DIR::BOTTOMLEFT, jam, 0.03f)));
  StartCoroutine(Counted(Shot_Dir(cell->BottomRight(), SQR_DIR::BOTTOMRIGHT, jam, 0.03f)));
  co_await host::NextFrame();
}

host::Routine AbilityManager::Co_Ability_Bomb(Board* cell, Item* bomb, int range, Callback complete) {
  if (!cell) {
    if (complete) complete();
    co_return;
  }
  // The bomb leaves its cell at `complete`: read what is needed of it now.
  const ColorType color = bomb ? bomb->m_Color : ColorType::None;
  const host::Vector3 at = cell->GetBoardPos();
  if (EffectPort* fx = EffectPort::Get()) {
    if (bomb) fx->SignEffect(bomb->m_SpriteRender, 0.3f);
    fx->NormalBombEffect(at.x, at.y, at.z, color);
  }
  co_await host::Seconds(0.3f);
  StartCoroutine(Counted(Co_Shake(0.05f)));
  Sound("bomb");
  if (complete) complete();
  std::vector<std::vector<Board*>> groups = Rings(cell, 1, range);
  std::vector<Board*> far;
  for (SQR_DIR d : {SQR_DIR::TOP, SQR_DIR::BOTTOM, SQR_DIR::LEFT, SQR_DIR::RIGHT}) {
    Board* b = cell;
    for (int i = 0; i <= range && b; ++i) b = (*b)[d];
    if (b) far.push_back(b);
  }
  if (!far.empty()) groups.push_back(std::move(far));
  for (const auto& group : groups) {
    BrustGroup(group, cell->IsJamBoard);
    co_await host::Seconds(SerialBrustDelay);
  }
}

host::Routine AbilityManager::Co_Ability_RainBowColorBrust(Board* cell, ColorType color, Callback complete) {
  MatchManager* mm = m_MatchMgr ? m_MatchMgr : MatchManager::Instance();
  Item* rainbow = cell ? cell->m_item : nullptr;
  if (!mm || !rainbow) {
    if (complete) complete();
    co_return;
  }
  const unsigned rainbowSerial = rainbow->m_Serial;
  auto* rainbowItem = dynamic_cast<RainbowItem*>(rainbow);
  Sound("RainbowEffectSound");
  host::Transform& t = rainbow->transform();
  t.SetLocalScale({1.5f, 1.5f, 1.5f});
  t.SetPosition(t.position() + host::Vector3{0, 0, -1});
  t.SetLocalEulerAngles({});
  if (rainbowItem) rainbowItem->RainbowOrderId(11);
  EffectManager* fx = Fx(m_EffectMgr);
  if (fx) fx->RainbowBackEffect(t.position().x, t.position().y, t.position().z);
  host::DORotate(t, {0, 0, 1440}, 1.5f, host::RotateMode::FastBeyond360)->SetEase(host::Ease::Linear);
  host::DOScale(t, 1.8f, 1.5f)->SetLoops(-1, host::LoopType::Yoyo)->SetEase(host::Ease::Linear);

  const float endWait = 0.002f * static_cast<float>(mm->m_ListBoard.size()) + 0.55f;
  const float stepWait = 0.005f;
  struct Target {
    Item* piece;
    unsigned serial;
  };
  std::vector<Target> targets;
  std::vector<host::Ref<RainbowEffect>> bolts;
  bool first = true;
  for (Board* b : mm->m_ListBoard) {
    Item* piece = b->m_item;
    if (piece && piece->m_Color == color && !b->IsDropAnim && !b->IsItemBrusting) {
      if (dynamic_cast<ZerevOzu*>(piece)) continue;
      if (first) Sound("lightning_loop");
      first = false;
      if (RainbowEffect* bolt = fx ? fx->GetRainbowEffect() : nullptr) {
        if (Item::IsSame(rainbow, rainbowSerial)) {
          const float dis = (piece->transform().position() - t.position()).magnitude();
          bolt->SetInfo(rainbow->gameObject(), piece->gameObject(), dis, 5, -2, -2, 1, false);
        }
        bolts.emplace_back(bolt);
      }
      Sound("swish");
      targets.push_back({piece, piece->m_Serial});
    }
    co_await host::Seconds(stepWait);
  }
  co_await host::Seconds(endWait);

  for (auto& bolt : bolts)
    if (RainbowEffect* e = bolt.get(); e && e->gameObject()->activeSelf()) e->ReStore();
  const bool jam = cell->IsJamBoard;
  for (const Target& target : targets) {
    // A target burst and handed back meanwhile is no longer the piece that was struck.
    if (!Item::IsSame(target.piece, target.serial) || !target.piece->m_Board) continue;
    if (dynamic_cast<RainbowItem*>(target.piece)) continue;
    if (auto* marked = dynamic_cast<IRainbowBurst*>(target.piece)) marked->SetRainbowBurst(true);
    Board* at = target.piece->m_Board;
    at->Brust(false, 0, true, false);
    if (jam) at->JamPanelCreate(0);
  }
  Sound("bomb");
  StartCoroutine(Counted(Co_Shake(0.05f)));
  co_await host::NextFrame();
  if (Item::IsSame(rainbow, rainbowSerial)) {
    t.SetPosition(t.position() + host::Vector3{0, 0, 1});
    if (rainbowItem) rainbowItem->RainbowOrderId(0);
  }
  if (complete) complete();
}

host::Routine AbilityManager::Co_Ability_BonusCross(Board* cell) {
  if (!cell) co_return;
  if (EffectManager* fx = Fx(m_EffectMgr))
    if (TwinLineEffect* e = fx->GetTwinLineEffect())
      e->LineCEffect(cell->GetBoardPos(), cell->m_item ? cell->m_item->m_Color : ColorType::None, true);
  Sound("line");
  for (SQR_DIR d : {SQR_DIR::TOPLEFT, SQR_DIR::TOPRIGHT, SQR_DIR::BOTTOMLEFT, SQR_DIR::BOTTOMRIGHT}) {
    const auto ray = cell->GetBoardDir(d, 2);
    // Cells further out get a larger value, 0 for the first and 0.13 for the second, so each arm
    // runs outward.
    for (int i = 0; i < static_cast<int>(ray.size()); ++i) ray[i]->Brust(true, static_cast<float>(i) * 0.13f, true, false);
  }
  co_await host::NextFrame();
}

host::Routine AbilityManager::Co_Ability_BonusBomb(Board* cell) {
  if (!cell) co_return;
  if (EffectManager* fx = Fx(m_EffectMgr)) fx->PlayColor("PF_BombEffect", cell->GetBoardPos(), BonusBombColor);
  co_await host::Seconds(0.8f);
  StartCoroutine(Counted(Co_Shake(0.03f)));
  Sound("bomb");
  for (Board* n : {cell->Top(), cell->Bottom(), cell->Left(), cell->Right()})
    if (n) n->Brust(true, 0, true, false);
}
