/*
 * Builds an unused name from the file's full path, a tag and the local time to the second, putting
 * each candidate to the caller's check before returning one.
 */
#include "engine/AsideName.h"

#include <ctime>
#include <string>

namespace ws {

std::filesystem::path asideName(const std::filesystem::path& file, std::string_view tag,
                                const std::function<bool(const std::filesystem::path&)>& taken) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string stem = file.string() + "." + std::string(tag) + "-" + stamp;
    std::filesystem::path aside = stem;
    // Each try starts from stem again, so the numbers replace one another instead of piling up as
    // -2-3.
    for (int n = 2; taken(aside); ++n)
        aside = stem + "-" + std::to_string(n);
    return aside;
}

}  // namespace ws
