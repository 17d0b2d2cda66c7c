#include "publisher/account_store.h"

#include <httplib.h>

namespace quellora::publisher {
using namespace accounts;

Data AccountEndpoints::Impl::GuestLogin(const Data& body) {
    const std::string device = Text(body, "device_id");
    if (device.empty()) throw Refusal{400, 3002, "The device id is missing"};
    CheckTextLength(device, "device_id", 128);
    CheckLength(body, "distribution_platform", 32);
    const std::int64_t gameId = GameOf(Text(body, "bundle_id"));
    const std::string subject = device + "@" + std::to_string(gameId);
    std::int64_t userId = 0, credentialId = 0;
    if (auto row =
            One("SELECT * FROM credentials WHERE provider = 'device_id' AND subject = ? AND bound = 0", {subject})) {
        userId = (*row)["user_id"].AsInt64();
        credentialId = (*row)["id"].AsInt64();
    } else {
        userId = Insert("INSERT INTO users (is_guest) VALUES (1)", {});
        credentialId = Insert("INSERT INTO credentials (user_id, provider, subject, display_text) VALUES (?, "
                              "'device_id', ?, ?)",
                              {userId, subject, "Guest " + std::to_string(userId)});
    }
    RefuseBanned(userId);
    return IssueToken(userId, PlayerFor(userId, gameId, true), credentialId, gameId,
                      Text(body, "distribution_platform"));
}

Data AccountEndpoints::Impl::Exchange(const httplib::Request& request, const Data& body) {
    const Row token = RequireBearer(request);
    const std::int64_t userId = token["user_id"].AsInt64();
    RefuseBanned(userId);
    CheckLength(body, "next_distribution_platform", 32);
    const std::int64_t gameId = GameOf(Text(body, "next_bundle_id"));
    return IssueToken(userId, PlayerFor(userId, gameId, Flag(body, "init_player")), token["credential_id"].AsInt64(),
                      gameId, Text(body, "next_distribution_platform"));
}

Data AccountEndpoints::Impl::Bind(const httplib::Request& request, const Data& body) {
    const Row target = RequireBearer(request);
    const std::int64_t targetUser = target["user_id"].AsInt64();
    RefuseBanned(targetUser);
    auto guest = One("SELECT * FROM access_tokens WHERE hash = ? AND expires_at > ?",
                     {TokenHash(Text(body, "guest_token")), NowMs()});
    if (!guest || !IsGuest((*guest)["user_id"].AsInt64())) {
        throw Refusal{400, 3003, "The guest token is not a guest's"};
    }
    const std::int64_t player = BindGuest(*guest, targetUser);
    return IssueToken(targetUser, player, target["credential_id"].AsInt64(), (*guest)["game_id"].AsInt64());
}

} // namespace quellora::publisher
