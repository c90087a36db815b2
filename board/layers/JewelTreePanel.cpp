/*
 * Collects hits as lit jewels and, on the fourth, throws out the stage's jewel pieces, which fly
 * to cells with normal pieces and replace those. Brust starts one routine per accepted hit, and
 * IsProcess turns away further hits until it ends. Complete always gets false, since the tree
 * itself never breaks.
 */
#include "board/layers/JewelTreePanel.h"

#include <memory>

#include "board/cells/Board.h"
#include "board/flow/EffectPort.h"
#include "board/flow/MatchManager.h"
#include "board/pieces/Item.h"
#include "frame/Stage.h"
#include "host/core/GameObject.h"
#include "host/core/Random.h"
#include "host/core/Sequence.h"
#include "host/core/TweenShortcuts.h"
#include "host/view/SpriteRenderer.h"

void JewelTreePanel::Awake() {
  Panel::Awake();
  m_ListJewel.clear();
  for (int i = 0; i < 4; ++i)
    if (host::Transform* jewel = transform().Find("jewel" + std::to_string(i)))
      if (auto* r = jewel->gameObject()->GetComponent<host::SpriteRenderer>()) m_ListJewel.push_back(r);
}

void JewelTreePanel::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
  Panel::Init(board, type, def, val, addInfo);
  SetSprite(Defence);
  JewelCnt = 0;
  IsProcess = false;
  m_BonusReleased = false;
  for (host::SpriteRenderer* j : m_ListJewel) j->gameObject()->SetActive(false);
}

void JewelTreePanel::Brust(Board*, Callback Complete) {
  if (IsProcess || m_BonusReleased) {
    Complete(false, this);
    return;
  }
  StartCoroutine(Co_Process(std::move(Complete)));
}

namespace {
void ItemChange(host::Vector3 at) {
  if (EffectPort* fx = EffectPort::Get()) fx->ItemChangeEffect(at.x, at.y, at.z);
}
}  // namespace

host::Routine JewelTreePanel::Co_Process(Callback Complete) {
  MatchManager* mm = MatchManager::Instance();
  const float w = mm && mm->m_MatchState == MatchState::BonusTime ? 0.6f : 0.3f;
  IsProcess = true;
  const int n = static_cast<int>(m_ListJewel.size());
  if (n > 0) {
    // Starts at a random jewel and takes the first unlit one from there, wrapping round: with 2
    // and 3 lit and a start at 2, it tries 2, 3 and lights 0.
    const int a = host::Random::Range(0, n);
    for (int i = 0; i < n; ++i) {
      host::SpriteRenderer* j = m_ListJewel[(a + i) % n];
      if (j->gameObject()->activeSelf()) continue;
      j->gameObject()->SetActive(true);
      j->transform().SetLocalScale(host::Vector3::zero());
      host::DOScale(j->transform(), 1.f, 0.3f)->SetEase(host::Ease::Linear);
      break;
    }
  }
  // Hits are counted apart from the pictures, so the release comes on the fourth even if jewel
  // children are missing.
  ++JewelCnt;
  Sound("cre_candy2");
  co_await host::Seconds(w);
  if (JewelCnt < 4 || !m_Board || !mm) {
    IsProcess = false;
    Complete(false, this);
    co_return;
  }

  for (host::SpriteRenderer* j : m_ListJewel) j->gameObject()->SetActive(false);
  JewelCnt = 0;
  // Set until the next Init, so during bonus time a tree releases only once.
  if (mm->m_MatchState == MatchState::BonusTime) m_BonusReleased = true;
  const Stage& stage = mm->m_CSD;
  std::vector<Item*> shown;
  std::vector<unsigned> serials;
  for (int i = 0; i < Stage::kJewels; ++i) {
    Item* piece = m_Board->CreateItem(stage.JewelTreeItem[i], stage.JewelTreeItemColor[i]);
    // A piece that cannot be made is skipped in both lists, which keeps shown and serials in step.
    if (!piece) continue;
    host::Vector3 at = i < n ? m_ListJewel[i]->transform().position() : CellPos();
    at += host::Vector3(0, -Board::kHalf, -1);
    piece->transform().SetPosition(at);
    if (i < n) piece->transform().SetLocalScale(m_ListJewel[i]->transform().localScale());
    ItemChange(at);
    shown.push_back(piece);
    serials.push_back(piece->m_Serial);
  }
  Sound("tm");
  co_await host::Seconds(w);

  // May yield fewer cells than pieces, but must not yield more, as the loops below index shown by
  // target.
  std::vector<Board*> targets = mm->GetNormalItemBoards(static_cast<int>(shown.size()));
  Sound("blockchange");
  auto arrived = std::make_shared<int>(0);
  for (std::size_t i = 0; i < targets.size(); ++i) {
    Board* t = targets[i];
    // Both flags are held from take-off until the new piece is in, and are cleared below for every
    // target.
    t->IsItemBrusting = true;
    t->IsDropAnim = true;
    host::Transform& p = shown[i]->transform();
    host::Sequence::Create()
        ->Append(host::DOScale(p, 2.f, 0.4f)->SetEase(host::Ease::OutCubic))
        ->Insert(0.4f, host::DOScale(p, 1.f, 0.4f)->SetEase(host::Ease::InCubic))
        ->Insert(0, host::DOMove(p, t->GetBoardPos() - host::Vector3(0, 0, 1), 0.8f)->SetEase(host::Ease::Linear))
        ->OnComplete([arrived] { ++*arrived; })
        ->SetTarget(shown[i]->gameObject());
  }
  while (*arrived < static_cast<int>(targets.size())) co_await host::NextFrame();

  for (std::size_t i = 0; i < targets.size(); ++i) {
    Board* t = targets[i];
    // The piece may have been pooled and reused in flight; then the cell keeps what it has, but
    // its flags are still released.
    const bool live = Item::IsSame(shown[i], serials[i]);
    if (live) t->GenItem(shown[i]->m_ItemType, shown[i]->m_Color, false, false);
    ItemChange(t->GetBoardPos());
    t->IsItemBrusting = false;
    t->IsDropAnim = false;
    t->IsMatchingCheck = true;
  }
  Sound("tm");
  // The flying pieces were only carriers, as GenItem made the real ones; this also removes those
  // that got no target.
  for (std::size_t i = 0; i < shown.size(); ++i)
    if (Item::IsSame(shown[i], serials[i])) shown[i]->Destroy();
  // Cleared before Complete, so a hit made from inside the callback is accepted.
  IsProcess = false;
  Complete(false, this);
}
