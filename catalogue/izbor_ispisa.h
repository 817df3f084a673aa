#pragma once
// The output group of the report dialogs: "ispis u PDF formatu" and the radio group
// "vrsta ispisa na štampaču" ("windows" or "dos"), with the rules that tie them together.

namespace velmora::catalogue {

enum class VrstaStampe { Windows, Dos };
// What the caller produces after OK.
enum class Ispis { Pdf, Windows, Dos };

class IzborIspisa {
  public:
    // With text printing allowed (the global setting printToTxt) "dos" is chosen; otherwise
    // the radio group is disabled on "windows".
    explicit IzborIspisa(bool tekstualnoStampanje);

    bool pdf() const { return pdf_; }
    VrstaStampe vrsta() const { return vrsta_; }
    bool vrstaOmogucena() const { return vrstaOmogucena_; }
    bool pdfOmogucen() const { return pdfOmogucen_; }
    Ispis ispis() const;

    // Checking PDF chooses "windows"; a disabled PDF box is left as it is.
    void postaviPdf(bool pdf);
    // Choosing "dos" clears PDF; a disabled radio group is left as it is.
    void izaberiVrstu(VrstaStampe vrsta);

    // nudiSamoWINprint: "windows" fixed, PDF checked.
    void nudiSamoWINprint();
    // nudiSamoDOSprint: "dos" fixed; PDF cleared and disabled, so the output stays text.
    void nudiSamoDOSprint();

  private:
    bool pdf_ = true;
    VrstaStampe vrsta_ = VrstaStampe::Windows;
    bool vrstaOmogucena_ = true;
    bool pdfOmogucen_ = true;
};

} // namespace velmora::catalogue
