set(FRAME_DEPS ui board)
