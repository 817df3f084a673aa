/*
 * Sets up the remark-template catalogue on the generic catalogue window. The text field comes
 * first, and three hints cover the placeholders a template may hold and how its document kinds are
 * written.
 */
#include "documents/az_txt_sablon.h"

namespace velmora::documents {

TFormAzTxtSablon::TFormAzTxtSablon(db::DataSet& sabloni, db::Connection& konekcija, Prompt& prompt)
    : catalogue::TFormAzTab(sabloni, konekcija, prompt, naslovProzora) {
    postaviPrvoPolje("tekst");
}

std::vector<std::string> TFormAzTxtSablon::napomene() const {
    return {
        "#rokDana# u tekstu se zamjenjuje rokom plaćanja u danima, iz zaglavlja dokumenta.",
        "#pozNaBr# u tekstu se zamjenjuje brojem za poziv na broj, izdvojenim iz broja dokumenta.",
        "uvdok_ids: šifre vrsta dokumenata za koje se šablon koristi, svaka zatvorena znakom # "
        "(npr. #1##3# za vrste 1 i 3).",
    };
}

} // namespace velmora::documents
