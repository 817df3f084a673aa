#pragma once
// TMyPDF writes a PDF file directly: it keeps the objects of one document, appends drawing
// operators to the content stream of the current page, and at the end writes the objects,
// the fixed font objects, the cross-reference table and the trailer. It starts from nothing
// or from a PDF used as a page template, after whose bytes it writes an incremental update.

#include "reports/pdf/my_pdf_font_style.h"
#include "reports/pdf/pdf_objects.h"
#include "reports/pdf/pdf_template.h"
#include "reports/pdf/pdf_xref.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {
class Prompt;
} // namespace velmora

namespace velmora::pdf {

class TMyPDF {
  public:
    // A new document with one empty page, saved as "my_preview.pdf" in the current folder.
    // Landscape pages get /Rotate 90.
    static TMyPDF Create(bool landscape);
    // The same, every new page with a /MediaBox of this text, for example "[0 0 598 842]".
    static TMyPDF CreateWithMediaBox(bool landscape, std::string mediaBox);
    // Opens the template; its first page is the current one and the model of added pages.
    // Raises PdfError with the user's message when the template cannot be used.
    static TMyPDF CreateFromTemplate(std::filesystem::path outputFile,
                                     const std::filesystem::path& templateFile);

    TMyPDF(TMyPDF&&) noexcept;
    TMyPDF& operator=(TMyPDF&&) noexcept;
    ~TMyPDF();

    // Adds a page at the end; with `fromTemplate` a copy of the template's first page, which
    // shows the template as its background. The current page does not change.
    void NewPage(bool fromTemplate);
    // An index outside the pages is ignored.
    void SelectPage(int index);

    // Text is UTF-8 and is written in Windows-1250; the style is FontStyle's. x and y are
    // inches; with `flip` y is measured from the top of an upright page. `textAngle` 90 or
    // -90 turns the text; otherwise the page rotation (0 or 90) decides.
    void TextOut(std::string_view text, int size, double xInches, double yInches, int pageRotation,
                 int textAngle, bool flip);
    // Coordinates in points. With `flip` y is measured from the top; otherwise it is already
    // the PDF's bottom-up y.
    void Line(std::string_view stroke, double x1, double y1, double x2, double y2, int pageRotation,
              bool flip, bool dashed, double width);
    // Top y is the PDF's bottom-up y of the top edge.
    void Rectangle(std::string_view stroke, std::string_view fill, double left, double top, double width,
                   double height, int pageRotation, bool dashed, double lineWidth);
    // Four Bézier curves; a curve factor of about 0.55 gives a circle, 0 a rhombus, 1 a
    // rounded square. Its axes are never exchanged.
    void Circle(std::string_view stroke, std::string_view fill, double centreX, double centreY, double radius,
                bool dashed, double width, double curveFactor);
    void LineInch(std::string_view stroke, bool flip, double x1, double y1, double x2, double y2,
                  int pageRotation, bool dashed, double width);
    void RectangleInch(std::string_view stroke, std::string_view fill, double left, double top, double width,
                       double height, int pageRotation, bool dashed, double lineWidth);

    // Writes the whole file; nothing is written when a font program file is missing. The file
    // is final as written: no component re-saves it with author information on this platform.
    // Running out of memory raises PdfError with the user's message, as does a template too
    // large to use in CreateFromTemplate.
    void SaveDocument();
    // Opens the saved file in the desktop's PDF viewer; when there is none, says so through
    // the prompt and leaves the file where it is. Returns whether a viewer took the file.
    bool OpenDocument(Prompt& prompt) const;

    int PageCount() const { return static_cast<int>(pages_.size()); }
    int CurrentPage() const { return static_cast<int>(currentPage_); }
    // Characters of the text written so far that Windows-1250 lacks; each was written as "?".
    std::size_t UnrepresentableCharacters() const { return unrepresentable_; }

    TMyPdfFontStyle FontStyle;
    std::filesystem::path OutputFile = "my_preview.pdf";

  private:
    TMyPDF();

    void CreateFirstPages(bool landscape, std::optional<std::string> mediaBox);
    void TakeTemplatePages(TemplatePageTree tree);
    static void CheckInheritedSize(const TemplatePageTree& tree);
    void GiveBoxlessPagesTheDefaultBox();
    void MakeTemplatePageModel();
    void WriteDocument();
    TPdfPages& CurrentNode() { return *pageTreeNodes_[currentNode_]; }
    TPdfPages* FindNode(std::int64_t number);
    void AddContentStream(TPdfPage& page);
    // The operators of the current page go here; a template page gets its stream on first use.
    std::string& CurrentContent();
    void AppendShapeStart(std::string& out, std::string_view stroke, std::optional<std::string_view> fill,
                          bool dashed, double width) const;
    void StrokeLine(std::string_view stroke, std::int64_t x1, std::int64_t y1, std::int64_t x2,
                    std::int64_t y2, bool dashed, double width);

    void AddFontResources(TBPdfDictionary& page, std::int64_t firstFont);
    // A template page written again gets its inherited /Resources as one object of the update
    // shared by every such page, so that our fonts can be added without hiding the inherited ones.
    void ShareInheritedResources(TPdfPage& page);
    static bool WrittenOn(const TPdfPage& page, const std::vector<std::unique_ptr<TPdfStream>>& streams);
    TBPdfDictionary& ResolveDictionaryEntry(TBPdfDictionary& owner, const char* key);
    TPdfObject& LoadTemplateObject(const TBPdfObjRef& reference);
    void InlineIndirectContentsArray(TBPdfDictionary& page);

    std::unique_ptr<TemplateFile> template_;
    TPdfRefTable refTable_;
    bool landscape_ = false;
    std::optional<std::string> mediaBox_;
    std::unique_ptr<TPdfCatalog> catalog_;
    std::vector<std::unique_ptr<TPdfPages>> pageTreeNodes_;
    std::map<std::int64_t, TPdfPages*> nodeIndex_;
    std::vector<std::unique_ptr<TPdfPage>> pages_;
    std::vector<std::unique_ptr<TPdfStream>> contentStreams_;
    std::vector<std::unique_ptr<TPdfObject>> otherObjects_;
    std::map<std::int64_t, TPdfObject*> loadedObjects_;
    // The update's copy of each inherited /Resources dictionary, by the value it copies.
    std::map<const TBPdfObj*, std::int64_t> sharedResources_;
    std::optional<TBPdfDictionary> templatePageModel_;
    std::size_t currentNode_ = 0;
    std::size_t currentPage_ = 0;
    std::optional<std::int64_t> firstFontObject_;
    std::size_t unrepresentable_ = 0;
};

} // namespace velmora::pdf
