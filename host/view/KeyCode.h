#pragma once
// KeyCode: the keys and mouse buttons Input reports. Escape is the back key.

#include <cstdint>

namespace host {

enum class KeyCode : std::uint16_t {
  None = 0,
  Backspace, Tab, Return, Escape, Space, Delete,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  UpArrow, DownArrow, RightArrow, LeftArrow,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Mouse0, Mouse1, Mouse2,
  Count
};

}  // namespace host
