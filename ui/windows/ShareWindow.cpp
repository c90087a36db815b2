#include "ui/windows/ShareWindow.h"

#include "frame/GameManager.h"
#include "frame/SecurityPlayerPrefs.h"
#include "host/widgets/UILabel.h"
#include "ui/windows/WindowLook.h"

void ShareWindow::Awake() {}

void ShareWindow::OnInit() {
  if (host::UILabel* l = m_titleTxt.get()) l->SetText(WindowLook::Text(190));
  if (host::UILabel* l = m_noticeTxt.get()) l->SetText(WindowLook::Text(223));
}

void ShareWindow::ButtonClick() {
  Close();
  if (ShareIconOff) ShareIconOff();
  if (GameManager* game = GameManager::Instance()) game->m_GameData.sharechk = true;
  SecurityPlayerPrefs::SetInt("sharechk", 1);
}

void ShareWindow::ExitClick() { Close(); }
void ShareWindow::BackButtonClick() { Close(); }
