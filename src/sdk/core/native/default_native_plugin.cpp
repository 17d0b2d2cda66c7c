#include "sdk/core/native/default_native_plugin.h"

#include "engine/base/json.h"
#include "engine/base/services.h"
#include "engine/platform/preferences.h"
#include "sdk/accounts/ui/date_picker_dialog.h"
#include "sdk/core/tasks.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace quellora::velkor {
namespace {

bool SameKey(const NativeAccount& a, const NativeAccount& b) {
    return a.PlayerId == b.PlayerId && a.GameId == b.GameId;
}

std::int64_t NowMs() { return TaskLoop::Current().UtcNowMs(); }

} // namespace

std::string NativeEvent::ToJson() const {
    Data row = Data::Map();
    row.Set("id", Id);
    row.Set("eventJson", EventJson);
    row.Set("createdAt", CreatedAt);
    return WriteJson(row);
}

std::optional<NativeEvent> NativeEvent::FromJson(std::string_view line) {
    const std::optional<Data> row = ParseJson(line);
    if (!row || !row->IsMap()) return std::nullopt;
    const Data& id = (*row)["id"];
    const Data& event = (*row)["eventJson"];
    if (id.GetKind() != Data::Kind::Int || event.IsNull()) return std::nullopt;
    NativeEvent result;
    result.Id = id.AsInt64();
    // A row written with the event as JSON rather than as its text reads back as the text.
    result.EventJson = event.IsString() ? event.Text() : WriteJson(event);
    result.CreatedAt = (*row)["createdAt"].AsInt64();
    return result;
}

std::string AccountsToJson(const std::vector<NativeAccount>& accounts) {
    Data list = Data::List();
    for (const NativeAccount& account : accounts) {
        Data row = Data::Map();
        row.Set("playerId", account.PlayerId);
        row.Set("gameId", account.GameId);
        row.Set("rawData", account.RawData);
        row.Set("lastUpdated", account.LastUpdated);
        list.Append(std::move(row));
    }
    return WriteJson(list);
}

std::optional<std::vector<NativeAccount>> AccountsFromJson(std::string_view text) {
    if (text.empty()) return std::vector<NativeAccount>{};
    const std::optional<Data> list = ParseJson(text);
    if (!list) return std::nullopt;
    if (list->IsNull()) return std::vector<NativeAccount>{};
    if (!list->IsList()) return std::nullopt;
    std::vector<NativeAccount> accounts;
    for (const Data& row : *list) {
        if (!row.IsMap()) return std::nullopt;
        accounts.push_back(
            {row["playerId"].AsInt64(), row["gameId"].AsInt64(), row["rawData"].Text(), row["lastUpdated"].AsInt64()});
    }
    return accounts;
}

DefaultNativePlugin::DefaultNativePlugin(std::filesystem::path dataFolder, ProtectedStorage storage)
    : _eventStorePath(dataFolder / kEventFile), _storage(std::move(storage)) {
    LoadEventStore();
}

void DefaultNativePlugin::LoadEventStore() {
    std::ifstream in(_eventStorePath, std::ios::binary);
    if (in) {
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        _fileNeedsNewLine = !text.empty() && text.back() != '\n';
        std::istringstream lines(text);
        std::string line;
        int skipped = 0;
        while (std::getline(lines, line)) {
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            // One line that cannot be read, such as an append cut short, costs that line alone.
            const std::optional<NativeEvent> row = NativeEvent::FromJson(line);
            if (!row) {
                ++skipped;
                continue;
            }
            _eventStore.push_back(*row);
            _nextId = std::max(_nextId, row->Id + 1);
        }
        if (skipped > 0) _log.Warning(std::to_string(skipped) + " unreadable event rows skipped", "LoadEventStore");
    }

    Preferences& preferences = Service<Preferences>();
    const std::string blob = preferences.GetString(kOldEventsKey);
    if (blob.empty() || blob == "[]") return;
    const std::optional<Data> list = ParseJson(blob);
    if (!list || !list->IsList()) return;
    for (const Data& text : *list) {
        _eventStore.push_back({_nextId++, text.IsString() ? text.Text() : WriteJson(text), NowMs()});
    }
    if (RewriteFile()) preferences.DeleteKey(kOldEventsKey);
}

bool DefaultNativePlugin::RewriteFile() {
    std::string text;
    for (const NativeEvent& row : _eventStore) text += row.ToJson() + "\n";
    std::error_code error;
    std::filesystem::create_directories(_eventStorePath.parent_path(), error);
    const std::filesystem::path temporary = _eventStorePath.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) return false;
    }
    std::filesystem::rename(temporary, _eventStorePath, error);
    if (error) return false;
    _fileNeedsNewLine = false;
    return true;
}

void DefaultNativePlugin::GetEvents(std::function<void(std::vector<std::string>)> callback) {
    std::vector<std::string> texts;
    const std::optional<Data> list = ParseJson(Service<Preferences>().GetString(kOldEventsKey, "[]"));
    if (list && list->IsList()) {
        for (const Data& text : *list) texts.push_back(text.IsString() ? text.Text() : WriteJson(text));
    }
    callback(std::move(texts));
}

void DefaultNativePlugin::DeleteEvents() { Service<Preferences>().DeleteKey(kOldEventsKey); }

void DefaultNativePlugin::InsertEvent(const std::string& eventJson) {
    NativeEvent row{_nextId++, eventJson, NowMs()};
    _eventStore.push_back(row);
    std::error_code error;
    std::filesystem::create_directories(_eventStorePath.parent_path(), error);
    std::ofstream out(_eventStorePath, std::ios::binary | std::ios::app);
    if (_fileNeedsNewLine) out << '\n';
    out << row.ToJson() << '\n';
    // A failed append is forgotten: the row stays in memory and the next rewrite stores it.
    if (out.flush()) _fileNeedsNewLine = false;
}

void DefaultNativePlugin::GetEventsBatch(int limit, int offset,
                                         std::function<void(std::vector<NativeEvent>)> callback) {
    std::vector<NativeEvent> batch;
    for (std::size_t i = static_cast<std::size_t>(std::max(0, offset));
         i < _eventStore.size() && static_cast<int>(batch.size()) < limit; ++i) {
        batch.push_back(_eventStore[i]);
    }
    callback(std::move(batch));
}

void DefaultNativePlugin::DeleteEventsByIds(const std::vector<std::int64_t>& ids, std::function<void(int)> callback) {
    const std::size_t before = _eventStore.size();
    std::erase_if(_eventStore,
                  [&ids](const NativeEvent& row) { return std::find(ids.begin(), ids.end(), row.Id) != ids.end(); });
    const int removed = static_cast<int>(before - _eventStore.size());
    RewriteFile();
    callback(removed);
}

void DefaultNativePlugin::GetEventCount(std::function<void(int)> callback) {
    callback(static_cast<int>(_eventStore.size()));
}

void DefaultNativePlugin::ShowDatePicker(int year, int month, int day, int id) {
    // The desktop has no date dialog of its own: the SDK shows one on its panel.
    DatePickerDialogPresenter::Open(year, month, day, id);
}

void DefaultNativePlugin::CloseDatePicker() { DatePickerDialogPresenter::Close(); }

std::optional<std::vector<NativeAccount>> DefaultNativePlugin::ReadAccounts(std::string& text) {
    text = _storage.Get(kAccountKey).value_or("");
    return AccountsFromJson(text);
}

std::vector<NativeAccount> DefaultNativePlugin::GetAccounts() {
    std::string text;
    std::optional<std::vector<NativeAccount>> accounts = ReadAccounts(text);
    if (!accounts) {
        _log.Error("Failed to parse account container", "GetAccounts");
        return {};
    }
    return *accounts;
}

std::vector<NativeAccount> DefaultNativePlugin::AccountsToChange() {
    std::string text;
    std::optional<std::vector<NativeAccount>> accounts = ReadAccounts(text);
    if (accounts) return *accounts;
    _log.Error("Failed to parse account container", "AccountsToChange");
    if (!_storage.Set(kAccountBackupKey, text)) {
        // Overwriting now would lose the only copy.
        throw std::runtime_error("The unreadable account list could not be kept aside");
    }
    return {};
}

void DefaultNativePlugin::WriteAccounts(const std::vector<NativeAccount>& accounts) {
    if (!_storage.Set(kAccountKey, AccountsToJson(accounts))) {
        throw std::runtime_error("The account list could not be written");
    }
}

void DefaultNativePlugin::PutAccount(NativeAccount account) {
    std::vector<NativeAccount> accounts = AccountsToChange();
    std::erase_if(accounts, [&](const NativeAccount& stored) { return SameKey(stored, account); });
    account.LastUpdated = NowMs();
    accounts.push_back(std::move(account));
    WriteAccounts(accounts);
}

int DefaultNativePlugin::DeleteAccount(const NativeAccount& account) {
    std::vector<NativeAccount> accounts = AccountsToChange();
    std::erase_if(accounts, [&](const NativeAccount& stored) { return SameKey(stored, account); });
    WriteAccounts(accounts);
    return 1;
}

} // namespace quellora::velkor
