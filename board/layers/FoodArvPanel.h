#pragma once
// FoodArvPanel: the mark where food pieces leave the board; in the board's list, not on the stack.
// Its flags, hit points and pictures come with its template (PanelManager).

#include "board/layers/Panel.h"

class FoodArvPanel : public Panel {};
