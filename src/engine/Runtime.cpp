// The frame loop and scene loading. The order of one frame is written in Runtime.h.
#include "engine/Runtime.h"

#include <algorithm>
#include <cmath>
#include <future>

#include "engine/Content.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/PrefStore.h"
#include "engine/Registry.h"
#include "engine/SceneLoad.h"

namespace ws {

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)), random_(options_.seed) {
    std::filesystem::path db =
        options_.dataDir.empty() ? std::filesystem::path(":memory:") : options_.dataDir / "save.db";
    database_ = std::make_unique<Database>(db);
    prefs_ = std::make_unique<PrefStore>(*database_);
    types_ = options_.types ? options_.types : std::make_shared<const Registry>();
    content_ = std::make_unique<Content>(options_.contentDir, *types_);
    physics_ = std::make_unique<Physics>();
    scene_ = std::make_unique<Scene>(*this);
    physics_->follow(scene_.get());
}

Runtime::~Runtime() {
    log::Scope scope(*log_);
    sequencer_.stopAll();
    physics_->follow(nullptr);
    scene_.reset();
}

void Runtime::step(double realSeconds) {
    log::Scope scope(*log_);
    // 1. Clocks, and calls posted for this frame.
    ++time_.frame_;
    time_.realDelta_ = static_cast<float>(realSeconds);
    time_.realtime_ += realSeconds;
    const double scaled = realSeconds * time_.timeScale_;
    time_.delta_ = static_cast<float>(scaled);
    time_.time_ += scaled;
    if (!posted_.empty()) {
        std::vector<Posted> due;
        std::erase_if(posted_, [&](Posted& p) {
            if (p.frame > time_.frame_) return false;
            due.push_back(std::move(p));
            return true;
        });
        for (auto& p : due)
            p.fn();
    }
    // 2. Starts.
    scene_->runStarts();
    // 3. Fixed steps for the game time gathered.
    time_.fixedAccumulator_ += scaled;
    const double fixed = Time::kFixedStep;
    for (int steps = 0; time_.fixedAccumulator_ >= fixed - 1e-9; ++steps) {
        if (steps == kMaxFixedSteps) {
            // A hitch: catching up all of it would make the next frame longer still. The steps
            // that do not fit are dropped, so the simulation slips behind the game clock.
            time_.fixedAccumulator_ = std::fmod(time_.fixedAccumulator_, fixed);
            if (!slipNoted_) {
                log::warn("A frame needed more than " + std::to_string(kMaxFixedSteps) +
                          " fixed steps; the rest were dropped and game time slipped (said once)");
                slipNoted_ = true;
            }
            break;
        }
        time_.fixedAccumulator_ -= fixed;
        time_.fixedTime_ += fixed;
        time_.inFixedStep_ = true;
        scene_->runFixedUpdates();
        physics_->step(Time::kFixedStep);
        time_.inFixedStep_ = false;
    }
    time_.fixedTime_ = time_.time_ - time_.fixedAccumulator_;
    // 4. Starts of behaviours enabled meanwhile, then updates.
    scene_->runStarts();
    scene_->runUpdates();
    // 5. Timed sequences.
    sequencer_.resumeDue();
    // 6. Destroys.
    scene_->runDestroys();
    // 7. A requested scene load.
    applyPendingLoad();
    // 8. One-frame input.
    input_.endFrame();
}

double Runtime::interpolation() const {
    return std::clamp(time_.fixedAccumulator_ / Time::kFixedStep, 0.0, 1.0);
}

void Runtime::runFrames(int frames, double realSecondsPerFrame) {
    for (int i = 0; i < frames; ++i)
        step(realSecondsPerFrame);
}

void Runtime::post(std::function<void()> fn, int framesLater) {
    posted_.push_back(
        {time_.frame_ + static_cast<std::uint64_t>(framesLater < 1 ? 1 : framesLater), std::move(fn)});
}

void Runtime::setPaused(bool paused) {
    log::Scope scope(*log_);
    for (const auto& o : scene_->objects())
        for (const auto& c : o->components())
            if (c->isActiveAndEnabled()) c->onApplicationPause(paused);
}

int Runtime::sceneCount() const {
    return static_cast<int>(content_->buildOrder().size());
}

bool Runtime::loadScene(const std::string& name) {
    log::Scope scope(*log_);
    if (content_->buildIndexOf(name) < 0) {
        log::error("No scene \"" + name + "\" in the build order");
        return false;
    }
    pendingLoad_ = name;
    return true;
}

bool Runtime::loadScene(int buildIndex) {
    log::Scope scope(*log_);
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        log::error("No scene at build index " + std::to_string(buildIndex));
        return false;
    }
    pendingLoad_ = content_->buildOrder()[static_cast<size_t>(buildIndex)];
    return true;
}

std::shared_ptr<SceneLoad> Runtime::loadSceneAsync(const std::string& name) {
    log::Scope scope(*log_);
    if (content_->buildIndexOf(name) < 0) {
        log::error("No scene \"" + name + "\" in the build order");
        return nullptr;
    }
    auto load = std::make_shared<SceneLoad>();
    load->name_ = name;
    load->requestedInFrame_ = time_.frame_;
    const Content* content = content_.get();
    load->parsed_ = std::async(std::launch::async, [content, name, into = log_] {
        log::Scope logTo(*into);
        SceneLoad::Parsed p;
        p.doc = content->readScene(name, p.error);
        return p;
    });
    pendingAsync_ = load;
    return load;
}

std::shared_ptr<SceneLoad> Runtime::loadSceneAsync(int buildIndex) {
    log::Scope scope(*log_);
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        log::error("No scene at build index " + std::to_string(buildIndex));
        return nullptr;
    }
    return loadSceneAsync(content_->buildOrder()[static_cast<size_t>(buildIndex)]);
}

void Runtime::applyPendingLoad() {
    // A background read never switches in the frame that asked for it, however fast the disk:
    // the scene that asked keeps its frame, and runs repeat whatever the read's speed.
    const bool asyncDue =
        pendingAsync_ && pendingLoad_.empty() && pendingAsync_->requestedInFrame_ < time_.frame_;
    if (asyncDue && waitForBackgroundLoads_) pendingAsync_->parsed_.wait();
    if (asyncDue && pendingAsync_->parsed_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        std::shared_ptr<SceneLoad> load = std::move(pendingAsync_);
        SceneLoad::Parsed parsed = load->parsed_.get();
        if (parsed.doc)
            switchScene(load->name_, *parsed.doc);
        else
            log::error(parsed.error);
        load->done_ = true;
        return;
    }
    if (pendingLoad_.empty()) return;
    std::string name = std::move(pendingLoad_);
    pendingLoad_.clear();
    pendingAsync_.reset();  // a plain load replaces a background one still under way
    readAndSwitch(name);
}

bool Runtime::readAndSwitch(const std::string& name) {
    std::string error;
    std::shared_ptr<const nlohmann::json> doc = content_->readScene(name, error);
    if (!doc) {
        log::error(error);
        return false;
    }
    return switchScene(name, *doc);
}

bool Runtime::switchScene(const std::string& name, const nlohmann::json& doc) {
    // The new scene is made beside the old one, asleep; only when all of it stands does the old
    // scene go (its hooks run), and then the new one wakes. A bad file leaves the old scene running.
    std::string error;
    const bool built = content_->buildScene(*scene_, doc, name, error, [&] {
        physics_->clear();
        scene_->clearForLoad(name, content_->buildIndexOf(name));
    });
    if (!built) log::error(error);
    return built;
}

bool Runtime::loadSceneNow(const std::string& name) {
    log::Scope scope(*log_);
    return readAndSwitch(name);
}

}  // namespace ws
