#pragma once
// Lays the files shipped with the program where the stored paths expect them: the default
// rows of new tables go to the mapped "c:\tevos\deftabele\" folder, the structure-change
// files ("ms_*.sql") to "c:\tevos\sql_fajlovi\", the workbook templates (the VAT supplement
// "dpdv.xlsx"/"dpdv.xlsm") to "c:\tevos\obrasci\". A file that is there already is kept, so
// that an installation's own default rows and templates survive an update. A file is laid
// whole or not at all, also when several processes lay the files at once or one is killed.

namespace velmora {

void polozInstalacioneFajlove();

} // namespace velmora
