#pragma once
// The "POSTAVKE APLIKACIJE" window on screen: one control per setting on the page the
// setting belongs to, under its caption (a check box for a yes/no setting, a field with a
// chooser for a folder or picture, a field otherwise), the radio groups under their fields,
// Ctrl+S and the pop-up command that copy a setting to other companies.

#include <QDialog>
#include <functional>
#include <map>
#include <memory>
#include <string>

class QButtonGroup;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace velmora {
class Prompt;
class ProgressPanel;
struct Postavka;
enum class VrstaPostavke;
} // namespace velmora

namespace velmora::shell {
class TFpostavkeFAKT;
using PostavkaAplikacije = Postavka;
} // namespace velmora::shell

namespace velmora::ui {

class PostavkeAplikacijeView : public QDialog {
  public:
    // The window shows what `logika` holds: load it (ucitaj) first.
    PostavkeAplikacijeView(shell::TFpostavkeFAKT& logika, Prompt& prompt, QWidget* parent = nullptr);
    ~PostavkeAplikacijeView() override;

    // Asks for a folder or a picture file (caption, folder to start in); empty when cancelled.
    using Birac = std::function<QString(VrstaPostavke, const QString& naslov, const QString& pocetak)>;
    // The system's choosers are used unless another is set (tests).
    void postaviBirac(Birac birac);

  private:
    void dodajPolja(QTabWidget& kartice);
    QWidget* kucica(const shell::PostavkaAplikacije& postavka, QWidget& stranica);
    QWidget* poljeSaBiracem(const shell::PostavkaAplikacije& postavka, QWidget& stranica, QLineEdit*& polje);
    void dodajGrupu(const std::string& id, QLineEdit& polje, QFormLayout& forma);
    void osvjezi();
    void ctrlS();
    void kopirajUOstaleFirme();

    shell::TFpostavkeFAKT& logika_;
    Prompt& prompt_;
    Birac birac_;
    std::map<std::string, QButtonGroup*> grupe_;
    QTabWidget* podstranice_ = nullptr;
    QPushButton* snimi_ = nullptr;
    QLabel* status_ = nullptr;
    std::unique_ptr<ProgressPanel> panel_;
};

} // namespace velmora::ui
