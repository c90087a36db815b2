#pragma once
// FixedPanel: a fixed block: holds no piece and never goes away.
// Its flags, hit points and pictures come with its template (PanelManager).

#include "board/layers/Panel.h"

class FixedPanel : public Panel {};
