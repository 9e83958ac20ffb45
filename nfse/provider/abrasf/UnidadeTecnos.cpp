// Tecnos: an ASP.NET web service per operation, the ABRASF message escaped in a "remessa" element of an
// operation in the .NET default namespace, no header message. The data version is "20.01"; the RPS wraps its
// declaration in tcDeclaracaoPrestacaoServico (where its signature goes) and the service data in
// tcDadosServico; batch, declaration and cancellation identifiers have forms of their own; the queries by
// batch and by RPS name the company; the answers nest each note one level deeper, in tcCompNfse, and class a
// message as an alert by its code "A0000".
#include "nfse/provider/abrasf/UnidadeDeclarativa.h"

#include "engines/core/DFeAuxiliar.h"
#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSeRespostas.h"
#include "platform/data/DateTime.h"
#include "platform/text/Texto.h"

#include <array>
#include <chrono>

namespace nfse::provider::unidades {

// The year on the company's clock: on the evening of 31 December UTC is already in the next one.
int AnoDoRelogio() { return qv::data::Date::Hoje().Ano(); }
int (*AnoDosLotesTecnos)() = AnoDoRelogio;

namespace {

using enum TServicoWS;

constexpr std::string_view kNameSpaceTecnos = "http://www.tecnos.com.br/nfse";
constexpr std::string_view kNameSpaceDotNet = "http://tempuri.org/";

constexpr std::array<TOperacaoUnidade, 8> kOperacoesTecnos{{
    {Recepcionar, "mRecepcaoLoteRPS", "mRecepcaoLoteRPS", "RecepcaoLoteRPSResposta"},
    {RecepcionarSincrono, "mEnvioLoteRPSSincronoComRetornoLista", "mEnvioLoteRPSSincronoComRetornoLista",
     "EnviarLoteRpsSincronoComDadosResposta"},
    {ConsultarLote, "mConsultaLoteRPS", "mConsultaLoteRPS", "ConsultarLoteRpsResposta"},
    {ConsultarNFSePorFaixa, "mConsultaNFSePorFaixa", "mConsultaNFSePorFaixa", "ConsultarNfseFaixaResposta"},
    {ConsultarNFSePorRps, "mConsultaNFSePorRPS", "mConsultaNFSePorRPS", "ConsultarNfseRpsResposta"},
    // The system's result element of this query is not the operation's name followed by "Result".
    {ConsultarNFSeServicoPrestado, "mConsultaNFSeServicosPrestados", "mConsultaNFSeServicosPrestados",
     "ConsultarNfseServicoPrestadosResposta", "mConsultaNFSeServicoPrestadosResult"},
    {ConsultarNFSeServicoTomado, "mConsultaNFSeServicosTomadosIntermediados",
     "mConsultaNFSeServicosTomadosIntermediados", "ConsultaNFSeServicosTomadosIntermediadosResposta"},
    {Cancelar, "mCancelamentoNFSe", "mCancelamentoNFSe", "CancelarNfseResposta"},
}};

// The message escaped whole, "&" too, so a company name or description holding one reaches the service as
// text.
const TFormaEnvio& FormaTecnos(const TEstadoUnidade&) {
  static const TFormaEnvio forma{.Forma = TFormaCorpo::MensagemEscapada, .TagRetorno = "",
                                 .Operacoes = kOperacoesTecnos, .Prefixo = "",
                                 .NameSpace = {kNameSpaceDotNet, kNameSpaceDotNet},
                                 .BaseAcao = {kNameSpaceDotNet, kNameSpaceDotNet}, .ElementoDados = "remessa"};
  return forma;
}

constexpr std::array kFiltroTecnos{TPassoFiltro::DecodificarEntidades, TPassoFiltro::RemoverDeclaracao};

// The synchronous batch is answered under the name its response tag looks for; each note's tcCompNfse
// level goes, so that every reader of the layout finds the note where it looks for it.
std::string FiltroTecnos(std::string xml) {
  qv::text::TrocaTodos(xml, "EnviarLoteRpsSincronoResposta", "EnviarLoteRpsSincronoComDadosResposta");
  qv::text::TrocaTodos(xml, "<tcCompNfse>", "");
  qv::text::TrocaTodos(xml, "</tcCompNfse>", "");
  return xml;
}

constexpr TCodigo<TnfseRegimeEspecialTributacao> kRegimes[] = {
    {retNenhum, "0"}, {retMicroempresaMunicipal, "1"}, {retEstimativa, "2"}, {retSociedadeProfissionais, "3"},
    {retCooperativa, "4"}, {retMicroempresarioIndividual, "5"}, {retMicroempresarioEmpresaPP, "6"}};
constexpr TCodigo<TnfseRegimeEspecialTributacao> kRegimesDescricao[] = {
    {retNenhum, "0 - Nenhum"},
    {retMicroempresaMunicipal, "1 - Microempresa municipal"},
    {retEstimativa, "2 - Estimativa"},
    {retSociedadeProfissionais, "3 - Sociedade de profissionais"},
    {retCooperativa, "4 - Cooperativa"},
    {retMicroempresarioIndividual, "5 - Microempresário Individual (MEI)"},
    {retMicroempresarioEmpresaPP, "6 - Microempresário e Empresa de Pequeno Porte (ME EPP)"}};
// The first row is what an unknown text reads as.
constexpr TCodigo<TnfseResponsavelRetencao> kResponsaveis[] = {
    {rtNenhum, "1"}, {rtTomador, "2"}, {rtIntermediario, "3"}};
constexpr TCodigo<TnfseResponsavelRetencao> kResponsaveisDescricao[] = {
    {rtNenhum, "1 - Nenhum"}, {rtTomador, "2 - Tomador"}, {rtIntermediario, "3 - Intermediário"}};

void PadroesTecnos(TNFSeXProvider& p, TEstadoUnidade&) {
  auto& g = p.GetConfigGeral();
  g.CancPreencherMotivo = true;
  g.ConsultaPorFaixaPreencherNumNfseFinal = true;
  g.ServicosDisponibilizados().EnviarUnitario = false;
  g.ServicosDisponibilizados().SubstituirNfse = false;
  g.Particularidades.PermiteTagOutrasInformacoes = true;
  auto& a = p.GetConfigAssinar();
  a.Rps = a.RpsGerarNFSe = a.CancelarNFSe = true;
  auto& ws = p.GetConfigWebServices();
  ws.VersaoDados = ws.VersaoAtrib = "20.01";
  auto& m = p.GetConfigMsgDados();
  m.XmlRps.InfElemento = m.LoteRps.InfElemento = "InfDeclaracaoPrestacaoServico";
  m.XmlRps.DocElemento = m.LoteRps.DocElemento = "tcDeclaracaoPrestacaoServico";
  m.DadosCabecalho = p.MontarCabecalho(std::string(kNameSpaceTecnos));
  p.AplicarSchemaUnico("***");
  auto& e = p.GetConfigSchemas();
  e.ConsultarLote = "ConsultarLoteRpsEnvio.xsd";
  e.ConsultarNFSeRps = "ConsultarNfseRpsEnvio.xsd";
  e.ConsultarNFSePorFaixa = "ConsultarNfseFaixaEnvio.xsd";
  e.ConsultarNFSeServicoPrestado = "ConsultarNfseServicoPrestadoEnvio.xsd";
  e.CancelarNFSe = "CancelarNfseEnvio.xsd";
  e.GerarNFSe = "GeracaoNFSe.xsd";
  e.RecepcionarSincrono = "EnviarLoteRpsSincronoEnvio.xsd";
  e.SubstituirNFSe = "SubstituicaoNFSe.xsd";
  auto& t = p.Tabelas();
  t.RegimeEspecialTributacao.Linhas = kRegimes;
  t.RegimeEspecialTributacaoDescricao.Linhas = kRegimesDescricao;
  t.ResponsavelRetencao.Linhas = kResponsaveis;
  t.ResponsavelRetencaoDescricao.Linhas = kResponsaveisDescricao;
}

void EscritorTecnos(TNFSeW_ABRASFv2& w) {
  using enum XmlBase::TTipoCampo;
  w.FormatoEmissao = w.FormatoCompetencia = tcDatHor;
  w.FormatoItemListaServico = filsComFormatacaoSemZeroEsquerda;
  w.FormatoAliq = tcDe2;
  for (int* n : {&w.NrOcorrValorPis, &w.NrOcorrValorCofins, &w.NrOcorrValorInss, &w.NrOcorrValorIr,
                 &w.NrOcorrValorCsll, &w.NrOcorrValorIss, &w.NrOcorrAliquota, &w.NrOcorrValorDeducoes,
                 &w.NrOcorrDescIncond, &w.NrOcorrDescCond, &w.NrOcorrOutrasRet, &w.NrOcorrRespRetencao,
                 &w.NrOcorrRegimeEspecialTributacao, &w.NrOcorrRazaoSocialInterm, &w.NrOcorrInscEstInter,
                 &w.NrOcorrInscMunTomador, &w.NrOcorrComplTomador, &w.NrOcorrCodigoPaisServico,
                 &w.NrOcorrCodigoPaisTomador, &w.NrOcorrTipoNota, &w.NrOcorrSiglaUF, &w.NrOcorrIdCidade,
                 &w.NrOcorrEspDoc, &w.NrOcorrSerieTal, &w.NrOcorrFormaPag, &w.NrOcorrNumParcelas,
                 &w.NrOcorrNaturezaOperacao, &w.NrOcorrBaseCalcCRS, &w.NrOcorrIrrfInd, &w.NrOcorrRazaoSocialPrest,
                 &w.NrOcorrPercCargaTrib, &w.NrOcorrValorCargaTrib, &w.NrOcorrPercCargaTribMun,
                 &w.NrOcorrValorCargaTribMun, &w.NrOcorrPercCargaTribEst, &w.NrOcorrValorCargaTribEst,
                 &w.NrOcorrOutrasInformacoes})
    *n = 1;
  w.GerarTagServicos = false;
}

// Digits padded on the left with zeros to the width, or their first `largura` characters when longer.
std::string Preenchido(const std::string& texto, std::size_t largura) {
  const std::string d = qv::text::SoDigitos(texto);
  return d.size() >= largura ? d.substr(0, largura) : std::string(largura - d.size(), '0') + d;
}

class TNFSeW_Tecnos201 : public TNFSeW_ABRASFv2 {
 public:
  using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;

 protected:
  void MontarIdDeclaracao() override {
    NFSe.InfID.ID = "1" + qv::text::SoDigitos(NFSe.Prestador.IdentificacaoPrestador.CpfCnpj) +
                    Preenchido(NFSe.IdentificacaoRps.Numero, 16);
  }
  std::string ObterNamespaceDeclaracao() override { return NameSpaceAbrasfV2(); }
  No GerarGrupoInfDeclaracaoPrestacaoServico() override {
    auto no = CriarElemento("tcDeclaracaoPrestacaoServico");
    Junto(*no, TNFSeW_ABRASFv2::GerarGrupoInfDeclaracaoPrestacaoServico());
    return no;
  }
  // The values and the service's fields together in tcDadosServico, the only child of Servico.
  No GerarGrupoValores() override {
    auto no = CriarElemento("tcDadosServico");
    Junto(*no, TNFSeW_ABRASFv2::GerarGrupoValores());
    auto& p = FpAOwner;
    const auto& s = NFSe.Servico;
    std::string discriminacao = s.Discriminacao;
    qv::text::TrocaTodos(discriminacao, ";", p.ConfigGeral().QuebradeLinha);
    using enum XmlBase::TTipoCampo;
    Junto(*no, Texto("#20", "IssRetido", 1, 1, 1, p.SituacaoTributariaToStr(s.Valores.IssRetido),
                     "Indicador de ISS Retido"));
    Junto(*no, Texto("#21", "ResponsavelRetencao", 1, 1, NrOcorrRespRetencao,
                     p.ResponsavelRetencaoToStr(s.ResponsavelRetencao), "Indicador de Responsável pela Retenção"));
    Junto(*no, Texto("#29", "ItemListaServico", 1, 5, 1,
                     AplicarFormatoItemServico(s.ItemListaServico, FormatoItemListaServico),
                     "Código do Item da Lista Prestação de Serviços"));
    Junto(*no, Texto("#30", "CodigoCnae", 1, 7, 1, qv::text::SoDigitos(s.CodigoCnae),
                     "Classificação Nacional de Atividades Econômicas"));
    Junto(*no, Texto("#31", "CodigoTributacaoMunicipio", 1, 20, 0, s.CodigoTributacaoMunicipio,
                     "Código de tributação pelo ISSQN do município"));
    // For a provider in municipality 3304557 the text goes as it was given: no accents taken off, no blanks
    // collapsed or trimmed, no line breaks replaced (the tree still escapes it once).
    const bool semTratamento = qv::text::SoDigitos(NFSe.Prestador.Endereco.CodigoMunicipio) == "3304557";
    Junto(*no, AdicionarCampo(tcStr, "#32", "Discriminacao", 1, 2000, 1, dfe::Variant(discriminacao),
                              "Discriminação do Serviço", !semTratamento));
    Junto(*no, Texto("#33", "CodigoMunicipio", 1, 7, 1, qv::text::SoDigitos(s.CodigoMunicipio),
                     "Código IBGE do município"));
    Junto(*no, AdicionarCampo(tcInt, "#34", "CodigoPais", 4, 4, static_cast<std::int16_t>(NrOcorrCodigoPaisServico),
                              dfe::Variant(s.CodigoPais), "Código do País"));
    Junto(*no, Texto("#35", "ExigibilidadeISS", 1, 1, 1, p.ExigibilidadeISSToStr(s.ExigibilidadeISS),
                     "Indicador da Exigibilidade do ISS"));
    Junto(*no, AdicionarCampo(tcInt, "#36", "MunicipioIncidencia", 7, 7, static_cast<std::int16_t>(NrOcorrMunIncid),
                              dfe::Variant(s.MunicipioIncidencia), "Município de Incidência"));
    Junto(*no, Texto("#37", "NumeroProcesso", 1, 30, 1, s.NumeroProcesso, "Número do Processo"));
    return no;
  }

 private:
  static void Junto(dfe::TXmlNode& pai, No filho) {
    if (filho) pai.AppendChild(std::move(filho));
  }
};

// The company's name as the system takes it in its queries: without accents, printable ASCII, escaped.
std::string RazaoSocialTecnos(const std::string& nome) {
  std::string r = qv::text::RetirarAcentos(nome);
  for (char& c : r)
    if (const auto u = static_cast<unsigned char>(c); (u < 32 || u > 126) && c != '\n' && c != '\r' && c != '\b')
      c = ' ';
  return dfeAuxiliar::EscaparXML(r);
}

// The queries by batch and by RPS name the company right before its municipal registration.
void AntesDeAssinarTecnos(TMotorNFSeX& c, TNFSeWebserviceResponse& Response, TMetodo Metodo) {
  if (Metodo != tmConsultarLote && Metodo != tmConsultarNFSePorRps) return;
  std::string& x = Response.ArquivoEnvio;
  const std::string razao = "<RazaoSocial>" + RazaoSocialTecnos(c.Configuracoes().Geral().Emitente.RazSocial) +
                            "</RazaoSocial>";
  const auto i = x.find("<InscricaoMunicipal>");
  x.insert(i == std::string::npos ? 0 : i, razao);
}

// An entry's code, text and correction; "A0000" is an alert, any other code an error; without a text none.
void Mensagem(dfe::TXmlNode* m, TNFSeWebserviceResponse& Response, bool alerta) {
  const std::string texto = abrasf::TextoDe(m, "Mensagem");
  if (texto.empty()) return;
  const std::string codigo = abrasf::TextoDe(m, "Codigo");
  auto& item = alerta || codigo == "A0000" ? Response.Alertas.New() : Response.Erros.New();
  item.Codigo = codigo;
  item.Descricao = texto;
  item.Correcao = abrasf::TextoDe(m, "Correcao");
}

void ColetarMensagensTecnos(dfe::TXmlNode* Raiz, TNFSeWebserviceResponse& Response) {
  using abrasf::Filho;
  dfe::TXmlNode* lista = Filho(Raiz, "ListaMensagemRetorno");
  if (!lista) lista = Filho(Raiz, "ListaMensagemRetornoLote");
  if (!lista) lista = Filho(Raiz, "MensagemRetorno");
  const auto entradas = [](dfe::TXmlNode* l) {
    auto r = l->Childrens().FindAllAnyNs("MensagemRetorno");
    if (r.empty()) r.push_back(l);
    return r;
  };
  if (lista)
    for (auto* m : entradas(lista)) Mensagem(m, Response, false);
  if (dfe::TXmlNode* alertas = Filho(Raiz, "ListaMensagemAlertaRetorno"))
    for (auto* m : entradas(alertas)) Mensagem(m, Response, true);
}

class TNFSeProviderTecnos201 : public TProvedorDeclarativoAbrasfV2 {
 public:
  using TProvedorDeclarativoAbrasfV2::TProvedorDeclarativoAbrasfV2;

  // "1", the year, the company's CNPJ and the batch number in 16 digits; written even without an identifier
  // name of the layout.
  std::string GerarIdLote(const std::string& NumeroLote) override {
    return " " + GetConfigGeral().Identificador + "=\"1" + std::to_string(AnoDosLotesTecnos()) +
           qv::text::SoDigitos(Configuracoes().Geral().Emitente.CNPJ) + Preenchido(NumeroLote, 16) + "\"";
  }
  // The CNPJ and the note's number in nine digits, without the layout's prefix.
  std::string GerarIdCancelamento(const std::string& CNPJ, const std::string&, const std::string& NumeroNFSe) override {
    return " " + GetConfigGeral().Identificador + "=\"" + CNPJ + Preenchido(NumeroNFSe, 9) + "\"";
  }

 protected:
  // The layout's request but for the namespace of the cancellation's information, which the system refuses.
  void EmbrulharPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response, const TNFSeParamsResponse& p) override {
    TNFSeParamsResponse semSegundo = p;
    semSegundo.NameSpace2.clear();
    TProvedorDeclarativoAbrasfV2::EmbrulharPedidoCancelaNFSe(Response, semSegundo);
  }
};

}  // namespace

const TDescricaoUnidade kTecnos201{
    .Provedor = "TNFSeProviderTecnos201", .Cliente = "TNFSeXWebserviceTecnos201",
    .Escritor = "TNFSeW_Tecnos201", .Leitor = "TNFSeR_Tecnos201", .Padroes = PadroesTecnos,
    .Forma = FormaTecnos, .Filtro = kFiltroTecnos, .AjustarEscritor = EscritorTecnos,
    .FiltroProprio = FiltroTecnos, .AntesDeAssinar = AntesDeAssinarTecnos,
    .ColetarMensagens = ColetarMensagensTecnos,
    .NovoEscritor = [](INFSeXProvider& p, TNFSe& n) -> std::unique_ptr<TNFSeW_ABRASFv2> {
      return std::make_unique<TNFSeW_Tecnos201>(p, n);
    },
    .NovoProvedor = [](dfe::TMotorDFe& o, const TDescricaoUnidade& d) -> INFSeXProviderRef {
      return TNFSeXProvider::Criar<TNFSeProviderTecnos201>(&o, d);
    }};

}  // namespace nfse::provider::unidades
