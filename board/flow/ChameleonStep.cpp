/*
 * Recolours chameleon pieces in parallel and holds the match flow until they finish. Step_Init
 * zeroes AnimCnt, Step_Play raises it for each change it starts, each finished sequence lowers it,
 * and Step_Process moves on to MagicColor once it is back at 0. With no chameleon counted,
 * Step_Play moves on at once.
 */
#include "board/flow/ChameleonStep.h"

#include "board/flow/BoardPort.h"
#include "board/flow/EffectPort.h"
#include "board/flow/MatchHooks.h"
#include "board/flow/MatchManager.h"
#include "board/pieces/ChameleonItem.h"
#include "host/core/GameObject.h"
#include "host/core/Sequence.h"
#include "host/core/TweenShortcuts.h"

void ChameleonStep::Step_Play() {
  if (ChameleonItem::m_Count <= 0) {
    MatchMgr->SetStep(StepType::MagicColor);
    return;
  }
  MatchHooks::Sound("chameleon_changed", 0.6f);
  for (Board* b : MatchMgr->m_ListBoard)
    if (b && b->m_item && dynamic_cast<ChameleonItem*>(b->m_item)) {
      board = b;
      ++AnimCnt;
      ChameleonAbility(b, [this] { --AnimCnt; });
    }
}

void ChameleonStep::Step_Process() {
  if (AnimCnt <= 0) MatchMgr->SetStep(StepType::MagicColor);
}

void ChameleonStep::ChameleonAbility(Board* cell, std::function<void()> complete) {
  Item* item = cell->m_item;
  host::SpriteRenderer* sr = item->m_SpriteRender;
  // Sprite colour + 5 is the changing look and colour - 1 the resting one: for a colour of value 1
  // these are 6 and 0.
  item->SetSprite(static_cast<int>(item->m_Color) + 5);
  host::Ref<Item> ref(item);
  const unsigned serial = item->m_Serial;
  MatchManager* mm = MatchMgr;
  auto fade = [sr](float alpha) {
    return host::DOColor(
        *sr, [sr] { return sr->color(); }, [sr](host::Color c) { sr->SetColor(c); }, {1, 1, 1, alpha}, 0.35f);
  };
  auto seq = host::Sequence::Create();
  if (sr)
    seq->Append(fade(0.f));
  else
    seq->AppendInterval(0.35f);
  seq->AppendCallback([ref, serial] {
    // The serial catches a piece object reused for another piece since the sequence began.
    if (!ref || !Item::IsSame(ref.get(), serial)) return;
    Item* it = ref.get();
    if (EffectPort* fx = EffectPort::Get()) {
      const host::Vector3 p = it->transform().position();
      fx->SwitchEffect(p.x, p.y, p.z);
    }
    it->SetColorRandomOther();
    it->SetSprite(static_cast<int>(it->m_Color) + 5);
  });
  if (sr)
    seq->Append(fade(1.f));
  else
    seq->AppendInterval(0.35f);
  seq->OnComplete([ref, serial, cell, mm, complete] {
    // In the Wait step the piece is left as it is, but complete still runs so AnimCnt comes down.
    if (ref && Item::IsSame(ref.get(), serial) && mm->m_StepType != StepType::Wait) {
      ref->SetSprite(static_cast<int>(ref->m_Color) - 1);
      cell->IsMatchingCheck = true;
    }
    if (complete) complete();
  });
  // The pool stops the change with the piece (a stage left); the step starts from 0 then.
  seq->SetTarget(item->gameObject());
}
