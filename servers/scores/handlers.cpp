/*
 * Builds a factory that opens a store and sets a router over it on each call. The handler it
 * returns owns both, while the daily content is held by plain pointer and must outlive them.
 */
#include "servers/scores/handlers.h"

#include <memory>

#include "servers/scores/router.h"
#include "servers/scores/score_store.h"

namespace scores {

HandlerFactory StoreRouterHandlers(std::string db, const DailyContent& daily, RouterSettings settings) {
    return [db = std::move(db), daily = &daily, settings = std::move(settings)](std::string* error) -> RequestHandler {
        std::shared_ptr<ScoreStore> store = OpenScoreStore(db, error);
        if (!store) return {};
        auto router = std::make_shared<Router>(*store, *daily, settings);
        return [store, router](const HttpRequest& request) { return router->Handle(request); };
    };
}

}  // namespace scores
