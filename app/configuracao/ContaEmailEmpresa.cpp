#include "app/configuracao/ContaEmailEmpresa.h"

#include "app/configuracao/EmpresaConfiguracao.h"
#include "core/net/Email.h"
#include "core/net/Sessao.h"

namespace qv::app {

void InstalaContaEmailEmpresa() {
  qv::core::SetContaEmailEmpresa([] {
    TEmpresaConfiguracao cfg;
    cfg.Ler(qv::core::SessaoAtiva().IDEmpresa(), tpDocEMAIL);
    const TConfiguracaoEmail& email = cfg.Email();
    qv::core::TContaEmail conta;
    conta.smtp.host = email.servidor();
    conta.smtp.port = static_cast<int>(email.porta());
    conta.smtp.user = email.usuario();
    conta.smtp.password = email.senha();
    using Seguranca = qv::platform::SmtpSettings::Security;
    // Port 465 speaks TLS from the start; the others upgrade with STARTTLS. Without TLS the
    // mailer only talks to this machine, so a password never travels in the clear.
    conta.smtp.security = email.tsl() != "S"       ? Seguranca::None
                          : conta.smtp.port == 465 ? Seguranca::Tls
                                                   : Seguranca::StartTls;
    conta.remetente = email.usuario();
    return conta;
  });
}

}  // namespace qv::app
