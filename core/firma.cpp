/*
 * Holds the working company's fields and three companion objects, each made on its first request
 * and owned through unique_ptr. Copying goes through copyFrom, which copies the plain fields only,
 * so a new copy starts with no companions. ocisti clears the id, year, name and database names but
 * leaves the hosts, orgTip and arhivski as they were.
 */
#include "core/firma.h"

namespace velmora {

TFirma::TFirma() = default;

TFirma::TFirma(int id_, std::string naziv_, int godina_, std::string dbFin_, std::string dbMat_, std::string dbPr_,
               std::string dbOp_, std::string hostFin_, std::string hostMat_, std::string hostPr_, std::string hostOp_)
    : id(id_), naziv(std::move(naziv_)), godina(godina_), dbFin(std::move(dbFin_)), dbMat(std::move(dbMat_)),
      dbPr(std::move(dbPr_)), dbOp(std::move(dbOp_)), hostFin(std::move(hostFin_)), hostMat(std::move(hostMat_)),
      hostPr(std::move(hostPr_)), hostOp(std::move(hostOp_)) {}

TFirma::TFirma(int id_, int godina_, std::string naziv_)
    : id(id_), naziv(std::move(naziv_)), godina(godina_), hostFin(), hostMat(), hostPr(), hostOp() {}

TFirma::TFirma(const TFirma& other) { copyFrom(other); }

TFirma& TFirma::operator=(const TFirma& other) {
    // Self-assignment is skipped; the target keeps its own companions, because copyFrom does not
    // touch them.
    if (this != &other) copyFrom(other);
    return *this;
}

void TFirma::copyFrom(const TFirma& other) {
    id = other.id;
    naziv = other.naziv;
    godina = other.godina;
    dbFin = other.dbFin;
    dbMat = other.dbMat;
    dbPr = other.dbPr;
    dbOp = other.dbOp;
    hostFin = other.hostFin;
    hostMat = other.hostMat;
    hostPr = other.hostPr;
    hostOp = other.hostOp;
    orgTip = other.orgTip;
    zoUlazniObrazac = other.zoUlazniObrazac;
    zoIzlazniObrazac = other.zoIzlazniObrazac;
    arhivski = other.arhivski;
}

void TFirma::ocisti() {
    id = 0;
    godina = 0;
    naziv.clear();
    dbFin.clear();
    dbMat.clear();
    dbPr.clear();
    dbOp.clear();
}

Tpreduzece& TFirma::dajPreduzece() {
    if (!preduzece) preduzece = std::make_unique<Tpreduzece>();
    return *preduzece;
}

Tudruzenje& TFirma::dajUdruzenje() {
    if (!udruzenje) udruzenje = std::make_unique<Tudruzenje>();
    return *udruzenje;
}

TsamostalniDjelatnik& TFirma::dajSamostalnogDjelatnika() {
    if (!samostalniDjelatnik) samostalniDjelatnik = std::make_unique<TsamostalniDjelatnik>();
    return *samostalniDjelatnik;
}

std::string TFirma::opis() const {
    const std::string cr = "\r";
    return "ID:" + std::to_string(id) + cr + "Naziv:" + naziv + cr + "Godina:" + std::to_string(godina) + cr +
           "db_fin=" + dbFin + ", host=" + hostFin + cr + "db_mat=" + dbMat + ", host=" + hostMat + cr +
           "db_pr=" + dbPr + ", host=" + hostPr + cr + "db_op=" + dbOp + ", host=" + hostOp + cr +
           "Arhivski podaci: " + (arhivski ? "DA" : "NE") + cr;
}

std::string bazaDrugeFirme(const std::string& vlastitaBaza, int vlastitiId, int drugiId) {
    const std::string own = "_" + std::to_string(vlastitiId) + "_";
    const std::string other = "_" + std::to_string(drugiId) + "_";
    std::string result;
    std::size_t start = 0;
    // Matches are found from left to right without overlap, and the search goes on after each one.
    // For "materijal_1_2024" with ids 1 and 7, the single hit at index 9 gives "materijal_7_2024".
    // A name without "_1_" comes back unchanged.
    for (auto hit = vlastitaBaza.find(own); hit != std::string::npos; hit = vlastitaBaza.find(own, start)) {
        result += vlastitaBaza.substr(start, hit - start) + other;
        start = hit + own.size();
    }
    return result + vlastitaBaza.substr(start);
}

} // namespace velmora
