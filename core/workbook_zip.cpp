/*
 * Wraps a libzip archive opened either read-only or, for changing, with consistency checks. Parts
 * are read whole into strings, and `xml` parses them keeping every node. In change mode
 * `replaceAndClose` swaps one part and closes the archive, which writes the file. Each failure
 * goes through `fail`, which throws WorkbookError worded for the mode and naming the file. If
 * `replaceAndClose` did not finish, the destructor discards the archive, so the file on disk keeps
 * its old content.
 */
#include "core/workbook_zip.h"

#include "core/fault_point.h"
#include "core/workbook.h"

#include <zip.h>

namespace velmora {

WorkbookZip::WorkbookZip(const std::filesystem::path& file, Mode mode) : file_(file), mode_(mode) {
    int error = 0;
    // A missing file (ZIP_ER_NOENT) gets its own message; every other open error is reported as a
    // damaged or non-zip workbook.
    zip_ = zip_open(file.string().c_str(), mode == Mode::read ? ZIP_RDONLY : ZIP_CHECKCONS, &error);
    if (!zip_)
        fail(error == ZIP_ER_NOENT ? "fajl ne postoji."
                                   : "fajl je oštećen ili nije .xlsx/.xlsm fajl (neispravan zip).");
}

WorkbookZip::~WorkbookZip() {
    // zip_discard frees the handle without writing anything; after a successful replaceAndClose
    // `zip_` is null and nothing happens here.
    if (zip_) zip_discard(zip_);
}

void WorkbookZip::fail(const std::filesystem::path& file, Mode mode, const std::string& reason) {
    throw WorkbookError(std::string(mode == Mode::read ? "Ne mogu pročitati Excel fajl \""
                                                       : "Ne mogu upisati u Excel fajl \"") +
                        file.string() + "\": " + reason);
}

std::optional<std::string> WorkbookZip::read(const std::string& name) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    // A missing entry is not an error here: the caller decides, as `xml` does with `required`, and
    // the stat size sizes the buffer read below.
    if (zip_stat(zip_, name.c_str(), 0, &stat) != 0) return std::nullopt;
    zip_file_t* entry = zip_fopen(zip_, name.c_str(), 0);
    if (!entry) fail("dio \"" + name + "\" se ne može pročitati.");
    std::string data(static_cast<std::size_t>(stat.size), '\0');
    const zip_int64_t read = zip_fread(entry, data.data(), stat.size);
    const int closed = zip_fclose(entry);
    // A negative read, a read shorter than the stat size, or a failed close all count as a damaged
    // part.
    if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size || closed != 0)
        fail("dio \"" + name + "\" je oštećen.");
    return data;
}

pugi::xml_document WorkbookZip::xml(const std::string& name, bool required) {
    pugi::xml_document document;
    std::optional<std::string> data = read(name);
    if (!data) {
        if (required) fail("nema dijela \"" + name + "\" (fajl nije ispravan .xlsx/.xlsm fajl).");
        return document;
    }
    // Everything kept (comments, processing instructions), so that a part written back
    // differs only where a cell was written.
    if (!document.load_buffer(data->data(), data->size(), pugi::parse_full))
        fail("dio \"" + name + "\" nije ispravan XML.");
    return document;
}

void WorkbookZip::replaceAndClose(const std::string& name, const std::string& data) {
    const zip_int64_t index = zip_name_locate(zip_, name.c_str(), 0);
    // With freep 0 libzip neither copies nor frees `data`; it reads the buffer at zip_close, which
    // runs inside this call, so the caller's string lives long enough.
    zip_source_t* source = zip_source_buffer(zip_, data.data(), data.size(), 0);
    if (index < 0 || !source) fail("dio \"" + name + "\" se ne može zamijeniti.");
    if (zip_file_replace(zip_, static_cast<zip_uint64_t>(index), source, 0) != 0) {
        // The source is freed only when the replace fails; once replaced, the archive owns it.
        zip_source_free(source);
        fail("dio \"" + name + "\" se ne može zamijeniti.");
    }
    zip_set_file_compression(zip_, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0);
    faultPoint("workbook.fill.closing");
    if (zip_close(zip_) != 0) {
        // The reason is taken while the handle is still open; `zip_` stays set, so the destructor
        // discards the unwritten archive.
        const std::string reason = zip_strerror(zip_);
        fail("fajl se ne može snimiti (" + reason + ").");
    }
    // Cleared so the destructor does not touch a handle that zip_close has already freed.
    zip_ = nullptr;
}

} // namespace velmora
