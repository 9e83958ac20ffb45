// Lexsom: the version 1 messages, the batch and the cancellation signed, no client certificate on the
// connection; each message as markup inside "xml" under an operation element of the system's own names
// that declares the .NET default namespace, each answer under the operation's Result.
#include "nfse/provider/abrasf/UnidadeDeclarativaV1.h"

#include "nfse/provider/core/ProviderManager.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

// Shared by both entries of NameSpace and both of BaseAcao in kFormaLexsom, so the operation's
// namespace and the base of its SOAPAction change together. The closing slash belongs to the
// value: the Acao names in the table carry none of their own.
constexpr std::string_view kNameSpaceLexsom = "http://tempuri.org/";

// The names follow no rule that could derive one from another: the send is "RecebeLoteRPS" but its
// answer is "EnviarLoteRpsResposta", and the note query is "ConsultaNFSE", without the "r" of the
// other queries. Intermediaria must stay equal to Elemento plus "Result". A seventh row needs the
// array size raised, while a row too few still compiles and leaves a default-filled entry.
constexpr std::array<TOperacaoUnidade, 6> kOperacoesLexsom{{
    {.Servico = TServicoWS::Recepcionar, .Elemento = "RecebeLoteRPS", .Acao = "RecebeLoteRPS",
     .Resposta = "EnviarLoteRpsResposta", .Intermediaria = "RecebeLoteRPSResult", .DadosComoMarcacao = true},
    {.Servico = TServicoWS::ConsultarLote, .Elemento = "ConsultarLoteRPS", .Acao = "ConsultarLoteRPS",
     .Resposta = "ConsultarLoteRpsResposta", .Intermediaria = "ConsultarLoteRPSResult", .DadosComoMarcacao = true},
    {.Servico = TServicoWS::ConsultarSituacao, .Elemento = "ConsultarSituacaoLoteRPS",
     .Acao = "ConsultarSituacaoLoteRPS", .Resposta = "ConsultarSituacaoLoteRpsResposta",
     .Intermediaria = "ConsultarSituacaoLoteRPSResult", .DadosComoMarcacao = true},
    {.Servico = TServicoWS::ConsultarNFSePorRps, .Elemento = "ConsultarNFSEPorRPS", .Acao = "ConsultarNFSEPorRPS",
     .Resposta = "ConsultarNfseRpsResposta", .Intermediaria = "ConsultarNFSEPorRPSResult", .DadosComoMarcacao = true},
    {.Servico = TServicoWS::ConsultarNFSe, .Elemento = "ConsultaNFSE", .Acao = "ConsultaNFSE",
     .Resposta = "ConsultarNfseResposta", .Intermediaria = "ConsultaNFSEResult", .DadosComoMarcacao = true},
    {.Servico = TServicoWS::Cancelar, .Elemento = "CancelamentoNFSE", .Acao = "CancelamentoNFSE",
     .Resposta = "CancelarNfseResposta", .Intermediaria = "CancelamentoNFSEResult", .DadosComoMarcacao = true},
}};

// TagRetorno stays empty because each row names its own wrapper in Intermediaria.
const TFormaEnvio kFormaLexsom{.Forma = TFormaCorpo::MensagemEscapada,
                               .TagRetorno = {},
                               .Operacoes = kOperacoesLexsom,
                               .Prefixo = {},
                               .NameSpace = {kNameSpaceLexsom, kNameSpaceLexsom},
                               .BaseAcao = {kNameSpaceLexsom, kNameSpaceLexsom},
                               .ElementoDados = "xml"};

}  // namespace

const TDescricaoUnidadeV1 kLexsom{
    .Unidade = {.Provedor = "TNFSeProviderLexsom",
                .Cliente = "TNFSeXWebserviceLexsom",
                .Escritor = "TNFSeW_Lexsom",
                .Leitor = "TNFSeR_Lexsom",
                .Padroes =
                    [](TNFSeXProvider& p, TEstadoUnidade&) {
                      // This concerns the connection alone; the batch and the cancellation are
                      // still set to be signed below.
                      p.GetConfigGeral().UseCertificateHTTP = false;
                      p.GetConfigGeral().Identificador = "id";
                      // Rps is not touched here, so signing of the single RPS keeps the setting it
                      // already had.
                      p.GetConfigAssinar().LoteRps = p.GetConfigAssinar().CancelarNFSe = true;
                    },
                .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaLexsom; },
                .Filtro = {}},
    .AjustarEscritor = [](TNFSeW_ABRASFv1& w) { w.FormatoItemListaServico = filsComFormatacaoSemZeroEsquerda; },
};

// Has to run before the provider is asked for by name. The factory captures nothing: it refers to
// kLexsom, which has static storage and so is still there whenever a provider is created.
void RegistrarLexsom() {
  TNFSeXProviderManager::RegistrarFabrica(kLexsom.Unidade.Provedor, [](dfe::TMotorDFe& o) -> INFSeXProviderRef {
    return TNFSeXProvider::Criar<TProvedorDeclarativoAbrasfV1>(&o, kLexsom);
  });
}

}  // namespace nfse::provider::unidades
