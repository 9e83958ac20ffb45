// TcheInfo: ABRASF v2 at 2.04 issuing one RPS at a time, with three services, no identifier attributes and
// no client certificate. The header message carries the issuer's login (CpfCnpj) and password (Token) and
// the municipality's code ("9999999" outside production); it goes beside the message, both escaped, in
// "NfseWebService." operations.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "engines/core/DFeAuxiliar.h"
#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

constexpr std::array<TOperacaoUnidade, 3> kOperacoesTcheInfo{{
    {GerarNFSe, "nfse:NfseWebService.GERARNFSE", "/action/ANFSEWEBSERVICE.GERARNFSE", "GerarNfseResposta"},
    {ConsultarNFSePorRps, "nfse:NfseWebService.CONSULTARNFSERPS", "/action/ANFSEWEBSERVICE.CONSULTARNFSERPS",
     "ConsultarNfseRpsResposta"},
    {Cancelar, "nfse:NfseWebService.CANCELARNFSE", "/action/ANFSEWEBSERVICE.CANCELARNFSE", "CancelarNfseResposta"},
}};

const TFormaEnvio& FormaTcheInfo(const TEstadoUnidade&) {
  static const TFormaEnvio forma{.Forma = TFormaCorpo::ParEscapado, .TagRetorno = "Outputxml",
                                 .Operacoes = kOperacoesTcheInfo, .PrefixoPar = "nfse:",
                                 .CabecalhoDoPar = "Nfsecabecmsg",
                                 .DadosDoPar = "Nfsedadosmsg"};
  return forma;
}

constexpr std::array kFiltroTcheInfo{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverCaracteresDesnecessarios};

// The header with the municipality's code of the environment and the issuer's login and password, each
// escaped.
std::string CabecalhoTcheInfo(const std::string& codigo, const std::string& usuario, const std::string& senha) {
  using dfeAuxiliar::EscaparXML;
  return "<cabecalho versao=\"1.00\" xmlns=\"" + NameSpaceAbrasfV2() + "\"><versaoDados>2.04</versaoDados><CodigoIBGE>" +
         codigo + "</CodigoIBGE><CpfCnpj>" + EscaparXML(usuario) + "</CpfCnpj><Token>" + EscaparXML(senha) +
         "</Token></cabecalho>";
}

void PadroesTcheInfo(TNFSeXProvider& p, TEstadoUnidade&) {
  auto& g = p.GetConfigGeral();
  g.Identificador.clear();
  g.UseCertificateHTTP = false;
  g.ModoEnvio = meUnitario;
  g.ConsultaNFSe = false;
  g.Autenticacao().RequerLogin = true;
  auto& s = g.ServicosDisponibilizados();
  s.EnviarLoteAssincrono = s.EnviarLoteSincrono = s.ConsultarLote = s.ConsultarFaixaNfse = s.ConsultarServicoPrestado =
      s.ConsultarServicoTomado = s.SubstituirNfse = false;
  auto& a = p.GetConfigAssinar();
  a.CancelarNFSe = a.RpsGerarNFSe = true;
  a.IncluirURI = false;
  Versao(p, "2.04");
  p.GetConfigMsgDados().GerarPrestadorLoteRps = true;
  // The issuer's values are filled in at each request, from the configuration of that moment.
  p.GetConfigMsgDados().DadosCabecalho = CabecalhoTcheInfo("9999999", "", "");
}

void CabecalhoDaRequisicao(TMotorNFSeX& c, TNFSeWebserviceResponse&, TMetodo) {
  auto& conf = c.Configuracoes();
  const auto& e = conf.Geral().Emitente;
  const std::string codigo =
      conf.WebServices().AmbienteCodigo() == 1 ? std::to_string(conf.Geral().CodigoMunicipio()) : "9999999";
  c.Provider()->ConfigMsgDados().DadosCabecalho = CabecalhoTcheInfo(codigo, e.WSUser, e.WSSenha);
}

void EscritorTcheInfo(TNFSeW_ABRASFv2& w) {
  w.FormatoAliq = XmlBase::TTipoCampo::tcDe2;
  w.NrOcorrInformacoesComplemetares = 0;
  w.NrOcorrCodigoPaisServico = w.NrOcorrCodigoPaisTomador = -1;
  w.TagTomador = "TomadorServico";
}

}  // namespace

const TDescricaoUnidade kTcheInfo204{
    .Provedor = "TNFSeProviderTcheInfo204", .Cliente = "TNFSeXWebserviceTcheInfo204",
    .Escritor = "TNFSeW_TcheInfo204", .Leitor = "TNFSeR_TcheInfo204", .Padroes = PadroesTcheInfo,
    .Forma = FormaTcheInfo, .Filtro = kFiltroTcheInfo, .AjustarEscritor = EscritorTcheInfo,
    .AntesDeAssinar = CabecalhoDaRequisicao};

}  // namespace nfse::provider::unidades
