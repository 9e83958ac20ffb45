/*
 * Issues, queries and cancels service notes through the SigISS SOAP service, in a base form and
 * the 101 and 103 variants. GerarXml walks a constexpr table of rows to write the RPS; the client
 * sends it under an operation name, and LerResposta cleans the reply, gathers its messages and
 * hands the root to a reader for that operation. The note readers run the other way, with tables
 * that map a tag to an assignment on TNFSe, then derive totals and city names from what was read.
 * Tables and readers depend on order: row order is the order of the XML, and messages must be
 * collected before a result is judged.
 */
#include "nfse/provider/proprio/SigISS.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeException.h"
#include "engines/core/comp/XmlBase.h"
#include "engines/core/comp/XmlDocument.h"
#include "nfse/provider/abrasf/LeituraXml.h"
#include "nfse/provider/core/ConfigProvedor.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/MotorNFSeX.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeXProvider.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/proprio/LayoutProprio.h"
#include "nfse/provider/proprio/ProvedorProprio.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

#include <cmath>
#include <cstdlib>
#include <span>
#include <sstream>

namespace nfse::provider {

namespace {

using enum XmlBase::TTipoCampo;
using dfe::TXmlNode;
using dfe::Variant;
using proprio::EscreverElementos;
using proprio::LerElementos;
using proprio::TElemento;
using proprio::TextoFilho;
using proprio::TLeitura;
using qv::data::Currency;

// Pairs each tax situation with its two-letter code. DefinirPadroes installs this table and the
// two below in the provider, so the same pairs serve SituacaoTribToStr when writing and
// StrToSituacaoTrib when reading.
constexpr TCodigo<TSituacaoTrib> kSituacaoSg[] = {{tsTributadaNoPrestador, "tp"}, {tsTibutadaNoTomador, "tt"},
                                                  {tsIsenta, "is"}, {tsImune, "im"}, {tsNaoTributada, "nt"}};
// The code is a string, not the enum's ordinal, so reordering TTipoPessoa does not change what is
// sent.
constexpr TCodigo<TTipoPessoa> kTipoPessoaSg[] = {{tpPFNaoIdentificada, "1"}, {tpPF, "2"}, {tpPJdoMunicipio, "3"},
                                                  {tpPJforaMunicipio, "4"}, {tpPJforaPais, "5"}};
// trNFConjugada, code 2, also decides which date fields the base layout writes; see ConjugadaSg.
constexpr TCodigo<TTipoRPS> kTipoRpsSg[] = {{trRPS, "1"}, {trNFConjugada, "2"}, {trCupom, "3"}, {trNone, "0"}};

// What a table row needs to compute its value: the writer for the login fields, the provider for
// enum codes and the note itself. It holds references, so it must not outlive them; GerarXml
// builds it on its own stack for one document.
struct NotaSg {
  const TNFSeW_SigISS& w;
  INFSeXProvider& p;
  const TNFSe& n;
};

// Wraps text for a row; the string is taken by value and moved, so a temporary from Digitos or
// DataSg is not copied again.
Variant TextoSg(std::string s) { return Variant(std::move(s)); }
std::string Digitos(const std::string& s) { return qv::text::SoDigitos(s); }
// A date of zero or less counts as unset and gives empty text, so no day, month or year of the
// calendar's starting date is sent. For 5 January 2026 the formats dd, mm and yyyy give 05, 01 and
// 2026.
std::string DataSg(const char* f, dfe::TDateTime d) { return d <= 0 ? std::string() : dfe::FormatDateTime(f, d); }
// This and its negation are plain functions because a row stores its condition next to its value
// getter. Being exact opposites, they let one of two groups of date fields into the base layout,
// never both.
bool ConjugadaSg(const NotaSg& c) { return c.n.IdentificacaoRps.Tipo == trNFConjugada; }
bool NaoConjugadaSg(const NotaSg& c) { return !ConjugadaSg(c); }

// Builds one text row: tag, type, minimum length 1, maximum length, occurrence and a getter. The
// lambda captures nothing, which lets the tables be constexpr, so whatever Expr needs must come
// through c. The order of the values must follow the fields of TElemento.
#define QV_SG_T(Tag, Max, Oc, Expr) {Tag, tcStr, 1, Max, Oc, [](const NotaSg& c) { return TextoSg(Expr); }}
#define QV_SG_TD(Tag, Max, Oc, Desc, Expr) \
  {Tag, tcStr, 1, Max, Oc, [](const NotaSg& c) { return TextoSg(Expr); }, Desc}
// Numeric row: the Variant keeps the number, and Tipo decides how it is formatted, with a fixed
// maximum length of 15.
#define QV_SG_V(Tag, Tipo, Oc, Expr) {Tag, Tipo, 1, 15, Oc, [](const NotaSg& c) { return Variant(Expr); }}
// Text row with occurrence 0 and a condition in the last place; the empty description and the
// nullptr are there to reach that position.
#define QV_SG_RPS(Tag, Max, Expr, Cond) \
  {Tag, tcStr, 1, Max, 0, [](const NotaSg& c) { return TextoSg(Expr); }, "", nullptr, Cond}

// The customer block is cut in two because the base layout puts tomador_fantasia between the
// company name and the address, while 103 has no such field. The macro ends without a comma, so
// the place of use must supply it.
#define QV_SG_TOMADOR_INICIO                                                                            \
  QV_SG_T("tomador_tipo", 1, 1, c.p.TipoPessoaToStr(c.n.Tomador.IdentificacaoTomador.Tipo)),     \
      QV_SG_T("tomador_cnpj", 15, 1, Digitos(c.n.Tomador.IdentificacaoTomador.CpfCnpj)),                  \
      QV_SG_T("tomador_email", 100, 0, c.n.Tomador.Contato.Email),                                        \
      QV_SG_T("tomador_ie", 15, 0, c.n.Tomador.IdentificacaoTomador.InscricaoEstadual),                  \
      QV_SG_T("tomador_im", 15, 0, c.n.Tomador.IdentificacaoTomador.InscricaoMunicipal),                 \
      QV_SG_T("tomador_razao", 100, 1, c.n.Tomador.RazaoSocial)
// Customer address and phone. Postal code and city code are reduced to digits, so 01310-100 goes
// as 01310100 and fits its maximum of 8. Extension and fax have no source in the note and are
// passed as empty text with occurrence 0.
#define QV_SG_TOMADOR_FIM                                                                               \
  QV_SG_T("tomador_endereco", 100, 1, c.n.Tomador.Endereco.Endereco),                                    \
      QV_SG_T("tomador_numero", 100, 1, c.n.Tomador.Endereco.Numero),                                    \
      QV_SG_T("tomador_complemento", 50, 0, c.n.Tomador.Endereco.Complemento),                           \
      QV_SG_T("tomador_bairro", 100, 1, c.n.Tomador.Endereco.Bairro),                                    \
      QV_SG_T("tomador_CEP", 8, 1, Digitos(c.n.Tomador.Endereco.CEP)),                                   \
      QV_SG_T("tomador_cod_cidade", 7, 1, Digitos(c.n.Tomador.Endereco.CodigoMunicipio)),                \
      QV_SG_T("tomador_fone", 15, 0, c.n.Tomador.Contato.Telefone),                                      \
      QV_SG_T("tomador_ramal", 15, 0, std::string()), QV_SG_T("tomador_fax", 15, 0, std::string())
// The RPS identity, with its issue date split into three fields. Cond applies to the six rows
// together: the base layout passes NaoConjugadaSg and 103 passes nullptr.
#define QV_SG_RPS_CAMPOS(Cond)                                                                          \
  QV_SG_RPS("rps_num", 15, Digitos(c.n.IdentificacaoRps.Numero), Cond),                                  \
      QV_SG_RPS("rps_serie", 3, c.n.IdentificacaoRps.Serie, Cond),                                       \
      QV_SG_RPS("rps_tipo", 1, c.p.TipoRPSToStr(c.n.IdentificacaoRps.Tipo), Cond),              \
      QV_SG_RPS("rps_dia", 2, DataSg("dd", c.n.DataEmissaoRps), Cond),                                   \
      QV_SG_RPS("rps_mes", 2, DataSg("mm", c.n.DataEmissaoRps), Cond),                                   \
      QV_SG_RPS("rps_ano", 4, DataSg("yyyy", c.n.DataEmissaoRps), Cond)
// Stays outside the conditional RPS group, so this row has no condition even for a combined note.
#define QV_SG_SUBSTITUIDO \
  QV_SG_TD("rps_substituido", 15, 1, "Número do RPS Substituído", Digitos(c.n.RpsSubstituido.Numero))

// Layout for each version other than 103, in the order the elements are written. For a
// trNFConjugada note the six rps_ fields give way to the three prest_servico date fields at the
// end; both groups take their date from DataEmissaoRps.
constexpr TElemento<NotaSg> kDescricao100[] = {
    QV_SG_T("ccm", 15, 0, Digitos(c.n.Prestador.IdentificacaoPrestador.InscricaoMunicipal)),
    QV_SG_T("cnpj", 14, 1, Digitos(c.n.Prestador.IdentificacaoPrestador.CpfCnpj)),
    QV_SG_TD("senha", 10, 1, "Senha", c.w.Senha),
    QV_SG_T("crc", 10, 1, c.n.Prestador.crc),
    QV_SG_T("crc_estado", 2, 1, c.n.Prestador.crc_estado),
    QV_SG_V("aliquota_simples", tcDe4, 0, c.n.Servico.Valores.AliquotaSN),
    QV_SG_V("id_sis_legado", tcInt, 0, c.n.id_sis_legado),
    QV_SG_T("servico", 15, 1, Digitos(c.n.Servico.CodigoTributacaoMunicipio)),
    QV_SG_TD("codigo_obra", 15, 0, "Código da Obra", c.n.ConstrucaoCivil.CodigoObra),
    QV_SG_TD("obra_art", 15, 0, "Arte", c.n.ConstrucaoCivil.Art),
    QV_SG_T("situacao", 2, 1, c.p.SituacaoTribToStr(c.n.SituacaoTrib)),
    QV_SG_V("valor", tcDe4, 1, c.n.Servico.Valores.ValorServicos),
    QV_SG_V("base", tcDe4, 1, c.n.Servico.Valores.BaseCalculo),
    QV_SG_T("descricaoNF", 150, 1, c.n.Servico.Discriminacao),
    QV_SG_TOMADOR_INICIO,
    QV_SG_T("tomador_fantasia", 100, 1, c.n.Tomador.NomeFantasia),
    QV_SG_TOMADOR_FIM,
    QV_SG_RPS_CAMPOS(NaoConjugadaSg),
    QV_SG_SUBSTITUIDO,
    QV_SG_T("outro_municipio", 7, 1, Digitos(c.n.Servico.CodigoMunicipio)),
    QV_SG_T("cod_outro_municipio", 7, 1, Digitos(c.n.Servico.CodigoMunicipio)),
    QV_SG_V("retencao_iss", tcDe4, 1, c.n.Servico.Valores.ValorIssRetido),
    QV_SG_V("pis", tcDe4, 1, c.n.Servico.Valores.ValorPis),
    QV_SG_V("cofins", tcDe4, 1, c.n.Servico.Valores.ValorCofins),
    QV_SG_V("inss", tcDe4, 1, c.n.Servico.Valores.ValorInss),
    QV_SG_V("irrf", tcDe4, 1, c.n.Servico.Valores.ValorIr),
    QV_SG_V("csll", tcDe4, 1, c.n.Servico.Valores.ValorCsll),
    QV_SG_RPS("dia_prest_servico", 2, DataSg("dd", c.n.DataEmissaoRps), ConjugadaSg),
    QV_SG_RPS("mes_prest_servico", 2, DataSg("mm", c.n.DataEmissaoRps), ConjugadaSg),
    QV_SG_RPS("ano_prest_servico", 4, DataSg("yyyy", c.n.DataEmissaoRps), ConjugadaSg),
};

// Layout of version 103. Unlike the base layout it identifies the sender by the login user in cpf
// as well, has no crc fields, and gives the withheld taxes occurrence 0. The country code must
// have exactly 4 digits and the municipality of incidence exactly 7, since minimum and maximum are
// equal there.
constexpr TElemento<NotaSg> kDescricao103[] = {
    QV_SG_T("ccm", 15, 0, Digitos(c.n.Prestador.IdentificacaoPrestador.InscricaoMunicipal)),
    QV_SG_T("cnpj", 14, 1, Digitos(c.n.Prestador.IdentificacaoPrestador.CpfCnpj)),
    QV_SG_T("cpf", 14, 1, Digitos(c.w.Usuario)),
    QV_SG_TD("senha", 10, 1, "Senha", c.w.Senha),
    QV_SG_V("aliquota", tcDe2, 1, c.n.Servico.Valores.Aliquota),
    QV_SG_T("servico", 15, 1, Digitos(c.n.Servico.CodigoTributacaoMunicipio)),
    QV_SG_TD("codigo_obra", 15, 0, "Código da Obra", c.n.ConstrucaoCivil.CodigoObra),
    QV_SG_TD("obra_art", 15, 0, "Arte", c.n.ConstrucaoCivil.Art),
    QV_SG_T("situacao", 2, 1, c.p.SituacaoTribToStr(c.n.SituacaoTrib)),
    QV_SG_V("valor", tcDe4, 1, c.n.Servico.Valores.ValorServicos),
    QV_SG_V("base", tcDe4, 1, c.n.Servico.Valores.BaseCalculo),
    QV_SG_V("ir", tcDe4, 0, c.n.Servico.Valores.ValorIr),
    QV_SG_V("pis", tcDe4, 0, c.n.Servico.Valores.ValorPis),
    QV_SG_V("cofins", tcDe4, 0, c.n.Servico.Valores.ValorCofins),
    QV_SG_V("csll", tcDe4, 0, c.n.Servico.Valores.ValorCsll),
    QV_SG_V("inss", tcDe4, 0, c.n.Servico.Valores.ValorInss),
    QV_SG_V("retencao_iss", tcDe4, 0, c.n.Servico.Valores.ValorIssRetido),
    QV_SG_TD("cod_municipio_prestacao_servico", 7, 0, "Código IBGE do município", Digitos(c.n.Servico.CodigoMunicipio)),
    {"cod_pais_prestacao_servico", tcInt, 4, 4, 0, [](const NotaSg& c) { return Variant(c.n.Servico.CodigoPais); },
     "Código do País"},
    {"cod_municipio_incidencia", tcInt, 7, 7, 0,
     [](const NotaSg& c) { return Variant(c.n.Servico.MunicipioIncidencia); }, "Município de Incidência"},
    QV_SG_T("descricaoNF", 150, 1, c.n.Servico.Discriminacao),
    QV_SG_TOMADOR_INICIO,
    QV_SG_TOMADOR_FIM,
    QV_SG_RPS_CAMPOS(nullptr),
    QV_SG_SUBSTITUIDO,
};
#undef QV_SG_T
#undef QV_SG_TD
#undef QV_SG_V
#undef QV_SG_RPS
#undef QV_SG_TOMADOR_INICIO
#undef QV_SG_TOMADOR_FIM
#undef QV_SG_RPS_CAMPOS
#undef QV_SG_SUBSTITUIDO

// Tags whose alerts GerarXml reports under #2 instead of #1. The names must match the table tags
// letter by letter; a renamed tag would silently fall back to #1.
const char* const kAlertaDois[] = {"cnpj", "cpf", "senha", "crc", "crc_estado", "aliquota_simples", "aliquota"};

// ---- Reading -----------------------------------------------------------------------------------------------

using proprio::MoedaDecimal;
// Turns the configured line-break mark into real line breaks: with the mark ";" the text "a;b"
// becomes two lines. An empty mark means there is nothing to look for, so the text returns
// unchanged.
std::string QuebrasSg(const std::string& s, const std::string& quebra) {
  return quebra.empty() ? s : abrasf::TrocarSemCaixa(s, quebra, "\r\n");
}
// Links can still hold an escaped ampersand after the XML was parsed, when they were escaped
// twice. One level is undone: "a=1&amp;b=2" becomes "a=1&b=2".
std::string LinkSg(std::string s) {
  qv::text::TrocaTodos(s, "&amp;", "&");
  return s;
}

// A mail-header date ("05 Jan 2026", hyphens as blanks) from the first 11 characters; the parts that do
// not read fall back to 1, January and 1980.
dfe::TDateTime DataRfc822(std::string s) {
  // Blank text means no date and gives 0, which keeps it apart from the fallback date that
  // unreadable text gets.
  if (qv::text::Apara(s).empty()) return 0;
  s = s.substr(0, 11);
  qv::text::TrocaTodos(s, "-", " ");
  // English and Portuguese abbreviations share the same positions, so a name found in either row
  // gives the same month number. Comparison uses the first three letters in lower case, so
  // "Janeiro" and "JAN" both give 1.
  static const char* const kMeses[][12] = {
      {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"},
      {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"}};
  int dia = 0, mes = 0, ano = 0;
  std::istringstream in(s);
  for (std::string p; in >> p;) {
    const std::string m = qv::text::Minusculas(p.substr(0, 3));
    bool nomeDeMes = false;
    for (const auto& lista : kMeses)
      for (int i = 0; i < 12; ++i)
        if (m == lista[i] && !qv::text::TodosDigitos(p)) mes = i + 1, nomeDeMes = true;
    // Month names were used up above; other words, such as a weekday, are skipped here so that
    // just numbers reach the day and year logic.
    if (nomeDeMes || !qv::text::TodosDigitos(p)) continue;
    const int v = qv::text::LeInteiro<int>(p).value_or(0);
    // The first number from 1 to 31 seen before a month name is the day; a number after the month,
    // or one above 12, is the year. Short years are widened: 26 becomes 2026, 95 becomes 1995, and
    // 2026 stays as it is.
    if (dia == 0 && v >= 1 && v <= 31 && mes == 0) dia = v;
    else if (mes > 0 || v > 12) ano = v < 32 ? v + 2000 : v < 1000 ? v + 1900 : v;
  }
  if (dia == 0) dia = 1;
  if (mes == 0) mes = 1;
  if (ano == 0) ano = 1980;
  // Limits the day to the length of the month, leap years included, so that EncodeDateTime gets a
  // day that exists: 31 Feb 2026 becomes 28 February, and 31 Feb 2024 becomes the 29th. The month
  // is already 1 to 12 here, so the index is in range.
  const int dias[] = {31, (ano % 4 == 0 && (ano % 100 != 0 || ano % 400 == 0)) ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (dia > dias[mes - 1]) dia = dias[mes - 1];
  return dfe::EncodeDateTime(ano, mes, dia, 0, 0, 0);
}

// Reads a year-first date, with hyphens turned into the slashes that the mask expects: 2026-01-05
// is parsed as 2026/01/05. Empty or unreadable text gives 0 instead of an exception, so one bad
// date does not stop the reading of a note.
dfe::TDateTime DataIsoSg(std::string s) {
  if (s.empty()) return 0;
  qv::text::TrocaTodos(s, "-", "/");
  try {
    return XmlBase::LerDataHora(s, "YYYY/MM/DD");
  } catch (const std::exception&) {
    return 0;
  }
}

// Finds a child whatever its namespace prefix. A null parent gives null, so lookups can be nested
// and checked once at the end, as the 103 query reader does.
TXmlNode* FilhoSg(TXmlNode* no, const char* tag) { return no ? no->Childrens().FindAnyNs(tag) : nullptr; }

// One reading row: a tag and an assignment that sees the note as n and the element's text as s.
// Expr may chain assignments to fill several fields from one tag.
#define QV_SG_LE(Tag, Expr) {Tag, [](TNFSe& n, const std::string& s) { Expr; }}
// Fields of a DadosNota reply. The value and rate go to ValoresNfse first; LerXmlNfse then copies
// them to the service values, so a row changed here affects both.
constexpr TLeitura<TNFSe> kNotaSg[] = {
    QV_SG_LE("id_sis_legado", n.id_sis_legado = qv::text::LeInteiro<int>(s).value_or(0)),
    QV_SG_LE("autenticidade", n.CodigoVerificacao = s),
    QV_SG_LE("nota", n.Numero = s),
    QV_SG_LE("dt_conversao", n.DataEmissao = DataRfc822(s)),
    QV_SG_LE("emissao_rps", n.DataEmissaoRps = DataRfc822(s)),
    QV_SG_LE("LinkImpressao", n.Link = LinkSg(s)),
    QV_SG_LE("valor", n.ValoresNfse.ValorLiquidoNfse = MoedaDecimal(s)),
    QV_SG_LE("base", n.ValoresNfse.BaseCalculo = MoedaDecimal(s)),
    QV_SG_LE("aliquota_atividade", n.ValoresNfse.Aliquota = proprio::NumeroDecimal(s)),
    QV_SG_LE("iss", n.ValoresNfse.ValorIss = MoedaDecimal(s)),
    QV_SG_LE("servico", n.Servico.ItemListaServico = s),
    QV_SG_LE("prestador_razao", n.Prestador.RazaoSocial = s),
    QV_SG_LE("prestador_endereco", n.Prestador.Endereco.Endereco = s),
    QV_SG_LE("prestador_numero", n.Prestador.Endereco.Numero = s),
    QV_SG_LE("prestador_complemento", n.Prestador.Endereco.Complemento = s),
    QV_SG_LE("prestador_bairro", n.Prestador.Endereco.Bairro = s),
    QV_SG_LE("prestador_cidade", n.Prestador.Endereco.xMunicipio = s),
    QV_SG_LE("prestador_estado", n.Prestador.Endereco.UF = s),
    QV_SG_LE("prestador_cep", n.Prestador.Endereco.CEP = s),
    QV_SG_LE("prestador_email", n.Prestador.Contato.Email = s),
    QV_SG_LE("razao_tomador", n.Tomador.RazaoSocial = s),
    QV_SG_LE("cnpj_tomador", n.Tomador.IdentificacaoTomador.CpfCnpj = s),
    QV_SG_LE("endereco_tomador", n.Tomador.Endereco.Endereco = s),
    QV_SG_LE("numero_tomador", n.Tomador.Endereco.Numero = s),
    QV_SG_LE("complemento_tomador", n.Tomador.Endereco.Complemento = s),
    QV_SG_LE("bairro_tomador", n.Tomador.Endereco.Bairro = s),
    QV_SG_LE("cidade_tomador", n.Tomador.Endereco.xMunicipio = s),
    QV_SG_LE("estado_tomador", n.Tomador.Endereco.UF = s),
    QV_SG_LE("cep_tomador", n.Tomador.Endereco.CEP = s),
    QV_SG_LE("email_tomador", n.Tomador.Contato.Email = s),
};
// Header of the mirror document. The issue date also serves as the receipt time, and a status
// other than "1" marks the note as cancelled.
constexpr TLeitura<TNFSe> kIdentificacaoEspelho[] = {
    QV_SG_LE("DataEmissao", n.dhRecebimento = n.DataEmissao = DataIsoSg(s)),
    QV_SG_LE("Numero", n.Numero = s),
    QV_SG_LE("CodigoVerificacao", n.CodigoVerificacao = s),
    QV_SG_LE("LinkImpressao", n.Link = LinkSg(s)),
    QV_SG_LE("StatusNfse", n.SituacaoNfse = s == "1" ? snNormal : snCancelado),
};
// Body of the mirror document. The two flags compare exact lower-case text with opposite defaults:
// IssRetido counts as withheld unless it is "false", while OptanteSimplesNacional is yes just for
// "true".
constexpr TLeitura<TNFSe> kDadosEspelho[] = {
    QV_SG_LE("PrestadorRazaoSocial", n.Prestador.RazaoSocial = s),
    QV_SG_LE("PrestadorNomeFantasia", n.Prestador.NomeFantasia = s),
    QV_SG_LE("PrestadorInscricaoMunicipal", n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = s),
    QV_SG_LE("PrestadorCnpj", n.Prestador.IdentificacaoPrestador.CpfCnpj = s),
    QV_SG_LE("PrestadorInscricaoEstadual", n.Prestador.IdentificacaoPrestador.InscricaoEstadual = s),
    QV_SG_LE("PrestadorEndereco", n.Prestador.Endereco.Endereco = s),
    QV_SG_LE("PrestadorNumero", n.Prestador.Endereco.Numero = s),
    QV_SG_LE("PrestadorComplemento", n.Prestador.Endereco.Complemento = s),
    QV_SG_LE("PrestadorBairro", n.Prestador.Endereco.Bairro = s),
    QV_SG_LE("PrestadorCodigoMunicipio", n.Prestador.Endereco.CodigoMunicipio = s),
    QV_SG_LE("PrestadorUf", n.Prestador.Endereco.UF = s),
    QV_SG_LE("PrestadorCep", n.Prestador.Endereco.CEP = s),
    QV_SG_LE("ValorLiquidoNfse", n.ValoresNfse.ValorLiquidoNfse = n.Servico.Valores.ValorLiquidoNfse = MoedaDecimal(s)),
    QV_SG_LE("BaseCalculo", n.ValoresNfse.BaseCalculo = MoedaDecimal(s)),
    QV_SG_LE("Aliquota", n.ValoresNfse.Aliquota = proprio::NumeroDecimal(s)),
    QV_SG_LE("ValorIss", n.ValoresNfse.ValorIss = MoedaDecimal(s)),
    QV_SG_LE("ValorServicos", n.Servico.Valores.ValorServicos = MoedaDecimal(s)),
    QV_SG_LE("ValorIr", n.Servico.Valores.ValorIr = MoedaDecimal(s)),
    QV_SG_LE("ValorPis", n.Servico.Valores.ValorPis = MoedaDecimal(s)),
    QV_SG_LE("ValorCofins", n.Servico.Valores.ValorCofins = MoedaDecimal(s)),
    QV_SG_LE("ValorCsll", n.Servico.Valores.ValorCsll = MoedaDecimal(s)),
    QV_SG_LE("ValorInss", n.Servico.Valores.ValorInss = MoedaDecimal(s)),
    QV_SG_LE("IssRetido", n.Servico.Valores.IssRetido = s == "false" ? stNormal : stRetencao),
    QV_SG_LE("TomadorRazaoSocial", n.Tomador.RazaoSocial = n.Tomador.NomeFantasia = s),
    QV_SG_LE("TomadorCpfCnpj", n.Tomador.IdentificacaoTomador.CpfCnpj = s),
    QV_SG_LE("TomadorInscricaoEstadual", n.Tomador.IdentificacaoTomador.InscricaoEstadual = s),
    QV_SG_LE("TomadorInscricaoMunicipal", n.Tomador.IdentificacaoTomador.InscricaoMunicipal = s),
    QV_SG_LE("TomadorEndereco", n.Tomador.Endereco.Endereco = s),
    QV_SG_LE("TomadorNumero", n.Tomador.Endereco.Numero = s),
    QV_SG_LE("TomadorComplemento", n.Tomador.Endereco.Complemento = s),
    QV_SG_LE("TomadorBairro", n.Tomador.Endereco.Bairro = s),
    QV_SG_LE("TomadorCep", n.Tomador.Endereco.CEP = s),
    QV_SG_LE("TomadorCodigoMunicipio", n.Tomador.Endereco.CodigoMunicipio = s),
    QV_SG_LE("TomadorUf", n.Tomador.Endereco.UF = s),
    QV_SG_LE("OptanteSimplesNacional", n.OptanteSimplesNacional = s == "true" ? snSim : snNao),
};
// Fields of an RPS. The first four rows, crc to aliquota_simples, must stay first and together:
// LerXmlRps reads DadosPrestador with exactly that slice, so a row inserted among them would push
// another out of it.
constexpr TLeitura<TNFSe> kDescricaoRpsLe[] = {
    QV_SG_LE("crc", n.Prestador.crc = s),
    QV_SG_LE("crc_estado", n.Prestador.crc_estado = s),
    QV_SG_LE("cnpj", n.Prestador.IdentificacaoPrestador.CpfCnpj = s),
    QV_SG_LE("aliquota_simples", n.Servico.Valores.AliquotaSN = proprio::NumeroDecimal(s)),
    QV_SG_LE("id_sis_legado", n.id_sis_legado = qv::text::LeInteiro<int>(s).value_or(0)),
    QV_SG_LE("servico", n.Servico.CodigoTributacaoMunicipio = s),
    QV_SG_LE("codigo_cidade_local_servico", n.Servico.MunicipioIncidencia = qv::text::LeInteiro<int>(s).value_or(0)),
    QV_SG_LE("valor", n.Servico.Valores.ValorServicos = MoedaDecimal(s)),
    QV_SG_LE("base", n.Servico.Valores.BaseCalculo = MoedaDecimal(s)),
    QV_SG_LE("valor_inss", n.Servico.Valores.ValorInss = MoedaDecimal(s)),
    QV_SG_LE("valor_ir", n.Servico.Valores.ValorIr = MoedaDecimal(s)),
    QV_SG_LE("valor_pis", n.Servico.Valores.ValorPis = MoedaDecimal(s)),
    QV_SG_LE("valor_cofins", n.Servico.Valores.ValorCofins = MoedaDecimal(s)),
    QV_SG_LE("valor_csll", n.Servico.Valores.ValorCsll = MoedaDecimal(s)),
    QV_SG_LE("tomador_cnpj", n.Tomador.IdentificacaoTomador.CpfCnpj = s),
    QV_SG_LE("tomador_ie", n.Tomador.IdentificacaoTomador.InscricaoEstadual = s),
    QV_SG_LE("tomador_im", n.Tomador.IdentificacaoTomador.InscricaoMunicipal = s),
    QV_SG_LE("tomador_email", n.Tomador.Contato.Email = s),
    QV_SG_LE("tomador_fone", n.Tomador.Contato.Telefone = s),
    QV_SG_LE("tomador_razao", n.Tomador.RazaoSocial = s),
    QV_SG_LE("tomador_fantasia", n.Tomador.NomeFantasia = s),
    QV_SG_LE("tomador_endereco", n.Tomador.Endereco.Endereco = s),
    QV_SG_LE("tomador_numero", n.Tomador.Endereco.Numero = s),
    QV_SG_LE("tomador_complemento", n.Tomador.Endereco.Complemento = s),
    QV_SG_LE("tomador_bairro", n.Tomador.Endereco.Bairro = s),
    QV_SG_LE("tomador_CEP", n.Tomador.Endereco.CEP = s),
    QV_SG_LE("tomador_cod_cidade", n.Tomador.Endereco.CodigoMunicipio = s),
    QV_SG_LE("rps_num", n.IdentificacaoRps.Numero = s),
    QV_SG_LE("rps_serie", n.IdentificacaoRps.Serie = s),
};
#undef QV_SG_LE

// A hand-built group, every value escaped.
std::string GrupoSg(const std::string& tag, std::initializer_list<std::pair<const char*, std::string>> filhos) {
  std::string r = "<" + tag + ">";
  // A child with an empty value still gets its pair of tags, and children keep the order of the
  // list. Just the values are escaped, so tag names must be valid XML names written in the code.
  for (const auto& [t, v] : filhos) r += std::string("<") + t + ">" + dfeAuxiliar::EscaparXML(v) + "</" + t + ">";
  return r + "</" + tag + ">";
}

}  // namespace

// ---- Layout -----------------------------------------------------------------------------------------------

bool TNFSeW_SigISS::GerarXml() {
  // The defaults come first so that the line-break and decimal-comma options set after them are
  // the ones in force while the rows are written.
  DefinirPadroes();
  Opcoes().QuebraLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  Opcoes().DecimalChar = ',';
  ListaDeAlertas.clear();
  Document().Clear();
  auto raiz = CriarElemento("GerarNota");
  raiz->SetNamespace(FpAOwner.ConfigMsgDados().XmlRps.xmlns);
  // Builds a 15-character id from number and series. Number 123 with series A1 gives 15 zeros
  // followed by 123A1, whose last 15 characters are 0000000000123A1. The zeros in front guarantee
  // at least 15 characters, so the subtraction below cannot go under zero; a longer number and
  // series lose their leading characters.
  const std::string id = std::string(15, '0') + qv::text::SoDigitos(NFSe.IdentificacaoRps.Numero) +
                         NFSe.IdentificacaoRps.Serie;
  NFSe.InfID.ID = id.substr(id.size() - 15);
  const NotaSg c{*this, FpAOwner, NFSe};
  auto d = CriarElemento("DescricaoRps");
  // Both branches name the span type because the two tables are arrays of different lengths, which
  // the conditional operator could not otherwise bring to one type.
  const std::span<const TElemento<NotaSg>> linhas =
      FpVersao == 103 ? std::span<const TElemento<NotaSg>>(kDescricao103) : std::span<const TElemento<NotaSg>>(kDescricao100);
  for (const auto& l : linhas) {
    bool dois = false;
    for (const char* t : kAlertaDois) dois = dois || std::string_view(t) == l.Tag;
    // Rows are passed one at a time, as a span of one element, because the alert code belongs to
    // the call and differs between tags. This also keeps the order of the table.
    EscreverElementos<NotaSg>(*this, *d, dois ? "#2" : "#1", std::span(&l, 1), c);
  }
  // Ownership moves from child to root and from root to document, so the group must be filled
  // before this line and neither pointer may be used after its move.
  raiz->AppendChild(std::move(d));
  Document().SetRoot(std::move(raiz));
  return true;
}

// Loads the text, lets its content choose one of three readers and fills NFSe. Missing text and a
// document without a root both throw; the readers themselves return true even when an expected
// group is absent.
bool TNFSeR_SigISS::LerXml() {
  // Set before the dispatch because the readers use it to restore line breaks in the descriptions.
  FpQuebradeLinha = FpAOwner.ConfigGeral().QuebradeLinha;
  if (Arquivo.empty()) throw dfe::EDFeException("Arquivo xml não carregado.");
  CarregarTabelaServicos(true);
  Arquivo = std::string(qv::text::Apara(Arquivo));
  Document().Clear();
  Document().LoadFromXml(Arquivo);
  const bool nota = Arquivo.find("Nota") != std::string::npos;
  const bool espelho = !nota && Arquivo.find("EspelhoNfse") != std::string::npos;
  tpXML = nota ? txmlNFSe : espelho ? txmlEspelho : txmlRPS;
  TXmlNode* raiz = Document().Root();
  if (!raiz) throw dfe::EDFeException("Arquivo xml vazio.");
  const bool r = nota ? LerXmlNfse(raiz) : espelho ? LerXmlEspelho(raiz) : LerXmlRps(raiz);
  // Frees the tree, so the readers must copy text out of it and keep no node. If a reader throws,
  // this line is skipped, and the Clear before the next load does the work instead.
  Document().Clear();
  return r;
}

// Reads a DadosNota reply in three steps: table fields, then flags and description, then the
// totals computed from them. The totals must come last because they use the withheld ISS and the
// copied service value.
bool TNFSeR_SigISS::LerXmlNfse(TXmlNode* Raiz) {
  TXmlNode* d = FilhoSg(Raiz, "DadosNota");
  // Accepts both the whole reply, as the query saves it, and a root that directly holds the
  // fields.
  if (!d) d = Raiz;
  auto& n = NFSe;
  auto& v = n.Servico.Valores;
  // Defaults set before the table runs. No row fills dhRecebimento, so it stays at the moment of
  // reading; the status changes just below if the reply says exactly "Cancelada".
  n.SituacaoNfse = snNormal;
  n.dhRecebimento = dfe::Agora();
  LerElementos<TNFSe>(d, kNotaSg, n);
  if (TextoFilho(d, "StatusNFe") == "Cancelada") n.SituacaoNfse = snCancelado;
  // Just the exact text "NAO" means no; another text, or none, is taken as yes.
  n.OptanteSimplesNacional = TextoFilho(d, "OpcaoSimples") == "NAO" ? snNao : snSim;
  n.Servico.Discriminacao = QuebrasSg(TextoFilho(d, "descricao"), FpQuebradeLinha);
  ExtrairItensDaDiscriminacao(n.Servico.Discriminacao);
  v.ValorServicos = v.BaseCalculo = n.ValoresNfse.ValorLiquidoNfse;
  v.Aliquota = n.ValoresNfse.Aliquota;
  v.ValorIss = n.ValoresNfse.ValorIss;
  // This one element has two roles: the word "NAO" when nothing is withheld, otherwise the
  // withheld amount itself.
  const std::string retido = TextoFilho(d, "ISSRetido");
  if (retido == "NAO") {
    v.IssRetido = stNormal;
  } else {
    v.IssRetido = stRetencao;
    v.ValorIssRetido = MoedaDecimal(retido);
  }
  v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
  // Net value after withholdings, deductions and discounts. With services of 1000, withheld ISS of
  // 50 and the rest at zero it gives 950. The result goes to the service values; ValoresNfse keeps
  // the amount read from the reply.
  v.ValorLiquidoNfse = v.ValorServicos - (v.RetencoesFederais + v.ValorDeducoes + v.ValorIssRetido +
                                          v.DescontoCondicionado + v.DescontoIncondicionado);
  // The note total takes off discounts but not withholdings, so the same example still gives 1000.
  v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
  return true;
}

// Reads the mirror document, whose header and body are separate groups. Without an Nfse element it
// returns true and leaves the note as it was; without DadosNfse just the header fields are filled.
bool TNFSeR_SigISS::LerXmlEspelho(TXmlNode* Raiz) {
  TXmlNode* nfse = FilhoSg(Raiz, "Nfse");
  if (!nfse) return true;
  auto& n = NFSe;
  LerElementos<TNFSe>(FilhoSg(nfse, "IdentificacaoNfse"), kIdentificacaoEspelho, n);
  if (TXmlNode* d = FilhoSg(nfse, "DadosNfse")) {
    LerElementos<TNFSe>(d, kDadosEspelho, n);
    auto& v = n.Servico.Valores;
    // The table puts base, rate and tax in ValoresNfse; they are repeated in the service values so
    // that both places agree.
    v.BaseCalculo = n.ValoresNfse.BaseCalculo;
    v.Aliquota = n.ValoresNfse.Aliquota;
    v.ValorIss = n.ValoresNfse.ValorIss;
    v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
    n.Servico.Discriminacao = QuebrasSg(TextoFilho(d, "Discriminacao"), FpQuebradeLinha);
    ExtrairItensDaDiscriminacao(n.Servico.Discriminacao);
    for (auto* e : {&n.Prestador.Endereco, &n.Tomador.Endereco}) {
      // Declared inside the loop so that the provider's city and state cannot carry over to the
      // customer when the second lookup finds nothing.
      std::string uf, nome;
      BuscarMunicipioNoIni(qv::text::LeInteiro<int>(e->CodigoMunicipio).value_or(0), uf, nome);
      // The city name always comes from the lookup, while a state given by the document is kept
      // and just an empty one is filled. A city code that is not a number is looked up as 0.
      e->xMunicipio = nome;
      if (e->UF.empty()) e->UF = uf;
    }
    n.OutrasInformacoes = QuebrasSg(TextoFilho(d, "Observacoes"), FpQuebradeLinha);
  }
  return true;
}

// Reads an RPS back into the note. Data from DadosPrestador comes first, so a tag repeated inside
// DescricaoRps is applied later and wins.
bool TNFSeR_SigISS::LerXmlRps(TXmlNode* Raiz) {
  auto& n = NFSe;
  // The slice holds the four provider rows at the head of the table; the remaining rows belong to
  // DescricaoRps.
  if (TXmlNode* p = FilhoSg(Raiz, "DadosPrestador")) LerElementos<TNFSe>(p, std::span(kDescricaoRpsLe, 4), n);
  TXmlNode* d = FilhoSg(Raiz, "DescricaoRps");
  if (!d) return true;
  LerElementos<TNFSe>(d, kDescricaoRpsLe, n);
  bool ok = false;
  n.SituacaoTrib = FpAOwner.StrToSituacaoTrib(ok, TextoFilho(d, "situacao"));
  n.Tomador.IdentificacaoTomador.Tipo = FpAOwner.StrToTipoPessoa(ok, TextoFilho(d, "tomador_tipo"));
  n.Servico.Discriminacao = QuebrasSg(TextoFilho(d, "descricaoNF"), FpQuebradeLinha);
  ExtrairItensDaDiscriminacao(n.Servico.Discriminacao);
  std::string uf, nome;
  BuscarMunicipioNoIni(qv::text::LeInteiro<int>(n.Tomador.Endereco.CodigoMunicipio).value_or(0), uf, nome);
  n.Tomador.Endereco.xMunicipio = nome;
  if (n.Tomador.Endereco.UF.empty()) n.Tomador.Endereco.UF = uf;
  const std::string dia = TextoFilho(d, "rps_dia"), mes = TextoFilho(d, "rps_mes"), ano = TextoFilho(d, "rps_ano");
  // Joins the three date fields that the writer splits, so 05, 01 and 2026 become 05/01/2026. The
  // base layout leaves them out for a combined note, and the joined text is then just two slashes.
  n.DataEmissaoRps = proprio::DataHoraBr(dia + "/" + mes + "/" + ano, "");
  // When the parts give no date, today is used. The whole part of the value is the day, so floor
  // drops the time and leaves midnight.
  if (n.DataEmissaoRps == 0) n.DataEmissaoRps = std::floor(dfe::Agora());
  return true;
}

// ---- Provider ----------------------------------------------------------------------------------------------

void TNFSeProviderSigISS::DefinirPadroes() {
  // The base defaults must be set first, as the lines below replace some of them.
  TNFSeProviderProprio::DefinirPadroes();
  auto& g = GetConfigGeral();
  // One RPS per request: unit mode and the limit of 1 go together, matching the single
  // DescricaoRps that GerarXml writes.
  g.ModoEnvio = meUnitario;
  g.NumMaxRpsEnviar = 1;
  g.Autenticacao().RequerLogin = true;
  auto& s = g.ServicosDisponibilizados();
  s.EnviarUnitario = s.ConsultarNfse = s.CancelarNfse = true;
  AplicarNameSpaceMensagens("urn:sigiss_ws");
  // With schema validation off, a badly formed field is not caught by a schema here and shows up
  // at best as a writer alert or as a message in the reply.
  GetConfigSchemas().Validar = false;
  auto& t = Tabelas();
  // Replaces the code tables used by the writer and the RPS reader. The arrays have static
  // storage, so they live as long as the program.
  t.SituacaoTrib.Linhas = kSituacaoSg;
  t.TipoPessoa.Linhas = kTipoPessoaSg;
  t.TipoRPS.Linhas = kTipoRpsSg;
}

// Each factory binds a writer or reader to this provider and to the caller's note by reference, so
// both must outlive the object returned. The 101 and 103 versions differ just in the concrete
// class they create.
std::unique_ptr<TNFSeWClass> TNFSeProviderSigISS::NovoEscritorXml(TNFSe& a) {
  return std::make_unique<TNFSeW_SigISS>(*this, a);
}
std::unique_ptr<TNFSeRClass> TNFSeProviderSigISS::NovoLeitorXml(TNFSe& a) {
  return std::make_unique<TNFSeR_SigISS>(*this, a);
}
std::unique_ptr<TNFSeWClass> TNFSeProviderSigISS101::NovoEscritorXml(TNFSe& a) {
  return std::make_unique<TNFSeW_SigISS101>(*this, a);
}
std::unique_ptr<TNFSeRClass> TNFSeProviderSigISS101::NovoLeitorXml(TNFSe& a) {
  return std::make_unique<TNFSeR_SigISS101>(*this, a);
}
std::unique_ptr<TNFSeWClass> TNFSeProviderSigISS103::NovoEscritorXml(TNFSe& a) {
  return std::make_unique<TNFSeW_SigISS103>(*this, a);
}
std::unique_ptr<TNFSeRClass> TNFSeProviderSigISS103::NovoLeitorXml(TNFSe& a) {
  return std::make_unique<TNFSeR_SigISS103>(*this, a);
}

// Makes a client for one method, with the address chosen by that method and the configured
// environment.
std::unique_ptr<TNFSeXWebservice> TNFSeProviderSigISS::NovoClienteWebService(TMetodo aMetodo) {
  return std::make_unique<TNFSeXWebserviceSigISS>(
      Componente(), aMetodo, proprio::UrlObrigatoria(*this, aMetodo, Configuracoes().WebServices().AmbienteCodigo()),
      "POST", "text/xml");
}

void TNFSeProviderSigISS::EmbrulharPedidoEmite(TNFSeEmiteResponse& Response, const TNFSeParamsResponse& Params) {
  // The XML goes out unwrapped because GerarXml already made the GerarNota operation its root
  // element; another envelope here would nest the operation.
  Response.ArquivoEnvio = Params.Xml;
}

namespace {
// Copies the trimmed text into its own string, as the pairs given to GrupoSg hold strings. It
// keeps stray blanks around configured credentials out of the request.
std::string Apar(const std::string& s) { return std::string(qv::text::Apara(s)); }
}  // namespace

// Builds the query by note number. Without a number it records X108 and returns before
// ArquivoEnvio is set. The Nota element sits beside the credential group, not inside it, so it is
// written and escaped by hand.
void TNFSeProviderSigISS::MontarPedidoConsultaNFSePorNumero(TNFSeConsultaNFSeResponse& Response) {
  const auto& inf = *Response.InfConsultaNFSe;
  if (inf.NumeroIniNFSe.empty()) return proprio::ErroMotor(Response, "X108");
  const auto& e = Configuracoes().Geral().Emitente;
  Response.Metodo = tmConsultarNFSe;
  Response.ArquivoEnvio = "<ConsultarNotaPrestador xmlns=\"urn:sigiss_ws\">" +
                          GrupoSg("DadosPrestador", {{"ccm", Apar(e.InscMun)}, {"cnpj", Apar(e.CNPJ)},
                                                     {"senha", Apar(e.WSSenha)}}) +
                          "<Nota>" + dfeAuxiliar::EscaparXML(inf.NumeroIniNFSe) + "</Nota>" +
                          "</ConsultarNotaPrestador>";
}

// In 103 the credentials and the number share one group, and the login user is sent as cpf.
// Number, user and password are checked in that order and the first one missing ends the method,
// so one error is recorded at a time.
void TNFSeProviderSigISS103::MontarPedidoConsultaNFSePorNumero(TNFSeConsultaNFSeResponse& Response) {
  const auto& inf = *Response.InfConsultaNFSe;
  const auto& e = Configuracoes().Geral().Emitente;
  if (inf.NumeroIniNFSe.empty()) return proprio::ErroMotor(Response, "X108");
  if (e.WSUser.empty()) return proprio::ErroMotor(Response, "X119");
  if (e.WSSenha.empty()) return proprio::ErroMotor(Response, "X120");
  Response.Metodo = tmConsultarNFSe;
  // The explicit std::string starts the concatenation, because two character literals or pointers
  // cannot be added to each other.
  Response.ArquivoEnvio = std::string("<ConsultarNfseServicoPrestado xmlns=\"") + kNameSpaceSigISS103 + "\">" +
                          GrupoSg("ConsultarNfseServicoPrestadoEnvio",
                                  {{"ccm", Apar(e.InscMun)}, {"cnpj", Apar(e.CNPJ)}, {"cpf", Apar(e.WSUser)},
                                   {"senha", Apar(e.WSSenha)}, {"numero_nfse", inf.NumeroIniNFSe}}) +
                          "</ConsultarNfseServicoPrestado>";
}

// Needs the note number and a reason text, reported as X108 and X110. The e-mail is optional, and
// its element is sent even when empty.
void TNFSeProviderSigISS::MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  const auto& inf = *Response.InfCancelamento;
  if (inf.NumeroNFSe.empty()) return proprio::ErroMotor(Response, "X108");
  if (inf.MotCancelamento.empty()) return proprio::ErroMotor(Response, "X110");
  const auto& e = Configuracoes().Geral().Emitente;
  Response.ArquivoEnvio = "<CancelarNota xmlns=\"urn:sigiss_ws\">" +
                          GrupoSg("DadosCancelaNota", {{"ccm", Apar(e.InscMun)}, {"cnpj", Apar(e.CNPJ)},
                                                       {"senha", Apar(e.WSSenha)}, {"nota", inf.NumeroNFSe},
                                                       {"motivo", inf.MotCancelamento}, {"email", inf.email}}) +
                          "</CancelarNota>";
}

// Same checks and data as the base form, but 101 splits them: credentials in DadosPrestador, and
// note, reason and e-mail in DescricaoCancelaNota.
void TNFSeProviderSigISS101::MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  const auto& inf = *Response.InfCancelamento;
  if (inf.NumeroNFSe.empty()) return proprio::ErroMotor(Response, "X108");
  if (inf.MotCancelamento.empty()) return proprio::ErroMotor(Response, "X110");
  const auto& e = Configuracoes().Geral().Emitente;
  Response.ArquivoEnvio =
      "<CancelarNota xmlns=\"urn:sigiss_ws\">" +
      GrupoSg("DadosPrestador", {{"ccm", Apar(e.InscMun)}, {"cnpj", Apar(e.CNPJ)}, {"senha", Apar(e.WSSenha)}}) +
      GrupoSg("DescricaoCancelaNota", {{"nota", inf.NumeroNFSe}, {"motivo", inf.MotCancelamento}, {"email", inf.email}}) +
      "</CancelarNota>";
}

// 103 cancels by reason code, so CodCancelamento is the required field, with X109 when it is
// empty, and the reason text is neither checked nor sent. Credentials and note share one group,
// with the user added as cpf.
void TNFSeProviderSigISS103::MontarPedidoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  const auto& inf = *Response.InfCancelamento;
  if (inf.NumeroNFSe.empty()) return proprio::ErroMotor(Response, "X108");
  if (inf.CodCancelamento.empty()) return proprio::ErroMotor(Response, "X109");
  const auto& e = Configuracoes().Geral().Emitente;
  Response.ArquivoEnvio = std::string("<CancelarNota xmlns=\"") + kNameSpaceSigISS103 + "\">" +
                          GrupoSg("DescricaoCancelaNota",
                                  {{"ccm", Apar(e.InscMun)}, {"cnpj", Apar(e.CNPJ)}, {"cpf", Apar(e.WSUser)},
                                   {"senha", Apar(e.WSSenha)}, {"nota", inf.NumeroNFSe},
                                   {"cod_cancelamento", inf.CodCancelamento}, {"email", inf.email}}) +
                          "</CancelarNota>";
}

// Strips the SOAP type attributes from the reply before it is parsed. The matches are literal
// text, leading blank included, so a change of prefix, quotes or spacing leaves the attribute in
// place.
std::string TNFSeProviderSigISS::AjustarXmlRetorno(const std::string& Texto) {
  std::string r = Texto;
  qv::text::TrocaTodos(r, " xmlns:ns1=\"urn:sigiss_ws\"", "");
  for (const char* t : {"tns:tcDadosNota", "tns:tcRetornoNota", "xsd:int", "xsd:string", "tns:tcEstruturaDescricaoErros"})
    qv::text::TrocaTodos(r, std::string(" xsi:type=\"") + t + "\"", "");
  // Matches an array declared with exactly one error; an array of another size keeps these
  // attributes.
  qv::text::TrocaTodos(r, " xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"tns:tcEstruturaDescricaoErros[1]\"", "");
  // Only the "&" that start no reference: the others are the markup's and read as such.
  return proprio::EscaparEComercialSolto(r);
}

// Sorts the reply's items into errors and alerts. The items are looked for under DescricaoErros,
// then under Mensagens, and finally directly under the root; a null root adds nothing.
void TNFSeProviderSigISS::ColetarMensagens(TXmlNode* Raiz, TNFSeWebserviceResponse& Response,
                                               const std::string& AListTag, const std::string&) {
  if (!Raiz) return;
  TXmlNode* lista = FilhoSg(Raiz, "DescricaoErros");
  if (!lista) lista = FilhoSg(Raiz, "Mensagens");
  if (!lista) lista = Raiz;
  for (TXmlNode* item : lista->Childrens().FindAllAnyNs(AListTag)) {
    const std::string id = TextoFilho(item, "id"), erro = TextoFilho(item, "DescricaoErro"),
                      processo = TextoFilho(item, "DescricaoProcesso");
    // The service also fills this element on success, with the text "Sem erros", so its presence
    // alone proves nothing. "Sem erros" with process text "Nota gerada" becomes an alert; a
    // different error text becomes an error; an item with neither is skipped.
    const bool ehErro = !erro.empty() && erro != "Sem erros";
    if (!ehErro && processo.empty()) continue;
    auto& m = ehErro ? Response.Erros.New() : Response.Alertas.New();
    m.Codigo = id;
    // When there is no process text, the item's whole XML becomes the description, so the message
    // is never blank; the error text itself goes to Correcao.
    m.Descricao = processo.empty() ? item->OuterXml() : processo;
    m.Correcao = erro;
  }
}

// Common path of the reply readers: clean the text, parse it, collect messages, then run the part
// specific to the operation. An empty reply skips the cleaning and is left to LerRetornoXml.
template <class F>
void TNFSeProviderSigISS::LerResposta(TNFSeWebserviceResponse& Response, F&& ler) {
  if (!Response.ArquivoRetorno.empty()) Response.ArquivoRetorno = AjustarXmlRetorno(Response.ArquivoRetorno);
  proprio::LerRetornoXml(Response, [&](TXmlNode* raiz) {
    // Must run before ler, which checks the error count to decide whether to add its own X999; in
    // the other order a refused request would get a generic error as well as the service's own.
    ColetarMensagens(raiz, Response, "item", "DescricaoErros");
    ler(raiz);
  });
}

// Reads the result of an issue request. Success is Resultado equal to "1"; the link, number and
// authenticity code are copied whatever the result.
void TNFSeProviderSigISS::LerRespostaEmite(TNFSeEmiteResponse& Response) {
  LerResposta(Response, [&](TXmlNode* raiz) {
    TXmlNode* r = FilhoSg(raiz, "RetornoNota");
    // A reply without its result says nothing of the note: no success, and the error names what is missing.
    if (!r) {
      // Added just when the service gave no error of its own. The return leaves the lambda and so
      // keeps the response fields from being filled.
      if (Response.Erros.Count() == 0) proprio::ErroMotor(Response, "X999", "Resposta sem o elemento RetornoNota");
      return;
    }
    Response.Situacao = TextoFilho(r, "Resultado");
    Response.Protocolo = TextoFilho(r, "autenticidade");
    Response.NumeroNota = TextoFilho(r, "Nota");
    Response.Link = LinkSg(TextoFilho(r, "LinkImpressao"));
    // A refusal without a message must still count as a failure: Resultado "0" with no errors
    // gives X999 with the text "Resultado 0". An absent Resultado reads as empty text and takes
    // the same path.
    if (Response.Situacao != "1" && Response.Erros.Count() == 0)
      proprio::ErroMotor(Response, "X999", "Resultado " + Response.Situacao);
  });
}

// Follows the same rules as the issue reply: RetornoNota must exist and Resultado must be "1",
// otherwise an error is guaranteed. No protocol is taken from a cancellation.
void TNFSeProviderSigISS::LerRespostaCancelaNFSe(TNFSeCancelaNFSeResponse& Response) {
  LerResposta(Response, [&](TXmlNode* raiz) {
    TXmlNode* r = FilhoSg(raiz, "RetornoNota");
    if (!r) {
      if (Response.Erros.Count() == 0) proprio::ErroMotor(Response, "X999", "Resposta sem o elemento RetornoNota");
      return;
    }
    Response.Situacao = TextoFilho(r, "Resultado");
    Response.NumeroNota = TextoFilho(r, "Nota");
    Response.Link = LinkSg(TextoFilho(r, "LinkImpressao"));
    if (Response.Situacao != "1" && Response.Erros.Count() == 0)
      proprio::ErroMotor(Response, "X999", "Resultado " + Response.Situacao);
  });
}

// Only a reply holding the note is kept as one: an error reply is no note.
void TNFSeProviderSigISS::LerRespostaConsultaNFSePorNumero(TNFSeConsultaNFSeResponse& Response) {
  LerResposta(Response, [&](TXmlNode* raiz) {
    TXmlNode* d = FilhoSg(raiz, "DadosNota");
    if (!d) {
      if (Response.Erros.Count() == 0) proprio::ErroMotor(Response, "X999", "Resposta sem o elemento DadosNota");
      return;
    }
    Response.Situacao = TextoFilho(d, "StatusNFe");
    Response.NumeroNota = TextoFilho(d, "nota");
    Response.CodigoVerificacao = Response.Protocolo = TextoFilho(d, "autenticidade");
    Response.Link = LinkSg(TextoFilho(d, "LinkImpressao"));
    // The RPS number must be read before the next line, which uses it to find the note in memory
    // that the reply belongs to.
    Response.NumeroRps = TextoFilho(d, "num_rps");
    // Saves the XML of the whole root, not just DadosNota; LerXmlNfse looks for DadosNota below
    // the root when it reads that XML back.
    GravarArquivoNota(GuardarXmlNotaRetornada(Componente().NotasFiscais().FindByRps(Response.NumeroRps), raiz->OuterXml()));
  });
}

void TNFSeProviderSigISS103::LerRespostaConsultaNFSePorNumero(TNFSeConsultaNFSeResponse& Response) {
  LerResposta(Response, [&](TXmlNode* raiz) {
    // The note lies three levels down in 103. A missing level yields null through FilhoSg, so the
    // single test below covers the three cases.
    TXmlNode* nfse = FilhoSg(FilhoSg(FilhoSg(raiz, "RetornoNota"), "EspelhoNfse"), "Nfse");
    if (!nfse) {
      if (Response.Erros.Count() == 0) proprio::ErroMotor(Response, "X999", "Resposta sem o elemento Nfse");
      return;
    }
    // Header and body are independent. Without the header the number and link stay unset; without
    // DadosNfse there is no RPS number to match, and the reply is not saved.
    if (TXmlNode* i = FilhoSg(nfse, "IdentificacaoNfse")) {
      Response.NumeroNota = TextoFilho(i, "Numero");
      Response.CodigoVerificacao = Response.Protocolo = TextoFilho(i, "CodigoVerificacao");
      Response.Link = LinkSg(TextoFilho(i, "LinkImpressao"));
      Response.Situacao = TextoFilho(i, "StatusNfse");
    }
    if (TXmlNode* d = FilhoSg(nfse, "DadosNfse")) {
      Response.NumeroRps = TextoFilho(d, "RpsNumero");
      GravarArquivoNota(
          GuardarXmlNotaRetornada(Componente().NotasFiscais().FindByRps(Response.NumeroRps), raiz->OuterXml()));
    }
  });
}

// ---- Client -----------------------------------------------------------------------------------------------

std::string TNFSeXWebserviceSigISS::SoapAction() const {
  const auto& ws = FPDFeOwner.Provider()->ConfigWebServices();
  // Environment code 2 picks the homologation address of the action; other codes pick production.
  // The values come from the provider's configuration, not from constants here.
  return FPConfiguracoes.WebServices().AmbienteCodigo() == 2 ? ws.Homologacao().SoapAction() : ws.Producao().SoapAction();
}

// Common route of the three operations. The original message is stored before sending, and the
// configured action is read once, because it both starts the SOAP action and declares the urn
// prefix, which must agree. An action "urn:x" with GerarNota is sent as "urn:x#GerarNota".
std::string TNFSeXWebserviceSigISS::Chamar(const char* Operacao, const std::string& Msg) {
  FPMsgOrig = Msg;
  const std::string acao = SoapAction();
  return Executar(acao + "#" + Operacao, Msg, {},
                  {"xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"",
                   "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"", "xmlns:urn=\"" + acao + "\""});
}

// The header argument of these three methods goes unused: the credentials travel inside the
// message, so each one just names its operation.
std::string TNFSeXWebserviceSigISS::GerarNFSe(const std::string&, const std::string& AMSG) {
  return Chamar("GerarNota", AMSG);
}
std::string TNFSeXWebserviceSigISS::ConsultarNFSe(const std::string&, const std::string& AMSG) {
  return Chamar("ConsultarNotaPrestador", AMSG);
}
std::string TNFSeXWebserviceSigISS::Cancelar(const std::string&, const std::string& AMSG) {
  return Chamar("CancelarNota", AMSG);
}

// Cleans the raw reply step by step, each working on the result of the one before: the base class
// treatment, decoding, namespace prefixes, the XML declaration, and last the blanks between tags.
std::string TNFSeXWebserviceSigISS::TratarXmlRetornado(const std::string& aXML) {
  std::string r = proprio::DecodificarLetras(TNFSeXWebserviceSoap11::TratarXmlRetornado(aXML));
  r = XmlBase::RemoverPrefixosDesnecessarios(r);
  r = qv::text::SemDeclaracaoXml(r);
  return XmlBase::RemoverEspacosEntreTags(r);
}

}  // namespace nfse::provider
