// Tinus: the version 1 messages, the RPS, batch and cancellation signed, each message as markup inside its
// "tin" operation element, the SOAPAction the namespace followed by "/WSNFSE." and a dotted operation
// name, the answers under the operation's Result. The messages are in the Tinus namespace, which in the
// test environment points to the test host once validated; in version 1.00 every message's root goes as
// "Arg". Version 1.02 is in the ABRASF version 2 schema namespace with "Id" identifiers.
#include "nfse/provider/abrasf/UnidadeDeclarativaV1.h"

#include "nfse/provider/abrasf/NFSeProviderABRASFv2.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/ProviderManager.h"
#include "platform/text/Texto.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

constexpr std::string_view kHostTinus = "http://www.tinus.com.br";
constexpr std::string_view kHostTinusTeste = "http://www2.tinus.com.br";
constexpr std::string_view kNameSpaceTinus = "http://www.tinus.com.br";
constexpr std::string_view kNameSpaceTinusTeste = "http://www2.tinus.com.br";
constexpr std::string_view kAcaoTinus = "http://www.tinus.com.br/WSNFSE.";

constexpr std::array<TOperacaoUnidade, 6> kOperacoesTinus{{
    {TServicoWS::Recepcionar, "nfse:RecepcionarLoteRps", "RecepcionarLoteRps.RecepcionarLoteRps",
     "RecepcionarLoteRpsResult"},
    {TServicoWS::ConsultarLote, "nfse:ConsultarLoteRps", "ConsultarLoteRps.ConsultarLoteRps", "ConsultarLoteRpsResult"},
    {TServicoWS::ConsultarSituacao, "nfse:ConsultarSituacaoLoteRps",
     "ConsultarSituacaoLoteRps.ConsultarSituacaoLoteRps", "ConsultarSituacaoLoteRpsResult"},
    {TServicoWS::ConsultarNFSePorRps, "nfse:ConsultarNfsePorRps", "ConsultarNfsePorRps.ConsultarNfsePorRps",
     "ConsultarNfsePorRpsResult"},
    {TServicoWS::ConsultarNFSe, "nfse:ConsultarNfse", "ConsultarNfse.ConsultarNfse", "ConsultarNfseResult"},
    {TServicoWS::Cancelar, "nfse:CancelarNfse", "CancelarNfse.CancelarNfse", "CancelarNfseResult"},
}};

const TFormaEnvio kFormaTinus{.Forma = TFormaCorpo::Marcacao,
                              .TagRetorno = {},
                              .Operacoes = kOperacoesTinus,
                              .Prefixo = "tin",
                              .NameSpace = {kNameSpaceTinus, kNameSpaceTinusTeste},
                              .BaseAcao = {kAcaoTinus, kAcaoTinus},
                              .SoResposta = true};

// Version 1.02: the envelope and the SOAPAction base in the ABRASF version 2 schema namespace.
const TFormaEnvio& FormaTinus102() {
  static const std::string ns = NameSpaceAbrasfV2();
  static const std::string acao = ns + "/WSNFSE.";
  static const TFormaEnvio f{.Forma = TFormaCorpo::Marcacao,
                             .TagRetorno = {},
                             .Operacoes = kOperacoesTinus,
                             .Prefixo = "tin",
                             .NameSpace = {ns, ns},
                             .BaseAcao = {acao, acao},
                             .SoResposta = true};
  return f;
}

// Validation sees the layout's root names; the service gets its own.
void AposValidarTinus(TMotorNFSeX& c, TNFSeWebserviceResponse& Response, TMetodo Metodo) {
  if (c.Configuracoes().Geral().Versao != ve100) return;
  const std::string raiz(RaizDoPedidoV1(Metodo));
  if (!raiz.empty()) qv::text::TrocaTodos(Response.ArquivoEnvio, raiz, "Arg");
}

void PadroesTinus(TNFSeXProvider& p) {
  p.GetConfigGeral().Identificador = "id";
  auto& a = p.GetConfigAssinar();
  a.Rps = a.LoteRps = a.CancelarNFSe = true;
  p.AplicarNameSpaceMensagens(std::string(kNameSpaceTinus));
  p.AplicarSchemaUnico("nfsetinus.xsd");
  p.GetConfigSchemas().Validar = true;
}

void EscritorTinus(TNFSeW_ABRASFv1& w) {
  w.DivAliq100 = true;
  w.NrOcorrAliquota = 0;
  w.NrOcorrValorIss = 1;
}

// A Simples Nacional optant always writes its rate.
void EscritorTinusPelaNota(TNFSeW_ABRASFv1& w, const TNFSe& n) {
  if (n.OptanteSimplesNacional == snSim) w.NrOcorrAliquota = 1;
}

// In the test environment the messages are built in the test host's namespace, so that their signatures
// cover what is sent; validation still sees the production host.
class TProvedorTinus : public TProvedorDeclarativoAbrasfV1 {
 public:
  using TProvedorDeclarativoAbrasfV1::TProvedorDeclarativoAbrasfV1;

 protected:
  void ValidarXmlContraSchema(TNFSeWebserviceResponse& Response, TMetodo AMetodo) override {
    const bool teste = Ambiente() == 2;
    if (teste) qv::text::TrocaTodos(Response.ArquivoEnvio, std::string(kHostTinusTeste), std::string(kHostTinus));
    TProvedorDeclarativoAbrasfV1::ValidarXmlContraSchema(Response, AMetodo);
    if (teste) qv::text::TrocaTodos(Response.ArquivoEnvio, std::string(kHostTinus), std::string(kHostTinusTeste));
  }
#define QV_TINUS_MONTAR(S, R)                                                                          \
  void MontarPedido##S(R& Response) override {                                                        \
    AplicarNameSpaceMensagens(std::string(Ambiente() == 2 ? kNameSpaceTinusTeste : kNameSpaceTinus)); \
    TProvedorDeclarativoAbrasfV1::MontarPedido##S(Response);                                          \
  }
  QV_TINUS_MONTAR(Emite, TNFSeEmiteResponse)
  QV_TINUS_MONTAR(ConsultaSituacao, TNFSeConsultaSituacaoResponse)
  QV_TINUS_MONTAR(ConsultaLoteRps, TNFSeConsultaLoteRpsResponse)
  QV_TINUS_MONTAR(ConsultaNFSeporRps, TNFSeConsultaNFSeporRpsResponse)
  QV_TINUS_MONTAR(ConsultaNFSe, TNFSeConsultaNFSeResponse)
  QV_TINUS_MONTAR(CancelaNFSe, TNFSeCancelaNFSeResponse)
#undef QV_TINUS_MONTAR
};

}  // namespace

const TDescricaoUnidadeV1 kTinus{
    .Unidade = {.Provedor = "TNFSeProviderTinus",
                .Cliente = "TNFSeXWebserviceTinus",
                .Escritor = "TNFSeW_Tinus",
                .Leitor = "TNFSeR_Tinus",
                .Padroes = [](TNFSeXProvider& p, TEstadoUnidade&) { PadroesTinus(p); },
                .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return kFormaTinus; },
                .Filtro = {},
                .AposValidar = AposValidarTinus},
    .AjustarEscritor = EscritorTinus,
    .AjustarEscritorPelaNota = EscritorTinusPelaNota,
};

const TDescricaoUnidadeV1 kTinus102{
    .Unidade = {.Provedor = "TNFSeProviderTinus102",
                .Cliente = "TNFSeXWebserviceTinus",
                .Escritor = "TNFSeW_Tinus",
                .Leitor = "TNFSeR_Tinus",
                .Padroes =
                    [](TNFSeXProvider& p, TEstadoUnidade&) {
                      PadroesTinus(p);
                      p.GetConfigGeral().Identificador = "Id";
                      p.AplicarNameSpaceMensagens(NameSpaceAbrasfV2());
                      p.AplicarSchemaUnico("nfse.xsd");
                    },
                .Forma = [](const TEstadoUnidade&) -> const TFormaEnvio& { return FormaTinus102(); },
                .Filtro = {},
                .AposValidar = AposValidarTinus},
    .AjustarEscritor = EscritorTinus,
    .AjustarEscritorPelaNota = EscritorTinusPelaNota,
};

void RegistrarTinus() {
  TNFSeXProviderManager::RegistrarFabrica(kTinus.Unidade.Provedor, [](dfe::TMotorDFe& o) -> INFSeXProviderRef {
    return TNFSeXProvider::Criar<TProvedorTinus>(&o, kTinus);
  });
  TNFSeXProviderManager::RegistrarFabrica(kTinus102.Unidade.Provedor, [](dfe::TMotorDFe& o) -> INFSeXProviderRef {
    return TNFSeXProvider::Criar<TProvedorDeclarativoAbrasfV1>(&o, kTinus102);
  });
}

}  // namespace nfse::provider::unidades
