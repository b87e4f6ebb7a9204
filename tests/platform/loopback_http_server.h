#pragma once
// A small HTTP server on 127.0.0.1 for download tests: serves fixed answers
// by path on a port of its own, one request per connection, and stops when the
// object goes. Never waits longer than a second for anything.

#include <atomic>
#include <map>
#include <string>
#include <thread>

class LoopbackHttpServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        // Announce this many bytes more than are sent, then close: a short transfer.
        std::size_t missing = 0;
        std::string location;  // for a redirect
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // Set answers before the first request.
    void Serve(const std::string& path, Answer answer) { answers_[path] = std::move(answer); }
    std::string Url(const std::string& path) const;
    int Port() const { return port_; }
    int Requests() const { return requests_.load(); }

private:
    void Run();
    void Answer1(int client);

    std::map<std::string, Answer> answers_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};
