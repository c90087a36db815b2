// The display's timed pictures: goal pieces flying to their icons and the booster scenes.

#include <algorithm>
#include <random>
#include <string>

#include "board/cells/Board.h"
#include "effects/abilities/AbilityManager.h"
#include "effects/fx/Bezier.h"
#include "effects/fx/EffectManager.h"
#include "effects/fx/ParticleManager.h"
#include "effects/scenes/CashScene.h"
#include "frame/GameManager.h"
#include "frame/ObjectPool.h"
#include "host/core/GameObject.h"
#include "host/core/Sequence.h"
#include "host/core/Templates.h"
#include "host/core/Time.h"
#include "host/core/Transform.h"
#include "host/core/TweenEngine.h"
#include "host/core/TweenShortcuts.h"
#include "host/view/Camera.h"
#include "host/widgets/UISprite.h"
#include "services/SoundManager.h"
#include "ui/UI_ThreeMatch.h"
#include "ui/hud/GoalItem.h"

namespace {

host::Camera* FieldCamera() {
  const GameManager* gm = GameManager::Instance();
  return gm && gm->m_matchCamera ? gm->m_matchCamera.get() : host::Camera::main();
}

host::Camera* DisplayCamera() {
  const GameManager* gm = GameManager::Instance();
  return gm && gm->m_uICamera ? gm->m_uICamera.get() : host::Camera::ui();
}

// The sideways swing of a flight's curve, -1 to 1. It has a generator of its own: a picture must not
// move the play's random stream, or a seed would play differently with more or fewer flights.
float CurveSwing() {
  static std::minstd_rand swing(7);
  return std::uniform_real_distribution<float>(-1.f, 1.f)(swing);
}

void PlaySound(const char* clip) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(clip, false, 0.6f);
}

// One step of a flight along its curve: faster each frame, one turn per unit of the curve.
void FlightStep(host::GameObject* sprite, host::Vector3 from, host::Vector3 middle, host::Vector3 to, float& speed,
                float& delta) {
  speed += host::Time::deltaTime() * 0.01f;
  delta += speed;
  if (!sprite) return;
  sprite->transform().SetLocalEulerAngles({0, 0, delta * 360});
  sprite->transform().SetPosition(Bezier::Bezier2(from, middle, to, delta));
}

void SizeSprite(host::GameObject* go, const std::string& sprite) {
  if (host::UISprite* s = go->GetComponent<host::UISprite>()) {
    s->SetSpriteName(sprite);
    s->MakePixelPerfect();
  }
}

}  // namespace

host::GameObject* UI_ThreeMatch::Take(const host::Template* prefab) {
  if (!prefab) return nullptr;
  host::GameObject* copy = nullptr;
  if (ObjectPool* pool = ObjectPool::Instance()) {
    copy = pool->GetObject(prefab, &transform());
  } else {
    copy = host::Instantiate(prefab, &transform());
  }
  if (copy) copy->transform().SetLocalScale(host::Vector3::one());
  return copy;
}

void UI_ThreeMatch::GiveBack(host::GameObject* copy) {
  if (!copy) return;
  std::erase_if(m_taken, [copy](const host::Ref<host::GameObject>& r) { return !r || r.get() == copy; });
  if (ObjectPool* pool = ObjectPool::Instance()) {
    pool->Restore(copy);
  } else {
    host::Object::Destroy(copy);
  }
}

host::Vector3 UI_ThreeMatch::ToDisplay(const host::GameObject* target) const {
  host::Vector3 p = target ? target->transform().position() : transform().position();
  host::Camera* field = FieldCamera();
  host::Camera* ui = DisplayCamera();
  if (target && field && ui && field != ui) p = ui->ScreenToWorldPoint(field->WorldToScreenPoint(p));
  p.z = 0;
  return p;
}

host::Vector3 UI_ThreeMatch::GoalIconPosition(int index) const {
  if (index >= 0 && static_cast<std::size_t>(index) < m_listGoalItem.size())
    return m_listGoalItem[static_cast<std::size_t>(index)]->transform().position();
  return transform().position();
}

host::Routine UI_ThreeMatch::GetMissionItemAnim(host::GameObject* target, int index, MissionKind kind, int sequence,
                                                bool scale, std::function<void()> action) {
  host::Ref<host::GameObject> sprite(Take(PF_GetMissionItem));
  if (sprite) {
    SizeSprite(sprite.get(), std::string(GoalItem::GetMissionSpriteName(kind)));
    m_loadedMissionItemTemps.push_back(sprite);
  }
  const unsigned round = m_flightRound;
  const host::Vector3 from = ToDisplay(target);
  const host::Vector3 to = GoalIconPosition(index);
  const host::Vector3 middle{CurveSwing(), (from.y + to.y) * 0.5f, 0.1f};
  float delta = 0;
  float speed = std::max(0.f, 0.025f - 0.003f * static_cast<float>(sequence));
  // Without a sprite the flight still takes its time: the count drops when it would have landed.
  host::GameObject* holder = nullptr;
  if (sprite) {
    holder = sprite.get();
    holder->transform().SetLocalEulerAngles({});
    holder->transform().SetPosition(from);
  }
  if (scale) {
    if (holder) host::DOScale(holder->transform(), 1.5f, 0.2f)->SetLoops(2, host::LoopType::Yoyo)->SetTarget(holder);
    co_await host::Seconds(0.2f);
    if (round != m_flightRound) co_return;
  }
  for (;;) {
    FlightStep(sprite.get(), from, middle, to, speed, delta);
    if (delta > 1) break;
    co_await host::NextFrame();
    if (round != m_flightRound) co_return;
  }
  if (host::GameObject* g = sprite.get()) {
    std::erase_if(m_loadedMissionItemTemps, [g](const host::Ref<host::GameObject>& r) { return !r || r.get() == g; });
    GiveBack(g);
  }
  if (action) action();
}

host::Routine UI_ThreeMatch::GetMissionItemAnim_Stele(host::GameObject* target, int index, MissionKind kind,
                                                      int sequence, bool scale, int steletype,
                                                      std::function<void()> action) {
  host::Ref<host::GameObject> sprite(Take(PF_GetMissionItem));
  if (sprite) {
    SizeSprite(sprite.get(), std::string(GoalItem::GetMissionSpriteName(kind)) + "_0" + std::to_string(steletype));
    m_taken.push_back(sprite);
  }
  const host::Vector3 from = ToDisplay(target);
  host::Transform* t = sprite ? &sprite->transform() : nullptr;
  if (t) {
    t->SetPosition(from);
    t->SetLocalEulerAngles({});
    t->SetLocalScale(host::Vector3::one());
    if (scale) host::DOScale(*t, 1.3f, 0.2f)->SetTarget(sprite.get());
  }
  if (EffectManager* fx = EffectManager::Instance()) {
    const host::Vector3 at = target ? target->transform().position() : host::Vector3{};
    static constexpr host::Vector3 kSizes[] = {
        {0.55f, 0.21f, 1}, {0.3f, 0.4f, 1}, {0.55f, 0.4f, 1}, {0.8f, 0.42f, 1}, {0.55f, 0.62f, 1}};
    if (ParticleManager* effect = fx->SteleEffect(at.x, at.y, at.z); effect && steletype >= 1 && steletype <= 5)
      effect->transform().SetLocalScale(kSizes[steletype - 1]);
  }
  // The wobble in place, then off to the icon (the same time without a sprite).
  if (t) {
    auto angle = [t] { return t->localEulerAngles().z; };
    auto setAngle = [t](float z) { t->SetLocalEulerAngles({0, 0, z}); };
    host::GameObject& owner = *sprite.get();
    host::SequencePtr wobble =
        host::Sequence::Create()
            ->Append(host::DOTo(owner, angle, setAngle, -10.f, 0.1f)->SetEase(host::Ease::Linear))
            ->Append(host::DOTo(owner, angle, setAngle, 10.f, 0.1f)
                         ->SetEase(host::Ease::Linear)
                         ->SetLoops(6, host::LoopType::Yoyo))
            ->Append(host::DOTo(owner, angle, setAngle, 0.f, 0.1f)->SetEase(host::Ease::Linear));
    wobble->SetTarget(&owner);
    while (wobble->IsActive()) co_await host::NextFrame();
  } else {
    co_await host::Seconds(0.8f);
  }
  if (scale && sprite) host::DOScale(sprite->transform(), 1.f, 0.2f)->SetTarget(sprite.get());
  PlaySound("object_down");
  const host::Vector3 to = GoalIconPosition(index);
  const host::Camera* cam = DisplayCamera();
  const host::Vector3 c = cam ? cam->transform().position() : host::Vector3{};
  const host::Vector3 middle{c.x + 0.9f, (to.y + from.y) * 0.5f + c.y, c.z};
  float delta = 0;
  float speed = std::max(0.f, 0.02f - 0.003f * static_cast<float>(sequence));
  for (;;) {
    FlightStep(sprite.get(), from, middle, to, speed, delta);
    if (delta > 1) break;
    co_await host::NextFrame();
  }
  PlaySound("mission");
  GiveBack(sprite.get());
  if (action) action();
}

void UI_ThreeMatch::ClearMissionItemAnim() {
  ++m_flightRound;
  ObjectPool* pool = ObjectPool::Instance();
  if (m_loadedMissionItemTemps.empty()) return;
  if (pool && !pool->gameObject()->activeInHierarchy()) {
    // Handed back once the pool is there again.
    for (const host::Ref<host::GameObject>& s : m_loadedMissionItemTemps)
      if (s) s->SetActive(false);
    return;
  }
  std::vector<host::Ref<host::GameObject>> flying;
  flying.swap(m_loadedMissionItemTemps);
  for (const host::Ref<host::GameObject>& s : flying)
    if (s) GiveBack(s.get());
}

host::Routine UI_ThreeMatch::C0_CashItemUse(host::Ref<Board> cell, CashItem booster) {
  const int k = static_cast<int>(booster);
  if (k < 0 || k > 2) co_return;
  auto strike = [this, cell, booster] {
    Board* b = cell.get();
    AbilityManager* ability = AbilityManager::Instance();
    if (!b || !ability) return;
    switch (booster) {
      case CashItem::Hammer: StartCoroutine(ability->Hammer(b, nullptr)); break;
      case CashItem::Bomb: StartCoroutine(ability->CrossBomb(b, nullptr)); break;
      case CashItem::Lightning: StartCoroutine(ability->ColorThunder(b, nullptr)); break;
      default: break;
    }
  };
  switch (booster) {
    case CashItem::Hammer: co_await Co_Hammer_Scene(cell, strike); break;
    case CashItem::Bomb: co_await Co_Bomb_Scene(cell, strike); break;
    default: co_await Co_Thunder_Scene(cell, strike); break;
  }
  ++m_cashUseCnt[static_cast<std::size_t>(k)];
}

namespace {

// The scene's copy at the cell, moved by its offset in the display's units.
void PlaceScene(host::GameObject* scene, host::Vector3 at, host::Vector3 offset) {
  if (!scene) return;
  scene->transform().SetPosition(at);
  scene->transform().SetLocalPosition(scene->transform().localPosition() + offset);
  scene->transform().SetLocalEulerAngles({});
}

}  // namespace

host::Routine UI_ThreeMatch::Co_Hammer_Scene(host::Ref<Board> cell, std::function<void()> action) {
  host::Ref<host::GameObject> scene(Take(PF_Cash_Hammer));
  if (scene) m_taken.push_back(scene);
  PlaceScene(scene.get(), ToDisplay(cell ? cell->gameObject() : nullptr), {190, 50, 0});
  CashScene* art = scene ? scene->GetComponent<CashScene>() : nullptr;
  if (art) art->Play();
  co_await host::Seconds(0.8f);
  if (action) action();
  while (art && scene && art->IsPlaying()) co_await host::NextFrame();
  GiveBack(scene.get());
}

host::Routine UI_ThreeMatch::Co_Bomb_Scene(host::Ref<Board> cell, std::function<void()> action) {
  host::Ref<host::GameObject> scene(Take(PF_Cash_Bomb));
  if (scene) m_taken.push_back(scene);
  PlaceScene(scene.get(), ToDisplay(cell ? cell->gameObject() : nullptr), {0, 15, 0});
  if (CashScene* art = scene ? scene->GetComponent<CashScene>() : nullptr) art->Play();
  co_await host::Seconds(0.35f);
  if (action) action();
  GiveBack(scene.get());
}

host::Routine UI_ThreeMatch::Co_Thunder_Scene(host::Ref<Board> cell, std::function<void()> action) {
  host::Ref<host::GameObject> scene(Take(PF_Cash_Thunder));
  if (host::GameObject* s = scene.get()) {
    m_taken.push_back(scene);
    PlaceScene(s, ToDisplay(cell ? cell->gameObject() : nullptr), {0, 15, 0});
    host::DOLocalRotate(s->transform(), {0, 0, 2160}, 1.5f, host::RotateMode::FastBeyond360)
        ->SetEase(host::Ease::Linear)
        ->SetTarget(s);
    // The copy itself stays at scale 1; its picture breathes inside it.
    if (host::Transform* art = s->transform().Find("Art")) {
      art->SetLocalScale({0.7f, 0.7f, 1});
      host::DOScale(*art, 1.f, 1.5f)->SetEase(host::Ease::Linear)->SetLoops(-1, host::LoopType::Yoyo)->SetTarget(s);
    }
  }
  co_await host::NextFrame();
  if (action) action();
  co_await host::Seconds(1.3f);
  GiveBack(scene.get());
}
