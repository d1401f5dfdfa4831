// The wildshot executable: the command line, with the window to play in.
#include "app/Cli.h"
#include "host/Host.h"

int main(int argc, char** argv) {
    return ws::runCli(argc, argv, &ws::hostWindow());
}
