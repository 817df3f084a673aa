#pragma once
// The look-up under the article search box: the radio group "bira se" and the list of the
// articles that start with the typed text, bound to the look-up box logic.

#include "documents/okvir_pretrage.h"
#include "documents/pretraga_artikla.h"

#include <QWidget>
#include <functional>
#include <string>

class QButtonGroup;
class QLineEdit;
class QTableWidget;

namespace velmora {
class Prompt;
} // namespace velmora

namespace velmora::documents {
class StavkeDokumenta;
} // namespace velmora::documents

namespace velmora::ui {

class OkvirPretrageView : public QWidget {
  public:
    // `izabrano` runs after a row became the item's article (the caller moves the focus on
    // and shows the item).
    OkvirPretrageView(QLineEdit& okvir, documents::StavkeDokumenta& stavke, db::Connection& konekcija,
                      const std::string& tabelaArtikala, Prompt& prompt, std::function<void()> izabrano,
                      QWidget* parent = nullptr);

    // Leaving the box; `premaDugmetuStavke` when the focus went to an item button or away.
    void izlaz(bool premaDugmetuStavke);
    bool listaVidljiva() const { return logika_.listaVidljiva(); }
    // The mode of a new or corrected item, shown in the radio group.
    void prikaziNacin();
    // "traži artikal", Ctrl+F: the search window over the catalogue; "odaberi" chooses the article.
    void traziArtikal();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void napuniListu();
    void izaberi(int red);

    QLineEdit& okvir_;
    documents::StavkeDokumenta& stavke_;
    Prompt& prompt_;
    db::Connection& konekcija_;
    std::string tabela_;
    std::function<void()> izabrano_;
    documents::PretragaArtikla pretraga_;
    documents::OkvirPretrage logika_;
    QButtonGroup* nacin_ = nullptr;
    QTableWidget* lista_ = nullptr;
};

} // namespace velmora::ui
