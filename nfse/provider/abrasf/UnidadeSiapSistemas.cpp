// SiapSistemas: ABRASF v2 with a 2.03 header, every operation a ".Execute" element of the namespace the
// municipality's alias names (its `AliasCidade` followed by "RPS"), the header and the message as markup
// inside it; SOAPActions of that namespace followed by "action/". Its batch is its own: the issuer's CNPJ,
// an Id and the version as elements, none as attributes. Nothing signed, no schema check.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSeRespostas.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "platform/text/Texto.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

constexpr std::array<TOperacaoUnidade, 5> kOperacoesSiap{{
    {.Servico = Recepcionar, .Elemento = "nfse:RecepcionarLoteRps.Execute", .Acao = "ARECEPCIONARLOTERPS.Execute",
     .Resposta = "Enviarloterpsresposta"},
    {.Servico = RecepcionarSincrono, .Elemento = "nfse:RecepcionarLoteRpsSincrono.Execute",
     .Acao = "ARECEPCIONARLOTERPSSINCRONO.Execute", .Resposta = "Enviarloterpssincronoresposta"},
    {.Servico = GerarNFSe, .Elemento = "nfse:GerarNfse.Execute", .Acao = "AGERARNFSE.Execute",
     .Resposta = "Gerarnfseresposta"},
    {.Servico = ConsultarLote, .Elemento = "nfse:ConsultarLoteRps.Execute", .Acao = "ACONSULTARLOTERPS.Execute",
     .Resposta = "Consultarloterpsresposta"},
    {.Servico = Cancelar, .Elemento = "nfse:CancelarNfse.Execute", .Acao = "ACANCELARNFSE.Execute",
     .Resposta = "Cancelarnfseresposta"},
}};

const TFormaEnvio& FormaSiap(const TEstadoUnidade&) {
  static const TFormaEnvio forma{.Forma = TFormaCorpo::Marcacao, .TagRetorno = "", .Operacoes = kOperacoesSiap,
                                 .SoResposta = true, .CabecalhoNaMarcacao = true, .AcaoAposNameSpace = "action/"};
  return forma;
}

// Without the alias the namespace is "RPS" alone and the call is made: the municipal service decides. The
// alias goes into an XML attribute, so its characters that would end it are escaped.
std::string NameSpaceSiap(TMotorNFSeX& c, int) {
  const auto& p = c.Provider();
  const std::string alias = p ? p->ConfigGeral().Params().ValorParametro("AliasCidade") : std::string();
  return qv::text::EscapaHtml(alias) + "RPS";
}

void PadroesSiap(TNFSeXProvider& p, TEstadoUnidade&) {
  auto& g = p.GetConfigGeral();
  g.ConsultaNFSe = false;
  auto& s = g.ServicosDisponibilizados();
  s.ConsultarRps = s.ConsultarFaixaNfse = s.ConsultarServicoPrestado = s.ConsultarServicoTomado = s.SubstituirNfse =
      false;
  p.GetConfigAssinar().IncluirURI = false;
  p.GetConfigWebServices().AtribVerLote.clear();
  auto& m = p.GetConfigMsgDados();
  m.LoteRps.DocElemento = "nfse:Enviarloterpsenvio";
  m.ConsultarLote.DocElemento = "nfse:Consultarloterpsenvio";
  m.CancelarNFSe.DocElemento = "nfse:Cancelarnfseenvio";
  m.GerarNFSe.DocElemento = "nfse:Gerarnfseenvio";
  m.LoteRpsSincrono.DocElemento = "nfse:Enviarloterpssincronoenvio";
  // One version in every message: the header's and the batch's are the system's 2.03.
  auto& ws = p.GetConfigWebServices();
  ws.VersaoDados = "2.03";
  ws.VersaoAtrib = "2.03";
  m.DadosCabecalho = "<nfse:Cabecalho xmlns=\"" + NameSpaceAbrasfV2() + "\"><Versao>1.0</Versao><versaoDados>" +
                     ws.VersaoDados + "</versaoDados></nfse:Cabecalho>";
  p.GetConfigSchemas().Validar = false;
}

void EscritorSiap(TNFSeW_ABRASFv2& w) {
  w.FormatoAliq = XmlBase::TTipoCampo::tcDe2;
  w.FormatoEmissao = w.FormatoCompetencia = XmlBase::TTipoCampo::tcDat;
  w.NrOcorrCodigoPaisServico = -1;
  w.NrOcorrID = 1;
  w.NrOcorrRegimeEspecialTributacao = -1;
  w.TagTomador = "TomadorServico";
}

class TNFSeProviderSiapSistemas203 : public TProvedorDeclarativoAbrasfV2 {
 public:
  using TProvedorDeclarativoAbrasfV2::TProvedorDeclarativoAbrasfV2;

 protected:
  // The batch with the issuer, its Id and its version as elements; every other sending mode, the test one
  // included, the RPS straight inside the envelope element.
  void EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& p) override {
    const std::string& P = p.Prefixo;
    const std::string& T = p.Prefixo2;
    if (Response.ModoEnvio != meLoteAssincrono && Response.ModoEnvio != meLoteSincrono) {
      Response.ArquivoEnvio = NoElementoDeEnvio(p, p.Xml);
      return;
    }
    const auto& e = Configuracoes().Geral().Emitente;
    const auto campo = [&T](const std::string& nome, const std::string& valor) {
      return "<" + T + nome + ">" + valor + "</" + T + nome + ">";
    };
    Response.ArquivoEnvio = NoElementoDeEnvio(
        p, "<" + P + "LoteRps" + p.NameSpace2 + ">" + campo("NumeroLote", Response.NumeroLote) +
               campo("Cnpj", MontarTagCpfCnpj(e.CNPJ, T)) + MontarTagInscricaoMunicipal(e.InscMun, T) +
               campo("QuantidadeRps", std::to_string(Componente().NotasFiscais().Count())) + campo("ListaRps", p.Xml) +
               campo("Id", "Lote_" + Response.NumeroLote) + campo("Versao", GetConfigWebServices().VersaoDados) + "</" +
               P + "LoteRps>");
  }
};

}  // namespace

const TDescricaoUnidade kSiapSistemas203{
    .Provedor = "TNFSeProviderSiapSistemas203", .Cliente = "TNFSeXWebserviceSiapSistemas203",
    .Escritor = "TNFSeW_SiapSistemas203", .Leitor = "TNFSeR_SiapSistemas203", .Padroes = PadroesSiap,
    .Forma = FormaSiap, .Filtro = {}, .AjustarEscritor = EscritorSiap, .NameSpaceDaChamada = NameSpaceSiap,
    .NovoProvedor = [](dfe::TMotorDFe& o, const TDescricaoUnidade& d) -> INFSeXProviderRef {
      return TNFSeXProvider::Criar<TNFSeProviderSiapSistemas203>(&o, d);
    }};

}  // namespace nfse::provider::unidades
