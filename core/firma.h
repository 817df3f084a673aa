#pragma once
// The working company: id, name, business year and the names and servers of its four
// databases of that year (kinds prodaja, finansije, materijal, opl).

#include <memory>
#include <string>

namespace velmora {

class Tpreduzece {};
class Tudruzenje {};
class TsamostalniDjelatnik {
  public:
    std::string jmb; // the sole trader's personal id (setting SDTjmb)
};

class TFirma {
  public:
    TFirma();
    TFirma(int id, std::string naziv, int godina, std::string dbFin, std::string dbMat, std::string dbPr,
           std::string dbOp, std::string hostFin, std::string hostMat, std::string hostPr, std::string hostOp);
    TFirma(int id, int godina, std::string naziv);
    // Copies everything but the companion objects.
    TFirma(const TFirma& other);
    TFirma& operator=(const TFirma& other);

    void ocisti();
    Tpreduzece& dajPreduzece();
    Tudruzenje& dajUdruzenje();
    TsamostalniDjelatnik& dajSamostalnogDjelatnika();
    std::string opis() const;

    int id = 0;
    std::string naziv;
    int godina = 0;
    std::string dbFin, dbMat, dbPr, dbOp;
    std::string hostFin = "localhost", hostMat = "localhost", hostPr = "localhost", hostOp = "localhost";
    std::string orgTip = "PRED";
    std::string zoUlazniObrazac = "c:\\tevos\\zavrsni\\f%s\\ZO_%s_%s.xlsx";
    std::string zoIzlazniObrazac = "c:\\tevos\\zavrsni\\f%s\\ZO_%s_%s.xlsm";
    std::unique_ptr<Tpreduzece> preduzece;
    std::unique_ptr<Tudruzenje> udruzenje;
    std::unique_ptr<TsamostalniDjelatnik> samostalniDjelatnik;
    bool arhivski = false;

  private:
    void copyFrom(const TFirma& other);
};

// The database of a sibling company: every "_<own id>_" in the name becomes "_<other id>_".
std::string bazaDrugeFirme(const std::string& vlastitaBaza, int vlastitiId, int drugiId);

} // namespace velmora
