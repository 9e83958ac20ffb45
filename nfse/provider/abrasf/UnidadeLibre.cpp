// Libre: ABRASF v2 messages at 2.04 in the ABRASF v1 namespace, asynchronous batches only, nothing signed,
// no identifier or version attributes; the message escaped in an "xml" element of operations in the
// namespace the municipality's registry gives, no SOAPAction. A refused batch comes back in an element of the
// system's own, read as the batch's message list.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "nfse/provider/abrasf/NFSeProviderABRASFv1.h"
#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/NFSeRespostas.h"
#include "platform/text/Regex.h"
#include "platform/text/Texto.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

constexpr std::array<TOperacaoUnidade, 8> kOperacoesLibre{{
    {Recepcionar, "nfse:RecepcionarLoteRps", "", "EnviarLoteRpsResposta"},
    {ConsultarLote, "nfse:ConsultarLoteRps", "", "ConsultarLoteRpsResposta"},
    {ConsultarNFSePorFaixa, "nfse:ConsultarNfsePorFaixa", "", "ConsultarNfseFaixaResposta"},
    {ConsultarNFSePorRps, "nfse:ConsultarNfsePorRps", "", "ConsultarNfseRpsResposta"},
    {ConsultarNFSeServicoPrestado, "nfse:ConsultarNfseServicoPrestado", "", "ConsultarNfseServicoPrestadoResposta"},
    {ConsultarNFSeServicoTomado, "nfse:ConsultarNfseServicoTomado", "", "ConsultarNfseServicoTomadoResposta"},
    {Cancelar, "nfse:CancelarNfse", "", "CancelarNfseResposta"},
    {SubstituirNFSe, "nfse:SubstituirNfse", "", "SubstituirNfseResposta"},
}};

const TFormaEnvio& FormaLibre(const TEstadoUnidade&) {
  static const TFormaEnvio forma{.Forma = TFormaCorpo::MensagemEscapada, .TagRetorno = "return",
                                 .Operacoes = kOperacoesLibre, .DoCadastro = true, .ElementoDados = "xml"};
  return forma;
}

constexpr std::array kFiltroLibre{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao};

// A refused batch is found by the batch's response tag.
std::string FiltroLibre(std::string xml) {
  qv::text::TrocaTodos(xml, "ErroWebServiceResposta", "EnviarLoteRpsResposta");
  return xml;
}

void PadroesLibre(TNFSeXProvider& p, TEstadoUnidade&) {
  auto& g = p.GetConfigGeral();
  g.ConsultaPorFaixaPreencherNumNfseFinal = true;
  g.ModoEnvio = meLoteAssincrono;
  g.Identificador.clear();
  g.ServicosDisponibilizados().EnviarLoteSincrono = g.ServicosDisponibilizados().EnviarUnitario = false;
  p.GetConfigWebServices().AtribVerLote.clear();
  p.GetConfigMsgDados().GerarPrestadorLoteRps = true;
  p.AplicarNameSpaceMensagens(NameSpaceAbrasfV1());
}

void EscritorLibre(TNFSeW_ABRASFv2& w) {
  w.TagTomador = "TomadorServico";
  w.FormatoAliq = XmlBase::TTipoCampo::tcDe2;
  w.NrOcorrCodigoPaisTomador = -1;
}

// The text of an element, its tag in any case and with or without a prefix; empty without it.
std::string TextoDoElemento(const std::string& xml, const char* nome) {
  const qv::text::Regex r(
      std::string("<([A-Za-z0-9_]+:)?") + nome + "(\\s[^>]*)?>([^<]*)</([A-Za-z0-9_]+:)?" + nome + ">", true);
  const auto m = r.Procura(xml);
  return m ? m->Str(3) : std::string();
}

class TNFSeProviderLibre204 : public TProvedorDeclarativoAbrasfV2 {
 public:
  using TProvedorDeclarativoAbrasfV2::TProvedorDeclarativoAbrasfV2;

 protected:
  // The system's own refusal as the layout's message list, its texts escaped again.
  void LerRespostaEmite(TNFSeEmiteResponse& Response) override {
    std::string& r = Response.ArquivoRetorno;
    // The empty list as the reply wrote it or as the engine handed it on.
    if (r.find("CodigoErro") != std::string::npos &&
        (r.find("<ListaMensagemRetorno></ListaMensagemRetorno>") != std::string::npos ||
         r.find("<ListaMensagemRetorno/>") != std::string::npos))
      r = "<EnviarLoteRpsResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>" +
          qv::text::EscapaHtml(DecodificarEntidades(TextoDoElemento(r, "CodigoErro"))) + "</Codigo><Mensagem>" +
          qv::text::EscapaHtml(DecodificarEntidades(TextoDoElemento(r, "MensagemErro"))) +
          "</Mensagem><Correcao></Correcao></MensagemRetorno></ListaMensagemRetorno></EnviarLoteRpsResposta>";
    TProvedorDeclarativoAbrasfV2::LerRespostaEmite(Response);
  }
};

}  // namespace

const TDescricaoUnidade kLibre204{
    .Provedor = "TNFSeProviderLibre204", .Cliente = "TNFSeXWebserviceLibre204", .Escritor = "TNFSeW_Libre204",
    .Leitor = "TNFSeR_Libre204", .Padroes = PadroesLibre, .Forma = FormaLibre, .Filtro = kFiltroLibre,
    .AjustarEscritor = EscritorLibre, .FiltroProprio = FiltroLibre,
    .NovoProvedor = [](dfe::TMotorDFe& o, const TDescricaoUnidade& d) -> INFSeXProviderRef {
      return TNFSeXProvider::Criar<TNFSeProviderLibre204>(&o, d);
    }};

}  // namespace nfse::provider::unidades
