#pragma once
// DriverDetail: the hooks the headless Driver calls on the view, input and audio layers.
//
// Not for tests or game code; the Driver's constructor and destructor call these so each Driver
// starts from the default screen, cameras found afresh, an empty input queue and a fresh null audio
// backend that records what it plays.

namespace host::testing::detail {

// Puts the screen, the input state and queue, the clip registry and the audio backend back to
// their start-up state (640 x 1136, no safe-area insets, the null backend recording).
void ResetViewInputAudio();

}  // namespace host::testing::detail
