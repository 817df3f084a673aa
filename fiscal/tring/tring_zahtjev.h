#pragma once
// The request files of the Tring service: each is a declaration line and the document on
// one line, both ending in CR LF, written in the Windows-1250 code page (the declaration
// names utf-8 all the same: the service in the field reads it so).

#include "core/datum.h"
#include "fiscal/fiskalni_racun.h"

#include <string>

namespace velmora::fiscal::tring {

struct TringZahtjev {
    std::string datoteka;     // the fixed file name, the same in the answer folder
    std::string brojZahtjeva; // `BrojZahtjeva`, echoed by the answer
    std::string bajtovi;      // the file's bytes
    std::string tekst;        // the document line as UTF-8 text, for the fiscal journal
};

// Sale ("stampatifiskalniracun.xml") or refund ("StampatiReklamiraniRacun.xml").
TringZahtjev zahtjevRacuna(const FiskalniRacun& racun);
// Cash deposit ("unosnovca.xml"); the amount is sent as its absolute value.
TringZahtjev zahtjevUnosaNovca(double iznos);
// Operator login ("inicijalizacija.xml").
TringZahtjev zahtjevPrijaveOperatora(const std::string& operatorId, const std::string& lozinka);
// Reports; `brojStavki` is the article-item row count the request number is made of.
TringZahtjev zahtjevDnevnogIzvjestaja(int brojStavki);
TringZahtjev zahtjevPresjekaStanja(int brojStavki);
// Whole days from `od` to `do_`, written "dd.mm.yyyy" whatever the machine's locale.
TringZahtjev zahtjevPeriodicnogIzvjestaja(int brojStavki, const Datum& od, const Datum& do_);

// A number with a point and `decimale` decimals, rounded through the money rules.
std::string tringBroj(double iznos, int decimale);

} // namespace velmora::fiscal::tring
