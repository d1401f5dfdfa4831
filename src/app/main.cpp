// The wildshot executable.
#include "app/Cli.h"

int main(int argc, char** argv) { return ws::runCli(argc, argv); }
