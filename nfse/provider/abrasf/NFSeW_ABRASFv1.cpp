/*
 * Turns one note into the tree of its RPS: an Rps root with a single InfRps, filled by one virtual
 * method per group. GerarXml drives the work, taking settings from the provider's configuration
 * and handing the finished tree to the document. A group method returns a node it owns, or null
 * when the note gives no reason for that group. Callers attach the nodes as they receive them, so
 * the order of the statements is the order of the elements. The NrOcorr counts decide whether most
 * optional elements appear, so they must be set before the tree is built.
 */
#include "nfse/provider/abrasf/NFSeW_ABRASFv1.h"

#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeXConversao.h"
#include "nfse/provider/core/NFSeXProvider.h"
#include "platform/text/Texto.h"

namespace nfse::provider {

namespace {

using enum XmlBase::TTipoCampo;
using dfe::Variant;
using qv::text::SoDigitos;

// A null child stands for an element that is left out, so callers can pass on a group method's
// result without testing it. A real node changes owner here, from the caller to the parent.
void Por(dfe::TXmlNode& pai, std::unique_ptr<dfe::TXmlNode> filho) {
  if (filho) pai.AppendChild(std::move(filho));
}

// Keeps the order of the list. The vector comes by value because its nodes are moved out one by
// one.
void PorTodos(dfe::TXmlNode& pai, std::vector<std::unique_ptr<dfe::TXmlNode>> filhos) {
  for (auto& f : filhos) Por(pai, std::move(f));
}

// Widths and counts go to AdicionarCampo as 16-bit values. The cast keeps -1, the count for never,
// and is exact up to 32767; a width of 40000 would wrap to -25536.
std::int16_t N(int v) { return static_cast<std::int16_t>(v); }

}  // namespace

// Only this class's defaults are applied here: while this constructor runs, the override of a
// derived writer cannot be reached. A municipal writer has to apply its own DefinirPadroes once
// its own construction has begun.
TNFSeW_ABRASFv1::TNFSeW_ABRASFv1(INFSeXProvider& AOwner, TNFSe& ANFSe) : TNFSeWClass(AOwner, ANFSe) {
  TNFSeW_ABRASFv1::DefinirPadroes();
}

TNFSeW_ABRASFv1::~TNFSeW_ABRASFv1() = default;

// Puts every count of the list back to its default, so an override that changes a count before
// calling this method loses the change.
void TNFSeW_ABRASFv1::DefinirPadroes() {
  TNFSeWClass::DefinirPadroes();
#define QV_NFSE_OCORRENCIA(Nome, Padrao) NrOcorr##Nome = Padrao;
  // Each entry of the list becomes one assignment: X(OutrasInformacoes, -1) gives
  // NrOcorrOutrasInformacoes = -1. The fields are declared from the same list, so a new count
  // needs an entry there and no extra line here.
  QV_NFSE_ABRASFV1_OCORRENCIAS(QV_NFSE_OCORRENCIA)
#undef QV_NFSE_OCORRENCIA
}

TNFSeW_ABRASFv1::No TNFSeW_ABRASFv1::Campo(const char* Id, const char* Tag, int Min, int Max, int Ocorrencia,
                                             const std::string& V, const char* Descricao) {
  return AdicionarCampo(tcStr, Id, Tag, N(Min), N(Max), N(Ocorrencia), Variant(V), Descricao);
}

// Amounts share one type and the width of 1 to 15. The rate does not fit this pattern and calls
// AdicionarCampo itself.
TNFSeW_ABRASFv1::No TNFSeW_ABRASFv1::Valor(const char* Id, const char* Tag, int Ocorrencia, qv::data::Currency V,
                                             const char* Descricao) {
  return AdicionarCampo(tcDe2, Id, Tag, 1, 15, N(Ocorrencia), Variant(V), Descricao);
}

// Alerts and document are emptied first so that nothing from a previous call stays in the result.
// The return value is always true and so tells nothing about the content of the note.
bool TNFSeW_ABRASFv1::GerarXml() {
  ListaDeAlertas.clear();
  Opcoes().QuebraLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  Document().Clear();
  auto raiz = CriarElemento("Rps");
  if (!FpAOwner.ConfigMsgDados().XmlRps.xmlns.empty())
    raiz->SetNamespace(FpAOwner.ConfigMsgDados().XmlRps.xmlns, PrefixoPadrao);
  // Must come before GerarGrupoInfRps, because the service group reads NFSe.Servico during that
  // call; a later consolidation could not reach nodes already built.
  if (FormatoDiscriminacao != fdNenhum) ConsolidarItensServico();
  Por(*raiz, GerarGrupoInfRps());
  // The move hands the tree to the document and leaves raiz empty, so every child has to be
  // attached before this step.
  Document().SetRoot(std::move(raiz));
  return true;
}

TNFSeW_ABRASFv1::No TNFSeW_ABRASFv1::GerarGrupoInfRps() {
  auto no = CriarElemento("InfRps");
  // Runs before NFSe.InfID.ID is read for the attribute below. The attribute itself depends on the
  // configuration: with an empty Identificador none is set.
  MontarIdRps();
  const auto& geral = FpAOwner.ConfigGeral();
  if (!geral.Identificador.empty()) no->SetAttribute(geral.Identificador, NFSe.InfID.ID);
  auto& p = FpAOwner;
  Por(*no, GerarGrupoIdentificacaoRps());
  Por(*no, AdicionarCampo(FormatoEmissao, "#4", "DataEmissao", 19, 19, 1, dfe::Data(NFSe.DataEmissao),
                          "Data e Hora de Emissão"));
  Por(*no, Campo("#5", "NaturezaOperacao", 1, 3, NrOcorrNaturezaOperacao,
                 NFSeXConversao::NaturezaOperacaoToStr(NFSe.NaturezaOperacao), "Indicador de Natureza de Operação"));
  // With retNenhum the element is left out even where a municipal writer has set its count to 1,
  // since the count is then not consulted.
  if (NFSe.RegimeEspecialTributacao != retNenhum)
    Por(*no, Campo("#6", "RegimeEspecialTributacao", 1, 1, NrOcorrRegimeEspecialTributacao,
                   p.RegimeEspecialTributacaoToStr(NFSe.RegimeEspecialTributacao),
                   "Regime Especial de Tributação do ISSQN"));
  Por(*no, Campo("#7", "OptanteSimplesNacional", 1, 1, NrOcorrOptanteSN, p.SimNaoToStr(NFSe.OptanteSimplesNacional),
                 "Indicador do Optante pelo Simples Nacional"));
  Por(*no, Campo("#8", "IncentivadorCultural", 1, 1, NrOcorrIncentCult, p.SimNaoToStr(NFSe.IncentivadorCultural),
                 "Indicador de Incentivador Cultural"));
  Por(*no, Campo("#9", "Status", 1, 1, NrOcorrStatus, p.StatusRPSToStr(NFSe.StatusRps), "Indicador de Status"));
  Por(*no, Campo("#11", "OutrasInformacoes", 1, 255, NrOcorrOutrasInformacoes, NFSe.OutrasInformacoes,
                 "Outras Informações"));
  Por(*no, GerarGrupoRpsSubstituido());
  Por(*no, GerarGrupoServico());
  Por(*no, GerarGrupoPrestador());
  Por(*no, GerarGrupoTomador());
  Por(*no, GerarGrupoIntermediarioServico());
  Por(*no, GerarGrupoConstrucaoCivil());
  Por(*no, GerarGrupoCondicaoPagamento());
  return no;
}

TNFSeW_ABRASFv1::No TNFSeW_ABRASFv1::GerarGrupoIdentificacaoRps() {
  auto no = CriarElemento("IdentificacaoRps");
  const auto& id = NFSe.IdentificacaoRps;
  // Only the digits of the number are sent: "RPS-123" goes out as "123".
  Por(*no, Campo("#1", "Numero", 1, 15, 1, SoDigitos(id.Numero), "Número do RPS"));
  Por(*no, Campo("#2", "Serie", 1, 5, 1, id.Serie, "Série do RPS"));
  Por(*no, Campo("#3", "Tipo", 1, 1, 1, FpAOwner.TipoRPSToStr(id.Tipo), "Tipo do RPS"));
  return no;
}

TNFSeW_ABRASFv1::No TNFSeW_ABRASFv1::GerarGrupoRpsSubstituido() {
  const auto& s = NFSe.RpsSubstituido;
  // The number alone decides whether there is a replaced RPS; a series or type without it produces
  // no group.
  if (s.Numero.empty()) return nullptr;
  auto no = CriarElemento("RpsSubstituido");
  Por(*no, Campo("#1", "Numero", 1, 15, 1, SoDigitos(s.Numero), "Número do RPS Substituído"));
  Por(*no, Campo("#2", "Serie", 1, 5, 1, s.Serie, "Série do RPS Substituído"));
  Por(*no, Campo("#3", "Tipo", 1, 1, 1, FpAOwner.TipoRPSToStr(s.Tipo), "Tipo do RPS Substituído"));
  return no;
}

TNFSeW_ABRASFv1::No TNFSeW_ABRASFv1::GerarGrupoServico() {
  auto no = CriarElemento("Servico");
  const auto& s = NFSe.Servico;
  Por(*no, GerarGrupoValores());
  Por(*no, Campo("#29", "ItemListaServico", 1, 5, NrOcorrItemListaServico,
                 AplicarFormatoItemServico(s.ItemListaServico, FormatoItemListaServico),
                 "Código do Item da Lista Prestação de Serviços"));
  Por(*no, Campo("#30", "CodigoCnae", 1, 7, NrOcorrCodigoCnae, SoDigitos(s.CodigoCnae),
                 "Classificação Nacional de Atividades Econômicas"));
  Por(*no, Campo("#31", "CodigoTributacaoMunicipio", 1, 20, NrOcorrCodTribMun, s.CodigoTributacaoMunicipio,
                 "Código de tributação pelo ISSQN do município"));
  // The layout's ";" is the line break; the municipality's system takes its own.
  std::string discriminacao = s.Discriminacao;
  // The replacement works on a copy, so the note keeps its own text. With "|" configured as the
  // break, "Projeto;Execução" is written as "Projeto|Execução".
  qv::text::TrocaTodos(discriminacao, ";", FpAOwner.ConfigGeral().QuebradeLinha);
  Por(*no, Campo("#32", "Discriminacao", 1, 2000, 1, discriminacao, "Discriminação do Serviço"));
  Por(*no, Campo("#", "InformacoesComplementares", 1, 255, NrOcorrInformacoesComplemetares,
                 NFSe.InformacoesComplementares));
  Por(*no, GerarCampoCodigoMunicipio());
  // The list is empty unless a municipal writer overrides it, so by default CodigoMunicipio closes
  // the group.
  PorTodos(*no, GerarListaItensServico());
  return no;
}

TNFSeW_ABRASFv1::No TNFSeW_ABRASFv1::GerarCampoCodigoMunicipio() {
  return Campo("#33", "CodigoMunicipio", 1, 7, 1, SoDigitos(NFSe.Servico.CodigoMunicipio), "Código IBGE do município");
}

TNFSeW_ABRASFv1::No TNFSeW_ABRASFv1::GerarGrupoValores() {
  auto no = CriarElemento("Valores");
  const auto& v = NFSe.Servico.Valores;
  Por(*no, Valor("#13", "ValorServicos", 1, v.ValorServicos, "Valor do Serviço"));
  Por(*no, Valor("#14", "ValorDeducoes", NrOcorrValorDeducoes, v.ValorDeducoes, "Valor das deduções para ISSQN"));
  Por(*no, Valor("#14", "ValorTotalRecebido", NrOcorrValorTotalRecebido, v.ValorTotalRecebido, "Valor Total Recebido"));
  Por(*no, Valor("#15", "ValorPis", NrOcorrValorPis, v.ValorPis, "Valor do PIS"));
  Por(*no, Valor("#16", "ValorCofins", NrOcorrValorCofins, v.ValorCofins, "Valor do COFINS"));
  Por(*no, Valor("#17", "ValorInss", NrOcorrValorInss, v.ValorInss, "Valor do INSS"));
  Por(*no, Valor("#18", "ValorIr", NrOcorrValorIr, v.ValorIr, "Valor do IR"));
  Por(*no, Valor("#19", "ValorCsll", NrOcorrValorCsll, v.ValorCsll, "Valor do CSLL"));
  Por(*no, Campo("#20", "IssRetido", 1, 1, 1, FpAOwner.SituacaoTributariaToStr(v.IssRetido), "Indicador de ISS Retido"));
  Por(*no, Valor("#21", "ValorIss", NrOcorrValorIss, v.ValorIss, "Valor do Imposto sobre Serviço"));
  // The retained ISS has two possible places, here and after ValorLiquidoNfse. By default this one
  // has count 0 and the later one -1. A writer that needs the later place must also set this count
  // to -1, or a filled amount appears twice.
  Por(*no, Valor("#22", "ValorIssRetido", NrOcorrValorISSRetido_1, v.ValorIssRetido, "Valor Líquido da NFS-e"));
  Por(*no, Valor("#23", "OutrasRetencoes", NrOcorrOutrasRet, v.OutrasRetencoes, "Valor de Outras Retenções"));
  Por(*no, Valor("#24", "BaseCalculo", NrOcorrBaseCalc, v.BaseCalculo, "Valor da Base de Cálculo do ISSQN"));
  // FormatoAliq gives the type and DivAliq100 goes into AjustarAliquota, so both settings must be
  // in place before the group is built.
  Por(*no, AdicionarCampo(FormatoAliq, "#25", "Aliquota", 1, 5, N(NrOcorrAliquota),
                          Variant(AjustarAliquota(DivAliq100, v.Aliquota)), "Alíquota"));
  Por(*no, Valor("#26", "ValorLiquidoNfse", NrOcorrValLiq, v.ValorLiquidoNfse, "Valor Líquido da NFS-e"));
  Por(*no, Valor("#22", "ValorIssRetido", NrOcorrValorISSRetido_2, v.ValorIssRetido, "Valor Líquido da NFS-e"));
  Por(*no, Valor("#27", "DescontoIncondicionado", NrOcorrDescIncond, v.DescontoIncondicionado,
                 "Valor Desconto Incondicionado"));
  Por(*no, Valor("#28", "DescontoCondicionado", NrOcorrDescCond, v.DescontoCondicionado, "Valor Desconto Condicionado"));
  return no;
}

TNFSeW_ABRASFv1::No TNFSeW_ABRASFv1::GerarGrupoPrestador() {
  auto no = CriarElemento("Prestador");
  const auto& id = NFSe.Prestador.IdentificacaoPrestador;
  // The provider's document goes through EscreverCnpj, whereas taker and intermediary use
  // EscreverCpfCnpj.
  Por(*no, EscreverCnpj(id.CpfCnpj));
  Por(*no, Campo("#35", "InscricaoMunicipal", 1, 15, 0, id.InscricaoMunicipal, "Inscrição Municipal"));
  return no;
}

TNFSeW_ABRASFv1::No TNFSeW_ABRASFv1::GerarGrupoTomador() {
  const auto& t = NFSe.Tomador;
  // One filled field among these five is enough to open the group. A municipal registration alone
  // does not open it, although it is enough for IdentificacaoTomador once the group exists.
  if (t.IdentificacaoTomador.CpfCnpj.empty() && t.RazaoSocial.empty() && t.Endereco.Endereco.empty() &&
      t.Contato.Telefone.empty() && t.Contato.Email.empty())
    return nullptr;
  auto no = CriarElemento("Tomador");
  // A taker abroad is named and addressed, never identified by a Brazilian document.
  if (t.Endereco.UF != "EX" &&
      (!t.IdentificacaoTomador.CpfCnpj.empty() || !t.IdentificacaoTomador.InscricaoMunicipal.empty()))
    Por(*no, GerarGrupoIdentificacaoTomador());
  Por(*no, Campo("#38", "RazaoSocial", 1, 115, 0, t.RazaoSocial, "Razão social ou Nome"));
  Por(*no, GerarGrupoEnderecoTomador());
  Por(*no, GerarGrupoContatoTomador());
  return no;
}

TNFSeW_ABRASFv1::No TNFSeW_ABRASFv1::GerarGrupoIdentificacaoTomador() {
  auto no = CriarElemento("IdentificacaoTomador");
  const auto& id = NFSe.Tomador.IdentificacaoTomador;
  if (!id.CpfCnpj.empty()) Por(*no, EscreverCpfCnpj(id.CpfCnpj));
  Por(*no, Campo("#37", "InscricaoMunicipal", 1, 15, NrOcorrInscMunTomador, id.InscricaoMunicipal, "Inscrição Municipal"));
  Por(*no, Campo("#38", "InscricaoEstadual", 1, 20, NrOcorrInscEstTomador, id.InscricaoEstadual, "Inscrição Estadual"));
  return no;
}

TNFSeW_ABRASFv1::No TNFSeW_ABRASFv1::GerarGrupoEnderecoTomador() {
  const auto& e = NFSe.Tomador.Endereco;
  // Complemento and the country are not tested, so neither of them alone makes an address.
  if (e.Endereco.empty() && e.Numero.empty() && e.Bairro.empty() && e.CodigoMunicipio.empty() && e.UF.empty() &&
      e.CEP.empty())
    return nullptr;
  auto no = CriarElemento("Endereco");
  Por(*no, Campo("#39", "Endereco", 1, 125, 0, e.Endereco, "Logradouro"));
  Por(*no, Campo("#40", "Numero", 1, 10, 0, e.Numero, "Número do Logradouro"));
  Por(*no, Campo("#41", "Complemento", 1, 60, NrOcorrComplTomador, e.Complemento, "Complemento"));
  Por(*no, Campo("#42", "Bairro", 1, 60, 0, e.Bairro, "Bairro"));
  PorTodos(*no, GerarListaMunicipioTomador());
  Por(*no, Campo("#45", "Cep", 8, 8, 0, SoDigitos(e.CEP), "CEP"));
  return no;
}

std::vector<TNFSeW_ABRASFv1::No> TNFSeW_ABRASFv1::GerarListaMunicipioTomador() {
  const auto& e = NFSe.Tomador.Endereco;
  const std::string municipio = SoDigitos(e.CodigoMunicipio);
  std::vector<No> l;
  l.push_back(Campo("#43", "CodigoMunicipio", 7, 7, 0, municipio, "Código IBGE do município"));
  l.push_back(Campo("#44", "Uf", 2, 2, 0, e.UF, "Sigla da UF"));
  // The country is considered for municipality 9999999 or when its count is 1. With the default
  // count 0, municipality 3550308 gets no CodigoPais; a count of -1 keeps it out even for 9999999.
  if (municipio == "9999999" || NrOcorrCodigoPaisTomador == 1)
    l.push_back(AdicionarCampo(tcInt, "#45", "CodigoPais", 4, 4, N(NrOcorrCodigoPaisTomador), Variant(e.CodigoPais),
                               "Código do País"));
  return l;
}

TNFSeW_ABRASFv1::No TNFSeW_ABRASFv1::GerarGrupoContatoTomador() {
  const auto& c = NFSe.Tomador.Contato;
  if (c.Telefone.empty() && c.Email.empty()) return nullptr;
  auto no = CriarElemento("Contato");
  // Punctuation is dropped to fit the eleven places: "(11) 3456-7890" becomes "1134567890".
  Por(*no, Campo("#46", "Telefone", 1, 11, NrOcorrFoneTomador, SoDigitos(c.Telefone), "Telefone"));
  Por(*no, Campo("#47", "Email", 1, 80, NrOcorrEmailTomador, c.Email, "Endereço de E-mail"));
  return no;
}

TNFSeW_ABRASFv1::No TNFSeW_ABRASFv1::GerarGrupoIntermediarioServico() {
  const auto& i = NFSe.Intermediario;
  // A name or a document opens the group. RazaoSocial has count 1, so its element is present even
  // when only the document is known.
  if (i.RazaoSocial.empty() && i.Identificacao.CpfCnpj.empty()) return nullptr;
  auto no = CriarElemento("IntermediarioServico");
  Por(*no, Campo("#48", "RazaoSocial", 1, 115, 1, i.RazaoSocial, "Razão social ou Nome"));
  Por(*no, EscreverCpfCnpj(i.Identificacao.CpfCnpj));
  Por(*no, Campo("#50", "InscricaoMunicipal", 1, 15, 0, i.Identificacao.InscricaoMunicipal, "Inscrição Municipal"));
  return no;
}

TNFSeW_ABRASFv1::No TNFSeW_ABRASFv1::GerarGrupoConstrucaoCivil() {
  const auto& c = NFSe.ConstrucaoCivil;
  // The work's code is the key of the group: Art without it is not written, while with it Art
  // appears even when empty, having count 1.
  if (c.CodigoObra.empty()) return nullptr;
  // The element name is read from a field, so a municipal writer can change the spelling without
  // replacing this method.
  auto no = CriarElemento(GrupoConstrucaoCivil);
  Por(*no, Campo("#51", "CodigoObra", 1, 15, 1, c.CodigoObra, "Código da Obra"));
  Por(*no, Campo("#52", "Art", 1, 15, 1, c.Art, "Arte"));
  return no;
}

}  // namespace nfse::provider
