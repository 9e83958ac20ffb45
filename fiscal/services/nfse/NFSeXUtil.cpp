#include "fiscal/services/nfse/NFSeXUtil.h"

#include "core/base/API.h"
#include "core/base/MunicipiosNFSeX.h"
#include "platform/data/DateTime.h"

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

}  // namespace qv::servicos
