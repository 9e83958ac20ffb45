// fintelISS's municipal system: ABRASF v2 in its own web-service dialect. Each operation element goes
// under "web" without the "Request" suffix and holds the escaped header and message as web:cabecalho and
// web:xml; the answers come under the operation's Result. The 2.00 layout announces 2.02 as its version,
// signs the RPS, the batch and the cancellation, and validates against one schema file in each
// municipality's own folder. The 2.02 layout writes its messages in the municipality's production namespace
// and lists the note's services one by one, each with its own values, closing with the note's totals.
// Answers lose their nil markers before they are read.
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeXProvider.h"
#include "platform/text/Regex.h"
#include "platform/text/Texto.h"

#include <array>

namespace nfse::provider::unidades {

namespace {

using enum TServicoWS;

// The system's web-service namespace, also the stem of every SOAPAction.
constexpr std::string_view kServicofintelISS = "http://www.fintel.com.br/WebService";

constexpr std::array<TOperacaoUnidade, 10> kOperacoesfintelISS{{
    {Recepcionar, "nfse:RecepcionarLoteRps", "/RecepcionarLoteRps", "EnviarLoteRpsResposta", "RecepcionarLoteRpsResult"},
    {RecepcionarSincrono, "nfse:RecepcionarLoteRpsSincrono", "/RecepcionarLoteRpsSincrono",
     "EnviarLoteRpsSincronoResposta", "RecepcionarLoteRpsSincronoResult"},
    {GerarNFSe, "nfse:GerarNfse", "/GerarNfse", "GerarNfseResposta", "GerarNfseResult"},
    {ConsultarLote, "nfse:ConsultarLoteRps", "/ConsultarLoteRps", "ConsultarLoteRpsResposta", "ConsultarLoteRpsResult"},
    {ConsultarNFSePorFaixa, "nfse:ConsultarNfseFaixa", "/ConsultarNfseFaixa", "ConsultarNfseFaixaResposta",
     "ConsultarNfseFaixaResult"},
    {ConsultarNFSePorRps, "nfse:ConsultarNfsePorRps", "/ConsultarNfsePorRps", "ConsultarNfseRpsResposta",
     "ConsultarNfsePorRpsResult"},
    {ConsultarNFSeServicoPrestado, "nfse:ConsultarNfseServicoPrestado", "/ConsultarNfseServicoPrestado",
     "ConsultarNfseServicoPrestadoResposta", "ConsultarNfseServicoPrestadoResult"},
    {ConsultarNFSeServicoTomado, "nfse:ConsultarNfseServicoTomado", "/ConsultarNfseServicoTomado",
     "ConsultarNfseServicoTomadoResposta", "ConsultarNfseServicoTomadoResult"},
    {Cancelar, "nfse:CancelarNfse", "/CancelarNfse", "CancelarNfseResposta", "CancelarNfseResult"},
    {SubstituirNFSe, "nfse:SubstituirNfse", "/SubstituirNfse", "SubstituirNfseResposta", "SubstituirNfseResult"},
}};

constexpr std::array kFiltrofintelISS{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao};

const TFormaEnvio& FormafintelISS(const TEstadoUnidade&) {
  static const TFormaEnvio forma{.Forma = TFormaCorpo::ParEscapado, .TagRetorno = {}, .Operacoes = kOperacoesfintelISS,
                                 .Prefixo = "web", .NameSpace = {kServicofintelISS, kServicofintelISS},
                                 .BaseAcao = {kServicofintelISS, kServicofintelISS}, .PrefixoPar = "web:",
                                 .CabecalhoDoPar = "cabecalho", .DadosDoPar = "xml"};
  return forma;
}

void PadroesfintelISS200(TNFSeXProvider& p, TEstadoUnidade&) {
  auto& a = p.GetConfigAssinar();
  a.Rps = a.LoteRps = a.CancelarNFSe = a.RpsGerarNFSe = true;
  Versao(p, "2.02");
  p.GetConfigWebServices().AtribVerLote = "versao";
  p.AplicarSchemaUnico("nfseV202.xsd");
}

// Each municipality validates against its own folder of schemas.
std::string PastafintelISS(TNFSeXProvider& p, const std::string& pasta) {
  const std::string base = pasta.empty() || pasta.back() == '/' ? pasta : pasta + '/';
  return base + p.GetConfigGeral().CodIBGE + '/';
}

// Nil markers name no value the reader could take: they go, with the blank before them.
std::string SemNulos(std::string xml) {
  static const qv::text::Regex nulo(R"(\s?xsi:nil="true")");
  return nulo.SubstituiTodos(xml, "");
}

void EscritorfintelISS200(TNFSeW_ABRASFv2& w) {
  w.NrOcorrAliquota = 1;
  w.NrOcorrCodigoPaisServico = 1;
  w.NrOcorrDataPagamento = 0;
}

void PadroesfintelISS202(TNFSeXProvider& p, TEstadoUnidade& e) {
  PadroesfintelISS200(p, e);
  p.GetConfigAssinar().Rps = false;
  auto& ws = p.GetConfigWebServices();
  ws.AtribVerLote.clear();
  // The registry gives the messages' namespace for production only; the test environment uses it too.
  const std::string ns = ws.Producao().XMLNameSpace();
  p.GetConfigMsgDados().XmlRps.xmlns = ns;
  p.AplicarNameSpaceMensagens(ns);
  p.GetConfigMsgDados().DadosCabecalho = p.MontarCabecalho(ns);
  auto& g = p.GetConfigGeral();
  g.DetalharServico = true;
  g.Particularidades.PermiteMaisDeUmServico = g.Particularidades.PermiteTagOutrasInformacoes = true;
}

void EscritorfintelISS202(TNFSeW_ABRASFv2& w) {
  using enum XmlBase::TTipoCampo;
  w.NrOcorrAliquota = w.NrOcorrCodigoPaisServico = 1;
  w.NrOcorrValorPis = w.NrOcorrValorCofins = w.NrOcorrValorInss = w.NrOcorrValorIr = w.NrOcorrValorCsll =
      w.NrOcorrValorIss = 1;
  w.NrOcorrOutrasInformacoes = 0;
  w.FormatoEmissao = w.FormatoCompetencia = tcDatHor;
  w.TagTomador = "TomadorServico";
  w.GerarIDDeclaracao = false;
  w.GerarIDRps = true;
}

// The 2.02 declaration: each service item its own Servico inside ListaServicos, right after the RPS, the
// note-level service data repeated in each; no single Servico group; the note's totals in ValoresServico.
class TNFSeW_fintelISS202 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;

 protected:
  void MontarIdRps() override { NFSe.InfID.ID = "rps" + NFSe.IdentificacaoRps.Numero + NFSe.IdentificacaoRps.Serie; }
  No GerarGrupoServico() override { return nullptr; }

  No GerarGrupoListaServicos() override {
    auto no = CriarElemento("ListaServicos");
    for (int i = 0; i < NFSe.Servico.ItemServico.Count(); ++i) no->AppendChild(GerarServico(i));
    return no;
  }

  No GerarGrupoValoresServico() override {
    const auto& v = NFSe.Servico.Valores;
    auto no = CriarElemento("ValoresServico");
    Anexar(*no, Valor("#13", "ValorPis", NrOcorrValorPis, v.ValorPis, "Valor do PIS"));
    Anexar(*no, Valor("#13", "ValorCofins", NrOcorrValorCofins, v.ValorCofins, "Valor do COFINS"));
    Anexar(*no, Valor("#13", "ValorInss", NrOcorrValorInss, v.ValorInss, "Valor do INSS"));
    Anexar(*no, Valor("#13", "ValorIr", NrOcorrValorIr, v.ValorIr, "Valor do IR"));
    Anexar(*no, Valor("#13", "ValorCsll", NrOcorrValorCsll, v.ValorCsll, "Valor do CSLL"));
    Anexar(*no, Valor("#13", "ValorIss", NrOcorrValorIss, v.ValorIss, "Valor do ISS"));
    Anexar(*no, Valor("#13", "ValorLiquidoNfse", 1, v.ValorLiquidoNfse, "Valor Líquido"));
    Anexar(*no, Valor("#13", "ValorServicos", 1, v.ValorServicos, "Valor do Serviço"));
    return no;
  }

 private:
  static void Anexar(dfe::TXmlNode& pai, No filho) {
    if (filho) pai.AppendChild(std::move(filho));
  }

  No GerarValoresItem(int i) {
    using enum XmlBase::TTipoCampo;
    const auto& item = NFSe.Servico.ItemServico[i];
    auto no = CriarElemento("Valores");
    Anexar(*no, Valor("#13", "ValorServicos", 1, item.ValorTotal, "Valor do Serviço"));
    Anexar(*no, Valor("#14", "ValorDeducoes", 1, item.ValorDeducoes, "Valor das deduções"));
    Anexar(*no, Valor("#15", "ValorIss", 1, item.ValorISS, "Valor do ISS"));
    Anexar(*no, AdicionarCampo(FormatoAliq, "#25", "Aliquota", 1, 5, 1, dfe::Variant(item.Aliquota), "Alíquota"));
    Anexar(*no, Valor("#13", "BaseCalculo", 1, item.BaseCalculo, "Base de Cálculo"));
    return no;
  }

  No GerarServico(int i) {
    using enum XmlBase::TTipoCampo;
    auto& p = FpAOwner;
    const auto& s = NFSe.Servico;
    auto no = CriarElemento("Servico");
    Anexar(*no, GerarValoresItem(i));
    Anexar(*no, Texto("#20", "IssRetido", 1, 1, NrOcorrIssRetido, p.SituacaoTributariaToStr(s.Valores.IssRetido),
                      "Indicador de ISS Retido"));
    Anexar(*no, Texto("#29", "ItemListaServico", 1, 5, NrOcorrItemListaServico,
                      AplicarFormatoItemServico(s.ItemListaServico, FormatoItemListaServico),
                      "Código do Item da Lista Prestação de Serviços"));
    Anexar(*no, Texto("#30", "CodigoCnae", 1, 7, NrOcorrCodigoCNAE, qv::text::SoDigitos(s.CodigoCnae)));
    Anexar(*no, Texto("#31", "CodigoTributacaoMunicipio", 1, 20, NrOcorrCodTribMun_1, s.CodigoTributacaoMunicipio));
    std::string descricao = s.ItemServico[i].Descricao;
    qv::text::TrocaTodos(descricao, ";", p.ConfigGeral().QuebradeLinha);
    // Rio de Janeiro's system takes the text exactly as typed; elsewhere it gets the writer's treatment.
    if (NFSe.Prestador.Endereco.CodigoMunicipio == "3304557")
      Anexar(*no, AdicionarCampo(tcStrOrig, "#32", "Discriminacao", 1, 2000,
                                 static_cast<std::int16_t>(NrOcorrDiscriminacao_1), dfe::Variant(descricao),
                                 "Discriminação do Serviço", false));
    else
      Anexar(*no, Texto("#32", "Discriminacao", 1, 2000, NrOcorrDiscriminacao_1, descricao, "Discriminação do Serviço"));
    Anexar(*no, Texto("#33", "CodigoMunicipio", 1, 7, 1, qv::text::SoDigitos(s.CodigoMunicipio),
                      "Código IBGE do município"));
    Anexar(*no, AdicionarCampo(tcInt, "#35", "CodigoPais", 4, 4, static_cast<std::int16_t>(NrOcorrCodigoPaisServico),
                               dfe::Variant(s.CodigoPais), "Código do País"));
    int exigibilidade = 0;
    for (char c : qv::text::SoDigitos(p.ExigibilidadeISSToStr(s.ExigibilidadeISS))) exigibilidade = exigibilidade * 10 + (c - '0');
    Anexar(*no, AdicionarCampo(tcInt, "#36", "ExigibilidadeISS", static_cast<std::int16_t>(NrMinExigISS),
                               static_cast<std::int16_t>(NrMaxExigISS), static_cast<std::int16_t>(NrOcorrExigibilidadeISS),
                               dfe::Variant(exigibilidade), "Indicador da Exigibilidade do ISS"));
    Anexar(*no, AdicionarCampo(tcInt, "#37", "MunicipioIncidencia", 7, 7, static_cast<std::int16_t>(NrOcorrMunIncid),
                               dfe::Variant(s.MunicipioIncidencia), "Município de Incidência"));
    Anexar(*no, Texto("#38", "NumeroProcesso", 1, 30, NrOcorrNumProcesso, s.NumeroProcesso, "Número do Processo"));
    return no;
  }
};

}  // namespace

const TDescricaoUnidade kfintelISS202{
    .Provedor = "TNFSeProviderfintelISS202", .Cliente = "TNFSeXWebservicefintelISS200",
    .Escritor = "TNFSeW_fintelISS202", .Leitor = "TNFSeR_fintelISS202", .Padroes = PadroesfintelISS202,
    .Forma = FormafintelISS, .Filtro = kFiltrofintelISS, .AjustarEscritor = EscritorfintelISS202,
    .FiltroProprio = SemNulos, .PastaEsquemas = PastafintelISS,
    .NovoEscritor = [](INFSeXProvider& p, TNFSe& n) -> std::unique_ptr<TNFSeW_ABRASFv2> {
      return std::make_unique<TNFSeW_fintelISS202>(p, n);
    }};

const TDescricaoUnidade kfintelISS200{
    .Provedor = "TNFSeProviderfintelISS200", .Cliente = "TNFSeXWebservicefintelISS200",
    .Escritor = "TNFSeW_fintelISS200", .Leitor = "TNFSeR_fintelISS200", .Padroes = PadroesfintelISS200,
    .Forma = FormafintelISS, .Filtro = kFiltrofintelISS, .AjustarEscritor = EscritorfintelISS200,
    .FiltroProprio = SemNulos, .PastaEsquemas = PastafintelISS};

}  // namespace nfse::provider::unidades
