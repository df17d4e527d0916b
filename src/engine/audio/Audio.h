#pragma once
#include <string>
#include <vector>

// The sound output as a whole: which device plays, the master volume and the global pause.
namespace hy::audio {

enum class Output {
    Default,   ///< the system's default sound device; silent when it cannot be opened
    Loopback,  ///< no sound card: the mix is pulled with renderLoopback (tests measure it)
    None,      ///< silent; sources still report playing for as long as their clips last
};

/// Opens the output (done with Output::Default on first use). Reopening moves every source to the new one.
/// Returns whether a device plays (false for None, or when the default device failed to open).
bool init(Output output = Output::Default, int loopbackFrequency = 48000);
/// Closes the device; sources keep their state and go silent.
void shutdown();

/// Mixes `frames` stereo frames of the loopback device, interleaved left, right. Empty unless the output
/// is Loopback.
std::vector<float> renderLoopback(int frames);
int loopbackFrequency();

/// The listener's master volume in [0, 1].
void setMasterVolume(float volume);
float masterVolume();
/// Pauses or resumes every playing source (the game's pause screen); playing sources still report playing.
void setPaused(bool paused);
bool paused();

}  // namespace hy::audio
