#pragma once
// The company data module: the connection to the working company's prodaja database with
// the company tables, and the connection to the cash-register database.

#include "core/db/connection.h"
#include "core/db/data_set.h"
#include "core/izvori_tabela.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace velmora {
class Prompt;
class ProgressPanel;
class TDistributerParametara;

class TDataModule1 {
  public:
    TDataModule1();

    db::Connection& konekcija() { return conn_; }
    db::Connection& konekcijaKasa() { return connKasa_; }
    void postaviDistributera(TDistributerParametara* distributer) { distributer_ = distributer; }
    // The parameter store the module reads settings through; throws when none is set.
    TDistributerParametara& distributer();

    // Names and servers of the company's databases (copied from the working company at start).
    std::string dbPr = "prodaja", hostPr = "localhost";
    std::string dbFin = "finansije", hostFin = "localhost";
    std::string dbMat = "materijal", hostMat = "localhost";
    std::string dbOp = "opl", hostOp = "localhost";
    std::string dbKasa = "kasa", hostKasa = "localhost";
    int godina = 0; // the business year
    // The ledger's tables of the finansije database, as the windows that use them address them.
    std::string kontoTabela, vrstanalTabela;

    bool srediKonekciju(Prompt& prompt);
    void setujBaze();
    bool ucitajOsnovneParametre(int godina, int firmaId, Prompt& prompt);

    void otvoriTabele();
    void zatvoriTabele();
    // The tables read from another company's databases; they take effect when the tables
    // are opened (the account table at its first use). Call after setujBaze.
    void postaviIzvore(IzvoriTabela izvori);
    const IzvoriTabela& izvori() const { return izvori_; }
    // Where a company table is read from: the table of a shared catalogue or of another
    // company ("prodaja_5_2026.artikal"), or the own table.
    std::string izvorTabele(const std::string& tabela) const;
    // The company tables in the order they are opened.
    static const std::vector<std::string>& tabeleFirme();
    db::DataSet& tabela(const std::string& name);
    // The account table of the finansije database (`kontoTabela`); not opened with the
    // company tables but by the windows that use it.
    db::DataSet& konto();

    std::string getParam(const std::string& id);
    bool setParam(const std::string& id, const std::string& value);
    std::string sgetParam(const std::string& id, const std::string& defaultValue);
    // The company setting `id` copied from this prodaja database into every other one.
    bool kopirajParametarUSveBaze(const std::string& id, ProgressPanel& panel, Prompt& prompt);

  private:
    db::Connection conn_;
    db::Connection connKasa_;
    std::map<std::string, std::unique_ptr<db::DataSet>> tables_;
    IzvoriTabela izvori_;
    std::unique_ptr<db::DataSet> konto_;
    TDistributerParametara* distributer_ = nullptr;
};

class TDMlokalni {
  public:
    // The working database named in the connection settings, or the one given.
    explicit TDMlokalni(const std::string& radnaBaza = {});
    db::Connection& konekcija() { return conn_; }
    // The working database the module was made with; the documents of a company are kept in
    // the company's own working database (see radnaBazaFirme), which `predjiNaBazu` moves to.
    const std::string& osnovnaBaza() const { return osnovnaBaza_; }
    // Moves the open connection to the working database `baza`, creating it and its tables
    // when missing; tables that were open are open again there.
    void predjiNaBazu(const std::string& baza);
    bool srediKonekciju(Prompt& prompt);
    void otvoriTabele();
    void zatvoriTabele();
    db::DataSet& tabela(const std::string& name);
    // Shows the databases and servers the company module holds, and the company
    // connection's current database.
    void vidiBazeIHostove(TDataModule1& firma, Prompt& prompt);

  private:
    db::Connection conn_;
    std::string osnovnaBaza_;
    std::map<std::string, std::unique_ptr<db::DataSet>> tables_;
};

// The field list for copying rows so that they get new keys: every column of the data
// set in order, the key written as "null as <key>".
std::string kopirajPoljaBezKljuca(const db::DataSet& dataSet, const std::string& key);

} // namespace velmora
