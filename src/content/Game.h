#pragma once

namespace hy::content {
/// Runs the game with the given command line; returns the process exit status.
int runGame(int argc, char** argv);
}  // namespace hy::content
