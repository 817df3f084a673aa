#pragma once
// Access to the test server for tests: the test command starts a throwaway server and
// points VELMORA_HOME at it, so the ordinary connection settings find it.

#include "core/db/connection.h"

#include <memory>
#include <string>

namespace velmora::testing {

// An open connection to the test server, optionally on a database.
std::unique_ptr<db::Connection> connectToTestServer(const std::string& database = {});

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
