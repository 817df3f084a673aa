/*
 * Builds the text of the twenty font objects every document carries. There are four system fonts
 * sharing one descriptor and one ToUnicode stream, one embedded Calibri program with its
 * descriptor and Windows-1250 encoding, and the compact Calibri programs placed at p+11, p+14 and
 * p+18. ObjectText assembles each object as "N 0 obj" up to "endobj", with carriage-return line
 * ends. The font program files are read while the objects are built, so a missing file throws
 * PdfError before any object is returned. FontResources gives the page resource names that point
 * at these numbers.
 */
#include "reports/pdf/pdf_font_objects.h"

#include "core/paths.h"
#include "reports/pdf/calibri_programs.h"
#include "reports/pdf/cp1250.h"
#include "reports/pdf/file_bytes.h"
#include "reports/pdf/flate.h"
#include "reports/pdf/glyph_names.h"
#include "reports/pdf/installed_fonts.h"
#include "reports/pdf/pdf_error.h"
#include "reports/pdf/pdf_number.h"
#include "reports/pdf/text_measure.h"

#include <cmath>
#include <cstdio>
#include <set>

namespace velmora::pdf {

namespace {

constexpr std::string_view kWinAnsiWith1250Differences =
    "/Encoding <<\r"
    "/Type /Encoding\r"
    "/BaseEncoding /WinAnsiEncoding\r"
    "/Differences [ 128 /Euro 140 /Sacute /Tcaron /Zcaron /Zacute 149 /bullet 153 /trademark 156 /sacute\r"
    "/tcaron /zcaron /zacute /space /caron /breve /Lslash 165 /Aogonek 170 /Scedilla 175\r"
    "/Zdotaccent 178 /ogonek /lslash 185 /aogonek /scedilla 188 /Lcaron /hungarumlaut\r"
    "/lcaron /zdotaccent /Racute 195 /Abreve 197 /Lacute /Cacute 200 /Ccaron 202 /Eogonek\r"
    "204 /Ecaron 207 /Dcaron /Dcroat /Nacute /Ncaron 213 /Ohungarumlaut 216 /Rcaron /Uring\r"
    "219 /Uhungarumlaut 222 /Tcommaaccent 224 /racute 227 /abreve 229 /lacute /cacute\r"
    "232 /ccaron 234 /eogonek 236 /ecaron 239 /dcaron /dcroat /nacute /ncaron 245 /ohungarumlaut\r"
    "248 /rcaron /uring 251 /uhungarumlaut 254 /tcommaaccent /dotaccent ]\r"
    ">>\r";

constexpr std::string_view kCalibriEncoding =
    "<</Type /Encoding /BaseEncoding /WinAnsiEncoding /Differences [131 /.notdef 136 /.notdef 140 /Sacute "
    "/Tcaron 143 /Zacute 152 /.notdef 156 /sacute /tcaron 159 /zacute 161 /caron /breve /Lslash 165 /Aogonek "
    "170 /Scedilla 175 /Zdotaccent 178 /ogonek /lslash 185 /aogonek /scedilla 188 /Lcaron /hungarumlaut "
    "/lcaron /zdotaccent /Racute 195 /Abreve 197 /Lacute /Cacute 200 /Ccaron 202 /Eogonek 204 /Ecaron 207 "
    "/Dcaron /Dcroat /Nacute /Ncaron 213 /Ohungarumlaut 216 /Rcaron /Uring 219 /Uhungarumlaut 222 "
    "/Tcommaaccent 224 /racute 227 /abreve 229 /lacute /cacute 232 /ccaron 234 /eogonek 236 /ecaron 239 "
    "/dcaron /dcroat /nacute /ncaron 245 /ohungarumlaut 248 /rcaron /uring 251 /uhungarumlaut 254 "
    "/tcommaaccent /dotaccent]>>\r";

// The codes whose character a viewer cannot take from the WinAnsiEncoding base alone.
constexpr std::uint8_t kToUnicodeCodes[] = {
    0x80, 0x8C, 0x8D, 0x8E, 0x8F, 0x95, 0x99, 0x9C, 0x9D, 0x9E, 0x9F, 0xA0, 0xA1, 0xA2, 0xA3, 0xA5, 0xAA, 0xAF, 0xB2, 0xB3,
    0xB9, 0xBA, 0xBC, 0xBD, 0xBE, 0xBF, 0xC0, 0xC3, 0xC5, 0xC6, 0xC8, 0xCA, 0xCC, 0xCF, 0xD0, 0xD1, 0xD2, 0xD5, 0xD8, 0xD9,
    0xDB, 0xDE, 0xE0, 0xE3, 0xE5, 0xE6, 0xE8, 0xEA, 0xEC, 0xEF, 0xF0, 0xF1, 0xF2, 0xF5, 0xF8, 0xF9, 0xFB, 0xFE, 0xFF};

// Writes the value in uppercase hex, zero-padded to at least `digits` places. For example,
// Hex(0x8C, 2) gives "8C" and Hex(0x20AC, 4) gives "20AC".
std::string Hex(unsigned value, int digits) {
    char text[8];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

// Collects the text of one indirect object. The calls chain and each one appends to the text; End
// closes the object and moves the text out, so the builder is spent once End has been called.
class ObjectText {
public:
    // Every object is written with generation 0.
    explicit ObjectText(std::int64_t number) {
        AppendNumber(text_, number);
        text_ += " 0 obj\r";
    }
    // Adds one line ended with a carriage return, the line end these font objects use throughout.
    ObjectText& Line(std::string_view line) {
        text_ += line;
        text_ += '\r';
        return *this;
    }
    ObjectText& Reference(std::string_view key, std::int64_t number) {
        text_ += key;
        text_ += ' ';
        AppendNumber(text_, number);
        text_ += " 0 R\r";
        return *this;
    }
    ObjectText& Number(std::string_view key, std::int64_t value) {
        text_ += key;
        text_ += ' ';
        AppendNumber(text_, value);
        text_ += '\r';
        return *this;
    }
    // Adds text with no line end, for pieces such as the encoding dictionaries that already end in
    // a carriage return.
    ObjectText& Raw(std::string_view text) {
        text_ += text;
        return *this;
    }
    // The number is given again because the text holds it only as characters; callers pass the
    // same number given to the constructor.
    FontObject End(std::int64_t number) {
        text_ += "endobj\r";
        return {number, std::move(text_)};
    }

private:
    std::string text_;
};

// Gives "/Widths [ w1 w2 ... ]" with one entry per code, in code order from /FirstChar.
std::string WidthsArray(const std::vector<int>& widths) {
    std::string text = "/Widths [";
    for (const int width : widths) {
        text += ' ';
        AppendNumber(text, width);
    }
    text += " ]";
    return text;
}

// Courier New and Times New Roman are not embedded: viewers draw them with their own fonts,
// and only Courier declares its fixed widths.
FontObject SystemFont(std::int64_t number, std::string_view baseFont, std::int64_t p, bool fixedPitch) {
    // All four system fonts point at the same ToUnicode stream at p+3 and carry the inline WinAnsi
    // encoding with its 1250 differences.
    ObjectText text(number);
    text.Line("<<")
        .Line("/Type /Font")
        .Line("/Subtype /TrueType")
        .Line(baseFont)
        .Reference("/ToUnicode", p + 3)
        .Raw(kWinAnsiWith1250Differences)
        .Line("/FirstChar 30")
        .Line("/LastChar 255");
    // /FirstChar 30 to /LastChar 255 spans 255 - 30 + 1 = 226 codes, so the fixed-pitch fonts get
    // 226 widths of 600, and only they reference the Courier descriptor at p+2.
    if (fixedPitch) text.Line(WidthsArray(std::vector<int>(226, 600))).Reference("/FontDescriptor", p + 2);
    return text.Line(">>").End(number);
}

// Binary stream data is announced with a carriage return and line feed: a carriage return
// alone after "stream" would be read as part of the data by strict readers.
FontObject ProgramStream(std::int64_t number, std::string_view dictionary, const std::string& data) {
    // The caller's dictionary must already carry the /Length of `data`; the data is copied
    // unchanged between "stream" and "endstream".
    return ObjectText(number).Line(dictionary).Raw("stream\r\n").Raw(data).Line("endstream").End(number);
}

// The Windows path is mapped to a local file first; if that file cannot be read, PdfError names
// the mapped path.
std::string ReadProgram(std::string_view windowsPath) {
    const auto file = mapWindowsPath(windowsPath);
    auto bytes = TryReadFile(file);
    if (!bytes) throw PdfError("Nedostaje fajl fonta " + file.string());
    return std::move(*bytes);
}

// A compact Calibri program with its font and descriptor objects, encoded in Windows-1250
// like /MFCAL: by the shared encoding object, or by an object of its own right after the
// descriptor.
// Descriptor metrics are the installed font's own; the flags say "nonsymbolic" (Latin text
// in a standard encoding), and "italic" for the italic programs.
std::vector<FontObject> SubsetObjects(std::int64_t first, const CalibriSubset& subset, std::int64_t sharedEncoding,
                                      bool ownEncodingObject) {
    // Metrics, glyph lookup and advances all come from the installed Carlito face that matches the
    // subset's italic flag, scaled to thousandths of the em.
    const auto& font = InstalledFont(InstalledFamily::Carlito, false, subset.italic);
    const auto& box = font.BoundingBox();
    std::string metrics = "/FontBBox[";
    // Writes the bounding box values separated by single spaces, inside the brackets of /FontBBox.
    for (std::size_t i = 0; i < box.size(); ++i) {
        if (i > 0) metrics += ' ';
        AppendNumber(metrics, font.InThousandths(box[i]));
    }
    metrics += subset.italic ? "] /Flags 96" : "] /Flags 32";
    metrics += " /Ascent ";
    AppendNumber(metrics, font.InThousandths(font.Ascender()));
    metrics += " /CapHeight ";
    AppendNumber(metrics, font.InThousandths(font.CapHeight()));
    metrics += " /Descent ";
    AppendNumber(metrics, font.InThousandths(font.Descender()));
    metrics += " /StemV 70";
    // There is one width for each name SubsetGlyphNames yields, in the same order. The /CharSet
    // lists each name that has a glyph once, even if several codes use it.
    std::vector<int> widths;
    std::set<std::string_view> listed;
    std::string charset = "/CharSet (";
    for (const auto name : SubsetGlyphNames()) {
        // A code without a glyph of its own is drawn with .notdef.
        const auto glyph = name.empty() ? std::nullopt : font.GlyphOf(UnicodeOfGlyphName(name));
        // A name with no glyph takes the advance of glyph 0.
        widths.push_back(font.AdvanceInThousandths(glyph.value_or(0)));
        if (glyph && listed.insert(name).second) {
            charset += '/';
            charset += name;
        }
    }
    charset += ')';

    // The objects follow `first` in this order: font, descriptor, the subset's own encoding if it
    // has one, then the program. That is 4 objects with its own encoding and 3 without. At p+14
    // the program lands at p+17; at p+11 it lands at p+13.
    const std::int64_t descriptor = first + 1;
    const std::int64_t encoding = ownEncodingObject ? first + 2 : sharedEncoding;
    const std::int64_t program = ownEncodingObject ? first + 3 : first + 2;
    const std::string baseFont = "/BaseFont /" + std::string(subset.baseFont);

    ObjectText fontText(first);
    fontText.Line("<<").Line("/Type /Font").Line("/Subtype /Type1").Line(baseFont);
    // /FirstChar and /LastChar come from the shared Calibri constants, so the widths array has to
    // line up with that range.
    fontText.Number("/FirstChar", kCalibriFirstChar).Number("/LastChar", kCalibriLastChar).Line(WidthsArray(widths));
    fontText.Reference("/Encoding", encoding).Reference("/FontDescriptor", descriptor).Line(">>");

    std::vector<FontObject> objects;
    objects.push_back(fontText.End(first));
    objects.push_back(ObjectText(descriptor)
                          .Line("<<")
                          .Line("/Type /FontDescriptor")
                          .Line("/FontName /" + std::string(subset.baseFont))
                          .Line(metrics)
                          .Number("/ItalicAngle", std::lround(font.ItalicAngle()))
                          .Line("/MissingWidth 507")
                          .Line(charset)
                          .Reference("/FontFile3", program)
                          .Line(">>")
                          .End(descriptor));
    // The encoding object has to be pushed between the descriptor and the program so the output
    // order matches the numbering above.
    if (ownEncodingObject) objects.push_back(ObjectText(encoding).Raw(kCalibriEncoding).End(encoding));
    const auto data = ReadProgram(subset.programFile);
    // /Length is the size of the file's bytes as stored, and the stream is marked FlateDecode;
    // Type1C programs carry no /Length1.
    std::string dictionary = "<</Subtype/Type1C/Filter/FlateDecode/Length ";
    AppendNumber(dictionary, static_cast<std::int64_t>(data.size()));
    dictionary += ">>";
    objects.push_back(ProgramStream(program, dictionary, data));
    return objects;
}

} // namespace

// Builds the CMap shared by the system fonts. It maps each code in kToUnicodeCodes to its Unicode
// value as four or more hex digits, with one bfchar entry per code.
std::string ToUnicodeCMap() {
    std::string text = "/CIDInit /ProcSet findresource begin\r12 dict begin\rbegincmap\r/CIDSystemInfo\r"
                       "<< /Registry (Adobe)\r/Ordering ()\r/Supplement 0\r>> def\r/CMapName /Adobe--000 def\r"
                       "/CMapType 2 def\r1 begincodespacerange\r<00> <FF>\rendcodespacerange\r";
    // The bfchar count has to equal the number of entries written below, so it is taken from the
    // table's own size.
    AppendNumber(text, static_cast<std::int64_t>(std::size(kToUnicodeCodes)));
    text += " beginbfchar\r";
    for (const auto code : kToUnicodeCodes) {
        // The no-break space is extracted as an ordinary one.
        const char32_t unicode = code == 0xA0 ? U' ' : Cp1250ToUnicode(code);
        text += "<" + Hex(code, 2) + "> <" + Hex(static_cast<unsigned>(unicode), 4) + ">\r";
    }
    text += "endbfchar\rendcmap\rCMapName currentdict /CMap defineresource pop\rend\rend\r";
    return text;
}

// /MFTAH names the same object as /MFCAL (p+7), and /MFTAHI the same as /MFCALI (p+18). Two
// resource names can therefore draw with one font.
std::vector<std::pair<std::string_view, std::int64_t>> FontResources(std::int64_t p) {
    return {{"/MFCN", p + 1},   {"/MFCNI", p + 4},  {"/MFTNR", p + 5},  {"/MFTNRI", p + 6},
            {"/MFCAL", p + 7},  {"/MFVERI", p + 14}, {"/MFVER", p + 11}, {"/MFCALI", p + 18},
            {"/MFTAH", p + 7},  {"/MFTAHI", p + 18}};
}

// Object numbers run from p+1 to p+20: the system fonts at p+1 and p+4 to p+6, the Courier
// descriptor at p+2, ToUnicode at p+3, Calibri at p+7 to p+10, then the subsets. They are pushed
// in the order the header gives, not in number order.
std::vector<FontObject> BuildFontObjects(std::int64_t p) {
    const auto& calibri = MeasureFor("Calibri", false);
    std::vector<int> calibriWidths;
    // The advance widths of the embedded program itself (the space is 226), so viewers space
    // the words as the font does and as the layout measured them.
    for (int code = kCalibriFirstChar; code <= kCalibriLastChar; ++code)
        calibriWidths.push_back(calibri.Advance(static_cast<std::uint8_t>(code)));
    // The program is read before any object is built, so a missing Calibri file stops the build
    // before any object exists.
    const auto calibriProgram = ReadProgram(kCalibriProgramFile);
    const auto& subsets = CalibriSubsets();

    std::vector<FontObject> objects;
    objects.push_back(ObjectText(p + 2)
                          .Line("<<")
                          .Line("/Type /FontDescriptor")
                          .Line("/FontName /CourierNew")
                          .Line("/FontBBox [ -21 -680 638 1021 ]")
                          .Line("/Flags 32")
                          .Line("/MissingWidth 750")
                          .Line("/StemV 0")
                          .Line("/ItalicAngle 0")
                          .Line("/CapHeight 613")
                          .Line("/Ascent 613")
                          .Line("/Descent -188")
                          .Line("/MaxWidth 659")
                          .Line("/AvgWidth 600")
                          .Line(">>")
                          .End(p + 2));
    // The CMap text is built first so that its size can go into /Length ahead of the data.
    const auto cmap = ToUnicodeCMap();
    objects.push_back(ObjectText(p + 3)
                          .Line("<<")
                          .Number("/Length", static_cast<std::int64_t>(cmap.size()))
                          .Line(">>")
                          .Raw("stream\n")
                          .Raw(cmap)
                          .Line("endstream")
                          .End(p + 3));
    objects.push_back(SystemFont(p + 1, "/BaseFont /CourierNew", p, true));
    objects.push_back(SystemFont(p + 4, "/BaseFont /CourierNew,Italic", p, true));
    objects.push_back(SystemFont(p + 5, "/BaseFont /TimesNewRoman", p, false));
    objects.push_back(SystemFont(p + 6, "/BaseFont /TimesNewRoman,Italic", p, false));
    // The TrueType Calibri font points at its descriptor (p+8) and at the encoding object (p+9)
    // that the subsets without an encoding of their own also reference.
    objects.push_back(ObjectText(p + 7)
                          .Line("<<")
                          .Line("/Type /Font")
                          .Line("/Subtype /TrueType")
                          .Line("/BaseFont /Calibri")
                          .Line("/FirstChar 32")
                          .Line("/LastChar 255")
                          .Line(WidthsArray(calibriWidths))
                          .Reference("/FontDescriptor", p + 8)
                          .Reference("/Encoding", p + 9)
                          .Line(">>")
                          .End(p + 7));
    objects.push_back(ObjectText(p + 8)
                          .Line("<<")
                          .Line("/Type /FontDescriptor")
                          .Line("/FontName /Calibri")
                          .Line("/Ascent 750")
                          .Line("/Descent -250")
                          .Line("/CapHeight 632")
                          .Line("/Flags 32")
                          .Line("/FontBBox [-476 -194 1214 952]")
                          .Line("/ItalicAngle 0")
                          .Line("/StemV 70")
                          .Line("/MissingWidth 507")
                          .Reference("/FontFile2", p + 10)
                          .Line(">>")
                          .End(p + 8));
    objects.push_back(ObjectText(p + 9).Raw(kCalibriEncoding).End(p + 9));
    // A FontFile2 stream gives both /Length, the compressed size of the bytes as stored, and
    // /Length1, their size once inflated.
    std::string calibriDictionary = "<</Length ";
    AppendNumber(calibriDictionary, static_cast<std::int64_t>(calibriProgram.size()));
    calibriDictionary += " /Filter /FlateDecode /Length1 ";
    AppendNumber(calibriDictionary, static_cast<std::int64_t>(InflatedSize(calibriProgram)));
    calibriDictionary += ">>";
    objects.push_back(ProgramStream(p + 10, calibriDictionary, calibriProgram));

    // The second program has its own encoding object; the others share /MFCAL's.
    const std::pair<std::int64_t, bool> subsetPlaces[] = {{p + 11, false}, {p + 14, true}, {p + 18, false}};
    // subsetPlaces has three entries and is indexed by the position of each subset.
    for (std::size_t i = 0; i < subsets.size(); ++i) {
        auto subsetObjects = SubsetObjects(subsetPlaces[i].first, subsets[i], p + 9, subsetPlaces[i].second);
        for (auto& object : subsetObjects) objects.push_back(std::move(object));
    }
    return objects;
}

} // namespace velmora::pdf
