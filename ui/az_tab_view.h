#pragma once
// One Qt window for every catalogue: the buttons of the base window over the grid of the
// table's rows and the edit panel "Podaci o stavci" with a box per column, all driven by
// the base window's logic.

#include "catalogue/az_tab.h"

#include <QDialog>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QGroupBox;
class QKeySequence;
class QPoint;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace velmora {
class Prompt;
class TDataModule1;
} // namespace velmora

namespace velmora::ui {

class PanelNapretka;

class AzTabView : public QDialog {
  public:
    AzTabView(catalogue::TFormAzTab& logika, Prompt& prompt, QWidget* parent = nullptr);
    ~AzTabView() override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* objekat, QEvent* dogadjaj) override;
    void done(int result) override;

    // A box of the edit panel: its widget and how its text is read and written.
    struct Polje {
        QWidget* kontrola = nullptr;
        std::function<QString()> citaj;
        std::function<void(const QString&)> pisi;
        QLabel* natpis = nullptr;
    };

    catalogue::TFormAzTab& logika() { return logika_; }
    Prompt& prompt() { return prompt_; }
    void komanda(const std::function<void()>& akcija);
    // Mirrors the logic's state in the controls; a subclass adds its own controls.
    virtual void osvjezi();
    // After a box of the panel was left: a subclass shows what its own controls derive from the row.
    virtual void osvjeziDodatke() {}
    // A window's own button, placed in the top row after the base window's buttons.
    void dodajDugme(QPushButton* dugme);
    // What the panel's boxes hold into the current row; false when a text was refused (its
    // box gets the focus back). One box: upisiPolje.
    bool upisiPolja();
    bool upisiPolje(const std::string& ime, Polje& polje);
    // The row's values shown in the panel's boxes.
    void prikaziPolja();
    // A widget of the window's own under the edit panel.
    void dodajIspodPanela(QWidget* widget);
    // The box of a column of the edit panel, or none.
    QWidget* poljePanela(const std::string& kolona) const;
    // The list of the rows.
    QTableWidget* mreza() const { return mreza_; }

  private:
    void napraviPolja(QGroupBox* panel);
    // The id box is shown only while the window lets the id be typed.
    bool idSeKuca() const;
    void prikaziPoljeId();
    void kontekstniMeni(const QPoint& mjesto);
    void kontekstniMeniPanela(const QPoint& mjesto);
    // A window command; a row being entered first takes what the panel holds.
    void pokreniVlastituKomandu(const std::function<void()>& akcija);
    bool pokreniKomanduZaTipku(const QKeySequence& tipka);
    // "popuni ili zamijeni vrijednosti u koloni" for a column of the grid.
    void popuniKolonu(int kolona);
    // Ctrl+F in a partner box of the row: the partner search; false in any other box.
    bool traziPartnera();
    // Ctrl+P: the list print of the data as a PDF, opened in the desktop's viewer.
    void stampaj();
    void napuniMrezu();
    // A box of the panel left while a row is entered: its value goes into the row and the
    // window fills in what follows; a refused value keeps the focus in the box.
    void izlazIzPolja(QLineEdit* polje);

    catalogue::TFormAzTab& logika_;
    Prompt& prompt_;
    QWidget* gore_ = nullptr;
    QTableWidget* mreza_ = nullptr;
    QGroupBox* panel_ = nullptr;
    QWidget* ispodPanela_ = nullptr;
    std::map<std::string, Polje> polja_;
    std::optional<std::pair<std::string, std::string>> odbijeno_; // the field and text just refused
    std::string odbijenoPolje_; // a box whose refused text waits to be corrected
    std::vector<std::string> koloneMreze_;
    QPushButton* potvrdi_ = nullptr;
    QPushButton* dodaj_ = nullptr;
    QPushButton* ispravka_ = nullptr;
    QPushButton* otkazi_ = nullptr;
    QPushButton* vratiSe_ = nullptr;
    QLabel* status_ = nullptr;
    std::unique_ptr<PanelNapretka> panelNapretka_;
    bool puni_ = false;
    bool idOpisan_ = false; // the window describes its id box itself
};

// Shows a catalogue's window modally (the partner window with its delivery places and
// article links) and answers how it closed.
int prikaziKatalog(catalogue::TFormAzTab& logika, Prompt& prompt, QWidget* roditelj);

// Opens the catalogue of an administration button in pick mode over the company's data,
// for windows that add an entry of another catalogue ("dodaj novi asortiman").
catalogue::OtvaracKataloga otvaracKataloga(TDataModule1& dm1, Prompt& prompt, QWidget* roditelj);

} // namespace velmora::ui
