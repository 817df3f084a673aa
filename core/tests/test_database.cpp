#include "core/tests/test_database.h"

#include <atomic>
#include <unistd.h>

namespace velmora::testing {

std::unique_ptr<db::Connection> connectToTestServer(const std::string& database) {
    auto connection = std::make_unique<db::Connection>();
    connection->setSettings(db::ConnectionSettings::load());
    connection->setDatabase(database);
    connection->open();
    return connection;
}

ScratchDatabase::ScratchDatabase(const std::string& label) {
    static std::atomic<int> counter{0};
    name_ = "t_" + std::to_string(getpid()) + "_" + std::to_string(++counter) + "_" + label;
    connectToTestServer()->execute("create database `" + name_ + "` character set utf8");
}

ScratchDatabase::~ScratchDatabase() {
    try {
        connectToTestServer()->execute("drop database if exists `" + name_ + "`");
    } catch (...) {
        // The server may already be gone at the end of a failed run; nothing to clean then.
    }
}

} // namespace velmora::testing
