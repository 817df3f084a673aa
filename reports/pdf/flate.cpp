/*
 * Compresses with zlib at its best level, and measures how large compressed data inflates to
 * without keeping the inflated bytes.
 */
#include "reports/pdf/flate.h"

#include "reports/pdf/pdf_error.h"

#include <array>
#include <zlib.h>

namespace velmora::pdf {

std::string Deflate(std::string_view data) {
    // compressBound is zlib's worst case, so one call has room. compress2 then lowers size to the
    // bytes actually written, which resize keeps.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                  static_cast<uLong>(data.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw PdfError("Greška pri sažimanju podataka");
    out.resize(size);
    return out;
}

std::size_t InflatedSize(std::string_view compressed) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) throw PdfError("Greška pri raspakivanju podataka");
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    // Output is inflated into this 64 KiB buffer, which is reused each round and thrown away;
    // total_out counts the bytes.
    std::array<Bytef, 1 << 16> buffer{};
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = buffer.data();
        stream.avail_out = static_cast<uInt>(buffer.size());
        status = inflate(&stream, Z_NO_FLUSH);
        if (status == Z_BUF_ERROR && stream.avail_in == 0) break; // the data ended early
    }
    const auto size = static_cast<std::size_t>(stream.total_out);
    // The stream is released before the status is checked, so the throw below does not leave it
    // allocated.
    inflateEnd(&stream);
    if (status != Z_STREAM_END) throw PdfError("Neispravni sažeti podaci");
    return size;
}

} // namespace velmora::pdf
