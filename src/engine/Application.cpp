// Opening links safely: only web addresses, handed to xdg-open as one argument, no shell.
#include "engine/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>

#include "engine/Log.h"

extern char** environ;

namespace ws {

bool Application::isWebLink(std::string_view url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    if (!startsWith("http://") && !startsWith("https://")) return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x21 || c == 0x7f) return false;  // no blanks or controls
    return true;
}

bool Application::openLink(std::string_view url) {
    if (!isWebLink(url)) {
        log::warn("Ignored a link that is not an http or https address: \"" + std::string(url) + "\"");
        return false;
    }
    openedLinks_.emplace_back(url);
    log::info("Opening link " + std::string(url));
    if (!launchBrowser_) return true;
    std::string arg(url);
    char program[] = "xdg-open";
    char* argv[] = {program, arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
        log::warn("Could not start xdg-open for " + arg);
        return true;
    }
    // The opener returns at once; reap it so that no zombie is left.
    int status = 0;
    waitpid(pid, &status, 0);
    return true;
}

}  // namespace ws
