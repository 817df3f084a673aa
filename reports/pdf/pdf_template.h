#pragma once
// A PDF file used as a page template: its classic cross-reference tables (newest first, then
// each /Prev), its trailer, and its objects parsed on demand.

#include "reports/pdf/inherited_attributes.h"
#include "reports/pdf/pdf_values.h"
#include "reports/pdf/pdf_xref.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace velmora::pdf {

class TemplateFile {
  public:
    // Raises PdfError with the message the user sees: the template is missing, unreadable,
    // damaged, encrypted, or keeps its cross-reference in a stream.
    static TemplateFile Open(const std::filesystem::path& file);
    explicit TemplateFile(std::string bytes);

    const std::string& Bytes() const { return bytes_; }
    std::int64_t XrefOffset() const { return xrefOffset_; }
    // The highest object number the template uses or reserves; new objects follow it.
    std::int64_t HighestObjectNumber() const { return highestObjectNumber_; }
    TPdfObjectNumber Root() const { return root_; }
    std::optional<TPdfObjectNumber> Info() const { return info_; }

    std::unique_ptr<TBPdfObj> LoadObject(const TBPdfObjRef& reference) const;
    std::unique_ptr<TBPdfDictionary> LoadDictionary(const TBPdfObjRef& reference) const;
    // A copy of a direct value, or the object a reference points to.
    std::unique_ptr<TBPdfObj> Resolve(const TBPdfObj& value) const;

  private:
    struct Entry {
        std::int64_t offset = 0;
        std::int64_t generation = 0;
    };

    // `lengthOf`: the object is the indirect /Length of a stream, so it may not be a stream.
    std::unique_ptr<TBPdfObj> ReadObject(const TBPdfObjRef& reference, bool& stream,
                                         bool lengthOf = false) const;
    void ReadCrossReference();
    std::optional<std::int64_t> ReadOneTable(std::int64_t offset, bool newest, std::set<std::int64_t>& seen);

    std::string bytes_;
    std::map<std::int64_t, Entry> entries_;
    std::int64_t xrefOffset_ = 0;
    std::int64_t highestObjectNumber_ = 0;
    TPdfObjectNumber root_;
    std::optional<TPdfObjectNumber> info_;
};

// Page trees of real documents are a few levels deep; a deeper one is refused.
inline constexpr std::size_t kMaxPageTreeDepth = 32;

struct TemplateObject {
    TPdfObjectNumber id;
    std::unique_ptr<TBPdfDictionary> dictionary;
    // For a page: what it inherits from the nodes above it, shared with its sibling pages.
    InheritedAttributes inherited;
};

// The page tree under the catalog: its nodes (root first) and its pages in document order.
// The catalog's /Pages must be a node; a tree that loops, is too deep or has no page is
// refused with a message.
struct TemplatePageTree {
    std::vector<TemplateObject> nodes;
    std::vector<TemplateObject> pages;
};

TemplatePageTree ReadPageTree(const TemplateFile& file);

} // namespace velmora::pdf
