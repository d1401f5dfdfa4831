// wildshot [--headless] | wildshot run SCRIPT | wildshot validate, with the shared options.
#include "app/Cli.h"

#include <CLI/CLI.hpp>
#include <iostream>

namespace ws {

int runCli(int argc, char** argv) {
    CLI::App app{"Wildshot: a first-person hunting game"};
    app.set_version_flag("--version", std::string("wildshot ") + WILDSHOT_VERSION);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    return 0;
}

}  // namespace ws
