#pragma once
// TestErrorReport: the scene object that switches the automatic issue reports on. When it starts it
// has the module host add its default modules (the log writer, then the issue reporter); without
// it in the scene nothing is kept or reported. It survives scene loads (put it on a root object).
//
// OnClickTestReport is its test button's press: it reports "테스트 버그" with an empty stack, once
// (a second press is the same error, already reported).

#include "host/core/Component.h"
#include "host/core/Routine.h"
#include "services/TrackerRecords.h"

class TestErrorReport : public host::Component {
 public:
  // The tracker of the settings, for TestReport.
  ErrorReporter::ErrorReportSetting internalRedmine;

  void Awake() override;
  void Start() override;

  void OnClickTestReport();
  // Files a fixed test issue through RedmineReporter (nothing in the game calls it).
  host::Routine TestReport();
  // True once the default modules were added and a frame has passed.
  bool started() const { return started_; }

 private:
  host::Routine StartModules();
  bool started_ = false;
};
