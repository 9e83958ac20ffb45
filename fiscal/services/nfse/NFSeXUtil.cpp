/*
 * Holds the rules that surround a service invoice: which engine serves a municipality, how a
 * request is shaped and how a reply becomes record fields, status and text. ModoEnvio and
 * NumeroRpsConsulta look up the row of codMunicipio_ at each call; the static methods work from
 * their arguments alone. On the way out, CodigoCancelamento gives the code that PedidoCancelamento
 * carries; on the way back, RegistraEmissao, SituacaoDaConsulta and LinhasErro translate the
 * answer. RegistraEmissao only sets fields, so saving the record is left to the caller.
 */
#include "fiscal/services/nfse/NFSeXUtil.h"

#include "core/base/API.h"
#include "core/base/MunicipiosNFSeX.h"
#include "fiscal/services/nfse/NFSe.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeRequisicoes.h"
#include "platform/data/Currency.h"
#include "platform/data/DateTime.h"
#include "platform/text/Inteiro.h"

#include <cstdlib>

namespace qv::servicos {

MotorNFSe MotorDoMunicipio(int ibge) {
  return qv::core::API::VerificaCidadeNFSeX(ibge) ? MotorNFSe::Provedor : MotorNFSe::Classico;
}

nfse::provider::TmodoEnvio TNFSeXUtil::ModoEnvio() const {
  const auto* m = qv::core::MunicipioDoProvedor(codMunicipio_);
  // No row (null) counts the same as a row without the unit-sending flag.
  return m && m->envioUnitario ? nfse::provider::meUnitario : nfse::provider::meAutomatico;
}

std::string TNFSeXUtil::NumeroRpsConsulta(const qv::data::Date& emissao, std::int64_t numeroRps) const {
  const auto* m = qv::core::MunicipioDoProvedor(codMunicipio_);
  if (!m || !m->rpsComAnoNaConsulta) return std::to_string(numeroRps);
  // RPS 123 issued in 2024 goes out as "2024" followed by "00000000123".
  return std::to_string(emissao.Ano()) + qv::core::API::strzero(std::to_string(numeroRps), 11);
}

std::string TNFSeXUtil::CodigoCancelamento(nfse::provider::TnfseProvedor provedor, int codigo) {
  // Code 3 has no letters of its own and falls to "OU" with the unlisted ones; for any other
  // provider it stays "3".
  if (provedor == nfse::provider::proSigep) {
    switch (codigo) {
      case 1: return "EE";
      case 2: return "ED";
      case 4: return "SB";
      default: return "OU";
    }
  }
  return std::to_string(codigo);
}

std::string TNFSeXUtil::LinhasErro(const nfse::provider::TNFSeEventoCollection& erros) {
  std::string texto;
  for (int i = 0; i < erros.Count(); ++i) {
    const auto& e = erros[i];
    // The break goes before each line but the first, so the text never ends in one and an empty
    // collection gives an empty string, which callers can append to a message as it is.
    texto += (i ? "\r\n" : "") + std::string("Código: ") + e.Codigo + "; Erro: " + e.Descricao +
             "; Correção: " + e.Correcao;
  }
  return texto;
}

void TNFSeXUtil::RegistraEmissao(TNFSe& nota, const nfse::provider::TNFSeEmiteResponse& r, const std::string& xml) {
  using qv::data::Variant;
  nota.SetCampo("XML", Variant(xml));
  // A batch that does not read as an int is recorded as 0 rather than failing an issue that has
  // already succeeded.
  nota.SetCampo("LOTE", Variant(std::int64_t{qv::text::LeInteiro<int>(r.NumeroLote).value_or(0)}));
  // The national platform answers with the note's key alone, which the record keeps as its protocol.
  nota.SetCampo("PROTOCOLO", Variant(!r.Protocolo.empty() ? r.Protocolo : !r.CodigoVerificacao.empty() ? r.CodigoVerificacao : r.Link));
  nota.SetCampo("SITUACAO", Variant(std::int64_t{kNFSeAutorizada}));
  nota.SetCampo("NUMERONFSE", Variant(r.NumeroNota));
}

int TNFSeXUtil::SituacaoDaConsulta(nfse::provider::TStatusNFSe s) {
  // A substituted note is neither normal nor cancelled, so it takes the last branch, as it does in
  // TextoSituacao.
  return s == nfse::provider::snNormal ? kNFSeAutorizada
         : s == nfse::provider::snCancelado ? kNFSeCancelada
                                           : kNFSeNaoLocalizada;
}

nfse::provider::TStatusRPS TNFSeXUtil::StatusRps(int situacao) {
  return situacao == kNFSeCancelada ? nfse::provider::srCancelado : nfse::provider::srNormal;
}

std::string_view TNFSeXUtil::TextoSituacao(nfse::provider::TStatusNFSe s) {
  return s == nfse::provider::snNormal     ? "Situação da NFSe: Autorizada"
         : s == nfse::provider::snCancelado ? "Situação da NFSe: Cancelada"
                                           : "Situação da NFSe: Não Localizada";
}

nfse::provider::TInfCancelamento TNFSeXUtil::PedidoCancelamento(const TNFSe& registro,
                                                               const nfse::provider::TNFSe& carregada,
                                                               const std::string& codigo, const std::string& motivo,
                                                               const std::string& loteDaLista) {
  // Number, series and value come from the record; key, dates, RPS and taker come from the loaded
  // note and keep their defaults when the caller passes an empty one.
  nfse::provider::TInfCancelamento p;
  p.NumeroNFSe = registro.GetCampo("NUMERONFSE").AsString();
  p.SerieNFSe = registro.GetCampo("SERIE").AsString();
  p.ChaveNFSe = carregada.ChaveAcesso;
  p.DataEmissaoNFSe = carregada.DataEmissao;
  p.CodCancelamento = codigo;
  p.MotCancelamento = motivo;
  p.NumeroLote = loteDaLista.empty() ? registro.GetCampo("LOTE").AsString() : loteDaLista;
  p.NumeroRps = qv::text::LeInteiro<int>(carregada.IdentificacaoRps.Numero).value_or(0);
  p.SerieRps = carregada.IdentificacaoRps.Serie;
  p.ValorNFSe = qv::data::Currency::FromDouble(registro.GetCampo("VALORLIQUIDO").TryDouble().value_or(0));
  p.CodVerificacao = carregada.CodigoVerificacao;
  p.email = carregada.Tomador.Contato.Email;
  // The municipal code wins; the federal list item stands in only when the note has none.
  p.CodServ = carregada.Servico.CodigoTributacaoMunicipio.empty() ? carregada.Servico.ItemListaServico
                                                                  : carregada.Servico.CodigoTributacaoMunicipio;
  return p;
}

}  // namespace qv::servicos
