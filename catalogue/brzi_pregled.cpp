/*
 * Implements the quick view's marking: a double click flips a row's `izabran` column and posts it
 * at once, and neizabran tells which marks are drawn as not chosen.
 */
#include "catalogue/brzi_pregled.h"

#include "catalogue/izbor_iz_liste.h"
#include "core/db/data_set.h"
#include "core/text_case.h"

namespace velmora::catalogue {

BrziPregled::BrziPregled(db::DataSet& podaci, std::string dodatakNaslova)
    : podaci_(podaci), dodatak_(std::move(dodatakNaslova)) {}

bool BrziPregled::dvostrukiKlik(std::size_t red) {
    if (!oznacavanje_ || !podaci_.hasField(kolonaOznake) || !idiNaRed(podaci_, red)) return false;
    // Only "da", in any case, counts as chosen, so an empty or any other value becomes "DA".
    const bool bio = lowerCase(podaci_.field(kolonaOznake).asString()) == "da";
    podaci_.edit();
    podaci_.setField(kolonaOznake, db::Value(bio ? "ne" : "DA"));
    podaci_.post();
    // The data set is moved to row `red` again after the post.
    idiNaRed(podaci_, red);
    return true;
}

bool BrziPregled::neizabran(const std::string& oznaka) {
    return lowerCase(oznaka) == "ne";
}

} // namespace velmora::catalogue
