// ISSJoinville: Joinville's ABRASF v2 at 2.04, by asynchronous batches only, with four services: the batch
// reception, the batch query, the query by RPS and the cancellation. The signed message is the SOAP body
// itself, no operation element, no escaping, no header; every namespace and SOAPAction is the
// environment's own, and so is the folder of its schemas. The batch query's answer is read by a reader of
// its own, which gives the batch its situation.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "engines/core/comp/XmlBase.h"
#include "nfse/provider/abrasf/LeituraDaUnidade.h"
#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSeRespostas.h"
#include "nfse/provider/core/NotasFiscais.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;
using abrasf::Filho;
using abrasf::TextoDe;
using No = dfe::TXmlNode;

// The system's schema namespaces and service URIs, by environment.
constexpr TFormaEnvio::TPorAmbiente kEsquemaISSJoinville{"http://nfemws.joinville.sc.gov.br",
                                                         "http://nfemwshomologacao.joinville.sc.gov.br"};
constexpr TFormaEnvio::TPorAmbiente kServicoISSJoinville{"http://nfemws.joinville.sc.gov.br/",
                                                         "http://nfemwshomologacao.joinville.sc.gov.br/"};

// The SOAPAction is the service URI followed by the request's root.
constexpr std::array<TOperacaoUnidade, 4> kOperacoesISSJoinville{{
    {Recepcionar, "EnviarLoteRpsEnvio", "EnviarLoteRpsEnvio", "EnviarLoteRpsResposta"},
    {ConsultarLote, "ConsultarLoteRpsEnvio", "ConsultarLoteRpsEnvio", "ConsultarLoteRpsResposta"},
    {ConsultarNFSePorRps, "ConsultarNfseRpsEnvio", "ConsultarNfseRpsEnvio", "ConsultarNfseRpsResposta"},
    {Cancelar, "CancelarNfseEnvio", "CancelarNfseEnvio", "CancelarNfseResposta"},
}};

const TFormaEnvio& FormaISSJoinville(const TEstadoUnidade&) {
  static const TFormaEnvio forma{.Forma = TFormaCorpo::Direto, .TagRetorno = {}, .Operacoes = kOperacoesISSJoinville,
                                 .Prefixo = {}, .NameSpace = kServicoISSJoinville, .BaseAcao = kServicoISSJoinville,
                                 .NameSpacePadraoNoEnvelope = true, .SoResposta = true};
  return forma;
}

constexpr std::array kFiltroISSJoinville{TPassoFiltro::RemoverPrefixosDesnecessarios};

bool EmProducao(TNFSeXProvider& p) {
  return p.GetConfigGeral().Ambiente != XmlBase::TTipoAmbiente::taHomologacao;
}

void PadroesISSJoinville(TNFSeXProvider& p, TEstadoUnidade&) {
  auto& g = p.GetConfigGeral();
  g.QuebradeLinha = "\\n";
  g.ModoEnvio = meLoteAssincrono;
  g.ConsultaNFSe = false;
  auto& s = g.ServicosDisponibilizados();
  s.EnviarLoteSincrono = s.EnviarUnitario = s.ConsultarFaixaNfse = s.ConsultarServicoPrestado =
      s.ConsultarServicoTomado = s.SubstituirNfse = false;
  auto& a = p.GetConfigAssinar();
  a.Rps = a.LoteRps = a.CancelarNFSe = true;
  auto& ws = p.GetConfigWebServices();
  ws.VersaoDados = ws.VersaoAtrib = "2.04";
  // The messages' namespace follows the environment the defaults are set in.
  p.AplicarNameSpaceMensagens(std::string(EmProducao(p) ? kEsquemaISSJoinville.Producao : kEsquemaISSJoinville.Homologacao));
  p.GetConfigMsgDados().GerarPrestadorLoteRps = true;
  p.AplicarSchemaUnico("nfse_v2-04.xsd");
}

// The schemas of each environment in a folder of their own, read at each call.
std::string PastaISSJoinville(TNFSeXProvider& p, const std::string& pasta) {
  const std::string base = pasta.empty() || pasta.back() == '/' ? pasta : pasta + '/';
  return base + (EmProducao(p) ? "Producao/" : "Homologacao/");
}

void EscritorISSJoinville(TNFSeW_ABRASFv2& w) {
  w.FormatoItemListaServico = filsComFormatacaoSemZeroEsquerda;
  w.FormatoAliq = XmlBase::TTipoCampo::tcDe2;
  w.NrOcorrCodigoPaisServico = w.NrOcorrCodigoPaisTomador = -1;
  w.TagTomador = "TomadorServico";
  w.GerarIDRps = true;
}

class TNFSeProviderISSJoinville204 : public TProvedorDeclarativoAbrasfV2 {
 public:
  using TProvedorDeclarativoAbrasfV2::TProvedorDeclarativoAbrasfV2;

 protected:
  // The batch's situation: "3" once an answer came, the answer's own, "4" once its notes are kept.
  void LerRespostaConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override {
    if (!Response.ArquivoRetorno.empty()) Response.Situacao = "3";
    LerRespostaDaUnidade(*this, Response, [&](No* R) {
      ColetarMensagens(R, Response, "ListaMensagemRetornoLote", "MensagemRetornoLote");
      Response.Situacao = TextoDe(R, "Situacao");
      No* lista = Filho(R, "ListaNfse");
      if (!lista) return AdicionarErro(Response, "X202");
      ColetarMensagens(lista, Response, "ListaMensagemRetorno", "MensagemRetorno");
      const auto comps = lista->Childrens().FindAllAnyNs("CompNfse");
      if (comps.empty()) return AdicionarErro(Response, "X203");
      for (No* c : comps) {
        No* nfse = Filho(c, "Nfse");
        No* inf = Filho(nfse, "InfNfse");
        // A note that cannot be matched to its RPS is told, not passed over.
        if (!inf) return AdicionarErro(Response, "X999", nfse ? "Nfse sem o elemento InfNfse" : "CompNfse sem o elemento Nfse");
        auto& nota = GuardarXmlNotaRetornada(Componente().NotasFiscais().FindByRps(TextoDe(inf, "NumeroRps")), c->OuterXml());
        GravarArquivoNota(nota);
        Response.Situacao = "4";
      }
    });
  }
};

}  // namespace

const TDescricaoUnidade kISSJoinville204{
    .Provedor = "TNFSeProviderISSJoinville204", .Cliente = "TNFSeXWebserviceISSJoinville204",
    .Escritor = "TNFSeW_ISSJoinville204", .Leitor = "TNFSeR_ISSJoinville204", .Padroes = PadroesISSJoinville,
    .Forma = FormaISSJoinville, .Filtro = kFiltroISSJoinville, .AjustarEscritor = EscritorISSJoinville,
    .PastaEsquemas = PastaISSJoinville,
    .NovoProvedor = [](dfe::TMotorDFe& o, const TDescricaoUnidade& d) -> INFSeXProviderRef {
      return TNFSeXProvider::Criar<TNFSeProviderISSJoinville204>(&o, d);
    }};

}  // namespace nfse::provider::unidades
