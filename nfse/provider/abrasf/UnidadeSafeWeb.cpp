// SafeWeb: an ASP.NET service in the .NET default namespace, each operation element declaring it and holding
// the header message of the system's own in cabecalho and the ABRASF v2 message in the operation's own
// parameter element, both escaped whole ("&" too, so that a user or a text with one arrives as typed); the answers under each operation's Result, entities decoded. Batches
// only asynchronously; the RPS identified as "rps", its number's digits and its series, the declaration
// without an identifier; dates with the time of day, rates in two decimals.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "engines/core/DFeAuxiliar.h"
#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "platform/text/Texto.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

constexpr std::string_view kServicoSafeWeb = "http://tempuri.org/";

constexpr std::array<TOperacaoUnidade, 6> kOperacoesSafeWeb{{
    {.Servico = Recepcionar, .Elemento = "RecepcionarLoteRps", .Acao = "RecepcionarLoteRps",
     .Resposta = "EnviarLoteRpsResposta", .Intermediaria = "RecepcionarLoteRpsResult", .Dados = "enviarLoteRpsEnvio"},
    {.Servico = ConsultarLote, .Elemento = "ConsultarLoteRps", .Acao = "ConsultarLoteRps",
     .Resposta = "ConsultarLoteRpsResposta", .Intermediaria = "ConsultarLoteRpsResult",
     .Dados = "consultarLoteRpsEnvio"},
    {.Servico = ConsultarNFSePorFaixa, .Elemento = "ConsultarNfseFaixa", .Acao = "ConsultarNfseFaixa",
     .Resposta = "ConsultarNfseFaixaResposta", .Intermediaria = "ConsultarNfseFaixaResult",
     .Dados = "consultarNfseFaixaEnvio"},
    {.Servico = ConsultarNFSePorRps, .Elemento = "ConsultarNfsePorRps", .Acao = "ConsultarNfsePorRps",
     .Resposta = "ConsultarNfseRpsResposta", .Intermediaria = "ConsultarNfsePorRpsResult",
     .Dados = "consultarNfseRpsEnvio"},
    {.Servico = Cancelar, .Elemento = "CancelarNfse", .Acao = "CancelarNfse", .Resposta = "CancelarNfseResposta",
     .Intermediaria = "CancelarNfseResult", .Dados = "cancelarNfseEnvio"},
    {.Servico = SubstituirNFSe, .Elemento = "SubstituirNfse", .Acao = "SubstituirNfse",
     .Resposta = "SubstituirNfseResposta", .Intermediaria = "SubstituirNfseResult", .Dados = "substituirNfseEnvio"},
}};

const TFormaEnvio& FormaSafeWeb(const TEstadoUnidade&) {
  static const TFormaEnvio forma{.Forma = TFormaCorpo::ParEscapado, .TagRetorno = "",
                                 .Operacoes = kOperacoesSafeWeb, .Prefixo = "",
                                 .NameSpace = {kServicoSafeWeb, kServicoSafeWeb},
                                 .BaseAcao = {kServicoSafeWeb, kServicoSafeWeb}, .NameSpacePadraoNoElemento = true,
                                 .CabecalhoDoPar = "cabecalho"};
  return forma;
}

constexpr std::array kFiltroSafeWeb{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao};

// The header names the environment, the issuer's web-service user and the municipality; the user goes
// escaped, so that no character of it can change the markup.
std::string CabecalhoSafeWeb(TConfiguracoesNFSe& conf) {
  return "<CabecalhoEnvio versao=\"2\" xmlns=\"" + NameSpaceAbrasfV2() + "\"><versaoDados>2</versaoDados><TpAmb>" +
         std::to_string(conf.WebServices().AmbienteCodigo()) + "</TpAmb><Cnpj>" +
         dfeAuxiliar::EscaparXML(conf.Geral().Emitente.WSUser) + "</Cnpj><CodigoIbge>" +
         std::to_string(conf.Geral().CodigoMunicipio()) + "</CodigoIbge></CabecalhoEnvio>";
}

void PadroesSafeWeb(TNFSeXProvider& p, TEstadoUnidade&) {
  auto& g = p.GetConfigGeral();
  g.ModoEnvio = meLoteAssincrono;
  g.Autenticacao().RequerLogin = true;
  auto& s = g.ServicosDisponibilizados();
  s.EnviarLoteSincrono = s.EnviarUnitario = s.ConsultarServicoPrestado = s.ConsultarServicoTomado = false;
  AssinarRpsLoteECancelamento(p.GetConfigAssinar());
  // The RPS's signature references the only identifier it carries, that of its Rps group.
  p.GetConfigMsgDados().XmlRps.InfElemento = "Rps";
  Versao(p, "2.00");
}

// The header as the settings are when each request is made, so that an environment, user or municipality
// changed on a live component is the one the header names.
void CabecalhoDaRequisicaoSafeWeb(TMotorNFSeX& c, TNFSeWebserviceResponse&, TMetodo) {
  c.Provider()->ConfigMsgDados().DadosCabecalho = CabecalhoSafeWeb(c.Configuracoes());
}

class TNFSeProviderSafeWeb200 : public TProvedorDeclarativoAbrasfV2 {
 public:
  using TProvedorDeclarativoAbrasfV2::TProvedorDeclarativoAbrasfV2;

 protected:
  void DefinirPadroes() override {
    TProvedorDeclarativoAbrasfV2::DefinirPadroes();
    GetConfigMsgDados().DadosCabecalho = CabecalhoSafeWeb(Configuracoes());
  }
};

void EscritorSafeWeb(TNFSeW_ABRASFv2& w) {
  using XmlBase::TTipoCampo;
  w.NrOcorrAliquota = 1;
  w.FormatoEmissao = w.FormatoCompetencia = TTipoCampo::tcDatHor;
  w.FormatoAliq = TTipoCampo::tcDe2;
  w.GerarIDDeclaracao = false;
  w.GerarIDRps = true;
}

}  // namespace

const TDescricaoUnidade kSafeWeb200{
    .Provedor = "TNFSeProviderSafeWeb200", .Cliente = "TNFSeXWebserviceSafeWeb200",
    .Escritor = "TNFSeW_SafeWeb200", .Leitor = "TNFSeR_SafeWeb200", .Padroes = PadroesSafeWeb, .Forma = FormaSafeWeb,
    .Filtro = kFiltroSafeWeb, .AjustarEscritor = EscritorSafeWeb,
    .IdRps = [](INFSeXProvider&, const TNFSe& n) {
      return "rps" + qv::text::SoDigitos(n.IdentificacaoRps.Numero) + n.IdentificacaoRps.Serie;
    },
    .IdDeclaracao = [](INFSeXProvider&, const TNFSe&) { return std::string(); },
    .AntesDeAssinar = CabecalhoDaRequisicaoSafeWeb,
    .NovoProvedor = [](dfe::TMotorDFe& o, const TDescricaoUnidade& d) -> INFSeXProviderRef {
      return TNFSeXProvider::Criar<TNFSeProviderSafeWeb200>(&o, d);
    }};

}  // namespace nfse::provider::unidades
