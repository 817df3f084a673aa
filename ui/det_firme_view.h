#pragma once
// The company details window "Detalji firme" on screen: a box per group of fields, the
// organisational type, the VAT box, "AŽURIRAJ" and "ODUSTANI", and the pop-up menu with the
// workbook import and the accountant copy. Fields filled from the workbook are marked.

#include <QDialog>
#include <map>
#include <string>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;

namespace velmora {
class Prompt;
class TDataModule1;
class TDM_firma;
class TFirma;
} // namespace velmora

namespace velmora::admin {
class TDetFirme;
} // namespace velmora::admin

namespace velmora::ui {

class DetFirmeView : public QDialog {
  public:
    DetFirmeView(admin::TDetFirme& logika, Prompt& prompt, QWidget* parent = nullptr);

    // The pop-up commands, also for tests.
    void preuzmiIzObracuna();
    void kopirajRacunovodju();
    QLineEdit* polje(const std::string& parametar) const;

  protected:
    void done(int result) override;

  private:
    void prikazi();
    void upisi();
    void kontekstniMeni(const QPoint& mjesto);

    admin::TDetFirme& logika_;
    Prompt& prompt_;
    std::map<std::string, QLineEdit*> polja_;
    QButtonGroup* tip_ = nullptr;
    QCheckBox* pdv_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* preuzeto_ = nullptr;
};

// The details of a row of the company list: the window opens its own connection to the
// company; when that cannot be done it has said so and nothing opens.
void otvoriDetaljeFirmeSpiska(TDM_firma& dm, int id, int godina, const std::string& naziv, Prompt& prompt,
                              QWidget* roditelj);
// The details of the working company, over the running application's company connection.
void otvoriDetaljeRadneFirme(TFirma& firma, TDataModule1& dm1, Prompt& prompt, QWidget* roditelj);

} // namespace velmora::ui
