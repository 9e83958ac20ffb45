#pragma once
// A company whose integrated cargo insurance goes to the local insurers' services: what the
// document windows' and drivers' tests that endorse need set before they run.

#include <cstdint>
#include <string>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "core/net/Configuracao.h"
#include "standins/FakeSeguros.h"

namespace qvsegurostest {

// The company's integrated insurance through the insurer of `codigo` (1 Porto Seguro, 2 ATM) at
// `seguros`, with the credentials the local insurer takes; the network settings it replaced.
inline qv::core::ConfiguracaoRede SeguroIntegrado(std::int64_t empresa, qvfakes::FakeSeguros& seguros, int codigo) {
  using qvfakes::FakeSeguros;
  auto rede = qv::core::ConfiguracaoRedeAtual();
  const auto antes = rede;
  const std::string base = "http://127.0.0.1:" + std::to_string(seguros.start());
  rede.seguroAtmUrl = base + "/rest";
  rede.seguroPortoUrl = base + "/porto";
  qv::core::SetConfiguracaoRede(rede);
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(empresa, qv::app::tpDocTODOS);
  cfg.MDFe().Setsegurointegrado(true);
  cfg.MDFe().Setcodigoseguradora(codigo);
  cfg.MDFe().Setloginseguro(codigo == 1 ? FakeSeguros::kPortoUsuario : FakeSeguros::kAtmUsuario);
  cfg.MDFe().Setsenhaseguro(codigo == 1 ? FakeSeguros::kPortoSenha : FakeSeguros::kAtmSenha);
  cfg.MDFe().Setcodigoatm(FakeSeguros::kAtmCodigo);
  cfg.MontaJsonSecao("MDFE");
  cfg.Salva();
  return antes;
}

// The company's integrated insurance through ATM at `seguros`; the network settings it replaced.
inline qv::core::ConfiguracaoRede SeguroAtm(std::int64_t empresa, qvfakes::FakeSeguros& seguros) {
  return SeguroIntegrado(empresa, seguros, 2);
}

}  // namespace qvsegurostest
