/*
 * Opens a PDF template and walks its classic cross-reference tables, starting at the one startxref
 * names and following each /Prev. For each object number it keeps an offset and a generation, and
 * it also keeps the trailer's /Root and /Info and the highest object number. Objects are parsed
 * only when asked for. ReadObject checks the table entry, then the object header at that offset,
 * and for a stream that its /Length stays inside the file. PageTreeReader loads the catalog
 * through these lookups and walks /Pages depth first, collecting nodes with direct /Kids and
 * /Count, and pages with what they inherit.
 */
#include "reports/pdf/pdf_template.h"

#include "reports/pdf/file_bytes.h"
#include "reports/pdf/pdf_error.h"
#include "reports/pdf/pdf_parser.h"

#include <set>

namespace velmora::pdf {

namespace {

// "startxref" is searched for in this many bytes at the end of the file.
constexpr std::size_t kTailSize = 512;
// The most objects a PDF file may have; a larger /Size is damage.
constexpr std::int64_t kMaxObjectCount = 8388607;

// Only an indirect reference under the key counts; a missing key or a direct value gives nullopt.
std::optional<TPdfObjectNumber> ReferenceIn(const TBPdfDictionary& dictionary, std::string_view key) {
    const auto* reference = As<TBPdfObjRef>(dictionary.Find(key));
    if (reference == nullptr) return std::nullopt;
    return TPdfObjectNumber{reference->Number(), reference->Generation()};
}

} // namespace

TemplateFile TemplateFile::Open(const std::filesystem::path& file) {
    // The error_code overload keeps is_regular_file from throwing, so a path it cannot examine is
    // reported as missing rather than unreadable.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        throw PdfError("Fajl koji ste odabrali kao PDF-obrazac je nepostojeći!");
    auto bytes = TryReadFile(file);
    if (!bytes) throw PdfError("PDF-obrazac " + file.string() + " nije moguće pročitati.");
    return TemplateFile(std::move(*bytes));
}

TemplateFile::TemplateFile(std::string bytes) : bytes_(std::move(bytes)) {
    // The cross-reference is read at construction, so every TemplateFile that exists has its
    // entries, root and size already checked.
    ReadCrossReference();
}

void TemplateFile::ReadCrossReference() {
    // Example: a 2000-byte file gives tailStart 1488, so a startxref found before byte 1488 is
    // refused; a file of 512 bytes or fewer is searched whole.
    const std::size_t tailStart = bytes_.size() > kTailSize ? bytes_.size() - kTailSize : 0;
    // rfind takes the last startxref in the file, which belongs to the newest update.
    const std::size_t mark = bytes_.rfind("startxref");
    if (mark == std::string::npos || mark < tailStart)
        ThrowDamagedTemplate("nema oznake startxref na kraju fajla");
    // The parser starts just past the nine letters of "startxref".
    PdfParser parser(bytes_, mark + 9);
    const auto offset = parser.ReadUnsigned();
    if (!offset) ThrowDamagedTemplate("iza startxref nema pozicije");
    xrefOffset_ = *offset;

    std::set<std::int64_t> seen; // newer tables hide older entries, freed ones too
    // visited holds table offsets, so a /Prev chain that leads back to an offset already read
    // stops with a message instead of looping.
    std::set<std::int64_t> visited;
    std::optional<std::int64_t> next = xrefOffset_;
    // Only the first table, the one startxref names, is newest; its trailer alone supplies /Root,
    // /Info and /Size.
    for (bool newest = true; next; newest = false) {
        if (!visited.insert(*next).second)
            ThrowDamagedTemplate("tabele unakrsnih referenci se ponavljaju u krug");
        next = ReadOneTable(*next, newest, seen);
    }
    // A table may list a number above /Size - 1; taking the larger keeps new numbers clear of
    // both. Example: /Size 10 gives 9, but a listed object 12 raises it to 12.
    if (!seen.empty()) highestObjectNumber_ = std::max(highestObjectNumber_, *seen.rbegin());
}

std::optional<std::int64_t> TemplateFile::ReadOneTable(std::int64_t offset, bool newest,
                                                       std::set<std::int64_t>& seen) {
    if (offset < 0 || static_cast<std::size_t>(offset) >= bytes_.size())
        ThrowDamagedTemplate("pozicija tabele unakrsnih referenci je izvan fajla");
    PdfParser parser(bytes_, static_cast<std::size_t>(offset));
    const auto keyword = parser.ReadToken();
    if (keyword != "xref") {
        // When the offset does not hold "xref", a second parser reads from the same offset to tell
        // an object header "N G obj", a cross-reference stream, from plain damage.
        PdfParser objectHeader(bytes_, static_cast<std::size_t>(offset));
        const bool isObject =
            objectHeader.ReadUnsigned() && objectHeader.ReadUnsigned() && objectHeader.ReadToken() == "obj";
        if (isObject)
            throw PdfError("PDF-obrazac čuva unakrsne reference u toku podataka (PDF 1.5 i noviji), što ovaj "
                           "program ne čita. Sačuvajte obrazac kao PDF 1.4 ili stariji.");
        ThrowDamagedTemplate("na poziciji iz startxref nije tabela unakrsnih referenci");
    }
    // Each subsection header is a first object number and a count; the loop ends when no number
    // follows, which is where "trailer" must stand.
    while (const auto first = parser.ReadUnsigned()) {
        // Example for the bound below: with 180 bytes left after the header, a count of at most 10
        // is accepted.
        const auto count = parser.ReadUnsigned();
        // An entry takes at least 18 bytes, which bounds a count read from a damaged file.
        if (!count || *count > static_cast<std::int64_t>((bytes_.size() - parser.Position()) / 18))
            ThrowDamagedTemplate("neispravno zaglavlje odjeljka tabele unakrsnih referenci");
        for (std::int64_t i = 0; i < *count; ++i) {
            const auto entryOffset = parser.ReadUnsigned();
            const auto generation = parser.ReadUnsigned();
            const auto type = parser.ReadToken();
            if (!entryOffset || !generation || (type != "n" && type != "f"))
                ThrowDamagedTemplate("neispravan red tabele unakrsnih referenci");
            // Entries of a subsection number consecutively from first: subsection "5 3" covers
            // objects 5, 6 and 7.
            const std::int64_t number = *first + i;
            if (number > kMaxObjectCount) ThrowDamagedTemplate("prevelik broj objekta");
            // A number already in seen was decided by a newer table, so this older line is
            // skipped; free lines enter seen but never entries_, so later lookups of them fail.
            if (!seen.insert(number).second) continue;
            if (type == "n") entries_[number] = {*entryOffset, *generation};
        }
    }
    if (parser.ReadToken() != "trailer") ThrowDamagedTemplate("nema trailer-a");
    const auto trailer = parser.ParseDictionary();
    // Encryption and /XRefStm are checked in every trailer of the chain, not only the newest.
    if (trailer->Find("/Encrypt") != nullptr)
        throw PdfError("PDF-obrazac je zaštićen (šifrovan) i ne može se koristiti.");
    if (trailer->Find("/XRefStm") != nullptr)
        throw PdfError(
            "PDF-obrazac čuva dio unakrsnih referenci u toku podataka (PDF 1.5 i noviji), što ovaj "
            "program ne čita. Sačuvajte obrazac kao PDF 1.4 ili stariji.");
    if (newest) {
        const auto root = ReferenceIn(*trailer, "/Root");
        if (!root) ThrowDamagedTemplate("trailer nema /Root");
        root_ = *root;
        info_ = ReferenceIn(*trailer, "/Info");
        const auto* size = trailer->Find("/Size");
        if (size == nullptr || !size->IntegerValue() || *size->IntegerValue() > kMaxObjectCount)
            ThrowDamagedTemplate("trailer nema ispravan /Size");
        // Example: /Size 25 makes the highest object number at least 24.
        highestObjectNumber_ = std::max(highestObjectNumber_, *size->IntegerValue() - 1);
    }
    // A table without /Prev ends the chain; the offset /Prev gives is range-checked when the next
    // ReadOneTable call starts.
    const auto* prev = trailer->Find("/Prev");
    if (prev == nullptr) return std::nullopt;
    const auto prevOffset = prev->IntegerValue();
    if (!prevOffset) ThrowDamagedTemplate("neispravan /Prev");
    return prevOffset;
}

std::unique_ptr<TBPdfObj> TemplateFile::LoadObject(const TBPdfObjRef& reference) const {
    bool stream = false;
    // A stream comes back as its dictionary only; its data is checked to fit inside the file but
    // is not read.
    return ReadObject(reference, stream);
}

std::unique_ptr<TBPdfObj> TemplateFile::ReadObject(const TBPdfObjRef& reference, bool& stream,
                                                   bool lengthOf) const {
    const auto found = entries_.find(reference.Number());
    // The generation must match the entry, so a reference with another generation of the same
    // number is refused.
    if (found == entries_.end() || found->second.generation != reference.Generation())
        ThrowDamagedTemplate("objekat " + std::to_string(reference.Number()) + " ne postoji");
    if (found->second.offset < 0 || static_cast<std::size_t>(found->second.offset) >= bytes_.size())
        ThrowDamagedTemplate("objekat " + std::to_string(reference.Number()) + " je izvan fajla");
    PdfParser parser(bytes_, static_cast<std::size_t>(found->second.offset));
    const auto number = parser.ReadUnsigned();
    const auto generation = parser.ReadUnsigned();
    // The header at the offset must repeat the number and generation, which catches entries whose
    // offset points elsewhere in the file.
    if (number != reference.Number() || generation != reference.Generation() || parser.ReadToken() != "obj")
        ThrowDamagedTemplate("objekat " + std::to_string(reference.Number()) + " nije na svojoj poziciji");
    auto value = parser.ParseValue();
    // A stream's data must lie within the file: its /Length is a direct number that does not
    // reach past the end.
    stream = parser.ReadToken() == "stream";
    // lengthOf is true only in the nested call for an indirect /Length, so a length that is itself
    // a stream is refused, and the recursion never goes deeper than one level.
    if (stream && lengthOf) ThrowDamagedTemplate("dužina toka podataka je i sama tok podataka");
    if (stream) {
        const auto* dictionary = As<TBPdfDictionary>(value.get());
        const auto* lengthValue = dictionary ? dictionary->Find("/Length") : nullptr;
        // A direct /Length gives its integer here; a reference gives nullopt at this point,
        // because a reference's token is empty.
        std::optional<std::int64_t> length = lengthValue ? lengthValue->IntegerValue() : std::nullopt;
        // An indirect /Length is a number object of its own, never another stream.
        if (const auto* lengthReference = As<TBPdfObjRef>(lengthValue); lengthReference && !lengthOf) {
            bool lengthIsStream = false;
            const auto lengthObject = ReadObject(*lengthReference, lengthIsStream, true);
            // A length object that is a stream or a dictionary leaves length empty, which fails
            // the check below.
            if (!lengthIsStream && As<TBPdfDictionary>(lengthObject.get()) == nullptr)
                length = lengthObject->IntegerValue();
        }
        const std::size_t start = parser.Position();
        // start is just past the "stream" keyword, and min keeps the subtraction from wrapping.
        // Example: in a 1000-byte file with start 900, a /Length of up to 100 passes.
        if (dictionary == nullptr || !length || *length < 0 ||
            static_cast<std::uint64_t>(*length) > bytes_.size() - std::min(start, bytes_.size()))
            ThrowDamagedTemplate("tok podataka objekta " + std::to_string(reference.Number()) +
                                 " ima neispravnu dužinu (/Length) ili prelazi kraj fajla");
    }
    return value;
}

std::unique_ptr<TBPdfDictionary> TemplateFile::LoadDictionary(const TBPdfObjRef& reference) const {
    bool stream = false;
    auto value = ReadObject(reference, stream);
    if (As<TBPdfDictionary>(value.get()) == nullptr)
        ThrowDamagedTemplate("objekat " + std::to_string(reference.Number()) + " nije rječnik");
    // A dictionary read here may be written again; written alone, a stream would lose its data.
    if (stream)
        ThrowDamagedTemplate("objekat " + std::to_string(reference.Number()) +
                             " je tok podataka, a ne rječnik");
    // The static_cast relies on the dynamic check above having confirmed the type.
    return std::unique_ptr<TBPdfDictionary>(static_cast<TBPdfDictionary*>(value.release()));
}

std::unique_ptr<TBPdfObj> TemplateFile::Resolve(const TBPdfObj& value) const {
    if (const auto* reference = As<TBPdfObjRef>(&value)) return LoadObject(*reference);
    return value.Clone();
}

namespace {

// Walks the page tree depth first from the catalog's /Pages; the file it reads from must outlive
// the reader.
class PageTreeReader {
  public:
    explicit PageTreeReader(const TemplateFile& file) : file_(file) {}

    TemplatePageTree Read() {
        const TBPdfObjRef rootReference(file_.Root().number, file_.Root().generation);
        const auto catalog = file_.LoadDictionary(rootReference);
        const auto* pages = As<TBPdfObjRef>(catalog->Find("/Pages"));
        if (pages == nullptr) ThrowDamagedTemplate("katalog nema /Pages");
        // The root node starts with empty inherited attributes at depth 0.
        ReadNode(*pages, InheritedAttributes{}, 0);
        if (tree_.pages.empty()) ThrowDamagedTemplate("obrazac nema nijednu stranu");
        return std::move(tree_);
    }

  private:
    void ReadNode(const TBPdfObjRef& reference, const InheritedAttributes& inherited, std::size_t depth) {
        if (depth > kMaxPageTreeDepth) ThrowDamagedTemplate("stablo strana je preduboko");
        // visited_ is keyed by object number only, so a node reached twice, through a loop or
        // through two parents, is refused.
        if (!visited_.insert(reference.Number()).second)
            ThrowDamagedTemplate("stablo strana se ponavlja u krug");
        auto dictionary = file_.LoadDictionary(reference);
        const TPdfObjectNumber id{reference.Number(), reference.Generation()};
        const auto* type = dictionary->Find("/Type");
        const auto* kids = dictionary->Find("/Kids");
        // A node is a page when /Type is /Page, or when it has neither /Type nor /Kids; anything
        // else is an inner node and must have /Kids.
        if ((type && type->Token() == "/Page") || (!type && !kids)) {
            // New pages are hung under the root node, so the root must be a node.
            if (depth == 0)
                ThrowDamagedTemplate("/Pages kataloga pokazuje na stranu, a ne na čvor stabla strana");
            // Pages are appended in the order the depth-first walk reaches them, which is document
            // order.
            tree_.pages.push_back({id, std::move(dictionary), inherited});
            return;
        }
        // /Kids and /Count may be indirect; the node is rewritten when a page is added, so
        // they are made direct here.
        if (kids == nullptr) ThrowDamagedTemplate("čvor stabla strana nema /Kids");
        auto kidsValue = file_.Resolve(*kids);
        const auto* kidsArray = As<TBPdfArray>(kidsValue.get());
        if (kidsArray == nullptr) ThrowDamagedTemplate("/Kids nije niz");
        const auto* count = dictionary->Find("/Count");
        auto countValue = count ? file_.Resolve(*count) : nullptr;
        if (!countValue || !countValue->IntegerValue())
            ThrowDamagedTemplate("čvor stabla strana nema ispravan /Count");
        // Replacing /Count with its resolved value makes it direct in the dictionary kept for
        // rewriting.
        dictionary->Set("/Count", std::move(countValue));

        // Every child of this node receives the same passedOn attributes.
        const InheritedAttributes passedOn = inherited.Below(*dictionary);
        // Kid references are copied out before kidsValue is moved into the dictionary, because
        // kidsArray points into kidsValue.
        std::vector<TBPdfObjRef> children;
        for (const auto& kid : kidsArray->Items()) {
            const auto* kidReference = As<TBPdfObjRef>(kid.get());
            if (kidReference == nullptr) ThrowDamagedTemplate("/Kids sadrži nešto što nije referenca");
            children.push_back(*kidReference);
        }
        dictionary->Set("/Kids", std::move(kidsValue));
        // The node is stored before its children are read, so nodes begins with the root and
        // parents precede their descendants.
        tree_.nodes.push_back({id, std::move(dictionary), {}});
        for (const auto& child : children)
            ReadNode(child, passedOn, depth + 1);
    }

    const TemplateFile& file_;
    TemplatePageTree tree_;
    std::set<std::int64_t> visited_;
};

} // namespace

TemplatePageTree ReadPageTree(const TemplateFile& file) {
    return PageTreeReader(file).Read();
}

} // namespace velmora::pdf
