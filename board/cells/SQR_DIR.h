#pragma once
// SQR_DIR: the eight neighbours of a cell (NONE for none).
enum class SQR_DIR : int {
  NONE = 0,
  TOP = 1,
  BOTTOM = 2,
  LEFT = 3,
  RIGHT = 4,
  TOPRIGHT = 5,
  TOPLEFT = 6,
  BOTTOMLEFT = 7,
  BOTTOMRIGHT = 8,
};
