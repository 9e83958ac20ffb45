// Siam: the ABRASF v2 message escaped whole ("&" too, so that a text with one arrives as written) alone in
// tem:param inside the operation element of its .NET service (operations under the INfse interface), answers
// as markup under return and outputXML. Three services, the messages in the system's own namespace, nothing
// signed and no client certificate.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "nfse/provider/core/ConfigProvedor.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

constexpr std::string_view kServicoSiam = "http://tempuri.org/";
constexpr std::string_view kAcaoSiam = "http://tempuri.org/INfse/";
// The namespace of the system's own schema, which every message declares.
constexpr std::string_view kEsquemaSiam = "http://www.siam.com.br/nfse.xsd";

constexpr std::array<TOperacaoUnidade, 3> kOperacoesSiam{{
    {.Servico = RecepcionarSincrono, .Elemento = "nfse:EnviarLoteRpsSincronoEnvio", .Acao = "EnviarLoteRpsSincronoEnvio",
     .Resposta = "EnviarLoteRpsSincronoResposta", .Intermediaria = "outputXML"},
    {.Servico = ConsultarLote, .Elemento = "nfse:ConsultarLoteRpsEnvio", .Acao = "ConsultarLoteRpsEnvio",
     .Resposta = "ConsultarLoteRpsResposta", .Intermediaria = "outputXML"},
    {.Servico = Cancelar, .Elemento = "nfse:CancelarNfseEnvio", .Acao = "CancelarNfseEnvio",
     .Resposta = "CancelarNfseResposta", .Intermediaria = "outputXML"},
}};

const TFormaEnvio& FormaSiam(const TEstadoUnidade&) {
  static const TFormaEnvio forma{.Forma = TFormaCorpo::MensagemEscapada, .TagRetorno = "return",
                                 .Operacoes = kOperacoesSiam, .Prefixo = "tem",
                                 .NameSpace = {kServicoSiam, kServicoSiam}, .BaseAcao = {kAcaoSiam, kAcaoSiam},
                                 .ElementoDados = "tem:param"};
  return forma;
}

void PadroesSiam(TNFSeXProvider& p, TEstadoUnidade&) {
  auto& g = p.GetConfigGeral();
  g.UseCertificateHTTP = false;
  auto& s = g.ServicosDisponibilizados();
  s.EnviarLoteAssincrono = s.EnviarUnitario = s.ConsultarRps = s.ConsultarFaixaNfse = s.ConsultarServicoPrestado =
      s.ConsultarServicoTomado = s.SubstituirNfse = false;
  p.AplicarNameSpaceMensagens(std::string(kEsquemaSiam));
}

}  // namespace

const TDescricaoUnidade kSiam200{
    .Provedor = "TNFSeProviderSiam200", .Cliente = "TNFSeXWebserviceSiam200", .Escritor = "TNFSeW_Siam200",
    .Leitor = "TNFSeR_Siam200", .Padroes = PadroesSiam, .Forma = FormaSiam, .Filtro = {}};

}  // namespace nfse::provider::unidades
