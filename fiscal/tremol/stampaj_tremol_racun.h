#pragma once
// "Štampaj fiskalni isječak" on a Tremol device for a stored document: the receipt is made
// from the company tables, each request (the cash deposit before a refund, the receipt) is
// written to the fiscal journal before it is sent, and the receipt number goes into the
// stored document as soon as the journal has it. A document whose earlier request was never
// settled is not sent again before the user says whether it was printed; a complaint is
// refunded once.

#include "core/prompt.h"
#include "fiscal/fiskalni_dnevnik.h"
#include "fiscal/fiskalni_racun.h"
#include "fiscal/tremol/tremol_uredjaj.h"

namespace velmora::fiscal::tremol {

// True when the device printed the receipt (or an earlier printed one was found).
bool stampajTremolRacun(db::Connection& prodaja, int dokumentId, const PostavkeRacuna& postavke,
                        TremolUredjaj& uredjaj, FiskalniDnevnik& dnevnik, Prompt& prompt);

} // namespace velmora::fiscal::tremol
