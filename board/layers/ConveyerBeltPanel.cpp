#include "board/layers/ConveyerBeltPanel.h"

#include <memory>

#include "board/cells/Board.h"
#include "board/pieces/Item.h"
#include "frame/Util.h"
#include "host/core/GameObject.h"
#include "host/core/Sequence.h"
#include "host/core/TweenShortcuts.h"
#include "host/io/JsonForm.h"
#include "host/view/Animator.h"
#include "host/view/SpriteRenderer.h"

void ConveyerBeltPanel::Awake() {
  Panel::Awake();
  auto child = [this](const char* name) {
    host::Transform* t = transform().Find(name);
    return t ? t->gameObject() : nullptr;
  };
  m_Mask = child("mask");
  m_Particle = child("mark");
  if (host::GameObject* a = child("arrow1")) m_moveAnimator1 = a->GetComponent<host::Animator>();
  if (host::GameObject* a = child("arrow2")) m_moveAnimator2 = a->GetComponent<host::Animator>();
}

host::Vector3 ConveyerBeltPanel::PictureAngles(ConveyerBeltDir in, ConveyerBeltDir out) {
  const int i = static_cast<int>(in);
  const int o = static_cast<int>(out);
  // Opposite sides differ by 2, and the added 4 keeps the remainder positive: in 0 and out 2 give
  // 2, a straight belt with no turn.
  if ((i - o + 4) % 4 == 2) return {0, 0, i * -90.f};
  // A corner whose in-side follows its out-side is drawn as it stands; the other turn is mirrored.
  if (i == (o + 1) % 4) return {0, 0, i * -90.f};
  // The half turn about X mirrors the picture, and the Z turn changes sign with it. In 0 and out 1
  // end here, while in 1 and out 0 take the line above with -90.
  return {180.f, 0, i * 90.f};
}

void ConveyerBeltPanel::Init(Board* board, PanelType type, int def, int val, const std::string& addInfo) {
  Panel::Init(board, type, def, val, addInfo);
  // Both start switched off; SetArrow later wakes only the one chosen below for a straight belt or
  // a corner.
  for (host::Animator* a : {m_moveAnimator1, m_moveAnimator2})
    if (a) {
      a->gameObject()->SetActive(false);
      a->SetEnabled(false);
    }
  m_EndBoard = nullptr;
  std::string reason;
  // On a failed parse the info the panel already holds stays in force, and the drawing below uses
  // it.
  if (auto info = host::JsonForm::Parse<ConveyerBeltInfo>(addInfo, &reason))
    m_ConveyerBeltInfo = *info;
  else
    Util::Debug::LogError("ConveyerBeltPanel: " + reason);
  const ConveyerBeltInfo& c = m_ConveyerBeltInfo;
  const bool straight = (static_cast<int>(c.Dir_In) - static_cast<int>(c.Dir_Out) + 4) % 4 == 2;
  m_moveAnimator = straight ? m_moveAnimator1 : m_moveAnimator2;
  if (List_Sprite.size() >= 2 && m_SpriteRender) m_SpriteRender->SetSprite(List_Sprite[straight ? 0 : 1]);
  const host::Vector3 angles = PictureAngles(c.Dir_In, c.Dir_Out);
  if (m_SpriteRender) m_SpriteRender->transform().SetLocalEulerAngles(angles);
  if (m_moveAnimator) m_moveAnimator->transform().SetLocalEulerAngles(angles);

  const bool edge = c.Type != ConveyerBeltType::Mid;
  // The side where the chain meets the outside: where pieces enter at Start, where they leave at
  // End. A Mid cell never uses it.
  const ConveyerBeltDir outer = c.Type == ConveyerBeltType::Start ? c.Dir_In : c.Dir_Out;
  const host::Vector3 at = board ? board->GetBoardPos() : transform().position();
  if (m_Mask) {
    m_Mask->SetActive(edge);
    // In the order left, top, right, bottom, like the tables below. The mask is placed by its
    // lower left corner, so for the left side x is -0.36 - 0.72 = -1.08, one whole cell out.
    static const host::Vector3 kMask[] = {{-0.72f, 0, 0.1f}, {0, 0.72f, 0.1f}, {0.72f, 0, 0.15f}, {0, -0.72f, 0.15f}};
    if (edge) m_Mask->transform().SetPosition(at + host::Vector3(-0.36f, -0.36f, 0) + kMask[static_cast<int>(outer)]);
  }
  if (m_Particle) {
    m_Particle->SetActive(edge);
    static const host::Vector3 kMark[] = {{-0.36f, 0, 0}, {0, 0.36f, 0}, {0.36f, 0, 0}, {0, -0.36f, 0}};
    static const float kTurn[] = {0, 270, 180, 90};
    if (edge) {
      m_Particle->transform().SetPosition(at + kMark[static_cast<int>(outer)] - host::Vector3(0, 0, 0.2f));
      m_Particle->transform().SetLocalEulerAngles({0, 0, kTurn[static_cast<int>(outer)]});
    }
  }
}

void ConveyerBeltPanel::SetArrow(bool onoff) {
  if (!m_moveAnimator) return;
  m_moveAnimator->gameObject()->SetActive(onoff);
  m_moveAnimator->SetEnabled(onoff);
  // Played from time 0, so arrows switched on together run in step.
  if (onoff) m_moveAnimator->Play("ConveyerBelt1", -1, 0);
}

void ConveyerBeltPanel::ConveyerBeltInItSetting() {
  if (!m_Board) return;
  m_Board->CoveyerItem = m_Board->m_item;
  m_Board->SetItem(nullptr);
  SetArrow(true);
}

// Comes after the moves: by then a parked piece belongs to the next cell or is destroyed, and the
// old pointer must not be carried again.
void ConveyerBeltPanel::ConveyerBeltStop() {
  SetArrow(false);
  if (m_Board) m_Board->CoveyerItem = nullptr;
}

void ConveyerBeltPanel::ConveyerBeltMove(MoveComplete Complete) {
  if (!m_Board) {
    Complete();
    return;
  }
  switch (m_ConveyerBeltInfo.Type) {
    case ConveyerBeltType::Start: Move_Start(std::move(Complete)); break;
    case ConveyerBeltType::Mid: Move_Mid(std::move(Complete)); break;
    default: Move_End(std::move(Complete)); break;
  }
}

Board* ConveyerBeltPanel::Neighbour(ConveyerBeltDir side) const {
  if (!m_Board) return nullptr;
  switch (side) {
    case ConveyerBeltDir::Left: return m_Board->Left();
    case ConveyerBeltDir::Top: return m_Board->Top();
    case ConveyerBeltDir::Right: return m_Board->Right();
    default: return m_Board->Bottom();
  }
}

host::Vector3 ConveyerBeltPanel::Outside(ConveyerBeltDir side) {
  switch (side) {
    case ConveyerBeltDir::Left: return {-Board::kPitch, 0, 0};
    case ConveyerBeltDir::Top: return {0, Board::kPitch, 0};
    case ConveyerBeltDir::Right: return {Board::kPitch, 0, 0};
    default: return {0, -Board::kPitch, 0};
  }
}

// Each value is 0.04 less than the mask's depth on that side (0.1 or 0.15), so the gap between
// piece and mask is the same all round.
float ConveyerBeltPanel::Lift(ConveyerBeltDir side) {
  return side == ConveyerBeltDir::Left || side == ConveyerBeltDir::Top ? 0.06f : 0.11f;
}

void ConveyerBeltPanel::Carry(Item* item, host::Vector3 to, std::function<void(Item*)> done) {
  host::Transform& t = item->transform();
  // Time follows from distance, so a step of 0.72 takes 0.72 / 1.2 = 0.6 s.
  const float duration = (to - t.position()).magnitude() / ConveyerBeltSpeed;
  const unsigned serial = item->m_Serial;
  host::DOMove(t, to, duration)->SetEase(ConveyerBeltEase)->OnComplete([item, serial, to, done] {
    if (!Item::IsSame(item, serial)) return;
    item->transform().SetPosition(to);
    done(item);
  });
}

void ConveyerBeltPanel::Move_Start(MoveComplete Complete) {
  // The End cell destroys this piece only when its own move finishes, so it can still be copied
  // while the moves are being started.
  Item* from = m_EndBoard ? m_EndBoard->CoveyerItem : nullptr;
  if (!from) {
    Complete();
    return;
  }
  Board* cell = m_Board;
  Item* item = cell->GenItem(from->m_ItemType, from->m_Color, false, false);
  if (!item) {
    Complete();
    return;
  }
  item->Copy(from);
  const ConveyerBeltDir in = m_ConveyerBeltInfo.Dir_In;
  const host::Vector3 lift(0, 0, Lift(in));
  // The copy starts one cell outside the board and keeps the lift for the whole way; the callback
  // drops it to the cell's normal depth.
  item->transform().SetPosition(cell->GetBoardPos() + Outside(in) + lift);
  Carry(item, cell->GetBoardPos() + lift, [cell, Complete](Item* it) {
    it->transform().SetPosition(cell->GetBoardPos());
    cell->IsMatchingCheck = true;
    Complete();
  });
  PlayEffect();
}

void ConveyerBeltPanel::Move_Mid(MoveComplete Complete) {
  Board* in = Neighbour(m_ConveyerBeltInfo.Dir_In);
  Item* item = in ? in->CoveyerItem : nullptr;
  if (!item) {
    Complete();
    return;
  }
  Board* cell = m_Board;
  cell->SetItem(item);
  item->m_Board = cell;
  Carry(item, cell->GetBoardPos(), [cell, Complete](Item*) {
    cell->IsMatchingCheck = true;
    Complete();
  });
}

void ConveyerBeltPanel::Move_End(MoveComplete Complete) {
  Board* cell = m_Board;
  const float b = Lift(m_ConveyerBeltInfo.Dir_Out);
  // Done when both the piece coming in and the one going out are over.
  auto pending = std::make_shared<int>(1);
  auto finish = [pending, Complete] {
    if (--*pending == 0) Complete();
  };
  Board* in = Neighbour(m_ConveyerBeltInfo.Dir_In);
  if (Item* coming = in ? in->CoveyerItem : nullptr) {
    ++*pending;
    cell->SetItem(coming);
    coming->m_Board = cell;
    coming->transform().SetPosition(coming->transform().position() + host::Vector3(0, 0, b));
    Carry(coming, cell->GetBoardPos() + host::Vector3(0, 0, b), [cell, finish](Item* it) {
      it->transform().SetPosition(cell->GetBoardPos());
      cell->IsMatchingCheck = true;
      finish();
    });
  }
  if (Item* going = cell->CoveyerItem) {
    ++*pending;
    going->transform().SetPosition(going->transform().position() + host::Vector3(0, 0, b));
    Carry(going, cell->GetBoardPos() + Outside(m_ConveyerBeltInfo.Dir_Out) + host::Vector3(0, 0, b),
          [finish](Item* it) {
            it->Destroy();
            finish();
          });
  }
  finish();
  PlayEffect();
}

void ConveyerBeltPanel::PlayEffect() {
  // The mark is active only on Start and End cells, so Mid cells show no pulse.
  if (!m_Particle || !m_Particle->activeSelf()) return;
  host::Transform& t = m_Particle->transform();
  // Resets a pulse that was cut short, so the new one starts from full size.
  t.SetLocalScale(host::Vector3::one());
  host::Sequence::Create()
      ->Append(host::DOScale(t, host::Vector3(1.5f, 1.5f, 1), 0.3f)->SetEase(host::Ease::OutBack))
      ->AppendInterval(0.5f)
      ->Append(host::DOScale(t, host::Vector3::one(), 0.2f)->SetEase(host::Ease::InBack))
      ->SetTarget(m_Particle);
}
