// The command line of the wildshot executable.
#pragma once

namespace ws {

struct WindowSupport;

// Parses the arguments and runs the chosen command; returns the process's exit code. `window` is
// how the executable opens its window; without it the game runs headless.
int runCli(int argc, char** argv, const WindowSupport* window = nullptr);

}  // namespace ws
