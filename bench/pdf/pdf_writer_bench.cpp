// A thousand report pages of 45 text lines with a few lines and rectangles each, written by
// TMyPDF and, side by side, by libharu.

#include "reports/pdf/cp1250.h"
#include "reports/pdf/font_programs.h"
#include "reports/pdf/my_pdf.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <hpdf.h>
#include <string>
#include <vector>

namespace {

constexpr int kPages = 1000;
constexpr int kLinesPerPage = 45;

// Created once with mkdtemp on the first call and aborts if that fails; every output file and the
// font home live under it, and main removes it at the end.
std::filesystem::path Folder() {
    static const auto folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-pdf-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        return std::filesystem::path(pattern);
    }();
    return folder;
}

std::string LineText(int line) {
    return "Stavka " + std::to_string(line + 1) + ": usluga održavanja, čćđšž ČĆĐŠŽ, iznos 1.234,56 KM";
}

// Each iteration writes the full 1000 pages to the same file, so the save cost is measured along
// with the drawing.
void BM_TMyPDF(benchmark::State& state) {
    std::vector<std::string> lines;
    for (int line = 0; line < kLinesPerPage; ++line)
        lines.push_back(LineText(line));
    for (auto _ : state) {
        auto pdf = velmora::pdf::TMyPDF::Create(false);
        pdf.OutputFile = Folder() / "tmypdf.pdf";
        pdf.FontStyle.SetStyle("", "Courier New", 0);
        for (int page = 0; page < kPages; ++page) {
            // Page 0 is not added here; from page 1 on, each page is added and then selected by
            // its index before drawing.
            if (page > 0) {
                pdf.NewPage(false);
                pdf.SelectPage(page);
            }
            pdf.RectangleInch("crna", "siva", 0.5, 10.5, 7.5, 0.4, 0, false, 1);
            pdf.RectangleInch("crna", "nema", 0.5, 10, 7.5, 9.5, 0, false, 1);
            for (int line = 0; line < kLinesPerPage; ++line)
                pdf.TextOut(lines[line], 9, 0.6, 1.2 + line * 0.2, 0, 0, true);
            for (int rule = 0; rule < 3; ++rule)
                pdf.LineInch("crna", true, 0.5, 1.05 + rule * 3, 8, 1.05 + rule * 3, 0, false, 1);
        }
        pdf.SaveDocument();
    }
}

void BM_Libharu(benchmark::State& state) {
    std::vector<std::string> lines;
    for (int line = 0; line < kLinesPerPage; ++line)
        lines.push_back(velmora::pdf::Utf8ToCp1250(LineText(line)).bytes);
    const auto file = (Folder() / "libharu.pdf").string();
    for (auto _ : state) {
        HPDF_Doc pdf = HPDF_New(nullptr, nullptr);
        HPDF_Font font = HPDF_GetFont(pdf, "Courier", "CP1250");
        for (int page = 0; page < kPages; ++page) {
            HPDF_Page current = HPDF_AddPage(pdf);
            HPDF_Page_SetSize(current, HPDF_PAGE_SIZE_LETTER, HPDF_PAGE_PORTRAIT);
            HPDF_Page_SetLineWidth(current, 1);
            HPDF_Page_SetRGBStroke(current, 0, 0, 0);
            HPDF_Page_SetRGBFill(current, 0.9f, 0.9f, 0.9f);
            // Coordinates are in points, 72 to the inch, measured from the bottom of the page: 36
            // is 0.5 inch and 540 is 7.5 inches.
            HPDF_Page_Rectangle(current, 36, 727, 540, 29);
            HPDF_Page_FillStroke(current);
            HPDF_Page_Rectangle(current, 36, 36, 540, 684);
            HPDF_Page_Stroke(current);
            HPDF_Page_SetRGBFill(current, 0, 0, 0);
            for (int line = 0; line < kLinesPerPage; ++line) {
                HPDF_Page_BeginText(current);
                HPDF_Page_SetFontAndSize(current, font, 9);
                HPDF_Page_TextOut(current, 43, static_cast<HPDF_REAL>(792 - (1.2 + line * 0.2) * 72),
                                  lines[line].c_str());
                HPDF_Page_EndText(current);
            }
            for (int rule = 0; rule < 3; ++rule) {
                // The rules sit at 1.05, 4.05 and 7.05 inches from the top, which gives y = 716.4,
                // 500.4 and 284.4.
                const auto y = static_cast<HPDF_REAL>(792 - (1.05 + rule * 3) * 72);
                HPDF_Page_MoveTo(current, 36, y);
                HPDF_Page_LineTo(current, 576, y);
                HPDF_Page_Stroke(current);
            }
        }
        HPDF_SaveToFile(pdf, file.c_str());
        HPDF_Free(pdf);
    }
}

// A template of 200 pages without /MediaBox that all inherit a 100 KB /Resources dictionary
// from the root of their page tree, written on every page: the pages share one copy of the
// resources, so this costs about what 200 plain pages do.
std::string BoxlessTemplate(int pages, std::size_t resourceBytes) {
    std::string states;
    // Adds entries until the dictionary reaches at least resourceBytes, so it may go slightly past
    // that size.
    for (int i = 0; states.size() < resourceBytes; ++i)
        states += "/G" + std::to_string(i) + "<</Type/ExtGState/CA 1>>";
    std::string kids;
    for (int i = 0; i < pages; ++i)
        kids += std::to_string(3 + i) + " 0 R ";
    std::string bytes = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    // Records each object's byte offset before writing it, because the xref table must list where
    // every object starts.
    auto object = [&](int number, const std::string& body) {
        offsets.push_back(bytes.size());
        bytes += std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
    };
    object(1, "<</Type/Catalog/Pages 2 0 R>>");
    object(2, "<</Type/Pages/Kids[" + kids + "]/Count " + std::to_string(pages) + "/Resources<</ExtGState<<" +
                  states + ">>>>>>");
    for (int i = 0; i < pages; ++i)
        object(3 + i, "<</Type/Page/Parent 2 0 R>>");
    const std::size_t xref = bytes.size();
    // The table has one entry per object plus entry 0, the head of the free list. Each entry is a
    // 10-digit offset, a 5-digit generation and a type letter.
    bytes += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (const std::size_t offset : offsets) {
        const std::string digits = std::to_string(offset);
        bytes += std::string(10 - digits.size(), '0') + digits + " 00000 n \n";
    }
    bytes += "trailer\n<</Size " + std::to_string(offsets.size() + 1) + "/Root 1 0 R>>\nstartxref\n" +
             std::to_string(xref) + "\n%%EOF\n";
    return bytes;
}

void BM_BoxlessTemplate(benchmark::State& state) {
    const int pages = static_cast<int>(state.range(0));
    const auto templateFile = Folder() / "boxless-template.pdf";
    {
        std::ofstream out(templateFile, std::ios::binary);
        out << BoxlessTemplate(pages, 100 * 1024);
    }
    for (auto _ : state) {
        auto pdf = velmora::pdf::TMyPDF::CreateFromTemplate(Folder() / "boxless-output.pdf", templateFile);
        for (int page = 0; page < pages; ++page) {
            pdf.SelectPage(page);
            pdf.TextOut(LineText(page), 12, 1, 1, 0, 0, true);
        }
        pdf.SaveDocument();
    }
    // Only the size of the file from the last iteration is reported.
    state.counters["output_kb"] =
        static_cast<double>(std::filesystem::file_size(Folder() / "boxless-output.pdf")) / 1024;
}

BENCHMARK(BM_BoxlessTemplate)
    ->Arg(200)
    ->Arg(600)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK(BM_TMyPDF)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_Libharu)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

// The writer embeds font programs from the data folder; the benchmark makes its own.
int main(int argc, char** argv) {
    // Must be set before InstallFontPrograms so the font programs are written under the temporary
    // folder; the final argument 1 overwrites any existing value.
    setenv("VELMORA_HOME", (Folder() / "home").c_str(), 1);
    velmora::pdf::InstallFontPrograms();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Runs after every benchmark, so the outputs and the installed fonts are gone once the program
    // exits normally.
    std::filesystem::remove_all(Folder());
    return 0;
}
