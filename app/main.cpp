// brillora: the game. Until the window build lands it runs the scenes that exist without a window.
#include <cstdio>

#include "host/core/Log.h"
#include "host/io/Resources.h"
#include "host/io/Settings.h"

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  host::Resources::SetRoot(BRILLORA_RES_DIR);
  host::Settings::LoadFromResources();
  host::Log::Info("Brillora started");
  return 0;
}
