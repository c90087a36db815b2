#pragma once
// The editor's small enumerations and the picture state of its cells and palette entries.

#include <cstdint>
#include <string>

#include "host/core/Math.h"
#include "host/io/EnumTable.h"

#define EDITOR_ENUM_COMP_TYPE(X) \
  X(Item, 0)                     \
  X(Panel, 1)                    \
  X(Drop, 2)                     \
  X(Etc, 3)
HOST_NAMED_ENUM(CompType, std::int32_t, EDITOR_ENUM_COMP_TYPE)
#undef EDITOR_ENUM_COMP_TYPE

#define EDITOR_ENUM_ETC_TYPE(X) X(Focus, 0)
HOST_NAMED_ENUM(EtcType, std::int32_t, EDITOR_ENUM_ETC_TYPE)
#undef EDITOR_ENUM_ETC_TYPE

// A grouping tag of layer entries; nothing reads it.
#define EDITOR_ENUM_PANEL_SORT(X) \
  X(B_Default, 0)                 \
  X(B_Bottom, 1)                  \
  X(I_Back, 2)                    \
  X(I_Front, 3)                   \
  X(B_Upper, 4)
HOST_NAMED_ENUM(PanelSort, std::int32_t, EDITOR_ENUM_PANEL_SORT)
#undef EDITOR_ENUM_PANEL_SORT

// One picture of a cell or a palette entry: the sprite it shows and how. The editor window draws
// these; the model only sets them.
struct EPicture {
  std::string sprite;
  bool shown = false;
  float angle = 0;       // degrees about the view axis
  bool flipped = false;  // turned 180 degrees about the horizontal axis
  host::Vector2 at{};    // offset from the cell's top-left corner, cell units (pictures that move)
  std::string text;      // for the cell's number texts
};
