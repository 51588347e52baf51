#pragma once
// One end of a local packet channel between two processes of the verifier (a Unix socket pair
// of sequenced packets): whole messages in order, and a file descriptor can travel with one,
// so a process can hand its child the channel it will report on. Closing one end is seen at
// the other as the end of the channel.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace velvane {

class RunChannel {
public:
    RunChannel() = default;
    explicit RunChannel(int fd) : fd(fd) {}
    ~RunChannel() { Close(); }
    RunChannel(RunChannel&& o) noexcept : fd(std::exchange(o.fd, -1)) {}
    RunChannel& operator=(RunChannel&& o) noexcept {
        if (this != &o) {
            Close();
            fd = std::exchange(o.fd, -1);
        }
        return *this;
    }
    RunChannel(const RunChannel&) = delete;

    /// Two connected ends; throws std::system_error when the system has none to give.
    static std::pair<RunChannel, RunChannel> Pair();

    bool Open() const { return fd >= 0; }
    int Descriptor() const { return fd; }
    void Close();
    /// Gives up the descriptor without closing it.
    int Release() { return std::exchange(fd, -1); }

    /// Sends one message, with `passing` (a descriptor, or -1) travelling along. False when the
    /// other end is gone.
    bool Send(std::span<const std::byte> message, int passing = -1) const;
    /// The next message (waiting for it), with the descriptor that came along in `passed` (-1
    /// when none); none once the other end is gone.
    std::optional<std::vector<std::byte>> Receive(int* passed = nullptr) const;

private:
    int fd = -1;
};

/// A message as plain bytes and back: for records of plain numbers only.
template <typename T>
std::span<const std::byte> BytesOf(const T& value) {
    return std::as_bytes(std::span<const T>(&value, 1));
}

}  // namespace velvane
