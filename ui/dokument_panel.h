#pragma once
// The document panel of the main window: the header fields and buttons bound to the
// document window's logic, and the item pages under them.

#include "documents/kontrola_prozora.h"

#include <QWidget>
#include <functional>
#include <map>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QGroupBox;

namespace velmora {
class Prompt;
class TDataModule1;
class TDMlokalni;
} // namespace velmora

namespace velmora::catalogue {
struct PostavkePretrage;
} // namespace velmora::catalogue

namespace velmora::shell {
class TForm1;
} // namespace velmora::shell

namespace velmora::ui {

class StavkePanel;

class DokumentPanel : public QWidget {
  public:
    // `promjena` is called after every command that may change the window's state.
    DokumentPanel(shell::TForm1& forma, TDataModule1& dm1, TDMlokalni& radna, Prompt& prompt,
                  std::function<void()> promjena, QWidget* parent = nullptr);

    // Shows what the document window holds, enables what its state allows and moves the
    // focus where the window's logic asks for it.
    void osvjezi();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* napraviZaglavlje();
    QWidget* napraviStavke();
    void napuniListe();
    // False when the field refused its text (the user has been told).
    bool upisiPolje(QObject* kontrola);
    // "dodaj novog partnera": the partner catalogue in pick mode; its new row becomes the
    // document's partner.
    void dodajPartnera();
    // "pretraživanje": the search window over the partners.
    void traziPartnera(const catalogue::PostavkePretrage& postavke);
    // Ctrl+F in the partner boxes or "pretraživanje": the search from the code box or the name box.
    void pretraziPartnere(bool izSifre);
    // The partner boxes' context menu: "pretraživanje" and "dodaj novog partnera".
    void napraviMeniPartnera();
    // The partner's name and code after the partner may have changed.
    void prikaziPartnera();
    void komanda(const std::function<void()>& akcija);
    // The header control of a field name of the logic ("partner", "rokDana", ...).
    QWidget* kontrolaZaglavlja(documents::KontrolaProzora polje) const;
    // Focus on the control the logic names; item controls are left to the item page.
    void fokusiraj(documents::KontrolaProzora kontrola);
    // Only the editable header fields take the focus, in the logic's tab order.
    void postaviRedoslijed();

    shell::TForm1& forma_;
    TDataModule1& dm1_;
    TDMlokalni& radna_;
    Prompt& prompt_;
    std::function<void()> promjena_;
    QLabel* naslov_ = nullptr;
    QLabel* reklamacija_ = nullptr;
    QGroupBox* zaglavlje_ = nullptr;
    QComboBox* vrsta_ = nullptr;
    QLineEdit* datum_ = nullptr;
    QLineEdit* broj_ = nullptr;
    QComboBox* partner_ = nullptr;
    QLabel* natpisSifrePartnera_ = nullptr;
    QLineEdit* sifraPartnera_ = nullptr; // the partner's id, or its alternative code when chosen by it
    QComboBox* mjesto_ = nullptr;
    QLineEdit* datumIsporuke_ = nullptr;
    QLineEdit* rokDana_ = nullptr;
    QLineEdit* rok_ = nullptr;
    QComboBox* placanje_ = nullptr;
    QPlainTextEdit* opis_ = nullptr;
    QLineEdit* kifId_ = nullptr;
    QLineEdit* kifRbr_ = nullptr;
    QLineEdit* fracbr_ = nullptr; // the fiscal receipt number, shown only
    QLineEdit* natura_ = nullptr;
    QLabel* naturaNatpis_ = nullptr;
    QPushButton* potvrdi_ = nullptr;
    QPushButton* otkazi_ = nullptr;
    QPushButton* ispravi_ = nullptr;
    QTabWidget* stranice_ = nullptr;
    StavkePanel* artikli_ = nullptr;
    StavkePanel* usluge_ = nullptr;
    QLabel* ukupno_ = nullptr;
    QLabel* nabavna_ =
        nullptr; // "NABAVNA VRIJEDNOST:", shown for the kinds whose items carry a purchase price
    QMenu* meniPartnera_ = nullptr;
    bool meniIzSifre_ = false; // the menu was opened on the code box
    bool puni_ = false;        // true while controls are filled from the data, so their signals are ignored
};

} // namespace velmora::ui
