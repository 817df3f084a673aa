/*
 * Test helpers for zip files, built on libzip. writeZip creates or truncates a file and adds the
 * named parts in the order given. zipEntries opens a zip read-only, reads each entry in full into
 * a map keyed by entry name, and throws if the file or any entry cannot be read. fileBytes returns
 * a file's raw bytes for byte-for-byte comparison.
 */
#include "core/tests/zip_entries.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <zip.h>

namespace velmora::testing {

void writeZip(const std::filesystem::path& file,
              const std::vector<std::pair<std::string, std::string>>& parts) {
    int error = 0;
    zip_t* zip = zip_open(file.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) throw std::runtime_error("cannot create " + file.string());
    for (const auto& [name, data] : parts) {
        // With freep 0 the source does not free the buffer, and libzip reads it only when the
        // archive is closed, so every part's data must stay alive until zip_close below.
        zip_source_t* source = zip_source_buffer(zip, data.data(), data.size(), 0);
        if (!source || zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            // A source that zip_file_add refused still belongs to the caller and has to be freed
            // here.
            if (source) zip_source_free(source);
            zip_discard(zip);
            throw std::runtime_error("cannot add " + name);
        }
    }
    // When zip_close fails the archive stays open, so it must still be discarded to release it.
    if (zip_close(zip) != 0) {
        zip_discard(zip);
        throw std::runtime_error("cannot write " + file.string());
    }
}

std::map<std::string, std::string> zipEntries(const std::filesystem::path& file) {
    int error = 0;
    zip_t* zip = zip_open(file.string().c_str(), ZIP_RDONLY, &error);
    if (!zip) throw std::runtime_error("not a zip: " + file.string());
    std::map<std::string, std::string> entries;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &stat);
        // The buffer is sized by the uncompressed size from zip_stat, and a read shorter than that
        // is treated as an unreadable part.
        std::string data(static_cast<std::size_t>(stat.size), '\0');
        zip_file_t* entry = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0);
        const zip_int64_t read = entry ? zip_fread(entry, data.data(), stat.size) : -1;
        if (entry) zip_fclose(entry);
        if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size) {
            zip_discard(zip);
            throw std::runtime_error(std::string("unreadable part ") + stat.name);
        }
        entries[stat.name] = std::move(data);
    }
    // The archive was opened read-only, so discarding it closes it without writing anything back.
    zip_discard(zip);
    return entries;
}

std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace velmora::testing
