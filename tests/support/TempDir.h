// A temporary folder for one test, removed afterwards, with a helper to write files into it.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace ws::test {

// Gives a test its own folder under the system's temporary directory for as long as the object
// lives, and write() fills it with files by relative path.
class TempDir {
public:
    TempDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("wildshot-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload reports failure without throwing, so a failed removal cannot
        // throw out of the destructor.
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the same folder a second time.
    TempDir(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path write(const std::string& relative, const std::string& text) const {
        std::filesystem::path file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        return file;
    }

private:
    std::filesystem::path path_;
};

}  // namespace ws::test
