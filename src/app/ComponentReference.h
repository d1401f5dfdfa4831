// The reference of every registered component and record type: its fields (type, default,
// required or optional, meaning) and operations (arguments), as `wildshot types` prints it and as
// docs/components.md holds it.
#pragma once

#include <string>

namespace ws {

class Registry;

// Every type, or only `only` when given. Markdown is the form of docs/components.md. An unknown
// type name gives false with one line in error.
bool describeTypes(const Registry& registry, const std::string& only, bool markdown, std::string& out,
                   std::string& error);

}  // namespace ws
