#include "effects/fx/LineEffect.h"

#include <string>

#include "effects/fx/EffectManager.h"
#include "effects/fx/Moving.h"
#include "frame/ObjectPool.h"
#include "host/core/GameObject.h"
#include "host/core/Templates.h"
#include "host/view/ParticleSystem.h"
#include "host/view/SpriteRenderer.h"

const host::Template* LineEffect::RegisterTemplate() {
  return host::Templates::Register("PF_LineEffect", [](host::GameObject& root) {
    root.AddComponent<LineEffect>();
    for (int i = 0; i < 4; ++i) {
      host::GameObject* beam = host::GameObject::Create("beam_" + std::to_string(i), &root.transform());
      beam->AddComponent<Moving>();
      // A long streak pointing along the beam's up axis, over the pieces it crosses.
      host::GameObject* glow = host::GameObject::Create("streak", &beam->transform());
      glow->transform().SetLocalScale({2.f, 4.f, 1.f});
      auto* streak = glow->AddComponent<host::SpriteRenderer>();
      streak->SetSprite("fx_beam");
      streak->SetSortingOrder(10);
      // The beam's head sheds a trail, sparkles and coloured dust as it flies.
      struct Look {
        const char* name;
        const char* sprite;
        float rate, size, life;
        host::BlendMode blend;
      };
      for (const Look& l : {Look{"particle", "fx_dot", 40, 0.5f, 0.35f, host::BlendMode::Additive},
                            Look{"twinkle", "fx_spark", 16, 0.35f, 0.3f, host::BlendMode::Additive},
                            Look{"color", "fx_dot", 24, 0.4f, 0.45f, host::BlendMode::Normal}}) {
        auto* ps = host::GameObject::Create(l.name, &beam->transform())->AddComponent<host::ParticleSystem>();
        ps->SetSprite(l.sprite);
        ps->SetLoop(false);
        ps->SetDuration(0.8f);
        ps->SetEmissionRate(l.rate);
        ps->SetStartLifetime(l.life);
        ps->SetStartSize(l.size);
        ps->SetStartSpeed(0.4f);
        ps->SetShapeRadius(0.15f);
        ps->SetBlendMode(l.blend);
        ps->SetSortingOrder(11);
      }
    }
  });
}

void LineEffect::Awake() {
  for (host::Transform* child : transform().children()) {
    m_LienObject.push_back(child->gameObject());
    if (Moving* m = child->gameObject()->GetComponent<Moving>()) m_Movings.push_back(m);
    for (host::Transform* part : child->children()) {
      auto* ps = part->gameObject()->GetComponent<host::ParticleSystem>();
      if (!ps) continue;
      const std::string& n = part->gameObject()->name();
      (n == "particle" ? m_particle : n == "twinkle" ? m_Twinkleparticle : m_Colorparticle).push_back(ps);
    }
  }
}

// Positive angles turn counterclockwise from up, matching the axis Moving computes as (-sin, cos).
// LEFT at 90 gives (-1, 0), and TOPRIGHT at -45 gives about (0.71, 0.71).
float LineEffect::GetDirToEulerAngles(SQR_DIR dir) {
  switch (dir) {
    case SQR_DIR::TOP: return 0;
    case SQR_DIR::BOTTOM: return 180;
    case SQR_DIR::LEFT: return 90;
    case SQR_DIR::RIGHT: return -90;
    case SQR_DIR::TOPRIGHT: return -45;
    case SQR_DIR::TOPLEFT: return 45;
    case SQR_DIR::BOTTOMLEFT: return 135;
    case SQR_DIR::BOTTOMRIGHT: return -135;
    default: return 0;
  }
}

void LineEffect::LineXEffect(host::Vector3 pos, ColorType color, host::Vector3 scale) {
  Show(pos, color, scale, {SQR_DIR::LEFT, SQR_DIR::RIGHT});
}

void LineEffect::LineYEffect(host::Vector3 pos, ColorType color, host::Vector3 scale) {
  Show(pos, color, scale, {SQR_DIR::TOP, SQR_DIR::BOTTOM});
}

void LineEffect::LineCEffect(host::Vector3 pos, ColorType color, host::Vector3 scale, bool bonus) {
  (void)bonus;
  Show(pos, color, scale, {SQR_DIR::TOPRIGHT, SQR_DIR::TOPLEFT, SQR_DIR::BOTTOMRIGHT, SQR_DIR::BOTTOMLEFT});
}

std::vector<int> LineEffect::ShownBeams() const {
  std::vector<int> out;
  for (int i = 0; i < static_cast<int>(m_LienObject.size()); ++i)
    if (m_LienObject[i]->activeSelf()) out.push_back(i);
  return out;
}

void LineEffect::Show(host::Vector3 pos, ColorType color, host::Vector3 scale, std::initializer_list<SQR_DIR> dirs) {
  ResetTransform();
  transform().SetPosition(pos);
  int i = 0;
  for (SQR_DIR d : dirs) {
    if (i >= static_cast<int>(m_LienObject.size())) break;
    ShowLine(m_LienObject[i++], d, scale, pos);
  }
  SpeedLine();
  m_Tint = EffectManager::GetColor(color);
  for (auto* list : {&m_particle, &m_Twinkleparticle, &m_Colorparticle})
    for (std::size_t k = 0; k < list->size() && k < dirs.size(); ++k) (*list)[k]->SetStartColor(m_Tint);
  for (host::GameObject* beam : m_LienObject)
    if (auto* streak = beam->GetComponentInChildren<host::SpriteRenderer>(true)) streak->SetColor(m_Tint);
  StopAllCoroutines();
  StartCoroutine(Co_Restore(m_DistroyTime));
}

// Hiding every beam matters when a cross is followed by a row: beams 2 and 3 would otherwise stay
// visible. Zeroing Speed makes Moving return early until SpeedLine sets it again.
void LineEffect::ResetTransform() {
  for (host::GameObject* beam : m_LienObject) {
    beam->transform().SetLocalPosition({0, 0, -1});
    beam->transform().SetLocalEulerAngles({});
    beam->SetActive(false);
  }
  for (Moving* m : m_Movings) m->Speed = 0;
}

void LineEffect::ShowLine(host::GameObject* beam, SQR_DIR dir, host::Vector3 scale, host::Vector3 pos) {
  // This is a world position, so it replaces the local one set by ResetTransform and the beam
  // starts exactly at pos.
  beam->transform().SetPosition(pos);
  beam->transform().SetLocalScale(scale);
  beam->SetActive(true);
  beam->transform().SetLocalEulerAngles({0, 0, GetDirToEulerAngles(dir)});
}

void LineEffect::SpeedLine() {
  for (Moving* m : m_Movings) m->Speed = m_Speed;
}

host::Routine LineEffect::Co_Restore(float time) {
  co_await host::Seconds(time);
  Restore();
}

void LineEffect::Restore() {
  if (ObjectPool* pool = ObjectPool::Instance())
    pool->Restore(gameObject());
  else
    gameObject()->SetActive(false);
}
