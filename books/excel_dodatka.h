#pragma once
// The supplement to the VAT return written into its Excel workbook ("kreiraj excel-fajl "):
// the template "c:\tevos\obrasci\dpdv.xlsm" (or ".xlsx" without macros) is copied to
// "c:\tevos\arhiva\dpdv_f<company>_g<year>m<month>.xlsm" and the boxes of the supplement
// are written into the copy's sheet "Obrazac DPDV", each straight into its cell.
// (TFdPdv.BBexcelClick)

#include "books/polja_dodatka.h"
#include "core/prompt.h"
#include "core/sinteticki_podatak.h"
#include "core/workbook_filler.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velmora {
class TDistributerParametara;
} // namespace velmora

namespace velmora::books {

inline constexpr const char* listDodatka = "Obrazac DPDV";

// The cells of the boxes, in the order of the form: the header, the identification number
// digit by digit (its last 12 characters when it has 13 or more), the period's digits, the
// amount and VAT of every row, the stock, place, date and responsible person. An
// identification number that is not 12 digits, or a period date that is not a day
// "dd.mm.yyyy", is said ("Problem sa identifikacionim brojem!", "Problem sa datumom \"od\"!",
// "Problem sa datumom \"do\"!") and its cells are left out; the rest goes on.
std::vector<TSintetickiPodatak> celijeDodatka(const PoljaDodatka& polja, Prompt& prompt);

struct PutanjeExcelaDodatka {
    std::filesystem::path obrazac;
    std::filesystem::path cilj;
};

// The template and the target of a company and period: the mapped "c:\tevos\obrasci\dpdv"
// and "c:\tevos\arhiva\dpdv_f" + the company id with at least two digits + "_g" + the year
// + "m" + the month with two digits, both ".xlsm" with macros and ".xlsx" without. Nothing
// when "PERIOD OD" is not a day "dd.mm.yyyy".
std::optional<PutanjeExcelaDodatka> putanjeExcelaDodatka(int firmaId, const std::string& periodOd,
                                                         bool saMakrom);

// Deletes the target, copies the template to it and writes the boxes' cells (an empty box
// is not written). Every cell that could not be written is said in one message; only when
// all were written is the user told the target's full path and asked "Otvoriti odgovarajući
// excel-fajl?" and, on yes, the file is opened with `otvori` (no question without an opener,
// whose caller says where the file is). Answers the cells not
// written, or nothing when the export stopped (the target could not be deleted, the
// template not copied, the copy not filled - then no copy is left); the reason is said.
std::optional<std::vector<UnwrittenCell>>
kreirajExcelDodatka(const PoljaDodatka& polja, const PutanjeExcelaDodatka& putanje, Prompt& prompt,
                    const std::function<bool(const std::filesystem::path&)>& otvori);

// The button: the paths of the company and period, with macros unless the parameter
// "dPdvExcelSaMakrom" (default "da") says "ne". Answers the target when it was written
// with every cell.
std::optional<std::filesystem::path>
kreirajExcelFajlDodatka(const PoljaDodatka& polja, int firmaId, TDistributerParametara& parametri,
                        Prompt& prompt, const std::function<bool(const std::filesystem::path&)>& otvori);

} // namespace velmora::books
