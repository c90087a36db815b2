#pragma once
// WarpOutPanel: the mark of a warp exit; in the board's warp list, not on the stack.
// Its flags, hit points and pictures come with its template (PanelManager).

#include "board/layers/Panel.h"

class WarpOutPanel : public Panel {};
