#include "publisher/account_store.h"

#include <httplib.h>

namespace quellora::publisher {
using namespace accounts;

AccountEndpoints::Impl::Row AccountEndpoints::Impl::PlayerBearer(const httplib::Request& request) {
    const Row token = RequireBearer(request);
    if (token["player_id"].IsNull()) throw Refusal{400, 3003, "The token has no player"};
    RefuseBanned(token["user_id"].AsInt64());
    return token;
}

Data AccountEndpoints::Impl::SyncPlayer(const httplib::Request& request, const Data& body) {
    const Row token = PlayerBearer(request);
    static const std::vector<std::pair<const char*, const char*>> columns = {
        {"ingame_username", "UPDATE players SET username = ? WHERE id = ?"},
        {"ingame_server_id", "UPDATE players SET server_id = ? WHERE id = ?"},
        {"ingame_role_id", "UPDATE players SET role_id = ? WHERE id = ?"}};
    for (const auto& [name, sql] : columns) {
        if (const Data* value = body.Find(name); value && value->IsString()) Query(sql, {*value, token["player_id"]});
    }
    if (const Data* extra = body.Find("extra"); extra && extra->IsMap())
        Query("UPDATE players SET extra = ? WHERE id = ?", {WriteJson(*extra), token["player_id"]});
    return Data::Map();
}

Data AccountEndpoints::Impl::DestroyPlayer(const httplib::Request& request) {
    const Row token = PlayerBearer(request);
    Query("UPDATE players SET deleted = 1 WHERE id = ?", {token["player_id"]});
    return Data::Map();
}

} // namespace quellora::publisher
