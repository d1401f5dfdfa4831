// Names for the cases of a table test, made from the row's values, so every case keeps its name from
// run to run (printed as a value, a row of pointers is raw bytes that change with every run).
#pragma once

#include <initializer_list>
#include <string>

namespace ws::test {

// The parts joined by "_", each kept to ASCII letters and digits: any run of other characters is one
// "_", a leading minus sign reads "minus" and an empty part "none".
inline std::string rowName(std::initializer_list<std::string> parts) {
    std::string name;
    for (const std::string& part : parts) {
        std::string word;
        for (size_t i = 0; i < part.size(); ++i) {
            const char c = part[i];
            const bool digitNext = i + 1 < part.size() && part[i + 1] >= '0' && part[i + 1] <= '9';
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
                word += c;
            else if (c == '-' && digitNext && (word.empty() || word.back() == '_'))
                word += "minus";
            else if (!word.empty() && word.back() != '_')
                word += '_';
        }
        while (!word.empty() && word.back() == '_')
            word.pop_back();
        name += (name.empty() ? "" : "_") + (word.empty() ? std::string("none") : word);
    }
    return name;
}

}  // namespace ws::test
