#pragma once
// CreatorEmptyPanel: an empty creator cell: holds no piece; the cells it feeds spawn as from the top.
// Its flags, hit points and pictures come with its template (PanelManager).

#include "board/layers/Panel.h"

class CreatorEmptyPanel : public Panel {};
