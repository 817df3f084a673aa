#pragma once
// The document panel of the main window: the header fields and buttons bound to the
// document window's logic, and the item pages under them.

#include <QWidget>

#include <functional>
#include <map>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QGroupBox;

namespace velmora {
class Prompt;
struct PostavkePretrage;
class TDataModule1;
class TDMlokalni;
class TForm1;
} // namespace velmora

namespace velmora::ui {

class StavkePanel;

class DokumentPanel : public QWidget {
  public:
    // `promjena` is called after every command that may change the window's state.
    DokumentPanel(TForm1& forma, TDataModule1& dm1, TDMlokalni& radna, Prompt& prompt, std::function<void()> promjena,
                  QWidget* parent = nullptr);

    // Shows what the document window holds and enables what its state allows.
    void osvjezi();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* napraviZaglavlje();
    QWidget* napraviStavke();
    void napuniListe();
    void upisiPolje(QObject* kontrola);
    // "dodaj novog partnera": the partner catalogue in pick mode; its new row becomes the
    // document's partner.
    void dodajPartnera();
    // "pretraživanje": the search window over the partners.
    void traziPartnera(const PostavkePretrage& postavke);
    // The partner's name and code after the partner may have changed.
    void prikaziPartnera();
    void komanda(const std::function<void()>& akcija);

    TForm1& forma_;
    TDataModule1& dm1_;
    TDMlokalni& radna_;
    Prompt& prompt_;
    std::function<void()> promjena_;
    QLabel* naslov_;
    QLabel* reklamacija_;
    QGroupBox* zaglavlje_;
    QComboBox* vrsta_;
    QLineEdit* datum_;
    QLineEdit* broj_;
    QComboBox* partner_;
    QLabel* natpisSifrePartnera_;
    QLineEdit* sifraPartnera_; // the partner's id, or its alternative code when chosen by it
    QComboBox* mjesto_;
    QLineEdit* datumIsporuke_;
    QLineEdit* rokDana_;
    QLineEdit* rok_;
    QComboBox* placanje_;
    QPlainTextEdit* opis_;
    QLineEdit* kifId_;
    QLineEdit* kifRbr_;
    QLineEdit* natura_;
    QLabel* naturaNatpis_;
    QPushButton* potvrdi_;
    QPushButton* otkazi_;
    QPushButton* ispravi_;
    QTabWidget* stranice_;
    StavkePanel* artikli_;
    StavkePanel* usluge_;
    QLabel* ukupno_;
    bool puni_ = false; // true while controls are filled from the data, so their signals are ignored
};

} // namespace velmora::ui
