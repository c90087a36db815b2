set(FRAME_DEPS ui)
