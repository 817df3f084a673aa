#pragma once
// "Štampaj fiskalni isječak" on the text-file device for a stored document: the receipt is
// made from the company tables, its command is written to the fiscal journal before it is
// sent, and the receipt number goes into the stored document as soon as the journal has it.
// A document whose earlier command was never settled is not sent again before the user says
// whether it was printed; a printed receipt whose number could not be read never stores 0;
// a complaint is refunded once.

#include "core/prompt.h"
#include "fiscal/fiskalni_dnevnik.h"
#include "fiscal/fiskalni_racun.h"
#include "fiscal/textfile/fiskal1_uredjaj.h"

namespace velmora::fiscal::textfile {

// True when the device printed the receipt (or an earlier printed one was found).
bool stampajFiskal1Racun(db::Connection& prodaja, int dokumentId, const PostavkeRacuna& postavke,
                         Fiskal1Uredjaj& uredjaj, FiskalniDnevnik& dnevnik, Prompt& prompt);

} // namespace velmora::fiscal::textfile
