#pragma once
// Every mail the server sends goes out here. A mail for a company goes only to an address the
// company registered (its own, its accountant's, one of its users'), and within its network's mails
// of the day, counted in the database so that every server over it shares the count and a restart
// forgets nothing. The server's account sends these mails: without the bounds one company could use
// it to fill anyone's mailbox.

#include "platform/http/Smtp.h"

#include <cstdint>
#include <string>

namespace httplib {
struct Response;
}  // namespace httplib

namespace qvserver {

class Database;
struct MailSettings;

// What a reservation found: the mail may go, its address is none the company registered, or the
// network has sent its day's mails.
enum class MailPermit { Send, NotRegistered, OverBudget };

// Reserves one of the network's mails of the day for `to`; an address the company did not register
// is refused and counts nothing.
// `anonymous`: a recovery code asked by a request without its user's token, which anyone may make: counted
// among those of the network's day apart (as many, of their own), so that strangers' requests never
// spend the mails the network's own need (its packages, its users' own recoveries, its access codes).
MailPermit reserveMail(Database& db, std::int64_t empresa, const std::string& to, bool anonymous = false);

// The answer to a refused mail of the company `empresa`: 422 naming the address's rule, or 429 with
// Retry-After until the mails' day ends (Brasília's midnight).
void sendMailRefusal(httplib::Response& res, MailPermit permit, Database& db, std::int64_t empresa);

// Sends through the server's account (`settings`), waiting at most `timeoutMs`.
qv::platform::SmtpResult sendMail(const MailSettings& settings, const qv::platform::MailMessage& message,
                                  int timeoutMs);

}  // namespace qvserver
