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
    for (const char* name : {"ingame_username", "ingame_server_id", "ingame_role_id"}) CheckLength(body, name, 128);
    const Data* extra = body.Find("extra");
    const std::string extraText = extra && extra->IsMap() ? WriteJson(*extra) : "";
    CheckTextLength(extraText, "extra", 4096);
    static const std::vector<std::pair<const char*, const char*>> columns = {
        {"ingame_username", "UPDATE players SET username = ? WHERE id = ?"},
        {"ingame_server_id", "UPDATE players SET server_id = ? WHERE id = ?"},
        {"ingame_role_id", "UPDATE players SET role_id = ? WHERE id = ?"}};
    for (const auto& [name, sql] : columns) {
        if (const Data* value = body.Find(name); value && value->IsString()) Query(sql, {*value, token["player_id"]});
    }
    if (!extraText.empty()) Query("UPDATE players SET extra = ? WHERE id = ?", {extraText, token["player_id"]});
    return Data::Map();
}

Data AccountEndpoints::Impl::DestroyPlayer(const httplib::Request& request) {
    const Row token = PlayerBearer(request);
    const std::int64_t userId = token["user_id"].AsInt64();
    // The player keeps its id, so that no later player takes it, and nothing else: its progress goes.
    Query(
        "UPDATE players SET deleted = 1, username = NULL, server_id = NULL, role_id = NULL, extra = NULL WHERE id = ?",
        {token["player_id"]});
    Query("DELETE FROM access_tokens WHERE player_id = ?", {token["player_id"]});
    if (One("SELECT id FROM players WHERE user_id = ? AND deleted = 0", {userId})) return Data::Map();
    // The user's last player is gone, and the user with it: its ways of signing in, its tokens, its pictures and
    // its pending codes are deleted, and of the user only the id is kept, so that no later user takes it.
    std::vector<Data> addresses;
    for (const Row& row : Query("SELECT subject FROM credentials WHERE user_id = ? AND provider = 'email' UNION "
                                "SELECT email FROM users WHERE id = ? AND email IS NOT NULL",
                                {userId, userId}))
        addresses.push_back(row["subject"]);
    for (const Data& address : addresses) {
        Query("DELETE FROM verifications WHERE target = ?", {address});
        Query("DELETE FROM outbox WHERE recipient = ?", {address});
    }
    Query("DELETE FROM verifications WHERE user_id = ? AND purpose = 'link'", {userId});
    Query("DELETE FROM social_codes WHERE EXISTS (SELECT 1 FROM credentials WHERE user_id = ? AND credentials.provider "
          "= social_codes.provider AND credentials.subject = social_codes.subject)",
          {userId});
    Query("DELETE FROM credentials WHERE user_id = ?", {userId});
    RevokeTokens(userId);
    Query("DELETE FROM pictures WHERE user_id = ?", {userId});
    Query("UPDATE users SET nickname = NULL, email = NULL, phone = NULL, picture_url = NULL, date_of_birth = NULL, "
          "gender = NULL, language = NULL, country = NULL, currency = NULL, reg_extra = NULL WHERE id = ?",
          {userId});
    return Data::Map();
}

} // namespace quellora::publisher
