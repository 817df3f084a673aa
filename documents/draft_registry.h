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
//
// Several programs of one workstation may run at once (two windows, or scripts creating
// documents). The program that registers a document also takes a named lock for it on the
// working connection, which the server frees when that program ends, however it ends: a
// document whose lock is in use belongs to a running program and is never offered or given
// up by another.

#include <string>
#include <vector>

namespace velmora {
namespace db {
class Connection;
}
} // namespace velmora

namespace velmora::documents {

struct OpenDraft {
    int documentId = 0;
    bool isNew = false;
};

class DraftRegistry {
  public:
    static constexpr const char* placeholderPrefix = "#rezervisan id# ";

    DraftRegistry(db::Connection& radna, std::string companyDatabase, std::string workstation);

    // Registers the document as this workstation's (again: the first registration stays)
    // and as this program's, until `remove` or the end of the program.
    void add(int documentId, bool isNew);
    void remove(int documentId);
    // Whether another running program has the document open.
    bool inUseElsewhere(int documentId);
    // This workstation's documents of this company, oldest first.
    std::vector<OpenDraft> list();
    // Whether anyone has registered the document of this company.
    bool registered(int documentId);
    // The `primjedba` of a placeholder this workstation posts.
    std::string placeholderMark() const;
    // Earlier versions kept every company's open documents in the workstation's shared
    // working database. This company's registered ones move from `sharedDatabase` into the
    // registry's own database (the company's) with their items, each in one transaction;
    // one that a running program has open stays until a later call, and one whose id another
    // company registered there too stays for good. Answers how many moved.
    int adoptFrom(const std::string& sharedDatabase);

  private:
    void ensureTable();
    void adoptOne(const std::string& shared, int documentId);
    std::string lockName(int documentId) const;

    db::Connection& radna_;
    std::string company_;
    std::string workstation_;
    bool tableReady_ = false;
};

} // namespace velmora::documents
