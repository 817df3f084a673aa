/*
 * Holds the PDF check box, the printer kind and whether each of the two can be changed. The
 * setters do nothing while their control is disabled, and choosing "dos" clears PDF. ispis() gives
 * PDF precedence over the printer kind.
 */
#include "catalogue/izbor_ispisa.h"

namespace velmora::catalogue {

IzborIspisa::IzborIspisa(bool tekstualnoStampanje) {
    if (tekstualnoStampanje)
        izaberiVrstu(VrstaStampe::Dos);
    else
        vrstaOmogucena_ = false;
}

Ispis IzborIspisa::ispis() const {
    if (pdf_) return Ispis::Pdf;
    return vrsta_ == VrstaStampe::Dos ? Ispis::Dos : Ispis::Windows;
}

void IzborIspisa::postaviPdf(bool pdf) {
    if (!pdfOmogucen_) return;
    pdf_ = pdf;
    if (pdf_) vrsta_ = VrstaStampe::Windows;
}

void IzborIspisa::izaberiVrstu(VrstaStampe vrsta) {
    if (!vrstaOmogucena_) return;
    vrsta_ = vrsta;
    if (vrsta_ == VrstaStampe::Dos) pdf_ = false;
}

void IzborIspisa::nudiSamoWINprint() {
    vrsta_ = VrstaStampe::Windows;
    vrstaOmogucena_ = false;
    pdfOmogucen_ = true;
    pdf_ = true;
}

void IzborIspisa::nudiSamoDOSprint() {
    vrsta_ = VrstaStampe::Dos;
    vrstaOmogucena_ = false;
    pdf_ = false;
    pdfOmogucen_ = false;
}

} // namespace velmora::catalogue
