#pragma once
// The KIF kinds, the KIF number and the KIF month of a document header.

#include <bitset>
#include <string>
#include <string_view>

namespace velmora {
namespace db {
class Connection;
class DataSet;
} // namespace db
} // namespace velmora

namespace velmora::documents {

// The set of document kinds that make up the KIF (the invoice and the complaint kind).
class KifVrste {
  public:
    // setVrsteDokZaKIF: rebuilds the set and its text from the two kind ids. Ids outside
    // 0..103 are left out of the set.
    void setVrsteDokZaKIF(int fakturaId, int reklamacijaId);
    bool sadrzi(int vdokid) const;
    // "(1,5)": the members 0..100 ascending, as the right-hand side of "vdokid in".
    const std::string& sVDKIF() const { return tekst_; }

  private:
    std::bitset<104> vrste_;
    std::string tekst_ = "()";
};

// The next KIF number in the company database (the stored maximum + 1, 1 for the first),
// the document itself excluded.
int dajNoviBrojKIFa(db::Connection& firme, int dokumentId);
// On the header row (a data set in insert or edit): sets kif_id and kif_rbr by the kind.
void odrediBrojKIFa(db::DataSet& zaglavlje, db::Connection& firme, const KifVrste& vrste);
// On the header row: kif_mjesec = month of datum when it is empty or 0. A header without
// a date is left as it is.
void odrediMjesecKIFa(db::DataSet& zaglavlje);

// The KIF month of a document in a KIF query; `alias` is the table alias of `dokument`
// ("d"), empty when the query uses none.
std::string mjesecKIFa(std::string_view alias = {});

} // namespace velmora::documents
