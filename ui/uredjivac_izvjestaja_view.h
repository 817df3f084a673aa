#pragma once
// The report window "MyReport" on screen: the report row's fields in their groups with
// "Snimi parametre", the grid of its items (typed over cell by cell) with "+ (INSERT)" and
// its pop-up menu, and the stored report shown in the preview window or as a PDF.

#include "reports/uredjivac_izvjestaja.h"

#include <QDialog>
#include <functional>
#include <map>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QTableWidget;

namespace velmora {
class Prompt;
} // namespace velmora

namespace velmora::ui {

class UredjivacIzvjestajaView : public QDialog {
  public:
    // The logic has loaded its report.
    UredjivacIzvjestajaView(reports::UredjivacIzvjestaja& logika, Prompt& prompt, QWidget* parent = nullptr);

  private:
    struct Polje {
        QWidget* kontrola = nullptr;
        std::function<QString()> citaj;
        std::function<void(const QString&)> pisi;
    };

    QWidget* napraviParametre();
    void kontekstniMeni(const QPoint& mjesto);
    void komanda(const std::function<void()>& akcija);
    void osvjezi();
    void napuniMrezu();
    void celijaPromijenjena(int red, int kolona);
    int idStavke(int red) const;
    void pregledaj();
    void pdfIzvjestaja();

    reports::UredjivacIzvjestaja& logika_;
    Prompt& prompt_;
    std::map<std::string, Polje> parametri_;
    QLabel* broj_ = nullptr;
    QTableWidget* mreza_ = nullptr;
    QLineEdit* kljucevi_ = nullptr;
    std::vector<std::string> kolone_;
    int prikazaniIzvjestaj_ = -1; // the report whose row the fields show
    bool puni_ = false;
};

// The window "KOPIRANJE …" that lists the report ids: "POTVRDI" answers the chosen one.
reports::IzborIzvjestaja izborIzvjestaja(QWidget* roditelj);

} // namespace velmora::ui
