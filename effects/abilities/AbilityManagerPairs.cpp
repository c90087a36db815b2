// AbilityManager: two swapped special pieces together when neither is a rainbow. A is the cell of
// the first-touched piece, B the cell it was moved onto; the blast is centred on B. Bursting a pair
// cell is a CombineBrust with no partner: the leader's cell is already bursting and ignores it.
#include "board/cells/Board.h"
#include "board/flow/MatchManager.h"
#include "board/pieces/Item.h"
#include "effects/abilities/AbilityManager.h"
#include "effects/fx/EffectManager.h"
#include "effects/fx/LineBombEffect.h"
#include "effects/fx/LineEffect.h"
#include "effects/fx/Vibrator.h"
#include "host/core/GameObject.h"
#include "host/core/Sequence.h"
#include "host/core/TweenShortcuts.h"
#include "host/view/SpriteRenderer.h"

namespace {

// The pointer already held wins over the singleton; the result can still be null, so callers test
// it.
EffectManager* Fx(EffectManager* known) { return known ? known : EffectManager::Instance(); }
MatchManager* Match(MatchManager* known) { return known ? known : MatchManager::Instance(); }

// Null when the swapped piece or its cell is gone. The routines below call these once at the start
// and keep the cells, since the swap statics may name other pieces after a wait.
Board* CellA() { return Item::Swap_A ? Item::Swap_A->m_Board : nullptr; }
Board* CellB() { return Item::Swap_B ? Item::Swap_B->m_Board : nullptr; }

// A missing cell and an empty one both give None, so callers can compare kinds without testing for
// null first.
ItemType TypeOf(const Board* b) { return b && b->m_item ? b->m_item->m_ItemType : ItemType::None; }
ColorType ColorOf(const Board* b) { return b && b->m_item ? b->m_item->m_Color : ColorType::None; }

void PairBrust(Board* b) {
  if (b) b->CombineBrust(ItemType::None);
}

void SetSpecialEffect(MatchManager* mm, bool on) {
  if (mm) mm->SpecialEffect = on;
}

}  // namespace

void AbilityManager::Ability_LineLine(ColorType color) { StartCoroutine(Counted(Co_Ability_LineLine(color))); }

host::Routine AbilityManager::Co_Ability_LineLine(ColorType color) {
  Board* A = CellA();
  Board* B = CellB();
  if (!A || !B) co_return;
  PairBrust(A);
  PairBrust(B);
  ColorType row = color, column = color;
  if (A->m_item && B->m_item) {
    if (A->m_item->m_ItemType == ItemType::Line_Y) {
      row = B->m_item->m_Color;
      column = A->m_item->m_Color;
    } else if (A->m_item->m_ItemType == ItemType::Line_X) {
      row = A->m_item->m_Color;
      column = B->m_item->m_Color;
    }
  }
  StartCoroutine(Counted(Co_Ability_LineX(B, row)));
  StartCoroutine(Counted(Co_Ability_LineY(B, column)));
  co_await host::NextFrame();
}

void AbilityManager::Ability_CrossLine(ColorType color) {
  (void)color;
  StartCoroutine(Counted(Co_Ability_CrossLine()));
}

host::Routine AbilityManager::Co_Ability_CrossLine() {
  Board* A = CellA();
  Board* B = CellB();
  if (!A || !B) co_return;
  PairBrust(A);
  PairBrust(B);
  const ColorType color = TypeOf(B) == ItemType::Line_C ? ColorOf(A) : ColorOf(B);
  Board* crossCell = TypeOf(A) == ItemType::Line_C ? A : B;
  StartCoroutine(Counted(Co_Ability_LineEspeciallyBlock(crossCell, B, color)));
  co_await host::NextFrame();
}

host::Routine AbilityManager::Co_Ability_LineEspeciallyBlock(Board* crossCell, Board* target, ColorType color) {
  if (Item* cross = crossCell->m_item) {
    if (cross->m_SpriteRender) cross->m_SpriteRender->SetSortingOrder(10);
    // The piece, not its sprite, comes nearer: a reused cross is placed afresh on its cell.
    cross->transform().SetPosition(cross->transform().position() + host::Vector3{0, 0, -1});
    host::Sequence::Create()->Append(host::DOScale(cross->transform(), 1.5f, 0.25f))->SetTarget(cross->gameObject());
  }
  co_await host::Seconds(0.35f);
  StartCoroutine(Counted(Co_Ability_LineX(target, color)));
  StartCoroutine(Counted(Co_Ability_LineY(target, color)));
  StartCoroutine(Counted(Co_Ability_Cross(target, color)));
}

void AbilityManager::ButterflyCarrier(ItemType carried) {
  Board* A = CellA();
  Board* B = CellB();
  if (!A || !B) return;
  const bool carriedIsA = TypeOf(A) == carried;
  Board* carrier = carriedIsA ? B : A;
  const ColorType color = ColorOf(carrier);
  PairBrust(carriedIsA ? A : B);
  PairBrust(carrier);
  StartCoroutine(Counted(Co_Ability_Butterfly(B, color, static_cast<int>(carried))));
}

void AbilityManager::Ability_LineXButterfly() { ButterflyCarrier(ItemType::Line_X); }
void AbilityManager::Ability_LineYButterfly() { ButterflyCarrier(ItemType::Line_Y); }
void AbilityManager::Ability_CrossButterfly() { ButterflyCarrier(ItemType::Line_C); }

void AbilityManager::Ability_BombButterfly(Board* board) {
  (void)board;
  Board* A = CellA();
  Board* B = CellB();
  if (!A || !B) return;
  Board* butterfly = TypeOf(A) == ItemType::Bomb ? B : A;
  const ColorType color = ColorOf(butterfly);
  PairBrust(butterfly);
  StartCoroutine(Counted(Co_Ability_Butterfly(B, color, 5)));
}

void AbilityManager::Ability_BombLine(ColorType color, Callback complete) {
  StartCoroutine(Counted(Co_Ability_BombLine(color, std::move(complete))));
}

host::Routine AbilityManager::Co_Ability_BombLine(ColorType color, Callback complete) {
  MatchManager* mm = Match(m_MatchMgr);
  Board* A = CellA();
  Board* B = CellB();
  if (!A || !B) {
    if (complete) complete();
    co_return;
  }
  SetSpecialEffect(mm, true);
  const host::Vector3 mid = (A->GetBoardPos() + B->GetBoardPos()) * 0.5f;
  for (Board* b : {A, B})
    if (b->m_item && b->m_item->m_SpriteRender) b->m_item->m_SpriteRender->transform().SetLocalScale({});
  Sound("ghost_sound");
  EffectManager* fx = Fx(m_EffectMgr);
  if (fx)
    if (LineBombEffect* e = fx->Bomb_LineBrustEffect()) e->SetInfo(static_cast<int>(ColorOf(A)) - 1, A->transform(), B->transform());
  co_await host::Seconds(0.3f);
  Sound("bomb");
  Vibrator::Vibrate(400);
  PairBrust(A);
  PairBrust(B);
  if (fx) {
    if (LineEffect* e = fx->GetLineEffect()) e->LineXEffect(mid, color, {1.3f, 1.3f, 1.3f});
    if (LineEffect* e = fx->GetLineEffect()) e->LineYEffect(mid, color, {1.3f, 1.3f, 1.3f});
  }
  co_await host::Seconds(0.3f);
  const bool jam = B->IsJamBoard;
  using D = SQR_DIR;
  const std::pair<Board*, D> beams[] = {
      {B->Left(), D::TOP},     {B->Top(), D::TOP},     {B->Right(), D::TOP},    {B->Left(), D::BOTTOM},
      {B->Bottom(), D::BOTTOM}, {B->Right(), D::BOTTOM}, {B->Top(), D::RIGHT},    {B->Right(), D::RIGHT},
      {B->Bottom(), D::RIGHT}, {B->Top(), D::LEFT},    {B->Left(), D::LEFT},    {B->Bottom(), D::LEFT},
  };
  for (const auto& [start, dir] : beams) StartCoroutine(Counted(BigShot_Dir(start, dir, jam, true)));
  co_await host::Seconds(0.4f);
  if (complete) complete();
  SetSpecialEffect(mm, false);
  co_await host::NextFrame();
}

void AbilityManager::Ability_BombCross(ColorType color, Callback complete) {
  StartCoroutine(Counted(Co_Ability_BombCross(color, std::move(complete))));
}

host::Routine AbilityManager::Co_Ability_BombCross(ColorType color, Callback complete) {
  MatchManager* mm = Match(m_MatchMgr);
  Board* A = CellA();
  Board* B = CellB();
  if (!A || !B) {
    if (complete) complete();
    co_return;
  }
  SetSpecialEffect(mm, true);
  const host::Vector3 at = B->GetBoardPos();
  EffectManager* fx = Fx(m_EffectMgr);
  if (fx) fx->ItemChangeEffect(at.x, at.y, at.z);
  co_await host::Seconds(0.4f);
  Sound("crossbomb");
  ColorType cross = color, bomb = color;
  if (A->m_item && B->m_item) {
    const bool aBomb = A->m_item->m_ItemType == ItemType::Bomb;
    cross = aBomb ? B->m_item->m_Color : A->m_item->m_Color;
    bomb = aBomb ? A->m_item->m_Color : B->m_item->m_Color;
  }
  if (fx) {
    if (LineEffect* e = fx->GetLineEffect()) e->LineCEffect(at, bomb, {1, 1, 1}, false);
    for (Board* n : {B->Top(), B->Bottom()})
      if (n)
        if (LineEffect* e = fx->GetLineEffect()) e->LineCEffect(n->GetBoardPos(), cross, {1, 1, 1}, false);
  }
  co_await host::Seconds(0.3f);
  PairBrust(A);
  PairBrust(B);
  if (complete) complete();
  const bool jam = B->IsJamBoard;
  using D = SQR_DIR;
  const std::pair<Board*, D> beams[] = {
      {B->Top(), D::TOPLEFT},         {B->Left(), D::TOPLEFT},         {B->TopLeft(), D::TOPLEFT},
      {B->Bottom(), D::BOTTOMRIGHT},  {B->Right(), D::BOTTOMRIGHT},    {B->BottomRight(), D::BOTTOMRIGHT},
      {B->Top(), D::TOPRIGHT},        {B->Right(), D::TOPRIGHT},       {B->TopRight(), D::TOPRIGHT},
      {B->Bottom(), D::BOTTOMLEFT},   {B->Left(), D::BOTTOMLEFT},      {B->BottomLeft(), D::BOTTOMLEFT},
  };
  for (const auto& [start, dir] : beams) StartCoroutine(Counted(BigShot_Dir(start, dir, jam, false)));
  co_await host::Seconds(0.5f);
  SetSpecialEffect(mm, false);
  co_await host::NextFrame();
}

void AbilityManager::Ability_BombBomb(Board* board, int range, Callback complete) {
  (void)board;
  StartCoroutine(Counted(Co_Ability_BombBomb(range, std::move(complete))));
}

host::Routine AbilityManager::Co_Ability_BombBomb(int range, Callback complete) {
  Board* A = CellA();
  Board* B = CellB();
  if (!A || !B) {
    if (complete) complete();
    co_return;
  }
  Item* grow = A->m_item;
  // Taken before the waits: the piece may be handed back and reused during them, and only a
  // matching serial lets its sprite be used later.
  const unsigned growSerial = grow ? grow->m_Serial : 0;
  if (grow) {
    host::Transform& t = grow->transform();
    t.SetPosition(t.position() + host::Vector3{0, 0, -1});
    host::DOScale(t, 2.f, 0.3f);
  }
  co_await host::Seconds(0.3f);
  if (EffectPort* fx = EffectPort::Get(); fx && Item::IsSame(grow, growSerial))
    fx->SignEffect(grow->m_SpriteRender, 0.5f);
  co_await host::Seconds(0.3f);
  if (EffectManager* fx = Fx(m_EffectMgr))
    fx->BombBigEffect(B->GetBoardPos(), {EffectManager::GetColor(ColorOf(A)), EffectManager::GetColor(ColorOf(B))});
  co_await host::Seconds(0.3f);
  Sound("bomb");
  // B bursts 0.9 s after the start, once the three waits of 0.3 s for growth, flash and big effect
  // are over.
  PairBrust(B);
  if (complete) complete();
  const bool jam = B->IsJamBoard;
  // The rings are worked out once, before the first delay, and the loop keeps that list alive
  // across its waits. Pieces that move meanwhile don't change which cells are hit.
  for (const auto& ring : Rings(B, 1, range)) {
    for (Board* cell : ring) {
      cell->Brust(true, 0, true, false);
      if (jam) cell->JamPanelCreate(0);
      Vibrator::Vibrate({50, 50}, -1);
    }
    co_await host::Seconds(SerialBrustDelay);
  }
}
