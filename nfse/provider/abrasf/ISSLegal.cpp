// ISSLegal: the plain ABRASF v2 pair on version 2.03, the issuer's authorization key in the HTTP
// "Authorization" header of every call (empty when none is configured), nothing signed.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include <array>

namespace nfse::provider::unidades {

namespace {
constexpr std::array kFiltroISSLegal{TPassoFiltro::DecodificarEntidades};
}  // namespace

const TDescricaoUnidade kISSLegal203{
    .Provedor = "TNFSeProviderISSLegal203",
    .Cliente = "TNFSeXWebserviceISSLegal203",
    .Escritor = "TNFSeW_ISSLegal203",
    .Leitor = "TNFSeR_ISSLegal203",
    .Padroes =
        [](TNFSeXProvider& p, TEstadoUnidade&) {
          p.GetConfigGeral().Autenticacao().RequerChaveAutorizacao = true;
          // The service wants the header on every call, so the unit turns it on rather than leave it to a setting.
          p.GetConfigGeral().UseAuthorizationHeader = true;
          p.GetConfigWebServices().AtribVerLote = "versao";
          Versao(p, "2.03");
        },
    .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return FormaAbrasfV2ParEscapado(); },
    .Filtro = kFiltroISSLegal,
};

}  // namespace nfse::provider::unidades
