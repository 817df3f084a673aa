/*
 * Shows books::TFdPdv's VAT return supplement as a scrolling form: a header, the numbered supply
 * and purchase rows, a stock box and a signature line. The print, workbook and cancel buttons sit
 * outside the scroll area. The logic's PoljaDodatka is the only store of values. preuzmiPolja
 * copies widget text into it before each command, and prikaziPolja copies it back afterwards, also
 * refreshing the button captions, the period buttons and whether the amounts are shown. The
 * read-only boxes hold values that only the logic fills.
 */
#include "ui/dodatak_pdv_prijave_view.h"

#include "books/dodatak_pdv_prijave.h"
#include "catalogue/brzi_pregled.h"
#include "core/prompt.h"
#include "ui/brzi_pregled_view.h"
#include "ui/na_ekranu.h"
#include "ui/sigurno.h"

#include <QDesktopServices>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>
#include <string>

namespace velmora::ui {

namespace {

// Captions of supply rows 1 to 10, read as index r-1 by grupaRedova.
const char* const natpisiIsporuka[] = {
    "Promet dobara i usluga koji ne podliježu oporezivanju u BiH u skladu sa članom 3. i članom 15. stav 2. "
    "tačka 4. i 5. Zakona o PDV",
    "Isporuke izvršene EUFOR-u i štabu NATO",
    "Isporuke oslobođene od plaćanja PDV u skladu sa članom 29. stav 2. Zakona o PDV (IPA fond)",
    "Izvršene usluge povezane s uvozom dobara-oslobođene od plaćanja PDV u skladu sa članom 26. stav 7. "
    "Zakona "
    "o PDV",
    "Prenos cjelokupne ili dijela imovine u skladu sa članom 7. stav 2. Zakona o PDV",
    "Promet nepokretne imovine koji se odnosi na prvi prenos prava svojine ili prava raspolaganja "
    "novoizgrađenom nepokretnom imovinom",
    "PDV obračunat na pružene usluge od strane lica koji nema sjedište u BiH, prema članu 13. stav 1. tačka "
    "3. "
    "Zakona o PDV",
    "PDV vraćen kupcima stranim državljanima, donosiocima ovjerenog originalnog obrasca PDV-SL-2, u skladu "
    "sa "
    "članom 54. Zakona o PDV",
    "Izdate KO kojima se odobravaju kupci u zemlji",
    "Obračunati, a neuplaćeni PDV po fakturama kooperanata/dužnika iz posebne šeme",
};

// Captions of purchase rows 1 to 9, read the same way.
const char* const natpisiNabavki[] = {
    "Nabavka cjelokupne ili dijela imovine u skladu sa članom 7. stav 2. Zakona o PDV",
    "Nabavka nepokretne imovine sa pravom na odbitak PDV",
    "Nabavka opreme sa pravom na odbitak PDV u BiH",
    "Nabavka opreme sa pravom na odbitak PDV - uvoz",
    "Iznos proporcionalnog odbitka u skladu sa članom 37. Zakona o PDV",
    "Vrijednost usluga primljenih od lica sa sjedištem u inostranstvu i obračun PDV sa pravom na odbitak",
    "PDV koji kooperant odbija po posebnoj šemi u građevin., nakon prijema dokaza da je izvođač radova "
    "izvršio "
    "uplatu PDV u skl. sa čl.42. Zakona o PDV",
    "Primljene KO kojima je dato odobrenje od domaćih dobavljača",
    "Ispravka odbitka ulaznog PDV po članu 36. stav 2. Zakona o PDV",
};

QString q(const std::string& t) {
    return QString::fromStdString(t);
}

// A null box, standing for a row without that column, reads as empty text.
std::string s(const QLineEdit* e) {
    return e ? e->text().toStdString() : std::string();
}

// Null boxes are skipped, so a value for a missing column is never shown.
void postavi(QLineEdit* e, const std::string& t) {
    if (e) e->setText(q(t));
}

// The rows of one side: caption, amount box and VAT box; a row without a column has none.
QGroupBox* grupaRedova(QWidget* roditelj, const char* naslov, const char* const* natpisi, int redova,
                       bool (*imaIznos)(int), bool (*imaPDV)(int), const char* prefiks,
                       std::pair<QLineEdit*, QLineEdit*>* polja) {
    auto* grupa = new QGroupBox(naslov, roditelj);
    auto* mreza = new QGridLayout(grupa);
    mreza->addWidget(new QLabel("Iznos bez PDV", grupa), 0, 2);
    mreza->addWidget(new QLabel("PDV", grupa), 0, 3);
    // Row r sits in grid row r under the header, so natpisi needs at least redova captions and
    // polja at least redova slots. Box names are prefiks+row+"1" for the amount and +"2" for VAT;
    // supply row 6, for example, gives i_k61 and i_k62. A column the row lacks gets nullptr.
    for (int r = 1; r <= redova; ++r) {
        mreza->addWidget(new QLabel(QString::number(r) + ".", grupa), r, 0);
        auto* natpis = new QLabel(QString::fromUtf8(natpisi[r - 1]), grupa);
        natpis->setWordWrap(true);
        mreza->addWidget(natpis, r, 1);
        auto napravi = [&](int kolona, const std::string& ime) {
            auto* e = new QLineEdit(grupa);
            e->setObjectName(q(ime));
            e->setAlignment(Qt::AlignRight);
            e->setMaximumWidth(130);
            mreza->addWidget(e, r, kolona);
            return e;
        };
        const std::string red = std::string(prefiks) + std::to_string(r);
        polja[r - 1].first = imaIznos(r) ? napravi(2, red + "1") : nullptr;
        polja[r - 1].second = imaPDV(r) ? napravi(3, red + "2") : nullptr;
    }
    mreza->setColumnStretch(1, 1);
    return grupa;
}

// Supply rows 7 and 10 have no amount box, and only rows 6 to 10 have a VAT box. So row 7 has only
// VAT, and row 3 has only an amount.
bool isporukaImaIznos(int r) {
    return r != 7 && r != 10;
}
bool isporukaImaPDV(int r) {
    return r >= 6;
}
// Purchase rows 7 and 9 have no amount box and rows 2 to 9 have VAT, so row 1 has only an amount.
bool nabavkaImaIznos(int r) {
    return r != 7 && r != 9;
}
bool nabavkaImaPDV(int r) {
    return r >= 2;
}

} // namespace

DodatakPDVprijaveView::DodatakPDVprijaveView(books::TFdPdv& logika, Prompt& prompt, QWidget* parent)
    : QDialog(parent), logika_(logika), prompt_(prompt) {
    setObjectName("FdPdv");
    setWindowTitle(books::TFdPdv::naslov);
    auto* vanjski = new QVBoxLayout(this);
    // Only the form scrolls; the buttons go into vanjski below it and stay in sight.
    auto* skrol = new QScrollArea(this);
    skrol->setWidgetResizable(true);
    auto* sadrzaj = new QWidget(skrol);
    auto* layout = new QVBoxLayout(sadrzaj);
    skrol->setWidget(sadrzaj);
    vanjski->addWidget(skrol, 1);

    auto* zaglavlje = new QGridLayout;
    // The label sits at kolona and the box at kolona+1. The period boxes are read-only because the
    // − and + buttons change the period.
    auto polje = [&](const char* natpis, const char* ime, int red, int kolona, bool samoCitanje = false) {
        zaglavlje->addWidget(new QLabel(natpis, sadrzaj), red, kolona);
        auto* e = new QLineEdit(sadrzaj);
        e->setObjectName(ime);
        e->setReadOnly(samoCitanje);
        zaglavlje->addWidget(e, red, kolona + 1);
        return e;
    };
    naziv_ = polje("NAZIV", "naziv", 0, 0);
    idBroj_ = polje("ID BR.", "idBroj", 0, 2);
    adresa_ = polje("ADRESA", "adresa", 1, 0);
    telefon_ = polje("TELEFON", "telefon", 1, 2);
    djelatnost_ = polje("DJELATNOST", "djelatnost", 2, 0);
    pretezna_ = polje("PRETEŽNA DJELATNOST", "preteznaDjelatnost", 2, 2);
    periodOd_ = polje("PERIOD OD", "periodOd", 3, 0, true);
    periodDo_ = polje("DO", "periodDo", 3, 2, true);
    layout->addLayout(zaglavlje);

    auto* period = new QHBoxLayout;
    minus_ = new QPushButton("-", sadrzaj);
    minus_->setObjectName("ColorBitBtn1");
    plus_ = new QPushButton("+", sadrzaj);
    plus_->setObjectName("ColorBitBtn2");
    generisi_ = new QPushButton(sadrzaj);
    generisi_->setObjectName("ColorBitBtn3");
    // None of the three becomes the dialog's default button when it has focus.
    for (QPushButton* b : {minus_, plus_, generisi_}) {
        b->setAutoDefault(false);
        period->addWidget(b);
    }
    period->addStretch(1);
    layout->addLayout(period);

    // isporuke_ and nabavke_ need room for 10 and 9 pairs, which grupaRedova fills in place.
    grupaIsporuka_ = grupaRedova(sadrzaj, "ISPORUKE", natpisiIsporuka, 10, isporukaImaIznos, isporukaImaPDV,
                                 "i_k", isporuke_.data());
    grupaNabavki_ = grupaRedova(sadrzaj, "NABAVKE", natpisiNabavki, 9, nabavkaImaIznos, nabavkaImaPDV, "u_k",
                                nabavke_.data());
    layout->addWidget(grupaIsporuka_);
    layout->addWidget(grupaNabavki_);
    grupaZaliha_ = new QGroupBox("ZALIHE", sadrzaj);
    auto* zalihe = new QHBoxLayout(grupaZaliha_);
    zalihe->addWidget(
        new QLabel("Stanje zaliha robe, sirovina i gotovih proizvoda na kraju perioda (bez PDV)",
                   grupaZaliha_),
        1);
    zalihe_ = new QLineEdit(grupaZaliha_);
    zalihe_->setObjectName("zalihe");
    zalihe_->setAlignment(Qt::AlignRight);
    zalihe_->setMaximumWidth(130);
    zalihe->addWidget(zalihe_);
    specifikacija_ = new QPushButton("specifikacija konta", grupaZaliha_);
    specifikacija_->setObjectName("specifikacijaKonta");
    specifikacija_->setAutoDefault(false);
    zalihe->addWidget(specifikacija_);
    layout->addWidget(grupaZaliha_);

    auto* potpis = new QGridLayout;
    // Place, date and responsible person are read-only and come only from the logic.
    auto polje2 = [&](const char* natpis, const char* ime, int kolona) {
        potpis->addWidget(new QLabel(natpis, sadrzaj), 0, kolona);
        auto* e = new QLineEdit(sadrzaj);
        e->setObjectName(ime);
        e->setReadOnly(true);
        potpis->addWidget(e, 0, kolona + 1);
        return e;
    };
    mjesto_ = polje2("MJESTO", "mjesto", 0);
    datum_ = polje2("DATUM", "datum", 2);
    odgovorno_ = polje2("ODGOVORNO LICE", "odgovornoLice", 4);
    layout->addLayout(potpis);
    layout->addStretch(1);

    auto* dugmad = new QHBoxLayout;
    stampaj_ = new QPushButton("štampaj (PDF)", this);
    stampaj_->setObjectName("BitBtn4");
    excel_ = new QPushButton("kreiraj excel-fajl ", this);
    excel_->setObjectName("BBexcel");
    auto* otkazi = new QPushButton("otkaži", this);
    otkazi->setObjectName("otkazi");
    for (QPushButton* b : {stampaj_, excel_, otkazi}) {
        b->setAutoDefault(false);
        dugmad->addWidget(b);
    }
    // The stretch at index 2 keeps print and workbook on the left and puts cancel at the right.
    dugmad->insertStretch(2, 1);
    vanjski->addLayout(dugmad);

    // The screen's edits reach the logic before the period moves, and prikaziPolja then shows what
    // the move left.
    connect(minus_, &QPushButton::clicked, this, [this] {
        preuzmiPolja();
        logika_.pomjeriPeriod(-1);
        prikaziPolja();
    });
    connect(plus_, &QPushButton::clicked, this, [this] {
        preuzmiPolja();
        logika_.pomjeriPeriod(1);
        prikaziPolja();
    });
    connect(generisi_, &QPushButton::clicked, this, [this] { generisi(); });
    // The specification window runs modally inside the logic's call; the fields are reloaded
    // afterwards to show whatever the logic changed.
    connect(specifikacija_, &QPushButton::clicked, this, [this] {
        preuzmiPolja();
        sigurno(prompt_, [this] {
            logika_.specifikacijaKontaZalihe([this](catalogue::BrziPregled& pregled) {
                BrziPregledView prozor(pregled, prompt_, this);
                prozor.exec();
            });
        });
        prikaziPolja();
    });
    // Printing reads the fields but reloads nothing.
    connect(stampaj_, &QPushButton::clicked, this, [this] {
        preuzmiPolja();
        sigurno(prompt_, [this] { logika_.BitBtn4Click(); });
    });
    connect(excel_, &QPushButton::clicked, this, [this] {
        preuzmiPolja();
        sigurno(prompt_, [this] {
            // The logic gets a callback that opens the produced file with the desktop's handler
            // and reports whether that started.
            logika_.kreirajExcel([](const std::filesystem::path& fajl) {
                return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(fajl.string())));
            });
        });
    });
    connect(otkazi, &QPushButton::clicked, this, &QDialog::reject);

    prikaziPolja();
    smjestiNaEkran(*this, QSize(1100, 760));
}

// Null boxes are skipped, so the logic keeps its values for the columns a row lacks. The period,
// place, date and responsible person are never copied back.
void DodatakPDVprijaveView::preuzmiPolja() {
    books::PoljaDodatka& p = logika_.polja;
    p.naziv = s(naziv_);
    p.idBroj = s(idBroj_);
    p.adresa = s(adresa_);
    p.telefon = s(telefon_);
    p.djelatnost = s(djelatnost_);
    p.preteznaDjelatnost = s(pretezna_);
    for (int r = 1; r <= 10; ++r) {
        const auto& [iznos, pdv] = isporuke_[static_cast<std::size_t>(r - 1)];
        if (iznos) p.isporuka(r).iznos = s(iznos);
        if (pdv) p.isporuka(r).pdv = s(pdv);
    }
    for (int r = 1; r <= 9; ++r) {
        const auto& [iznos, pdv] = nabavke_[static_cast<std::size_t>(r - 1)];
        if (iznos) p.nabavka(r).iznos = s(iznos);
        if (pdv) p.nabavka(r).pdv = s(pdv);
    }
    p.zalihe = s(zalihe_);
}

// Ends with osvjeziStanje, so every command that reloads the fields also refreshes the buttons.
void DodatakPDVprijaveView::prikaziPolja() {
    const books::PoljaDodatka& p = logika_.polja;
    postavi(naziv_, p.naziv);
    postavi(idBroj_, p.idBroj);
    postavi(adresa_, p.adresa);
    postavi(telefon_, p.telefon);
    postavi(djelatnost_, p.djelatnost);
    postavi(pretezna_, p.preteznaDjelatnost);
    postavi(periodOd_, p.periodOd);
    postavi(periodDo_, p.periodDo);
    postavi(mjesto_, p.mjesto);
    postavi(datum_, p.datum);
    postavi(odgovorno_, p.odgovornoLice);
    for (int r = 1; r <= 10; ++r) {
        postavi(isporuke_[static_cast<std::size_t>(r - 1)].first, p.isporuka(r).iznos);
        postavi(isporuke_[static_cast<std::size_t>(r - 1)].second, p.isporuka(r).pdv);
    }
    for (int r = 1; r <= 9; ++r) {
        postavi(nabavke_[static_cast<std::size_t>(r - 1)].first, p.nabavka(r).iznos);
        postavi(nabavke_[static_cast<std::size_t>(r - 1)].second, p.nabavka(r).pdv);
    }
    postavi(zalihe_, p.zalihe);
    osvjeziStanje();
}

// The generate button's caption comes from the logic, and − and + are enabled or disabled
// together. The row groups, the stock box and both output buttons stay hidden until
// iznosiVidljivi.
void DodatakPDVprijaveView::osvjeziStanje() {
    generisi_->setText(q(logika_.natpisDugmeta()));
    minus_->setEnabled(logika_.periodSePomjera());
    plus_->setEnabled(logika_.periodSePomjera());
    const bool vidljivo = logika_.iznosiVidljivi();
    for (QWidget* w :
         std::initializer_list<QWidget*>{grupaIsporuka_, grupaNabavki_, grupaZaliha_, stampaj_, excel_})
        w->setVisible(vidljivo);
}

// Takes the screen's values, lets the logic generate while it may show a quick view modally, and
// then shows the result.
void DodatakPDVprijaveView::generisi() {
    preuzmiPolja();
    sigurno(prompt_, [this] {
        logika_.ColorBitBtn3Click([this](catalogue::BrziPregled& pregled) {
            BrziPregledView prozor(pregled, prompt_, this);
            prozor.exec();
        });
    });
    prikaziPolja();
}

} // namespace velmora::ui
