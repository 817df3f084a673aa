#pragma once
// The parameter store: company settings in `parametar` of the working prodaja database,
// global settings in `gparametri` of the global database. Nothing is cached; every read is a query and
// every write goes to the server at once. Ids and values are always escaped.

#include <string>
#include <vector>

namespace velmora {
namespace db {
class Connection;
}
class Prompt;

// The progress panel that covers a window while a setting is copied to other databases.
class ProgressPanel {
  public:
    virtual ~ProgressPanel() = default;
    virtual void show() = 0;
    virtual void setCounter(const std::string& text) = 0;
    virtual void log(const std::string& line) = 0;
    virtual void hide() = 0;
};

class TDistributerParametara {
  public:
    TDistributerParametara(db::Connection* globalna, db::Connection* firme)
        : globalna_(globalna), firme_(firme) {}

    void postaviKonekcijuFirme(db::Connection* connection) { firme_ = connection; }
    void postaviGlobalnuKonekciju(db::Connection* connection) { globalna_ = connection; }

    std::string getParam(const std::string& id);
    void setParam(const std::string& id, const std::string& value);
    std::string sgetParam(const std::string& id, const std::string& defaultValue);

    std::string izGlobPar(const std::string& id);
    void uGlobPar(const std::string& id, const std::string& value);
    std::string sgetGlobPar(const std::string& id, const std::string& defaultValue);

    // setParam on <database>.parametar; the database name is checked, not pasted blindly.
    void setParamUBazi(const std::string& database, const std::string& id, const std::string& value);

    // Global texts longer than one row: stored as pieces id0, id1, … of at most 100 characters.
    void uGlobParVL(const std::string& id, const std::string& text);
    std::string izGlobParVL(const std::string& id);

    // Copies the company setting `id` from the own prodaja database into every other one
    // registered in `baza`, after asking. Answers false when the user declined.
    bool kopirajParametarUSveBaze(const std::string& id, const std::string& vlastitaBaza,
                                  ProgressPanel& panel, Prompt& prompt);

  private:
    std::string read(db::Connection& connection, const std::string& table, const std::string& id);
    void write(db::Connection& connection, const std::string& table, const std::string& id,
               const std::string& value);
    std::string readOrCreate(db::Connection& connection, const std::string& table, const std::string& id,
                             const std::string& defaultValue);
    db::Connection& globalna() const;
    db::Connection& firme() const;

    db::Connection* globalna_ = nullptr;
    db::Connection* firme_ = nullptr;
};

// Breaks a long text into pieces of at most `width` characters, each ending after a tab,
// blank, comma, hyphen or full stop where one occurs; a longer run without any of them is
// cut at the width so that no character is lost to the column's size.
std::vector<std::string> prelomiTekst(const std::string& text, std::size_t width);

} // namespace velmora
