#include "services/GCIC_Manager.h"

#include "frame/GameManager.h"
#include "frame/SecurityPlayerPrefs.h"
#include "host/clients/GameServicesClient.h"
#include "host/core/Log.h"
#include "host/core/Routine.h"
#include "services/GPGS_Manager.h"
#include "services/ServiceHooks.h"

using host::GameServicesClient;

void GCIC_Manager::Awake() { instance = this; }

void GCIC_Manager::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

bool GCIC_Manager::isLogin() const { return GameServicesClient::IsAuthenticated(); }

void GCIC_Manager::LoginGC() {
  if (isLogin()) return;
  const host::Ref<GCIC_Manager> self(this);
  GameServicesClient::Authenticate([self](bool result, const std::string&) {
    if (GCIC_Manager* gc = self.get()) gc->LoginCallBackGPGS(result);
  });
}

void GCIC_Manager::LoginCallBackGPGS(bool result) {
  if (result || isLogin()) {
    host::Log::Info("로그인!");
    if (GameManager* gm = GameManager::Instance()) gm->m_GameData.LoginChk = true;
    SecurityPlayerPrefs::SetInt("Login", 1);
    if (IsAchivementOpen || IsLeadBoardOpen) {
      if (ServiceHooks::OpenWindow) ServiceHooks::OpenWindow(ServiceWindow::game_center_window);
      if (IsAchivementOpen) ShowAchievementsUI();
      else ShowLeaderboardUI();
    }
  } else {
    host::Log::Info("로그인 실패!!!!");
  }
  IsAchivementOpen = IsLeadBoardOpen = false;
}

void GCIC_Manager::ShowAchievementsUI() { GameServicesClient::ShowAchievements(); }
void GCIC_Manager::ShowLeaderboardUI() { GameServicesClient::ShowLeaderboards(); }

void GCIC_Manager::ReportProgress(const std::string& id, double progress) {
  GameServicesClient::ReportProgress(
      id, progress, [](bool ok) { host::Log::Info(ok ? "AchieveProgress Success" : "AchieveProgress Fail"); });
}

void GCIC_Manager::ReportScore(const std::string& id, long long value) {
  GameServicesClient::ReportScore(id, value, [id](bool ok) {
    host::Log::Info((ok ? "ReportScore Success : " : "ReportScore Fail : ") + id);
  });
}

void GCIC_Manager::OpenSavedGame(SaveGameType, int) {
  StartCoroutine([]() -> host::Routine { co_await host::NextFrame(); });
}
