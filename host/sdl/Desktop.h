#pragma once
// Desktop: what the game asks of the user's desktop. OpenURL hands a web address to the desktop's
// opener (xdg-open) as one program argument; no shell ever sees it.

#include <string>
#include <string_view>

namespace host::sdl {

class Desktop {
 public:
  // Opens an http, https or mailto address; false with a log line when the address is refused or
  // the opener cannot start. Returns at once: the opener runs on its own and is reaped when done.
  static bool OpenURL(std::string_view url);

  // Tests only: the program started instead of xdg-open (empty: xdg-open again).
  static void SetOpenerForTesting(std::string program);
};

}  // namespace host::sdl
