#pragma once
// The main window on screen: title, menus, the idle panel with the logo, the archive
// panel, the pop-up menu, shortcuts, the notice line and closing, all bound to TForm1.

#include <QMainWindow>
#include <functional>

class QAction;
class QLabel;
class QStackedWidget;

namespace velmora {
class TDataModule1;
class TDMlokalni;
class TDM_firma;
} // namespace velmora

namespace velmora::books {
enum class KnjigaKUFa;
} // namespace velmora::books

namespace velmora::catalogue {
class DijalogPerioda;
} // namespace velmora::catalogue

namespace velmora::reports {
class TMyRep;
} // namespace velmora::reports

namespace velmora::shell {
class TForm1;
struct StavkaMenija;
} // namespace velmora::shell

namespace velmora::ui {

class QtPrompt;
class DokumentPanel;

class GlavniProzorView : public QMainWindow {
  public:
    GlavniProzorView(shell::TForm1& forma, TDataModule1& dm1, TDM_firma& dmFirma, TDMlokalni& dmLokalni,
                     QtPrompt& prompt);
    ~GlavniProzorView() override;

    // Scales the window by the factor (percent rounded) and centres it; 1 leaves it alone.
    void skaliraj(double faktor);

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void napraviMeni();
    // Shows the command's state and key on its action and runs the command when it is chosen.
    void povezi(QAction* action, const shell::StavkaMenija& stavka);
    void napraviPrecice();
    void izvrsi(const std::string& komanda);
    void izvrsiKomandu(const std::string& komanda);
    // "KIF v.1" or "KIF": the period dialog, then the PDF or the preview and printing.
    void stampajKIF(const std::string& komanda);
    void stampajKUF(books::KnjigaKUFa knjiga);
    // The period dialog and the preview-then-print every book and list print goes through.
    std::function<bool(catalogue::DijalogPerioda&)> dijalogPerioda();
    std::function<bool(reports::TMyRep&)> pregledIStampa();
    void prikaziLogo();
    // After every command: menus, and the document panel or the idle window.
    void osvjeziPrikaz();

    shell::TForm1& forma_;
    TDataModule1& dm1_;
    TDM_firma& dmFirma_;
    TDMlokalni& dmLokalni_;
    QtPrompt& prompt_;
    QLabel* logo_ = nullptr;
    QWidget* arhivskiPanel_ = nullptr;
    QStackedWidget* stranice_ = nullptr;
    QLabel* obavijest_ = nullptr; // the notice line: messages that only inform
    DokumentPanel* dokumentPanel_ = nullptr;
    bool aktiviran_ = false;
};

} // namespace velmora::ui
