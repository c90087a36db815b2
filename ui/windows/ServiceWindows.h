#pragma once
// ServiceWindows: sets the services' hooks (ServiceHooks) to the windows, the loading overlay and
// the map of this user interface.

class ServiceWindows {
 public:
  static void Wire();
};
