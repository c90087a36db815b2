#pragma once
// RingPanel: a ring round a cell that pulls in a plain piece of its colour; Defence holds the colour.
// Its flags, hit points and pictures come with its template (PanelManager).

#include "board/layers/Panel.h"

class RingPanel : public Panel {};
