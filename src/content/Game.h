#pragma once
#include <cstdint>
#include <string>

namespace hy::content {
/// Runs the game with the given command line; returns the process exit status.
int runGame(int argc, char** argv);

/// How a run of the game is set up by a tool (the play-through harness) rather than by the command line.
struct GameOptions {
    /// Seeds the engine's randomness.
    uint64_t seed = 1;
    /// Folder for preferences and saves (a scratch folder for play-throughs); empty for the default.
    std::string dataDir;
    /// No window and no sound device: the caller runs frames itself.
    bool windowless = true;
    /// Draw each frame off screen (for screenshots) even with no window.
    bool offscreen = false;
    int width = 1280;
    int height = 720;
};

/// Sets the game up as `runGame` would (systems, scenes, settings) and loads its first scene, but returns
/// at once instead of running the frame loop: the caller runs frames with runtime::frame. False when the
/// game could not start (the reason is logged).
bool startGame(const GameOptions& options);
}  // namespace hy::content
