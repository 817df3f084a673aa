#pragma once
// A company registered for the tests of one executable: its rows in the global tables, its
// four databases and the working databases its workstations use. Whatever an earlier run
// left under the same id is removed first, and everything goes again when the object ends.

#include <string>
#include <string_view>
#include <vector>

namespace velmora::testing {

class ScratchCompany {
  public:
    // Registers company `id` for `year` and makes each working database over its prodaja.
    ScratchCompany(int id, const std::string& name, int year, std::vector<std::string> workingDatabases = {});
    ~ScratchCompany();
    ScratchCompany(const ScratchCompany&) = delete;
    ScratchCompany& operator=(const ScratchCompany&) = delete;

    // The company database of a kind: "prodaja" gives "prodaja_<id>_<year>".
    std::string database(std::string_view kind) const;
    // Empties the document tables (header, article and service lines) of the company and of
    // every working database, so that each test starts without documents.
    void removeDocuments() const;

  private:
    void remove() const;

    int id_;
    int year_;
    std::vector<std::string> workingDatabases_;
};

} // namespace velmora::testing
