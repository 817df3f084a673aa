#pragma once
// The answer file of the Tremol service: `TremolFpServerOutput` with the attributes
// `ErrorCode` and `ErrorOPOS`, and an `Output` element with the `ReceiptNumber`. Only a
// whole document is an answer; only error code "0" is a success.

#include <string>
#include <string_view>

namespace velmora::fiscal::tremol {

struct TremolOdgovor {
    // Empty when the file is a whole answer document; otherwise why it is not.
    std::string neispravan;
    std::string kodGreske;
    std::string greskaOpos;
    std::string opisGreske; // `ErrorMessage`, when the service gives one
    std::string brojRacuna; // the last non-empty `ReceiptNumber`

    bool procitan() const { return neispravan.empty(); }
    bool uspjeh() const { return procitan() && kodGreske == "0"; }
};

TremolOdgovor procitajTremolOdgovor(std::string_view bajtovi);

} // namespace velmora::fiscal::tremol
