#pragma once
// MagicColorPanel: a magic-colour cell: its piece changes colour after each move.
// Its flags, hit points and pictures come with its template (PanelManager).

#include "board/layers/Panel.h"

class MagicColorPanel : public Panel {};
