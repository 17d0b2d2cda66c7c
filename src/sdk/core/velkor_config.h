#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace quellora {
class Data;
}

namespace quellora::velkor {

/// Where the publisher's services live. They are settings of the run, so that tests and the local server can point
/// the SDK at a port of their own; by default they name the local server's usual port on this machine.
struct VelkorHosts {
    /// The local server's usual address, which the shipped configuration names.
    static constexpr const char* kLocalOrigin = "http://127.0.0.1:47610";

    std::string api = "http://127.0.0.1:47610";
    std::string sandboxApi = "http://127.0.0.1:47610";
    std::string tracker = "http://127.0.0.1:47610";
    /// Base of the country look-up.
    std::string geoIp = "http://127.0.0.1:47610";
    /// Host of the advert placeholder's fallback pictures.
    std::string fallbackPictures = "http://127.0.0.1:47610";
    std::string termsPage = "http://127.0.0.1:47610/terms";
    std::string privacyPage = "http://127.0.0.1:47610/privacy";

    static VelkorHosts& Current();
    /// Every address on one host, as the local server serves them all. Configured addresses on the local server's
    /// usual port move with it, so that a server on another port (as in tests) is the one that the SDK talks to.
    static void PointAllAt(const std::string& origin);
    /// The address as this run wants it: one on the local server's usual port follows `api`.
    static std::string Redirected(const std::string& url);
};

struct IAA {
    struct AdUnitID {
        std::string adUnitID;
    };
    struct AdUnit {
        AdUnitID Android;
        AdUnitID IOS;
    };
    struct AdFormatVelkor {
        AdUnit Interstitial, Rewarded, RewardedInterstitial, Banner, AppOpen, Native;
    };
    std::string Mediation;
    AdFormatVelkor AdFormat;
};

/// The SDK's own section, "velkor".
struct VelkorConfig {
    static std::string DefaultBaseUrl();
    static std::string DefaultSandboxBaseUrl();
    static std::string DefaultTrackerUrl();
    static std::string DefaultAnnouncementBaseUrl() { return DefaultBaseUrl() + "/games/announcements"; }
    static std::string DefaultRewardBaseUrl() { return DefaultBaseUrl() + "/games/rewards"; }
    static std::string DefaultSocialMediaBaseUrl() { return DefaultBaseUrl() + "/games/social-media"; }
    static std::string DefaultCustomerServiceBaseUrl() { return DefaultBaseUrl() + "/games/cs"; }

    std::string TrackerUrl = DefaultTrackerUrl();
    std::string BaseUrl = DefaultBaseUrl();
    std::string AnnouncementBaseUrl = DefaultAnnouncementBaseUrl();
    std::string RewardBaseUrl = DefaultRewardBaseUrl();
    std::string SocialMediaBaseUrl = DefaultSocialMediaBaseUrl();
    std::string CustomerServiceBaseUrl = DefaultCustomerServiceBaseUrl();
    std::string SentryDsnUrl;
    /// The publisher's web site, which the user centre's find-more link opens, and the name that the link shows.
    std::string WebsiteUrl = "https://velkor.games";
    std::string WebsiteName = "velkor.games";
    std::uint32_t TrackerBatchSize = 20;
    std::uint32_t TrackerBatchPeriodMs = 60000;
    std::uint32_t SessionHeartbeatPeriodMs = 60000;
    std::uint32_t SessionTimeoutMs = 900000;
    bool IsSandbox = false;
    std::optional<std::string> Region;
    bool welcomeToastDisabled = false;
    bool isIAAEnabled = false;
    bool IsOfflineFirst = false;
    std::optional<std::map<std::string, bool>> RemoteFeatureFlags;

    /// On only when the map exists, holds the name and maps it to true.
    bool IsFlagOn(const std::string& name) const;
    /// The section as JSON, for the log.
    std::string ToJson() const;
};

template <class Android>
struct PlatformPair {
    std::optional<Android> Android_;
    std::optional<Android> Ios;
};

struct AdjustPlatformConfig {
    std::optional<std::string> AppToken;
    std::string Environment = "sandbox";
    std::map<std::string, std::string> EventMap;
};
struct FacebookPlatformConfig {
    std::optional<std::string> AppId;
    std::optional<std::string> ClientToken;
};
struct FirebasePlatformConfig {
    bool CustomEventDisabled = false;
};

/// The sections `adjust`, `facebook` and `firebase`: a record for each platform, the same for both.
using AdjustAndroidConfig = AdjustPlatformConfig;
using AdjustIosConfig = AdjustPlatformConfig;
using AdjustConfig = PlatformPair<AdjustPlatformConfig>;
using FacebookAndroidConfig = FacebookPlatformConfig;
using FacebookIosConfig = FacebookPlatformConfig;
using FacebookConfig = PlatformPair<FacebookPlatformConfig>;
using FirebaseAndroidConfig = FirebasePlatformConfig;
using FirebaseIosConfig = FirebasePlatformConfig;
using FirebaseConfig = PlatformPair<FirebasePlatformConfig>;

struct CoPublisherConfig {
    std::optional<std::string> CompanyName, CompanyWebsiteUrl, CompanyTermUrl, CompanyPrivacyUrl;
};

/// The whole configuration file, "revazade.json".
struct GlobalConfig {
    static constexpr const char* kFileName = "revazade.json";
    static constexpr int kLoadSeconds = 5;

    std::optional<std::string> ClientId;
    std::int64_t GameID = 0;
    std::optional<AdjustConfig> Adjust;
    std::optional<FacebookConfig> Facebook;
    std::optional<FirebaseConfig> Firebase;
    std::optional<VelkorConfig> Velkor;
    std::optional<CoPublisherConfig> CoPublisher;
    std::optional<IAA> IAA_;

    /// Reads the file; every failure is a `VelkorException` 3002 with the reason.
    static GlobalConfig Load(const std::filesystem::path& file);
    /// Reads the text of a file; the same failures as `Load`.
    static GlobalConfig Parse(std::string bytes);
    /// Fills in what the file left out.
    void ApplyDefaults();
};

/// The settings of the server's `games/init` answer.
struct InitGameResponse {
    struct RemoteConfigs {
        std::optional<IAA> IAA_;
        std::optional<std::map<std::string, std::string>> RemoteFeatureFlags;
    };
    std::string Country;
    std::string IpAddress;
    RemoteConfigs Remote;
    std::optional<std::map<std::string, std::string>> CountryToCurrencyMap;
    bool OfflineMode = false;

    /// Throws what the reader found wrong, naming the member.
    static InitGameResponse FromData(const Data& data);
    static InitGameResponse Offline();
};

/// Reads an ad settings record.
IAA ReadIAA(const Data& data);

} // namespace quellora::velkor
