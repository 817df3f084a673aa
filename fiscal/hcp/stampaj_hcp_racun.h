#pragma once
// "Štampaj fiskalni isječak" on an HCP device for a stored document: the receipt is made
// from the company tables (the customer from the partners of the company the document is
// in; a document without a partner goes without one), each request (the cash deposit before
// a refund, the receipt dialogue) is written to the fiscal journal before it is sent, and
// the receipt number goes into the stored document as soon as the journal has it. A
// document whose earlier receipt was never settled (no answer, or printed with an unknown
// number) is not sent again before the user says whether it was printed; a complaint is
// refunded once.

#include "core/prompt.h"
#include "fiscal/fiskalni_dnevnik.h"
#include "fiscal/fiskalni_racun.h"
#include "fiscal/hcp/hcp_uredjaj.h"

namespace velmora::fiscal::hcp {

// True when the device printed the receipt (or an earlier printed one was found).
bool stampajHcpRacun(db::Connection& prodaja, int dokumentId, const PostavkeRacuna& postavke,
                     HcpUredjaj& uredjaj, FiskalniDnevnik& dnevnik, Prompt& prompt);

} // namespace velmora::fiscal::hcp
