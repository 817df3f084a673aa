#pragma once
// Who owns the open documents of a working database. Several companies, and several
// workstations when they share the server's working database, keep their working copies in
// the same tables, which do not say whose a row is; this register, a table of the working
// database, does: company database, document id, workstation, and whether the document is
// new (its company row is then only a placeholder that reserved the id).
//
// A placeholder row in the company `dokument` carries the mark `placeholderMark` in its
// `primjedba` until the document is stored over it, so that it can be told from a stored
// document and removed when its document is given up.

#include <string>
#include <vector>

namespace velmora {

namespace db {
class Connection;
}

struct OpenDraft {
    int documentId = 0;
    bool isNew = false;
};

class DraftRegistry {
  public:
    static constexpr const char* placeholderPrefix = "#rezervisan id# ";

    DraftRegistry(db::Connection& radna, std::string companyDatabase, std::string workstation);

    // Registers the document as this workstation's (again: the first registration stays).
    void add(int documentId, bool isNew);
    void remove(int documentId);
    // This workstation's documents of this company, oldest first.
    std::vector<OpenDraft> list();
    // Whether anyone has registered the document of this company.
    bool registered(int documentId);
    // The `primjedba` of a placeholder this workstation posts.
    std::string placeholderMark() const;

  private:
    void ensureTable();

    db::Connection& radna_;
    std::string company_;
    std::string workstation_;
    bool tableReady_ = false;
};

} // namespace velmora
