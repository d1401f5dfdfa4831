// The advertising stand-in: a journal of requests and what would be on screen.
#include "platform/AdService.h"

#include <algorithm>
#include <array>
#include <utility>

namespace ws {
namespace {

// Every request method passes through `record`, which updates a bounded list, a count per kind and
// a set of kind and position pairs. Banner and rectangle calls then also change the on-screen
// state, which is kept apart from that history. This table serves both directions of the name
// conversion, so a new position needs a row here and a larger array size.
constexpr std::array<std::pair<AdPosition, const char*>, 6> kPositions{{
    {AdPosition::Top, "top"},
    {AdPosition::TopLeft, "top-left"},
    {AdPosition::TopRight, "top-right"},
    {AdPosition::Bottom, "bottom"},
    {AdPosition::BottomLeft, "bottom-left"},
    {AdPosition::BottomRight, "bottom-right"},
}};

}  // namespace

const char* adPositionName(AdPosition position) {
    for (const auto& [p, name] : kPositions)
        if (p == position) return name;
    return "";
}

// The match is exact and case-sensitive: "top-left" parses, "Top-Left" gives no value.
std::optional<AdPosition> parseAdPosition(std::string_view name) {
    for (const auto& [p, n] : kPositions)
        if (name == n) return p;
    return std::nullopt;
}

// Trimmed by halves, so that keeping the history bounded costs nothing per request.
void AdService::record(std::string kind, std::optional<AdPosition> position, std::string detail) {
    // With a limit of 1000, the request that finds 2000 entries drops the oldest 1000 and leaves
    // 1001. Counts and placements are not trimmed, so they still cover the dropped requests.
    if (requests_.size() >= 2 * kRecentRequests)
        requests_.erase(requests_.begin(), requests_.begin() + static_cast<std::ptrdiff_t>(kRecentRequests));
    ++counts_[kind];
    // Copies `kind`, so it must stay ahead of the move below. A repeated pair adds nothing to the
    // set.
    placed_.emplace(kind, position ? adPositionName(*position) : "");
    requests_.push_back({std::move(kind), position ? adPositionName(*position) : "", std::move(detail)});
}

// Forgets the history only: banners, the rectangle, readiness and the initialised flag stay.
void AdService::clear() {
    requests_.clear();
    counts_.clear();
    placed_.clear();
}

void AdService::initialize() {
    initialized_ = true;
    record("init");
}

void AdService::showBanner(AdPosition position, BannerType type) {
    record(type == BannerType::Adaptive ? "adaptive-banner" : "banner", position);
    // Banners add up, even at the same position, until `hideBanner` removes them all.
    banners_.push_back({position, type});
}

void AdService::hideBanner() {
    record("hide-banner");
    banners_.clear();
}

void AdService::showMRec(AdPosition position) {
    record("mrec", position);
    // Only one rectangle is held, so a second show replaces the first.
    mrec_ = position;
}

void AdService::hideMRec() {
    record("hide-mrec");
    mrec_.reset();
}

void AdService::showInterstitial() {
    record("interstitial");
}

void AdService::showAppOpen() {
    record("app-open");
}

// A show with nothing loaded is still a request the game made; the service just has nothing to play.
void AdService::showRewarded() {
    // Showing does not use up the loaded video: the flag changes only through its setter.
    record("rewarded", std::nullopt, rewardedReady_ ? "" : "not ready");
}

void AdService::showRewardedInterstitial() {
    record("rewarded-interstitial", std::nullopt, rewardedInterstitialReady_ ? "" : "not ready");
}

bool AdService::requested(std::string_view kind, std::optional<AdPosition> position) const {
    if (!position) return counts_.find(kind) != counts_.end();
    return placed_.count({std::string(kind), adPositionName(*position)}) > 0;
}

int AdService::count(std::string_view kind) const {
    // A lookup with `find` adds no zero entry, which `requested` would take for a request.
    auto found = counts_.find(kind);
    return found == counts_.end() ? 0 : found->second;
}

}  // namespace ws
