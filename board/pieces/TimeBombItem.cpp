/*
 * Keeps a move countdown on a piece and turns each new value into text, sound and scale animation.
 * While enabled, the piece listens to MatchManager::SwitchingApply, and each signal lowers the
 * count by one through SetTimeBombCnt. Init and Copy raise m_Firstset before setting the count, so
 * a starting value is shown quietly. A pulse and the loop both drive the scale of the object that
 * holds m_TweenScale.
 */
#include "board/pieces/TimeBombItem.h"

#include <string>

#include "board/cells/Board.h"
#include "board/flow/EffectPort.h"
#include "board/flow/MatchHooks.h"
#include "board/flow/MatchManager.h"
#include "board/pieces/PieceGoal.h"
#include "host/core/GameObject.h"
#include "host/core/TweenEngine.h"
#include "host/core/TweenShortcuts.h"
#include "host/view/SpriteRenderer.h"
#include "host/view/TextMesh.h"
#include "host/widgets/UITweener.h"

void TimeBombItem::BuildTemplate(host::GameObject& root) {
  host::Transform* sprite = root.transform().Find("sprite");
  // A template without a "sprite" child gets the loop and the count on its root instead.
  host::GameObject* holder = sprite ? sprite->gameObject() : &root;
  auto* loop = holder->AddComponent<host::TweenScale>();
  loop->style = host::UITweener::Style::PingPong;
  loop->from = host::Vector3::one();
  loop->to = {1.2f, 1.2f, 1.2f};
  loop->duration = 0.3f;
  loop->ease = host::Ease::InOutQuad;
  loop->ignoreTimeScale = false;
  // Left off in the template; StartLoop switches it on when the count calls for it.
  loop->SetEnabled(false);
  host::GameObject* count = host::GameObject::Create("count", &holder->transform());
  count->transform().SetLocalPosition({0, -0.08f, -0.01f});
  count->AddComponent<host::TextMesh>();
}

void TimeBombItem::Awake() {
  Item::Awake();
  m_Text = GetComponentInChildren<host::TextMesh>(true);
  m_TweenScale = GetComponentInChildren<host::TweenScale>(true);
}

void TimeBombItem::OnEnable() {
  ++m_Count;
  // The handler holds a bare this, so OnDisable must remove it by this token; otherwise a
  // switched-off copy would go on counting.
  switchingToken_ = MatchManager::SwitchingApply.Add([this] { SwitchingApply(); });
}

void TimeBombItem::OnDisable() {
  --m_Count;
  MatchManager::SwitchingApply.Remove(switchingToken_);
  switchingToken_ = 0;
}

void TimeBombItem::Init(Board* board, ItemType type, ColorType color) {
  Item::Init(board, type, color);
  // A reused copy may still pulse or loop from its last life.
  if (m_TweenScale) {
    // The pulse tween is stopped before the scale is reset, or it would write its own scale back.
    host::TweenEngine::KillTarget(m_TweenScale->gameObject());
    m_TweenScale->SetEnabled(false);
    m_TweenScale->transform().SetLocalScale(host::Vector3::one());
  }
  const MatchManager* match = MatchManager::Instance();
  m_Firstset = true;
  // With no manager the count starts at 0, which starts the loop without a pulse or tick.
  SetTimeBombCnt(match ? match->m_CSD.TimeBomb_FirstCount : 0);
}

void TimeBombItem::Copy(Item* item) {
  Item::Copy(item);
  if (auto* other = dynamic_cast<TimeBombItem*>(item)) {
    m_Firstset = true;
    SetTimeBombCnt(other->m_Value);
  }
}

// After the first set, 6 changes the text alone, 5 and 4 pulse once and tick, and going from 4 to
// 3 pulses, ticks and then loops. From 3 to 2 the loop is already running, so just the text
// changes.
void TimeBombItem::SetTimeBombCnt(int v) {
  m_Value = v;
  if (m_Text) m_Text->SetText(std::to_string(v));
  const bool looping = m_TweenScale && m_TweenScale->enabled();
  if (v > 3) {
    if (v <= 5 && !m_Firstset) {
      Pulse(false);
      MatchHooks::Sound("timebomb_ticking", 0.6f);
    }
    // Reached when a looping bomb is set back above 3; the scale is reset because the loop can
    // stop at any size between 1 and 1.2.
    if (looping) {
      m_TweenScale->SetEnabled(false);
      m_TweenScale->transform().SetLocalScale(host::Vector3::one());
    }
  } else if (!looping) {
    if (m_Firstset) {
      StartLoop();
    } else {
      Pulse(true);
      MatchHooks::Sound("timebomb_ticking", 0.6f);
    }
  }
  // Cleared last, since the branches above read it; the next set will be heard and seen.
  m_Firstset = false;
}

void TimeBombItem::Pulse(bool thenLoop) {
  if (!m_TweenScale) return;
  host::Transform& t = m_TweenScale->transform();
  // Two yoyo loops of 0.3 s go up to 1.5 and back, so the pulse takes 0.6 s.
  auto pulse = host::DOScale(t, 1.5f, 0.3f)->SetLoops(2, host::LoopType::Yoyo);
  if (thenLoop) {
    host::Ref<TimeBombItem> self(this);
    const unsigned serial = m_Serial;
    // The piece may be gone or reused by the time the pulse ends; the reference and the serial
    // keep the loop from starting on its next life.
    pulse->OnComplete([self, serial] {
      if (self && Item::IsSame(self.get(), serial)) self->StartLoop();
    });
  }
}

void TimeBombItem::StartLoop() {
  if (!m_TweenScale) return;
  m_TweenScale->SetEnabled(true);
  m_TweenScale->ResetToBeginning();
  m_TweenScale->PlayForward();
}

host::Color TimeBombItem::GetTextColor(ColorType colorType) {
  // Channels are given as 0 to 255 and scaled to 0 to 1, so 138 becomes about 0.54.
  auto rgb = [](int r, int g, int b) { return host::Color{r / 255.f, g / 255.f, b / 255.f, 1.f}; };
  switch (colorType) {
    case ColorType::RED: return rgb(255, 138, 138);
    case ColorType::YELLOW: return rgb(255, 255, 86);
    case ColorType::GREEN: return rgb(180, 253, 114);
    case ColorType::BLUE: return rgb(111, 226, 253);
    case ColorType::PURPLE: return rgb(235, 107, 255);
    case ColorType::ORANGE: return rgb(250, 193, 77);
    default: return host::Color::white();
  }
}

void TimeBombItem::Brust(Callback Complete) { StartCoroutine(Co_Brust(std::move(Complete))); }

host::Routine TimeBombItem::Co_Brust(Callback Complete) {
  if (EffectPort* fx = EffectPort::Get(); fx && m_Board) {
    const host::Vector3 p = m_Board->GetBoardPos();
    fx->TimeBombEffect(p.x, p.y, p.z, static_cast<int>(m_Color) - 1);
  }
  MatchHooks::Sound("timebomb_destroy", 0.6f);
  if (Complete) Complete();
  co_await host::NextFrame();
}

void TimeBombItem::CombineBrust(ItemType combinetype, Callback Complete) {
  // The base gets no callback, so Complete is called once, from here.
  Item::CombineBrust(combinetype, nullptr);
  if (Complete) Complete();
}

void TimeBombItem::MissionApply() { PieceGoal::Apply(*this, MissionType::OrderS, MissionKind::TimeBomb); }
