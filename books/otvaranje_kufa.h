#pragma once
// The menu actions "Ažuriranje KUF-a - DOMAĆE TRŽIŠTE" and "Ažuriranje KUF-a - UVOZ".

#include "books/az_kuf.h"

#include <functional>
#include <memory>

namespace velmora {
class TDataModule1;
} // namespace velmora

namespace velmora::books {

enum class KnjigaKUFa { domaca, uvoz };

// The window of a book over the company's shared data set of its table, for the business
// year and the working month ("mjesecRada").
std::unique_ptr<TFormAzKUF> napraviProzorKUFa(KnjigaKUFa knjiga, TDataModule1& dm1, int godina,
                                              Prompt& prompt);

// Shows the window of `knjiga` through `prikazi` (modally); while the user leaves it with
// "UV. KUF" or " KUF", the other book's window follows.
void azurirajKUF(KnjigaKUFa knjiga, TDataModule1& dm1, int godina, Prompt& prompt,
                 const std::function<void(TFormAzKUF&)>& prikazi);

} // namespace velmora::books
