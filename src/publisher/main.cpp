#include <CLI/CLI.hpp>

#include <chrono>
#include <csignal>
#include <thread>

#include "publisher/publisher_server.h"

using namespace quellora;

namespace {

volatile std::sig_atomic_t stopping = 0;

void StopOnSignal(int) { stopping = 1; }

} // namespace

int main(int argc, char** argv) {
    publisher::ServerOptions options;
    options.database = "publisher.db";
    std::vector<std::string> flags;
    bool memory = false;

    CLI::App commandLine("The publisher's services for the game, on this computer only.", "publisher");
    commandLine.add_option("--port", options.port, "Port on 127.0.0.1; 0 picks a free one")->capture_default_str();
    commandLine.add_option("--database", options.database, "SQLite file that keeps what was received")
        ->capture_default_str();
    commandLine.add_flag("--in-memory", memory, "Keep nothing once the server stops");
    commandLine.add_option("--country", options.country, "Country that the server sees")->capture_default_str();
    commandLine.add_option("--flag", flags, "A remote feature flag, as name=value (the value is sent as a string)")
        ->type_name("NAME=VALUE");
    commandLine.add_flag("--offline-mode", options.offlineMode, "Tell the game to run in offline mode");
    commandLine.add_option("--fail", options.failing, "Answer 500 to this path, such as games/init or events")
        ->type_name("PATH");
    commandLine.add_option("--delay-ms", options.delayMs, "Wait this long before every answer");
    commandLine.add_option("--outbox", options.outboxFile, "File that also gets the codes of the outbox page")
        ->capture_default_str();
    commandLine.add_option("--ban", options.banned, "Refuse this user's sign-ins as banned")->type_name("ID|EMAIL");
    CLI11_PARSE(commandLine, argc, argv);

    if (memory) options.database.clear();
    if (options.outboxFile.empty() && !options.database.empty()) {
        options.outboxFile = options.database.parent_path() / "outbox.txt";
    }
    for (const std::string& flag : flags) {
        const std::size_t equals = flag.find('=');
        if (equals == std::string::npos) {
            fmt::print(stderr, "--flag wants NAME=VALUE, not {}\n", flag);
            return 2;
        }
        options.featureFlags[flag.substr(0, equals)] = flag.substr(equals + 1);
    }

    try {
        publisher::PublisherServer server(options);
        std::signal(SIGINT, StopOnSignal);
        std::signal(SIGTERM, StopOnSignal);
        if (!server.Start()) {
            fmt::print(stderr, "Cannot listen on 127.0.0.1:{}\n", options.port);
            return 1;
        }
        fmt::print("Serving on {}\nThe codes that would have been mailed: {}\n", server.Origin(),
                   server.OutboxAddress());
        std::fflush(stdout);
        while (!stopping) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        server.Stop();
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
    return 0;
}
