#pragma once
// One item page of the document panel ("STAVKE DOKUMENTA - ARTIKLI" or "- USLUGE"): the
// item grid, the item fields bound to the current item row, the status lines and the
// item buttons, all driven by the item logic of the document window.

#include "catalogue/az_tab.h"
#include "documents/kontrola_prozora.h"

#include <QWidget>
#include <functional>
#include <map>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QGroupBox;
class QGridLayout;

namespace velmora {
class Prompt;
namespace db {
class Connection;
}
} // namespace velmora

namespace velmora::shell {
class TForm1;
} // namespace velmora::shell

namespace velmora::ui {

class OkvirPretrageView;

class StavkePanel : public QWidget {
  public:
    StavkePanel(shell::TForm1& forma, bool artikli, Prompt& prompt, std::function<void()> promjena,
                QWidget* parent = nullptr);

    // `fokus` is the control the window's logic sends the focus to (the new-item button,
    // the search box); nijedna leaves the focus where it is.
    void osvjezi(documents::KontrolaProzora fokus = documents::KontrolaProzora::nijedna);
    QTableWidget* mreza() const { return grid_; }
    // The article page's search box looks articles up in the catalogue table.
    void ukljuciPretragu(db::Connection& konekcija, const std::string& tabelaArtikala);
    // "dodaj novi artikal" / "dodaj novu uslugu" open the catalogue through `otvori`.
    void ukljuciDodavanje(catalogue::OtvaracKataloga otvori);
    // The service page searches its catalogue through this connection (Ctrl+F, "traži uslugu").
    void ukljuciPretraguUsluga(db::Connection& konekcija) { konekcija_ = &konekcija; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Polje {
        QLineEdit* edit = nullptr;
        std::string kolona;
        bool datum = false;
    };
    // A box of an item column, under the column's caption.
    QLineEdit* dodajPoljeStavke(const std::string& kolona, bool datum = false);
    QLineEdit* dodajPolje(const QString& natpis, const std::string& kolona, bool datum = false);
    // False when the box refused its text (the user has been told).
    bool izlaz(QLineEdit* edit);
    void komanda(const std::function<void()>& akcija);
    // A new article or service added to its catalogue becomes the item's.
    void dodajUKatalog();
    // "traži artikal" / "traži uslugu": the search window; "odaberi" chooses the item's entry.
    void trazi();
    void napuniMrezu();
    void prikaziPolja();

    shell::TForm1& forma_;
    bool artikli_;
    Prompt& prompt_;
    std::function<void()> promjena_;
    QTableWidget* grid_ = nullptr;
    QGroupBox* grupa_ = nullptr;
    QGridLayout* polja_ = nullptr;
    std::map<QLineEdit*, Polje> vezana_;
    std::map<std::string, QLabel*> natpisi_;
    QLineEdit* pretraga_ = nullptr;
    OkvirPretrageView* okvirPretrage_ = nullptr;
    catalogue::OtvaracKataloga otvarac_;
    db::Connection* konekcija_ = nullptr; // for the service search
    QLabel* naziv_ = nullptr;
    QLabel* statusCijene_ = nullptr;
    QLabel* statusStanja_ = nullptr;
    QLabel* nabavka_ = nullptr;
    QLabel* uslovi_ = nullptr;
    QPushButton* nova_ = nullptr;
    QPushButton* ispravi_ = nullptr;
    QPushButton* otkazi_ = nullptr;
    QPushButton* potvrdi_ = nullptr;
    QPushButton* period_ = nullptr;
    bool puni_ = false;
};

} // namespace velmora::ui
