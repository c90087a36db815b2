#include "services/GPGS_Manager.h"

void GPGS_Manager::Awake() { instance = this; }

void GPGS_Manager::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void GPGS_Manager::ReportScore(const std::string& id, long long value) {
  reports_.push_back({"score", id, static_cast<double>(value)});
}

void GPGS_Manager::ReportProgress(const std::string& id, double progress) {
  reports_.push_back({"progress", id, progress});
}

void GPGS_Manager::TestResetupPopups() { reports_.push_back({"popups", {}, 0}); }
