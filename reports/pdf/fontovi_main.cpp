// velmora-fontovi: makes the font program files the PDF writer embeds from the installed
// Carlito fonts. Run by the build and at installation; it rewrites only files that differ.

#include "reports/pdf/font_programs.h"

#include <exception>
#include <iostream>

int main() {
    try {
        for (const auto& file : velmora::pdf::InstallFontPrograms()) std::cout << file.string() << '\n';
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "velmora-fontovi: " << error.what() << '\n';
        return 1;
    }
}
