#include "sdk/core/velkor_config.h"

#include "engine/base/json.h"
#include "sdk/core/json_reader.h"
#include "sdk/core/net/velkor_exception.h"

#include <chrono>
#include <fstream>
#include <sstream>

namespace quellora::velkor {
namespace {

constexpr std::size_t kShortestFile = 7;

VelkorException ConfigError(const std::string& message) { return {VelkorErrorCode::Application, message}; }

template <class Record, class ReadPlatform>
std::optional<PlatformPair<Record>> ReadPair(const JsonReader& file, std::string_view name, ReadPlatform read) {
    const auto section = file.Object(name);
    if (!section) return std::nullopt;
    PlatformPair<Record> pair;
    if (const auto android = section->Object("android")) pair.Android_ = read(*android);
    if (const auto ios = section->Object("ios")) pair.Ios = read(*ios);
    return pair;
}

IAA::AdUnit ReadUnit(const std::optional<JsonReader>& unit) {
    IAA::AdUnit result;
    if (!unit) return result;
    if (const auto android = unit->Object("android")) android->Text("ad_unit_id", result.Android.adUnitID);
    if (const auto ios = unit->Object("ios")) ios->Text("ad_unit_id", result.IOS.adUnitID);
    return result;
}

IAA ReadIAA(const JsonReader& section) {
    IAA iaa;
    section.Text("mediation", iaa.Mediation);
    if (const auto formats = section.Object("ad_formats")) {
        iaa.AdFormat.Interstitial = ReadUnit(formats->Object("interstitial"));
        iaa.AdFormat.Rewarded = ReadUnit(formats->Object("rewarded"));
        iaa.AdFormat.RewardedInterstitial = ReadUnit(formats->Object("rewarded_interstitial"));
        iaa.AdFormat.Banner = ReadUnit(formats->Object("banner"));
        iaa.AdFormat.AppOpen = ReadUnit(formats->Object("app_open"));
        iaa.AdFormat.Native = ReadUnit(formats->Object("native"));
    }
    return iaa;
}

VelkorConfig ReadVelkor(const JsonReader& section) {
    VelkorConfig config;
    section.Text("trackerUrl", config.TrackerUrl);
    section.Text("baseUrl", config.BaseUrl);
    section.Text("announcementBaseUrl", config.AnnouncementBaseUrl);
    section.Text("rewardBaseUrl", config.RewardBaseUrl);
    section.Text("socialMediaBaseUrl", config.SocialMediaBaseUrl);
    section.Text("customerServiceBaseUrl", config.CustomerServiceBaseUrl);
    section.Text("sentryDsnUrl", config.SentryDsnUrl);
    section.Text("websiteUrl", config.WebsiteUrl);
    section.Text("websiteName", config.WebsiteName);
    section.UInt32("trackerBatchSize", config.TrackerBatchSize);
    section.UInt32("trackerBatchPeriodMs", config.TrackerBatchPeriodMs);
    section.UInt32("sessionHeartbeatPeriodMs", config.SessionHeartbeatPeriodMs);
    section.UInt32("sessionTimeoutMs", config.SessionTimeoutMs);
    section.Bool("sandboxEnabled", config.IsSandbox);
    section.Text("region", config.Region);
    section.Bool("welcomeToastDisabled", config.welcomeToastDisabled);
    section.Bool("iaaEnabled", config.isIAAEnabled);
    section.Bool("offlineFirstEnabled", config.IsOfflineFirst);
    section.BoolMap("remoteFeatureFlags", config.RemoteFeatureFlags);
    return config;
}

} // namespace

VelkorHosts& VelkorHosts::Current() {
    static VelkorHosts hosts;
    return hosts;
}

void VelkorHosts::PointAllAt(const std::string& origin) {
    VelkorHosts& hosts = Current();
    hosts.api = hosts.sandboxApi = hosts.tracker = hosts.geoIp = hosts.fallbackPictures = origin;
    hosts.termsPage = origin + "/terms";
    hosts.privacyPage = origin + "/privacy";
}

std::string VelkorHosts::Redirected(const std::string& url) {
    const std::string local = kLocalOrigin;
    const std::string& api = Current().api;
    if (api == local || !url.starts_with(local)) return url;
    if (url.size() > local.size() && url[local.size()] != '/') return url;
    return api + url.substr(local.size());
}

std::string VelkorConfig::DefaultBaseUrl() { return VelkorHosts::Current().api + "/api/v1"; }
std::string VelkorConfig::DefaultSandboxBaseUrl() { return VelkorHosts::Current().sandboxApi + "/api/v1"; }
std::string VelkorConfig::DefaultTrackerUrl() { return VelkorHosts::Current().tracker + "/api/v1"; }

bool VelkorConfig::IsFlagOn(const std::string& name) const {
    if (!RemoteFeatureFlags) return false;
    const auto found = RemoteFeatureFlags->find(name);
    return found != RemoteFeatureFlags->end() && found->second;
}

std::string VelkorConfig::ToJson() const {
    Data data = Data::Map();
    data.Set("trackerUrl", TrackerUrl);
    data.Set("baseUrl", BaseUrl);
    data.Set("announcementBaseUrl", AnnouncementBaseUrl);
    data.Set("rewardBaseUrl", RewardBaseUrl);
    data.Set("socialMediaBaseUrl", SocialMediaBaseUrl);
    data.Set("customerServiceBaseUrl", CustomerServiceBaseUrl);
    data.Set("sentryDsnUrl", SentryDsnUrl);
    data.Set("websiteUrl", WebsiteUrl);
    data.Set("websiteName", WebsiteName);
    data.Set("trackerBatchSize", static_cast<std::int64_t>(TrackerBatchSize));
    data.Set("trackerBatchPeriodMs", static_cast<std::int64_t>(TrackerBatchPeriodMs));
    data.Set("sessionHeartbeatPeriodMs", static_cast<std::int64_t>(SessionHeartbeatPeriodMs));
    data.Set("sessionTimeoutMs", static_cast<std::int64_t>(SessionTimeoutMs));
    data.Set("sandboxEnabled", IsSandbox);
    data.Set("region", Region ? Data(*Region) : Data());
    data.Set("welcomeToastDisabled", welcomeToastDisabled);
    data.Set("iaaEnabled", isIAAEnabled);
    data.Set("offlineFirstEnabled", IsOfflineFirst);
    Data flags = Data::Map();
    if (RemoteFeatureFlags) {
        for (const auto& [name, on] : *RemoteFeatureFlags) flags.Set(name, on);
    }
    data.Set("remoteFeatureFlags", RemoteFeatureFlags ? flags : Data());
    return WriteJson(data);
}

GlobalConfig GlobalConfig::Load(const std::filesystem::path& file) {
    // The read blocks the main thread, so it may take five seconds at most.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kLoadSeconds);
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ConfigError("Failed to load config: cannot open " + file.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (std::chrono::steady_clock::now() > deadline) throw ConfigError("Failed to load config: Timeout");
    if (in.bad()) throw ConfigError("Failed to load config: cannot read " + file.string());
    return Parse(bytes.str());
}

GlobalConfig GlobalConfig::Parse(std::string bytes) {
    if (bytes.size() < kShortestFile) throw ConfigError("Config file is too short");
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.erase(0, 3);
    const std::optional<Data> document = ParseJson(bytes);
    if (!document) throw ConfigError("Failed to parse config: the text is not JSON");
    if (document->IsNull()) throw ConfigError("Failed to parse config: config is null");

    GlobalConfig config;
    try {
        const JsonReader file(*document);
        file.Text("clientId", config.ClientId);
        file.Int64("gameId", config.GameID);
        config.Adjust = ReadPair<AdjustPlatformConfig>(file, "adjust", [](const JsonReader& platform) {
            AdjustPlatformConfig record;
            platform.Text("appToken", record.AppToken);
            platform.Text("environment", record.Environment);
            platform.TextMap("eventMap", record.EventMap);
            return record;
        });
        config.Facebook = ReadPair<FacebookPlatformConfig>(file, "facebook", [](const JsonReader& platform) {
            FacebookPlatformConfig record;
            platform.Text("appId", record.AppId);
            platform.Text("clientToken", record.ClientToken);
            return record;
        });
        config.Firebase = ReadPair<FirebasePlatformConfig>(file, "firebase", [](const JsonReader& platform) {
            FirebasePlatformConfig record;
            platform.Bool("customEventDisabled", record.CustomEventDisabled);
            return record;
        });
        if (const auto velkor = file.Object("velkor")) config.Velkor = ReadVelkor(*velkor);
        if (const auto copublisher = file.Object("copublisher")) {
            CoPublisherConfig record;
            copublisher->Text("companyName", record.CompanyName);
            copublisher->Text("companyWebsiteUrl", record.CompanyWebsiteUrl);
            copublisher->Text("companyTermUrl", record.CompanyTermUrl);
            copublisher->Text("companyPrivacyUrl", record.CompanyPrivacyUrl);
            config.CoPublisher = record;
        }
        if (const auto iaa = file.Object("iaa")) config.IAA_ = ReadIAA(*iaa);
    } catch (const JsonTypeError& error) {
        throw ConfigError(std::string("Failed to parse config: ") + error.what());
    }
    return config;
}

void GlobalConfig::ApplyDefaults() {
    if (!Velkor) Velkor = VelkorConfig{};
    for (std::string* url : {&Velkor->BaseUrl, &Velkor->TrackerUrl, &Velkor->AnnouncementBaseUrl,
                             &Velkor->RewardBaseUrl, &Velkor->SocialMediaBaseUrl, &Velkor->CustomerServiceBaseUrl}) {
        *url = VelkorHosts::Redirected(*url);
    }
    if (!Adjust) Adjust = AdjustConfig{};
    if (Velkor->BaseUrl.empty()) Velkor->BaseUrl = VelkorConfig::DefaultBaseUrl();
    if (Velkor->TrackerUrl.empty()) Velkor->TrackerUrl = VelkorConfig::DefaultTrackerUrl();
    if (Velkor->IsSandbox) Velkor->BaseUrl = VelkorConfig::DefaultSandboxBaseUrl();
    if (!Velkor->RemoteFeatureFlags) Velkor->RemoteFeatureFlags.emplace();
}

IAA ReadIAA(const Data& data) { return ReadIAA(JsonReader(data)); }

InitGameResponse InitGameResponse::FromData(const Data& data) {
    InitGameResponse response;
    const JsonReader reader(data);
    reader.Text("country", response.Country);
    reader.Text("ip_address", response.IpAddress);
    if (const auto remote = reader.Object("remote_configs")) {
        if (const auto iaa = remote->Object("iaa")) response.Remote.IAA_ = ReadIAA(*iaa);
        remote->TextMap("feature_flags", response.Remote.RemoteFeatureFlags);
    }
    reader.TextMap("country_to_currency_map", response.CountryToCurrencyMap);
    reader.Bool("offline_mode", response.OfflineMode);
    return response;
}

InitGameResponse InitGameResponse::Offline() {
    InitGameResponse response;
    response.IpAddress = "0.0.0.0";
    response.Remote.RemoteFeatureFlags.emplace();
    response.OfflineMode = true;
    return response;
}

} // namespace quellora::velkor
