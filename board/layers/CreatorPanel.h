#pragma once
// CreatorPanel: a creator that makes pieces of its kind for the cell below it.
// Its flags, hit points and pictures come with its template (PanelManager).

#include "board/layers/Panel.h"

class CreatorPanel : public Panel {};
