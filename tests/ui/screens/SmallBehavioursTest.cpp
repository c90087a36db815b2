// The small behaviours of the screens: the animated button's flags through a press and a pop, the
// staggered list and its stop on hide, the language fonts taken once each, the banner of bent
// texts that shows one of them and goes back to the pool, the replaying effect and the text list.

#include <gtest/gtest.h>

#include <string>

#include "frame/ObjectPool.h"
#include "frame/TableDataManager.h"
#include "host/core/GameObject.h"
#include "host/core/Templates.h"
#include "host/core/Transform.h"
#include "host/view/Animator.h"
#include "host/widgets/UILabel.h"
#include "tests/ui/windows/WindowScene.h"
#include "host/view/ParticleSystem.h"
#include "host/widgets/UITextList.h"
#include "ui/screens/AddUITextList.h"
#include "ui/screens/ArchedText.h"
#include "ui/screens/ButtonAniManager.h"
#include "ui/screens/FontManager.h"
#include "ui/screens/LoopPlayer.h"
#include "ui/screens/ObjectControl.h"
#include "ui/screens/Text_Ani.h"

namespace {

using brillora_test::WindowScene;

host::AnimatorState Clip(const char* name, float length, const char* endEvent) {
  host::AnimatorState s;
  s.name = name;
  s.length = length;
  s.loop = endEvent == nullptr;
  if (endEvent) s.events.push_back({length, endEvent});
  return s;
}

TEST(SmallBehavioursTest, TheAnimatedButtonsFlagsThroughPressAndPop) {
  WindowScene s;
  s.InState(GAMESTATE::WorldMap);
  host::GameObject* o = host::GameObject::Create("SuperSale");
  o->SetActive(false);
  auto* ani = o->AddComponent<host::Animator>();
  ani->AddState(Clip("Button", 1, nullptr));
  ani->AddState(Clip("Button_Special", 1, nullptr));
  ani->AddState(Clip("Button_press", 0.2f, "SetPressAniEnd"));
  ani->AddState(Clip("Button_Display", 0.3f, "ButtonDisplayEnd"), 1);
  auto* button = o->AddComponent<ButtonAniManager>();
  button->button_pop = true;
  o->SetActive(true);
  EXPECT_EQ(ani->GetCurrentAnimatorStateInfo().name, "Button");
  EXPECT_TRUE(ani->GetBool(ButtonAniManager::kPop)) << "a pop is asked with the frame object there";

  button->Setspecial_ani(true);
  EXPECT_EQ(ani->GetCurrentAnimatorStateInfo().name, "Button_Special");
  // Leaving the special look: the press clip, its flag on until the clip's end.
  button->Setspecial_ani(false);
  EXPECT_EQ(ani->GetCurrentAnimatorStateInfo().name, "Button_press");
  EXPECT_TRUE(ani->GetBool(ButtonAniManager::kPress));
  s.ui.driver.Advance(0.3f);
  EXPECT_FALSE(ani->GetBool(ButtonAniManager::kPress));

  // The pop's end: the flag off, the plain look again, and the display clip when asked.
  button->button_diplay = true;
  ani->SetBool(ButtonAniManager::kDisplay, true);
  button->EndButtonPop();
  EXPECT_FALSE(ani->GetBool(ButtonAniManager::kPop));
  EXPECT_FALSE(button->button_pop);
  EXPECT_EQ(ani->GetCurrentAnimatorStateInfo().name, "Button");
  EXPECT_EQ(ani->GetCurrentAnimatorStateInfo(1).name, "Button_Display");
  s.ui.driver.Advance(0.4f);
  EXPECT_FALSE(ani->GetBool(ButtonAniManager::kDisplay));
}

TEST(SmallBehavioursTest, TheListShowsOneByOneATenthApartAndStopsWhenHidden) {
  WindowScene s;
  host::GameObject* o = host::GameObject::Create("List");
  o->SetActive(false);
  auto* control = o->AddComponent<ObjectControl>();
  for (int i = 0; i < 4; ++i)
    control->m_ListObj.emplace_back(host::GameObject::Create("Item" + std::to_string(i), &o->transform()));
  control->m_ListObj.insert(control->m_ListObj.begin() + 2, host::Ref<host::GameObject>());  // a missing entry
  const auto shown = [&] {
    int n = 0;
    for (const auto& item : control->m_ListObj) n += item && item->activeSelf();
    return n;
  };
  o->SetActive(true);
  EXPECT_EQ(shown(), 1);
  const int expected[] = {2, 3, 4, 4};
  for (int step : expected) {
    s.ui.driver.Advance(0.1f);
    EXPECT_EQ(shown(), step);
  }
  // Shown again: from the first one; hidden midway: all hidden, nothing more appears.
  o->SetActive(false);
  EXPECT_EQ(shown(), 0);
  o->SetActive(true);
  EXPECT_EQ(shown(), 1);
  s.ui.driver.Advance(0.1f);
  o->SetActive(false);
  s.ui.driver.Advance(0.5f);
  EXPECT_EQ(shown(), 0);
}

TEST(SmallBehavioursTest, FontsByLanguageTakenOnceEach) {
  WindowScene s;
  FontManager::Fonts.clear();
  auto* label = s.ui.Widget<host::UILabel>("Label", nullptr, {}, 200, 40, 1);
  auto* font = label->gameObject()->AddComponent<FontManager>();
  TableDataManager* tables = TableDataManager::Instance();
  const struct {
    const char* code;
    std::string_view font;
  } cases[] = {{"ko", FontManager::kLatin},    {"ja", FontManager::kOther}, {"en", FontManager::kLatin},
               {"zh_TW", FontManager::kOther}, {"zh_CN", FontManager::kOther}, {"ru", FontManager::kOther},
               {"de", FontManager::kLatin},    {"fr", FontManager::kLatin}, {"es", FontManager::kLatin}};
  for (const auto& c : cases) {
    tables->LocalTextSetting(c.code);
    font->FontSetting();
    EXPECT_EQ(label->font(), c.font) << c.code;
  }
  ASSERT_EQ(FontManager::Fonts.size(), 2u);
  EXPECT_EQ(FontManager::Fonts.at("Cafe24Ohsquare"), "Font/Cafe24Ohsquare");
  EXPECT_EQ(FontManager::Fonts.at("CookieRun Bold"), "Font/CookieRun Bold");
  // No label: nothing happens.
  host::GameObject::Create("Bare")->AddComponent<FontManager>()->FontSetting();
  EXPECT_EQ(FontManager::Fonts.size(), 2u);
}

TEST(SmallBehavioursTest, TheBannerShowsOneBentTextAndReturnsToThePoolAfterItsTime) {
  WindowScene s;
  WindowTemplates::Register();
  TableDataManager* tables = TableDataManager::Instance();
  tables->m_LocalizingData.clear();
  tables->Load_LocalizingTable();
  tables->LocalTextSetting("en");
  auto* pool = host::GameObject::Create("Pool")->AddComponent<ObjectPool>();
  const host::Template* banner = host::Templates::Get("ui/PF_ComboText");
  ASSERT_TRUE(banner);
  for (const int index : {Text_Ani::kShuffle, 7, -1}) {
    SCOPED_TRACE(index);
    auto* ani = pool->GetObject<Text_Ani>(banner, &s.ui.rootObject->transform());
    ASSERT_TRUE(ani);
    ani->SetTextAni(index);
    int shown = 0;
    for (const auto& t : ani->text_ArchedText) shown += t->gameObject()->activeSelf();
    EXPECT_EQ(shown, index == Text_Ani::kShuffle ? 1 : 0);
    if (index == Text_Ani::kShuffle) {
      host::UILabel* label = ani->text_ArchedText[6]->GetComponent<host::UILabel>();
      EXPECT_EQ(label->text(), "Shuffle!");
      EXPECT_TRUE(label->hasCustomGlyphs()) << "bent";
    }
    s.ui.driver.Advance(1.0f);
    EXPECT_TRUE(ani->gameObject()->activeSelf());
    s.ui.driver.Advance(0.1f);
    EXPECT_FALSE(ani->gameObject()->activeSelf()) << "handed back";
    EXPECT_EQ(ani->transform().parent(), &pool->transform());
  }
}

TEST(SmallBehavioursTest, TheLoopPlaysAgainEveryPlayTimeAndTheTextListTakesItsTextOnEachShow) {
  WindowScene s;
  host::GameObject* o = host::GameObject::Create("Loop");
  auto* particle = o->AddComponent<host::ParticleSystem>();
  auto* loop = o->AddComponent<LoopPlayer>();
  loop->particle = particle;
  loop->PlayTime = 2;
  s.ui.driver.Step();
  EXPECT_TRUE(particle->isPlaying());
  particle->Stop();
  s.ui.driver.Advance(1.9f);
  EXPECT_FALSE(particle->isPlaying());
  s.ui.driver.Advance(0.2f);
  EXPECT_TRUE(particle->isPlaying());

  auto* label = s.ui.Widget<host::UILabel>("Log", nullptr, {}, 300, 200, 1);
  label->gameObject()->SetActive(false);
  label->SetText("hello");
  auto* list = label->gameObject()->AddComponent<host::UITextList>();
  list->SetTextLabel(label);
  label->gameObject()->AddComponent<AddUITextList>();
  label->gameObject()->SetActive(true);
  s.ui.driver.Step();
  EXPECT_EQ(list->paragraphCount(), 2) << "shown, then its first frame";
  label->gameObject()->SetActive(false);
  label->gameObject()->SetActive(true);
  EXPECT_EQ(list->paragraphCount(), 3);
  EXPECT_EQ(list->scrollValue(), 0);
}

}  // namespace
