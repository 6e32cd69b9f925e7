// SPDX-License-Identifier: MIT
// Parsing the server's command line; every number is bounded and every option named once.
#include "server/server_options.h"

#include <charconv>
#include <string_view>

namespace {

bool parseBoundedInt(std::string_view text, int low, int high, int& out)
{
    int value = 0;
    auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (failure != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return false;
    out = value;
    return true;
}

bool parseListen(std::string_view text, ServerOptions& out)
{
    size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0)
        return false;
    out.listenHost = std::string(text.substr(0, colon));
    return parseBoundedInt(text.substr(colon + 1), 0, 65535, out.listenPort);
}

bool applyOption(std::string_view name, std::string_view value, ServerOptions& out, std::string& error)
{
    if (name == "--db")
        out.database = value;
    else if (name == "--pack")
        out.pack = value;
    else if (name == "--web")
        out.webFolder = value;
    else if (name == "--listen") {
        if (!parseListen(value, out)) {
            error = "--listen wants HOST:PORT, not \"" + std::string(value) + "\"";
            return false;
        }
    } else if (name == "--workers") {
        if (!parseBoundedInt(value, 0, MaxWorkers, out.workers)) {
            error = "--workers wants a number from 0 to " + std::to_string(MaxWorkers);
            return false;
        }
    } else if (name == "--lease") {
        if (!parseBoundedInt(value, 1, MaxLeaseSeconds, out.leaseSeconds)) {
            error = "--lease wants a number of seconds from 1 to " + std::to_string(MaxLeaseSeconds);
            return false;
        }
    }
    return true;
}

bool isOption(std::string_view name)
{
    for (std::string_view known : {"--db", "--pack", "--web", "--listen", "--workers", "--lease"})
        if (name == known)
            return true;
    return false;
}

} // namespace

bool parseServerOptions(int argc, const char* const* argv, ServerOptions& out, std::string& error)
{
    int i = 1;
    if (argc > 1 && std::string_view(argv[1]) == "worker") {
        out.workerOnly = true;
        ++i;
    }
    for (; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            out.showHelp = true;
            return true;
        }
        if (arg == "--version") {
            out.showVersion = true;
            return true;
        }
        std::string_view name = arg, value;
        if (!isOption(arg.substr(0, arg.find('=')))) {
            error = "unknown option \"" + std::string(arg) + "\"";
            return false;
        }
        if (size_t equals = arg.find('='); equals != std::string_view::npos) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
        } else if (i + 1 < argc) {
            value = argv[++i];
        } else {
            error = "\"" + std::string(arg) + "\" wants a value";
            return false;
        }
        if (!applyOption(name, value, out, error))
            return false;
    }
    if (out.database.empty() || out.pack.empty()) {
        error = "--db and --pack are both needed";
        return false;
    }
    if (out.workerOnly && out.workers == 0) {
        error = "worker wants --workers of 1 or more";
        return false;
    }
    return true;
}

std::string serverHelp()
{
    return "usage: roliquo-server --db URL --pack DIR [--listen HOST:PORT] [--workers N] [--lease SECONDS]\n"
           "                      [--web DIR]\n"
           "       roliquo-server worker --db URL --pack DIR [--workers N] [--lease SECONDS]\n"
           "\n"
           "The leaderboard: accepts a run only after re-simulating its replay against the pack's maps.\n"
           "\n"
           "  --db URL           the PostgreSQL database, postgresql://USER:PASSWORD@HOST:PORT/DB\n"
           "  --pack DIR         the data pack (maplist.dat, maps, textures, par/, sets/NAME/)\n"
           "  --listen HOST:PORT where the API listens (default 127.0.0.1:8080; TLS belongs to a proxy)\n"
           "  --workers N        verification worker processes beside the HTTP server (default 1)\n"
           "  --lease SECONDS    how long a worker's claim on a run holds unrenewed (default 30)\n"
           "  --web DIR          also serve the browser build in DIR from /\n"
           "\n"
           "`worker` runs verification workers alone, on any machine with the same pack, against the\n"
           "same database. SIGTERM stops taking work and ends cleanly. See roliquo-server(6).\n";
}
