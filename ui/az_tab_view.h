#pragma once
// One Qt window for every catalogue: the buttons of the base window over the grid of the
// table's rows and the edit panel "Podaci o stavci" with a box per column, all driven by
// the base window's logic.

#include "documents/az_tab.h"

#include <QDialog>
#include <functional>
#include <map>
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

class AzTabView : public QDialog {
  public:
    AzTabView(TFormAzTab& logika, Prompt& prompt, QWidget* parent = nullptr);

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

    TFormAzTab& logika() { return logika_; }
    void komanda(const std::function<void()>& akcija);
    void osvjezi();
    // The panel's boxes written into the current row.
    void upisiPolja();

  private:
    void napraviPolja(QGroupBox* panel);
    // The id box is shown only while the window lets the id be typed.
    void prikaziPoljeId();
    // A window command; a row being entered first takes what the panel holds.
    void vlastitaKomanda(const std::function<void()>& akcija);
    void kontekstniMeni(const QPoint& mjesto);
    bool pokreniKomanduZaTipku(const QKeySequence& tipka);
    // "popuni ili zamijeni vrijednosti u koloni" for a column of the grid.
    void popuniKolonu(int kolona);
    // Ctrl+P: the list print of the data as a PDF, opened in the desktop's viewer.
    void stampaj();
    void napuniMrezu();
    void prikaziPolja();

    TFormAzTab& logika_;
    Prompt& prompt_;
    QTableWidget* mreza_;
    QGroupBox* panel_;
    std::map<std::string, Polje> polja_;
    std::vector<std::string> koloneMreze_;
    QPushButton* potvrdi_;
    QPushButton* dodaj_;
    QPushButton* ispravka_;
    QPushButton* otkazi_;
    QPushButton* vratiSe_;
    QLabel* status_;
    bool puni_ = false;
};

// Opens the catalogue of an administration button in pick mode over the company's data,
// for windows that add an entry of another catalogue ("dodaj novi asortiman").
OtvaracKataloga otvaracKataloga(TDataModule1& dm1, Prompt& prompt, QWidget* roditelj);

} // namespace velmora::ui
