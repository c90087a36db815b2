#include "ui/windows/GameinfoWindow.h"

#include <string>

#include "board/flow/MatchHooks.h"
#include "host/core/GameObject.h"
#include "host/widgets/UILabel.h"
#include "ui/windows/WindowLook.h"
#include "ui/windows/WindowManager.h"

void GameinfoWindow::Awake() {}

void GameinfoWindow::OnInit() {
  nowpage = 0;
  for (std::size_t i = 0; i < m_infoPage.size(); ++i) {
    host::GameObject* page = m_infoPage[i].get();
    if (!page) continue;
    WindowManager::SetActive(page, false);
    if (i < infoTextIndexs.size())
      if (auto* label = page->GetComponentInChildren<host::UILabel>(true)) label->SetText(WindowLook::Text(infoTextIndexs[i]));
  }
  if (!m_infoPage.empty()) WindowManager::SetActive(m_infoPage[0].get(), true);
  nowpageSetting();
  if (host::UILabel* l = m_title.get()) l->SetText(WindowLook::Text(21));
  if (host::UILabel* l = m_nexTlabel.get()) l->SetText(WindowLook::Text(23));
}

void GameinfoWindow::NextPage() {
  if (nowpage + 1 >= static_cast<int>(m_infoPage.size())) {
    Close();
    return;
  }
  for (const auto& page : m_infoPage) WindowManager::SetActive(page.get(), false);
  ++nowpage;
  WindowManager::SetActive(m_infoPage[static_cast<std::size_t>(nowpage)].get(), true);
  nowpageSetting();
  MatchHooks::Sound("button_click", 0.6f);
}

void GameinfoWindow::nowpageSetting() {
  if (host::UILabel* l = m_nowPageLabel.get())
    l->SetText(std::to_string(nowpage + 1) + "/" + std::to_string(m_infoPage.size()));
}

void GameinfoWindow::BackButtonClick() { Close(); }
