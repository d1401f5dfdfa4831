// A name beside a damaged file to keep it under, never over an earlier one: FILE.TAG-DATE-TIME,
// then -2, -3... while `taken` says the name is in use.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace ws {

std::filesystem::path asideName(const std::filesystem::path& file, std::string_view tag,
                                const std::function<bool(const std::filesystem::path&)>& taken);

}  // namespace ws
