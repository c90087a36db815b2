#pragma once
#include "board/pieces/Item.h"
class ZerevOzu : public Item {};
