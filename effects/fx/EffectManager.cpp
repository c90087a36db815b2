#include "effects/fx/EffectManager.h"

#include <algorithm>

#include "board/flow/MatchManager.h"
#include "frame/ObjectPool.h"
#include "host/core/GameObject.h"
#include "host/core/Sequence.h"
#include "host/core/Templates.h"
#include "host/core/Time.h"
#include "host/view/SpriteRenderer.h"

void EffectManager::Awake() {
  if (!instance) instance = this;
  port_ = this;
}

void EffectManager::Start() { matchMgr = MatchManager::Instance(); }

void EffectManager::OnDestroy() {
  if (port_ == this) port_ = nullptr;
  if (instance.get() == this) instance = nullptr;
}

void EffectManager::Play(std::string_view templ, host::Vector3 pos, int index) {
  m_Played.push_back({std::string(templ), pos, index, ColorType::None, host::Time::frameCount()});
}

void EffectManager::PlayTinted(std::string_view templ, host::Vector3 pos, ColorType color) {
  m_Played.push_back({std::string(templ), pos, 0, color, host::Time::frameCount()});
}

void EffectManager::ButterflyEffect(host::GameObject* parent, ColorType color) {
  host::Vector3 pos = parent ? parent->transform().position() : host::Vector3{};
  m_Played.push_back({"PF_ButterflyEffect", pos, 0, color, host::Time::frameCount()});
}

void EffectManager::SignEffect(host::SpriteRenderer*, float) {
  m_Played.push_back({"PF_SignEffect", {}, 0, ColorType::None, host::Time::frameCount()});
}

host::GameObject* EffectManager::Spawn(std::string_view templ, host::GameObject* parent, host::Vector3 pos,
                                       float life) {
  m_Played.push_back({std::string(templ), pos, 0, ColorType::None, host::Time::frameCount()});
  ObjectPool* pool = ObjectPool::Instance();
  if (!pool) return nullptr;
  const std::string path = "fx/" + std::string(templ);
  const host::Template* t = host::Templates::Get(path);
  if (!t)
    t = host::Templates::Register(path, [](host::GameObject& root) { root.AddComponent<host::SpriteRenderer>(); });
  host::GameObject* copy = pool->GetObject(t, parent ? &parent->transform() : nullptr);
  if (!copy) return nullptr;
  copy->transform().SetPosition(pos);
  // The delay runs on the copy itself, so a copy taken back early (a stage left) is not handed
  // back twice.
  host::Ref<host::GameObject> ref(copy);
  host::Sequence::Create()
      ->AppendInterval(life)
      ->AppendCallback([ref] {
        if (ref && ref->activeSelf())
          if (ObjectPool* p = ObjectPool::Instance()) p->Restore(ref.get());
      })
      ->SetTarget(copy);
  return copy;
}

int EffectManager::Count(std::string_view templ) const {
  return static_cast<int>(std::count_if(m_Played.begin(), m_Played.end(), [&](const Played& p) { return p.templ == templ; }));
}

host::Color EffectManager::GetColor(ColorType color) {
  switch (color) {
    case ColorType::RED: return {0xFF / 255.f, 0x37 / 255.f, 0x37 / 255.f, 1};
    case ColorType::YELLOW: return {0xFF / 255.f, 0xD9 / 255.f, 0x39 / 255.f, 1};
    case ColorType::GREEN: return {0x6D / 255.f, 0xFF / 255.f, 0x37 / 255.f, 1};
    case ColorType::BLUE: return {0x1E / 255.f, 0xBE / 255.f, 0xFF / 255.f, 1};
    case ColorType::PURPLE: return {0xBD / 255.f, 0x37 / 255.f, 0xFF / 255.f, 1};
    case ColorType::ORANGE: return {0xFF / 255.f, 0x9F / 255.f, 0x26 / 255.f, 1};
    default: return host::Color::white();
  }
}
