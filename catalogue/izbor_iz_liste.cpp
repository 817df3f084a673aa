/*
 * Wraps a caller's data set and keeps the index of its current row. Every move goes through
 * idiNaRed, and only izaberi marks a choice as made.
 */
#include "catalogue/izbor_iz_liste.h"

#include "core/db/data_set.h"

namespace velmora::catalogue {

bool idiNaRed(db::DataSet& podaci, std::size_t red) {
    if (red >= podaci.recordCount()) return false;
    // Walks from the first row, so the cost grows with the row number. An out-of-range row leaves
    // the data set where it was.
    podaci.first();
    for (std::size_t i = 0; i < red; ++i)
        podaci.next();
    return true;
}

IzborIzListe::IzborIzListe(db::DataSet& podaci, std::string poruka)
    : podaci_(podaci), poruka_(std::move(poruka)) {
    idiNaRed(podaci_, 0);
}

std::size_t IzborIzListe::brojRedova() const {
    return podaci_.recordCount();
}

void IzborIzListe::postaviTekuciRed(std::size_t red) {
    if (idiNaRed(podaci_, red)) tekuciRed_ = red;
}

bool IzborIzListe::izaberi(std::size_t red) {
    if (!idiNaRed(podaci_, red)) return false;
    tekuciRed_ = red;
    izabrano_ = true;
    return true;
}

} // namespace velmora::catalogue
