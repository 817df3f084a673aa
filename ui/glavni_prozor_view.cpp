/*
 * Main Qt window over the shell::TForm1 logic. It builds the menu bar and the right-click menu
 * from the logic's menu entries, maps keys to the logic's key handler, and runs each menu command
 * by its label, opening dialog views around the logic's objects. A stacked widget switches between
 * the idle page (archive panel and logo) and the DokumentPanel, as the logic reports. Menu
 * commands go through izvrsi, which clears the focus, runs the command under sigurno, marks the
 * document changed and rebuilds the menus and page. The logic is activated once, on the first
 * show, and closing asks the logic first.
 */
#include "ui/glavni_prozor_view.h"

#include "books/az_kuf.h"
#include "books/az_kuf_uvoz.h"
#include "books/azuriranje_kifa.h"
#include "books/dodatak_pdv_prijave.h"
#include "books/otvaranje_kufa.h"
#include "core/db/data_set.h"
#include "documents/prozor_dokumenta.h"
#include "shell/glavni_prozor.h"
#include "shell/globalni_parametri.h"
#include "shell/postavke_aplikacije.h"
#include "ui/administracija_view.h"
#include "ui/az_izvjestaj_view.h"
#include "ui/az_kuf_view.h"
#include "ui/az_tab_view.h"
#include "ui/azuriranje_kifa_view.h"
#include "ui/det_firme_view.h"
#include "ui/dijalog_perioda_view.h"
#include "ui/dodatak_pdv_prijave_view.h"
#include "ui/dokument_panel.h"
#include "ui/globalni_parametri_view.h"
#include "ui/lista_dokumenata_view.h"
#include "ui/mnemonici.h"
#include "ui/otvorene_stavke_view.h"
#include "ui/postavke_aplikacije_view.h"
#include "ui/pregled_view.h"
#include "ui/printaj.h"
#include "ui/qt_layout_chooser.h"
#include "ui/qt_prompt.h"
#include "ui/sigurno.h"
#include "ui/timed_retry_dialog.h"
#include "ui/window_scaling.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>
#include <map>

namespace velmora::ui {

GlavniProzorView::GlavniProzorView(shell::TForm1& forma, TDataModule1& dm1, TDM_firma& dmFirma,
                                   TDMlokalni& dmLokalni, QtPrompt& prompt)
    : forma_(forma), dm1_(dm1), dmFirma_(dmFirma), dmLokalni_(dmLokalni), prompt_(prompt) {
    setObjectName("Form1");
    prompt_.setParent(this);
    // Page 0 is the idle page and page 1 the document panel. osvjeziPrikaz switches between them.
    stranice_ = new QStackedWidget(this);
    auto* central = new QWidget(stranice_);
    auto* layout = new QVBoxLayout(central);
    arhivskiPanel_ = new QWidget(central);
    auto* archiveLayout = new QVBoxLayout(arhivskiPanel_);
    auto* archiveLabel = new QLabel("ARHIVSKI PODACI", arhivskiPanel_);
    archiveLabel->setAlignment(Qt::AlignCenter);
    auto* openArchive = new QPushButton("OTVORI ARHIVU", arhivskiPanel_);
    openArchive->setEnabled(false); // the restore window comes with the archive tools
    archiveLayout->addWidget(archiveLabel);
    archiveLayout->addWidget(openArchive);
    layout->addWidget(arhivskiPanel_);
    logo_ = new QLabel(central);
    logo_->setObjectName("ImageLogo");
    logo_->setAlignment(Qt::AlignCenter);
    layout->addWidget(logo_, 1);
    stranice_->addWidget(central);
    // The panel calls osvjeziPrikaz after its own commands, so the menus and the page follow the
    // document's state.
    dokumentPanel_ = new DokumentPanel(
        forma_, dm1_, dmLokalni_, prompt_, [this] { osvjeziPrikaz(); }, stranice_);
    stranice_->addWidget(dokumentPanel_);
    setCentralWidget(stranice_);
    obavijest_ = new QLabel(this);
    obavijest_->setObjectName("obavijest");
    obavijest_->setStyleSheet("color: navy; font-weight: bold");
    statusBar()->addWidget(obavijest_, 1);
    statusBar()->setSizeGripEnabled(false);
    // The logic's notice text is shown in the status bar. The destructor clears this callback
    // because the lambda captures this.
    forma_.dokument().obavjestenja().naPromjenu([this](const std::string& tekst) {
        // One line: the lines of the message side by side.
        QStringList linije = asDialogText(tekst).split('\n', Qt::SkipEmptyParts);
        for (QString& linija : linije)
            linija = linija.trimmed();
        // For example, the lines "A" and "  B " left by asDialogText become "A   B".
        obavijest_->setText(linije.join("   "));
    });
    napraviMeni();
    napraviPrecice();
    resize(1000, 680);
}

GlavniProzorView::~GlavniProzorView() {
    // An empty callback keeps the logic from calling into a destroyed window.
    forma_.dokument().obavjestenja().naPromjenu({});
}

void GlavniProzorView::napraviMeni() {
    // The bar is rebuilt from scratch on each refresh, because visibility, enabling and shortcuts
    // come from the logic's current entries.
    menuBar()->clear();
    // The menus in the order of their first command, each with its commands.
    std::vector<std::string> redMenija;
    std::map<std::string, std::vector<const shell::StavkaMenija*>> komande;
    for (const shell::StavkaMenija& stavka : forma_.meni()) {
        if (stavka.meni.empty()) continue; // pop-up entries
        // contains is checked before operator[] creates the key. This way redMenija keeps
        // first-seen order, while the std::map itself would sort by name.
        if (!komande.contains(stavka.meni)) redMenija.push_back(stavka.meni);
        komande[stavka.meni].push_back(&stavka);
    }
    QStringList naslovi;
    for (const std::string& meni : redMenija)
        naslovi << QString::fromStdString(meni);
    // Alt+A stores the document, so no menu of the bar answers to A.
    naslovi = saMnemonicima(naslovi, "a");
    for (std::size_t m = 0; m < redMenija.size(); ++m) {
        const std::vector<const shell::StavkaMenija*>& stavke = komande[redMenija[m]];
        // A menu whose only entry carries the menu's own name becomes a direct action on the bar.
        // For example, meni "X" holding only komanda "X".
        if (stavke.size() == 1 && stavke.front()->komanda == redMenija[m]) { // a command without a sub-menu
            povezi(menuBar()->addAction(naslovi[m]), *stavke.front());
            continue;
        }
        QMenu* menu = menuBar()->addMenu(naslovi[m]);
        QStringList natpisi;
        for (const shell::StavkaMenija* stavka : stavke)
            natpisi << QString::fromStdString(stavka->komanda);
        // Mnemonics for entries are chosen per menu, separately from the bar's titles.
        natpisi = saMnemonicima(natpisi);
        for (std::size_t k = 0; k < stavke.size(); ++k)
            povezi(menu->addAction(natpisi[static_cast<qsizetype>(k)]), *stavke[k]);
    }
}

void GlavniProzorView::povezi(QAction* action, const shell::StavkaMenija& stavka) {
    action->setVisible(stavka.vidljiva);
    action->setEnabled(stavka.omogucena);
    // The menu shows the command's key; the window's own shortcuts act on it (napraviPrecice),
    // so the action answers to it only inside its open menu.
    if (!stavka.precica.empty()) {
        action->setShortcut(QKeySequence(QString::fromStdString(stavka.precica)));
        action->setShortcutContext(Qt::WidgetShortcut);
    }
    // The label is copied into the lambda, so the action does not point into the logic's menu list
    // that the next rebuild replaces.
    const std::string komanda = stavka.komanda;
    connect(action, &QAction::triggered, this, [this, komanda] { izvrsi(komanda); });
}

void GlavniProzorView::napraviPrecice() {
    // These are keys the logic handles itself through FormShortCut. As plain QShortcuts they act
    // anywhere in this window.
    const std::pair<QKeySequence, shell::Tipka> precice[] = {
        {QKeySequence(Qt::ALT | Qt::Key_A), shell::Tipka::AltA},
        {QKeySequence(Qt::CTRL | Qt::Key_N), shell::Tipka::CtrlN},
        {QKeySequence(Qt::CTRL | Qt::Key_F9), shell::Tipka::CtrlF9},
        {QKeySequence(Qt::CTRL | Qt::Key_T), shell::Tipka::CtrlT},
        {QKeySequence(Qt::Key_Escape), shell::Tipka::Esc},
    };
    // Printing lives outside the window logic, so its key goes straight to the command.
    auto* pregled = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
    // Runs only when the logic has a "Pregledaj" entry and that entry is enabled, the same state
    // the menu item shows.
    connect(pregled, &QShortcut::activated, this, [this] {
        if (const shell::StavkaMenija* s = forma_.stavka("Pregledaj"); s && s->omogucena) izvrsi("Pregledaj");
    });
    for (const auto& [keys, tipka] : precice) {
        auto* shortcut = new QShortcut(keys, this);
        const shell::Tipka key = tipka;
        connect(shortcut, &QShortcut::activated, this, [this, key] {
            // A field being left must hand its value over before the command runs.
            if (QWidget* focused = focusWidget()) focused->clearFocus();
            bool izvrseno = false;
            // Only a key the logic reports as handled triggers a redraw. Unlike izvrsi,
            // dokumentPromijenjen is not called here.
            sigurno(prompt_, [&] { izvrseno = forma_.FormShortCut(key); });
            if (izvrseno) osvjeziPrikaz();
        });
    }
}

void GlavniProzorView::osvjeziPrikaz() {
    // The menu is rebuilt first, so entry states reflect the logic after the command.
    napraviMeni();
    if (forma_.dokumentPanelPrikazan()) {
        // Shown first: a hidden control cannot take the focus the panel gives.
        stranice_->setCurrentWidget(dokumentPanel_);
        dokumentPanel_->osvjezi();
    } else {
        // Index 0 is the idle page. The archive panel inside it is shown only when the logic asks
        // for it.
        stranice_->setCurrentIndex(0);
        arhivskiPanel_->setVisible(forma_.arhivskiPanelPrikazan());
    }
}

void GlavniProzorView::izvrsi(const std::string& komanda) {
    // Clearing the focus hands an edited field's value to the logic before the command reads it.
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    sigurno(prompt_, [&] { izvrsiKomandu(komanda); });
    // Runs after every command, whichever branch it took, before the redraw.
    forma_.dokumentPromijenjen();
    osvjeziPrikaz();
}

void GlavniProzorView::izvrsiKomandu(const std::string& komanda) {
    // Commands are matched by their exact menu labels. A label not listed here does nothing beyond
    // the refresh in izvrsi.
    if (komanda == "Izlaz") {
        // close goes through closeEvent, so the logic can still refuse.
        close();
    } else if (komanda == "Novi") {
        forma_.dokument().zapocniNoviDokument();
    } else if (komanda == "Skloni (ažuriraj)") {
        forma_.dokument().skloniDokument();
    } else if (komanda == "Ispravi") {
        QtLayoutChooser izbor(forma_.globalnePostavke().koeficijentUvecanja, this);
        // The logic gets a callback that shows its document list modally. What happens after the
        // list closes is up to the logic.
        forma_.ispraviIzListe(
            [this](documents::ListaDokumenata& lista) {
                ListaDokumenataView view(lista, prompt_, this);
                view.exec();
            },
            izbor);
    } else if (komanda == "Dokumenti za period") {
        // The search opener and the period and preview callbacks are passed in; the logic decides
        // when each one runs.
        forma_.dokumentiZaPeriod(dijalogPerioda(), otvaracPretrage(this), pregledIStampa());
    } else if (komanda == "KIF v.1" || komanda == "KIF") {
        stampajKIF(komanda);
    } else if (komanda == "KIF po mjesecima") {
        forma_.pregledKIFpoMjesecima();
    } else if (komanda == "KUF" || komanda == "KUF - uvoz") {
        // Both KUF labels share one print path; only the book passed in differs.
        stampajKUF(komanda == "KUF - uvoz" ? books::KnjigaKUFa::uvoz : books::KnjigaKUFa::domaca);
    } else if (komanda == "KUF po mjesecima" || komanda == "KUF - uvoz po mjesecima") {
        forma_.pregledKUFpoMjesecima(komanda == "KUF - uvoz po mjesecima" ? books::KnjigaKUFa::uvoz
                                                                          : books::KnjigaKUFa::domaca);
    } else if (komanda == "Ažuriranje KIF-a") {
        // Dialogs are scaled from 1.0 to the global factor, and only when that factor isn't 1.0.
        // The same rule repeats in the branches below.
        const double faktor = forma_.globalnePostavke().koeficijentUvecanja;
        forma_.azuriranjeKIFa([this, faktor](books::TFormAzKIFretro& kif) {
            AzuriranjeKIFaView view(
                kif, prompt_, [this] { stampajKIF("KIF v.1"); }, [this] { stampajKIF("KIF"); }, this);
            if (faktor != 1.0) skalirajProzor(view, 1.0, faktor);
            view.exec();
        });
    } else if (komanda == "Otvorene stavke") {
        const double faktor = forma_.globalnePostavke().koeficijentUvecanja;
        forma_.prikaziOtvoreneStavke([this, faktor](documents::OtvoreneStavke& stavke) {
            OtvoreneStavkeView view(
                stavke, prompt_, [this, &stavke] { forma_.stampajIOS(stavke); }, this);
            if (faktor != 1.0) skalirajProzor(view, 1.0, faktor);
            view.exec();
        });
    } else if (komanda == "Ažuriranje KUF-a - DOMAĆE TRŽIŠTE" || komanda == "Ažuriranje KUF-a - UVOZ") {
        const double faktor = forma_.globalnePostavke().koeficijentUvecanja;
        forma_.otvoriKUF(komanda == "Ažuriranje KUF-a - UVOZ" ? books::KnjigaKUFa::uvoz
                                                              : books::KnjigaKUFa::domaca,
                         [this, faktor](books::TFormAzKUF& prozor) {
                             prozor.postaviOtvarac(otvaracKataloga(dm1_, prompt_, this));
                             // The import book is recognised by the window's dynamic type.
                             // Printing therefore follows the window actually opened, not the menu
                             // label.
                             const books::KnjigaKUFa knjiga = dynamic_cast<books::TFormAzUvKUF*>(&prozor)
                                                                  ? books::KnjigaKUFa::uvoz
                                                                  : books::KnjigaKUFa::domaca;
                             prozor.postaviStampu([this, knjiga] { stampajKUF(knjiga); });
                             AzKufView view(prozor, prompt_, this);
                             if (faktor != 1.0) skalirajProzor(view, 1.0, faktor);
                             view.exec();
                         });
    } else if (komanda == "Stanje akciznih markica") {
        forma_.stanjeAkciznihMarkica(dijalogPerioda(), pregledIStampa());
    } else if (komanda == "PDV prijava") {
        forma_.pdvPrijava(dijalogPerioda(), pregledIStampa());
    } else if (komanda == "Dodatak uz PDV prijavu") {
        const double faktor = forma_.globalnePostavke().koeficijentUvecanja;
        forma_.dodatakUzPDVprijavu([this, faktor](books::TFdPdv& dodatak) {
            DodatakPDVprijaveView view(dodatak, prompt_, this);
            if (faktor != 1.0) skalirajProzor(view, 1.0, faktor);
            view.exec();
        });
    } else if (komanda == "e-Isporuke / e-Nabavke") {
        // A cancelled folder dialog returns an empty string, which becomes std::nullopt for the
        // logic.
        forma_.evidencijePDV(dijalogPerioda(), [this](const std::filesystem::path& ponuden) {
            const QString folder =
                QFileDialog::getExistingDirectory(this, "Izbor foldera za fajlove e-Isporuke i e-Nabavke",
                                                  QString::fromStdString(ponuden.string()));
            return folder.isEmpty() ? std::nullopt
                                    : std::optional<std::filesystem::path>(folder.toStdString());
        });
    } else if (komanda == "Narudžbe/ulaz akciznih markica") {
        forma_.narudzbeAkciznihMarkica([this](catalogue::TFormAzTab& prozor) {
            AzTabView view(prozor, prompt_, this);
            view.exec();
        });
    } else if (komanda == "Pregledaj") {
        QtLayoutChooser izbor(forma_.globalnePostavke().koeficijentUvecanja, this);
        forma_.pregledaj(izbor);
    } else if (komanda == "Štampaj fiskalni isječak") {
        // The waiting dialog lives for the whole print call and is handed to the logic.
        TimedRetryDialog cekanje(this);
        forma_.stampajFiskalniIsjecak(cekanje);
    } else if (komanda == "Briši") {
        forma_.dokument().brisiPrikazaniDokument();
    } else if (komanda == "Administracija") {
        AdministracijaView view(dm1_, dmLokalni_, prompt_, forma_.globalnePostavke().koeficijentUvecanja,
                                this);
        view.exec();
    } else if (komanda == "definicije izvještaja") {
        otvoriAzIzvjestaj(dm1_, prompt_, forma_.globalnePostavke().koeficijentUvecanja, this);
    } else if (komanda == "globalni parametri") {
        shell::TFGlobPar logika(dmFirma_, forma_.globalnePostavke(),
                                [this](double stari, double novi) { skalirajProzor(*this, stari, novi); });
        GlobalniParametriView view(logika, prompt_, this);
        // The details button is found by object name, and only when the view has one. The details
        // dialog opens over the parameters view.
        if (auto* detalji = view.findChild<QPushButton*>("detaljiOFirmi")) {
            detalji->setEnabled(true);
            connect(detalji, &QPushButton::clicked, &view,
                    [this, &view] { otvoriDetaljeRadneFirme(forma_.firma(), dm1_, prompt_, &view); });
        }
        view.exec();
    } else if (komanda == "postavke aplikacije") {
        shell::TFpostavkeFAKT logika(dm1_, forma_.distributer(), dmFirma_, prompt_);
        forma_.ucitajPostavkeAplikacije(logika);
        PostavkeAplikacijeView view(logika, prompt_, this);
        // Only an accepted dialog makes the logic store the settings and rebuilds the menu from
        // them.
        if (view.exec() == QDialog::Accepted) {
            forma_.postavkeSnimljene();
            napraviMeni();
        }
    } else if (komanda == "neki parametri stanja") {
        forma_.nekiParametriStanja();
    } else if (komanda == "osvježi podatke (zatvori pa otvori tabele)") {
        forma_.osvjeziPodatke();
    } else if (komanda == "izbor fajla logotipa") {
        // A cancelled dialog gives an empty name, which is still passed to the logic. prikaziLogo
        // then shows the text fallback if no image loads.
        QString file = QFileDialog::getOpenFileName(this, "Izbor fajla logotipa", {},
                                                    "Slike (*.png *.jpg *.jpeg *.bmp *.gif)");
        forma_.izborFajlaLogotipa(file.toStdString());
        prikaziLogo();
    }
}

// "KIF v.1" goes to the v1 report; any other label, such as "KIF", goes to pregledKIF.
void GlavniProzorView::stampajKIF(const std::string& komanda) {
    auto dijalog = dijalogPerioda();
    auto pregledaj = pregledIStampa();
    if (komanda == "KIF v.1")
        forma_.pregledKIFv1(dijalog, pregledaj);
    else
        forma_.pregledKIF(dijalog, pregledaj);
}

void GlavniProzorView::stampajKUF(books::KnjigaKUFa knjiga) {
    forma_.pregledKUF(knjiga, dijalogPerioda(), pregledIStampa());
}

// Returns a callback for the logic that shows the period dialog, scaled like the other dialogs. It
// returns true only on OK.
std::function<bool(catalogue::DijalogPerioda&)> GlavniProzorView::dijalogPerioda() {
    return [this](catalogue::DijalogPerioda& dijalog) {
        DijalogPeriodaView view(dijalog, prompt_, this);
        const double faktor = forma_.globalnePostavke().koeficijentUvecanja;
        if (faktor != 1.0) skalirajProzor(view, 1.0, faktor);
        return view.exec() == QDialog::Accepted;
    };
}

std::function<bool(reports::TMyRep&)> GlavniProzorView::pregledIStampa() {
    return [this](reports::TMyRep& rep) {
        PregledView pregled(rep, this);
        // && short-circuits, so printing runs only after an accepted preview. The result is true
        // only when both the preview and the print succeed.
        return pregled.exec() == QDialog::Accepted && Printaj(rep, this);
    };
}

void GlavniProzorView::prikaziLogo() {
    // A missing or unreadable file gives a null pixmap, which selects the text fallback.
    QPixmap picture(QString::fromStdString(forma_.putDoLoga()));
    if (picture.isNull()) {
        // Without a logo the idle window names the company and year it works in.
        logo_->setText(QString("<div style='font-size:22pt;font-weight:bold'>%1</div>"
                               "<div style='font-size:13pt'>poslovna godina %2</div>")
                           .arg(QString::fromStdString(forma_.firma().naziv).toHtmlEscaped())
                           .arg(forma_.firma().godina));
        return;
    }
    // The image is scaled into the label's current size capped at 600x400, keeping its
    // proportions. For example, a 1200x600 image in a 900x500 label is bounded to 600x400 and
    // comes out 600x300.
    logo_->setPixmap(picture.scaled(logo_->size().boundedTo(QSize(600, 400)), Qt::KeepAspectRatio,
                                    Qt::SmoothTransformation));
}

void GlavniProzorView::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Dialogs are modal, so the window is activated once: when it is first shown.
    if (aktiviran_) return;
    aktiviran_ = true;
    // The logic is activated first; the title, logo and page are then read from it.
    forma_.FormActivate();
    setWindowTitle(QString::fromStdString(forma_.naslov()));
    prikaziLogo();
    osvjeziPrikaz();
}

// Scales from the base factor 1.0, then centres the window on the primary screen. For example,
// with a screen centre of (960,540) and a 1000x680 window whose rect centre is (499,339), the
// window moves to (461,201).
void GlavniProzorView::skaliraj(double faktor) {
    if (faktor == 1.0) return;
    skalirajProzor(*this, 1.0, faktor);
    if (QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void GlavniProzorView::closeEvent(QCloseEvent* event) {
    // When the logic refuses, the window stays open and FormClose is not called.
    if (!forma_.FormCloseQuery()) {
        event->ignore();
        return;
    }
    forma_.FormClose();
    event->accept();
}

// The right-click menu lists only entries with an empty menu name, the ones the bar skips.
void GlavniProzorView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    std::vector<const shell::StavkaMenija*> stavke;
    QStringList natpisi;
    for (const shell::StavkaMenija& stavka : forma_.meni())
        if (stavka.meni.empty()) {
            stavke.push_back(&stavka);
            natpisi << QString::fromStdString(stavka.komanda);
        }
    natpisi = saMnemonicima(natpisi);
    for (std::size_t k = 0; k < stavke.size(); ++k)
        povezi(menu.addAction(natpisi[static_cast<qsizetype>(k)]), *stavke[k]);
    // exec blocks until the user chooses or dismisses. A chosen entry runs through izvrsi, like a
    // bar command.
    menu.exec(event->globalPos());
}

} // namespace velmora::ui
