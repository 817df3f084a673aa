/*
 * Acts only on the key code tipkaDelete: it empties the edit text, puts a browsing data set into
 * edit mode and writes null to the named field.
 */
#include "catalogue/delete_key.h"

#include "core/db/data_set.h"

namespace velmora::catalogue {

bool obradiTipkuDelete(int keyCode, std::string& tekstPolja, db::DataSet& dataSet, const std::string& polje) {
    if (keyCode != tipkaDelete) return false;
    tekstPolja.clear();
    if (dataSet.state() == db::DataSetState::Browse) dataSet.edit();
    dataSet.setField(polje, db::Value::null());
    return true;
}

} // namespace velmora::catalogue
