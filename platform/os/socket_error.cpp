#include "platform/os/socket_error.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace kestrune {
namespace {

constexpr SocketError kSystemCallFailure = 10107;

struct Translation {
    int Errno;
    SocketError Error;
};

/// Where several rows give one error, the first of them is the way back.
constexpr Translation kTranslations[] = {
    {EINTR, 10004},           {EBADF, 10009},           {EACCES, 10013},        {EPERM, 10013},
    {EFAULT, 10014},          {EINVAL, 10022},          {EMFILE, 10024},        {ENFILE, 10024},
    {EAGAIN, 10035},          {EINPROGRESS, 10036},     {EALREADY, 10037},      {ENOTSOCK, 10038},
    {EDESTADDRREQ, 10039},    {EMSGSIZE, 10040},        {EPROTOTYPE, 10041},    {ENOPROTOOPT, 10042},
    {EPROTONOSUPPORT, 10043}, {ESOCKTNOSUPPORT, 10044}, {EOPNOTSUPP, 10045},    {EPFNOSUPPORT, 10046},
    {EAFNOSUPPORT, 10047},    {EADDRINUSE, 10048},      {EADDRNOTAVAIL, 10049}, {ENODEV, 10049},
    {ENETDOWN, 10050},        {ENETUNREACH, 10051},     {ENONET, 10051},        {ENETRESET, 10052},
    {ECONNABORTED, 10053},    {EPIPE, 10053},           {ECONNRESET, 10054},    {ENOBUFS, 10055},
    {ENOMEM, 10055},          {EISCONN, 10056},         {ENOTCONN, 10057},      {ESHUTDOWN, 10058},
    {ETOOMANYREFS, 10059},    {ETIMEDOUT, 10060},       {ECONNREFUSED, 10061},  {ELOOP, 10062},
    {ENAMETOOLONG, 10063},    {EHOSTDOWN, 10064},       {EHOSTUNREACH, 10065},  {ENOTEMPTY, 10066},
    {EUSERS, 10068},          {EDQUOT, 10069},          {ESTALE, 10070},        {EREMOTE, 10071},
};

}  // namespace

SocketError ErrorFromErrno(int number) {
    if (number == 0) {
        return 0;
    }
    const Translation* row = std::ranges::find(kTranslations, number, &Translation::Errno);
    return row != std::end(kTranslations) ? row->Error : kSystemCallFailure;
}

SocketError LastSocketError() {
    return ErrorFromErrno(errno);
}

std::string SystemErrorText(SocketError error) {
    const Translation* row = std::ranges::find(kTranslations, error, &Translation::Error);
    return row != std::end(kTranslations) ? strerrordesc_np(row->Errno) : "";
}

}  // namespace kestrune
