// PRODAUB and Prodata: the plain ABRASF v2 pair under "…Request" wrappers with the SOAPAction the namespace,
// "/" and the operation, and in everything else apart.
// PRODAUB, on version 2.04: the provider named in the batch as a Prestador group, the RPS, batch, single RPS
// and cancellation signed, and identifiers of its own on the declaration, the cancellation request and each
// signature. No municipality of the registry names it: a configuration that does supplies the addresses.
// Prodata, on version 2.01: its own web-service namespace under the ser prefix, batches sent asynchronously,
// the RPS (alone, in a batch and in a substitution), the batch and the cancellation signed; the ISS value never
// written, the federal values and the rate always.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "engines/core/DFeUtil.h"
#include "nfse/provider/core/ConfigProvedor.h"
#include "platform/text/Texto.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

constexpr std::array kFiltroPRODAUB{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao,
                                    TPassoFiltro::RemoverPrefixosDesnecessarios};

std::string IdDeclaracaoPRODAUB(INFSeXProvider& p, const TNFSe& n) {
  const auto& id = n.IdentificacaoRps;
  return "ID_" + qv::text::SoDigitos(id.Numero) + id.Serie + p.TipoRPSToStr(id.Tipo);
}

std::string IdCancelamentoPRODAUB(TNFSeXProvider& p, const std::string& NumeroNFSe) {
  const auto& nome = p.GetConfigGeral().Identificador;
  if (nome.empty()) return {};
  return " " + nome + "=\"ID_PEDIDO_CANCELAMENTO_" + NumeroNFSe + "\"";
}

// The signature takes the signed element's identifier without its first prefix: "ID_15A1" signs as
// "ID_ASSINATURA_15A1", "ID_PEDIDO_CANCELAMENTO_9" as "ID_ASSINATURA_PEDIDO_CANCELAMENTO_9".
std::string IdAssinaturaPRODAUB(TNFSeXProvider& p, const std::string& Xml, const std::string& DocElemento,
                                const std::string& IdAttr) {
  const auto& valor = p.GetConfigAssinar().IdSignatureValue;
  if (valor.empty()) return {};
  const std::string uri = DFeUtil::ExtraiURI(Xml, DocElemento, IdAttr);
  const auto sublinhado = uri.find('_');
  return " Id=\"" + valor + (sublinhado == std::string::npos ? uri : uri.substr(sublinhado + 1)) + "\"";
}

}  // namespace

const TDescricaoUnidade kPRODAUB204{
    .Provedor = "TNFSeProviderPRODAUB204",
    .Cliente = "TNFSeXWebservicePRODAUB204",
    .Escritor = "TNFSeW_PRODAUB204",
    .Leitor = "TNFSeR_PRODAUB204",
    .Padroes =
        [](TNFSeXProvider& p, TEstadoUnidade&) {
          auto& a = p.GetConfigAssinar();
          a.Rps = a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = true;
          a.IdSignatureValue = "ID_ASSINATURA_";
          p.GetConfigWebServices().AtribVerLote = "versao";
          p.GetConfigMsgDados().GerarPrestadorLoteRps = true;
          Versao(p, "2.04");
        },
    .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return FormaAbrasfV2ParEscapado(); },
    .Filtro = kFiltroPRODAUB,
    .AjustarEscritor = [](TNFSeW_ABRASFv2& w) { w.TagTomador = "TomadorServico"; },
    .IdDeclaracao = IdDeclaracaoPRODAUB,
    .IdCancelamento = IdCancelamentoPRODAUB,
    .IdAssinatura = IdAssinaturaPRODAUB,
};

namespace {

// The system's own web-service namespace; its SOAPActions are it, "/" and the operation.
constexpr std::string_view kNameSpaceProdata = "http://www.prodata.com.br/nfse";

const TFormaEnvio& FormaProdata(const TEstadoUnidade&) {
  static const TFormaEnvio forma{.Forma = TFormaCorpo::ParEscapado, .TagRetorno = "outputXML",
                                 .Operacoes = OperacoesParEscapadoFaixaPorNome(), .Prefixo = "ser",
                                 .NameSpace = {kNameSpaceProdata, kNameSpaceProdata},
                                 .BaseAcao = {kNameSpaceProdata, kNameSpaceProdata}};
  return forma;
}

constexpr std::array kFiltroProdata{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverEspacosEntreTags,
                                    TPassoFiltro::RemoverDeclaracao};

void PadroesProdata(TNFSeXProvider& p, TEstadoUnidade&) {
  p.GetConfigGeral().ModoEnvio = meLoteAssincrono;
  AssinarRpsLoteECancelamento(p.GetConfigAssinar());
  Versao(p, "2.01");
}

// The item code formatted without its leading zero whatever the municipality's parameters say.
void EscritorProdata(TNFSeW_ABRASFv2& w) {
  w.NrOcorrValorPis = w.NrOcorrValorCofins = w.NrOcorrValorInss = w.NrOcorrValorIr = w.NrOcorrValorCsll = 1;
  w.NrOcorrAliquota = 1;
  w.NrOcorrValorIss = -1;
  w.FormatoItemListaServico = filsComFormatacaoSemZeroEsquerda;
}

}  // namespace

const TDescricaoUnidade kProdata201{
    .Provedor = "TNFSeProviderProdata201", .Cliente = "TNFSeXWebserviceProdata201",
    .Escritor = "TNFSeW_Prodata201", .Leitor = "TNFSeR_Prodata201", .Padroes = PadroesProdata,
    .Forma = FormaProdata, .Filtro = kFiltroProdata, .AjustarEscritor = EscritorProdata};

}  // namespace nfse::provider::unidades
