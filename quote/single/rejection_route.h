#pragma once
// The engine asks about a product it rejects for the client through a plain
// function. RejectionRoute::Callback is that function: it passes the question
// to the handler of the route alive (the single-product windows' owner keeps
// one for its life). With none, the product is quoted.

#include <cstdint>
#include <functional>
#include <string>

class RejectionRoute {
public:
    // kind and text as the engine gives them; the answer goes back to it.
    using Handler = std::function<int16_t(int16_t kind, const std::string& text)>;

    explicit RejectionRoute(Handler handler);
    ~RejectionRoute();
    RejectionRoute(const RejectionRoute&) = delete;
    RejectionRoute& operator=(const RejectionRoute&) = delete;

    static int16_t Callback(int16_t kind, const char* text);

private:
    Handler handler_;
};
