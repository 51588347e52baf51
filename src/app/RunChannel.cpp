/*
 * Carries whole messages over a Unix socket pair, each with at most one descriptor attached as
 * ancillary data. Send fills one message header and retries when a signal interrupts it; Receive
 * peeks for the length, sizes a buffer to it and then takes the message. Pair reports failure by
 * throwing, Send by false and Receive by an empty optional.
 */
#include "app/RunChannel.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace velvane {
std::pair<RunChannel, RunChannel> RunChannel::Pair() {
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, fds) != 0)
        throw std::system_error(errno, std::generic_category(), "socketpair");
    return {RunChannel(fds[0]), RunChannel(fds[1])};
}

void RunChannel::Close() {
    if (fd >= 0) ::close(fd);
    // Forgetting the number makes a second Close do nothing; otherwise the destructor could close
    // a descriptor that has since been given the same number.
    fd = -1;
}

bool RunChannel::Send(std::span<const std::byte> message, int passing) const {
    iovec io{const_cast<std::byte*>(message.data()), message.size()};
    msghdr header{};
    header.msg_iov = &io;
    header.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    if (passing >= 0) {
        header.msg_control = control;
        header.msg_controllen = sizeof control;
        cmsghdr* c = CMSG_FIRSTHDR(&header);
        c->cmsg_level = SOL_SOCKET;
        c->cmsg_type = SCM_RIGHTS;
        c->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(c), &passing, sizeof(int));
    }
    for (;;) {
        // MSG_NOSIGNAL turns a vanished peer into an EPIPE error and so false, where SIGPIPE would
        // by default end the process.
        const ssize_t sent = ::sendmsg(fd, &header, MSG_NOSIGNAL);
        if (sent >= 0) return std::size_t(sent) == message.size();
        if (errno != EINTR) return false;
    }
}

std::optional<std::vector<std::byte>> RunChannel::Receive(int* passed) const {
    if (passed) *passed = -1;
    // A look at the next message's length first (sequenced packets tell it whole).
    ssize_t length;
    do length = ::recv(fd, nullptr, 0, MSG_PEEK | MSG_TRUNC);
    while (length < 0 && errno == EINTR);
    // Zero means the peer has closed, and an empty message looks the same, so a message needs at
    // least one byte.
    if (length <= 0) return std::nullopt;
    std::vector<std::byte> buffer(static_cast<std::size_t>(length));
    iovec io{buffer.data(), buffer.size()};
    msghdr header{};
    header.msg_iov = &io;
    header.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    header.msg_control = control;
    header.msg_controllen = sizeof control;
    ssize_t got;
    do got = ::recvmsg(fd, &header, MSG_CMSG_CLOEXEC);
    while (got < 0 && errno == EINTR);
    if (got <= 0) return std::nullopt;
    for (cmsghdr* c = CMSG_FIRSTHDR(&header); c; c = CMSG_NXTHDR(&header, c)) {
        if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS) continue;
        int fdIn = -1;
        std::memcpy(&fdIn, CMSG_DATA(c), sizeof(int));
        // A descriptor nobody asked for is closed, or it would stay open in this process.
        if (passed) *passed = fdIn;
        else ::close(fdIn);
    }
    buffer.resize(std::size_t(got));
    return buffer;
}

}  // namespace velvane
