#pragma once
// Report definitions name fonts as the user picked them on Windows ("Times New Roman",
// "Courier New", "Calibri"...). One rule turns such a name into the family the program
// draws and measures with, so the PDF and the measurements never disagree.

#include <string_view>

namespace velmora::pdf {

enum class FontFamily { TimesNewRoman, Verdana, Courier, Calibri, Tahoma, Arial, Other };

// Tested in this order, by containment: a name may carry a style suffix such as " CE".
FontFamily FontFamilyOf(std::string_view fontName);

} // namespace velmora::pdf
