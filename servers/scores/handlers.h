#pragma once
// The request handlers of the serving threads: each thread opens its own connection to the
// database and routes requests over it.
#include <string>

#include "servers/scores/http_server.h"

namespace scores {

class DailyContent;

/// `daily` must outlive the server the factory is given to.
HandlerFactory StoreRouterHandlers(std::string db, const DailyContent& daily, RouterSettings settings);

}  // namespace scores
