#include "effects/fx/EffectManager.h"

#include <algorithm>
#include <cstdlib>

#include "board/cells/Board.h"
#include "board/cells/GravityDisplayer.h"
#include "board/flow/BoardHooks.h"
#include "board/flow/MatchHooks.h"
#include "board/flow/MatchManager.h"
#include "board/pieces/Item.h"
#include "effects/fx/ButterflyCombineEffect.h"
#include "effects/fx/EffectTemplates.h"
#include "effects/fx/ItemEffect.h"
#include "effects/fx/LineBombEffect.h"
#include "effects/fx/LineEffect.h"
#include "effects/fx/ParticleManager.h"
#include "effects/fx/RainbowConvertEffect.h"
#include "effects/fx/RainbowEffect.h"
#include "effects/fx/SignEffect.h"
#include "effects/fx/TwinLineEffect.h"
#include "frame/ObjectPool.h"
#include "host/core/GameObject.h"
#include "host/core/Templates.h"
#include "host/core/Time.h"
#include "host/core/TweenShortcuts.h"
#include "host/view/SpriteRenderer.h"

namespace {

template <class T>
T* TakeCopy(const host::Template* templ) {
  ObjectPool* pool = ObjectPool::Instance();
  MatchManager* mm = MatchManager::Instance();
  host::Transform* field = mm && mm->m_gameField ? &mm->m_gameField->transform() : nullptr;
  return pool && templ ? pool->GetObject<T>(templ, field) : nullptr;
}

constexpr int kPrewarm = 50;

}  // namespace

void EffectManager::Awake() {
  if (!instance) instance = this;
  port_ = this;
  EffectTemplates::Register(*this);
  for (const host::Template* t : host::Templates::WithPrefix("PF_")) byName_.emplace_hint(byName_.end(), t->path(), t);
  attached_.reserve(64);
  SetHooks();
}

void EffectManager::Start() {
  matchMgr = MatchManager::Instance();
  if (ObjectPool* pool = ObjectPool::Instance()) pool->CreatePool(PF_DefaultEffect, kPrewarm);
}

void EffectManager::SetHooks() {
  BoardHooks::PieceEffect = [](host::Vector3 p, ColorType c) {
    if (EffectManager* fx = Instance()) fx->PieceEffect(p.x, p.y, p.z, c);
  };
  auto at = [](void (EffectPort::*effect)(float, float, float)) {
    return [effect](host::Vector3 p) {
      if (EffectManager* fx = Instance()) (fx->*effect)(p.x, p.y, p.z);
    };
  };
  MatchHooks::BonusItemChangeEffect = at(&EffectPort::BonusItemChangeEffect);
  MatchHooks::ItemChangeEffect = at(&EffectPort::ItemChangeEffect);
  MatchHooks::SynthesisEffect = at(&EffectPort::GetSynthesisEffect);
  MatchHooks::BigBrustEffect = at(&EffectPort::BigBrustEffect);
  MatchHooks::BombEffect = [](host::Vector3 p) {
    if (EffectManager* fx = Instance()) fx->EffectPort::BombEffect(p.x, p.y, p.z, ColorType::None);
  };
  MatchHooks::SwitchEffect = [](Item* item) {
    EffectManager* fx = Instance();
    if (!fx || !item) return;
    fx->Record("PF_DefaultEffect", item->transform().position(), 0, ColorType::None, host::Color::white());
    if (ItemEffect* e = fx->GetDefaultEffect()) e->SwitchEffect(item->gameObject());
  };
  MatchHooks::GravityClearData = [] { GravityDisplayer::ClearData(); };
  MatchHooks::GravityPlay = [](Board* b) {
    if (b && b->m_GravityDisplayer) b->m_GravityDisplayer->PlayHead();
  };
  MatchHooks::UseDefaultGravity = [] { return GravityDisplayer::UseDefaultGravity; };
}

void EffectManager::ClearHooks() {
  BoardHooks::PieceEffect = {};
  MatchHooks::BonusItemChangeEffect = {};
  MatchHooks::ItemChangeEffect = {};
  MatchHooks::SynthesisEffect = {};
  MatchHooks::BigBrustEffect = {};
  MatchHooks::BombEffect = {};
  MatchHooks::SwitchEffect = {};
  MatchHooks::GravityClearData = {};
  MatchHooks::GravityPlay = {};
  MatchHooks::UseDefaultGravity = {};
}

void EffectManager::OnDestroy() {
  if (port_ == this) port_ = nullptr;
  if (instance.get() != this) return;
  instance = nullptr;
  ClearHooks();
}

void EffectManager::Update() {
  // Effects hanging under a piece return with it (a bomb pooled mid-blink, a landed butterfly).
  for (std::size_t i = 0; i < attached_.size();) {
    host::GameObject* copy = attached_[i].get();
    bool gone = !copy || !copy->activeSelf();
    if (!gone && !copy->activeInHierarchy()) {
      gone = true;
    } else if (!gone) {
      const auto* sign = copy->GetComponent<::SignEffect>();
      const auto* pm = copy->GetComponent<ParticleManager>();
      gone = (sign && sign->m_Orphaned) || (pm && pm->m_Orphaned);
    }
    if (!gone) {
      ++i;
      continue;
    }
    if (copy && copy->activeSelf()) {
      if (ObjectPool* pool = ObjectPool::Instance()) pool->Restore(copy);
    }
    attached_[i] = attached_.back();
    attached_.pop_back();
  }
}

void EffectManager::Attach(host::GameObject* copy) {
  if (copy) attached_.emplace_back(copy);
}

void EffectManager::Record(std::string_view templ, host::Vector3 pos, int index, ColorType color, host::Color tint) {
  if (m_Record) m_Played.push_back({std::string(templ), pos, index, color, host::Time::frameCount(), tint});
}

const host::Template* EffectManager::Find(std::string_view templ) const {
  auto it = byName_.find(templ);
  return it == byName_.end() ? nullptr : it->second;
}

ParticleManager* EffectManager::TakeParticles(std::string_view templ) { return TakeCopy<ParticleManager>(Find(templ)); }

ItemEffect* EffectManager::GetDefaultEffect() { return TakeCopy<ItemEffect>(PF_DefaultEffect); }

RainbowEffect* EffectManager::GetRainbowEffect() { return TakeCopy<RainbowEffect>(PF_CashThunder); }

RainbowConvertEffect* EffectManager::GetRainbowConvertEffect() {
  return TakeCopy<RainbowConvertEffect>(PF_RainbowConvertEffect);
}

ButterflyCombineEffect* EffectManager::BfCombineEffect() { return TakeCopy<ButterflyCombineEffect>(PF_BfCombineEffect); }

LineEffect* EffectManager::GetLineEffect() {
  Record("PF_LineEffect", {}, 0, ColorType::None, host::Color::white());
  return TakeCopy<LineEffect>(PF_LineEffect);
}

TwinLineEffect* EffectManager::GetTwinLineEffect() {
  Record("PF_TwinLineEffect", {}, 0, ColorType::None, host::Color::white());
  return TakeCopy<TwinLineEffect>(PF_TwinLineEffect);
}

LineBombEffect* EffectManager::Bomb_LineBrustEffect() {
  Record("PF_Bomb_LineBrustEffect", {}, 0, ColorType::None, host::Color::white());
  return TakeCopy<LineBombEffect>(PF_Bomb_LineBrustEffect);
}

void EffectManager::Play(std::string_view templ, host::Vector3 pos, int index) {
  Record(templ, pos, index, ColorType::None, host::Color::white());
  if (templ == "PF_DefaultEffect") {
    // Style 0 is the swap's shine, 1 and 2 the burst's powder and flash.
    if (ItemEffect* e = GetDefaultEffect()) {
      if (index == 0)
        e->SwitchEffect(pos.x, pos.y, pos.z);
      else
        e->DefaultBrustEffect(pos.x, pos.y, pos.z, index);
    }
    return;
  }
  if (ParticleManager* pm = TakeParticles(templ)) pm->Play(pos.x, pos.y, pos.z, index, -2);
}

void EffectManager::PlayTinted(std::string_view templ, host::Vector3 pos, ColorType color) {
  Record(templ, pos, 0, color, GetColor(color));
  const host::Color c = GetColor(color);
  if (ParticleManager* pm = TakeParticles(templ)) pm->Play(pos.x, pos.y, pos.z, c.r, c.g, c.b, c.a, -2);
}

void EffectManager::PlayColor(std::string_view templ, host::Vector3 pos, host::Color tint) {
  Record(templ, pos, 0, ColorType::None, tint);
  if (ParticleManager* pm = TakeParticles(templ)) pm->Play(pos.x, pos.y, pos.z, tint.r, tint.g, tint.b, tint.a, -2);
}

void EffectManager::BombBigEffect(host::Vector3 pos, const std::vector<host::Color>& colors) {
  for (std::size_t i = 0; i < colors.size(); ++i)
    Record("PF_BombBigEffect", pos, static_cast<int>(i), ColorType::None, colors[i]);
  ParticleManager* pm = TakeParticles("PF_BombBigEffect");
  if (!pm) return;
  // An empty list counts as none: the copy has nothing to play and goes straight back.
  if (colors.empty()) {
    pm->Restore();
    return;
  }
  pm->Play(pos.x, pos.y, pos.z, &colors, -2);
}

ParticleManager* EffectManager::BottleShine(float x, float y, float z) {
  Record("PF_BottleShine", {x, y, z}, 0, ColorType::None, host::Color::white());
  ParticleManager* pm = TakeParticles("PF_BottleShine");
  if (pm) pm->Play(x, y, z, 0, -2);
  return pm;
}

ParticleManager* EffectManager::SteleEffect(float x, float y, float z) {
  Record("PF_SteleEffect", {x, y, z}, 0, ColorType::None, host::Color::white());
  ParticleManager* pm = TakeParticles("PF_SteleEffect");
  if (pm) pm->Play(x, y, z, 0, -2);
  return pm;
}

void EffectManager::CashItem2Effect(float x, float y, float z) {
  const host::Vector3 kWays[4] = {{7, 0, 0}, {-7, 0, 0}, {0, -7, 0}, {0, 7, 0}};
  for (int i = 0; i < 4; ++i) {
    Record("PF_CashItem2", {x, y, z}, i, ColorType::None, host::Color::white());
    ParticleManager* pm = TakeParticles("PF_CashItem2");
    if (!pm) continue;
    pm->Play(x, y, z, 0, 0);
    pm->transform().SetPosition({x, y, z});
    host::DOMove(pm->transform(), host::Vector3{x, y, z} + kWays[i], 1.f);
  }
}

void EffectManager::ButterflyEffect(host::GameObject* parent, ColorType color) {
  const host::Vector3 pos = parent ? parent->transform().position() : host::Vector3{};
  Record("PF_ButterflyEffect", pos, 0, color, GetColor(color));
  if (!parent) return;
  ParticleManager* pm = TakeParticles("PF_ButterflyEffect");
  if (!pm) return;
  const host::Color c = GetColor(color);
  pm->Play(pos.x, pos.y, pos.z, c.r, c.g, c.b, c.a, -2);
  pm->transform().SetParent(&parent->transform(), false);
  pm->transform().SetLocalPosition({0, 0, 0});
  Attach(pm->gameObject());
}

void EffectManager::SignEffect(host::SpriteRenderer* sprite, float time) {
  Record("PF_SignEffect", sprite ? sprite->transform().position() : host::Vector3{}, 0, ColorType::None,
         host::Color::white());
  // No renderer (a bomb routine with no bomb piece): nothing to blink, no copy taken.
  if (!sprite) return;
  ::SignEffect* e = TakeCopy<::SignEffect>(PF_SignEffect);
  if (!e) return;
  e->Play(sprite, time);
  Attach(e->gameObject());
}

host::GameObject* EffectManager::Spawn(std::string_view templ, host::GameObject* parent, host::Vector3 pos,
                                       float life) {
  Record(templ, pos, 0, ColorType::None, host::Color::white());
  ObjectPool* pool = ObjectPool::Instance();
  const host::Template* t = Find(templ);
  if (!pool || !t) return nullptr;
  host::GameObject* copy = pool->GetObject(t, parent ? &parent->transform() : nullptr);
  if (!copy) return nullptr;
  copy->transform().SetPosition(pos);
  if (auto* pm = copy->GetComponent<ParticleManager>()) {
    pm->Stop();
    pm->Play();
    // The caller's time, on the copy itself: a copy taken back early is not handed back twice.
    pm->RestoreAfter(life);
  }
  if (parent) Attach(copy);
  return copy;
}

std::map<std::string, int> EffectManager::ActiveCopies() const {
  std::map<std::string, int> out;
  MatchManager* mm = MatchManager::Instance();
  if (!mm || !mm->m_gameField) return out;
  std::vector<host::Transform*> todo{&mm->m_gameField->transform()};
  while (!todo.empty()) {
    host::Transform* t = todo.back();
    todo.pop_back();
    for (host::Transform* child : t->children()) {
      host::GameObject* go = child->gameObject();
      if (!go->activeSelf()) continue;
      if (byName_.count(go->name()) || go->name() == "PF_DefaultEffect") ++out[go->name()];
      todo.push_back(child);
    }
  }
  return out;
}

// Compares whole names, so counting PF_LineEffect does not pick up PF_TwinLineEffect. It walks the
// entire log on each call.
int EffectManager::Count(std::string_view templ) const {
  return static_cast<int>(std::count_if(m_Played.begin(), m_Played.end(), [&](const Played& p) { return p.templ == templ; }));
}

namespace {
constexpr const char* kDisplayColours[6] = {"#FF3737FF", "#FFD939FF", "#6DFF37FF",
                                            "#1EBEFFFF", "#BD37FFFF", "#FF9F26FF"};

host::Color Parse(const char* html) {
  const unsigned long v = std::strtoul(html + 1, nullptr, 16);
  return {static_cast<float>((v >> 24) & 0xff) / 255.f, static_cast<float>((v >> 16) & 0xff) / 255.f,
          static_cast<float>((v >> 8) & 0xff) / 255.f, static_cast<float>(v & 0xff) / 255.f};
}
}  // namespace

host::Color EffectManager::GetColor(ColorType color) {
  const int c = static_cast<int>(color);
  return c >= 1 && c <= 6 ? Parse(kDisplayColours[c - 1]) : host::Color::white();
}

host::Color EffectManager::GetColorAlpha(ColorType color) { return GetColor(color); }
