// Sigep: ABRASF v2 at 2.00 without identifier attributes, the escaped message inside an element of its own
// root's name in lower-case "ws" operations, no SOAPAction. The issuer's credentials travel in every request
// as a "credenciais" element put first in the message once it has been signed and validated, so the
// signatures cover the ABRASF groups only; the RPS's type and status go as letter codes.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "engines/core/DFeAuxiliar.h"
#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSeRespostas.h"
#include "platform/text/Texto.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

constexpr std::string_view kNameSpaceSigep = "http://ws.sigep.com.br/";

// Each answer under an element of the system's, then the ABRASF answer.
constexpr std::array<TOperacaoUnidade, 5> kOperacoesSigep{{
    {.Servico = RecepcionarSincrono, .Elemento = "nfse:enviarLoteRpsSincrono", .Acao = "",
     .Resposta = "EnviarLoteRpsSincronoResposta", .Intermediaria = "EnviarLoteRpsSincronoResposta",
     .Dados = "EnviarLoteRpsSincronoEnvio"},
    {.Servico = GerarNFSe, .Elemento = "nfse:gerarNfse", .Acao = "", .Resposta = "GerarNfseResposta",
     .Intermediaria = "GerarNfseRetorno", .Dados = "GerarNfseEnvio"},
    {.Servico = ConsultarLote, .Elemento = "nfse:consultarLoteRps", .Acao = "",
     .Resposta = "EnviarLoteRpsSincronoResposta", .Intermediaria = "ConsultarLoteRpsResposta",
     .Dados = "ConsultarLoteRpsEnvio"},
    {.Servico = ConsultarNFSePorRps, .Elemento = "nfse:consultarNfseRps", .Acao = "",
     .Resposta = "ConsultarNfseRpsResposta", .Intermediaria = "ConsultarNfseRpsResposta",
     .Dados = "ConsultarNfseRpsEnvio"},
    {.Servico = Cancelar, .Elemento = "nfse:cancelarNfse", .Acao = "", .Resposta = "CancelarNfseResposta",
     .Intermediaria = "CancelarNfseResposta", .Dados = "CancelarNfseEnvio"},
}};

// The message escaped whole, "&" too: a password or a note's text holding one reaches the service as text.
const TFormaEnvio& FormaSigep(const TEstadoUnidade&) {
  static const TFormaEnvio forma{.Forma = TFormaCorpo::MensagemEscapada, .TagRetorno = "",
                                 .Operacoes = kOperacoesSigep, .Prefixo = "ws",
                                 .NameSpace = {kNameSpaceSigep, kNameSpaceSigep}, .SoResposta = true};
  return forma;
}

constexpr std::array kFiltroSigep{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao,
                                  TPassoFiltro::RemoverEspacosEntreTags,
                                  TPassoFiltro::RemoverCaracteresDesnecessarios,
                                  TPassoFiltro::RemoverPrefixosDesnecessarios};

// The first row is what an unknown text reads as.
constexpr TCodigo<TTipoRPS> kTiposRps[] = {{trRPS, "R1"}, {trNFConjugada, "R2"}, {trCupom, "R3"}, {trNone, ""}};
constexpr TCodigo<TStatusRPS> kStatusRps[] = {{srNormal, "CO"}, {srCancelado, "CA"}};

void PadroesSigep(TNFSeXProvider& p, TEstadoUnidade&) {
  auto& g = p.GetConfigGeral();
  g.Identificador.clear();
  g.ConsultaNFSe = false;
  g.CancPreencherMotivo = g.CancPreencherCodVerificacao = true;
  g.Autenticacao().RequerLogin = g.Autenticacao().RequerChaveAcesso = true;
  auto& s = g.ServicosDisponibilizados();
  s.EnviarLoteAssincrono = s.ConsultarFaixaNfse = s.ConsultarServicoPrestado = s.ConsultarServicoTomado =
      s.SubstituirNfse = false;
  auto& a = p.GetConfigAssinar();
  a.Rps = a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = true;
  a.IncluirURI = false;
  p.Tabelas().TipoRPS.Linhas = kTiposRps;
  p.Tabelas().StatusRPS.Linhas = kStatusRps;
}

void EscritorSigep(TNFSeW_ABRASFv2& w) {
  using enum XmlBase::TTipoCampo;
  w.FormatoEmissao = w.FormatoCompetencia = tcDatHor;
  w.FormatoItemListaServico = filsComFormatacaoSemZeroEsquerda;
  w.NrMinExigISS = w.NrMaxExigISS = 2;
  w.NrOcorrTipoLogradouro = w.NrOcorrLogradouro = w.NrOcorrDDD = w.NrOcorrTipoTelefone = w.NrOcorrInscEstTomador_1 = 0;
  w.NrOcorrCompetencia = w.NrOcorrSerieRPS = w.NrOcorrIssRetido = w.NrOcorrOptanteSimplesNacional =
      w.NrOcorrIncentCultural = -1;
  w.NrOcorrEndereco = w.NrOcorrValorIss = w.NrOcorrRespRetencao = w.NrOcorrCodigoPaisServico =
      w.NrOcorrCodigoPaisTomador = w.NrOcorrMunIncid = w.NrOcorrRegimeEspecialTributacao = -1;
}

// The text from `de` up to (not including) the next `ate` removed; the request unchanged without either.
void Remover(std::string& x, std::string_view de, std::string_view ate) {
  const auto i = x.find(de);
  const auto f = i == std::string::npos ? i : x.find(ate, i);
  if (f != std::string::npos) x.erase(i, f - i);
}

// The query's series and the cancellation's municipality go, and its reason takes the system's name, before
// the request is signed: the signature then covers the request as the system reads it.
void AjusteSigep(TMotorNFSeX&, TNFSeWebserviceResponse& Response, TMetodo Metodo) {
  std::string& x = Response.ArquivoEnvio;
  if (Metodo == tmConsultarNFSePorRps) Remover(x, "<Serie>", "<Tipo>");
  if (Metodo == tmCancelarNFSe) {
    qv::text::TrocaTodos(x, "MotivoCancelamento", "DescricaoCancelamento");
    Remover(x, "<CodigoMunicipio>", "<CodigoVerificacao>");
  }
}

// The credentials first in the message, escaped, once it has been signed and validated: the signatures
// cover the ABRASF message, which the system checks apart from them.
void CredenciaisSigep(TMotorNFSeX& c, TNFSeWebserviceResponse& Response, TMetodo Metodo) {
  const char* raiz = Metodo == tmConsultarLote         ? "ConsultarLoteRpsEnvio"
                     : Metodo == tmConsultarNFSePorRps ? "ConsultarNfseRpsEnvio"
                     : Metodo == tmCancelarNFSe        ? "CancelarNfseEnvio"
                     : Metodo == tmGerar               ? "GerarNfseEnvio"
                     : Metodo == tmRecepcionarSincrono ? "EnviarLoteRpsSincronoEnvio"
                                                       : nullptr;
  if (!raiz) return;
  const auto& e = c.Configuracoes().Geral().Emitente;
  auto& p = dynamic_cast<TProvedorDeclarativoAbrasfV2&>(*c.Provider());
  if (e.WSUser.empty()) return p.AdicionarErro(Response, "X119");
  if (e.WSSenha.empty()) return p.AdicionarErro(Response, "X120");
  using dfeAuxiliar::EscaparXML;
  const std::string credenciais = "<credenciais><usuario>" + EscaparXML(e.WSUser) + "</usuario><senha>" +
                                  EscaparXML(e.WSSenha) + "</senha><chavePrivada>" + EscaparXML(e.WSChaveAcesso) +
                                  "</chavePrivada></credenciais>";
  std::string& x = Response.ArquivoEnvio;
  const std::string abre = "<" + std::string(raiz) + " xmlns=\"" + NameSpaceAbrasfV2() + "\">";
  if (const auto i = x.find(abre); i != std::string::npos) x.insert(i + abre.size(), credenciais);
}

}  // namespace

const TDescricaoUnidade kSigep200{
    .Provedor = "TNFSeProviderSigep200", .Cliente = "TNFSeXWebserviceSigep200",
    .Escritor = "TNFSeW_Sigep200", .Leitor = "TNFSeR_Sigep200", .Padroes = PadroesSigep, .Forma = FormaSigep,
    .Filtro = kFiltroSigep, .AjustarEscritor = EscritorSigep, .AposValidar = CredenciaisSigep,
    .AntesDeAssinar = AjusteSigep};

}  // namespace nfse::provider::unidades
