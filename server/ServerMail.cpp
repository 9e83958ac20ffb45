/*
 * Decides whether a mail may go, words the refusal when it may not, and hands an allowed one to
 * the SMTP client. The verdict comes from the database, and a refused permit becomes the HTTP
 * answer. Sending checks no permit itself, so a caller reserves first and sends only on
 * `MailPermit::Send`.
 */
#include "server/ServerMail.h"

#include "server/Budgets.h"
#include "server/Database.h"
#include "server/LoginResource.h"
#include "server/LoginDetail.h"
#include "server/Requests.h"
#include "server/ServerConfig.h"

#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#error "compile with the flags of pkg-config cpp-httplib"
#endif
#include <httplib.h>


namespace qvserver {

MailPermit reserveMail(Database& db, std::int64_t empresa, const std::string& to, bool anonymous) {
  WriteContext ctx;
  ctx.empresa = empresa;
  ctx.modulo = "correio";
  const auto r = db.chama({"SELECT sigilo.reserva_correio(" + std::to_string(empresa) + ", " + sqlLiteral(to) + ", " +
                               std::to_string(budgets::kMailsPerNetworkDay) + (anonymous ? ", true" : "") + ")",
                           false},
                          ctx);
  const std::string verdict = logindetail::cell(r.at(0).at(0));
  if (verdict == "enviar") return MailPermit::Send;
  // Any verdict but the two known words counts as over budget, so an unexpected answer sends
  // nothing.
  return verdict == "destino" ? MailPermit::NotRegistered : MailPermit::OverBudget;
}

void sendMailRefusal(httplib::Response& res, MailPermit permit, Database& db, std::int64_t empresa) {
  // Every other permit falls through to the 429, `Send` included: call this only with a refusal.
  if (permit == MailPermit::NotRegistered)
    return sendError(res, 422,
                     "o servidor envia e-mail só para endereços cadastrados na empresa (o da empresa, o do contador "
                     "ou o de um usuário): cadastre o endereço antes de enviar");
  // Until the mails' day (sigilo.dia_do_correio, Brasília's) ends.
  WriteContext ctx;
  ctx.empresa = empresa;
  ctx.modulo = "correio";
  // In a POSIX zone the sign is inverted: `<-03>3` is three hours behind UTC. `greatest` keeps
  // Retry-After at 1 or more.
  const auto r = db.chama({"SELECT greatest(1, ceil(extract(epoch FROM (sigilo.dia_do_correio() + 1)::timestamp - "
                           "(now() AT TIME ZONE '<-03>3'))))::bigint",
                           false},
                          ctx);
  const long left = static_cast<long>(r.at(0).at(0).get<std::int64_t>());
  res.set_header("Retry-After", std::to_string(left));
  // Hours round up: 3600 s gives "1 hora", 3601 s gives "2 horas".
  sendError(res, 429, "a rede já enviou os " + std::to_string(budgets::kMailsPerNetworkDay) +
                          " e-mails do dia pelo servidor; tente de novo em " + std::to_string((left + 3599) / 3600) +
                          (left > 3600 ? " horas" : " hora"));
}

qv::platform::SmtpResult sendMail(const MailSettings& m, const qv::platform::MailMessage& message, int timeoutMs) {
  qv::platform::SmtpSettings s;
  s.host = m.host;
  s.port = m.port;
  s.user = m.user;
  s.password = m.password;
  s.caFile = m.caFile;
  s.security = qv::platform::smtpSecurity(m.security);
  s.timeoutMs = timeoutMs;
  // Copied so that the sender can be replaced: whatever the caller set there, the mail leaves
  // under the account's own address and name.
  qv::platform::MailMessage out = message;
  out.fromAddress = m.from;
  out.fromName = m.fromName;
  return qv::platform::smtpSend(s, out);
}

}  // namespace qvserver
