#include "ui/windows/MissionWindow.h"

void MissionWindow::Awake() {}
void MissionWindow::OnInit() {}
void MissionWindow::OnEnable() { BackBaseWindow::OnEnable(); }
void MissionWindow::MissioninfoSetting(const Stage&) {}
void MissionWindow::Click_MissionPop() { Close(); }
void MissionWindow::BackButtonClick() { Close(); }
void MissionWindow::Mission_Pop() {}
void MissionWindow::OnAnimationEvent(std::string_view) {}
host::Routine MissionWindow::co_Click_MissionPop() { co_return; }
