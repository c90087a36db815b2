#include "services/TestErrorReport.h"

#include "host/io/Settings.h"
#include "services/ErrorReportModule.h"
#include "services/ModuleManager.h"
#include "services/RedmineReporter.h"

void TestErrorReport::Awake() {
  if (!gameObject()->transform().parent()) host::GameObject::DontDestroyOnLoad(gameObject());
  const std::string tracker = host::Settings::Get("report_tracker_url");
  internalRedmine.canEditName = false;
  internalRedmine.uploadUrl = tracker + "/issues.json";
  internalRedmine.uploadFileUrlFmt = tracker + "/projects/brillora/files/new?filename={0}";
  internalRedmine.apikey = host::Settings::Get("report_api_key");
  internalRedmine.projectId = "brillora";
}

void TestErrorReport::Start() { StartCoroutine(StartModules()); }

host::Routine TestErrorReport::StartModules() {
  const host::RoutineHandle modules = Zorv::Modules::ModuleManager::AddDefaultModules();
  while (modules.IsRunning()) co_await host::NextFrame();
  co_await host::NextFrame();
  started_ = true;
}

void TestErrorReport::OnClickTestReport() {
  if (auto* reporter = Zorv::Modules::ErrorReportModule::Instance.get()) reporter->ReportAuto("테스트 버그", "");
}

host::Routine TestErrorReport::TestReport() {
  ErrorReporter::ReportDocument document;
  document.subject = "TestSubject";
  document.desc = "test desc";
  document.reporterName = "test report";
  document.attachments.emplace("a.txt", "content");
  co_await ErrorReporter::RedmineReporter::DoReportCoroutine(internalRedmine, std::move(document), {});
}
