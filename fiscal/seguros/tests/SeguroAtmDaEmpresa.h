#pragma once
// A company whose integrated cargo insurance goes to the local insurers' ATM service: what the
// document windows' and drivers' tests that endorse need set before they run.

#include <cstdint>
#include <string>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "core/net/Configuracao.h"
#include "server/fakes/FakeSeguros.h"

namespace qvsegurostest {

// The company's integrated insurance through ATM at `seguros`; the network settings it replaced.
inline qv::core::ConfiguracaoRede SeguroAtm(std::int64_t empresa, qvfakes::FakeSeguros& seguros) {
  using qvfakes::FakeSeguros;
  auto rede = qv::core::ConfiguracaoRedeAtual();
  const auto antes = rede;
  rede.seguroAtmUrl = "http://127.0.0.1:" + std::to_string(seguros.start()) + "/rest";
  qv::core::SetConfiguracaoRede(rede);
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(empresa, qv::app::tpDocTODOS);
  cfg.MDFe().Setsegurointegrado(true);
  cfg.MDFe().Setcodigoseguradora(2);
  cfg.MDFe().Setloginseguro(FakeSeguros::kAtmUsuario);
  cfg.MDFe().Setsenhaseguro(FakeSeguros::kAtmSenha);
  cfg.MDFe().Setcodigoatm(FakeSeguros::kAtmCodigo);
  cfg.MontaJsonSecao("MDFE");
  cfg.Salva();
  return antes;
}

}  // namespace qvsegurostest
