#pragma once
// The caller's own reference of a document a script creates (velmora-cli document create
// --reference), so that a caller who retries after a crash, or two callers sending the same
// order at once, get one document. The table `referenca_dokumenta` of the company database,
// ours alone (no other application reads it), maps a reference to its document's id. Its row
// is written inside the store's transaction, so a reference names a document exactly when that
// document is committed: a run killed before the commit leaves no reference behind, and the
// next run with it creates the document anew. Runs with the same reference are taken one at a
// time under a server lock of that reference, held until the run ends or dies.

#include "core/db/connection.h"

#include <optional>
#include <string>
#include <string_view>

namespace velmora::documents {

constexpr std::size_t najduzaReferenca = 100; // characters

// Why the text cannot be a reference, as a sentence for the user; "" when it can. A reference
// is UTF-8 text of 1 to `najduzaReferenca` characters, none of them a control character (a
// tab or a line break would be invisible where the reference is shown or typed again).
std::string greskaReference(std::string_view referenca);

struct DokumentReference {
    int id = 0;
    std::optional<std::string> broj; // extbrojdok; none when the document has been deleted since
};

class ReferencaDokumenta {
  public:
    // Waits at most `sekundi` for a running program that holds the same reference; throws
    // db::DbError when it keeps it longer. `firme` is the company connection the store uses.
    ReferencaDokumenta(db::Connection& firme, const std::string& bazaFirme, std::string referenca,
                       int sekundi);

    // The document committed under the reference, if any.
    std::optional<DokumentReference> dokument();
    // Inside the store's transaction: from its commit on, the reference names the document.
    void zapisi(int dokumentId);

  private:
    db::Connection& firme_;
    std::string referenca_;
    db::NamedLock brava_;
};

} // namespace velmora::documents
