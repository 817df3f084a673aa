#pragma once
// The global data module: the connection to the global database (globalDatabase()) and its tables
// that list the companies and locate their databases.

#include "core/db/connection.h"
#include "core/db/data_set.h"
#include "core/db/dump.h"

#include <memory>
#include <string>

namespace velmora {
class Prompt;
class TFirma;
class TDistributerParametara;

class TDM_firma {
  public:
    TDM_firma();

    db::Connection& konekcija() { return conn_; }
    db::Connection& konekcija2() { return conn2_; }
    void postaviDistributera(TDistributerParametara* distributer) { distributer_ = distributer; }

    // Opens the global connection (password, then the fallback). On failure shows
    // "Nema potrebne konekcije! Napuštam aplikaciju!" and answers false; the caller decides.
    bool srediKonekciju(Prompt& prompt);
    bool srediKonekciju2(Prompt& prompt);

    // The name of a company's database of one kind and year from `baza`. The query stays
    // positioned on that row: `MyQuery1()` gives its other columns (host).
    std::string izBaza(int fid, int vbid, int godina, Prompt& prompt);
    void GetBazeFirme(TFirma& firma, Prompt& prompt);
    void uBaze(int fid, int vbid, const std::string& status, const std::string& naziv, int godina,
               Prompt& prompt);
    // The year list of the selection window: every company's years, newest first.
    db::DataSet& sveBaze_MyQuery2();
    db::DataSet& MyQuery1() { return query1_; }

    // The global tables as data sets (firma, vbaze, baza with `vbNaziv`, prenos, kasa, updates).
    db::DataSet& tabela(const std::string& name);
    void otvoriTabele();

    // Creates every database registered in the current filter of `baza` with the tables
    // of its kind, and loads the default rows into every table that is still empty (unless
    // `preuzmiDefault` is false).
    void kreirajBazeITabele(Prompt& prompt, bool preuzmiDefault = true);
    void akoTrebaDodajDefaultZapise(const std::string& tabela);

    // Parameter wrappers.
    std::string izGlobPar(const std::string& id);
    void uGlobPar(const std::string& id, const std::string& value);
    std::string sgetParam(const std::string& id, const std::string& defaultValue);
    std::string izGlobParVL(const std::string& id);
    void uGlobParVL(const std::string& id, const std::string& text);

  private:
    bool otvori(db::Connection& connection, Prompt& prompt);
    TDistributerParametara& distributer();

    db::Connection conn_;
    db::Connection conn2_;
    db::DataSet query1_;
    db::DataSet query2_;
    db::DataSet firma_, vbaze_, baza_, prenos_, kasa_, updates_;
    TDistributerParametara* distributer_ = nullptr;
};

} // namespace velmora
