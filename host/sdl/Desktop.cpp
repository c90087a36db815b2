/*
 * Passes a web or mail address to an external opener program. OpenURL checks the address with
 * Allowed, spawns the program that Opener names and leaves the waiting to a detached thread. A
 * true result means that the program started, not that it opened the address, because its exit
 * status is dropped.
 */
#include "host/sdl/Desktop.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "host/core/Log.h"

extern char** environ;

namespace host::sdl {
namespace {

std::string& Opener() {
  static std::string opener = "xdg-open";
  return opener;
}

bool Allowed(std::string_view url) {
  for (std::string_view scheme : {"http://", "https://", "mailto:"})
    if (url.substr(0, scheme.size()) == scheme && url.size() > scheme.size()) {
      // Control characters have no place in an address and could confuse the opener.
      for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
      return true;
    }
  return false;
}

}  // namespace

bool Desktop::OpenURL(std::string_view url) {
  if (!Allowed(url)) {
    Log::Error("OpenURL: refused \"" + std::string(url.substr(0, 200)) + "\" (only http, https and mailto addresses)");
    return false;
  }
  const std::string program = Opener();
  // A modifiable, null-terminated copy, since argv takes char pointers and url may lack the
  // terminator.
  std::string arg(url);
  char* argv[] = {const_cast<char*>(program.c_str()), arg.data(), nullptr};
  pid_t pid = 0;
  // Returns the error number directly instead of setting errno.
  const int err = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (err != 0) {
    Log::Error("OpenURL: cannot start " + program + ": " + std::strerror(err));
    return false;
  }
  // Reap the opener when it ends so it leaves no zombie.
  std::thread([pid] {
    int status = 0;
    // A signal can interrupt the wait before the child ends, so it is retried.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

void Desktop::SetOpenerForTesting(std::string program) { Opener() = program.empty() ? "xdg-open" : std::move(program); }

}  // namespace host::sdl
