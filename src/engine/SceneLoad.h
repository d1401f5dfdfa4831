// A scene being read in the background. The switch to it happens on the main thread, at the end of
// the first frame after the file is read.
#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace ws {

class SceneLoad {
public:
    const std::string& sceneName() const { return name_; }
    bool isDone() const { return done_; }
    // 0.9 while reading (as far as a loading bar can know), 1 once the scene is in place.
    float progress() const { return done_ ? 1.0f : 0.9f; }

private:
    friend class Runtime;
    struct Parsed {
        std::shared_ptr<const nlohmann::json> doc;
        std::string error;
    };
    std::string name_;
    std::future<Parsed> parsed_;
    std::uint64_t requestedInFrame_ = 0;
    bool done_ = false;
};

}  // namespace ws
