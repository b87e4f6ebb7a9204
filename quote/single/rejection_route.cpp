#include "quote/single/rejection_route.h"

#include <algorithm>
#include <vector>

namespace {

// The engine's callback carries no pointer of ours: the routes alive are
// found here, the newest answering, whatever order they end in.
std::vector<RejectionRoute*>& Routes() {
    static std::vector<RejectionRoute*> routes;
    return routes;
}

}  // namespace

RejectionRoute::RejectionRoute(Handler handler) : handler_(std::move(handler)) { Routes().push_back(this); }

RejectionRoute::~RejectionRoute() {
    std::vector<RejectionRoute*>& routes = Routes();
    routes.erase(std::remove(routes.begin(), routes.end(), this), routes.end());
}

int16_t RejectionRoute::Callback(int16_t kind, const char* text) {
    const std::vector<RejectionRoute*>& routes = Routes();
    if (routes.empty() || !routes.back()->handler_) return 1;
    return routes.back()->handler_(kind, text ? text : "");
}
