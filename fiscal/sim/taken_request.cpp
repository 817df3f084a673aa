/*
 * Reads each matching file whole and removes it before returning, so no request is taken twice.
 */
#include "fiscal/sim/taken_request.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace velmora::fiscal::sim {

namespace fs = std::filesystem;

std::vector<TakenRequest> takeRequests(const fs::path& folder, std::string_view extension) {
    std::vector<fs::path> paths;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == extension) paths.push_back(entry.path());
    // Sorted because directory order is unspecified; all paths share one folder, so this is name
    // order.
    std::sort(paths.begin(), paths.end());
    std::vector<TakenRequest> taken;
    for (fs::path& path : paths) {
        std::ifstream in(path, std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), {}};
        in.close();
        // Removed right after reading; the extension compared includes its dot, as in ".xml".
        fs::remove(path);
        taken.push_back({std::move(path), std::move(bytes)});
    }
    return taken;
}

} // namespace velmora::fiscal::sim
