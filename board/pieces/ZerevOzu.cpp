#include "board/pieces/ZerevOzu.h"

#include <cmath>
#include <string>

#include "board/cells/Board.h"
#include "board/flow/AbilityPort.h"
#include "board/flow/EffectPort.h"
#include "board/flow/MatchHooks.h"
#include "board/flow/MatchManager.h"
#include "host/core/GameObject.h"
#include "host/core/Sequence.h"
#include "host/core/TweenEngine.h"
#include "host/core/TweenShortcuts.h"
#include "host/view/ParticleSystem.h"
#include "host/view/SpriteRenderer.h"
#include "host/widgets/UITweener.h"

namespace {
constexpr int kBeads = 3;
// The launch's effect object flies at most a board's diagonal (about 8.2 s × 0.25); it hands itself
// back once the longest flight is over.
constexpr float kEffectLife = 2.1f;

void SetShown(host::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}
}  // namespace

void ZerevOzu::BuildTemplate(host::GameObject& root) {
  host::GameObject* glow = host::GameObject::Create("glow", &root.transform());
  auto* ps = glow->AddComponent<host::ParticleSystem>();
  ps->SetLoop(true);
  ps->SetStartColor({1, 1, 0.8f, 0.8f});
  glow->SetActive(false);
  host::GameObject* hint = host::GameObject::Create("hint", &root.transform());
  hint->transform().SetLocalPosition({0, 0.42f, -0.05f});
  hint->AddComponent<host::SpriteRenderer>()->SetSprite("zerevozu_bead");
  hint->SetActive(false);
  for (int i = 0; i < kBeads; ++i) {
    // Awake finds the beads by these names, so both loops must build them alike.
    host::GameObject* bead = host::GameObject::Create("bead" + std::to_string(i), &root.transform());
    // Spaces the beads evenly on a circle of radius 0.3, starting at the top: 90, 210 and 330
    // degrees. The 2.f keeps the division in floating point.
    const float a = 3.14159265f * (0.5f + 2.f * i / kBeads);
    bead->transform().SetLocalPosition({0.3f * std::cos(a), 0.3f * std::sin(a), -0.02f});
    bead->transform().SetLocalScale({0.6f, 0.6f, 1});
    bead->AddComponent<host::SpriteRenderer>()->SetSprite("zerevozu_bead");
    bead->SetActive(false);
  }
  auto* turn = root.AddComponent<host::TweenRotation>();
  turn->duration = 0.3f;
  turn->ease = host::Ease::OutQuad;
  turn->ignoreTimeScale = false;
  turn->SetEnabled(false);
}

void ZerevOzu::Awake() {
  Item::Awake();
  _tweenRotation = GetComponent<host::TweenRotation>();
  TouchEffect = GetComponentInChildren<host::ParticleSystem>(true);
  if (host::Transform* hint = transform().Find("hint")) TutorialEffect = hint->gameObject();
  // The list must stay in bead order, because ShowBeads lights the first n entries.
  m_BuuletObj.clear();
  for (int i = 0; i < kBeads; ++i)
    if (host::Transform* bead = transform().Find("bead" + std::to_string(i))) m_BuuletObj.push_back(bead);
  m_TutorialInfo = TutorialPage{22, 1};
}

void ZerevOzu::Update() {
  if (!animplay) return;
  // Lowered before the check, so several calls to Animation_play before one Update lead to a
  // single FullCheck with the latest count.
  animplay = false;
  FullCheck();
}

void ZerevOzu::Init(Board* board, ItemType type, ColorType color) {
  // Zeroed before the base setup, because SetSprite reads the count to decide on the glow and a
  // reused piece would bring its old one.
  m_EatCnt = 0;
  Item::Init(board, type, color);
  // Ends the endless spin that FullCheck starts on a full piece.
  if (m_SpriteRender) host::TweenEngine::KillTarget(m_SpriteRender->gameObject());
  if (_tweenRotation) _tweenRotation->SetEnabled(false);
  transform().SetLocalEulerAngles({0, 0, -120});
  host::DOLocalRotate(transform(), {0, 0, 0}, 0.f);
  ShowBeads(0);
  m_BrustZerevOzu.reset();
  SetShown(TouchEffect ? TouchEffect->gameObject() : nullptr, false);
  SetShown(TutorialEffect, false);
}

void ZerevOzu::Copy(Item* item) {
  // Takes over the count alone and shows it at once through FullCheck, without waiting for Update.
  if (auto* other = dynamic_cast<ZerevOzu*>(item)) Copy(other->m_EatCnt);
}

void ZerevOzu::Copy(int eatcnt) {
  m_EatCnt = eatcnt;
  FullCheck();
}

void ZerevOzu::SetSprite(int index) {
  Item::SetSprite(index);
  // The glow follows the count on each sprite change: off at 6, on at 7.
  SetShown(TouchEffect ? TouchEffect->gameObject() : nullptr, m_EatCnt > 6);
}

void ZerevOzu::SetFullSprite() {
  // The full sprite sits at colour minus 1; Arrive uses colour plus 5, six places further on, for
  // the emptied piece.
  if (m_Color != ColorType::None) SetSprite(static_cast<int>(m_Color) - 1);
  SetShown(TouchEffect ? TouchEffect->gameObject() : nullptr, true);
}

void ZerevOzu::ShowBeads(int n) {
  // Zero or a negative n hides every bead; FullCheck can pass -1.
  for (int i = 0; i < static_cast<int>(m_BuuletObj.size()); ++i) m_BuuletObj[i]->gameObject()->SetActive(i < n);
}

void ZerevOzu::Animation_play() {
  animplay = true;
  MatchHooks::Sound("zerevozu_eat", 0.6f);
}

void ZerevOzu::EatCount() {
  ++m_EatCnt;
  if (m_EatCnt >= BurstEatCnt) {
    // ZerevOzuDrop launches whatever is selected, so the piece selects itself first. It aims at
    // its own cell, which the burst flag allows.
    m_BrustZerevOzu = this;
    ZerevOzuDrop(m_Board, true);
  }
}

void ZerevOzu::TweenRotation(host::Vector3 from, host::Vector3 to) {
  if (!_tweenRotation) return;
  _tweenRotation->ResetToBeginning();
  _tweenRotation->SetEnabled(true);
  _tweenRotation->from = from;
  _tweenRotation->to = to;
  _tweenRotation->PlayForward();
}

void ZerevOzu::FullCheck() {
  if (m_EatCnt >= MaxEatCnt) {
    SetFullSprite();
    SetShown(TutorialEffect, true);
    if (m_SpriteRender) {
      host::Transform& t = m_SpriteRender->transform();
      // Stops a spin already running, so repeated checks of a full piece do not stack tweens.
      host::TweenEngine::KillTarget(t.gameObject());
      host::DOLocalRotate(t, {0, 0, -360}, 3.f)->SetEase(host::Ease::InCubic)->SetLoops(-1, host::LoopType::Yoyo);
    }
    ShowBeads(static_cast<int>(m_BuuletObj.size()));
    return;
  }
  if (m_EatCnt <= 0) return;
  const host::Vector3 now = transform().localEulerAngles();
  // Turns on from the present angle by 60 degrees per unit eaten: a count of 2 adds -120 degrees.
  TweenRotation(now, now + host::Vector3{0, 0, -60.f * m_EatCnt});
  // Integer division gives one bead per two units after the first two: counts 2 and 3 show none, 4
  // and 5 show one, 6 shows two.
  const int beads = m_EatCnt / 2 - 1;
  host::Ref<ZerevOzu> self(this);
  const unsigned serial = m_Serial;
  host::Sequence::Create()
      ->Append(host::DOScale(transform(), 0.8f, 0.1f)->SetEase(host::Ease::InQuart))
      ->Append(host::DOScale(transform(), 1.4f, 0.3f)->SetEase(host::Ease::OutQuart))
      ->Append(host::DOScale(transform(), 1.f, 0.1f)->SetEase(host::Ease::InQuart))
      ->OnComplete([self, serial, beads] {
        // Runs 0.5 s later. By then the piece may be reused, or full with all its beads lit, and
        // this older number must not replace them.
        if (self && Item::IsSame(self.get(), serial) && self->m_EatCnt < MaxEatCnt) self->ShowBeads(beads);
      })
      ->SetTarget(gameObject());
}

// A stored selection counts while its piece is active and still has a cell.
bool ZerevOzu::Selected(ZerevOzu* z) { return z && z->gameObject()->activeInHierarchy() && z->m_Board; }

void ZerevOzu::OnPointerUp(const host::PointerEvent& e) {
  if (!InputOpen()) return;
  Item::OnPointerUp(e);
  // Taps do nothing while a switch or a flight is under way, or before the piece is full.
  if (SwitchingTouch || m_EatCnt < MaxEatCnt || ZerevOzu_Fly) return;
  MatchManager* mm = MatchManager::Instance();
  // With a selection already held, a tap on a full piece cancels it and gives the board back to
  // normal switching.
  if (m_BrustZerevOzu) {
    MatchHooks::Call(MatchHooks::ZerevOzu_Select, false);
    mm->SetTouchState(TouchState::Switching);
    m_BrustZerevOzu.reset();
    return;
  }
  MatchHooks::Call(MatchHooks::ZerevOzu_Select, true);
  mm->SetTouchState(TouchState::ZerevOzuDrop);
  m_BrustZerevOzu = this;
  // The tutorial page opens on its own stage, at the first selection, and isShowTutorial keeps it
  // from opening again.
  if (m_TutorialInfo && m_TutorialInfo->m_Stage == mm->m_StageIndex && !isShowTutorial) {
    MatchHooks::Call(MatchHooks::Tutorial_Start, m_TutorialInfo->m_Stage, m_TutorialInfo->m_Page);
    isShowTutorial = true;
  }
}

void ZerevOzu::StageReset() {
  ZerevOzu_Fly = false;
  m_BrustZerevOzu.reset();
  // Callbacks still waiting from an earlier launch compare their number with this one and stop, so
  // they cannot touch the new stage's flight flag or touch state.
  ++launch_;
}

void ZerevOzu::ZerevOzuDrop(Board* bd, bool isBurst) {
  if (!isBurst && SwitchingTouch) return;
  if (ZerevOzu_Fly) return;
  // A player's drop on a cell holding another ZerevOzu, or the piece itself, is ignored and the
  // selection stays for another try.
  if (!isBurst && bd && bd->m_item && dynamic_cast<ZerevOzu*>(bd->m_item)) return;
  ZerevOzu* z = m_BrustZerevOzu.get();
  if (!bd || !Selected(z)) {
    // A selection that went away (its piece left or was reused) leaves nothing to launch.
    m_BrustZerevOzu.reset();
    if (MatchManager* mm = MatchManager::Instance()) mm->SetTouchState(TouchState::Switching);
    return;
  }
  z->Launch(bd, isBurst);
}

void ZerevOzu::Launch(Board* bd, bool isBurst) {
  SetShown(TouchEffect ? TouchEffect->gameObject() : nullptr, false);
  SetShown(TutorialEffect, false);
  ZerevOzu_Fly = true;
  MatchHooks::Sound("zerevozu_jump", 0.6f);
  MatchHooks::Sound("CrossBombCash", 0.6f);
  MatchHooks::Call(MatchHooks::ZerevOzu_Select, false);
  host::Vector3 p = transform().position();
  p.z -= 1;
  transform().SetPosition(p);
  if (m_SpriteRender) host::TweenEngine::KillTarget(m_SpriteRender->gameObject());
  const unsigned serial = m_Serial;
  const unsigned launch = ++launch_;
  host::Ref<ZerevOzu> self(this);
  Board* own = m_Board;
  host::Sequence::Create()
      ->Insert(0.f, host::DOScale(transform(), 2.f, 0.3f)->SetEase(host::Ease::OutCubic))
      ->Insert(0.3f, host::DOScale(transform(), 1.f, 0.2f)->SetEase(host::Ease::InCubic))
      ->OnComplete([self, serial, launch, bd, own, isBurst] {
        if (launch != launch_) return;
        // A piece that left the board in flight lands nowhere; the flight is over all the same.
        if (!self || !Item::IsSame(self.get(), serial)) {
          ZerevOzu_Fly = false;
          return;
        }
        ZerevOzu* z = self.get();
        if (isBurst) {
          if (own && own->IsJamBoard) bd->JamPanelCreate(0);
          auto done = [self, serial, own] {
            if (own && self && Item::IsSame(self.get(), serial) && own->m_item == self.get()) own->ItemDestroy();
            if (m_BrustZerevOzu.get() == self.get()) m_BrustZerevOzu.reset();
          };
          if (AbilityPort* port = AbilityPort::Get())
            port->Ability_ZerevOzu(bd, 1, done);
          else
            done();
          ZerevOzu_Fly = false;
          if (MatchManager* mm = MatchManager::Instance()) mm->SetTouchState(TouchState::Switching);
          return;
        }
        z->Arrive(bd, serial);
      })
      ->SetTarget(gameObject());
}

void ZerevOzu::Arrive(Board* bd, unsigned serial) {
  host::Vector3 to = bd->GetBoardPos();
  to.z -= 1;
  const host::Vector3 from = transform().position();
  const host::Vector3 d{to.x - from.x, to.y - from.y, to.z - from.z};
  const float time = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) * 0.25f;
  if (EffectPort* fx = EffectPort::Get())
    if (host::GameObject* effect = fx->Spawn("PF_ZerevozuEffect", gameObject(), from, kEffectLife))
      host::DOMove(effect->transform(), to, time)->SetEase(host::Ease::Linear);
  ShowBeads(0);
  SetSprite(static_cast<int>(m_Color) + 5);
  host::Ref<ZerevOzu> self(this);
  const unsigned launch = launch_;
  Board* own = m_Board;
  host::Sequence::Create()
      ->AppendInterval(time)
      ->AppendCallback([self, serial, launch, bd, own] {
        if (launch != launch_) return;
        if (!self || !Item::IsSame(self.get(), serial)) {
          ZerevOzu_Fly = false;
          return;
        }
        ZerevOzu* z = self.get();
        if (own && own->IsJamBoard) bd->JamPanelCreate(0);
        const ColorType color = z->GetRandomColor();
        z->m_EatCnt = 0;
        host::DOLocalRotate(z->transform(), {0, 0, 0}, 0.f);
        z->SetColor(color);
        if (own) own->IsMatchingCheck = true;
        auto done = [self] {
          if (m_BrustZerevOzu.get() == self.get()) m_BrustZerevOzu.reset();
        };
        if (AbilityPort* port = AbilityPort::Get())
          port->Ability_ZerevOzu(bd, 1, done);
        else
          done();
        z->transform().SetLocalEulerAngles({0, 0, -120});
        if (z->m_SpriteRender) z->m_SpriteRender->transform().SetLocalEulerAngles({});
        ZerevOzu_Fly = false;
        if (MatchManager* mm = MatchManager::Instance()) mm->SetTouchState(TouchState::Switching);
      })
      ->SetTarget(gameObject());
}
