#include "effects/fx/TwinLineEffect.h"

#include <cmath>

#include "frame/ObjectPool.h"
#include "host/core/GameObject.h"
#include "host/core/Random.h"
#include "host/core/Templates.h"
#include "host/core/Time.h"
#include "host/view/SpriteRenderer.h"

namespace {
constexpr float kReturnAfter = 1.f;
}

const host::Template* TwinLineEffect::RegisterTemplate() {
  return host::Templates::Register("PF_TwinLineEffect", [](host::GameObject& root) {
    auto* e = root.AddComponent<TwinLineEffect>();
    for (const char* c : {"red", "yellow", "green", "blue", "purple", "orange"})
      e->m_ListLineSpr.push_back(std::string("twin_line_") + c);
    // The row beam lies across, the column beam up; the diagonals lean left and right.
    const float turn[4] = {90, 0, 45, -45};
    int i = 0;
    for (const char* beam : {"LineX", "LineY", "LineCL", "LineCR"}) {
      host::GameObject* b = host::GameObject::Create(beam, &root.transform());
      b->transform().SetLocalEulerAngles({0, 0, turn[i++]});
      for (const char* half : {"Alpha", "Beta"}) {
        auto* sr = host::GameObject::Create(half, &b->transform())->AddComponent<host::SpriteRenderer>();
        sr->SetBlendMode(host::BlendMode::Additive);
        sr->SetSortingOrder(25);
      }
      b->SetActive(false);
    }
  });
}

void TwinLineEffect::Awake() {
  for (host::Transform* child : transform().children()) {
    host::GameObject* g = child->gameObject();
    host::SpriteRenderer* alpha = nullptr;
    host::SpriteRenderer* beta = nullptr;
    for (host::Transform* half : child->children()) {
      auto* sr = half->gameObject()->GetComponent<host::SpriteRenderer>();
      if (half->gameObject()->name() == "Alpha") alpha = sr;
      if (half->gameObject()->name() == "Beta") beta = sr;
    }
    if (g->name() == "LineX") LineX = g, LineX_Alpha = alpha, LineX_Beta = beta;
    if (g->name() == "LineY") LineY = g, LineY_Alpha = alpha, LineY_Beta = beta;
    if (g->name() == "LineCL") LineCL = g, LineCL_Alpha = alpha, LineCL_Beta = beta;
    if (g->name() == "LineCR") LineCR = g, LineCR_Alpha = alpha, LineCR_Beta = beta;
    std::vector<host::SpriteRenderer*>& halves = m_SpritesDict[g];
    for (host::SpriteRenderer* sr : {alpha, beta})
      if (sr) halves.push_back(sr);
  }
}

void TwinLineEffect::Reset(host::Vector3 pos) { transform().SetPosition(pos); }

void TwinLineEffect::SetSprite(host::GameObject* beam, const std::string& sprite) {
  auto it = m_SpritesDict.find(beam);
  if (it == m_SpritesDict.end()) return;
  for (host::SpriteRenderer* sr : it->second) sr->SetSprite(sprite);
}

void TwinLineEffect::SetColor(host::GameObject* beam, host::Color color) {
  auto it = m_SpritesDict.find(beam);
  if (it == m_SpritesDict.end()) return;
  for (host::SpriteRenderer* sr : it->second) sr->SetColor(color);
}

void TwinLineEffect::LineCEffect(host::Vector3 pos, ColorType color, bool bonus) {
  Begin(pos, color, bonus, {LineCL, LineCR});
}

void TwinLineEffect::LineXEffect(host::Vector3 pos, ColorType color) { Begin(pos, color, false, {LineX}); }

void TwinLineEffect::LineYEffect(host::Vector3 pos, ColorType color) { Begin(pos, color, false, {LineY}); }

void TwinLineEffect::Begin(host::Vector3 pos, ColorType color, bool bonus,
                           std::initializer_list<host::GameObject*> beams) {
  Reset({pos.x, pos.y, -1.5f});
  const int c = static_cast<int>(color);
  // A colourless bonus cross takes one of the six beams at random.
  int index = c >= 1 && c <= 6 ? c - 1 : bonus ? host::Random::Range(0, 6) : -1;
  m_Sprite = index >= 0 && index < static_cast<int>(m_ListLineSpr.size()) ? m_ListLineSpr[index] : "";
  // The diagonal pair stretches 1.4 times further than a single beam.
  const bool twin = beams.size() == 2;
  m_Run.bonus = bonus;
  m_Run.length = (bonus ? scale_y_bonus : scale_y) * (twin ? 1.4f : 1.f);
  m_Run.duration = bonus ? scale_time_bonus : scale_time;
  m_Run.slide = bonus ? move_amount * 0.5f : move_amount;
  m_Beams.clear();
  for (host::GameObject* b : beams) {
    if (!b) continue;
    SetSprite(b, m_Sprite);
    SetColor(b, InitializedColor);
    b->transform().SetLocalScale(host::Vector3::one());
    b->SetActive(true);
    for (host::Transform* half : b->transform().children()) half->SetLocalPosition({});
    m_Beams.push_back(b);
  }
  m_Elapsed = 0;
  m_StartFrame = host::Time::frameCount();
  Pose(0);
}

void TwinLineEffect::Pose(float t) {
  const float T = m_Run.duration;
  const float k = T > 0 ? host::Mathf::Clamp01(t / T) : 1.f;
  const float length = 1.f + (m_Run.length - 1.f) * k;
  float width;
  if (t < scale_up_time && scale_up_time > 0) {
    const float e = 1.f - std::cos(t / scale_up_time * host::Mathf::PI * 0.5f);  // in-sine
    width = 1.f + (scale_x - 1.f) * e;
  } else {
    const float rest = T - scale_up_time;
    width = rest > 0 ? scale_x * (1.f - host::Mathf::Clamp01((t - scale_up_time) / rest)) : 0.f;
  }
  const float fadeFrom = T * scale_out, fadeFor = T * scale_out;
  const float opacity = t < fadeFrom ? 1.f : fadeFor > 0 ? 1.f - host::Mathf::Clamp01((t - fadeFrom) / fadeFor) : 0.f;
  const float slide = m_Run.slide * k;
  for (host::GameObject* b : m_Beams) {
    b->transform().SetLocalScale({width, length, 1});
    auto it = m_SpritesDict.find(b);
    if (it == m_SpritesDict.end()) continue;
    for (std::size_t i = 0; i < it->second.size(); ++i) {
      host::SpriteRenderer* sr = it->second[i];
      sr->transform().SetLocalPosition({0, i == 0 ? -slide : slide, 0});
      host::Color c = InitializedColor;
      c.a *= opacity;
      sr->SetColor(c);
    }
  }
}

void TwinLineEffect::Update() {
  if (m_Elapsed < 0 || host::Time::frameCount() == m_StartFrame) return;
  m_Elapsed += host::Time::deltaTime();
  if (!m_Beams.empty()) {
    if (m_Elapsed < m_Run.duration) {
      Pose(m_Elapsed);
    } else {
      for (host::GameObject* b : m_Beams) {
        b->transform().SetLocalScale({});
        b->SetActive(false);
      }
      m_Beams.clear();
    }
  }
  if (m_Elapsed >= kReturnAfter) Restore();
}

void TwinLineEffect::Restore() {
  m_Elapsed = -1;
  m_Beams.clear();
  if (ObjectPool* pool = ObjectPool::Instance())
    pool->Restore(gameObject());
  else
    gameObject()->SetActive(false);
}
