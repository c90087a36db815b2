// The effect manager's pooled copies: texture frames, tints, lifetimes, the default and blinking
// effects, the error lines, the hooks it sets, and that every copy is back in the pool in time.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "board/flow/BoardHooks.h"
#include "board/flow/MatchHooks.h"
#include "effects/fx/ItemEffect.h"
#include "effects/fx/ParticleManager.h"
#include "effects/fx/SignEffect.h"
#include "host/core/Templates.h"
#include "host/core/Time.h"
#include "host/view/ParticleSystem.h"
#include "host/view/SpriteRenderer.h"
#include "tests/effects/AbilityScene.h"

namespace {

// The live copies of a template under the play field.
std::vector<ParticleManager*> Copies(const char* name) {
  std::vector<ParticleManager*> out;
  for (ParticleManager* pm : host::FindObjectsOfType<ParticleManager>())
    if (pm->gameObject()->name() == name) out.push_back(pm);
  return out;
}

bool Logged(const host::testing::Driver& d, const std::string& line) {
  return std::any_of(d.logs().begin(), d.logs().end(), [&](const host::LogMessage& m) { return m.message == line; });
}

TEST(EffectManager, PlaysPooledCopiesWithTheirFramesAndTints) {
  AbilityScene s(Sparse({}));
  EffectPort* fx = EffectPort::Get();
  ASSERT_EQ(fx, s.effects);
  // A plain burst picks its colour's bundle: colour 1 the first, colour 6 the last of six.
  struct FrameCase {
    ColorType colour;
    float first, second;
  };
  for (const FrameCase& c :
       {FrameCase{ColorType::RED, 0.f, 1 / 12.f}, FrameCase{ColorType::ORANGE, 10 / 12.f, 11 / 12.f}}) {
    fx->PieceEffect(1, 2, 0, c.colour);
    std::vector<ParticleManager*> copies = Copies("PF_DefaultPiece");
    ASSERT_EQ(copies.size(), 1u);
    ParticleManager* pm = copies[0];
    EXPECT_EQ(pm->transform().position(), (host::Vector3{1, 2, -2}));
    ASSERT_EQ(pm->m_ListParticle.size(), 2u);
    EXPECT_FLOAT_EQ(pm->m_ListParticle[0]->textureSheet().frameOverTimeMin, c.first);
    EXPECT_FLOAT_EQ(pm->m_ListParticle[1]->textureSheet().frameOverTimeMin, c.second);
    EXPECT_TRUE(pm->m_ListParticle[0]->isPlaying());
    pm->Restore();
  }
  // A tinted blast keeps each system's own alpha.
  fx->BombEffect(0, 0, 0, ColorType::BLUE);
  ParticleManager* bomb = Copies("PF_BombEffect").at(0);
  const host::Color blue = EffectManager::GetColor(ColorType::BLUE);
  for (host::ParticleSystem* ps : bomb->m_ListParticle) {
    EXPECT_FLOAT_EQ(ps->startColor().b, blue.b);
    EXPECT_FLOAT_EQ(ps->startColor().r, blue.r);
  }
  bomb->m_ListParticle[0]->SetStartColor({1, 1, 1, 0.4f});
  bomb->Play(0, 0, 0, 1.f, 0.f, 0.f, 1.f, -2);
  EXPECT_FLOAT_EQ(bomb->m_ListParticle[0]->startColor().a, 0.4f);
  EXPECT_FLOAT_EQ(bomb->m_ListParticle[0]->startColor().g, 0.f);
  // The two-colour big blast gives its systems the first, second, first ... colour.
  const host::Color red = EffectManager::GetColor(ColorType::RED), green = EffectManager::GetColor(ColorType::GREEN);
  s.effects->BombBigEffect({0, 0, 0}, {red, green});
  ParticleManager* big = Copies("PF_BombBigEffect").at(0);
  ASSERT_GE(big->m_ListParticle.size(), 3u);
  for (std::size_t i = 0; i < big->m_ListParticle.size(); ++i)
    EXPECT_FLOAT_EQ(big->m_ListParticle[i]->startColor().g, (i % 2 ? green : red).g) << "system " << i;
  // An empty colour list counts as none: the copy goes straight back.
  big->Restore();
  s.effects->BombBigEffect({0, 0, 0}, {});
  EXPECT_TRUE(Copies("PF_BombBigEffect").empty());
}

TEST(EffectManager, TextureFramesFromTheIndex) {
  struct Case {
    const char* name;
    int total, bundle;
    bool random;
    int randomCnt, index;
    float min0, max0, min1, max1;  // frame over time of the first two systems
    int drawn0, drawn1;            // the sheet frames drawn (clamped to the sheet)
  };
  const Case cases[] = {
      {"bundle 0", 12, 2, false, 0, 0, 0, 0, 1 / 12.f, 1 / 12.f, 0, 1},
      {"bundle 5", 12, 2, false, 0, 5, 10 / 12.f, 10 / 12.f, 11 / 12.f, 11 / 12.f, 10, 11},
      {"base + i the total gives 1, past it the number i", 4, 2, false, 0, 2, 1, 1, 1, 1, 3, 3},
      {"index -1 lies before the sheet", 12, 2, false, 0, -1, -2 / 12.f, -2 / 12.f, -1 / 12.f, -1 / 12.f, 0, 0},
      {"random within the bundle's range", 12, 2, true, 2, 1, 2 / 12.f, 4 / 12.f, 2 / 12.f, 4 / 12.f, 2, 2},
      {"a range past the sheet collapses to its start", 12, 2, true, 4, 5, 10 / 12.f, 10 / 12.f, 10 / 12.f, 10 / 12.f,
       10, 10},
  };
  host::testing::Driver driver;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host::GameObject* go = host::GameObject::Create("fx");
    auto* pm = go->AddComponent<ParticleManager>();
    for (int i = 0; i < 2; ++i)
      pm->m_ListParticle.push_back(
          host::GameObject::Create("s", &go->transform())->AddComponent<host::ParticleSystem>());
    pm->m_ImageTotalCnt = c.total;
    pm->m_ImageBundleCnt = c.bundle;
    pm->m_ImageRandom = c.random;
    pm->m_ImageRandomCnt = c.randomCnt;
    pm->OneMatSystem(c.index);
    const auto& s0 = pm->m_ListParticle[0]->textureSheet();
    const auto& s1 = pm->m_ListParticle[1]->textureSheet();
    EXPECT_FLOAT_EQ(s0.frameOverTimeMin, c.min0);
    EXPECT_FLOAT_EQ(s0.frameOverTimeMax, c.max0);
    EXPECT_FLOAT_EQ(s1.frameOverTimeMin, c.min1);
    EXPECT_FLOAT_EQ(s1.frameOverTimeMax, c.max1);
    EXPECT_EQ(pm->m_ListParticle[0]->SheetFrame(0), c.drawn0);
    EXPECT_EQ(pm->m_ListParticle[1]->SheetFrame(0), c.drawn1);
    host::Object::Destroy(go);
  }
}

TEST(EffectManager, LifetimeIsTheLongestSystemAndErrorsAreLogged) {
  AbilityScene s(Sparse({}));
  struct Sys {
    float duration, life, delay;
  };
  const host::Template* t = host::Templates::Register("PF_Test", [](host::GameObject& root) {
    auto* pm = root.AddComponent<ParticleManager>();
    for (Sys d : {Sys{1, 0.5f, 0}, Sys{0.2f, 0.3f, 0.4f}}) {
      auto* ps = host::GameObject::Create("s", &root.transform())->AddComponent<host::ParticleSystem>();
      ps->SetDuration(d.duration);
      ps->SetStartLifetime(d.life);
      ps->SetStartDelay(d.delay);
      pm->m_ListParticle.push_back(ps);
    }
  });
  host::GameObject* go = s.board.pool->GetObject(t, nullptr);
  auto* pm = go->GetComponent<ParticleManager>();
  pm->m_ListParticle.push_back(nullptr);  // an empty entry is skipped
  pm->m_One_MatSystem = false;
  pm->Play(0, 0, 0, 0, -2);
  EXPECT_FLOAT_EQ(pm->DestroyItem, 1.5f);
  EXPECT_FLOAT_EQ(pm->particletime, 0.9f);
  s.board.driver.Advance(1.45f);
  EXPECT_TRUE(go->activeSelf());
  s.board.driver.Advance(0.1f);
  EXPECT_FALSE(go->activeSelf());

  struct ErrorCase {
    const char* name;
    void (*play)(ParticleManager&);
    const char* line;
  };
  static const std::vector<host::Color> two = {host::Color::white(), host::Color::black()};
  const ErrorCase errors[] = {
      {"tinted with no systems", [](ParticleManager& p) { p.Play(0, 0, 0, 1, 1, 1, 1, -2); },
       "No EffectManager Setting : PF_Empty"},
      {"a colour list with no systems", [](ParticleManager& p) { p.Play(0, 0, 0, &two, -2); },
       "No EffectManager Setting PF_Empty"},
      {"a frame with no sheet set", [](ParticleManager& p) { p.Play(0, 0, 0, 3, -2); },
       "EffectManager Setting PF_Empty"},
  };
  for (const ErrorCase& e : errors) {
    SCOPED_TRACE(e.name);
    auto* empty = host::GameObject::Create("PF_Empty")->AddComponent<ParticleManager>();
    e.play(*empty);
    EXPECT_TRUE(Logged(s.board.driver, e.line));
    // Still scheduled for its return.
    EXPECT_GE(empty->returnIn(), 0.f);
  }
  // No colour list at all: nothing happens.
  auto* quiet = host::GameObject::Create("PF_Quiet")->AddComponent<ParticleManager>();
  quiet->Play(0, 0, 0, nullptr, -2);
  EXPECT_LT(quiet->returnIn(), 0.f);
}

TEST(EffectManager, DefaultEffectAndBlink) {
  AbilityScene s(Sparse({}, "R"));
  struct Case {
    int flags;
    bool powder, flash;
  };
  for (Case c : {Case{3, true, true}, Case{0, false, false}, Case{1, true, false}, Case{2, false, true}}) {
    ItemEffect* e = s.effects->GetDefaultEffect();
    ASSERT_NE(e, nullptr);
    e->DefaultBrustEffect(1, 1, 5, c.flags);
    EXPECT_FLOAT_EQ(e->transform().position().z, -1.f);
    EXPECT_TRUE(e->Ring->isPlaying());
    EXPECT_FLOAT_EQ(e->Ring->startSize(), 1.2f);
    EXPECT_EQ(e->Powder->isPlaying(), c.powder) << c.flags;
    EXPECT_EQ(e->Flash->isPlaying(), c.flash) << c.flags;
    EXPECT_FALSE(e->Shine->isPlaying());
    s.board.driver.Advance(1.45f);
    EXPECT_TRUE(e->gameObject()->activeSelf());
    s.board.driver.Advance(0.1f);
    EXPECT_FALSE(e->gameObject()->activeSelf());
  }
  // The swap shines for 1 s, one unit nearer the viewer than its piece.
  Item* piece = s.At(0)->m_item;
  ASSERT_NE(piece, nullptr);
  MatchHooks::Call(MatchHooks::SwitchEffect, piece);
  ItemEffect* shine = nullptr;
  for (ItemEffect* e : host::FindObjectsOfType<ItemEffect>())
    if (e->Shine->isPlaying()) shine = e;
  ASSERT_NE(shine, nullptr);
  EXPECT_FLOAT_EQ(shine->transform().position().z, piece->transform().position().z - 1);

  // A blink of 0.3 s ends on the first frame whose summed time reaches 0.3 s.
  host::SpriteRenderer* sprite = piece->GetComponentInChildren<host::SpriteRenderer>();
  s.effects->SignEffect(sprite, 0.3f);
  SignEffect* blink = host::FindObjectsOfType<SignEffect>().at(0);
  EXPECT_EQ(blink->m_Sr->sprite(), sprite->sprite());
  EXPECT_EQ(blink->m_Sr->color(), host::Color::black());
  float sum = 0;
  int expected = 0;
  while (sum < 0.3f) {
    sum += host::Time::deltaTime();
    ++expected;
  }
  int frames = 0;
  while (blink->gameObject()->activeSelf() && frames < 100) {
    s.board.driver.Step();
    ++frames;
  }
  EXPECT_EQ(frames, expected);
  // No renderer: no copy.
  const std::size_t before = host::FindObjectsOfType<SignEffect>().size();
  s.effects->SignEffect(nullptr, 1);
  EXPECT_EQ(host::FindObjectsOfType<SignEffect>().size(), before);
}

TEST(EffectManager, EveryCopyIsBackWithinThreeSeconds) {
  AbilityScene s(Sparse({{0, "R"}, {1, "G"}, {2, "B"}}));
  EffectManager& fx = *s.effects;
  for (ColorType c : {ColorType::RED, ColorType::ORANGE, ColorType::None}) {
    fx.PieceEffect(0, 0, 0, c);
    fx.BombEffect(0, 0, 0, c);
    fx.NormalBombEffect(0, 0, 0, c);
  }
  for (auto f :
       {&EffectPort::GetSynthesisEffect, &EffectPort::BombBigEffect, &EffectPort::RainbowBackEffect,
        &EffectPort::ZerevozuEffect, &EffectPort::SpiralEffect, &EffectPort::DonutEffect, &EffectPort::CashItemEffect,
        &EffectPort::SmokeEffect, &EffectPort::JamEffect, &EffectPort::BottleEffect, &EffectPort::MagicColorEffect,
        &EffectPort::GetGhostEffect, &EffectPort::GetGhostBurstEffect, &EffectPort::ItemChangeEffect,
        &EffectPort::BonusItemChangeEffect, &EffectPort::BigBrustEffect, &EffectPort::RainbowBigBrustEffect,
        &EffectPort::BottleShine, &EffectPort::SteleEffect})
    (fx.*f)(0, 0, 0);
  for (auto f :
       {&EffectPort::TimeBombEffect, &EffectPort::WaferEffect, &EffectPort::BreadEffect, &EffectPort::LollyCageEffect,
        &EffectPort::IceCageEffect, &EffectPort::IceCreamEffect, &EffectPort::CakeEffect, &EffectPort::CrackerEffect,
        &EffectPort::S_TreeEffect, &EffectPort::SteleHideEffect, &EffectPort::DefaultBrustEffect})
    for (int i : {-1, 0, 1, 5, 9}) (fx.*f)(0, 0, 0, i);
  fx.SwitchEffect(0, 0, 0);
  fx.CashItem2Effect(0, 0, 0);
  fx.BombBigEffect({0, 0, 0}, {host::Color::white()});
  fx.PlayColor("PF_NormalBombEffect", {0, 0, 0}, host::Color::white());
  fx.Spawn("PF_ZerevozuEffect", nullptr, {0, 0, 0}, 1.5f);
  // Effects hanging under pieces: one piece stays, the other is pooled first and takes them along.
  Item* stays = s.At(0)->m_item;
  Item* pooled = s.At(1)->m_item;
  fx.SignEffect(stays->GetComponentInChildren<host::SpriteRenderer>(), 2.5f);
  fx.SignEffect(pooled->GetComponentInChildren<host::SpriteRenderer>(), 2.5f);
  fx.ButterflyEffect(pooled->gameObject(), ColorType::GREEN);
  fx.Spawn("PF_ZerevozuEffect", pooled->gameObject(), {0, 0, 0}, 2.5f);
  EXPECT_GT(fx.ActiveCopies().size(), 30u);
  s.board.driver.Step();
  s.board.pool->Restore(pooled->gameObject());
  s.board.driver.Step();
  for (SignEffect* e : host::FindObjectsOfType<SignEffect>())
    EXPECT_EQ(e->transform().parent()->gameObject(),
              stays->GetComponentInChildren<host::SpriteRenderer>()->gameObject());
  EXPECT_TRUE(Copies("PF_ButterflyEffect").empty()) << "the glow went with its butterfly";
  s.board.driver.Advance(3.f);
  const std::map<std::string, int> left = fx.ActiveCopies();
  EXPECT_TRUE(left.empty()) << ::testing::PrintToString(left);
}

TEST(EffectManager, SetsTheHooksWhileItLives) {
  AbilityScene s(Sparse({}));
  EXPECT_TRUE(BoardHooks::PieceEffect && MatchHooks::BonusItemChangeEffect && MatchHooks::ItemChangeEffect &&
              MatchHooks::SynthesisEffect && MatchHooks::SwitchEffect && MatchHooks::BombEffect &&
              MatchHooks::BigBrustEffect && MatchHooks::GravityClearData && MatchHooks::GravityPlay &&
              MatchHooks::UseDefaultGravity);
  // Set again after the play resets the flow's hooks.
  MatchHooks::Reset();
  s.effects->SetHooks();
  BoardHooks::PieceEffect({1, 1, 0}, ColorType::GREEN);
  EXPECT_EQ(s.effects->Count("PF_DefaultPiece"), 1);
  MatchHooks::Call(MatchHooks::BigBrustEffect, host::Vector3{0, 0, 0});
  EXPECT_EQ(s.effects->Count("PF_BigBrustEffect"), 1);
  host::Object::Destroy(s.effects->gameObject());
  s.board.driver.Step();
  EXPECT_FALSE(BoardHooks::PieceEffect || MatchHooks::SwitchEffect || MatchHooks::GravityPlay);
  EXPECT_EQ(EffectPort::Get(), nullptr);
}

}  // namespace
