// ISSSalvador: the version 1 messages, the RPS, batch and cancellation signed, each message whole in CDATA
// under a "tem" element of the .NET default namespace, over one interface per operation; the system has no
// cancellation. Its RPS carry a short Id ("rps" and the number's digits), whole values go without
// decimals, and the batch's receipt comes as a date alone.
#include "nfse/provider/abrasf/UnidadeDeclarativaV1.h"

#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/ProviderManager.h"
#include "platform/text/Texto.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

// Adapts the shared version 1 provider to Salvador through a description and two subclasses, one
// for the provider and one for the RPS writer. The factory registered at the end builds
// TProvedorSalvador around kISSSalvador. When an RPS is to be written, the provider creates a
// TEscritorSalvador and applies the description's writer settings to it. Requests then follow
// kFormaSalvador and the operation table, while a cancellation stops with an error before any
// message exists.
constexpr std::string_view kNameSpaceSalvador = "http://tempuri.org/";

// Acao starts with the interface name and is joined to a base that already ends in a slash. Dados
// differs by row: the batch and its two queries use "tem:loteXML", the two NFS-e queries
// "tem:consultaxml". XML names are case-sensitive, so the spelling matters.
constexpr std::array<TOperacaoUnidade, 5> kOperacoesSalvador{{
    {.Servico = TServicoWS::Recepcionar, .Elemento = "nfse:EnviarLoteRPS", .Acao = "IEnvioLoteRPS/EnviarLoteRPS",
     .Resposta = "EnviarLoteRpsResposta", .Intermediaria = "EnviarLoteRPSResult", .Dados = "tem:loteXML"},
    {.Servico = TServicoWS::ConsultarLote, .Elemento = "nfse:ConsultarLoteRPS",
     .Acao = "IConsultaLoteRPS/ConsultarLoteRPS", .Resposta = "ConsultarLoteRpsResposta",
     .Intermediaria = "ConsultarLoteRPSResult", .Dados = "tem:loteXML"},
    {.Servico = TServicoWS::ConsultarSituacao, .Elemento = "nfse:ConsultarSituacaoLoteRPS",
     .Acao = "IConsultaSituacaoLoteRPS/ConsultarSituacaoLoteRPS", .Resposta = "ConsultarSituacaoLoteRpsResposta",
     .Intermediaria = "ConsultarSituacaoLoteRPSResult", .Dados = "tem:loteXML"},
    {.Servico = TServicoWS::ConsultarNFSePorRps, .Elemento = "nfse:ConsultarNfseRPS",
     .Acao = "IConsultaNfseRPS/ConsultarNfseRPS", .Resposta = "ConsultarNfseRpsResposta",
     .Intermediaria = "ConsultarNfseRPSResult", .Dados = "tem:consultaxml"},
    {.Servico = TServicoWS::ConsultarNFSe, .Elemento = "nfse:ConsultarNfse", .Acao = "IConsultaNfse/ConsultarNfse",
     .Resposta = "ConsultarNfseResposta", .Intermediaria = "ConsultarNfseResult", .Dados = "tem:consultaxml"},
}};

// TagRetorno stays empty because the result element has a different name in each operation; the
// rows give it in Intermediaria.
const TFormaEnvio kFormaSalvador{.Forma = TFormaCorpo::XmlEmCData,
                                 .TagRetorno = {},
                                 .Operacoes = kOperacoesSalvador,
                                 .Prefixo = "tem",
                                 .NameSpace = {kNameSpaceSalvador, kNameSpaceSalvador},
                                 .BaseAcao = {kNameSpaceSalvador, kNameSpaceSalvador}};

class TEscritorSalvador : public TNFSeW_ABRASFv1 {
 public:
  using TNFSeW_ABRASFv1::TNFSeW_ABRASFv1;
  // The option is set on every call, just before the base class writes, so it holds whatever was
  // configured on the writer earlier.
  bool GerarXml() override {
    Opcoes().SuprimirDecimais = true;
    return TNFSeW_ABRASFv1::GerarXml();
  }

 protected:
  // Only the digits of the number are kept and the series plays no part: "00-123" gives
  // "rps00123".
  void MontarIdRps() override { NFSe.InfID.ID = "rps" + qv::text::SoDigitos(NFSe.IdentificacaoRps.Numero); }
};

class TProvedorSalvador : public TProvedorDeclarativoAbrasfV1 {
 public:
  using TProvedorDeclarativoAbrasfV1::TProvedorDeclarativoAbrasfV1;

 protected:
  // The base runs first, so the date format set afterwards is the one that remains.
  void DefinirPadroes() override {
    TProvedorDeclarativoAbrasfV1::DefinirPadroes();
    FpFormatoDataRecebimento = XmlBase::TTipoCampo::tcDatVcto;
  }
  // This override creates the writer itself instead of calling the base, so it also has to apply
  // AjustarEscritor; without that step the settings in kISSSalvador would not reach the writer.
  // The caller owns the result.
  std::unique_ptr<TNFSeWClass> NovoEscritorXml(TNFSe& aNFSe) override {
    auto w = std::make_unique<TEscritorSalvador>(*this, aNFSe);
    // An empty std::function throws when called, hence the test.
    if (Descricao().AjustarEscritor) Descricao().AjustarEscritor(*w);
    return w;
  }
  // The system has no cancellation: nothing is built or sent.
  void MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override {
    // The caller learns of the refusal from this entry in Response, as no exception is thrown
    // here.
    AdicionarErro(Response, "X001");
    // The base build is skipped, so the component is returned to idle here.
    Componente().SetStatus(stNFSeIdle);
  }
};

}  // namespace

const TDescricaoUnidadeV1 kISSSalvador{
    .Unidade = {.Provedor = "TNFSeProviderISSSalvador",
                .Cliente = "TNFSeXWebserviceISSSalvador",
                .Escritor = "TNFSeW_ISSSalvador",
                .Leitor = "TNFSeR_ISSSalvador",
                .Padroes =
                    [](TNFSeXProvider& p, TEstadoUnidade&) {
                      p.GetConfigGeral().Identificador = "id";
                      // Agrees with the operation table, which has no cancellation row, and with
                      // the override that refuses the request.
                      p.GetConfigGeral().ServicosDisponibilizados().CancelarNfse = false;
                      auto& a = p.GetConfigAssinar();
                      // The queries are not in this chain and keep their earlier setting.
                      a.Rps = a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = true;
                    },
                .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaSalvador; },
                .Filtro = {},
                .FiltroProprio = DecodificadoEmUtf8},
    .AjustarEscritor =
        [](TNFSeW_ABRASFv1& w) {
          w.FormatoItemListaServico = filsSemFormatacao;
          w.DivAliq100 = true;
          // The chain gives all nine fields the value 1. The INSS field, which Recife also sets,
          // is absent and keeps the writer's own value.
          w.NrOcorrValorDeducoes = w.NrOcorrValorPis = w.NrOcorrValorCofins = w.NrOcorrValorIr = w.NrOcorrValorCsll =
              w.NrOcorrValorISSRetido_1 = w.NrOcorrOutrasRet = w.NrOcorrDescIncond = w.NrOcorrDescCond = 1;
        },
};

void RegistrarISSSalvador() {
  TNFSeXProviderManager::RegistrarFabrica(kISSSalvador.Unidade.Provedor,
                                              [](dfe::TMotorDFe& o) -> INFSeXProviderRef {
                                                // The subclass has to be named here: with
                                                // TProvedorDeclarativoAbrasfV1 the description would
                                                // still apply, but the Salvador writer, date format
                                                // and cancellation refusal would not.
                                                return TNFSeXProvider::Criar<TProvedorSalvador>(&o, kISSSalvador);
                                              });
}

}  // namespace nfse::provider::unidades
