/*
 * Writes one RPS as XML text for the Agili layouts, reading the shared NFSe record and appending
 * groups and fields in order to the shared Gerador. GerarXml drives the run: it resets the
 * generator, opens the root, calls one Gerar method per block and ends with ConcluirDocumento.
 * Output order is call order, so moving a call moves its elements in the document. V100() chooses
 * between two dialects that differ in element names, size limits, code tables and nesting. The
 * provider's municipality, read once in GerarXml, further decides which activity, CNAE and service
 * item elements appear.
 */
#include "nfse/classic/NFSeW_Agili.h"

#include "engines/core/DFeVariant.h"
#include "nfse/classic/LeituraRegras.h"
#include "platform/text/Texto.h"

namespace nfse::classic {

namespace {

using namespace dfeConversao;
using qv::text::SoDigitos;
namespace pc = pnfsConversao;

// Version 1.00's codes; a value the list lacks gives an empty code.
std::string CodigoTipoRps(TnfseTipoRPS t) {
  switch (t) {
    case trRPS: return "-2";
    case trNFConjugada: return "-4";
    case trCupom: return "-5";
    default: return "";
  }
}

// An empty result matters to the caller: GerarTributacao then leaves out the whole
// RegimeEspecialTributacao group in version 1.00, instead of writing it with an empty code.
std::string CodigoRegime(TnfseRegimeEspecialTributacao r) {
  switch (r) {
    case retEstimativa: return "-2";
    case retCooperativa: return "-4";
    case retMicroempresarioIndividual: return "-5";
    case retMicroempresarioEmpresaPP: return "-6";
    default: return "";
  }
}

// The code is computed from the enumerator's position, not from a table: the value 0 gives "-1",
// the value 3 gives "-4". Reordering TnfseExigibilidadeISS or inserting into it would silently
// change what is sent.
std::string CodigoExigibilidade(TnfseExigibilidadeISS e) {
  return "-" + std::to_string(static_cast<int>(e) + 1);
}

// The switch has no default; a value outside the three cases falls through to the final return and
// gives an empty code.
std::string CodigoResponsavel(TnfseResponsavelRetencao r) {
  switch (r) {
    case ptTomador: return "-1";
    case rtIntermediario: return "-2";
    case rtPrestador: return "-3";
  }
  return "";
}

std::string SimNao(TnfseSimNao s) { return s == snSim ? "1" : "0"; }

// The activity code's element by the provider's municipality.
const char* NomeDaAtividade(int municipio) {
  // Only the element name depends on the municipality. GerarTributacao picks the value the same
  // way for all three names, and a municipality not listed here gets the general name.
  if (municipio == 1505031 || municipio == 5104526) return "CodigoCnaeAtividadeEconomica";
  if (municipio == 5105150 || municipio == 5107305) return "ItemLei116AtividadeEconomica";
  return "CodigoAtividadeEconomica";
}

}  // namespace

// Punctuates a seven-digit CNAE: "6201501" or "6201-5/01" becomes "62.0.1-5.01". With any other
// digit count the bare digits are returned, so the fixed substr positions are never applied to a
// shorter text.
std::string TNFSeW_Agili::CnaeFormatado(std::string_view cnae) {
  const std::string d = SoDigitos(cnae);
  if (d.size() != 7) return d;
  return d.substr(0, 2) + "." + d.substr(2, 1) + "." + d.substr(3, 1) + "-" + d.substr(4, 1) + "." + d.substr(5, 2);
}

// Going through an integer drops leading zeros before the dot is put ahead of the last two digits:
// "01.07" becomes "0107", then 107, then "1.07", while "14.01" comes back as "14.01". A number of
// one or two digits gets no dot.
std::string TNFSeW_Agili::ItemLei116(std::string_view codigo) {
  std::string t = std::to_string(leitura::InteiroOuZero(SoDigitos(codigo)));
  if (t.size() > 2) t.insert(t.size() - 2, ".");
  return t;
}

// The digit count alone chooses the element: punctuation is removed first, then more than 11
// digits means Cnpj and anything else, an empty document included, goes to Cpf. Shared by the
// provider, customer and intermediary blocks, which pass their own field id.
void TNFSeW_Agili::CampoDocumento(const char* id, std::string_view documento) {
  const std::string d = SoDigitos(documento);
  Gerador.wGrupo("CpfCnpj");
  if (d.size() > 11) Gerador.wCampo(tcStr, id, "Cnpj", 14, 14, 1, d, "");
  else Gerador.wCampo(tcStr, id, "Cpf", 11, 11, 1, d, "");
  Gerador.wGrupo("/CpfCnpj");
}

bool TNFSeW_Agili::GerarXml() {
  // Alerts and text from an earlier call are cleared first, so the same object can write again
  // without appending to the previous document.
  Gerador.ListaDeAlertas.clear();
  Gerador.ArquivoFormatoXML.clear();
  // Prefix and line break are set on the generator before the first group is opened, so that they
  // are in place for the whole document.
  Gerador.Prefixo = Prefixo4;
  Gerador.Opcoes.QuebraLinha = QuebradeLinha;
  DefTipos = ServicoEnviar;
  Atributo = DeclaracaoNamespace();
  Gerador.wGrupo("Rps" + Atributo);
  // Must come before GerarIdentificacaoRps, which builds the inner Rps identifier from this field.
  // It also changes the caller's record, not just the output.
  NFSe->InfID.ID = leitura::IdDoRps(NFSe->IdentificacaoRps);

  // The provider's municipality settles several fields: a code that is no number stops the write.
  const int municipio = dfe::ParaInteiro(dfe::Variant(NFSe->PrestadorServico.Endereco.CodigoMunicipio));
  Gerador.wGrupo("InfDeclaracaoPrestacaoServico");
  // Version 1.00 puts the provider ahead of the RPS identification, with the replaced note's
  // number between them when it has digits. The other layout reverses the two blocks and does not
  // write the replaced number.
  if (V100()) {
    GerarPrestador();
    if (const std::string sub = SoDigitos(NFSe->NfseSubstituida); !sub.empty())
      Gerador.wCampo(tcStr, "", "NfseSubstituida", 1, 15, 1, sub, "");
    GerarIdentificacaoRps();
  } else {
    GerarIdentificacaoRps();
    GerarPrestador();
  }
  GerarTomador();
  GerarIntermediarioEObra();
  GerarTributacao(municipio);
  GerarValores();
  GerarServicos(municipio);
  if (V100()) Gerador.wCampo(tcStr, "", "Versao", 4, 4, 1, "1.00", "");
  Gerador.wGrupo("/InfDeclaracaoPrestacaoServico");
  Gerador.wGrupo("/Rps");
  return ConcluirDocumento();
}

void TNFSeW_Agili::GerarIdentificacaoRps() {
  const TNFSe& n = *NFSe;
  // This Rps group is nested in InfDeclaracaoPrestacaoServico and is distinct from the root of the
  // same name; it carries the identifier, "rps" followed by InfID.ID.
  Gerador.wGrupo("Rps" + AtributoId("rps" + n.InfID.ID));
  Gerador.wGrupo("IdentificacaoRps");
  Gerador.wCampo(tcStr, "#1", "Numero", 1, 15, 1, SoDigitos(n.IdentificacaoRps.Numero), "Número do RPS");
  Gerador.wCampo(tcStr, "#2", "Serie", 1, 5, 1, n.IdentificacaoRps.Serie, "Série do RPS");
  Gerador.wCampo(tcStr, "#3", "Tipo", 1, 1, 1,
                 V100() ? CodigoTipoRps(n.IdentificacaoRps.Tipo) : pc::TipoRPSToStr(n.IdentificacaoRps.Tipo),
                 "Tipo do RPS");
  Gerador.wGrupo("/IdentificacaoRps");
  Gerador.wCampo(tcDat, "#4", "DataEmissao", 10, 10, 1, n.DataEmissao, "Data de emissão");
  Gerador.wGrupo("/Rps");
}

// Identification comes from NFSe->Prestador, whereas the municipality that steers the layout comes
// from NFSe->PrestadorServico. Both records have to be filled.
void TNFSeW_Agili::GerarPrestador() {
  const TIdentificacaoPrestador& p = NFSe->Prestador;
  Gerador.wGrupo("IdentificacaoPrestador");
  Gerador.wCampo(tcStr, "", "ChaveDigital", 32, 32, 1, p.ChaveAcesso, "");
  CampoDocumento("#34", p.Cnpj);
  Gerador.wCampo(tcStr, "#35", "InscricaoMunicipal", 1, 15, 0, p.InscricaoMunicipal, "");
  Gerador.wGrupo("/IdentificacaoPrestador");
}

void TNFSeW_Agili::GerarTomador() {
  const TDadosTomador& t = NFSe->Tomador;
  // Without customer data a single empty Tomador element stands in for the whole DadosTomador
  // group, and nothing else of this block is written.
  if (TomadorVazio()) {
    Gerador.wCampo(tcStr, "#", "Tomador", 0, 1, 1, "", "");
    return;
  }
  const bool v100 = V100();
  // The state "EX" marks an address abroad. It drops the identification group, so neither document
  // nor municipal registration is written, sets LocalEndereco to "2" and replaces Endereco with
  // EnderecoExterior.
  const bool exterior = t.Endereco.UF == "EX";
  Gerador.wGrupo("DadosTomador");
  if (!exterior) {
    Gerador.wGrupo("IdentificacaoTomador");
    CampoDocumento("#36", t.IdentificacaoTomador.CpfCnpj);
    Gerador.wCampo(tcStr, "#37", "InscricaoMunicipal", 1, 15, 0, t.IdentificacaoTomador.InscricaoMunicipal, "");
    Gerador.wGrupo("/IdentificacaoTomador");
  }
  Gerador.wCampo(tcStr, "#38", "RazaoSocial", 1, 115, 0, t.RazaoSocial, "");
  Gerador.wCampo(tcStr, "", "LocalEndereco", 1, 1, 1, exterior ? "2" : "1", "");
  const TEndereco& e = t.Endereco;
  if (exterior) {
    Gerador.wGrupo("EnderecoExterior");
    Gerador.wCampo(tcStr, "", "Descricao", 1, 125, 0, e.Endereco, "");
    Gerador.wGrupo("Pais");
    Gerador.wCampo(tcStr, "", "CodigoPaisBacen", 4, 4, 1, std::to_string(e.CodigoPais), "");
    Gerador.wCampo(tcStr, "", "Descricao", 0, 300, 0, e.xPais, "");
    Gerador.wGrupo("/Pais");
    Gerador.wGrupo("/EnderecoExterior");
  } else {
    Gerador.wGrupo("Endereco");
    Gerador.wCampo(tcStr, "", "TipoLogradouro", 1, v100 ? 120 : 30, 1, e.TipoLogradouro, "");
    Gerador.wCampo(tcStr, "#39", "Logradouro", 1, 120, 1, e.Endereco, "");
    Gerador.wCampo(tcStr, "#40", "Numero", 1, v100 ? 10 : 15, v100 ? 0 : 1, e.Numero, "");
    Gerador.wCampo(tcStr, "#41", "Complemento", 1, v100 ? 300 : 30, 0, e.Complemento, "");
    Gerador.wCampo(tcStr, "#42", "Bairro", 1, v100 ? 120 : 30, 0, e.Bairro, "");
    // A country code of 0 means not informed and becomes empty text, so that "0" is not sent as a
    // code. Both dialects below use it in an optional field.
    const std::string pais = e.CodigoPais ? std::to_string(e.CodigoPais) : std::string();
    // Version 1.00 nests municipality and country in their own groups, each with a description;
    // the other layout writes the bare codes directly under Endereco.
    if (v100) {
      Gerador.wGrupo("Municipio");
      Gerador.wCampo(tcStr, "#43", "CodigoMunicipioIBGE", 7, 7, 0, SoDigitos(e.CodigoMunicipio), "");
      Gerador.wCampo(tcStr, "", "Descricao", 1, 300, 0, e.xMunicipio, "");
      Gerador.wCampo(tcStr, "#44", "Uf", 2, 2, 0, e.UF, "");
      Gerador.wGrupo("/Municipio");
      Gerador.wGrupo("Pais");
      Gerador.wCampo(tcStr, "", "CodigoPaisBacen", 4, 4, 0, pais, "");
      Gerador.wCampo(tcStr, "", "Descricao", 0, 300, 0, e.xPais, "");
      Gerador.wGrupo("/Pais");
    } else {
      Gerador.wCampo(tcStr, "#43", "CodigoMunicipio", 7, 7, 0, SoDigitos(e.CodigoMunicipio), "");
      Gerador.wCampo(tcStr, "#44", "Uf", 2, 2, 0, e.UF, "");
      Gerador.wCampo(tcStr, "", "CodigoPais", 4, 4, 0, pais, "");
    }
    Gerador.wCampo(tcStr, "#45", "Cep", 8, 8, 0, SoDigitos(e.CEP), "");
    Gerador.wGrupo("/Endereco");
  }
  // The state registration goes only with a contact.
  if (!t.Contato.Telefone.empty() || !t.Contato.Email.empty()) {
    Gerador.wGrupo("Contato");
    Gerador.wCampo(tcStr, "#46", "Telefone", 1, v100 ? 14 : 11, 0, SoDigitos(t.Contato.Telefone), "");
    Gerador.wCampo(tcStr, "#47", "Email", 1, v100 ? 300 : 120, 0, t.Contato.Email, "");
    Gerador.wGrupo("/Contato");
    Gerador.wCampo(tcStr, "", "InscricaoEstadual", 1, v100 ? 20 : 15, 0, t.IdentificacaoTomador.InscricaoEstadual, "");
  }
  Gerador.wGrupo("/DadosTomador");
}

void TNFSeW_Agili::GerarIntermediarioEObra() {
  const TIdentificacaoIntermediarioServico& i = NFSe->IntermediarioServico;
  // Either a name or a document is enough to write the intermediary; the group is skipped only
  // when both are empty.
  if (!i.RazaoSocial.empty() || !i.CpfCnpj.empty()) {
    Gerador.wGrupo("Intermediario");
    Gerador.wGrupo("IdentificacaoIntermediario");
    CampoDocumento("#49", i.CpfCnpj);
    Gerador.wCampo(tcStr, "#50", "InscricaoMunicipal", 1, 15, 0, i.InscricaoMunicipal, "");
    Gerador.wGrupo("/IdentificacaoIntermediario");
    Gerador.wCampo(tcStr, "#48", "RazaoSocial", 1, 115, 0, i.RazaoSocial, "");
    Gerador.wGrupo("/Intermediario");
  }
  const TDadosConstrucaoCivil& c = NFSe->ConstrucaoCivil;
  // The work code alone decides this group: an Art filled in without CodigoObra is not written.
  if (!c.CodigoObra.empty()) {
    Gerador.wGrupo("ConstrucaoCivil");
    Gerador.wCampo(tcStr, "#51", "CodigoObra", 1, 15, 1, c.CodigoObra, "");
    Gerador.wCampo(tcStr, "#52", "Art", 1, 15, 1, c.Art, "");
    Gerador.wGrupo("/ConstrucaoCivil");
  }
}

void TNFSeW_Agili::GerarTributacao(int municipio) {
  const TNFSe& n = *NFSe;
  const bool v100 = V100();
  // Only stRetencao counts as withheld; every other status gives "0".
  const std::string retido = n.Servico.Valores.IssRetido == stRetencao ? "1" : "0";
  if (!v100) {
    Gerador.wCampo(tcStr, "#6", "RegimeEspecialTributacao", 1, 1, 1,
                   pc::RegimeEspecialTributacaoToStr(n.RegimeEspecialTributacao), "");
  } else if (const std::string regime = CodigoRegime(n.RegimeEspecialTributacao); !regime.empty()) {
    Gerador.wGrupo("RegimeEspecialTributacao");
    Gerador.wCampo(tcStr, "", "Codigo", 1, 1, 1, regime, "");
    Gerador.wGrupo("/RegimeEspecialTributacao");
  }
  Gerador.wCampo(tcStr, "#7", "OptanteSimplesNacional", 1, 1, 1, SimNao(n.OptanteSimplesNacional), "");
  if (v100) {
    Gerador.wCampo(tcStr, "", "OptanteMEISimei", 1, 1, 1, SimNao(n.OptanteMEISimei), "");
    Gerador.wCampo(tcStr, "", "ISSQNRetido", 1, 1, 1, retido, "");
    Gerador.wGrupo("ResponsavelISSQN");
    Gerador.wCampo(tcStr, "", "Codigo", 1, 1, 0, CodigoResponsavel(n.Servico.ResponsavelRetencao), "");
    Gerador.wGrupo("/ResponsavelISSQN");
  } else {
    Gerador.wCampo(tcStr, "", "IssRetido", 1, 1, 1, retido, "");
    // The test is against stNormal, not stRetencao, so a status that is neither sends IssRetido
    // "0" and still names the responsible party.
    if (n.Servico.Valores.IssRetido != stNormal)
      Gerador.wCampo(tcStr, "", "ResponsavelRetencao", 1, 1, 0,
                     pc::ResponsavelRetencaoToStr(n.Servico.ResponsavelRetencao), "");
  }
  // The municipal taxation code wins when present. Otherwise the CNAE stands in: "6201501" goes
  // out as "62.0.1-5.01" in version 1.00 and exactly as stored in the other layout.
  const std::string atividade = !n.Servico.CodigoTributacaoMunicipio.empty() ? n.Servico.CodigoTributacaoMunicipio
                                : v100                                     ? CnaeFormatado(n.Servico.CodigoCnae)
                                                                           : n.Servico.CodigoCnae;
  Gerador.wCampo(tcStr, "", NomeDaAtividade(municipio), 1, 140, 1, atividade, "");
  // Compares the version itself instead of negating V100(), so a further version would not get
  // this element until it is added here.
  if (VersaoNFSe == ve200 && municipio != 5105150)
    Gerador.wCampo(tcStr, "#30", "CodigoCnae", 1, 15, 0, SoDigitos(n.Servico.CodigoCnae), "");
  if (v100) {
    Gerador.wGrupo("ExigibilidadeISSQN");
    Gerador.wCampo(tcStr, "", "Codigo", 1, 1, 1, CodigoExigibilidade(n.Servico.ExigibilidadeISS), "");
    Gerador.wGrupo("/ExigibilidadeISSQN");
  } else {
    Gerador.wCampo(tcStr, "", "ExigibilidadeIss", 1, 1, 1, pc::ExigibilidadeISSToStr(n.Servico.ExigibilidadeISS), "");
  }
  Gerador.wCampo(tcStr, "", "BeneficioProcesso", 1, 30, 0, n.Servico.NumeroProcesso, "");
  if (v100) {
    Gerador.wGrupo("MunicipioIncidencia");
    Gerador.wCampo(tcInt, "#36", "CodigoMunicipioIBGE", 7, 7, 1, n.Servico.MunicipioIncidencia, "");
    Gerador.wGrupo("/MunicipioIncidencia");
  } else {
    // Here the municipality is optional, so 0 becomes empty text; version 1.00 passes the number
    // as it is to a required field.
    Gerador.wCampo(tcStr, "", "MunicipioIncidencia", 7, 7, 0,
                   n.Servico.MunicipioIncidencia ? std::to_string(n.Servico.MunicipioIncidencia) : std::string(), "");
  }
}

void TNFSeW_Agili::GerarValores() {
  const TValores& v = NFSe->Servico.Valores;
  const bool v100 = V100();
  // Both dialects share this order and these amounts; version 1.00 mostly just renames elements.
  Gerador.wCampo(tcDe2, "#13", "ValorServicos", 1, 15, 1, v.ValorServicos, "");
  Gerador.wCampo(tcDe2, "#14", "ValorDescontos", 1, 15, 1, v.DescontoIncondicionado, "");
  Gerador.wCampo(tcDe2, "#15", "ValorPis", 1, 15, 1, v.ValorPis, "");
  Gerador.wCampo(tcDe2, "#16", "ValorCofins", 1, 15, 1, v.ValorCofins, "");
  Gerador.wCampo(tcDe2, "#17", "ValorInss", 1, 15, 1, v.ValorInss, "");
  Gerador.wCampo(tcDe2, "#18", v100 ? "ValorIrrf" : "ValorIr", 1, 15, 1, v.ValorIr, "");
  Gerador.wCampo(tcDe2, "#19", "ValorCsll", 1, 15, 1, v.ValorCsll, "");
  Gerador.wCampo(tcDe2, "#23", "ValorOutrasRetencoes", 1, 15, 1, v.OutrasRetencoes, "");
  Gerador.wCampo(tcDe2, "#24", v100 ? "ValorBaseCalculoISSQN" : "ValorBaseCalculoIss", 1, 15, 0, v.BaseCalculo, "");
  Gerador.wCampo(tcDe2, "#25", v100 ? "AliquotaISSQN" : "Aliquota", 1, 5, 0, v.Aliquota, "");
  Gerador.wCampo(tcDe2, "#21", v100 ? "ValorISSQNCalculado" : "ValorIss", 1, 15, 0, v.ValorIss, "");
  // The tax due repeats ValorIss and is written only for a provider explicitly marked as outside
  // Simples Nacional.
  if (v100 && NFSe->OptanteSimplesNacional == snNao)
    Gerador.wCampo(tcDe2, "#21", "ValorISSQNRecolher", 1, 15, 0, v.ValorIss, "");
  Gerador.wCampo(tcDe2, "", "ValorDeducaoConstCivil", 1, 15, 1, 0, "");
  Gerador.wCampo(tcDe2, "", "ValorLiquido", 1, 15, 1, v.ValorLiquidoNfse, "");
  if (v100) Gerador.wCampo(tcStr, "", "Observacao", 1, 4000, 0, NFSe->OutrasInformacoes, "");
}

void TNFSeW_Agili::GerarServicos(int municipio) {
  const TNFSe& n = *NFSe;
  const bool v100 = V100();
  // For version 1.00, 1505031 and 5105150 get neither CNAE nor item code, 5104526 gets only the
  // item code, and others get both. Outside version 1.00 the CNAE is never written per item, and
  // only 5105150 loses the item code.
  const bool comCnae = v100 && municipio != 1505031 && municipio != 5105150 && municipio != 5104526;
  const bool comItem = v100 ? municipio != 1505031 && municipio != 5105150 : municipio != 5105150;
  Gerador.wGrupo("ListaServico");
  // With no items the loop does not run and ListaServico is still written, empty.
  for (int k = 0; k < n.Servico.ItemServico.Count(); ++k) {
    const TItemServicoCollectionItem& it = n.Servico.ItemServico.Items(k);
    Gerador.wGrupo("DadosServico");
    std::string texto = it.Discriminacao;
    // Each semicolon in the description becomes the configured line break: with "|" as the break,
    // "A;B" becomes "A|B". The search resumes after the inserted text, so a break that itself
    // contains a semicolon is not replaced again without end. The work is done on a copy, leaving
    // the item unchanged.
    for (std::size_t p = 0; (p = texto.find(';', p)) != std::string::npos; p += QuebradeLinha.size())
      texto.replace(p, 1, QuebradeLinha);
    Gerador.wCampo(tcStr, "#32", "Discriminacao", 1, 2000, 1, texto, "");
    // The CNAE belongs to the service as a whole, so every item repeats the same one; the item
    // code below is the item's own.
    if (comCnae) Gerador.wCampo(tcStr, "#30", "CodigoCnae", 1, 7, 0, CnaeFormatado(n.Servico.CodigoCnae), "");
    if (comItem)
      Gerador.wCampo(tcStr, "#29", "ItemLei116", 1, v100 ? 140 : 15, v100 ? 1 : 0, ItemLei116(it.CodLCServ), "");
    // Version 1.00 takes the quantity with four decimals, the other layout with two.
    Gerador.wCampo(v100 ? tcDe4 : tcDe2, "#13", "Quantidade", 1, 17, 1, it.Quantidade, "");
    Gerador.wCampo(tcDe2, "#13", "ValorServico", 1, 15, 1, it.ValorUnitario, "");
    Gerador.wCampo(tcDe2, "#14", "ValorDesconto", 1, 15, 1, it.DescontoIncondicionado, "");
    Gerador.wGrupo("/DadosServico");
  }
  Gerador.wGrupo("/ListaServico");
}

}  // namespace nfse::classic
