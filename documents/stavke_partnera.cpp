/*
 * Restricts one partner's rows by a filter on partnerid and drives their entry, correction and
 * deletion, the box title following the data set's state; ogranici must run first so new rows get
 * that partner's id.
 */
#include "documents/stavke_partnera.h"

namespace velmora::documents {

StavkePartnera::StavkePartnera(db::DataSet& redovi, NasloviOkvira naslovi)
    : redovi_(redovi), naslovi_(std::move(naslovi)) {}

void StavkePartnera::ogranici(std::int64_t partnerId) {
    partnerId_ = partnerId;
    // The filter is set before reading, so the refresh or the open returns only this partner's
    // rows.
    redovi_.setFilter("partnerid=" + std::to_string(partnerId));
    if (redovi_.isOpen())
        redovi_.refresh();
    else
        redovi_.open();
}

void StavkePartnera::ukloniOgranicenje() {
    // Any pending row is discarded before all rows are shown again.
    otkazi();
    redovi_.setFilter("");
}

void StavkePartnera::dodaj() {
    // A row already being entered or corrected is left alone; the new row takes the id last given
    // to ogranici (0 before any).
    if (uUnosu()) return;
    redovi_.insert();
    redovi_.setField("partnerid", db::Value::of(partnerId_));
}

void StavkePartnera::ispravi() {
    if (!uUnosu() && imaRedova()) redovi_.edit();
}

void StavkePartnera::potvrdi() {
    redovi_.post();
}

void StavkePartnera::otkazi() {
    redovi_.cancel();
}

void StavkePartnera::brisi() {
    if (!uUnosu() && imaRedova()) redovi_.remove();
}

bool StavkePartnera::uUnosu() const {
    return redovi_.state() == db::DataSetState::Insert || redovi_.state() == db::DataSetState::Edit;
}

const std::string& StavkePartnera::naslov() const {
    if (redovi_.state() == db::DataSetState::Insert) return naslovi_.dodavanje;
    if (redovi_.state() == db::DataSetState::Edit) return naslovi_.ispravka;
    return naslovi_.pregled;
}

} // namespace velmora::documents
