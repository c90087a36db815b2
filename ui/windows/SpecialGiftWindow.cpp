#include "ui/windows/SpecialGiftWindow.h"

#include <string>

#include "frame/GameManager.h"
#include "frame/SecurityPlayerPrefs.h"
#include "host/widgets/UILabel.h"
#include "ui/map/WorldMapUI.h"
#include "ui/windows/WindowLook.h"

void SpecialGiftWindow::OnInit() {
  const std::pair<host::Ref<host::UILabel>*, int> texts[] = {{&m_title, 8}, {&m_info, 9}, {&m_btnTxt, 10}};
  for (const auto& [label, id] : texts)
    if (host::UILabel* l = label->get()) l->SetText(WindowLook::Text(id));
}

void SpecialGiftWindow::GiftGodeSetting() {
  if (host::UILabel* l = m_goldLabel.get()) l->SetText("+" + std::to_string(Gold));
  GameManager* game = GameManager::Instance();
  if (!game) return;
  game->m_GameData.MyGold += Gold;
  SecurityPlayerPrefs::SetInt("MyGold", game->m_GameData.MyGold);
  if (WorldMapUI* hud = WorldMapUI::Instance()) {
    hud->m_countUp.addmoney = Gold;
    hud->GoldRefresh();
  }
}
