#pragma once
// WarpInPanel: the mark of a warp entrance; in the board's warp list, not on the stack.
// Its flags, hit points and pictures come with its template (PanelManager).

#include "board/layers/Panel.h"

class WarpInPanel : public Panel {};
