#pragma once
// BoardPort: the board classes the match flow works on.

#include "board/cells/Board.h"
#include "board/layers/ConveyerBeltPanel.h"
#include "board/layers/FoodArvPanel.h"
#include "board/layers/Panel.h"
#include "board/layers/PanelManager.h"
#include "board/layers/RingPanel.h"
#include "board/pieces/FoodItem.h"
#include "board/pieces/Item.h"
#include "board/pieces/ItemManager.h"
#include "board/pieces/JellyBearItem.h"
#include "board/pieces/TimeBombItem.h"
#include "board/pieces/ZerevOzu.h"
#include "host/view/SpriteRenderer.h"
