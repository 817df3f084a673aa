#include "reports/pdf/my_pdf.h"

#include "reports/pdf/page_size.h"
#include "reports/pdf/pdf_error.h"
#include "reports/pdf/pdf_parser.h"

#include <new>

namespace velmora::pdf {

namespace {

// The text of a template page copied to every new page, its resources left out: a real page
// takes a few hundred bytes.
constexpr std::size_t kMaxModelPageText = 16 * 1024;
// What the pages of a template may inherit from their page tree, added up over the pages. The
// pages share what they inherit, so this is not what is kept or written; it refuses templates
// no real one comes near (a real template has a few pages inheriting some kilobytes each).
constexpr std::uint64_t kMaxInheritedBytes = std::uint64_t{2} * 1024 * 1024 * 1024;

} // namespace

TMyPDF::TMyPDF() = default;
TMyPDF::TMyPDF(TMyPDF&&) noexcept = default;
TMyPDF& TMyPDF::operator=(TMyPDF&&) noexcept = default;
TMyPDF::~TMyPDF() = default;

TMyPDF TMyPDF::Create(bool landscape) {
    TMyPDF pdf;
    pdf.CreateFirstPages(landscape, std::nullopt);
    return pdf;
}

TMyPDF TMyPDF::CreateWithMediaBox(bool landscape, std::string mediaBox) {
    TMyPDF pdf;
    pdf.CreateFirstPages(landscape, std::move(mediaBox));
    return pdf;
}

// Object 1 is the catalog, 2 the page tree, 3 the first page and 4 its content stream.
void TMyPDF::CreateFirstPages(bool landscape, std::optional<std::string> mediaBox) {
    landscape_ = landscape;
    mediaBox_ = std::move(mediaBox);
    catalog_ = std::make_unique<TPdfCatalog>(refTable_.NextObjectNumber(), 0, ObjectState::New);
    auto root = std::make_unique<TPdfPages>(refTable_.NextObjectNumber(), 0, ObjectState::New);
    catalog_->dictionary.Set("/Type", std::make_unique<TBPdfName>("/Catalog"));
    catalog_->dictionary.Set("/Pages", std::make_unique<TBPdfObjRef>(root->number, 0));
    root->dictionary.Set("/Type", std::make_unique<TBPdfName>("/Pages"));
    root->dictionary.Set("/Count", MakeNumber(0));
    root->dictionary.Set("/Kids", std::make_unique<TBPdfArray>());
    refTable_.trailer.root = {catalog_->number, 0};
    pageTreeNodes_.push_back(std::move(root));
    NewPage(false);
}

TMyPDF TMyPDF::CreateFromTemplate(std::filesystem::path outputFile,
                                  const std::filesystem::path& templateFile) {
    try {
        TMyPDF pdf;
        pdf.OutputFile = std::move(outputFile);
        pdf.template_ = std::make_unique<TemplateFile>(TemplateFile::Open(templateFile));
        pdf.TakeTemplatePages(ReadPageTree(*pdf.template_));
        pdf.refTable_.highestObjectNumber = pdf.template_->HighestObjectNumber();
        pdf.GiveBoxlessPagesTheDefaultBox();
        pdf.MakeTemplatePageModel();
        pdf.refTable_.trailer.root = pdf.template_->Root();
        pdf.refTable_.trailer.info = pdf.template_->Info();
        pdf.refTable_.trailer.prev = pdf.template_->XrefOffset();
        return pdf;
    } catch (const std::bad_alloc&) {
        throw PdfError(kPdfOutOfMemory);
    }
}

void TMyPDF::TakeTemplatePages(TemplatePageTree tree) {
    CheckInheritedSize(tree);
    for (auto& node : tree.nodes) {
        auto object = std::make_unique<TPdfPages>(node.id.number, node.id.generation, ObjectState::Unchanged);
        object->dictionary = std::move(*node.dictionary);
        nodeIndex_.emplace(object->number, object.get());
        pageTreeNodes_.push_back(std::move(object));
    }
    for (auto& page : tree.pages) {
        auto object = std::make_unique<TPdfPage>(page.id.number, page.id.generation, ObjectState::Unchanged);
        object->dictionary = std::move(*page.dictionary);
        object->inherited = std::move(page.inherited);
        pages_.push_back(std::move(object));
    }
}

// A page written again shares what it inherits, so a large inherited /Resources costs its size
// once; still, a template whose pages together inherit more than the bound is refused before
// anything is copied, whatever a reader or a later change makes of it.
void TMyPDF::CheckInheritedSize(const TemplatePageTree& tree) {
    std::map<const TBPdfObj*, std::size_t> sizes; // each node's value is measured once
    std::uint64_t total = 0;
    for (const auto& page : tree.pages)
        for (std::size_t i = 0; i < kInheritedAttributes.size(); ++i) {
            const TBPdfObj* value = page.inherited.values[i].get();
            if (value == nullptr || page.dictionary->Find(kInheritedAttributes[i]) != nullptr) continue;
            auto [size, added] = sizes.try_emplace(value, 0);
            if (added) size->second = value->AsText().size();
            total += size->second;
        }
    if (total > kMaxInheritedBytes)
        throw PdfError("PDF-obrazac ima previše strana (" + std::to_string(tree.pages.size()) +
                       ") koje nasljeđuju velike resurse iz stabla strana (ukupno " +
                       std::to_string(total / (1024 * 1024)) +
                       " MB). Obrazac treba imati jednu ili nekoliko strana.");
}

// A page must have a box; pages without one even in their page tree get the default page
// (page_size.h) from the root node, written once with the update, and stay unwritten themselves.
void TMyPDF::GiveBoxlessPagesTheDefaultBox() {
    std::shared_ptr<const TBPdfObj> box;
    for (auto& page : pages_) {
        if (page->dictionary.Find("/MediaBox") != nullptr || page->inherited.Find("/MediaBox") != nullptr)
            continue;
        if (!box) {
            box = std::make_shared<TBPdfObj>(std::string(kPageMediaBox));
            pageTreeNodes_.front()->dictionary.Set("/MediaBox", box->Clone());
            pageTreeNodes_.front()->MarkChanged();
        }
        page->inherited.Set("/MediaBox", box);
    }
}

// The model is taken before anyone writes on the first page, so copies show only the
// template's own content. New pages hang under the root, so the model carries what the first
// page inherits.
void TMyPDF::MakeTemplatePageModel() {
    const auto& first = *pages_.front();
    const TBPdfObj* inheritedResources =
        first.dictionary.Find("/Resources") ? nullptr : first.inherited.Find("/Resources");
    auto& model = templatePageModel_.emplace(first.dictionary);
    first.inherited.CopyMissingInto(model);
    model.Remove("/Parent");
    InlineIndirectContentsArray(model);
    // Every new page is a copy of the model: resources written into the page itself become
    // one object of the update that all new pages refer to, and what is left must be small,
    // so that a report of many pages does not copy a large part of the template per page.
    if (auto* resources = As<TBPdfDictionary>(model.Find("/Resources"))) {
        auto shared = std::make_unique<TPdfObject>(refTable_.NextObjectNumber(), 0, ObjectState::New);
        shared->dictionary = std::move(*resources);
        model.Set("/Resources", std::make_unique<TBPdfObjRef>(shared->number, 0));
        loadedObjects_[shared->number] = shared.get();
        // Template pages that inherit the same dictionary and are written on share this copy.
        if (inheritedResources != nullptr) sharedResources_[inheritedResources] = shared->number;
        otherObjects_.push_back(std::move(shared));
    }
    if (model.AsText().size() > kMaxModelPageText)
        ThrowDamagedTemplate("prva strana obrasca je prevelika da bi se kopirala na nove strane");
}

TPdfPages* TMyPDF::FindNode(std::int64_t number) {
    const auto found = nodeIndex_.find(number);
    return found == nodeIndex_.end() ? nullptr : found->second;
}

void TMyPDF::NewPage(bool fromTemplate) {
    auto page = std::make_unique<TPdfPage>(refTable_.NextObjectNumber(), 0, ObjectState::New);
    if (fromTemplate && templatePageModel_) {
        page->dictionary = TBPdfDictionary(*templatePageModel_);
    } else {
        page->dictionary.Set("/Type", std::make_unique<TBPdfName>("/Page"));
        // Every page carries its box: readers may not guess the page size.
        page->dictionary.Set("/MediaBox",
                             std::make_unique<TBPdfObj>(mediaBox_ ? *mediaBox_ : std::string(kPageMediaBox)));
        if (landscape_) page->dictionary.Set("/Rotate", MakeNumber(90));
    }
    auto& node = CurrentNode();
    page->dictionary.Set("/Parent", std::make_unique<TBPdfObjRef>(node.number, node.generation));
    node.dictionary.AddReference("/Kids", page->number, page->generation);

    // Every node from here to the root counts one page more; the walk up is bounded by the
    // depth a page tree may have, so a template whose /Parent entries loop cannot hang it.
    TPdfPages* counted = &node;
    for (std::size_t step = 0;
         counted != nullptr && step <= kMaxPageTreeDepth && step < pageTreeNodes_.size(); ++step) {
        const auto* countValue = counted->dictionary.Find("/Count");
        const auto count = countValue ? countValue->IntegerValue().value_or(0) : 0;
        counted->dictionary.Set("/Count", MakeNumber(count + 1));
        counted->MarkChanged();
        const auto* parent = As<TBPdfObjRef>(counted->dictionary.Find("/Parent"));
        counted = parent ? FindNode(parent->Number()) : nullptr;
    }
    AddContentStream(*page);
    pages_.push_back(std::move(page));
}

void TMyPDF::AddContentStream(TPdfPage& page) {
    auto stream = std::make_unique<TPdfStream>(refTable_.NextObjectNumber(), 0, ObjectState::New);
    stream->dictionary.Set("/Length", MakeNumber(0));
    page.dictionary.AddReference("/Contents", stream->number, stream->generation);
    page.contentStream = contentStreams_.size();
    contentStreams_.push_back(std::move(stream));
}

void TMyPDF::SelectPage(int index) {
    if (index >= 0 && index < PageCount()) currentPage_ = static_cast<std::size_t>(index);
}

std::string& TMyPDF::CurrentContent() {
    auto& page = *pages_[currentPage_];
    if (!page.contentStream) {
        InlineIndirectContentsArray(page.dictionary);
        AddContentStream(page);
        page.MarkChanged();
    }
    auto& stream = *contentStreams_[*page.contentStream];
    stream.MarkChanged();
    return stream.stream.Data();
}

// A template may keep a page's /Contents as a reference to an array of streams; the page's
// own stream can only be added to a direct array.
void TMyPDF::InlineIndirectContentsArray(TBPdfDictionary& page) {
    const auto* contents = As<TBPdfObjRef>(page.Find("/Contents"));
    if (contents == nullptr || !template_) return;
    auto target = template_->LoadObject(*contents);
    if (As<TBPdfArray>(target.get()) != nullptr) page.Set("/Contents", std::move(target));
}

} // namespace velmora::pdf
