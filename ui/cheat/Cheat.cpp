#include "ui/cheat/Cheat.h"

#include <charconv>

#include "board/cells/Board.h"
#include "board/flow/MatchDefine.h"
#include "board/flow/MatchManager.h"
#include "board/layers/RingPanel.h"
#include "board/pieces/Item.h"
#include "effects/abilities/AbilityManager.h"
#include "frame/GameManager.h"
#include "frame/SecurityPlayerPrefs.h"
#include "host/core/GameObject.h"
#include "host/core/Time.h"
#include "host/widgets/UIBoxCollider.h"
#include "host/widgets/UIButton.h"
#include "host/widgets/UIInput.h"
#include "host/widgets/UILabel.h"
#include "host/widgets/UISprite.h"
#include "host/widgets/UIPanel.h"
#include "ui/map/StageItemManager.h"
#include "ui/screens/WidgetMaker.h"

namespace {
bool CheatOn() {
  GameManager* gm = GameManager::Instance();
  return gm && gm->isCheatMode;
}
int NowPlayStage() {
  StageItemManager* map = StageItemManager::Instance();
  return map ? map->nowplaystage : 0;
}
void Start(int stage) {
  if (GameManager* gm = GameManager::Instance()) gm->GameStart(stage);
}
}  // namespace

void Cheat::Start() {
  const bool on = CheatOn();
  if (on) {
    GameManager* gm = GameManager::Instance();
    gm->m_GameData.MyGold = 30000;
    SecurityPlayerPrefs::SetInt("MyGold", 30000);
  }
  gameObject()->SetActive(on);
  if (button) button->SetActive(on);
}

void Cheat::PlusCashItem() {
  // In memory only: the store keeps what the player has.
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  for (int& count : gm->m_GameData.MyItemCnt) count = 3;
}

void Cheat::ToggleList() {
  isactive = !isactive;
  for (host::GameObject* go : list)
    if (go) go->SetActive(isactive);
}

void Cheat::SpeedUpDown() { host::Time::SetTimeScale(host::Time::timeScale() == 1.f ? 5.f : 1.f); }

void Cheat::NextStage() { ::Start(NowPlayStage() + 2); }

void Cheat::PreviousStage() {
  const int now = NowPlayStage();
  if (now > 0) ::Start(now);
}

std::optional<int> Cheat::WholeNumber(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return std::nullopt;
  int value = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc{} || p != end) return std::nullopt;
  return value;
}

void Cheat::StartStage(std::string_view text) {
  if (std::optional<int> n = WholeNumber(text)) ::Start(*n);
}

void Cheat::SetStage(std::string_view text) {
  if (std::optional<int> n = WholeNumber(text))
    if (GameManager* gm = GameManager::Instance()) gm->CheatMode(*n);
}

void Cheat::StageItemSet() {
  if (StageItemManager* map = StageItemManager::Instance()) {
    map->Init(true);
    map->ItemAllUpdata();
  }
}

void Cheat::ShowCheatUI() { gameObject()->SetActive(!gameObject()->activeSelf()); }

void Cheat::Boom() {
  MatchManager* mm = MatchManager::Instance();
  if (!mm || mm->m_StepType != StepType::Wait || isBoom) return;
  isBoom = true;
  auto& rings = Board::ListRingPanel;
  while (!rings.empty()) {
    RingPanel* ring = rings.back();
    rings.pop_back();
    if (ring && ring->m_Board) {
      ring->m_Board->IsRingBoard = false;
      ring->m_Board->PanelDestroy(ring);
    }
  }
  Item::Swap_A = nullptr;
  Item::Swap_B = nullptr;
  for (Board* b : mm->m_ListBoard) {
    if (!b || !b->m_item || b->m_item->m_ItemType != ItemType::Normal) continue;
    if (!Item::Swap_A) {
      Item::Swap_A = b->m_item;
    } else {
      Item::Swap_B = b->m_item;
      break;
    }
  }
  AbilityManager* am = AbilityManager::Instance();
  if (!Item::Swap_B || !am) {
    isBoom = false;
    return;
  }
  am->Ability_RainbowRainbow(Item::Swap_A->m_Board, [this] { isBoom = false; });
}

Cheat* CheatTemplate::Build(host::GameObject* parent) {
  using W = WidgetMaker;
  host::GameObject* go = W::Object("Cheat", parent);
  go->AddComponent<host::UIPanel>()->SetDepth(90);
  auto* cheat = go->AddComponent<Cheat>();
  // The opening button stays beside the panel, so the panel can be hidden and shown again.
  host::GameObject* holder = W::Object("CheatButton", parent);
  holder->AddComponent<host::UIPanel>()->SetDepth(91);
  cheat->button = W::Button("Button", holder, {-270, 400, 0}, "ui_button_grey", 90, 50, 1, "CHEAT", -1,
                            [cheat] { cheat->ShowCheatUI(); })
                      ->gameObject();
  struct Action {
    const char* label;
    void (Cheat::*run)();
  };
  const Action actions[] = {{"ITEM 3", &Cheat::PlusCashItem}, {"SPEED", &Cheat::SpeedUpDown},
                            {"NEXT", &Cheat::NextStage},      {"PREV", &Cheat::PreviousStage},
                            {"MAP", &Cheat::StageItemSet},    {"BOOM", &Cheat::Boom}};
  float y = 340;
  for (const Action& a : actions) {
    host::GameObject* b = W::Button(a.label, go, {-250, y, 0}, "ui_button_orange", 130, 50, 1, a.label, -1,
                                    [cheat, run = a.run] { (cheat->*run)(); })
                              ->gameObject();
    cheat->list.push_back(b);
    y -= 60;
  }
  // Stage fields: type a stage number, Enter starts it (START) or hands it to the cheat stage (SET).
  struct Field {
    const char* name;
    void (Cheat::*run)(std::string_view);
  };
  for (const Field& f : {Field{"START", &Cheat::StartStage}, Field{"SET", &Cheat::SetStage}}) {
    host::UISprite* box = W::Sprite(f.name, go, {-250, y, 0}, "ui_white", 130, 50, 1);
    box->SetColor({0.15f, 0.15f, 0.28f, 1});
    box->gameObject()->AddComponent<host::UIBoxCollider>();
    box->SetAutoResizeBoxCollider(true);
    W::Label("Name", box->gameObject(), {110, 0, 0}, f.name, 80, 40, 24, 2);
    auto* input = box->gameObject()->AddComponent<host::UIInput>();
    input->characterLimit = 12;
    input->SetLabel(W::Label("Text", box->gameObject(), {}, "", 120, 40, 28, 2));
    input->onSubmit = [cheat, run = f.run](const std::string& text) { (cheat->*run)(text); };
    cheat->list.push_back(box->gameObject());
    y -= 60;
  }
  return cheat;
}
