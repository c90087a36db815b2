#pragma once
// Kept while frame still includes the cell by this path; the cell lives in board/cells/Board.h.
#include "board/cells/Board.h"
