#include "board/layers/Panel.h"

#include "board/cells/Board.h"
#include "board/flow/BoardHooks.h"
#include "board/flow/EffectPort.h"
#include "board/flow/MatchHooks.h"
#include "board/flow/MatchManager.h"
#include "board/flow/MissionManager.h"
#include "board/pieces/Item.h"
#include "host/core/GameObject.h"
#include "host/core/Sequence.h"
#include "host/core/TweenShortcuts.h"
#include "host/view/SpriteRenderer.h"

void Panel::Awake() { m_SpriteRender = GetComponentInChildren<host::SpriteRenderer>(true); }

void Panel::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
  (void)addInfo;
  // A pooled copy may have been hidden during its last use.
  SetVisible(true);
  m_Board = board;
  m_PanelType = type;
  Defence = def;
  Value = val;
}

void Panel::Brust(Board* arroundRoot, Callback Complete) {
  (void)arroundRoot;
  (void)Complete;
}

void Panel::SetSprite(int def) {
  // Pictures count from 1, so def 3 shows entry 2. At 0 the old picture stays: after the last hit
  // the layer still shows picture 1 until it is removed.
  if (def <= 0 || static_cast<int>(List_Sprite.size()) < def || !m_SpriteRender) return;
  m_SpriteRender->SetSprite(List_Sprite[def - 1]);
}

void Panel::PlaySpriteTweenScale(float size) {
  if (!m_SpriteRender) return;
  host::Transform& t = m_SpriteRender->transform();
  // Back to full size first, so a call during an earlier tween does not start from a half-grown
  // picture.
  t.SetLocalScale(host::Vector3::one());
  host::Sequence::Create()
      ->Append(host::DOScale(t, host::Vector3(size, size, 1), 0.3f)->SetEase(host::Ease::OutBack))
      ->AppendInterval(0.2f)
      ->Append(host::DOScale(t, host::Vector3::one(), 0.3f)->SetEase(host::Ease::InBack))
      ->SetTarget(t.gameObject());
}

void Panel::SetVisible(bool visible) {
  if (m_SpriteRender) m_SpriteRender->gameObject()->SetActive(visible);
}

Item* Panel::PieceUnder() const { return ItemSwitch && m_Board ? m_Board->m_item : nullptr; }

void Panel::OnPointerEnter(const host::PointerEvent& e) {
  if (Item* piece = PieceUnder()) piece->OnPointerEnter(e);
}

void Panel::OnPointerUp(const host::PointerEvent& e) {
  if (Item* piece = PieceUnder()) piece->OnPointerUp(e);
}

void Panel::OnPointerDown(const host::PointerEvent& e) {
  if (Item* piece = PieceUnder()) {
    piece->OnPointerDown(e);
    return;
  }
  MatchManager* mm = MatchManager::Instance();
  if (!mm || mm->m_StepType != StepType::Wait || mm->m_TouchState != TouchState::CashItemUse) return;
  if (BoardHooks::CashItemUse) BoardHooks::CashItemUse(m_Board);
}

void Panel::HitOnce(Callback& Complete) {
  Defence -= 1;
  SetSprite(Defence);
  Complete(true, this);
}

host::Vector3 Panel::CellPos() const { return m_Board ? m_Board->GetBoardPos() : transform().position(); }

void Panel::Sound(std::string_view clip, float volume) { MatchHooks::Sound(clip, volume); }

void Panel::Report(MissionType type, MissionKind kind) {
  if (MissionManager* mission = MissionManager::Instance()) mission->MissionApply(gameObject(), type, kind);
}

void Panel::PlayAt(IndexedEffect effect, int index) const {
  const host::Vector3 at = CellPos();
  if (EffectPort* fx = EffectPort::Get()) (fx->*effect)(at.x, at.y, at.z, index);
}
