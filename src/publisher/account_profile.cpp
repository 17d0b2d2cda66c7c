#include "publisher/account_store.h"
#include "publisher/gate_limits.h"

#include <fmt/format.h>
#include <httplib.h>
#include <sqlite3.h>

#include <array>

namespace quellora::publisher {
using namespace accounts;
namespace {

/// Uploads that an account keeps beside the picture of its profile; older ones go as new ones come.
constexpr int kPicturesKept = 3;
/// Uploads that a client makes before each further one waits: a guest is free to make, so the quota of an account
/// alone would let one program fill the disk through new guests.
constexpr int kFreeUploadsPerClient = 20;

bool IsPicture(const std::string& bytes) {
    return bytes.rfind("\x89PNG\r\n\x1a\n", 0) == 0 || bytes.rfind("\xFF\xD8\xFF", 0) == 0;
}

} // namespace

Data AccountEndpoints::Impl::Profile(const httplib::Request& request) {
    const Row token = RequireBearer(request);
    RefuseBanned(token["user_id"].AsInt64());
    return UserJson(token["user_id"].AsInt64());
}

Data AccountEndpoints::Impl::UpdateProfile(const httplib::Request& request, const Data& body) {
    const Row token = RequireBearer(request);
    const std::int64_t userId = token["user_id"].AsInt64();
    RefuseBanned(userId);
    // Each column by its own fixed statement: no name from the request reaches the SQL text.
    static const std::vector<std::pair<const char*, const char*>> columns = {
        {"nickname", "UPDATE users SET nickname = ? WHERE id = ?"},
        {"date_of_birth", "UPDATE users SET date_of_birth = ? WHERE id = ?"},
        {"gender", "UPDATE users SET gender = ? WHERE id = ?"},
        {"picture_url", "UPDATE users SET picture_url = ? WHERE id = ?"},
        {"language", "UPDATE users SET language = ? WHERE id = ?"},
        {"country", "UPDATE users SET country = ? WHERE id = ?"},
        {"currency", "UPDATE users SET currency = ? WHERE id = ?"}};
    static const std::vector<std::pair<const char*, std::size_t>> limits = {
        {"nickname", 64}, {"date_of_birth", 32}, {"gender", 16},  {"picture_url", 2048},
        {"language", 16}, {"country", 16},       {"currency", 16}};
    for (const auto& [name, limit] : limits) CheckLength(body, name, limit);
    for (const auto& [name, sql] : columns) {
        if (const Data* value = body.Find(name); value && value->IsString()) Query(sql, {*value, userId});
    }
    return UserJson(userId);
}

Data AccountEndpoints::Impl::ProfileOptions() {
    const auto list = [](std::initializer_list<std::array<const char*, 3>> items) {
        Data choices = Data::List();
        for (const auto& [code, native, english] : items) {
            Data choice = Data::Map();
            choice.Set("iso_code", code);
            choice.Set("native_name", native);
            choice.Set("english_name", english);
            choices.Append(choice);
        }
        return choices;
    };
    Data options = Data::Map();
    options.Set("countries", list({{"ID", "Indonesia", "Indonesia"},
                                   {"VN", "Việt Nam", "Vietnam"},
                                   {"TH", "ประเทศไทย", "Thailand"},
                                   {"SG", "Singapore", "Singapore"},
                                   {"US", "United States", "United States"}}));
    options.Set("languages", list({{"en", "English", "English"},
                                   {"id", "Bahasa Indonesia", "Indonesian"},
                                   {"vi", "Tiếng Việt", "Vietnamese"}}));
    options.Set("currencies", list({{"IDR", "Rupiah", "Indonesian rupiah"},
                                    {"VND", "Đồng", "Vietnamese dong"},
                                    {"THB", "บาท", "Thai baht"},
                                    {"SGD", "Singapore Dollar", "Singapore dollar"},
                                    {"USD", "US Dollar", "US dollar"}}));
    return options;
}

void AccountEndpoints::Impl::NamePictures() {
    // A picture's address is its name, which only the uploader learns; an older store counted them instead.
    sqlite3_exec(database, "ALTER TABLE pictures ADD COLUMN name TEXT", nullptr, nullptr, nullptr);
    sqlite3_exec(database, "CREATE UNIQUE INDEX IF NOT EXISTS pictures_name ON pictures (name)", nullptr, nullptr,
                 nullptr);
    Locked([this] {
        for (const Row& row : Query("SELECT id FROM pictures WHERE name IS NULL")) {
            const std::string name = RandomHex(16);
            Query("UPDATE pictures SET name = ? WHERE id = ?", {name, row["id"]});
            const std::string counted = fmt::format("/pictures/{}", row["id"].AsInt64());
            Query("UPDATE users SET picture_url = substr(picture_url, 1, length(picture_url) - length(?1)) || ?2 "
                  "WHERE substr(picture_url, -length(?1)) = ?1",
                  {counted, "/pictures/" + name});
        }
        return Data();
    });
}

Data AccountEndpoints::Impl::UploadPicture(const httplib::Request& request) {
    const Row token = RequireBearer(request);
    if (request.body.size() > kPictureLimit) throw Refusal{400, 2008, "The picture is larger than 4 MiB"};
    if (!IsPicture(request.body)) throw Refusal{400, 2008, "The picture is not a PNG or JPEG picture"};
    const std::string client = ClientKey(request) + "/upload";
    RefuseWhileShut({client});
    throttle.Fail(client, kFreeUploadsPerClient);
    const std::int64_t userId = token["user_id"].AsInt64();
    const std::string name = RandomHex(16);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(database, "INSERT INTO pictures (user_id, bytes, name) VALUES (?, ?, ?)", -1, &insert, nullptr);
    sqlite3_bind_int64(insert, 1, userId);
    sqlite3_bind_blob(insert, 2, request.body.data(), static_cast<int>(request.body.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 3, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(insert);
    sqlite3_finalize(insert);
    // The account's quota: its newest uploads and the picture that its profile shows.
    Query("DELETE FROM pictures WHERE user_id = ?1 AND id NOT IN (SELECT id FROM pictures WHERE user_id = ?1 "
          "ORDER BY id DESC LIMIT ?2) AND name IS NOT COALESCE((SELECT substr(picture_url, -32) FROM users "
          "WHERE id = ?1), '')",
          {userId, static_cast<std::int64_t>(kPicturesKept)});
    Data answer = Data::Map();
    answer.Set("url", fmt::format("{}/pictures/{}", origin(), name));
    return answer;
}

void AccountEndpoints::Impl::ServePicture(const httplib::Request& request, httplib::Response& response) {
    const std::lock_guard guard(lock);
    auto row = One("SELECT bytes FROM pictures WHERE name = ?", {std::string(request.matches[1])});
    if (!row) {
        response.status = 404;
        return;
    }
    const std::string bytes = (*row)["bytes"].Text();
    response.set_content(bytes, bytes.rfind("\x89PNG", 0) == 0 ? "image/png" : "image/jpeg");
}

} // namespace quellora::publisher
