#include "fiscal/services/nfse/NFSeXUtil.h"

#include "core/base/API.h"
#include "core/base/MunicipiosNFSeX.h"
#include "fiscal/services/nfse/NFSe.h"
#include "platform/data/DateTime.h"

#include <cstdlib>

namespace qv::servicos {

MotorNFSe MotorDoMunicipio(int ibge) {
  return qv::core::API::VerificaCidadeNFSeX(ibge) ? MotorNFSe::Provedor : MotorNFSe::Classico;
}

nfse::provider::TmodoEnvio TNFSeXUtil::ModoEnvio() const {
  const auto* m = qv::core::MunicipioDoProvedor(codMunicipio_);
  return m && m->envioUnitario ? nfse::provider::meUnitario : nfse::provider::meAutomatico;
}

std::string TNFSeXUtil::NumeroRpsConsulta(const qv::data::Date& emissao, std::int64_t numeroRps) const {
  const auto* m = qv::core::MunicipioDoProvedor(codMunicipio_);
  if (!m || !m->rpsComAnoNaConsulta) return std::to_string(numeroRps);
  return std::to_string(emissao.Ano()) + qv::core::API::strzero(std::to_string(numeroRps), 11);
}

std::string TNFSeXUtil::CodigoCancelamento(nfse::provider::TnfseProvedor provedor, int codigo) {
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
    texto += (i ? "\r\n" : "") + std::string("Código: ") + e.Codigo + "; Erro: " + e.Descricao +
             "; Correção: " + e.Correcao;
  }
  return texto;
}

void TNFSeXUtil::RegistraEmissao(TNFSe& nota, const nfse::provider::TNFSeEmiteResponse& r, const std::string& xml) {
  using qv::data::Variant;
  nota.SetCampo("XML", Variant(xml));
  nota.SetCampo("LOTE", Variant(std::int64_t{std::atoi(r.NumeroLote.c_str())}));
  nota.SetCampo("PROTOCOLO", Variant(r.Protocolo.empty() ? r.CodigoVerificacao : r.Protocolo));
  nota.SetCampo("SITUACAO", Variant(std::int64_t{kNFSeAutorizada}));
  nota.SetCampo("NUMERONFSE", Variant(r.NumeroNota));
}

void TNFSeXUtil::RegistraLoteEmProcessamento(TNFSe& nota, int lote, const std::string& protocolo) {
  using qv::data::Variant;
  nota.SetCampo("LOTE", Variant(std::int64_t{lote}));
  nota.SetCampo("PROTOCOLO", Variant(protocolo));
  nota.SetCampo("SITUACAO", Variant(std::int64_t{kNFSeEnviada}));
}

int TNFSeXUtil::SituacaoDaConsulta(nfse::provider::TStatusNFSe s) {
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

}  // namespace qv::servicos
