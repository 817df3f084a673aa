#pragma once
// Lays the files shipped with the program where the stored paths expect them: the default
// rows of new tables go to the mapped "c:\tevos\deftabele\" folder, the structure-change
// files ("ms_*.sql") to "c:\tevos\sql_fajlovi\", the workbook templates (the VAT supplement
// "dpdv.xlsx"/"dpdv.xlsm") to "c:\tevos\obrasci\". A file that is there already is kept, so
// that an installation's own default rows and templates survive an update. A file is laid
// whole or not at all, also when several processes lay the files at once or one is killed.
// The report layouts a newer program ships reach the companies created before it.

#include <vector>

namespace velmora {

namespace db {
class Connection;
}

void polozInstalacioneFajlove();

// Adds to the company database the connection uses every report layout the program ships
// whose number it does not have yet, with its items, in one transaction. A layout the company
// has, also one it changed or emptied, stays as it is. Answers the numbers added; throws
// db::DbError when the shipped files cannot be read or the database refuses them.
std::vector<int> dodajNoveIsporuceneIzvjestaje(db::Connection& firma);

} // namespace velmora
