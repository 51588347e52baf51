/*
 * Sends all messages down one path: the named functions choose a type and call Write, which prints
 * to stderr if the echo level allows it and then invokes the hooks. Echo level and hooks are
 * shared by the whole process.
 */
#include "platform/Log.h"

#include <cstdio>
#include <utility>

namespace velvane::Log {
namespace {
Echo echoLevel = Echo::Errors;

bool IsError(LogType t) { return t == LogType::Error || t == LogType::Assert || t == LogType::Exception; }
}  // namespace

Received& MessageReceived() {
    // Created on first use, so code running during static initialization can already log or
    // subscribe.
    static Received signal;
    return signal;
}

std::string_view TypeName(LogType type) {
    switch (type) {
        case LogType::Error: return "error";
        case LogType::Assert: return "assertion";
        case LogType::Warning: return "warning";
        case LogType::Message: return "message";
        case LogType::Exception: return "exception";
    }
    return "message";
}

void Write(LogType type, std::string_view text, std::string_view stackTrace) {
    const bool echo = echoLevel == Echo::All || (echoLevel == Echo::Errors && IsError(type));
    // The text may lack a terminating zero, so its length is passed along; TypeName returns
    // literals, which have one.
    if (echo) std::fprintf(stderr, "velvane %s: %.*s\n", TypeName(type).data(), int(text.size()), text.data());
    MessageReceived().Invoke(std::string(text), std::string(stackTrace), type);
}

void Message(std::string_view text) { Write(LogType::Message, text); }
void Warning(std::string_view text) { Write(LogType::Warning, text); }
void Error(std::string_view text) { Write(LogType::Error, text); }
void Assertion(std::string_view text) { Write(LogType::Assert, text); }
void Exception(std::string_view text, std::string_view where) { Write(LogType::Exception, text, where); }
Echo SetEcho(Echo level) { return std::exchange(echoLevel, level); }

}  // namespace velvane::Log
