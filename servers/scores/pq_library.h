#pragma once
// libpq, opened when the first PostgreSQL store is opened rather than when the program starts: the
// game links the score server for its embedded SQLite board and never needs PostgreSQL, whose
// library and what it pulls in would otherwise be mapped and relocated at every start. The
// PostgreSQL store calls libpq through this table. Include only from .cpp files.
#include <libpq-fe.h>

#include <string>

namespace scores {

#define TRAMBOLT_PQ_FUNCTIONS(X)                                                                      \
    X(PQclear) X(PQconnectdb) X(PQenterPipelineMode) X(PQerrorMessage) X(PQexec) X(PQexecPrepared)     \
    X(PQexitPipelineMode) X(PQfinish) X(PQgetResult) X(PQgetvalue) X(PQntuples) X(PQpipelineSync)      \
    X(PQprepare) X(PQresultErrorMessage) X(PQresultStatus) X(PQsendQueryParams) X(PQsendQueryPrepared) \
    X(PQsetNoticeProcessor) X(PQstatus)

/// libpq's functions the PostgreSQL store uses, each under its own name.
struct PqLibrary {
#define TRAMBOLT_PQ_POINTER(name) decltype(&::name) name = nullptr;
    TRAMBOLT_PQ_FUNCTIONS(TRAMBOLT_PQ_POINTER)
#undef TRAMBOLT_PQ_POINTER
};

/// The table, the library opened on the first call (later calls answer the first one's outcome;
/// any thread); null when the library or one of its functions is missing, `error` (when given)
/// then saying which.
const PqLibrary* LoadPq(std::string* error = nullptr);

/// The table, for code reached only after LoadPq succeeded.
inline const PqLibrary& Pq() { return *LoadPq(); }

}  // namespace scores
