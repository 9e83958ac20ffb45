/*
 * Turns one note into the tree of a version 2 RPS: an Rps root around
 * InfDeclaracaoPrestacaoServico, which may hold an inner Rps with number, date and status.
 * GerarXml settles the switches that depend on the layout version, then the declaration method
 * calls one method per group and attaches the results in layout order. A null result means the
 * group is absent. Counts, tag names and boolean switches are fields of the writer, so one
 * sequence of statements serves several municipal dialects. Building also writes to the note: an
 * empty RPS date is filled from the issue date.
 */
#include "nfse/provider/abrasf/NFSeW_ABRASFv2.h"

#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeXProvider.h"
#include "platform/text/Texto.h"

namespace nfse::provider {

namespace {

using XmlBase::TTipoCampo;
using enum XmlBase::TTipoCampo;
using dfe::Variant;

// Null is the agreed sign for an element or group that is left out, and it is dropped here.
// Otherwise the parent becomes the owner, and the child takes the next place in the sequence.
void Anexar(dfe::TXmlNode& pai, std::unique_ptr<dfe::TXmlNode> filho) {
  if (filho) pai.AppendChild(std::move(filho));
}

// A day count as the writer's date value; zero stays zero so that an absent date is written as absent.
Variant DataDe(dfe::TDateTime d) { return dfe::Data(d); }

}  // namespace

// The explicit qualification states what the language does anyway during construction: a derived
// writer's override is not called from here. Municipal defaults must therefore be applied by the
// derived class itself, after this constructor has ended.
TNFSeW_ABRASFv2::TNFSeW_ABRASFv2(INFSeXProvider& AOwner, TNFSe& ANFSe) : TNFSeWClass(AOwner, ANFSe) {
  TNFSeW_ABRASFv2::DefinirPadroes();
}

TNFSeW_ABRASFv2::~TNFSeW_ABRASFv2() = default;

// Restores all settings of this level, not just the counts. An override should call it first and
// change values afterwards, since anything set earlier is overwritten.
void TNFSeW_ABRASFv2::DefinirPadroes() {
  TNFSeWClass::DefinirPadroes();
  // Issue date and competence start with the same type, tcDat. A municipal writer that needs
  // another form for one of them sets that field after this method has run.
  FormatoEmissao = FormatoCompetencia = tcDat;
#define QV_NFSE_OCORRENCIA(Nome, Padrao) NrOcorr##Nome = Padrao;
  // Each list entry turns into an assignment to the NrOcorr field of that name, so the defaults
  // live in the list and not here.
  QV_NFSE_ABRASFV2_OCORRENCIAS(QV_NFSE_OCORRENCIA)
#undef QV_NFSE_OCORRENCIA
  GerarTagServicos = GerarIDDeclaracao = GerarTagRps = true;
  // These two are only starting values; GerarXml sets both again from the layout version on each
  // call.
  GerarTagNifTomador = GerarEnderecoExterior = false;
  TagTomador = "Tomador";
  TagIntermediario = "Intermediario";
}

// Text elements share the type tcStr here. A count of 1 writes the element always, 0 only when
// Valor is filled, and -1 never, whatever the note holds.
TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2::Texto(const char* Id, const char* Tag, int Min, int Max, int Ocorrencia,
                                             const std::string& Valor, const char* Descricao) {
  return AdicionarCampo(tcStr, Id, Tag, static_cast<std::int16_t>(Min), static_cast<std::int16_t>(Max),
                        static_cast<std::int16_t>(Ocorrencia), Variant(Valor), Descricao);
}

// The width of 1 to 15 is fixed for amounts, so calls differ only in tag, count and value.
TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2::Valor(const char* Id, const char* Tag, int Ocorrencia, qv::data::Currency V,
                                             const char* Descricao) {
  return AdicionarCampo(tcDe2, Id, Tag, 1, 15, static_cast<std::int16_t>(Ocorrencia), Variant(V), Descricao);
}

// Starts from an empty alert list and an empty document so that results of two calls do not mix.
// It returns true in every case; the caller cannot read from it whether the note was complete.
bool TNFSeW_ABRASFv2::GerarXml() {
  ListaDeAlertas.clear();
  Opcoes().QuebraLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  // The layout version decides these three whatever a municipal writer set in its defaults.
  GerarTagNifTomador = VersaoNFSe == ve203 || VersaoNFSe == ve204;
  // The foreign address group belongs to ve204 alone, while the foreign tax number is also written
  // in ve203. For ve203 the three results are true, false and 1; for ve204 true, true and 1; for
  // any other version false, false and -1.
  GerarEnderecoExterior = VersaoNFSe == ve204;
  NrOcorrCodigoMunicInterm = GerarTagNifTomador ? 1 : -1;

  Document().Clear();
  auto raiz = CriarElemento("Rps");
  // Two conditions must hold for a namespace on the root: the writer's GerarNSRps switch and a
  // configured xmlns. The declaration below gets its own namespace independently of both.
  if (GerarNSRps && !FpAOwner.ConfigMsgDados().XmlRps.xmlns.empty())
    raiz->SetNamespace(FpAOwner.ConfigMsgDados().XmlRps.xmlns, PrefixoPadrao);
  // Comes before the groups are built because GerarGrupoServico copies the service description
  // when it runs; a later consolidation would leave the tree with the old text.
  if (FormatoDiscriminacao != fdNenhum) ConsolidarItensServico();
  Anexar(*raiz, GerarGrupoInfDeclaracaoPrestacaoServico());
  // Ownership of the whole tree passes to the document here, after which raiz holds nothing more
  // to append to.
  Document().SetRoot(std::move(raiz));
  return true;
}

TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2::GerarGrupoInfDeclaracaoPrestacaoServico() {
  const std::string ns = ObterNamespaceDeclaracao();
  auto no = CriarElemento("InfDeclaracaoPrestacaoServico");
  // An empty result leaves the declaration without a namespace of its own. When present, it is set
  // without the prefix that the root uses.
  if (!ns.empty()) no->SetNamespace(ns);
  // The identifier is prepared before its two readers, the attribute and the Id element. Both must
  // also stay ahead of GerarGrupoRps, which calls MontarIdRps and then reads the same
  // NFSe.InfID.ID for the inner Rps.
  MontarIdDeclaracao();
  const auto& geral = FpAOwner.ConfigGeral();
  if (!geral.Identificador.empty() && GerarIDDeclaracao) no->SetAttribute(geral.Identificador, NFSe.InfID.ID);

  Anexar(*no, Texto("#4", "Id", 1, 15, NrOcorrID, NFSe.InfID.ID));
  // A declaration without an RPS number has no inner Rps, and then DataEmissao, Status and
  // RpsSubstituido are missing too, because they are written only inside that group.
  if (!NFSe.IdentificacaoRps.Numero.empty() && GerarTagRps) Anexar(*no, GerarGrupoRps());
  Anexar(*no, GerarGrupoListaServicos());
  Anexar(*no, AdicionarCampo(FormatoCompetencia, "#4", "Competencia", 19, 19,
                             static_cast<std::int16_t>(NrOcorrCompetencia), DataDe(NFSe.Competencia),
                             "Competência da prestação do serviço"));
  Anexar(*no, GerarGrupoServico());
  Anexar(*no, GerarGrupoPrestador());
  Anexar(*no, GerarGrupoTomador());
  Anexar(*no, GerarGrupoIntermediario());
  Anexar(*no, GerarGrupoConstrucaoCivil());
  auto& p = FpAOwner;
  // The count alone decides here: no value of the regime is singled out and skipped, unlike in the
  // version 1 writer.
  Anexar(*no, Texto("#6", "RegimeEspecialTributacao", 1, 2, NrOcorrRegimeEspecialTributacao,
                    p.RegimeEspecialTributacaoToStr(NFSe.RegimeEspecialTributacao),
                    "Regime Especial de Tributação do ISSQN"));
  Anexar(*no, Texto("#7", "NaturezaOperacao", 1, 3, NrOcorrNaturezaOperacao,
                    NFSeXConversao::NaturezaOperacaoToStr(NFSe.NaturezaOperacao), "Indicador de Natureza de Operação"));
  Anexar(*no, Texto("#7", "OptanteSimplesNacional", 1, 1, NrOcorrOptanteSimplesNacional,
                    p.SimNaoToStr(NFSe.OptanteSimplesNacional), "Indicador do Optante pelo Simples Nacional"));
  Anexar(*no, Texto("#8", "IncentivoFiscal", 1, 1, NrOcorrIncentCultural, p.SimNaoToStr(NFSe.IncentivadorCultural),
                    "Indicador de Incentivador Cultural"));
  // The tax burden figures use tcStr rather than the amount type, so they do not pass through
  // Valor. Percentage and value alternate for the total, the municipal and the state share, each
  // with its own count.
  Anexar(*no, AdicionarCampo(tcStr, "#9", "PercentualCargaTributaria", 1, 5,
                             static_cast<std::int16_t>(NrOcorrPercCargaTrib), Variant(NFSe.PercentualCargaTributaria)));
  Anexar(*no, AdicionarCampo(tcStr, "#9", "ValorCargaTributaria", 1, 15,
                             static_cast<std::int16_t>(NrOcorrValorCargaTrib), Variant(NFSe.ValorCargaTributaria)));
  Anexar(*no, AdicionarCampo(tcStr, "#9", "PercentualCargaTributariaMunicipal", 1, 5,
                             static_cast<std::int16_t>(NrOcorrPercCargaTribMun),
                             Variant(NFSe.PercentualCargaTributariaMunicipal)));
  Anexar(*no, AdicionarCampo(tcStr, "#9", "ValorCargaTributariaMunicipal", 1, 15,
                             static_cast<std::int16_t>(NrOcorrValorCargaTribMun),
                             Variant(NFSe.ValorCargaTributariaMunicipal)));
  Anexar(*no, AdicionarCampo(tcStr, "#9", "PercentualCargaTributariaEstadual", 1, 5,
                             static_cast<std::int16_t>(NrOcorrPercCargaTribEst),
                             Variant(NFSe.PercentualCargaTributariaEstadual)));
  Anexar(*no, AdicionarCampo(tcStr, "#9", "ValorCargaTributariaEstadual", 1, 15,
                             static_cast<std::int16_t>(NrOcorrValorCargaTribEst),
                             Variant(NFSe.ValorCargaTributariaEstadual)));
  Anexar(*no, Texto("#9", "OutrasInformacoes", 0, 255, NrOcorrOutrasInformacoes, NFSe.OutrasInformacoes,
                    "Outras Informações"));
  Anexar(*no, Texto("#9", "InformacoesComplementares", 0, 2000, NrOcorrInformacoesComplemetares,
                    NFSe.InformacoesComplementares, "Informações Complementares"));
  // Shortens the small integer fields, which share identifier and width. The calls are spread
  // among the text fields below because each call appends at once, and moving one would move its
  // element.
  const auto inteiro = [&](const char* tag, int ocorr, int v) {
    Anexar(*no, AdicionarCampo(tcInt, "#9", tag, 1, 3, static_cast<std::int16_t>(ocorr), Variant(v)));
  };
  inteiro("TipoNota", NrOcorrTipoNota, NFSe.TipoNota);
  Anexar(*no, Texto("#9", "SiglaUF", 2, 2, NrOcorrSiglaUF, NFSe.SiglaUF));
  // The provider's own municipality has priority; the service's municipality stands in only when
  // the provider's is empty.
  Anexar(*no, Texto("#9", "IdCidade", 7, 7, NrOcorrIdCidade,
                    NFSe.Prestador.Endereco.CodigoMunicipio.empty() ? NFSe.Servico.CodigoMunicipio
                                                                     : NFSe.Prestador.Endereco.CodigoMunicipio,
                    "Código IBGE do município"));
  inteiro("EspecieDocumento", NrOcorrEspDoc, NFSe.EspecieDocumento);
  inteiro("SerieTalonario", NrOcorrSerieTal, NFSe.SerieTalonario);
  inteiro("FormaPagamento", NrOcorrFormaPag, NFSe.FormaPagamento);
  inteiro("NumeroParcelas", NrOcorrNumParcelas, NFSe.NumeroParcelas);
  Anexar(*no, Texto("#9", "Producao", 1, 1, NrOcorrProducao, p.SimNaoToStr(NFSe.Producao), "Identificação do Ambiente"));
  Anexar(*no, AdicionarCampo(tcDat, "#9", "DataPagamento", 10, 10, static_cast<std::int16_t>(NrOcorrDataPagamento),
                             DataDe(NFSe.DataPagamento)));
  Anexar(*no, GerarGrupoValoresServico());
  Anexar(*no, GerarGrupoQuartos());
  return no;
}

TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2::GerarGrupoRps() {
  auto no = CriarElemento("Rps");
  // The identifier is prepared again, this time for the RPS, and read at once if GerarIDRps is on.
  // The declaration has already copied its own value by now.
  MontarIdRps();
  const auto& geral = FpAOwner.ConfigGeral();
  if (!geral.Identificador.empty() && GerarIDRps) no->SetAttribute(geral.Identificador, NFSe.InfID.ID);
  Anexar(*no, GerarGrupoIdentificacaoRps());
  // The issue date fills in for a missing RPS date, and the result stays in the note, so code that
  // reads DataEmissaoRps afterwards sees the filled date. A date already present is kept.
  if (NFSe.DataEmissaoRps == 0) NFSe.DataEmissaoRps = NFSe.DataEmissao;
  // No time-zone adjustment is configured for the issuer's state here: the value goes as it is.
  Anexar(*no, AdicionarCampo(FormatoEmissao, "#4", "DataEmissao", 19, 19, 1, DataDe(NFSe.DataEmissaoRps),
                             "Data e Hora de Emissão"));
  Anexar(*no, GerarCampoStatus());
  Anexar(*no, GerarGrupoRpsSubstituido());
  return no;
}

TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2::GerarGrupoIdentificacaoRps() {
  auto no = CriarElemento("IdentificacaoRps");
  const auto& id = NFSe.IdentificacaoRps;
  Anexar(*no, Texto("#1", "Numero", 1, 15, 1, qv::text::SoDigitos(id.Numero), "Número do RPS"));
  // Series and type have counts here, so a municipal writer can drop them; the number has a fixed
  // count of 1.
  Anexar(*no, Texto("#2", "Serie", 1, 5, NrOcorrSerieRPS, id.Serie, "Série do RPS"));
  Anexar(*no, GerarCampoTipoRps());
  return no;
}

// Kept apart from its group as a virtual method: a municipal writer can change how the type is
// written without repeating number and series.
TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2::GerarCampoTipoRps() {
  return Texto("#3", "Tipo", 1, 1, NrOcorrTipoRPS, FpAOwner.TipoRPSToStr(NFSe.IdentificacaoRps.Tipo), "Tipo do RPS");
}

TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2::GerarCampoStatus() {
  return Texto("#9", "Status", 1, 1, 1, FpAOwner.StatusRPSToStr(NFSe.StatusRps), "Indicador de Status");
}

TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2::GerarGrupoRpsSubstituido() {
  const auto& s = NFSe.RpsSubstituido;
  // Without a replaced number there is no group. Once there is one, series and type are written
  // with fixed counts, not with the counts of the RPS's own identification.
  if (s.Numero.empty()) return nullptr;
  auto no = CriarElemento("RpsSubstituido");
  Anexar(*no, Texto("#1", "Numero", 1, 15, 1, qv::text::SoDigitos(s.Numero), "Número do RPS Substituído"));
  Anexar(*no, Texto("#2", "Serie", 1, 5, 1, s.Serie, "Série do RPS Substituído"));
  Anexar(*no, Texto("#3", "Tipo", 1, 1, 1, FpAOwner.TipoRPSToStr(s.Tipo), "Tipo do RPS Substituído"));
  return no;
}

TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2::GerarGrupoServico() {
  auto no = CriarElemento("Servico");
  Anexar(*no, GerarGrupoValores());
  // With GerarTagServicos off, the group ends after Valores: description, codes and the item list
  // are all skipped, whatever their counts say.
  if (!GerarTagServicos) return no;
  auto& p = FpAOwner;
  const auto& s = NFSe.Servico;
  std::string discriminacao = s.Discriminacao;
  // The layout's ";" is the line break; the municipality's system takes its own.
  qv::text::TrocaTodos(discriminacao, ";", p.ConfigGeral().QuebradeLinha);
  // Computed once because the municipality code has two possible places below, and both must show
  // the same digits.
  const std::string municipio = qv::text::SoDigitos(s.CodigoMunicipio);
  Anexar(*no, Texto("#20", "IssRetido", 1, 1, NrOcorrIssRetido, p.SituacaoTributariaToStr(s.Valores.IssRetido),
                    "Indicador de ISS Retido"));
  Anexar(*no, Texto("#21", "ResponsavelRetencao", 1, 1, NrOcorrRespRetencao,
                    p.ResponsavelRetencaoToStr(s.ResponsavelRetencao), "Indicador de Responsável pela Retenção"));
  Anexar(*no, Texto("#29", "ItemListaServico", 1, 8, NrOcorrItemListaServico,
                    AplicarFormatoItemServico(s.ItemListaServico, FormatoItemListaServico),
                    "Código do Item da Lista Prestação de Serviços"));
  Anexar(*no, Texto("#30", "CodigoCnae", 1, 9, NrOcorrCodigoCNAE, qv::text::SoDigitos(s.CodigoCnae),
                    "Classificação Nacional de Atividades Econômicas"));
  // Code, description and municipality each have a _1 and a _2 place. The first set gives code,
  // description, municipality; the second puts CodigoNbs between code and description. For each
  // pair a writer should enable one place and set the other to -1, otherwise a filled element is
  // written twice.
  Anexar(*no, Texto("#31", "CodigoTributacaoMunicipio", 1, 20, NrOcorrCodTribMun_1, s.CodigoTributacaoMunicipio,
                    "Código de tributação pelo ISSQN do município"));
  Anexar(*no, Texto("#32", "Discriminacao", 1, 2000, NrOcorrDiscriminacao_1, discriminacao, "Discriminação do Serviço"));
  Anexar(*no, Texto("#33", "CodigoMunicipio", 1, 7, NrOcorrCodigoMunic_1, municipio, "Código IBGE do município"));
  Anexar(*no, Texto("#31", "CodigoTributacaoMunicipio", 1, 20, NrOcorrCodTribMun_2, s.CodigoTributacaoMunicipio,
                    "Código de tributação pelo ISSQN do município"));
  Anexar(*no, Texto("#32", "CodigoNbs", 1, 9, NrOcorrCodigoNBS, qv::text::SoDigitos(s.CodigoNBS), "Código NBS"));
  Anexar(*no, Texto("#33", "Discriminacao", 1, 2000, NrOcorrDiscriminacao_2, discriminacao, "Discriminação do Serviço"));
  Anexar(*no, Texto("#34", "CodigoMunicipio", 1, 7, NrOcorrCodigoMunic_2, municipio, "Código IBGE do município"));
  Anexar(*no, AdicionarCampo(tcInt, "#35", "CodigoPais", 4, 4, static_cast<std::int16_t>(NrOcorrCodigoPaisServico),
                             Variant(s.CodigoPais), "Código do País"));
  // The field is an integer, but the provider returns its code as text, so the digits are folded
  // into a number: "12" gives 0 * 10 + 1 = 1, then 1 * 10 + 2 = 12. A leading zero disappears, and
  // a text without digits gives 0.
  int exigibilidade = 0;
  for (char c : qv::text::SoDigitos(p.ExigibilidadeISSToStr(s.ExigibilidadeISS))) exigibilidade = exigibilidade * 10 + (c - '0');
  Anexar(*no, AdicionarCampo(tcInt, "#36", "ExigibilidadeISS", static_cast<std::int16_t>(NrMinExigISS),
                             static_cast<std::int16_t>(NrMaxExigISS), static_cast<std::int16_t>(NrOcorrExigibilidadeISS),
                             Variant(exigibilidade), "Indicador da Exigibilidade do ISS"));
  Anexar(*no, AdicionarCampo(tcInt, "#37", "MunicipioIncidencia", 7, 7, static_cast<std::int16_t>(NrOcorrMunIncid),
                             Variant(s.MunicipioIncidencia), "Município de Incidência"));
  Anexar(*no, Texto("#38", "NumeroProcesso", 1, 30, NrOcorrNumProcesso, s.NumeroProcesso, "Número do Processo"));
  Anexar(*no, Texto("#39", "InfAdicional", 1, 255, NrOcorrInfAdicional, s.InfAdicional, "Informação Adicional"));
  // The item list closes the group, so an element added to the service belongs above this line
  // unless the layout puts it after the items.
  Anexar(*no, GerarGrupoListaItensServico());
  return no;
}

TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2::GerarGrupoValores() {
  auto no = CriarElemento("Valores");
  auto& p = FpAOwner;
  const auto& v = NFSe.Servico.Valores;
  // The rates of the federal taxes go out as the note holds them. Only the ISS rate further down
  // passes through AjustarAliquota and uses FormatoAliq.
  const auto aliquota = [&](const char* tag, int ocorr, double a) {
    Anexar(*no, AdicionarCampo(tcDe2, "#15", tag, 1, 15, static_cast<std::int16_t>(ocorr), Variant(a), "Alíquota"));
  };
  // Writes a yes or no flag in the provider's own coding. For each tax the sequence is rate, flag,
  // amount, which the three kinds of call below keep.
  const auto retido = [&](const char* tag, int ocorr, TnfseSimNao r, const char* descricao) {
    Anexar(*no, Texto("#15", tag, 1, 1, ocorr, p.SimNaoToStr(r), descricao));
  };
  // There is no separate source for this element: it shows the ordinary calculation base under
  // another name when its count allows it.
  Anexar(*no, Valor("#13", "BaseCalculoCRS", NrOcorrBaseCalcCRS, v.BaseCalculo));
  Anexar(*no, Valor("#13", "IrrfIndenizacao", NrOcorrIrrfInd, v.IrrfIndenizacao));
  // The service value is the one amount in this group with a fixed count, so no municipal setting
  // can remove it.
  Anexar(*no, Valor("#13", "ValorServicos", 1, v.ValorServicos, "Valor do Serviço"));
  Anexar(*no, Valor("#14", "ValorDeducoes", NrOcorrValorDeducoes, v.ValorDeducoes, "Valor das deduções para ISSQN"));
  aliquota("AliquotaPis", NrOcorrAliquotaPis, v.AliquotaPis);
  retido("RetidoPis", NrOcorrRetidoPis, v.RetidoPis, "PIS Retido");
  Anexar(*no, Valor("#15", "ValorPis", NrOcorrValorPis, v.ValorPis, "Valor do PIS"));
  aliquota("AliquotaCofins", NrOcorrAliquotaCofins, v.AliquotaCofins);
  retido("RetidoCofins", NrOcorrRetidoCofins, v.RetidoCofins, "COFINS Retido");
  Anexar(*no, Valor("#16", "ValorCofins", NrOcorrValorCofins, v.ValorCofins, "Valor do COFINS"));
  aliquota("AliquotaInss", NrOcorrAliquotaInss, v.AliquotaInss);
  retido("RetidoInss", NrOcorrRetidoInss, v.RetidoInss, "INSS Retido");
  Anexar(*no, Valor("#17", "ValorInss", NrOcorrValorInss, v.ValorInss, "Valor do INSS"));
  aliquota("AliquotaIr", NrOcorrAliquotaIr, v.AliquotaIr);
  retido("RetidoIr", NrOcorrRetidoIr, v.RetidoIr, "IR Retido");
  Anexar(*no, Valor("#18", "ValorIr", NrOcorrValorIr, v.ValorIr, "Valor do IR"));
  aliquota("AliquotaCsll", NrOcorrAliquotaCsll, v.AliquotaCsll);
  retido("RetidoCsll", NrOcorrRetidoCsll, v.RetidoCsll, "CSLL Retido");
  Anexar(*no, Valor("#19", "ValorCsll", NrOcorrValorCsll, v.ValorCsll, "Valor do CSLL"));
  aliquota("AliquotaCpp", NrOcorrAliquotaCpp, v.AliquotaCpp);
  retido("RetidoCpp", NrOcorrRetidoCpp, v.RetidoCpp, "CPP Retido");
  Anexar(*no, Valor("#19", "ValorCpp", NrOcorrValorCpp, v.ValorCpp, "Valor da CPP"));
  Anexar(*no, Valor("#23", "OutrasRetencoes", NrOcorrOutrasRet, v.OutrasRetencoes, "Valor de Outras Retenções"));
  Anexar(*no, Valor("#23", "ValTotTributos", NrOcorrValTotTrib, v.ValorTotalTributos));
  Anexar(*no, Valor("#21", "ValorIss", NrOcorrValorIss, v.ValorIss, "Valor do Imposto sobre Serviço"));
  Anexar(*no, Valor("#21", "ValorTTS", NrOcorrValorTTS, v.ValorTaxaTurismo, "Valor Taxa Turismo"));
  Anexar(*no, AdicionarCampo(tcDe2, "#21", "QuantDiarias", 1, 15, static_cast<std::int16_t>(NrOcorrQuantDiarias),
                             Variant(v.QtdeDiaria), "Quantidade Diária"));
  // DivAliq100 and FormatoAliq must agree with what the municipality expects before the build
  // starts, since the first enters the calculation of the rate and the second sets its written
  // form.
  Anexar(*no, AdicionarCampo(FormatoAliq, "#25", "Aliquota", 1, 5, static_cast<std::int16_t>(NrOcorrAliquota),
                             Variant(AjustarAliquota(DivAliq100, v.Aliquota)), "Alíquota"));
  Anexar(*no, Valor("#27", "DescontoIncondicionado", NrOcorrDescIncond, v.DescontoIncondicionado,
                    "Valor Desconto Incondicionado"));
  Anexar(*no, Valor("#28", "DescontoCondicionado", NrOcorrDescCond, v.DescontoCondicionado,
                    "Valor Desconto Condicionado"));
  return no;
}

TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2::GerarGrupoPrestador() {
  auto no = CriarElemento("Prestador");
  const auto& p = NFSe.Prestador;
  // Accepts a person's or a company's document, where the version 1 writer uses EscreverCnpj for
  // the provider.
  Anexar(*no, EscreverCpfCnpj(p.IdentificacaoPrestador.CpfCnpj));
  Anexar(*no, Texto("#48", "RazaoSocial", 1, 115, NrOcorrRazaoSocialPrest, p.RazaoSocial, "Razão social ou Nome"));
  Anexar(*no, Texto("#35", "InscricaoMunicipal", 1, 15, 0, p.IdentificacaoPrestador.InscricaoMunicipal,
                    "Inscrição Municipal"));
  // Token, password and secret phrase come from fields of the writer, not from the note. They have
  // to be filled before GerarXml, and each appears only as its count allows.
  Anexar(*no, Texto("#35", "Token", 1, 255, NrOcorrToken, ChaveAutoriz, "Chave de segurança"));
  Anexar(*no, Texto("#36", "Senha", 1, 255, NrOcorrSenha, Senha, "Senha"));
  Anexar(*no, Texto("#37", "FraseSecreta", 1, 255, NrOcorrFraseSecreta, FraseSecreta, "Frase Secreta"));
  return no;
}

TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2::GerarGrupoTomador() {
  const auto& t = NFSe.Tomador;
  // The group needs a document, a name, a street, a phone or an e-mail. A foreign tax number or a
  // municipal registration alone leaves the taker out.
  if (t.IdentificacaoTomador.CpfCnpj.empty() && t.RazaoSocial.empty() && t.Endereco.Endereco.empty() &&
      t.Contato.Telefone.empty() && t.Contato.Email.empty())
    return nullptr;
  auto no = CriarElemento(TagTomador);
  auto& p = FpAOwner;
  // The state "EX" marks a taker abroad here, while GerarGrupoEnderecoTomador looks at
  // municipality 9999999. A note for a foreign taker must therefore carry both for the two methods
  // to agree.
  const bool exterior = t.Endereco.UF == "EX";
  // The identification is written for takers abroad as well, provided that a document or
  // registration is filled; the state plays no part in this test.
  if (!t.IdentificacaoTomador.CpfCnpj.empty() || !t.IdentificacaoTomador.InscricaoMunicipal.empty())
    Anexar(*no, GerarGrupoIdentificacaoTomador());
  // All three conditions are needed, so the count can be fixed at 1. A domestic taker's Nif is
  // ignored even in ve203 and ve204.
  if (GerarTagNifTomador && exterior && !t.IdentificacaoTomador.Nif.empty())
    Anexar(*no, Texto("#38", "NifTomador", 1, 40, 1, t.IdentificacaoTomador.Nif));
  Anexar(*no, Texto("#38", "RazaoSocial", 1, 115, 0, t.RazaoSocial, "Razão social ou Nome"));
  // Exactly one of the two address groups is tried. A taker in "EX" gets EnderecoExterior in
  // ve204, but in ve203 the ordinary Endereco, although NifTomador is written in both.
  Anexar(*no, GerarEnderecoExterior && exterior ? GerarGrupoEnderecoExterior() : GerarGrupoEnderecoTomador());
  Anexar(*no, GerarGrupoContatoTomador());
  // The second place for the state registration; the first is inside IdentificacaoTomador, under
  // NrOcorrInscEstTomador_1. Leaving both counts on repeats a filled value at the two levels.
  Anexar(*no, Texto("#38", "InscricaoEstadual", 1, 20, NrOcorrInscEstTomador_2, t.IdentificacaoTomador.InscricaoEstadual,
                    "Inscrição Estadual"));
  Anexar(*no, Texto("#", "AtualizaTomador", 1, 1, NrOcorrAtualizaTomador, p.SimNaoToStr(t.AtualizaTomador), "****"));
  Anexar(*no, Texto("#", "TomadorExterior", 1, 1, NrOcorrTomadorExterior, p.SimNaoToStr(t.TomadorExterior), "****"));
  return no;
}

TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2::GerarGrupoIdentificacaoTomador() {
  const auto& id = NFSe.Tomador.IdentificacaoTomador;
  auto no = CriarElemento("IdentificacaoTomador");
  // The document is skipped when empty, since a registration alone is enough for the caller to ask
  // for this group.
  if (!id.CpfCnpj.empty()) Anexar(*no, EscreverCpfCnpj(id.CpfCnpj));
  Anexar(*no, Texto("#37", "InscricaoMunicipal", 1, 15, NrOcorrInscMunTomador, id.InscricaoMunicipal,
                    "Inscrição Municipal"));
  Anexar(*no, Texto("#38", "InscricaoEstadual", 1, 20, NrOcorrInscEstTomador_1, id.InscricaoEstadual,
                    "Inscrição Estadual"));
  return no;
}

TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2::GerarGrupoEnderecoTomador() {
  const auto& e = NFSe.Tomador.Endereco;
  // An address consisting only of a complement, a street type or a country counts as no address.
  if (e.Endereco.empty() && e.Numero.empty() && e.Bairro.empty() && e.CodigoMunicipio.empty() && e.UF.empty() &&
      e.CEP.empty())
    return nullptr;
  auto no = CriarElemento("Endereco");
  const std::string municipio = qv::text::SoDigitos(e.CodigoMunicipio);
  Anexar(*no, Texto("#39", "Endereco", 1, 125, NrOcorrEndereco, e.Endereco, "Logradouro"));
  Anexar(*no, Texto("#39", "TipoLogradouro", 1, 50, NrOcorrTipoLogradouro, e.TipoLogradouro, "Logradouro"));
  // Endereco and Logradouro both take the street from e.Endereco, and TipoLogradouro can stand
  // between them. Dialects that split off the street type enable the latter two and set
  // NrOcorrEndereco to -1, so that the street is not written twice.
  Anexar(*no, Texto("#39", "Logradouro", 1, 125, NrOcorrLogradouro, e.Endereco, "Logradouro"));
  Anexar(*no, Texto("#40", "Numero", 1, 10, 0, e.Numero, "Número do Logradouro"));
  Anexar(*no, Texto("#41", "Complemento", 1, 60, NrOcorrComplTomador, e.Complemento, "Complemento"));
  Anexar(*no, Texto("#42", "Bairro", 1, 60, 0, e.Bairro, "Bairro"));
  Anexar(*no, Texto("#43", "CodigoMunicipio", 7, 7, 0, municipio, "Código IBGE do município"));
  Anexar(*no, Texto("#44", "Uf", 2, 2, NrOcorrUFTomador, e.UF, "Sigla da UF"));
  // The country matters only for an address abroad, unless the municipality's system always wants it; a
  // domestic address whose country the note leaves unset is in Brazil (1058), never in country "0000".
  const bool exterior = municipio == "9999999";
  // With count 0, municipality 3550308 never reaches this field. With count 1 it does, and an
  // unset country becomes 1058; for 9999999 the note's code is passed unchanged, even when it is
  // 0. A count of -1 suppresses the element in both cases.
  if (exterior || NrOcorrCodigoPaisTomador == 1)
    Anexar(*no, AdicionarCampo(tcInt, "#44", "CodigoPais", 4, 4, static_cast<std::int16_t>(NrOcorrCodigoPaisTomador),
                               Variant(!exterior && e.CodigoPais == 0 ? 1058 : e.CodigoPais), "Código do País"));
  // The postal code must be exactly eight digits long, so its hyphen is removed: "01310-100"
  // becomes "01310100".
  Anexar(*no, Texto("#45", "Cep", 8, 8, NrOcorrCepTomador, qv::text::SoDigitos(e.CEP), "CEP"));
  return no;
}

TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2::GerarGrupoEnderecoExterior() {
  const auto& e = NFSe.Tomador.Endereco;
  // The street text is the whole foreign address here, so without it the country alone is not
  // sent.
  if (e.Endereco.empty()) return nullptr;
  auto no = CriarElemento("EnderecoExterior");
  Anexar(*no, AdicionarCampo(tcInt, "#38", "CodigoPais", 4, 4, 0, Variant(e.CodigoPais), "Código do País"));
  Anexar(*no, Texto("#39", "EnderecoCompletoExterior", 1, 255, 0, e.Endereco, "Logradouro"));
  return no;
}

TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2::GerarGrupoContatoTomador() {
  const auto& c = NFSe.Tomador.Contato;
  // Phone or e-mail opens the group. An area code or phone type by itself does not, as both only
  // complete a phone number.
  if (c.Telefone.empty() && c.Email.empty()) return nullptr;
  auto no = CriarElemento("Contato");
  Anexar(*no, Texto("#46", "Telefone", 1, 11, NrOcorrFoneTomador, qv::text::SoDigitos(c.Telefone), "Telefone"));
  Anexar(*no, Texto("#47", "Ddd", 1, 3, NrOcorrDDD, c.DDD, "DDD"));
  Anexar(*no, Texto("#48", "TipoTelefone", 1, 2, NrOcorrTipoTelefone, c.TipoTelefone, "Tipo Telefone"));
  Anexar(*no, Texto("#47", "Email", 1, 80, NrOcorrEmailTomador, c.Email, "Endereço de E-mail"));
  return no;
}

TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2::GerarGrupoIntermediario() {
  const auto& i = NFSe.Intermediario;
  // The name or the document is enough. With a name alone the group still appears, but
  // GerarGrupoIdentificacaoIntermediario then returns null and is left out.
  if (i.RazaoSocial.empty() && i.Identificacao.CpfCnpj.empty()) return nullptr;
  auto no = CriarElemento(TagIntermediario);
  Anexar(*no, GerarGrupoIdentificacaoIntermediario());
  Anexar(*no, Texto("#48", "RazaoSocial", 1, 115, NrOcorrRazaoSocialInterm, i.RazaoSocial, "Razão social ou Nome"));
  // GerarXml sets this count: in ve203 and ve204 the element is always present within the group,
  // in other versions never. A value assigned in DefinirPadroes has no effect.
  Anexar(*no, Texto("#49", "CodigoMunicipio", 7, 7, NrOcorrCodigoMunicInterm, i.CodigoMunicipio,
                    "Código IBGE do município"));
  return no;
}

TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2::GerarGrupoIdentificacaoIntermediario() {
  const auto& id = NFSe.Intermediario.Identificacao;
  // A municipal registration without a document is not written, because the document is the
  // condition for the whole identification.
  if (id.CpfCnpj.empty()) return nullptr;
  auto no = CriarElemento("IdentificacaoIntermediario");
  Anexar(*no, EscreverCpfCnpj(id.CpfCnpj));
  // NrOcorrInscEstInter is the count that governs this element, so that is the field to change
  // when a municipality wants the registration forced or removed.
  Anexar(*no, Texto("#50", "InscricaoMunicipal", 1, 15, NrOcorrInscEstInter, id.InscricaoMunicipal,
                    "Inscrição Municipal"));
  return no;
}

TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2::GerarGrupoConstrucaoCivil() {
  const auto& c = NFSe.ConstrucaoCivil;
  // The code of the work decides for the whole group. Art has a fixed count of 1, so it
  // accompanies the code even when the note leaves it empty.
  if (c.CodigoObra.empty()) return nullptr;
  auto no = CriarElemento("ConstrucaoCivil");
  Anexar(*no, Texto("#51", "CodigoObra", 1, 15, 1, c.CodigoObra, "Código da Obra"));
  Anexar(*no, Texto("#52", "Art", 1, 15, 1, c.Art, "Arte"));
  return no;
}

}  // namespace nfse::provider
