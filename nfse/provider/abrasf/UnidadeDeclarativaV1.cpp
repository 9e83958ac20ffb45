#include "nfse/provider/abrasf/UnidadeDeclarativaV1.h"

#include "nfse/provider/abrasf/NFSeR_ABRASFv1.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/ProviderManager.h"
#include "nfse/provider/core/ZIRoNFSeX.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

constexpr std::array<TOperacaoUnidade, 6> kAbrasfV1Plana{{
    {TServicoWS::Recepcionar, "nfse:RecepcionarLoteRpsRequest", "/RecepcionarLoteRps", "EnviarLoteRpsResposta"},
    {TServicoWS::ConsultarLote, "nfse:ConsultarLoteRpsRequest", "/ConsultarLoteRps", "ConsultarLoteRpsResposta"},
    {TServicoWS::ConsultarSituacao, "nfse:ConsultarSituacaoLoteRpsRequest", "/ConsultarSituacaoLoteRps",
     "ConsultarSituacaoLoteRpsResposta"},
    {TServicoWS::ConsultarNFSePorRps, "nfse:ConsultarNfseRpsRequest", "/ConsultarNfsePorRps", "ConsultarNfseRpsResposta"},
    {TServicoWS::ConsultarNFSe, "nfse:ConsultarNfseRequest", "/ConsultarNfse", "ConsultarNfseResposta"},
    {TServicoWS::Cancelar, "nfse:CancelarNfseRequest", "/CancelarNfse", "CancelarNfseResposta"},
}};

const TFormaEnvio kFormaAbrasfV1Plana{TFormaCorpo::ParEmCData, "outputXML", kAbrasfV1Plana};

}  // namespace

const TFormaEnvio& FormaAbrasfV1Plana() { return kFormaAbrasfV1Plana; }

TProvedorDeclarativoAbrasfV1::TProvedorDeclarativoAbrasfV1(dfe::TZIRoDFe* AOwner, const TDescricaoUnidadeV1& Descricao)
    : TZIRoNFSeProviderABRASFv1(AOwner), FDescricao(Descricao) {}

void TProvedorDeclarativoAbrasfV1::DefinirPadroes() {
  TZIRoNFSeProviderABRASFv1::DefinirPadroes();
  FEstado = {};
  const auto& d = FDescricao.Unidade;
  if (d.Padroes) d.Padroes(*this, FEstado);
  FpFormatoDataRecebimento = FpFormatoDataEmissao = FpFormatoDataHora = d.FormatoDatasResposta;
  FpCancelamentoSemConfirmacao = FDescricao.CancelamentoSemConfirmacao;
}

void TProvedorDeclarativoAbrasfV1::ValidarXmlContraSchema(TNFSeWebserviceResponse& Response, TMetodo AMetodo) {
  TZIRoNFSeProviderABRASFv1::ValidarXmlContraSchema(Response, AMetodo);
  if (FDescricao.Unidade.AposValidar && Response.Erros.Count() == 0)
    FDescricao.Unidade.AposValidar(Componente(), Response, AMetodo);
}

int TProvedorDeclarativoAbrasfV1::Ambiente() { return Configuracoes().WebServices().AmbienteCodigo(); }

std::string Retrato(TProvedorDeclarativoAbrasfV1& p) {
  std::string r = RetratoDaUnidade(p, p.Descricao().Unidade, p.Estado(), p.Ambiente());
  if (p.Descricao().CancelamentoSemConfirmacao) r += "CancelamentoSemConfirmacao = sim\n";
  return r;
}

std::unique_ptr<TNFSeWClass> TProvedorDeclarativoAbrasfV1::NovoEscritorXml(TNFSe& aNFSe) {
  auto w = std::make_unique<TNFSeW_ABRASFv1>(*this, aNFSe);
  if (FDescricao.AjustarEscritor) FDescricao.AjustarEscritor(*w);
  if (FDescricao.AjustarEscritorPelaNota) FDescricao.AjustarEscritorPelaNota(*w, aNFSe);
  return w;
}

std::unique_ptr<TNFSeRClass> TProvedorDeclarativoAbrasfV1::NovoLeitorXml(TNFSe& aNFSe) {
  return std::make_unique<TNFSeR_ABRASFv1>(*this, aNFSe);
}

std::unique_ptr<TZIRoNFSeXWebservice> TProvedorDeclarativoAbrasfV1::NovoClienteWebService(TMetodo aMetodo) {
  return NovoClienteDaUnidade(Componente(), aMetodo, ObterUrlServico(aMetodo),
                              Configuracoes().WebServices().AmbienteCodigo(), FDescricao.Unidade,
                              FDescricao.Unidade.Forma(FEstado));
}

const TDescricaoUnidadeV1 kAbrasfV1Plano{
    {"TZIRoNFSeProviderABRASFv1Plano", "TZIRoNFSeXWebserviceABRASFv1Plano", "TNFSeW_ABRASFv1Plano",
     "TNFSeR_ABRASFv1Plano", nullptr, [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaAbrasfV1Plana; },
     {}},
};

namespace {

// geNFe: RPC-style operations in "urn:NFSE", declared on each element, the message escaped in inputXML
// with no header; its batch operation spells "RPS" in capitals.
constexpr std::array<TOperacaoUnidade, 6> kOperacoesGeNFe{{
    {TServicoWS::Recepcionar, "nfse:RecepcionarLoteRPSRequest", "RecepcionarLoteRPS", "EnviarLoteRpsResposta"},
    {TServicoWS::ConsultarLote, "nfse:ConsultarLoteRpsRequest", "ConsultarLoteRps", "ConsultarLoteRpsResposta"},
    {TServicoWS::ConsultarSituacao, "nfse:ConsultarSituacaoLoteRpsRequest", "ConsultarSituacaoLoteRps",
     "ConsultarSituacaoLoteRpsResposta"},
    {TServicoWS::ConsultarNFSePorRps, "nfse:ConsultarNfseRpsRequest", "ConsultarNfseRps", "ConsultarNfseRpsResposta"},
    {TServicoWS::ConsultarNFSe, "nfse:ConsultarNfseRequest", "ConsultarNfse", "ConsultarNfseResposta"},
    {TServicoWS::Cancelar, "nfse:CancelarNfseRequest", "CancelarNfse", "CancelarNfseResposta"},
}};

const TFormaEnvio kFormaGeNFe{.Forma = TFormaCorpo::MensagemEscapada,
                              .TagRetorno = "outputXML",
                              .Operacoes = kOperacoesGeNFe,
                              .Prefixo = "ns1",
                              .NameSpace = {"urn:NFSE", "urn:NFSE"},
                              .BaseAcao = {"urn:NFSE#", "urn:NFSE#"},
                              .ElementoDados = "inputXML",
                              .NameSpaceNoElemento = true};

}  // namespace

const TDescricaoUnidadeV1 kGeNFe{
    {"TZIRoNFSeProvidergeNFe", "TZIRoNFSeXWebservicegeNFe", "TNFSeW_geNFe", "TNFSeR_geNFe",
     [](TZIRoNFSeXProvider& p, TEstadoUnidade&) {
       p.GetConfigGeral().Identificador = "id";
       // The certificate signs the XML only; the connection offers none.
       p.GetConfigGeral().UseCertificateHTTP = false;
       auto& a = p.GetConfigAssinar();
       a.LoteRps = a.ConsultarSituacao = a.ConsultarLote = a.ConsultarNFSeRps = a.CancelarNFSe = true;
     },
     [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaGeNFe; }, {}},
};

void RegistrarUnidadesV1() {
  TZIRoNFSeXProviderManager::RegistrarFabrica(kGeNFe.Unidade.Provedor, [](dfe::TZIRoDFe& o) -> IZIRoNFSeXProviderRef {
    return TZIRoNFSeXProvider::Criar<TProvedorDeclarativoAbrasfV1>(&o, kGeNFe);
  });
  RegistrarCIGA();
  RegistrarBHISS();
  RegistrarDBSeller();
  RegistrarFISSLex();
  RegistrarGovBr();
  RegistrarHorus();
  RegistrarISSCuritiba();
  RegistrarISSIntel();
}

}  // namespace nfse::provider::unidades
