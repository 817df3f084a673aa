#pragma once
// How a simulated device service takes the requests waiting in its folder: every regular file
// with the extension, in the order of their names, read whole and removed.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::fiscal::sim {

struct TakenRequest {
    std::filesystem::path path;
    std::string bytes;
};

std::vector<TakenRequest> takeRequests(const std::filesystem::path& folder, std::string_view extension);

} // namespace velmora::fiscal::sim
