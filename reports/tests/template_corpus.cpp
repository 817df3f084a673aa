/*
 * Builds the template corpus as byte strings. Small helpers assemble PDFs through HandWrittenPdf:
 * Frame writes a catalog and page tree root, and OnePage wraps a single page. TemplateCorpus
 * appends each named case together with the outcome the writer must reach. The hand-made cases
 * cover page trees, oversized or deeply nested values, damaged cross-reference sections and bad
 * stream lengths. The last 400 cases are seeded byte mutations of two valid templates made by
 * Mutated, so a case name fixes its bytes. UseTemplate drives TMyPDF the way a report does and
 * turns a PdfError into the message the tests and the probe check.
 */
#include "reports/tests/template_corpus.h"

#include "reports/pdf/my_pdf.h"
#include "reports/pdf/pdf_error.h"
#include "reports/tests/hand_written_pdf.h"

#include <cstdint>
#include <cstdio>

namespace velmora::pdf::testing {

namespace {

// Formats an indirect reference with generation zero; for example, Ref(3) gives "3 0 R".
std::string Ref(int number) {
    return std::to_string(number) + " 0 R";
}

// Catalog 1 -> page tree 2 -> the given objects; `pages` must follow from 3 on.
HandWrittenPdf Frame(const std::string& rootNode) {
    HandWrittenPdf pdf;
    pdf.Object(1, "<</Type/Catalog/Pages 2 0 R>>").Object(2, rootNode);
    return pdf;
}

// Puts the page dictionary at object 3 under a root node with Count 1 and a 612 by 792 MediaBox
// the page can inherit, then closes the file with a trailer naming catalog 1 as /Root; pageBody
// supplies its own /Parent 2 0 R.
std::string OnePage(const std::string& pageBody) {
    HandWrittenPdf pdf = Frame("<</Type/Pages/Kids[3 0 R]/Count 1/MediaBox[0 0 612 792]>>");
    pdf.Object(3, pageBody);
    return pdf.Section("/Root 1 0 R").Bytes();
}

// Replaces only the first occurrence of from; if from is absent the text comes back unchanged, so
// a case built this way equals its base file whenever the pattern stops matching.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// A small deterministic generator, so a failing mutation can be made again by its name.
struct Random {
    // Must not be zero: each step of Next only xors in shifted copies of state, so a zero state
    // stays zero forever.
    std::uint64_t state;
    // Three xor-shift steps advance the state and return it, so one starting state always yields
    // one sequence.
    std::uint64_t Next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
    // Maps into [0, n) by remainder; an n of zero answers 0 rather than taking a remainder by
    // zero.
    std::size_t Below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(Next() % n); }
};

// Applies one to four edits to a copy of base, each at a position in the current bytes: overwrite
// a byte, insert a PDF token, erase up to 16 bytes, truncate, or insert a copy of up to 63 bytes
// taken from elsewhere in the file; the seed alone decides every choice.
std::string Mutated(const std::string& base, std::uint64_t seed) {
    // The seed is scaled by a fixed odd constant and offset by one before it becomes the state, so
    // neighbouring seeds start far apart.
    Random random{seed * 0x9E3779B97F4A7C15ull + 1};
    std::string bytes = base;
    // Each token fits a 12-byte row with its terminator; they break dictionaries, arrays, strings,
    // references and object or stream keywords, or add out-of-range numbers and the keys the
    // reader follows between objects.
    static const char kTokens[][12] = {"<<",   ">>",    "[",       "]",      "(",       ")",    "/",
                                       " 0 R", "obj",   "endobj",  "stream", "%",       "\n",   "999999999",
                                       "-1",   "/Kids", "/Parent", "/Count", "/Length", "/Prev"};
    // The edit count is fixed up front; the loop stops early once a truncation empties the string.
    const std::size_t edits = 1 + random.Below(4);
    for (std::size_t e = 0; e < edits && !bytes.empty(); ++e) {
        const std::size_t at = random.Below(bytes.size());
        switch (random.Below(5)) {
        case 0:
            bytes[at] = static_cast<char>(random.Below(256));
            break;
        case 1:
            bytes.insert(at, kTokens[random.Below(std::size(kTokens))]);
            break;
        case 2:
            // erase clamps the count at the end of the string, so near the end fewer bytes go.
            bytes.erase(at, 1 + random.Below(16));
            break;
        case 3:
            // Drops everything from at on; at 0 this empties the string and ends the loop.
            bytes.resize(at);
            break;
        default:
            // substr clamps the length at the end, and a length of 0 inserts nothing, so this edit
            // can leave the bytes unchanged.
            bytes.insert(at, bytes.substr(random.Below(bytes.size()), random.Below(64)));
            break;
        }
    }
    return bytes;
}

} // namespace

// Builds every case afresh, in a fixed order, so two calls give equal lists; the names are unique
// and serve as file names in the test and the probe.
std::vector<CorpusCase> TemplateCorpus() {
    std::vector<CorpusCase> corpus;
    const auto add = [&](std::string name, std::string bytes, Expected expected) {
        corpus.push_back({std::move(name), std::move(bytes), expected});
    };
    // Several cross-reference cases below are cut or patched copies of these bytes.
    const std::string valid = OnePageTemplate().Section("/Root 1 0 R").Bytes();
    add("valid_one_page", valid, Expected::Opens);

    // Page trees.
    {
        HandWrittenPdf pdf;
        // No page tree node: /Pages names a leaf page directly, and object 2 is never written.
        pdf.Object(1, "<</Type/Catalog/Pages 3 0 R>>").Object(3, "<</Type/Page/MediaBox[0 0 612 792]>>");
        add("pages_points_at_a_page", pdf.Section("/Root 1 0 R").Bytes(), Expected::Refused);
    }
    {
        HandWrittenPdf pdf;
        pdf.Object(1, "<</Type/Catalog/Pages 3 0 R>>").Object(3, "<</MediaBox[0 0 612 792]>>");
        add("pages_points_at_an_untyped_page", pdf.Section("/Root 1 0 R").Bytes(), Expected::Refused);
    }
    {
        HandWrittenPdf pdf;
        // /Pages names the very catalog that holds it, a one-object cycle.
        pdf.Object(1, "<</Type/Catalog/Pages 1 0 R>>");
        add("pages_points_at_the_catalog", pdf.Section("/Root 1 0 R").Bytes(), Expected::Refused);
    }
    add(
        "kids_point_at_the_catalog",
        [] {
            // Frame writes the catalog as object 1, so the only kid is the catalog itself.
            HandWrittenPdf pdf = Frame("<</Type/Pages/Kids[1 0 R]/Count 1>>");
            return pdf.Section("/Root 1 0 R").Bytes();
        }(),
        Expected::Refused);
    add(
        "kids_loop_through_two_nodes",
        [] {
            // Node 2 lists node 3 as its kid and node 3 lists node 2, so walking /Kids never
            // reaches a leaf.
            HandWrittenPdf pdf = Frame("<</Type/Pages/Kids[3 0 R]/Count 1>>");
            pdf.Object(3, "<</Type/Pages/Parent 2 0 R/Kids[2 0 R]/Count 1>>");
            return pdf.Section("/Root 1 0 R").Bytes();
        }(),
        Expected::Refused);
    add(
        "kids_repeat_one_page",
        [] {
            // The same page is listed 100000 times under a root whose /Count agrees, so the count
            // alone does not reveal the repetition.
            std::string kids;
            for (int i = 0; i < 100000; ++i)
                kids += "3 0 R ";
            HandWrittenPdf pdf = Frame("<</Type/Pages/Kids[" + kids + "]/Count 100000>>");
            pdf.Object(3, "<</Type/Page/Parent 2 0 R>>");
            return pdf.Section("/Root 1 0 R").Bytes();
        }(),
        Expected::Refused);
    add(
        "parents_loop",
        [] {
            // The root names node 3 as its /Parent while node 3 names the root, yet /Kids still
            // lead down to page 4; the case expects this /Parent cycle to be tolerated.
            HandWrittenPdf pdf =
                Frame("<</Type/Pages/Parent 3 0 R/Kids[3 0 R]/Count 1/MediaBox[0 0 612 792]>>");
            pdf.Object(3, "<</Type/Pages/Parent 2 0 R/Kids[4 0 R]/Count 1>>")
                .Object(4, "<</Type/Page/Parent 3 0 R>>");
            return pdf.Section("/Root 1 0 R").Bytes();
        }(),
        Expected::Opens);
    // Chains depth nodes of one kid each below the root: for depth 30, objects 3 to 32 are nodes
    // and object 33 is the page with /Parent 32. Depths under 32 must open, so 30 opens and 40 and
    // 5000 are refused.
    for (int depth : {30, 40, 5000}) {
        HandWrittenPdf pdf = Frame("<</Type/Pages/Kids[3 0 R]/Count 1/MediaBox[0 0 612 792]>>");
        for (int n = 3; n < depth + 3; ++n)
            pdf.Object(n, "<</Type/Pages/Parent " + Ref(n - 1) + "/Kids[" + Ref(n + 1) + "]/Count 1>>");
        pdf.Object(depth + 3, "<</Type/Page/Parent " + Ref(depth + 2) + ">>");
        add("tree_" + std::to_string(depth) + "_levels_deep", pdf.Section("/Root 1 0 R").Bytes(),
            depth < 32 ? Expected::Opens : Expected::Refused);
    }
    {
        // One root node with 20000 kids, objects 3 to 20002, checks that breadth alone is not
        // refused.
        constexpr int kPages = 20000;
        std::string kids;
        for (int i = 0; i < kPages; ++i)
            kids += Ref(3 + i) + " ";
        HandWrittenPdf pdf = Frame("<</Type/Pages/Kids[" + kids + "]/Count " + std::to_string(kPages) +
                                   "/MediaBox[0 0 612 792]>>");
        for (int i = 0; i < kPages; ++i)
            pdf.Object(3 + i, "<</Type/Page/Parent 2 0 R>>");
        add("tree_20000_pages_wide", pdf.Section("/Root 1 0 R").Bytes(), Expected::Opens);
    }
    {
        // One large inherited /Resources over many pages: read once, shared by every page.
        constexpr int kPages = 5000;
        std::string fonts;
        // Every one of the 20000 font entries refers to object 9999, which the file never defines;
        // the corpus test looks for the last name, /G19999, in the output.
        for (int i = 0; i < 20000; ++i)
            fonts += "/G" + std::to_string(i) + " 9999 0 R";
        std::string kids;
        for (int i = 0; i < kPages; ++i)
            kids += Ref(3 + i) + " ";
        HandWrittenPdf pdf = Frame("<</Type/Pages/Kids[" + kids + "]/Count " + std::to_string(kPages) +
                                   "/MediaBox[0 0 612 792]/Resources<</Font<<" + fonts + ">>>>>>");
        for (int i = 0; i < kPages; ++i)
            pdf.Object(3 + i, "<</Type/Page/Parent 2 0 R>>");
        add("large_resources_inherited_by_5000_pages", pdf.Section("/Root 1 0 R").Bytes(), Expected::Opens);
    }

    // Large and nested values.
    {
        std::string entries;
        // 100000 distinct keys, /K0 to /K99999, each with an integer value.
        for (int i = 0; i < 100000; ++i)
            entries += "/K" + std::to_string(i) + " " + std::to_string(i);
        add("dictionary_of_100000_entries",
            OnePage("<</Type/Page/Parent 2 0 R/Resources<<" + entries + ">>>>"), Expected::Opens);
        std::string same;
        // One key repeated 100000 times with different values must still open.
        for (int i = 0; i < 100000; ++i)
            same += "/K " + std::to_string(i);
        add("dictionary_repeating_one_key_100000_times",
            OnePage("<</Type/Page/Parent 2 0 R/Resources<<" + same + ">>>>"), Expected::Opens);
    }
    add("array_of_300000_numbers",
        OnePage("<</Type/Page/Parent 2 0 R/Resources<</X[" +
                [] {
                    std::string items;
                    for (int i = 0; i < 300000; ++i)
                        items += "0 ";
                    return items;
                }() +
                "]>>>>"),
        Expected::Opens);
    // The first page lists 100000 content references, all to object 9, which the file does not
    // define.
    add("first_page_of_100000_content_streams",
        OnePage("<</Type/Page/Parent 2 0 R/Contents[" +
                [] {
                    std::string items;
                    for (int i = 0; i < 100000; ++i)
                        items += "9 0 R ";
                    return items;
                }() +
                "]>>"),
        Expected::Refused);
    // 200 << 10 is 204800 bytes in a string on page 3, the page UseTemplate writes on; the 2
    // megabyte string on a second page below must open instead.
    add("first_page_of_200_kilobytes",
        OnePage("<</Type/Page/Parent 2 0 R/T(" + std::string(200 << 10, 'a') + ")>>"), Expected::Refused);
    // 60 balanced arrays must open; the next case opens 100000 and never closes them.
    add("arrays_60_deep",
        OnePage("<</Type/Page/Parent 2 0 R/X" + std::string(60, '[') + std::string(60, ']') + ">>"),
        Expected::Opens);
    add("arrays_100000_deep", OnePage("<</Type/Page/Parent 2 0 R/X" + std::string(100000, '[') + ">>"),
        Expected::Refused);
    {
        std::string nested;
        // 10000 dictionary openings, each with a key but no value and no closing.
        for (int i = 0; i < 10000; ++i)
            nested += "<</A";
        add("dictionaries_10000_deep", OnePage("<</Type/Page/Parent 2 0 R/X" + nested + ">>"),
            Expected::Refused);
    }
    add(
        "second_page_of_2_megabytes",
        [] {
            // 2 << 20 is 2097152 bytes on page 4, which UseTemplate never writes on.
            HandWrittenPdf pdf = Frame("<</Type/Pages/Kids[3 0 R 4 0 R]/Count 2/MediaBox[0 0 612 792]>>");
            pdf.Object(3, "<</Type/Page/Parent 2 0 R>>")
                .Object(4, "<</Type/Page/Parent 2 0 R/T(" + std::string(2 << 20, 'a') + ")>>");
            return pdf.Section("/Root 1 0 R").Bytes();
        }(),
        Expected::Opens);
    // Literal strings nest parentheses, so 100000 opening ones leave every nesting level
    // unterminated.
    add("string_of_100000_open_parentheses",
        OnePage("<</Type/Page/Parent 2 0 R/T" + std::string(100000, '(') + ">>"), Expected::Refused);

    // Cross-reference tables and trailers.
    add("xref_cut_after_keyword",
        valid.substr(0, valid.rfind("xref") + 5) + "startxref\n" + std::to_string(valid.rfind("xref")) +
            "\n%%EOF\n",
        Expected::Refused);
    add(
        "xref_cut_in_an_entry",
        [&] {
            const auto xref = valid.rfind("xref");
            return valid.substr(0, xref + 30) + "\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
        }(),
        Expected::Refused);
    // Turns a first subsection of one entry into one claiming 8388607 entries the file does not
    // hold.
    add("xref_huge_subsection", Replaced(valid, "xref\n0 1\n", "xref\n0 8388607\n"), Expected::Refused);
    add("xref_negative_offset", Replaced(valid, "startxref\n", "startxref\n-"), Expected::Refused);
    add(
        "prev_points_at_itself",
        [&] {
            // The trailer gains a /Prev holding the offset of the last occurrence of xref in the
            // file.
            const auto xref = valid.rfind("xref");
            return Replaced(valid, "/Root 1 0 R", "/Root 1 0 R/Prev " + std::to_string(xref));
        }(),
        Expected::Refused);
    add(
        "prev_loop_of_two_sections",
        [] {
            // The first trailer keeps room for a /Prev of the same width, filled in afterwards
            // with the second table's offset, so no other offset moves.
            auto pdf = OnePageTemplate();
            pdf.Section("/Root 1 0 R/Prev 0000000000");
            pdf.Object(7, "<</Dummy 1>>").Section("/Root 1 0 R");
            char second[16];
            // %010zu pads to ten digits; for example, an offset of 1234 gives 0000001234, matching
            // the placeholder's width.
            std::snprintf(second, sizeof second, "%010zu", pdf.LastXref());
            return Replaced(pdf.Bytes(), "/Prev 0000000000", std::string("/Prev ") + second);
        }(),
        Expected::Refused);
    add(
        "prev_chain_of_2000_sections",
        [] {
            // Adds 2000 more sections after the first, each redefining object 7; this long chain
            // must still open.
            auto pdf = OnePageTemplate();
            pdf.Section("/Root 1 0 R");
            for (int i = 0; i < 2000; ++i)
                pdf.Object(7, "<</Dummy " + std::to_string(i) + ">>").Section("/Root 1 0 R");
            return pdf.Bytes();
        }(),
        Expected::Opens);
    add(
        "object_offset_inside_another_object",
        [] {
            auto pdf = OnePageTemplate();
            pdf.Section("/Root 1 0 R");
            char right[32], wrong[32];
            // Both strings are a one-entry subsection for object 3 with its ten-digit offset; the
            // wrong one points 4 bytes further on, inside the object instead of at its start.
            std::snprintf(right, sizeof right, "3 1\n%010zu", pdf.OffsetOf(3));
            std::snprintf(wrong, sizeof wrong, "3 1\n%010zu", pdf.OffsetOf(3) + 4);
            return Replaced(pdf.Bytes(), right, wrong);
        }(),
        Expected::Refused);

    // Streams.
    const auto withContent = [](const std::string& length, const std::string& data) {
        // Page 3's contents are stream 4, whose /Length is the given text; object 5 holds the
        // number 99 for the indirect-length case.
        HandWrittenPdf pdf = Frame("<</Type/Pages/Kids[3 0 R]/Count 1/MediaBox[0 0 612 792]>>");
        pdf.Object(3, "<</Type/Page/Parent 2 0 R/Contents 4 0 R>>")
            .Object(4, "<</Length " + length + ">>\nstream\n" + data + "\nendstream")
            .Object(5, "99");
        return pdf.Section("/Root 1 0 R").Bytes();
    };
    add("stream_length_beyond_the_file", withContent("999999999", "BT ET"), Expected::Refused);
    add("stream_length_negative", withContent("-5", "BT ET"), Expected::Refused);
    // /X is a name, not a number, so the stream has no usable length.
    add("stream_length_missing", withContent("/X", "BT ET"), Expected::Refused);
    // The stream's /Length names the stream object itself.
    add("stream_length_refers_to_itself", withContent("4 0 R", "BT ET"), Expected::Refused);
    // 5 0 R resolves to 99, matching the 99 spaces of data, so this is the stream case that must
    // open.
    add("stream_length_indirect", withContent("5 0 R", std::string(99, ' ')), Expected::Opens);
    add(
        "resources_are_a_stream",
        [] {
            HandWrittenPdf pdf = Frame("<</Type/Pages/Kids[3 0 R]/Count 1/MediaBox[0 0 612 792]>>");
            // /Resources names object 4, which is written as a stream rather than a dictionary.
            pdf.Object(3, "<</Type/Page/Parent 2 0 R/Resources 4 0 R>>").Stream(4, "", "data");
            return pdf.Section("/Root 1 0 R").Bytes();
        }(),
        Expected::Refused);

    // Mutations of valid templates.
    const std::string twoLevels = [] {
        // The root holds inherited /Resources, the middle node holds /MediaBox and /Rotate, page 4
        // refers to stream 7 directly and page 5 lists it in an array, so mutations reach
        // inheritance across two levels.
        HandWrittenPdf pdf = Frame("<</Type/Pages/Kids[3 0 R]/Count 2/Resources<</Font<</F1 6 0 R>>>>>>");
        pdf.Object(3,
                   "<</Type/Pages/Parent 2 0 R/Kids[4 0 R 5 0 R]/Count 2/MediaBox[0 0 595 842]/Rotate 90>>")
            .Object(4, "<</Type/Page/Parent 3 0 R/Contents 7 0 R>>")
            .Object(5, "<</Type/Page/Parent 3 0 R/Contents[7 0 R]>>")
            .Object(6, "<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>")
            .Stream(7, "", "BT /F1 12 Tf 72 720 Td (x) Tj ET");
        return pdf.Section("/Root 1 0 R").Bytes();
    }();
    add("valid_two_levels", twoLevels, Expected::Opens);
    // Odd seeds mutate the one-page template and even seeds the two-level one, 200 of each.
    for (std::uint64_t seed = 1; seed <= 400; ++seed)
        add("mutation_" + std::to_string(seed), Mutated(seed % 2 ? valid : twoLevels, seed),
            Expected::Either);
    return corpus;
}

// Writes on page index 0, appends a page, selects it by its zero-based index PageCount() - 1,
// writes there too and saves. Only a PdfError becomes a message; any other exception leaves the
// function.
std::string UseTemplate(const std::string& templateFile, const std::string& outputFile) {
    try {
        auto pdf = TMyPDF::CreateFromTemplate(outputFile, templateFile);
        pdf.TextOut("Upisano", 12, 1, 1, 0, 0, true);
        pdf.NewPage(true);
        pdf.SelectPage(pdf.PageCount() - 1);
        pdf.TextOut("Nova strana", 12, 1, 1, 0, 0, true);
        pdf.SaveDocument();
        return {};
    } catch (const PdfError& error) {
        return error.what();
    }
}

} // namespace velmora::pdf::testing
