#pragma once
// AudioMixer: the player's music and effects volumes. Every audio source belongs to one group
// (effects unless set to music); what reaches the device is the source's volume × its group's
// volume, or nothing while the group or the source is muted. Changes reach playing sources at once.
// The game sets the groups from its settings. The state outlives drivers: a test that changes it
// calls Reset when done.

namespace host {

class AudioMixer {
 public:
  enum class Group { Effects, Music };

  static float volume(Group group);
  static void SetVolume(Group group, float volume);
  static bool mute(Group group);
  static void SetMute(Group group, bool mute);
  // volume, or 0 when muted.
  static float Gain(Group group);
  // Both groups at full volume, unmuted.
  static void Reset();
};

}  // namespace host
