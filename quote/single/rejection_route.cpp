#include "quote/single/rejection_route.h"

namespace {

// The engine's callback carries no pointer of ours: the route alive is found here.
RejectionRoute* g_route = nullptr;

}  // namespace

RejectionRoute::RejectionRoute(Handler handler) : handler_(std::move(handler)), before_(g_route) { g_route = this; }

RejectionRoute::~RejectionRoute() { g_route = before_; }

int16_t RejectionRoute::Callback(int16_t kind, const char* text) {
    if (!g_route || !g_route->handler_) return 1;
    return g_route->handler_(kind, text ? text : "");
}
