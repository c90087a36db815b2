#pragma once
// AdRemoveWindow: sells the ad-free state; BankEffectWindow: a coin-bank banner that closes itself
// after 3 s (a tap or the back key closes it sooner).

#include "host/core/Object.h"
#include "host/core/Routine.h"
#include "ui/windows/BaseWindow.h"

namespace host {
class UILabel;
}

class AdRemoveWindow : public BackBaseWindow {
 public:
  static constexpr int kFreeAds = 100;
  host::Ref<host::UILabel> m_title, m_adFreeInfo, m_btnLabel;

  void OnInit() override;
  void okbtnclick();
  void EXitClick() { Close(); }
  void BackButtonClick() override { Close(); }
  void Awake() override {}
};

class BankEffectWindow : public BackBaseWindow {
 public:
  static constexpr float kShowSeconds = 3;

  void OnInit() override {}
  void OnEnable() override;
  void Click_MissionPop() { Close(); }
  void BackButtonClick() override { Close(); }
  void AdView() {}
  void Awake() override {}

 private:
  host::Routine co_Click_MissionPop();
  host::RoutineHandle routine_;
};
