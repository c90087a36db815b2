#pragma once
// EmptyPanel: a hole of the field: holds no piece, never goes away; pieces cross it in a straight line.
// Its flags, hit points and pictures come with its template (PanelManager).

#include "board/layers/Panel.h"

class EmptyPanel : public Panel {};
