// Runs the built wildshot executable as a tester would from a shell, for the tests of the command line.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace ws::test {

inline std::string quote(const std::string& text) {
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

struct Outcome {
    int code = -1;
    std::string output;  // standard output and error together
    std::vector<std::string> lines;
};

// Runs the built executable; `env` is prefixed to the command line ("TMPDIR=/x").
inline Outcome wildshot(const std::vector<std::string>& args, const std::string& env = "") {
    std::string command = env + " " + quote(WILDSHOT_BINARY);
    for (const auto& a : args)
        command += " " + quote(a);
    command += " 2>&1";
    Outcome o;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return o;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        o.output.append(buffer, n);
    int status = pclose(pipe);
    o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream in(o.output);
    for (std::string line; std::getline(in, line);)
        o.lines.push_back(line);
    return o;
}

}  // namespace ws::test
