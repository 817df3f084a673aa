#pragma once
// Access to the test server for tests: the test command starts a throwaway server and
// points VELMORA_HOME at it, so the ordinary connection settings find it. Each test
// executable works in its own global and working database on that server (see
// useOwnDatabases), so executables can run side by side.

#include "core/db/connection.h"

#include <memory>
#include <string>
#include <string_view>

namespace velmora::testing {

// An open connection to the test server, optionally on a database. Asking for the
// default global database is a fault of the test: it fails and throws.
std::unique_ptr<db::Connection> connectToTestServer(const std::string& database = {});

// The part of the database names that belongs to one test executable: its file name with
// every character other than a letter or digit turned into "_" ("cli_test").
std::string executableTag(std::string_view executablePath);

// Points this process (and the programs it starts) at a global database and a working
// database of its own, "tg_<tag>" and "tw_<tag>", through VELMORA_GLOBAL_DATABASE and
// VELMORA_WORKING_DATABASE, and registers a check that fails the run when the default
// global database exists on the test server at its end. Stops the process when the
// default global database would still be used. The test mains call it before any test.
void useOwnDatabases(std::string_view executablePath);

// A database that exists for the lifetime of the object and is dropped afterwards.
// Its name is unique within the test run ("t_<pid>_<n>_<label>").
class ScratchDatabase {
  public:
    explicit ScratchDatabase(const std::string& label = "db");
    ~ScratchDatabase();
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;

    const std::string& name() const { return name_; }
    // A fresh connection whose current database is this one.
    std::unique_ptr<db::Connection> connect() const { return connectToTestServer(name_); }

  private:
    std::string name_;
};

} // namespace velmora::testing
