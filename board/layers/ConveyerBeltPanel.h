#pragma once
// ConveyerBeltPanel: a conveyor cell; in the board's conveyor list, not on the stack.
// Its flags, hit points and pictures come with its template (PanelManager).

#include "board/layers/Panel.h"

class ConveyerBeltPanel : public Panel {};
