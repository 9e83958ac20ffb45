#pragma once
// The company's mail account pointed at a local SMTP sink, for tests that check what is mailed.
#include "core/net/Email.h"

namespace qvnettest {

// The account on 127.0.0.1:`porta`, plain SMTP, sending as `remetente`; until cleared with
// qv::core::SetContaEmailEmpresa({}).
inline void ContaEmailLocal(int porta, const char* remetente) {
  qv::core::SetContaEmailEmpresa([porta, remetente] {
    qv::core::TContaEmail c;
    c.smtp.host = "127.0.0.1";
    c.smtp.port = porta;
    c.smtp.security = qv::platform::SmtpSettings::Security::None;
    c.remetente = remetente;
    return c;
  });
}

}  // namespace qvnettest
