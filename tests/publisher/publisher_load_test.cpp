#include "engine/platform/data_folder.h"
#include "publisher/publisher_connection.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <iostream>
#include <mutex>
#include <thread>
#include <vector>

namespace quellora::publisher {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

/// Fifty games send their events, a batch of twenty every tenth or fifth of a second each (a game sends one every
/// ten seconds at most), while fourteen
/// clients trickle a byte at a time and two hundred say nothing, each opening a new connection when it loses one.
/// Another asks for the ping page four times a second.
class PublisherLoad : public PublisherConnectionTest {
protected:
    /// In a file, as the game keeps it, each batch waits for the disk, and so for what else the computer writes.
    void Run(std::chrono::seconds duration, bool inFile, std::chrono::milliseconds pause) {
        ServerOptions options;
        if (inFile) options.database = folder.Path() / "publisher.db";
        Start(options);
        const int port = server->Port();
        const auto begin = Clock::now();
        const auto end = begin + duration;
        std::atomic<bool> running = true;
        std::mutex lock;
        std::vector<std::pair<double, double>> batches; // when, how long
        std::vector<double> pings;
        std::atomic<int> failures = 0;
        std::atomic<int> pingFailures = 0;

        std::vector<std::thread> threads;
        for (int client = 0; client < 50; ++client) {
            threads.emplace_back([&, client] {
                TestClient http(port);
                for (int number = 0; Clock::now() < end; ++number) {
                    const std::string body = [&] {
                        std::string text;
                        for (int i = 0; i < 20; ++i) {
                            if (i) text += '\n';
                            text += fmt::format(R"({{"event_name": "shop_open", "client": {}, "batch": {}, )"
                                                R"("index": {}, "pad": "{}"}})",
                                                client, number, i, std::string(200, 'x'));
                        }
                        return text;
                    }();
                    const auto start = Clock::now();
                    const auto answer = http.Post("/api/v1/events", body, "application/x-ndjson");
                    const auto stop = Clock::now();
                    if (!answer || answer->status != 200) {
                        std::cerr << "batch failed: " << (answer ? answer->body : http.failure) << "\n";
                        ++failures;
                        continue;
                    }
                    {
                        const std::lock_guard guard(lock);
                        batches.emplace_back(Milliseconds(start - begin), Milliseconds(stop - start));
                    }
                    std::this_thread::sleep_for(pause);
                }
            });
        }
        threads.emplace_back([&] {
            std::vector<std::unique_ptr<RawConnection>> slow;
            while (running) {
                slow.resize(14);
                for (auto& connection : slow) {
                    if (!connection || connection->ClosedByServer()) {
                        connection = std::make_unique<RawConnection>(port);
                        connection->Send("POST /api/v1/auth/guest/login HTTP/1.1\r\n");
                    }
                    connection->Send("X");
                }
                std::this_thread::sleep_for(100ms);
            }
        });
        threads.emplace_back([&] {
            std::vector<std::unique_ptr<RawConnection>> idle;
            while (running) {
                idle.resize(200);
                for (auto& connection : idle) {
                    if (!connection || connection->ClosedByServer()) connection = std::make_unique<RawConnection>(port);
                }
                std::this_thread::sleep_for(200ms);
            }
        });
        threads.emplace_back([&] {
            std::this_thread::sleep_for(500ms);
            while (Clock::now() < end) {
                const auto start = Clock::now();
                TestClient prober(port);
                const auto answer = prober.Get("/api/v1/games/ping");
                const double took = Milliseconds(Clock::now() - start);
                if (!answer || answer->status != 200) {
                    std::cerr << "ping failed: " << (answer ? answer->body : prober.failure) << "\n";
                    ++pingFailures;
                }
                {
                    const std::lock_guard guard(lock);
                    pings.push_back(took);
                }
                std::this_thread::sleep_for(250ms);
            }
        });
        std::this_thread::sleep_until(end);
        running = false;
        for (std::thread& thread : threads) thread.join();

        const double half = Milliseconds(duration) / 2;
        std::vector<double> first, last;
        for (const auto& [when, took] : batches) (when < half ? first : last).push_back(took);
        const double worstPing = pings.empty() ? 0 : *std::max_element(pings.begin(), pings.end());
        std::int64_t events = 0;
        if (inFile) {
            server->Stop();
            sqlite3* database = nullptr;
            sqlite3_open(options.database.string().c_str(), &database);
            sqlite3_exec(
                database, "SELECT COUNT(*) FROM events",
                [](void* count, int, char** values, char**) {
                    *static_cast<std::int64_t*>(count) = std::stoll(values[0]);
                    return 0;
                },
                &events, nullptr);
            sqlite3_close(database);
        } else {
            events = static_cast<std::int64_t>(server->Events().size());
        }
        std::cout << fmt::format(
            "{} s: {} batches ({} events stored), median {:.2f} ms in the first half and {:.2f} ms "
            "in the second; {} pings, median {:.2f} ms, worst {:.2f} ms; {} batches and {} pings failed\n",
            duration.count(), batches.size(), events, Median(first), Median(last), pings.size(), Median(pings),
            worstPing, failures.load(), pingFailures.load());
        EXPECT_EQ(events, static_cast<std::int64_t>(batches.size()) * 20);
        EXPECT_LT(Median(last), Median(first) * 1.5);
        EXPECT_LT(worstPing, 100);
        EXPECT_EQ(failures, 0);
        EXPECT_EQ(pingFailures, 0);
    }

    DataFolder folder;
};

TEST_F(PublisherLoad, EventsKeepTheirPaceBesideSlowAndSilentClients) { Run(std::chrono::seconds(10), false, 200ms); }

/// The whole load, two minutes with the store in a file: --gtest_also_run_disabled_tests
/// --gtest_filter='PublisherLoad.*TwoMinutes'.
TEST_F(PublisherLoad, DISABLED_TwoMinutes) { Run(std::chrono::seconds(120), true, 100ms); }

} // namespace
} // namespace quellora::publisher
