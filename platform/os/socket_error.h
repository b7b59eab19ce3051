#pragma once

#include <cstdint>
#include <string>

namespace kestrune {

/// A socket error in Winsock's numbering, which the log and its files use; 0 is success.
using SocketError = std::int32_t;

constexpr SocketError kInvalidArgument = 10022;
constexpr SocketError kTooManySockets = 10024;
constexpr SocketError kWouldBlock = 10035;
constexpr SocketError kMessageTooLong = 10040;
constexpr SocketError kConnectionAborted = 10053;
constexpr SocketError kConnectionReset = 10054;
constexpr SocketError kNoBufferSpace = 10055;

SocketError ErrorFromErrno(int number);

/// The error of the system call that has just failed.
SocketError LastSocketError();

/// What the system says of the error, in English; empty when it knows no such error.
std::string SystemErrorText(SocketError error);

}  // namespace kestrune
