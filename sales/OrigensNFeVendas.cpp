/*
 * Hands the NF-e module one description per sales document: the marks a note leaves on its row,
 * the field that tells it already has a note, the messages to show and a factory for an empty
 * object. Each function builds its description on the first call, registers it and keeps the
 * returned type in a static, so later calls give back the same type without registering again.
 */
#include "sales/OrigensNFeVendas.h"

#include "sales/Consignacao.h"
#include "sales/OrdemServico.h"
#include "sales/Pedido.h"

namespace qv::vendas {

qv::nfe::TipoOrigemNFe OrigemNFePedido() {
  // An order taken by a note is closed ("5") and says its document is an NF-e ("1").
  static const qv::nfe::DescricaoOrigemNFe d{
      .nome = "Pedido",
      .marcaNaNota = "NFEVIAPEDIDO",
      .classe = "TPedido",
      .campoNota = "CODDOCUMENTO",
      .fixos = {{"TIPODOCUMENTO", "1"}, {"STATUSANDAMENTO", "5"}},
      .campoTemNota = "TIPODOCUMENTO",
      .flag = false,
      .empresa = true,
      .espera = "Atualizando pedido, aguarde...",
      .recusa = "Pedido já capturado por um documento fiscal. A NF-e não foi gravada.",
      .esperaVarios = "Atualizando pedido(s), aguarde...",
      .janela = "TForm_Cadastro_Pedido",
      .fabrica = [] { return std::unique_ptr<qv::core::TClasseBase>(std::make_unique<TPedido>()); },
  };
  // Runs once, on the first call; if the registration throws, the static stays uninitialised and
  // the next call tries again.
  static const auto tipo = qv::nfe::RegistraOrigemNFe(d);
  return tipo;
}

qv::nfe::TipoOrigemNFe OrigemNFeOrdemServico() {
  // The note's key is itself the mark: campoNota and campoTemNota name the same column, so no
  // fixed values go with it.
  static const qv::nfe::DescricaoOrigemNFe d{
      .nome = "Ordem de Serviço",
      .marcaNaNota = "NFEVIAORDEMSERVICO",
      .classe = "TOrdemServico",
      .campoNota = "CODNFEGERADA",
      .fixos = {},
      .campoTemNota = "CODNFEGERADA",
      .flag = false,
      .empresa = false,
      .espera = "Atualizando ordem de serviço, aguarde...",
      .recusa = "Ordem de serviço já possui NF-e. A NF-e não foi gravada.",
      .janela = "TForm_Cadastro_OrdemServico",
      .fabrica = [] { return std::unique_ptr<qv::core::TClasseBase>(std::make_unique<TOrdemServico>()); },
  };
  static const auto tipo = qv::nfe::RegistraOrigemNFe(d);
  return tipo;
}

qv::nfe::TipoOrigemNFe OrigemNFeConsignacao() {
  // GEROUNFE is both the mark written and the field tested. Its S carries quotes inside the
  // string, while the order's numbers are bare.
  static const qv::nfe::DescricaoOrigemNFe d{
      .nome = "Consignação",
      .marcaNaNota = "NFEVIACONSIGNACAO",
      .classe = "TConsignacao",
      .campoNota = "CODNFE",
      .fixos = {{"GEROUNFE", "'S'"}},
      .campoTemNota = "GEROUNFE",
      .flag = true,
      .empresa = false,
      .espera = "Atualizando consignação, aguarde...",
      .recusa = "Consignação já possui NF-e. A NF-e não foi gravada.",
      .janela = "TForm_Cadastro_Consignacao",
      .fabrica = [] { return std::unique_ptr<qv::core::TClasseBase>(std::make_unique<TConsignacao>()); },
  };
  static const auto tipo = qv::nfe::RegistraOrigemNFe(d);
  return tipo;
}

}  // namespace qv::vendas
