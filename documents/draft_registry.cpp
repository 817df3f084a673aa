#include "documents/draft_registry.h"

#include "core/db/connection.h"

namespace velmora::documents {

DraftRegistry::DraftRegistry(db::Connection& radna, std::string companyDatabase, std::string workstation)
    : radna_(radna), company_(std::move(companyDatabase)), workstation_(std::move(workstation)) {}

void DraftRegistry::ensureTable() {
    if (tableReady_) return;
    radna_.execute(
        "create table if not exists draft_owner(company_db char(64) not null, dokumentid int(9) not null, "
        "workstation char(60) not null, new_document tinyint(1) not null default 0, "
        "registered timestamp not null default current_timestamp, "
        "primary key(company_db, dokumentid)) ENGINE=InnoDB DEFAULT CHARSET=UTF8");
    tableReady_ = true;
}

void DraftRegistry::add(int documentId, bool isNew) {
    ensureTable();
    db::takeSessionLock(radna_, lockName(documentId));
    radna_.execute("insert ignore into draft_owner(company_db,dokumentid,workstation,new_document) values(" +
                   radna_.quote(company_) + "," + std::to_string(documentId) + "," +
                   radna_.quote(workstation_) + "," + (isNew ? "1" : "0") + ")");
}

void DraftRegistry::remove(int documentId) {
    ensureTable();
    radna_.execute("delete from draft_owner where company_db=" + radna_.quote(company_) +
                   " and dokumentid=" + std::to_string(documentId));
    db::releaseSessionLock(radna_, lockName(documentId));
}

bool DraftRegistry::inUseElsewhere(int documentId) {
    return db::sessionLockInUseElsewhere(radna_, lockName(documentId));
}

std::string DraftRegistry::lockName(int documentId) const {
    return "velmora:draft:" + company_ + ":" + std::to_string(documentId);
}

std::vector<OpenDraft> DraftRegistry::list() {
    ensureTable();
    const db::ResultSet rows = radna_.query(
        "select dokumentid, new_document from draft_owner where company_db=" + radna_.quote(company_) +
        " and workstation=" + radna_.quote(workstation_) + " order by registered, dokumentid");
    std::vector<OpenDraft> drafts;
    for (std::size_t r = 0; r < rows.size(); ++r)
        drafts.push_back(
            {static_cast<int>(rows.at(r, "dokumentid").asInt()), rows.at(r, "new_document").asInt() != 0});
    return drafts;
}

bool DraftRegistry::registered(int documentId) {
    ensureTable();
    return !radna_
                .query("select dokumentid from draft_owner where company_db=" + radna_.quote(company_) +
                       " and dokumentid=" + std::to_string(documentId))
                .empty();
}

std::string DraftRegistry::placeholderMark() const {
    return std::string(placeholderPrefix) + workstation_;
}

} // namespace velmora::documents
