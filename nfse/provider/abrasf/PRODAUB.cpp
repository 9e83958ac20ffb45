// PRODAUB: the plain ABRASF v2 pair under "…Request" wrappers on version 2.04, the provider named in the batch
// as a Prestador group, the RPS, batch, single RPS and cancellation signed, and identifiers of its own on the
// declaration, the cancellation request and each signature. No municipality of the registry names it: a
// configuration that does supplies the addresses.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "fiscal/engine/DFeUtil.h"
#include "nfse/provider/core/ConfigProvedor.h"
#include "platform/text/Texto.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

constexpr std::array kFiltroPRODAUB{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao,
                                    TPassoFiltro::RemoverPrefixosDesnecessarios};

std::string IdDeclaracaoPRODAUB(IZIRoNFSeXProvider& p, const TNFSe& n) {
  const auto& id = n.IdentificacaoRps;
  return "ID_" + qv::text::SoDigitos(id.Numero) + id.Serie + p.TipoRPSToStr(id.Tipo);
}

std::string IdCancelamentoPRODAUB(TZIRoNFSeXProvider& p, const std::string& NumeroNFSe) {
  const auto& nome = p.GetConfigGeral().Identificador;
  if (nome.empty()) return {};
  return " " + nome + "=\"ID_PEDIDO_CANCELAMENTO_" + NumeroNFSe + "\"";
}

// The signature takes the signed element's identifier without its first prefix: "ID_15A1" signs as
// "ID_ASSINATURA_15A1", "ID_PEDIDO_CANCELAMENTO_9" as "ID_ASSINATURA_PEDIDO_CANCELAMENTO_9".
std::string IdAssinaturaPRODAUB(TZIRoNFSeXProvider& p, const std::string& Xml, const std::string& DocElemento,
                                const std::string& IdAttr) {
  const auto& valor = p.GetConfigAssinar().IdSignatureValue;
  if (valor.empty()) return {};
  const std::string uri = ZIRoDFeUtil::ExtraiURI(Xml, DocElemento, IdAttr);
  const auto sublinhado = uri.find('_');
  return " Id=\"" + valor + (sublinhado == std::string::npos ? uri : uri.substr(sublinhado + 1)) + "\"";
}

}  // namespace

const TDescricaoUnidade kPRODAUB204{
    .Provedor = "TZIRoNFSeProviderPRODAUB204",
    .Cliente = "TZIRoNFSeXWebservicePRODAUB204",
    .Escritor = "TNFSeW_PRODAUB204",
    .Leitor = "TNFSeR_PRODAUB204",
    .Padroes =
        [](TZIRoNFSeXProvider& p, TEstadoUnidade&) {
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

}  // namespace nfse::provider::unidades
