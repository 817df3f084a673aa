#pragma once
// One Qt window for every catalogue: the buttons of the base window over the grid of the
// table's rows and the edit panel "Podaci o stavci" with a box per column, all driven by
// the base window's logic.

#include <QDialog>
#include <functional>
#include <map>
#include <string>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace velmora {
class Prompt;
class TFormAzTab;
} // namespace velmora

namespace velmora::ui {

class AzTabView : public QDialog {
  public:
    AzTabView(TFormAzTab& logika, Prompt& prompt, std::string prvoPolje, QWidget* parent = nullptr);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

  private:
    void komanda(const std::function<void()>& akcija);
    // Ctrl+P: the list print of the data as a PDF, opened in the desktop's viewer.
    void stampaj();
    void osvjezi();
    void napuniMrezu();
    void prikaziPolja();
    void upisiPolja();

    TFormAzTab& logika_;
    Prompt& prompt_;
    std::string prvoPolje_;
    QTableWidget* mreza_;
    QGroupBox* panel_;
    std::map<std::string, QLineEdit*> polja_;
    QPushButton* potvrdi_;
    QPushButton* dodaj_;
    QPushButton* ispravka_;
    QPushButton* otkazi_;
    QPushButton* vratiSe_;
    QLabel* status_;
    bool puni_ = false;
};

} // namespace velmora::ui
