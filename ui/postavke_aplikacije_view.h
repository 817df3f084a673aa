#pragma once
// The "POSTAVKE APLIKACIJE" window on screen: one labelled field per setting on the page
// the setting belongs to, the radio groups beside their fields, Ctrl+S and the pop-up
// command that copy a setting to other companies.

#include <QDialog>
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
class TFpostavkeFAKT;
} // namespace velmora

namespace velmora::ui {

class PostavkeAplikacijeView : public QDialog {
  public:
    // The window shows what `logika` holds: load it (ucitaj) first.
    PostavkeAplikacijeView(TFpostavkeFAKT& logika, Prompt& prompt, QWidget* parent = nullptr);
    ~PostavkeAplikacijeView() override;

  private:
    void dodajPolja(QTabWidget& kartice);
    void dodajGrupu(const std::string& id, QLineEdit& polje, QFormLayout& forma);
    void osvjezi();
    void ctrlS();
    void kopirajUOstaleFirme();

    TFpostavkeFAKT& logika_;
    Prompt& prompt_;
    std::map<std::string, QButtonGroup*> grupe_;
    QTabWidget* podstranice_ = nullptr;
    QPushButton* snimi_ = nullptr;
    QLabel* status_ = nullptr;
    std::unique_ptr<ProgressPanel> panel_;
};

} // namespace velmora::ui
