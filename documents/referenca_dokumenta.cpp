/*
 * Checks a caller's document reference and, under a server lock named after it, maps it to a
 * document id in a company-database table. The constructor takes the lock first and then makes
 * sure the table exists, so it must run before the store opens its transaction. `dokument()` then
 * tells whether an earlier run already committed a document under the reference. `zapisi` adds the
 * row inside that transaction. `greskaReference` is the check to run on the text before any of
 * this.
 */
#include "documents/referenca_dokumenta.h"

#include "core/db/result_set.h"

namespace velmora::documents {

namespace {

// The characters of UTF-8 text, or nothing when it is not UTF-8 (a cut or overlong sequence,
// a surrogate, a value past U+10FFFF).
std::optional<std::u32string> znakovi(std::string_view tekst) {
    std::u32string rezultat;
    for (std::size_t i = 0; i < tekst.size();) {
        const unsigned char prvi = static_cast<unsigned char>(tekst[i]);
        // The lead byte gives the sequence length: 0xC3 has top three bits 110, so 2; a
        // continuation byte (10xxxxxx) or 0xF8 and above give 0 and reject the text.
        const int duzina = prvi < 0x80           ? 1
                           : (prvi >> 5) == 0x6  ? 2
                           : (prvi >> 4) == 0xE  ? 3
                           : (prvi >> 3) == 0x1E ? 4
                                                 : 0;
        // A sequence whose length runs past the end of the text is cut and rejects it.
        if (duzina == 0 || i + static_cast<std::size_t>(duzina) > tekst.size()) return std::nullopt;
        // The lead byte keeps only its payload bits: 0x7F >> 2 = 0x1F keeps five bits for a 2-byte
        // sequence, 0x0F four for 3 bytes, 0x07 three for 4 bytes.
        char32_t znak = duzina == 1 ? prvi : prvi & (0x7F >> duzina);
        for (int k = 1; k < duzina; ++k) {
            const unsigned char nastavak = static_cast<unsigned char>(tekst[i + static_cast<std::size_t>(k)]);
            if ((nastavak & 0xC0) != 0x80) return std::nullopt;
            znak = (znak << 6) | (nastavak & 0x3F);
        }
        // The smallest value each length may carry, indexed by length; C0 80 decodes to 0, below
        // 0x80, and is refused as overlong.
        static constexpr char32_t najmanji[] = {0, 0, 0x80, 0x800, 0x10000};
        if (znak < najmanji[duzina] || znak > 0x10FFFF || (znak >= 0xD800 && znak <= 0xDFFF))
            return std::nullopt;
        rezultat += znak;
        i += static_cast<std::size_t>(duzina);
    }
    return rezultat;
}

bool kontrolni(char32_t znak) {
    // C0 controls below space, DEL and the C1 range 0x7F–0x9F, and the Unicode line and paragraph
    // separators.
    return znak < 0x20 || (znak >= 0x7F && znak <= 0x9F) || znak == 0x2028 || znak == 0x2029;
}

void napraviTabelu(db::Connection& firme) {
    // Before any transaction: creating a table, even one that exists, commits the open one.
    firme.execute("create table if not exists referenca_dokumenta("
                  "referenca varchar(" +
                  std::to_string(najduzaReferenca) +
                  ") character set utf8mb4 collate utf8mb4_bin not null primary key, "
                  "dokumentid int(9) not null, "
                  "kreirana timestamp not null default current_timestamp"
                  ") ENGINE=InnoDB");
}

} // namespace

std::string greskaReference(std::string_view referenca) {
    const std::optional<std::u32string> z = znakovi(referenca);
    if (!z) return "Referenca dokumenta nije ispravan UTF-8 tekst.";
    if (z->empty()) return "Referenca dokumenta ne smije biti prazna.";
    // The limit counts characters, not bytes: "č" is two bytes of UTF-8 but one character here.
    if (z->size() > najduzaReferenca)
        return "Referenca dokumenta može imati najviše " + std::to_string(najduzaReferenca) +
               " znakova, a ima " + std::to_string(z->size()) + ".";
    for (char32_t znak : *z)
        if (kontrolni(znak))
            return "Referenca dokumenta smije imati samo znakove koji se vide (slova, cifre, razmake, "
                   "interpunkciju), a ne tabulator, novi red ni druge kontrolne znakove.";
    return {};
}

ReferencaDokumenta::ReferencaDokumenta(db::Connection& firme, const std::string& bazaFirme,
                                       std::string referenca, int sekundi)
    : firme_(firme), referenca_(std::move(referenca)),
      brava_(firme, "velmora:" + bazaFirme + ":referenca:" + referenca_, sekundi) {
    // Runs only once the lock is held, so two runs with the same reference never race on creating
    // the table.
    napraviTabelu(firme_);
}

std::optional<DokumentReference> ReferencaDokumenta::dokument() {
    const db::ResultSet r = firme_.query(
        "select r.dokumentid, d.id, d.extbrojdok from referenca_dokumenta r left join dokument d on "
        "d.id=r.dokumentid where r.referenca=" +
        firme_.quote(referenca_));
    // No row means no document was ever committed under the reference.
    if (r.empty()) return std::nullopt;
    DokumentReference d{static_cast<int>(r.at(0, "dokumentid").asInt()), std::nullopt};
    // With a left join, a row whose document was deleted has a null `d.id`, and `broj` stays empty
    // while the id is still returned.
    if (!r.at(0, "id").isNull()) d.broj = r.at(0, "extbrojdok").asString();
    return d;
}

void ReferencaDokumenta::zapisi(int dokumentId) {
    // A second row for the reference is refused by its key, and the store with it.
    firme_.execute("insert into referenca_dokumenta(referenca, dokumentid) values(" +
                   firme_.quote(referenca_) + "," + std::to_string(dokumentId) + ")");
}

} // namespace velmora::documents
