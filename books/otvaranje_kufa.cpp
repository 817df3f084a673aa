/*
 * Opens the window of the domestic or import KUF book for a year and the working month, and shows
 * it. Another window is opened, this time for the other book, each time the user leaves one by
 * switching books.
 */
#include "books/otvaranje_kufa.h"

#include "books/az_kuf_domaci.h"
#include "books/az_kuf_uvoz.h"
#include "core/data_module.h"

namespace velmora::books {

std::unique_ptr<TFormAzKUF> napraviProzorKUFa(KnjigaKUFa knjiga, TDataModule1& dm1, int godina,
                                              Prompt& prompt) {
    // The environment holds a pointer to dm1's distributer, so dm1 must outlive the window.
    OkolinaKUFa okolina{&dm1.distributer(), dm1.izvorTabele("partner")};
    std::unique_ptr<TFormAzKUF> prozor;
    if (knjiga == KnjigaKUFa::domaca)
        prozor = std::make_unique<TFormAzDKUF>(dm1.tabela("kuf"), dm1.konekcija(), prompt, okolina);
    else
        prozor = std::make_unique<TFormAzUvKUF>(dm1.tabela("ukuf"), dm1.konekcija(), prompt, okolina);
    // The period is set after construction, with the working month read from the distributer.
    prozor->postaviPeriod(godina, mjesecRadaKUFa(dm1.distributer()));
    return prozor;
}

void azurirajKUF(KnjigaKUFa knjiga, TDataModule1& dm1, int godina, Prompt& prompt,
                 const std::function<void(TFormAzKUF&)>& prikazi) {
    // Each pass builds a fresh window. A true prelazak flips the book and shows again; false ends
    // the loop.
    for (;;) {
        std::unique_ptr<TFormAzKUF> prozor = napraviProzorKUFa(knjiga, dm1, godina, prompt);
        prikazi(*prozor);
        if (!prozor->prelazak()) return;
        knjiga = knjiga == KnjigaKUFa::domaca ? KnjigaKUFa::uvoz : KnjigaKUFa::domaca;
    }
}

} // namespace velmora::books
