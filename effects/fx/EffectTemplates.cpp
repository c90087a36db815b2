#include "effects/fx/EffectTemplates.h"

#include <initializer_list>
#include <string>

#include "effects/fx/ButterflyCombineEffect.h"
#include "effects/fx/EffectManager.h"
#include "effects/fx/ItemEffect.h"
#include "effects/fx/LineBombEffect.h"
#include "effects/fx/LineEffect.h"
#include "effects/fx/ParticleManager.h"
#include "effects/fx/RainbowConvertEffect.h"
#include "effects/fx/RainbowEffect.h"
#include "effects/fx/SignEffect.h"
#include "effects/fx/TwinLineEffect.h"
#include "host/core/GameObject.h"
#include "host/core/Templates.h"
#include "host/view/ParticleSystem.h"
#include "host/view/SpriteRenderer.h"

namespace {

using host::BlendMode;
using host::Color;

// One particle system of a template.
struct Sys {
  const char* sprite = "fx_dot";
  int burst = 8;
  float rate = 0;
  float duration = 0.1f;
  float life = 0.5f;
  float speed = 1.5f;
  float size = 0.4f;
  Color color = Color::white();
  BlendMode blend = BlendMode::Additive;
  float delay = 0;
  enum class Grow { Shrink, Swell, Pop } grow = Grow::Shrink;
  float radius = 0;
};

// The looks the templates are made of.
Sys Sparkle(Color c, int n = 10, float size = 0.45f) {
  return {"fx_spark", n * 2 / 3, 0, 0.1f, 0.45f, 2.2f, size * 0.7f, c};
}
Sys RingOf(Color c, float size = 1.4f, float delay = 0) {
  Sys s{"fx_ring", 1, 0, 0.05f, 0.4f, 0, size, c};
  s.grow = Sys::Grow::Swell;
  s.delay = delay;
  return s;
}
Sys FlashOf(Color c, float size = 1.6f) {
  Sys s{"fx_flash", 1, 0, 0.05f, 0.25f, 0, size, c};
  s.grow = Sys::Grow::Pop;
  return s;
}
Sys GlowOf(Color c, float size = 1.2f, float life = 0.6f) {
  Sys s{"fx_glow", 1, 0, 0.05f, life, 0, size, c};
  s.grow = Sys::Grow::Pop;
  return s;
}
Sys Dust(Color c, int n = 12) {
  Sys s{"fx_dot", n * 2 / 3, 0, 0.1f, 0.6f, 1.2f, 0.32f, c, BlendMode::Normal};
  return s;
}
Sys Smoke(Color c) {
  Sys s{"fx_smoke", 6, 0, 0.1f, 1.0f, 0.4f, 0.9f, c, BlendMode::Normal};
  s.grow = Sys::Grow::Swell;
  s.radius = 0.15f;
  return s;
}
// Pieces of a sheet: chips, then crumbs of the same bundle.
Sys Chips(const char* sheet) { return {sheet, 6, 0, 0.1f, 0.55f, 1.6f, 0.34f, Color::white(), BlendMode::Normal}; }
Sys Crumbs(const char* sheet) { return {sheet, 5, 0, 0.1f, 0.7f, 0.9f, 0.22f, Color::white(), BlendMode::Normal}; }

struct Sheet {
  int total = 0, bundle = 0;
  bool random = false;
  int randomCnt = 0;
};

Color Hex(unsigned rgb, float a = 1) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.f, static_cast<float>((rgb >> 8) & 0xff) / 255.f,
          static_cast<float>(rgb & 0xff) / 255.f, a};
}

host::ParticleSystem* AddSystem(host::GameObject& root, const std::string& name, const Sys& s) {
  host::GameObject* go = host::GameObject::Create(name, &root.transform());
  auto* ps = go->AddComponent<host::ParticleSystem>();
  ps->SetPlayOnAwake(false);
  ps->SetLoop(false);
  ps->SetSprite(s.sprite);
  ps->SetBurst(s.burst);
  ps->SetEmissionRate(s.rate);
  ps->SetDuration(s.duration);
  ps->SetStartLifetime(s.life);
  ps->SetStartSpeed(s.speed);
  ps->SetStartSize(s.size);
  ps->SetStartColor(s.color);
  ps->SetBlendMode(s.blend);
  ps->SetStartDelay(s.delay);
  ps->SetShapeRadius(s.radius);
  ps->SetSortingOrder(20);
  // Made once and copied: every play builds a few hundred systems from the same four curves.
  static const host::AnimationCurve shrink = host::AnimationCurve::Linear(0, 1, 1, 0.3f);
  static const host::AnimationCurve swell = host::AnimationCurve::Linear(0, 0.3f, 1, 1);
  static const host::AnimationCurve pop{{0, 0.4f, 4, 4}, {0.3f, 1, 0, 0}, {1, 0.8f, 0, 0}};
  static const host::AnimationCurve fade{{0, 1, 0, 0}, {0.6f, 0.8f, -1, -1}, {1, 0, -2, -2}};
  switch (s.grow) {
    case Sys::Grow::Shrink: ps->sizeOverLifetime() = shrink; break;
    case Sys::Grow::Swell: ps->sizeOverLifetime() = swell; break;
    case Sys::Grow::Pop: ps->sizeOverLifetime() = pop; break;
  }
  ps->alphaOverLifetime() = fade;
  return ps;
}

const host::Template* Particles(const char* name, std::initializer_list<Sys> systems, Sheet sheet = {},
                                float hold = 0) {
  std::vector<Sys> list(systems);
  return host::Templates::Register(name, [list, sheet, hold](host::GameObject& root) {
    auto* pm = root.AddComponent<ParticleManager>();
    int i = 0;
    for (const Sys& s : list) {
      host::ParticleSystem* ps = AddSystem(root, "System" + std::to_string(i++), s);
      // A glow that stays with what it hangs under until that goes.
      if (hold > 0) ps->SetDuration(hold);
      pm->m_ListParticle.push_back(ps);
    }
    pm->m_One_MatSystem = sheet.total > 0;
    pm->m_ImageTotalCnt = sheet.total;
    pm->m_ImageBundleCnt = sheet.bundle;
    pm->m_ImageRandom = sheet.random;
    pm->m_ImageRandomCnt = sheet.randomCnt;
  });
}

// Six bundles of a chip and a crumb each.
constexpr Sheet kSixBundles{12, 2};

}  // namespace

void EffectTemplates::Register(EffectManager& fx) {
  const Color white = Color::white(), gold = Hex(0xffd34d), pink = Hex(0xff9fd0), pale = Hex(0xe8ecff);
  auto set = [](const host::Template*& field, const host::Template* t) {
    if (!field) field = t;
  };
  set(fx.PF_DefaultPiece, Particles("PF_DefaultPiece", {Chips("fx_piece"), Crumbs("fx_piece")}, kSixBundles));
  set(fx.PF_SynthesisEffect, Particles("PF_SynthesisEffect", {RingOf(white, 1.6f), Sparkle(gold, 12)}));
  set(fx.PF_BombEffect, Particles("PF_BombEffect", {FlashOf(white, 2.f), RingOf(white, 2.2f), Sparkle(white, 14)}));
  set(fx.PF_NormalBombEffect, Particles("PF_NormalBombEffect", {RingOf(white, 1.8f), Sparkle(white, 10)}));
  set(fx.PF_BombBigEffect, Particles("PF_BombBigEffect", {FlashOf(white, 2.2f), RingOf(white, 2.6f),
                                                          Sparkle(white, 16, 0.5f), RingOf(white, 3.2f, 0.12f)}));
  set(fx.PF_SpiralEffect, Particles("PF_SpiralEffect", {Sparkle(Hex(0xc58cff)), Dust(Hex(0xa25ae0))}));
  set(fx.PF_DonutEffect, Particles("PF_DonutEffect", {Dust(pink), Sparkle(Hex(0xfff0f6), 8)}));
  set(fx.PF_TimeBombEffect, Particles("PF_TimeBombEffect", {Chips("fx_timebomb"), Crumbs("fx_timebomb")}, kSixBundles));
  set(fx.PF_CashItemEffect, Particles("PF_CashItemEffect", {FlashOf(gold), Sparkle(gold, 14)}));
  set(fx.PF_RainbowBackEffect, Particles("PF_RainbowBackEffect", {GlowOf(white, 1.6f), Sparkle(Hex(0xfff6a0), 12)}));
  set(fx.PF_SmokeEffect, Particles("PF_SmokeEffect", {Smoke(Hex(0xc8c4d8, 0.8f))}));
  {
    // Shed all along the ZerevOzu's flight (up to 2 s).
    Sys trail{"fx_spark", 0, 24, 2.f, 0.4f, 0.5f, 0.3f, Hex(0x9fe0ff)};
    trail.radius = 0.15f;
    set(fx.PF_ZerevozuEffect, Particles("PF_ZerevozuEffect", {GlowOf(Hex(0x9fe0ff), 1.4f, 1.f), trail}));
  }
  set(fx.PF_GhostEffect, Particles("PF_GhostEffect", {Smoke(Hex(0xe8ecff, 0.7f)), GlowOf(pale, 1.2f)}));
  set(fx.PF_GhostBurstEffect, Particles("PF_GhostBurstEffect", {RingOf(pale, 1.8f), Dust(pale, 14)}));
  {
    Sys trail{"fx_dot", 0, 30, 1.f, 0.45f, 0.3f, 0.5f, white};
    trail.radius = 0.1f;
    set(fx.PF_ButterflyEffect, Particles("PF_ButterflyEffect", {trail, GlowOf(white, 1.f, 0.5f)}, {}, 3600.f));
  }
  set(fx.PF_WaferEffect, Particles("PF_WaferEffect", {Chips("fx_wafer"), Crumbs("fx_wafer")}, kSixBundles));
  set(fx.PF_BreadEffect, Particles("PF_BreadEffect", {Chips("fx_bread"), Crumbs("fx_bread")}, kSixBundles));
  set(fx.PF_LollyCageEffect, Particles("PF_LollyCageEffect", {Chips("fx_lolly"), Crumbs("fx_lolly")}, kSixBundles));
  set(fx.PF_IceCageEffect, Particles("PF_IceCageEffect", {Chips("fx_ice"), Crumbs("fx_ice")}, kSixBundles));
  set(fx.PF_IceCreamEffect, Particles("PF_IceCreamEffect", {Chips("fx_icecream"), Crumbs("fx_icecream")}, kSixBundles));
  set(fx.PF_CakeEffect, Particles("PF_CakeEffect", {Chips("fx_cake"), Crumbs("fx_cake")}, kSixBundles));
  set(fx.PF_JamEffect, Particles("PF_JamEffect", {Dust(Hex(0xd8283c), 14), Sparkle(Hex(0xff8090), 6)}));
  set(fx.PF_CrackerEffect, Particles("PF_CrackerEffect", {Chips("fx_cracker"), Crumbs("fx_cracker")}, kSixBundles));
  set(fx.PF_BottleEffect, Particles("PF_BottleEffect", {Dust(Hex(0xbfefff, 0.9f), 14), RingOf(Hex(0xdff8ff))}));
  set(fx.PF_BottleShine, Particles("PF_BottleShine", {GlowOf(Hex(0xdff8ff), 1.f, 0.8f), Sparkle(white, 6, 0.35f)}));
  set(fx.PF_MagicColorEffect,
      Particles("PF_MagicColorEffect", {RingOf(Hex(0xff9fd0)), Sparkle(Hex(0x9fe0ff), 8), Sparkle(Hex(0xfff6a0), 8)}));
  set(fx.PF_S_TreeEffect, Particles("PF_S_TreeEffect", {Chips("fx_stree"), Crumbs("fx_stree")}, kSixBundles));
  set(fx.PF_SteleHideEffect, Particles("PF_SteleHideEffect", {Chips("fx_stele"), Crumbs("fx_stele")}, kSixBundles));
  set(fx.PF_SteleEffect, Particles("PF_SteleEffect", {GlowOf(gold, 1.4f), Sparkle(gold, 12)}));
  set(fx.PF_ItemChangeEffect, Particles("PF_ItemChangeEffect", {RingOf(white, 1.3f), Sparkle(white, 8)}));
  set(fx.PF_BonusItemChangeEffect,
      Particles("PF_BonusItemChangeEffect", {FlashOf(gold, 1.4f), RingOf(gold, 1.6f), Sparkle(gold, 12)}));
  set(fx.PF_BigBrustEffect,
      Particles("PF_BigBrustEffect", {FlashOf(white, 2.2f), RingOf(white, 2.8f), Sparkle(white, 18, 0.5f)}));
  set(fx.PF_RainbowBigBrustEffect,
      Particles("PF_RainbowBigBrustEffect", {FlashOf(white, 2.4f), RingOf(Hex(0xff9fd0), 2.6f),
                                             RingOf(Hex(0x9fe0ff), 3.2f, 0.1f), Sparkle(Hex(0xfff6a0), 18, 0.5f)}));
  set(fx.PF_CashItem2, Particles("PF_CashItem2", {Sparkle(gold, 6, 0.35f), GlowOf(gold, 0.6f, 0.9f)}));

  set(fx.PF_DefaultEffect, host::Templates::Register("PF_DefaultEffect", [](host::GameObject& root) {
        const Sys shine = GlowOf(Color::white(), 1.1f, 0.5f);
        Sys ring = RingOf(Color::white(), 1.f);
        const Sys powder = Dust(Color{1, 1, 1, 0.9f}, 12);
        const Sys flash = FlashOf(Color::white(), 1.4f);
        AddSystem(root, "Shine", shine);
        AddSystem(root, "Ring", ring);
        AddSystem(root, "Powder", powder);
        AddSystem(root, "Flash", flash);
        root.AddComponent<ItemEffect>();
      }));
  set(fx.PF_SignEffect, host::Templates::Register("PF_SignEffect", [](host::GameObject& root) {
        auto* sr = root.AddComponent<host::SpriteRenderer>();
        sr->SetBlendMode(host::BlendMode::Additive);
        root.AddComponent<SignEffect>()->m_Sr = sr;
      }));
  set(fx.PF_CashThunder, RainbowEffect::RegisterTemplate());
  set(fx.PF_RainbowConvertEffect, RainbowConvertEffect::RegisterTemplate());
  set(fx.PF_BfCombineEffect, ButterflyCombineEffect::RegisterTemplate());
  set(fx.PF_LineEffect, LineEffect::RegisterTemplate());
  set(fx.PF_TwinLineEffect, TwinLineEffect::RegisterTemplate());
  set(fx.PF_Bomb_LineBrustEffect, LineBombEffect::RegisterTemplate());
}
