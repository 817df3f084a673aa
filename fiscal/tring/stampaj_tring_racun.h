#pragma once
// "Štampaj fiskalni isječak" on a Tring device for a stored document: the receipt is made
// from the company tables, every request is written to the fiscal journal before it is
// sent, and the receipt number goes into the stored document as soon as the journal has it.
// A document whose earlier request was never settled is not sent again before the user
// says whether it was printed; a complaint is refunded once.

#include "core/prompt.h"
#include "fiscal/fiskalni_dnevnik.h"
#include "fiscal/fiskalni_racun.h"
#include "fiscal/tring/tring_uredjaj.h"

namespace velmora::fiscal::tring {

// True when the device confirmed the receipt (or an earlier confirmed one was found).
bool stampajTringRacun(db::Connection& prodaja, int dokumentId, const PostavkeRacuna& postavke,
                       TringUredjaj& uredjaj, FiskalniDnevnik& dnevnik, Prompt& prompt);

} // namespace velmora::fiscal::tring
