/*
 * The settings window has one command, which copies the current setting into every company through
 * TDataModule1::kopirajParametarUSveBaze. The view may hand over a progress panel beforehand;
 * without one, a panel that does nothing is used.
 */
#include "documents/az_parametar.h"

#include "core/data_module.h"
#include "core/parameter_store.h"
#include "core/prompt.h"

namespace velmora::documents {

namespace {

// Where no view has laid a panel over the window, the copy runs unseen.
class BezPanela : public ProgressPanel {
  public:
    // All four calls do nothing, so the copy can report progress without checking for a panel.
    void show() override {}
    void setCounter(const std::string&) override {}
    void log(const std::string&) override {}
    void hide() override {}
};

} // namespace

TFormAzParametar::TFormAzParametar(db::DataSet& parametri, TDataModule1& dm1, Prompt& prompt)
    : catalogue::TFormAzTab(parametri, dm1.konekcija(), prompt, naslovProzora), dm1_(dm1) {
    postaviPrvoPolje("value");
}

std::vector<catalogue::KomandaProzora> TFormAzParametar::komande() {
    return {{"kopiraj stavku u sve firme", "", true, [this] { kopirajUSveFirme(); }}};
}

std::vector<catalogue::OpisPolja> TFormAzParametar::opisiPolja() const {
    // Column, label and an empty list of choices, in the same form the partner window uses.
    return {{"id", "parametar", {}}};
}

bool TFormAzParametar::provjeri() {
    if (podaci().field("id").asString().empty()) {
        prompt().message("Ažuriranje nemoguće:\n\rNiste unijeli naziv parametra!");
        return false;
    }
    return true;
}

bool TFormAzParametar::kopirajUSveFirme() {
    // Without a current row there is no setting to copy.
    if (podaci().isEmpty()) return false;
    BezPanela bezPanela;
    // The local panel lives only for this call, so `panel_` never points to it; the data module's
    // answer is returned as it is.
    return dm1_.kopirajParametarUSveBaze(podaci().field("id").asString(), panel_ ? *panel_ : bezPanela,
                                         prompt());
}

} // namespace velmora::documents
