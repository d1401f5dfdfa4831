// The local stand-in for the advertising service: it shows nothing, but writes down every request the
// game makes, in order, so that tests and scenario scripts can check which placements asked for what.
//
// Request kinds, as scripts write them after `expect ad KIND [POSITION]`:
//   init                   the service was initialised
//   banner                 a standard banner at a position
//   adaptive-banner        an adaptive banner at a position
//   hide-banner            hide whatever banner is showing
//   mrec                   a medium rectangle at a position
//   hide-mrec              hide whatever medium rectangle is showing
//   interstitial           an interstitial
//   app-open               an app-open advertisement
//   rewarded               a rewarded video
//   rewarded-interstitial  a rewarded interstitial
// Positions: top, top-left, top-right, bottom, bottom-left, bottom-right.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ws {

enum class AdPosition { Top, TopLeft, TopRight, Bottom, BottomLeft, BottomRight };
enum class BannerType { Standard, Adaptive };

// "top", "top-left", ...; the names scripts use.
const char* adPositionName(AdPosition position);
std::optional<AdPosition> parseAdPosition(std::string_view name);

struct AdRequest {
    std::string kind;      // one of the kinds above
    std::string position;  // a position name; empty for kinds without one
    std::string detail;    // "not ready" for a rewarded show with nothing loaded, else empty

    bool operator==(const AdRequest&) const = default;
};

struct ShownBanner {
    AdPosition position;
    BannerType type;
    bool operator==(const ShownBanner&) const = default;
};

class AdService {
public:
    void initialize();
    bool initialized() const { return initialized_; }

    void showBanner(AdPosition position, BannerType type);
    void hideBanner();
    void showMRec(AdPosition position);
    void hideMRec();
    void showInterstitial();
    void showAppOpen();

    // The game grants its reward as soon as one is ready, then shows it; no completion handler.
    bool isRewardedReady() const { return rewardedReady_; }
    void showRewarded();
    bool isRewardedInterstitialReady() const { return rewardedInterstitialReady_; }
    void showRewardedInterstitial();

    // Settings: whether a rewarded video or rewarded interstitial is loaded (both are by default).
    void setRewardedReady(bool ready) { rewardedReady_ = ready; }
    void setRewardedInterstitialReady(bool ready) { rewardedInterstitialReady_ = ready; }

    // The latest requests since the last clear(), oldest first: at least the last kRecentRequests,
    // so that a game left running for days keeps a bounded history.
    static constexpr std::size_t kRecentRequests = 1000;
    const std::vector<AdRequest>& requests() const { return requests_; }
    void clear();
    // Some request of the kind since the last clear(), however long ago, at the position when one
    // is given; and how many of the kind.
    bool requested(std::string_view kind, std::optional<AdPosition> position = std::nullopt) const;
    int count(std::string_view kind) const;

    // What is on screen now: banners shown since the last hide, the medium rectangle if any.
    const std::vector<ShownBanner>& shownBanners() const { return banners_; }
    std::optional<AdPosition> shownMRec() const { return mrec_; }

private:
    void record(std::string kind, std::optional<AdPosition> position = std::nullopt, std::string detail = {});

    bool initialized_ = false;
    bool rewardedReady_ = true;
    bool rewardedInterstitialReady_ = true;
    std::vector<AdRequest> requests_;
    std::map<std::string, int, std::less<>> counts_;        // per kind
    std::set<std::pair<std::string, std::string>> placed_;  // kind and position
    std::vector<ShownBanner> banners_;
    std::optional<AdPosition> mrec_;
};

}  // namespace ws
