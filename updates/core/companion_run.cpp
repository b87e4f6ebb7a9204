/*
 * Runs a companion program and follows it through a lock file and a local socket. The lock is
 * created empty before the start; the companion either removes it at its end or writes a mark into
 * it to say that its work goes ahead. Waiting is done by testing the lock and the child about
 * every 100 ms, with the caller's pump keeping its window alive. The socket carries the request to
 * raise the companion's window, sent on one side and collected by the listener on the other.
 */
#include "updates/core/companion_run.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/launcher.h"
#include "platform/lock_file.h"
#include "platform/prompter.h"

namespace {

constexpr const char* GoAheadMark = "go ahead";

// A missing lock, an empty one and a half-written mark all read as "not yet", so the caller simply
// tests again.
bool SaysGoAhead(const std::string& lockPath) {
    std::ifstream lock(lockPath, std::ios::binary);
    std::string text;
    std::getline(lock, text);
    return text == GoAheadMark;
}

}  // namespace

bool CompanionRun::QuickRunProgram(const std::string& program, const std::vector<std::string>& arguments,
                                   const std::string& folder, Prompter& prompter,
                                   const std::function<void()>& saveSettings) {
    std::error_code error;
    if (std::filesystem::exists(lockPath_, error) && saveSettings) saveSettings();
    // Created before the start, since a quick program could otherwise end before its lock existed
    // and the lock would then be left behind. Truncating also clears a mark from an earlier run.
    std::ofstream(lockPath_, std::ios::binary | std::ios::trunc);
    if (!child_.Start(program, arguments, folder)) {
        prompter.Error("Vellomark Quotation System", "could not execute " + program);
        std::filesystem::remove(lockPath_, error);
        return false;
    }
    return true;
}

bool CompanionRun::Locked() {
    std::error_code error;
    if (!std::filesystem::exists(lockPath_, error)) return false;
    // Without a child started by this object there is no process to ask, so the file's existence
    // alone decides.
    if (child_.Pid() > 0 && !child_.Running()) {
        // The program ended without removing its lock: nothing holds it now.
        std::filesystem::remove(lockPath_, error);
        return false;
    }
    return true;
}

void CompanionRun::WaitForUnLock(const std::function<void(int)>& pump) {
    while (Locked()) {
        if (pump) pump(100);
        else usleep(100 * 1000);
    }
}

bool CompanionRun::WaitForGoAhead(const std::function<void(int)>& pump) {
    for (;;) {
        // The mark is tested before the child, so a companion that has written it and already
        // ended still counts as gone ahead. The lock is left in place in that case.
        if (SaysGoAhead(lockPath_)) return true;
        if (!child_.Running()) {
            std::error_code error;
            std::filesystem::remove(lockPath_, error);
            return false;
        }
        if (pump) pump(100);
        else usleep(100 * 1000);
    }
}

void SayGoAhead(const std::string& lockPath) { std::ofstream(lockPath, std::ios::binary | std::ios::trunc) << GoAheadMark; }

void EndPortableTransfer(const std::string& lockPath, bool wentAhead, Launcher& launcher) {
    std::error_code error;
    // The lock goes first, so the program started next does not find it.
    std::filesystem::remove(lockPath, error);
    if (wentAhead) launcher.Start("./vellomark", {}, ".");
}

std::string CompanionRun::CompanionSocketPath() { return LockFile::PathOf("companion.sock"); }

bool CompanionRun::ShowActive() {
    if (!Locked()) return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = CompanionSocketPath();
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    bool sent = false;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        // The message and its two parameters, 0 and 0, little-endian.
        const uint32_t message[3] = {ShowActiveMessage, 0, 0};
        // MSG_NOSIGNAL turns a connection closed by the other side into a failed send instead of a
        // signal that would end the program. True means that all 12 bytes were handed over, not
        // that the window was raised.
        sent = send(fd, message, sizeof message, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof message);
    }
    close(fd);
    return sent;
}

ShowActiveListener::ShowActiveListener() : path_(CompanionRun::CompanionSocketPath()) {
    sockaddr_un address{};
    // A path that does not fit with its closing zero is refused, since a shortened one would name
    // another socket. On this and every other early return fd_ stays -1 and Listening is false.
    if (path_.size() >= sizeof address.sun_path) return;
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path_.c_str(), sizeof address.sun_path - 1);
    // Non-blocking, so that accept4 in TakeRaiseRequests fails at once when no sender is waiting,
    // which ends its loop.
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return;
    // Only a socket nobody answers on is replaced: a running companion keeps its own.
    const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool answered =
        probe >= 0 && connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (probe >= 0) close(probe);
    // bind fails on a path that already exists, so the abandoned socket file has to go first.
    if (!answered) unlink(path_.c_str());
    if (answered || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 4) != 0) {
        close(fd);
        return;
    }
    fd_ = fd;
}

ShowActiveListener::~ShowActiveListener() {
    // An object that never listened must not remove the path: it may belong to another running
    // companion.
    if (fd_ < 0) return;
    close(fd_);
    unlink(path_.c_str());
}

bool ShowActiveListener::TakeRaiseRequests() {
    bool raise = false;
    for (;;) {
        const int client = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) break;
        // A sender writes its 12 bytes at once; a slow or silent one is not waited for long.
        uint32_t message[3] = {};
        std::size_t got = 0;
        pollfd waiting{client, POLLIN, 0};
        // A message may arrive in pieces, so got counts the bytes until all 12 are there. Each
        // wait lasts at most 200 ms; a sender that closes early leaves the message incomplete and
        // it is ignored.
        while (got < sizeof message && poll(&waiting, 1, 200) > 0) {
            const ssize_t n = recv(client, reinterpret_cast<char*>(message) + got, sizeof message - got, 0);
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        if (got == sizeof message && message[0] == CompanionRun::ShowActiveMessage) raise = true;
        close(client);
    }
    return raise;
}
