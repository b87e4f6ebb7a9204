/*
 * Answers HTTP requests from a background thread inside the test process. The constructor has the
 * socket listening and the port known before that thread starts, so Url works at once and early
 * connections queue. Run takes one client at a time and passes it to Answer1, which looks the
 * requested path up in answers_. That map has no lock, which is why it must be filled beforehand.
 */
#include "tests/platform/loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

LoopbackHttpServer::LoopbackHttpServer() {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname then reads back which one.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 8) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("no loopback socket");
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Run(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    stop_ = true;
    // Join before closing: Run may still be polling listener_.
    thread_.join();
    close(listener_);
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackHttpServer::Run() {
    while (!stop_) {
        pollfd p{listener_, POLLIN, 0};
        // The 50 ms limit is what lets the loop notice stop_ when no client comes.
        if (poll(&p, 1, 50) <= 0) continue;
        const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        Answer1(client);
        close(client);
    }
}

void LoopbackHttpServer::Answer1(int client) {
    std::string request;
    char buffer[2048];
    // The header may arrive in pieces, so the blank line is sought in all the text gathered so
    // far.
    while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd p{client, POLLIN, 0};
        if (poll(&p, 1, 1000) <= 0) return;
        const ssize_t n = recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        request.append(buffer, static_cast<std::size_t>(n));
    }
    ++requests_;
    // For "GET /moved HTTP/1.1" start is 4 and the next space is at 10, giving the six characters
    // "/moved".
    const std::size_t start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);
    const auto found = answers_.find(path);
    const Answer answer = found == answers_.end() ? Answer{404, "not here", 0, ""} : found->second;
    std::string head = "HTTP/1.1 " + std::to_string(answer.status) + " X\r\nConnection: close\r\nContent-Length: " +
                       std::to_string(answer.body.size() + answer.missing) + "\r\n";
    if (!answer.location.empty()) head += "Location: " + answer.location + "\r\n";
    const std::string reply = head + "\r\n" + answer.body;
    std::size_t sent = 0;
    while (sent < reply.size()) {
        // A client that cancelled may have hung up; MSG_NOSIGNAL turns that into an error return
        // instead of a SIGPIPE that would end the test program.
        const ssize_t n = send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}
