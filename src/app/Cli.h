// The command line of the wildshot executable.
#pragma once

namespace ws {

// Parses the arguments and runs the chosen command; returns the process's exit code.
int runCli(int argc, char** argv);

}  // namespace ws
