/*
 * Registers the effect templates, hands out pooled copies of them and logs play requests in
 * m_Played. The getters all go through TakeCopy, while the play calls append a record stamped with
 * the current frame, which Count later searches by template name. Awake publishes the manager both
 * as the singleton and as the board's effect port, and OnDestroy withdraws it. Awake has to run
 * before a getter is used, because it fills the template pointers.
 */
#include "effects/fx/EffectManager.h"

#include <algorithm>

#include "board/flow/MatchManager.h"
#include "host/core/GameObject.h"
#include "effects/fx/ButterflyCombineEffect.h"
#include "effects/fx/LineBombEffect.h"
#include "effects/fx/LineEffect.h"
#include "effects/fx/TwinLineEffect.h"
#include "effects/fx/RainbowConvertEffect.h"
#include "effects/fx/RainbowEffect.h"
#include "frame/ObjectPool.h"
#include "host/core/Time.h"

// The first manager to wake keeps the singleton slot, but the port goes to the latest one. A
// template is registered only where its pointer is still null, so one assigned beforehand is kept.
void EffectManager::Awake() {
  if (!instance) instance = this;
  port_ = this;
  if (!PF_CashThunder) PF_CashThunder = RainbowEffect::RegisterTemplate();
  if (!PF_RainbowConvertEffect) PF_RainbowConvertEffect = RainbowConvertEffect::RegisterTemplate();
  if (!PF_BfCombineEffect) PF_BfCombineEffect = ButterflyCombineEffect::RegisterTemplate();
  if (!PF_LineEffect) PF_LineEffect = LineEffect::RegisterTemplate();
  if (!PF_TwinLineEffect) PF_TwinLineEffect = TwinLineEffect::RegisterTemplate();
  if (!PF_Bomb_LineBrustEffect) PF_Bomb_LineBrustEffect = LineBombEffect::RegisterTemplate();
}

namespace {
// Returns null when there is no pool, so callers must check the result. Without a match manager or
// a play field the copy is still requested, with a null parent.
template <class T>
T* TakeCopy(const host::Template* templ) {
  ObjectPool* pool = ObjectPool::Instance();
  MatchManager* mm = MatchManager::Instance();
  host::Transform* field = mm && mm->m_gameField ? &mm->m_gameField->transform() : nullptr;
  return pool ? pool->GetObject<T>(templ, field) : nullptr;
}
}  // namespace

RainbowEffect* EffectManager::GetRainbowEffect() { return TakeCopy<RainbowEffect>(PF_CashThunder); }

RainbowConvertEffect* EffectManager::GetRainbowConvertEffect() {
  return TakeCopy<RainbowConvertEffect>(PF_RainbowConvertEffect);
}

ButterflyCombineEffect* EffectManager::BfCombineEffect() { return TakeCopy<ButterflyCombineEffect>(PF_BfCombineEffect); }

// The log entry is added before the copy is taken, so Count rises even when this returns null.
LineEffect* EffectManager::GetLineEffect() {
  m_Played.push_back({"PF_LineEffect", {}, 0, ColorType::None, host::Time::frameCount()});
  return TakeCopy<LineEffect>(PF_LineEffect);
}

TwinLineEffect* EffectManager::GetTwinLineEffect() {
  m_Played.push_back({"PF_TwinLineEffect", {}, 0, ColorType::None, host::Time::frameCount()});
  return TakeCopy<TwinLineEffect>(PF_TwinLineEffect);
}

LineBombEffect* EffectManager::Bomb_LineBrustEffect() {
  m_Played.push_back({"PF_Bomb_LineBrustEffect", {}, 0, ColorType::None, host::Time::frameCount()});
  return TakeCopy<LineBombEffect>(PF_Bomb_LineBrustEffect);
}

// The exact colour goes into tint and the piece colour stays None. PlayTinted does the reverse: it
// records the piece colour and leaves tint at its white default.
void EffectManager::PlayColor(std::string_view templ, host::Vector3 pos, host::Color tint) {
  m_Played.push_back({std::string(templ), pos, 0, ColorType::None, host::Time::frameCount(), tint});
}

// Adds one record per colour, using the place in the list as the index: two colours give indexes 0
// and 1, and an empty list logs nothing.
void EffectManager::BombBigEffect(host::Vector3 pos, std::vector<host::Color> colors) {
  for (std::size_t i = 0; i < colors.size(); ++i)
    m_Played.push_back({"PF_BombBigEffect", pos, static_cast<int>(i), ColorType::None, host::Time::frameCount(),
                        colors[i]});
}

void EffectManager::CashItem2Effect(float x, float y, float z) {
  for (int i = 0; i < 4; ++i) m_Played.push_back({"PF_CashItem2", {x, y, z}, i, ColorType::None, host::Time::frameCount()});
}

void EffectManager::Start() { matchMgr = MatchManager::Instance(); }

// Each slot is cleared only if it still points here, so destroying one manager does not unregister
// another that holds the slot.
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

// The parent's position is read at the time of the call, so the record does not follow later
// moves. A null parent is logged at the origin.
void EffectManager::ButterflyEffect(host::GameObject* parent, ColorType color) {
  host::Vector3 pos = parent ? parent->transform().position() : host::Vector3{};
  m_Played.push_back({"PF_ButterflyEffect", pos, 0, color, host::Time::frameCount()});
}

void EffectManager::SignEffect(host::SpriteRenderer*, float) {
  m_Played.push_back({"PF_SignEffect", {}, 0, ColorType::None, host::Time::frameCount()});
}

// Compares whole names, so counting PF_LineEffect does not pick up PF_TwinLineEffect. It walks the
// entire log on each call.
int EffectManager::Count(std::string_view templ) const {
  return static_cast<int>(std::count_if(m_Played.begin(), m_Played.end(), [&](const Played& p) { return p.templ == templ; }));
}

// Channels are written as bytes and divided by 255 to fit the 0 to 1 range: 0x37 is 55, which
// becomes about 0.216.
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
