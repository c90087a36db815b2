#pragma once
// MarkPanel: a plain mark (the jelly-bear start); only its cell is used.
// Its flags, hit points and pictures come with its template (PanelManager).

#include "board/layers/Panel.h"

class MarkPanel : public Panel {};
