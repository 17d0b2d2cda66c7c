/*
 * Command-line tool that bakes a content folder into an assets folder and repeats only the jobs
 * whose baker, inputs or outputs have changed. The constructor lists the sources, and Run turns
 * them into orders, which several threads fill by reusing the last record or running the baker.
 * The new records then decide which files in the assets folder may stay, and are written as the
 * ledger for the next run. A failed job leaves no record, which makes it run again and the whole
 * run count as failed.
 */
#include "bake/baker.h"
#include "engine/base/content.h"
#include "engine/base/strings.h"

#include <fmt/format.h>

#include <atomic>
#include <fstream>
#include <thread>

namespace quellora {
namespace {

namespace fs = std::filesystem;

/// Bakes what has changed. A ledger beside the assets folder holds each job's version, inputs and outputs.
class Bakery {
public:
    // The parameter has been moved from when the ledger's path is made, hence `this->assets`. The
    // member has to stay declared before `ledgerPath`.
    Bakery(const fs::path& content, fs::path assets, const fs::path& fallback)
        : sources{content, fallback, {}}, assets(std::move(assets)), ledgerPath(this->assets.string() + ".ledger") {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(content)) {
            if (entry.is_regular_file())
                sources.files.push_back(entry.path().lexically_relative(content).generic_string());
        }
        // Directory order is not fixed. Sorting keeps it from changing the stamps of listings.
        std::sort(sources.files.begin(), sources.files.end());
        fs::create_directories(this->assets);
    }

    bool Run() {
        // Without a readable ledger this is empty Data, so there are no earlier records to reuse.
        const Data ledger = Data::FromBinary(ReadFile(ledgerPath).value_or("")).value_or(Data());
        std::vector<Order> orders = ListOrders();
        std::atomic<std::size_t> next = 0;
        {
            // The hardware count may be 0 when it is unknown, so at least one worker is made. The
            // threads join at the end of this block, before the records are read.
            std::vector<std::jthread> workers(std::max(1u, std::thread::hardware_concurrency()));
            for (std::jthread& worker : workers) {
                worker = std::jthread([&] {
                    // The atomic counter gives each index to one worker, which writes to that
                    // order alone. The orders and ledger thus need no lock.
                    for (std::size_t index; (index = next++) < orders.size();)
                        Fill(orders[index], ledger[orders[index].source]);
                });
            }
        }
        Data newLedger = Data::Map();
        for (Order& order : orders) {
            if (!order.record.IsNull()) newLedger.Append(order.source, std::move(order.record));
        }
        RemoveLeftovers(newLedger);
        std::ofstream(ledgerPath, std::ios::binary) << newLedger.ToBinary();
        // Failed orders were not appended, so with 10 orders and one failure 9 is not 10 and the
        // run fails.
        return newLedger.Size() == orders.size();
    }

private:
    struct Order {
        std::string source;
        const Baker* baker;
        /// Null when the job failed.
        Data record{};
    };

    // One order for each file that has a baker. A gathering baker gets a single order, named "*"
    // and its suffix, at the first of its files; for later ones the insert fails and they are
    // skipped.
    std::vector<Order> ListOrders() const {
        std::vector<Order> orders;
        std::set<const Baker*> gatherers;
        for (const std::string& path : sources.files) {
            const Baker* baker = FindBaker(path);
            if (!baker || (baker->gathers && !gatherers.insert(baker).second)) continue;
            orders.push_back({baker->gathers ? "*" + std::string(baker->suffix) : path, baker});
        }
        return orders;
    }

    // A text that changes when the input does. For a listing it is the names found, so adding or
    // removing a file changes it but editing one does not. For a file it is write time and size,
    // or empty when there is none.
    std::string Stamp(const std::string& input) const {
        if (input.starts_with('*')) return Join(sources.List(input.substr(1)), "|");
        std::error_code missing;
        const fs::path path = sources.Locate(input);
        const auto written = fs::last_write_time(path, missing).time_since_epoch().count();
        return missing ? "" : fmt::format("{} {}", written, fs::file_size(path, missing));
    }

    // The baker and its version, the stamps of the inputs and the presence of the outputs must all
    // agree. What the outputs contain is not looked at.
    bool IsFresh(const Order& order, const Data& record) const {
        const Data& inputs = record["inputs"];
        const Data& outputs = record["outputs"];
        return record["baker"].Text() == Signature(*order.baker) &&
               std::all_of(inputs.begin(), inputs.end(),
                           [&](const Data& input) { return input.Text() == Stamp(input.Key()); }) &&
               std::all_of(outputs.begin(), outputs.end(),
                           [&](const Data& output) { return fs::exists(assets / output.Text()); });
    }

    static std::string Signature(const Baker& baker) { return fmt::format("{} {}", baker.suffix, baker.version); }

    void Fill(Order& order, const Data& lastRecord) const {
        if (IsFresh(order, lastRecord)) {
            // The old record is carried over, since RemoveLeftovers would otherwise delete the
            // outputs of a job that did not need to run.
            order.record = lastRecord;
            return;
        }
        BakeJob job(sources, assets, order.source, order.baker->suffix);
        try {
            order.baker->bake(job);
        } catch (const std::exception& failure) {
            fmt::print(stderr, "error: {}\n", failure.what());
            // The record stays null, and the other orders go on.
            return;
        }
        order.record.Set("baker", Signature(*order.baker));
        Data& inputs = order.record.Set("inputs", Data::Map());
        for (const std::string& input : job.Inputs()) inputs.Append(input, Stamp(input));
        Data& outputs = order.record.Set("outputs", Data::List());
        for (const std::string& output : job.Outputs()) outputs.Append(output);
    }

    // Deletes the files under the assets folder that no record names, including those of sources
    // since removed and of jobs that failed this time.
    void RemoveLeftovers(const Data& ledger) const {
        std::set<fs::path> wanted;
        for (const Data& record : ledger) {
            for (const Data& output : record["outputs"]) wanted.insert(assets / output.Text());
        }
        // Paths are gathered first, so that nothing is deleted while the iterator is still walking
        // the folder.
        std::vector<fs::path> leftovers;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(assets)) {
            if (entry.is_regular_file() && !wanted.contains(entry.path())) leftovers.push_back(entry.path());
        }
        for (const fs::path& path : leftovers) fs::remove(path);
    }

    SourceTree sources;
    fs::path assets;
    fs::path ledgerPath;
};

} // namespace
} // namespace quellora

// Exits with 0 when every order was filled, 1 when a job or the run failed, and 2 for a wrong
// number of arguments.
int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        fmt::print(stderr, "usage: bake CONTENT-FOLDER ASSETS-FOLDER [FOLDER-TO-READ-FROM-TOO]\n");
        return 2;
    }
    try {
        return quellora::Bakery(argv[1], argv[2], argc > 3 ? argv[3] : "").Run() ? 0 : 1;
    } catch (const std::exception& failure) {
        fmt::print(stderr, "error: {}\n", failure.what());
        return 1;
    }
}
