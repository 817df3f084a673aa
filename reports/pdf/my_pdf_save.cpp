#include "reports/pdf/document_opener.h"
#include "reports/pdf/file_bytes.h"
#include "reports/pdf/my_pdf.h"
#include "reports/pdf/pdf_error.h"
#include "reports/pdf/pdf_font_objects.h"

#include <new>

namespace velmora::pdf {

namespace {

class ObjectWriter {
  public:
    ObjectWriter(std::string& out, std::int64_t base, TPdfRefTable& table)
        : out_(out), base_(base), table_(table) {}

    void Write(std::int64_t number, std::int64_t generation, const auto& appendText) {
        table_.Register(number, Offset(), generation);
        appendText(out_);
    }
    void Write(const TPdfObject& object) {
        Write(object.number, object.generation, [&object](std::string& out) { object.AppendAsText(out); });
    }
    std::int64_t Offset() const { return base_ + static_cast<std::int64_t>(out_.size()); }

  private:
    std::string& out_;
    std::int64_t base_;
    TPdfRefTable& table_;
};

bool EndsWithLineEnd(const std::string& bytes) {
    return !bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r');
}

} // namespace

void TMyPDF::SaveDocument() {
    try {
        WriteDocument();
    } catch (const std::bad_alloc&) {
        throw PdfError(kPdfOutOfMemory);
    }
}

void TMyPDF::WriteDocument() {
    // The font objects keep their numbers when the same document is saved again.
    if (!firstFontObject_) {
        firstFontObject_ = refTable_.highestObjectNumber;
        refTable_.highestObjectNumber += kFontObjectCount;
    }
    const std::int64_t p = *firstFontObject_;
    const auto fonts = BuildFontObjects(p);

    const std::string noTemplate;
    const std::string& templateBytes = template_ ? template_->Bytes() : noTemplate;
    std::string out;
    if (!template_) out = "%PDF-1.3\n";
    // A template ending in "%%EOF" without a line end would turn the first object of the
    // update into the rest of that comment.
    else if (!EndsWithLineEnd(templateBytes))
        out = "\n";

    refTable_.entries.clear();
    ObjectWriter writer(out, static_cast<std::int64_t>(templateBytes.size()), refTable_);
    for (const auto& font : fonts)
        writer.Write(font.number, 0, [&font](std::string& text) { text += font.text; });
    for (auto& stream : contentStreams_) {
        if (!MustBeWritten(stream->state)) continue;
        stream->UpdateLength();
        writer.Write(*stream);
    }
    for (auto& page : pages_) {
        if (!MustBeWritten(page->state)) continue;
        // A page of our own always lists the fonts; a template's page only once written on.
        if (page->state == ObjectState::New || WrittenOn(*page, contentStreams_)) {
            ShareInheritedResources(*page);
            AddFontResources(page->dictionary, p);
        }
        writer.Write(*page);
    }
    for (const auto& node : pageTreeNodes_)
        if (MustBeWritten(node->state)) writer.Write(*node);
    for (const auto& object : otherObjects_)
        if (MustBeWritten(object->state)) writer.Write(*object);
    if (catalog_) writer.Write(*catalog_);

    refTable_.tableOffset = writer.Offset();
    refTable_.trailer.size = refTable_.highestObjectNumber + 1;
    refTable_.AppendAsText(out, !template_);
    WriteFileBytes(OutputFile, {templateBytes, out});
}

bool TMyPDF::WrittenOn(const TPdfPage& page, const std::vector<std::unique_ptr<TPdfStream>>& streams) {
    return page.contentStream && !streams[*page.contentStream]->stream.Data().empty();
}

// Fonts added to a /Resources the page only inherits would hide the inherited ones, so the
// page gets the inherited resources as its own: a reference as it is (the template object it
// names is written once), a dictionary as one object of the update that every page inheriting
// the same dictionary refers to.
void TMyPDF::ShareInheritedResources(TPdfPage& page) {
    const TBPdfObj* inherited = page.inherited.Find("/Resources");
    if (inherited == nullptr || page.dictionary.Find("/Resources") != nullptr) return;
    const auto* dictionary = As<TBPdfDictionary>(inherited);
    if (dictionary == nullptr) {
        page.dictionary.Set("/Resources", inherited->Clone());
        return;
    }
    auto [shared, added] = sharedResources_.try_emplace(inherited, 0);
    if (added) {
        auto object = std::make_unique<TPdfObject>(refTable_.NextObjectNumber(), 0, ObjectState::New);
        object->dictionary = TBPdfDictionary(*dictionary);
        shared->second = object->number;
        loadedObjects_[object->number] = object.get();
        otherObjects_.push_back(std::move(object));
    }
    page.dictionary.Set("/Resources", std::make_unique<TBPdfObjRef>(shared->second, 0));
}

// A name the page already has keeps its font: a template's text goes on using its own.
void TMyPDF::AddFontResources(TBPdfDictionary& page, std::int64_t firstFont) {
    auto& fonts = ResolveDictionaryEntry(ResolveDictionaryEntry(page, "/Resources"), "/Font");
    for (const auto& [name, number] : FontResources(firstFont))
        if (fonts.Find(name) == nullptr)
            fonts.Set(std::string(name), std::make_unique<TBPdfObjRef>(number, 0));
}

// The dictionary under `key`: created when missing, or the template object it refers to,
// which is then written again with the update.
TBPdfDictionary& TMyPDF::ResolveDictionaryEntry(TBPdfDictionary& owner, const char* key) {
    TBPdfObj* value = owner.Find(key);
    if (value == nullptr) {
        owner.Set(key, std::make_unique<TBPdfDictionary>());
        value = owner.Find(key);
    }
    if (auto* reference = As<TBPdfObjRef>(value)) return LoadTemplateObject(*reference).dictionary;
    if (auto* dictionary = As<TBPdfDictionary>(value)) return *dictionary;
    throw PdfError("Greška pri dodavanju ključa " + std::string(key) + " u rječnik!");
}

TPdfObject& TMyPDF::LoadTemplateObject(const TBPdfObjRef& reference) {
    if (!template_) throw PdfError("Objekat " + std::to_string(reference.Number()) + " ne postoji.");
    auto& loaded = loadedObjects_[reference.Number()];
    if (loaded == nullptr) {
        auto object =
            std::make_unique<TPdfObject>(reference.Number(), reference.Generation(), ObjectState::Changed);
        object->dictionary = std::move(*template_->LoadDictionary(reference));
        loaded = object.get();
        otherObjects_.push_back(std::move(object));
    }
    loaded->MarkChanged();
    return *loaded;
}

bool TMyPDF::OpenDocument(Prompt& prompt) const {
    return OpenWithDesktopViewer(OutputFile, prompt);
}

} // namespace velmora::pdf
