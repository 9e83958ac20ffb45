// ModernizacaoPublica: ABRASF v2 at 2.02, the escaped pair in Nfsecabecmsg and Nfsedadosmsg of "def"
// operations with no SOAPAction, no client certificate, the rate as a whole number, and every returned
// message as an Erro element of the system's own shape, always an error.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/NFSeRespostas.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

constexpr std::string_view kNameSpaceModernizacao = "http://www.modernizacaopublica.com.br/nfse";

constexpr std::array<TOperacaoUnidade, 10> kOperacoesModernizacao{{
    {Recepcionar, "nfse:RecepcionarLoteRps", "", "EnviarLoteRpsResposta", "RecepcionarLoteRpsReturn"},
    {RecepcionarSincrono, "nfse:RecepcionarLoteRpsSincrono", "", "EnviarLoteRpsSincronoResposta",
     "RecepcionarLoteRpsSincronoReturn"},
    {GerarNFSe, "nfse:GerarNfse", "", "GerarNfseResposta", "GerarNfseReturn"},
    {ConsultarLote, "nfse:ConsultarLoteRps", "", "ConsultarLoteRpsResposta", "ConsultarLoteRpsReturn"},
    {ConsultarNFSePorFaixa, "nfse:ConsultarNfsePorFaixa", "", "ConsultarNfseFaixaResposta", "ConsultarNfsePorFaixaReturn"},
    {ConsultarNFSePorRps, "nfse:ConsultarNfsePorRps", "", "ConsultarNfseRpsResposta", "ConsultarNfsePorRpsReturn"},
    {ConsultarNFSeServicoPrestado, "nfse:ConsultarNfseServicoPrestado", "", "ConsultarNfseServicoPrestadoResposta",
     "ConsultarNfseServicoPrestadoReturn"},
    {ConsultarNFSeServicoTomado, "nfse:ConsultarNfseServicoTomado", "", "ConsultarNfseServicoTomadoResposta",
     "ConsultarNfseServicoTomadoReturn"},
    {Cancelar, "nfse:CancelarNfse", "", "CancelarNfseResposta", "CancelarNfseReturn"},
    {SubstituirNFSe, "nfse:SubstituirNfse", "", "SubstituirNfseResposta", "SubstituirNfseReturn"},
}};

// The pair escaped whole, "&" too: a note's text holding one reaches the service as text.
const TFormaEnvio& FormaModernizacao(const TEstadoUnidade&) {
  static const TFormaEnvio forma{.Forma = TFormaCorpo::ParEscapado, .TagRetorno = "",
                                 .Operacoes = kOperacoesModernizacao, .Prefixo = "def",
                                 .NameSpace = {kNameSpaceModernizacao, kNameSpaceModernizacao},
                                 .CabecalhoDoPar = "Nfsecabecmsg",
                                 .DadosDoPar = "Nfsedadosmsg"};
  return forma;
}

constexpr std::array kFiltroModernizacao{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao,
                                         TPassoFiltro::RemoverEspacosEntreTags,
                                         TPassoFiltro::RemoverCaracteresDesnecessarios};

void PadroesModernizacao(TNFSeXProvider& p, TEstadoUnidade&) {
  p.GetConfigGeral().UseCertificateHTTP = false;
  p.GetConfigGeral().CancPreencherMotivo = true;
  auto& a = p.GetConfigAssinar();
  a.Rps = a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = true;
  Versao(p, "2.02");
  p.AplicarSchemaUnico("nfse_v202.xsd");
}

void EscritorModernizacao(TNFSeW_ABRASFv2& w) {
  w.FormatoAliq = XmlBase::TTipoCampo::tcInt;
  w.GerarIDRps = true;
}

// Every Erro of the list (or of the answer itself, without one) is an error, whatever its texts.
void ColetarMensagensModernizacao(dfe::TXmlNode* Raiz, TNFSeWebserviceResponse& Response) {
  if (!Raiz) return;
  dfe::TXmlNode* lista = abrasf::Filho(Raiz, "ListaMensagemRetorno");
  if (!lista) lista = Raiz;
  for (auto* e : lista->Childrens().FindAllAnyNs("Erro")) {
    auto& item = Response.Erros.New();
    item.Codigo = abrasf::TextoDe(e, "ErroID");
    item.Descricao = abrasf::TextoDe(e, "ErroMensagem");
    item.Correcao = abrasf::TextoDe(e, "ErroSolucao");
  }
}

}  // namespace

const TDescricaoUnidade kModernizacaoPublica202{
    .Provedor = "TNFSeProviderModernizacaoPublica202", .Cliente = "TNFSeXWebserviceModernizacaoPublica202",
    .Escritor = "TNFSeW_ModernizacaoPublica202", .Leitor = "TNFSeR_ModernizacaoPublica202",
    .Padroes = PadroesModernizacao, .Forma = FormaModernizacao, .Filtro = kFiltroModernizacao,
    .AjustarEscritor = EscritorModernizacao, .IdRps = IdRpsNumeroSerieTipo,
    .ColetarMensagens = ColetarMensagensModernizacao};

}  // namespace nfse::provider::unidades
