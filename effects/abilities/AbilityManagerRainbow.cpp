// AbilityManager: a rainbow swapped with another piece. With a plain piece it sweeps that colour;
// with a butterfly, line, cross or bomb it turns the pieces of the partner's colour into copies of
// the partner's kind and bursts them all; with another rainbow it blasts the whole board in rings.
#include "board/cells/Board.h"
#include "board/flow/MatchManager.h"
#include "board/pieces/Item.h"
#include "board/pieces/NormalItem.h"
#include "effects/abilities/AbilityManager.h"
#include "effects/fx/EffectManager.h"
#include "host/core/GameObject.h"
#include "host/core/Random.h"
#include "host/core/TweenShortcuts.h"
#include "effects/fx/Vibrator.h"

namespace {

MatchManager* Match(MatchManager* known) { return known ? known : MatchManager::Instance(); }


// A piece that is missing or off the board gives the fallback, so the result is null only if the
// fallback is.
Board* CellOf(const Item* piece, Board* fallback) { return piece && piece->m_Board ? piece->m_Board : fallback; }

// The other cell of the swapped pair.
Board* PartnerOf(Board* board) {
  // If board is A's cell the answer is B's, otherwise A's. With no swapped pieces both fall back
  // to board, which is then its own partner, so a non-null board never gives null.
  Board* A = CellOf(Item::Swap_A, board);
  Board* B = CellOf(Item::Swap_B, board);
  return board && board->Equals(A) ? B : A;
}

// A piece held across a wait, with the serial it had.
struct Held {
  Item* piece = nullptr;
  // Tells the piece first held from a later use of the same object.
  unsigned serial = 0;
  // Still the same live piece, standing on a cell that holds it.
  bool Live() const { return Item::IsSame(piece, serial) && piece->m_Board && piece->m_Board->m_item == piece; }
};

}  // namespace

// Picks the cells to convert: plain pieces of the partner's colour, and those already of the
// wanted kind. Both line kinds count as one: for a red partner and Line_X, red plain pieces,
// Line_X and Line_Y are taken, a red bomb isn't. The partner's cell is left out because its piece
// is burst as it is.
std::vector<Board*> AbilityManager::ChangeItemTargets(Board* partner, ItemType type) const {
  std::vector<Board*> out;
  const MatchManager* mm = Match(m_MatchMgr);
  if (!mm || !partner || !partner->m_item) return out;
  const ColorType color = partner->m_item->m_Color;
  const ItemType wanted = type == ItemType::Line_Y ? ItemType::Line_X : type;
  for (Board* b : mm->m_ListBoard) {
    if (!b || !b->m_item || b->IsItemBrusting || b == partner) continue;
    const Item* it = b->m_item;
    if (it->m_ItemType == ItemType::ZerevOzu || it->m_Color != color) continue;
    const ItemType kind = it->m_ItemType == ItemType::Line_Y ? ItemType::Line_X : it->m_ItemType;
    if (dynamic_cast<const NormalItem*>(it) || kind == wanted) out.push_back(b);
  }
  return out;
}

void AbilityManager::ShuffleBoards(std::vector<Board*>& boards) {
  // Each place from the last down swaps with a random one at or before it; Range leaves out its
  // upper bound, hence i + 1. The size becomes an int before 1 is taken off, so an empty list
  // gives -1 and no pass.
  for (int i = static_cast<int>(boards.size()) - 1; i > 0; --i)
    std::swap(boards[static_cast<std::size_t>(i)], boards[static_cast<std::size_t>(host::Random::Range(0, i + 1))]);
}

void AbilityManager::Ability_RainbowButterfly(Board* board) {
  StartCoroutine(Counted(Co_Ability_RainBowChangeItem(board, ItemType::Butterfly)));
}
void AbilityManager::Ability_RainbowLine(Board* board) {
  StartCoroutine(Counted(Co_Ability_RainBowChangeItem(board, ItemType::Line_X)));
}
void AbilityManager::Ability_RainbowCross(Board* board) {
  StartCoroutine(Counted(Co_Ability_RainBowChangeItem(board, ItemType::Line_C)));
}
void AbilityManager::Ability_RainbowBomb(Board* board) {
  StartCoroutine(Counted(Co_Ability_RainBowChangeItem(board, ItemType::Bomb)));
}

void AbilityManager::Ability_RainbowRainbow(Board* board, Callback complete) {
  StartCoroutine(Counted(Co_Ability_RainbowRainbow(board, std::move(complete))));
}

// Works in three stages: pick the cells after a short wait, convert them one by one 0.15 s apart,
// then burst the partner and the new pieces together. Pieces are held with their serials
// throughout, since any of them may burst or move during the waits.
host::Routine AbilityManager::Co_Ability_RainBowChangeItem(Board* board, ItemType type) {
  MatchManager* mm = Match(m_MatchMgr);
  if (!mm || !board) co_return;
  mm->SpecialEffect = true;
  // Both cells are taken now; the swap statics may name other pieces later.
  Board* partner = PartnerOf(board);
  Board* B = CellOf(Item::Swap_B, board);
  const Held partnerPiece{partner->m_item, partner->m_item ? partner->m_item->m_Serial : 0};
  if (EffectPort* fx = EffectPort::Get()) {
    const host::Vector3 p = B->m_item ? B->m_item->transform().position() : B->GetBoardPos();
    fx->BonusItemChangeEffect(p.x, p.y, p.z);
  }
  Sound("ch_2");
  co_await host::Seconds(0.2f);

  std::vector<Held> bursts;
  std::vector<Board*> chosen;
  // If the partner's piece has gone during the wait, both lists stay empty: nothing is converted
  // or burst, but the routine still runs on to drop SpecialEffect.
  if (partnerPiece.Live()) {
    bursts.push_back(partnerPiece);
    chosen = ChangeItemTargets(partner, type);
  }
  ShuffleBoards(chosen);
  std::vector<std::pair<Board*, Held>> picks;
  // All pieces are noted before the first conversion, because the later ones wait longest: the
  // tenth cell is reached only after 1.5 s.
  for (Board* b : chosen) picks.push_back({b, {b->m_item, b->m_item->m_Serial}});

  for (const auto& [cell, pick] : picks) {
    const host::Vector3 at = cell->GetBoardPos();
    if (EffectPort* fx = EffectPort::Get()) fx->ItemChangeEffect(at.x, at.y, at.z);
    co_await host::Seconds(0.15f);
    // Only the chosen piece, still there and not bursting, changes: a bursting one would take the
    // new special piece with it when its burst ends.
    if (!pick.Live() || pick.piece->m_Board != cell || cell->IsItemBrusting) continue;
    ItemType made = type;
    if (made == ItemType::Line_X) made = host::Random::Range(0, 2) == 0 ? ItemType::Line_X : ItemType::Line_Y;
    // The old piece's colour is read as the argument, before GenItem puts the new piece in its
    // place.
    Item* piece = cell->GenItem(made, pick.piece->m_Color, false, false);
    Sound("tm");
    if (EffectPort* fx = EffectPort::Get()) fx->ItemChangeEffect(at.x, at.y, at.z);
    if (B->IsJamBoard) cell->JamPanelCreate(0);
    // The new piece goes in with its own serial; the old piece's would fail the test before the
    // burst.
    if (piece) bursts.push_back({piece, piece->m_Serial});
  }
  co_await host::Seconds(0.7f);

  int i = 0;
  for (const Held& h : bursts) {
    if (!h.Live()) continue;
    // The count rises only for pieces still live, so lost ones leave no gap: with the second of
    // three gone, the others get 0 and 0.05.
    h.piece->m_Board->Brust(false, static_cast<float>(i++) * 0.05f, true, false);
  }
  mm->SpecialEffect = false;
  co_await host::NextFrame();
}

host::Routine AbilityManager::Co_Ability_RainbowRainbow(Board* board, Callback complete) {
  MatchManager* mm = Match(m_MatchMgr);
  if (!mm || !board) co_return;
  mm->SpecialEffect = true;
  Board* A = CellOf(Item::Swap_A, board);
  Board* B = CellOf(Item::Swap_B, board);
  B->CombineBrust(ItemType::None);
  const Held a{A->m_item, A->m_item ? A->m_item->m_Serial : 0};
  if (a.piece) {
    host::Transform& t = a.piece->transform();
    t.SetPosition(t.position() + host::Vector3(0, 0, -5));
    // 1800 degrees is five full turns, done in 2.2 s and so finished within the 2.5 s of waits
    // that follow.
    host::DORotate(t, {0, 0, 1800}, 2.2f, host::RotateMode::FastBeyond360)->SetEase(host::Ease::Linear);
    host::DOScale(t, 1.7f, 0.5f)->SetLoops(-1, host::LoopType::Yoyo)->SetEase(host::Ease::Linear);
  }
  Sound("rainXrain");
  co_await host::Seconds(0.3f);

  EffectPort* fx = EffectPort::Get();
  if (fx && Item::IsSame(a.piece, a.serial)) fx->SignEffect(a.piece->m_SpriteRender, 0.8f);
  const host::Vector3 bp = B->GetBoardPos();
  if (fx) fx->RainbowBigBrustEffect(bp.x, bp.y, bp.z);
  Sound("rainXrain");
  Sound("rainXrain_01");
  co_await host::Seconds(2.2f);

  if (Item::IsSame(a.piece, a.serial)) {
    host::Transform& t = a.piece->transform();
    host::DORotate(t, {0, 0, 720}, 0.3f, host::RotateMode::FastBeyond360)->SetEase(host::Ease::Linear);
    host::DOScale(t, 0.f, 0.3f)->SetEase(host::Ease::InCirc);
  }
  co_await host::Seconds(0.3f);

  if (complete) complete();
  // A bursts only now, after its piece has spun and shrunk, while B was set bursting at the start.
  A->CombineBrust(ItemType::None);
  const std::vector<std::vector<Board*>> rings = Rings(B, 1, 8);
  const bool jam = B->IsJamBoard;
  for (std::size_t i = 0; i < rings.size(); ++i) {
    BrustGroup(rings[i], jam);
    Vibrator::Vibrate({50, 50}, -1);
    Sound("bomb");
    // The first five rings wait 0.25, 0.20, 0.15, 0.10 and 0.05 s. The sixth comes to about zero,
    // where float rounding may leave a trace, so the test below is against 0.001 and not 0.
    const float wait = 0.25f - 0.05f * static_cast<float>(i);
    // From the sixth ring on the wait is gone: one frame apart.
    if (wait > 0.001f)
      co_await host::Seconds(wait);
    else
      co_await host::NextFrame();
  }
  mm->SpecialEffect = false;
  co_await host::NextFrame();
}

void AbilityManager::Ability_RainbowNormal(Board* board, Callback complete) {
  Board* partner = PartnerOf(board);
  const ColorType color = partner && partner->m_item ? partner->m_item->m_Color : ColorType::None;
  StartCoroutine(Counted(Co_Ability_RainBowColorBrust(board, color, std::move(complete))));
}
