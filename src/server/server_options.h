// SPDX-License-Identifier: MIT
// The server's command line: `roliquo-server [worker] --db URL --pack DIR [--listen HOST:PORT]
// [--workers N] [--lease SECONDS] [--web DIR]`, its parser and its help text.
#pragma once

#include <string>

struct ServerOptions {
    bool workerOnly = false; // `roliquo-server worker`: verification workers, no HTTP
    bool showHelp = false;
    bool showVersion = false;
    std::string database; // postgresql://USER:PASSWORD@HOST:PORT/DB
    std::string pack;     // the data pack: its maplist.dat, maps, textures, par/ and sets/
    std::string listenHost = "127.0.0.1";
    int listenPort = 8080;
    int workers = 1;       // verification worker processes
    int leaseSeconds = 30; // how long a claim holds before another worker may take the run
    std::string webFolder; // served from / when set
};

constexpr int MaxWorkers = 256;
constexpr int MaxLeaseSeconds = 3600;

// Reads argv[1..]. False with a message naming the offending argument.
bool parseServerOptions(int argc, const char* const* argv, ServerOptions& out, std::string& error);

std::string serverHelp();
