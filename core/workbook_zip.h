#pragma once
// A workbook's zip file (".xlsx"/".xlsm"), shared by the workbook reader and the cell filler:
// its parts read by name, as text or as XML, and, when it is opened for changing, one part
// replaced and the file written whole. Every failure throws WorkbookError naming the file.

#include <filesystem>
#include <optional>
#include <pugixml.hpp>
#include <string>

struct zip;

namespace velmora {

class WorkbookZip {
  public:
    enum class Mode { read, change };

    WorkbookZip(const std::filesystem::path& file, Mode mode);
    ~WorkbookZip();
    WorkbookZip(const WorkbookZip&) = delete;
    WorkbookZip& operator=(const WorkbookZip&) = delete;

    // The part's bytes; nothing when the file has no part of that name.
    std::optional<std::string> read(const std::string& name);
    // The part as XML; a missing part gives an empty document, or a failure when `required`.
    pugi::xml_document xml(const std::string& name, bool required = true);
    // Change mode: the part replaced and the file written; the other parts stay as they were.
    void replaceAndClose(const std::string& name, const std::string& data);

    // "Ne mogu pročitati Excel fajl …" or, in change mode, "Ne mogu upisati u Excel fajl …".
    [[noreturn]] static void fail(const std::filesystem::path& file, Mode mode, const std::string& reason);
    [[noreturn]] void fail(const std::string& reason) const { fail(file_, mode_, reason); }

  private:
    std::filesystem::path file_;
    Mode mode_;
    struct zip* zip_ = nullptr;
};

} // namespace velmora
