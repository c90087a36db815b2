#include "ui/hud/GoalItem.h"

#include <array>
#include <string>

#include "host/core/GameObject.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UISprite.h"

namespace {

// Index = the kind's value (1 to 39).
constexpr std::array<std::string_view, 40> kSprites = {
    "",
    "item_01",          "item_02",      "item_03",        "item_04",          "item_05",
    "item_06",          "item_donut",   "item_spiral",    "panel_bread_01",   "panel_lolly_cage_01",
    "panel_ice_cage_01", "panel_cracker_rnd", "panel_bottle_01", "panel_s_tree_03", "panel_Bulb_01",
    "Mission_L",        "Mission_LL",   "Mission_C",      "Mission_LC",       "Mission_CC",
    "Mission_B",        "Mission_LB",   "Mission_BC",     "Mission_BB",       "item_rainbow",
    "Mission_LR",       "Mission_CR",   "Mission_BR",     "Mission_RR",       "Mission_TimeBomb",
    "panel_wafer_01",   "Food_01",      "Food_02",        "Food_03",          "Food_04",
    "Mission_Bear",     "panel_icecream_01", "panel_jam", "panel_Stele",
};

}  // namespace

std::string_view GoalItem::GetMissionSpriteName(MissionKind kind) {
  const int i = static_cast<int>(kind);
  return i > 0 && i < static_cast<int>(kSprites.size()) ? kSprites[static_cast<std::size_t>(i)] : std::string_view{};
}

void GoalItem::SetInfo(const MissionInfo& goal, int /*index*/, int /*total*/) {
  m_Info = goal;
  if (host::UISprite* s = m_Sprite.get()) s->SetSpriteName(std::string(GetMissionSpriteName(goal.kind)));
  if (host::UILabel* l = m_Label.get()) l->gameObject()->SetActive(true);
  if (host::GameObject* c = m_Check.get()) c->SetActive(false);
  SetLabel(goal.count, false, true);
}

void GoalItem::SetLabel(int count, bool /*per*/, bool /*firstFill*/) {
  // The burst on a count change belongs to the effects, which do not draw yet.
  const bool left = count > 0;
  if (host::UISprite* s = m_Sprite.get()) s->SetColor(left ? host::Color::white() : host::Color{0.5f, 0.5f, 0.5f, 1});
  if (host::UILabel* l = m_Label.get()) {
    l->gameObject()->SetActive(left);
    if (left) l->SetText(std::to_string(count));
  }
  if (host::GameObject* c = m_Check.get()) c->SetActive(!left);
}
