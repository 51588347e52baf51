#pragma once
// The program's log. Every message goes to the message-received hooks (the log capture listens
// there) and, from the echo level up, to stderr.
#include <string>
#include <string_view>

#include "platform/Signal.h"

namespace velvane {

enum class LogType { Error, Assert, Warning, Message, Exception };

namespace Log {

/// Hook arguments: condition (the message), stack trace, type.
using Received = Signal<const std::string&, const std::string&, LogType>;
Received& MessageReceived();

void Message(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Assertion(std::string_view text);
/// An exception that ended an operation; `where` tells what was going on (the stack trace).
void Exception(std::string_view text, std::string_view where = {});
void Write(LogType type, std::string_view text, std::string_view stackTrace = {});

/// Echo to stderr: none, errors only (default), or everything. Hooks always see everything.
enum class Echo { None, Errors, All };
/// Returns the level it replaces, for putting it back.
Echo SetEcho(Echo level);

std::string_view TypeName(LogType type);

}  // namespace Log
}  // namespace velvane
