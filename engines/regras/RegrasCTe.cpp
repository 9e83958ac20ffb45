/*
 * Checks a CT-e against its published rejections by way of two constant tables. Each row of the
 * first pairs a code and its text with a condition, and Confere runs the rows in order, handing
 * each condition the document, the authority's context and, where the row names elements, one
 * element. The predicates before the table read fields by path, so one function serves sender,
 * recipient, dispatcher, receiver and service taker. The tax rows run on the IBS/CBS group and
 * take their conditions from RegrasIbsCbs through NoGrupo, with local wrappers where the CT-e
 * differs. The second table only lists rules that need a register.
 */
#include "engines/core/DFeUtil.h"
#include "engines/regras/RegrasApoio.h"
#include "engines/regras/RegrasIbsCbs.h"
#include "engines/regras/RegrasNFe.h"
#include "platform/text/Inteiro.h"

namespace dfe::regras {

using namespace apoio;

namespace tabela_cte {

// The key's characters as the CT-e layout composes them: the issuer's document is followed by zeros.
std::string ChaveComposta(D d) {
  // The emission date is cut as text, not converted, so the key's month is the one written in the
  // document's own offset, whatever the UTC month is.
  const std::string dhEmi = Ide(d, "dhEmi");
  // Year and month come by position: "2026-03-15T10:00:00-03:00" gives "26" and "03", so "2603".
  // The size check keeps substr from throwing on a short text; with no date the key comes out four
  // characters short and rule 502 refuses it.
  const std::string aamm = dhEmi.size() >= 7 ? dhEmi.substr(2, 2) + dhEmi.substr(5, 2) : std::string();
  // The parts add up to 2+4+14+2+3+9+1+8 = 43 characters, which is why rule 502 compares the first
  // 43 of the Id; the 44th, the check digit, is left to rule 253. Zeros only pads on the left and
  // never cuts, so an overlong number shifts the rest and the comparison fails. An 11-digit CPF
  // gets three zeros on its right to fill the 14 places.
  return Zeros(Ide(d, "cUF"), 2) + aamm +
         (qv::text::SemMascaraDocumento(DocumentoDe(d, "n:emit")) + "00000000000000").substr(0, 14) +
         Zeros(Ide(d, "mod"), 2) + Zeros(Ide(d, "serie"), 3) + Zeros(Ide(d, "nCT"), 9) + Ide(d, "tpEmis") +
         Zeros(Ide(d, "cCT"), 8);
}

// A municipality's code: its check digit, and its state's code in front (99 abroad).
bool MunicipioInvalido(D d, const std::string& cMun) {
  // cMun is the path of the field, not the code. An absent field breaks nothing here, so that
  // parties and addresses a document may leave out do not raise this rule.
  if (!d.Tem(cMun.c_str())) return false;
  // A field that is present but not all digits reads as 0 from Inteiro, and that 0 is what gets
  // validated.
  return !DFeUtil::ValidarMunicipio(static_cast<int>(d.Inteiro(cMun.c_str())));
}
// Both arguments are paths, and both must belong to the same address or the same end of the trip,
// or the comparison means nothing.
bool MunicipioForaDaUF(D d, const std::string& cMun, const std::string& uf) {
  // Without this test an absent code would read as 0 and be compared with a real state, rejecting
  // each document that omits the party.
  if (!d.Tem(cMun.c_str())) return false;
  // The state is the code without its last five digits: 3550308 / 100000 = 35, which matches "SP",
  // while 9999999 gives 99, which matches "EX". An abbreviation that CodigoUF does not know counts
  // as 0, so a seven-digit code always differs from it.
  return UFDoMunicipio(d.Inteiro(cMun.c_str())) != CodigoUF(d.Texto(uf.c_str()));
}
// grupo is the path of the party's group, which may be nested, such as the "n:ide/n:toma4" that
// Tomador returns.
bool CNPJInvalido(D d, const std::string& grupo) {
  // The prefix "n:" is needed on the field as well: the XPath expressions find elements only in
  // the layout's namespace.
  const std::string p = grupo + "/n:CNPJ";
  // A party identified by a CPF, or missing altogether, has no CNPJ element and passes. The number
  // is read as text because Inteiro would drop its leading zeros.
  return d.Tem(p.c_str()) && !DFeUtil::ValidarCNPJ(d.Texto(p.c_str()));
}
// Twin of CNPJInvalido for the other identification. The two are separate rows with codes of their
// own, such as 415 and 416 for the sender, so each looks only at its own element.
bool CPFInvalido(D d, const std::string& grupo) {
  const std::string p = grupo + "/n:CPF";
  // An element that is present but empty still reaches the validation, because Tem asks whether
  // the element exists and not whether it has text.
  return d.Tem(p.c_str()) && !DFeUtil::ValidarCPF(d.Texto(p.c_str()));
}
// The tomador of a CT-e OS is a group of its own; a CT-e's is the fourth kind inside ide.
std::string Tomador(D d) { return d.Tem("n:toma") ? "n:toma" : "n:ide/n:toma4"; }
// Limits rules 469, 470, 474 and 475, which demand parties, to these two types; a complement (type
// 1) is not held to them. The comparison is on text, so an absent tpCTe is not taken for "0", as
// it would be through Inteiro.
bool Normal(D d) { return Um(Ide(d, "tpCTe"), {"0", "3"}); }
// Intermediate re-dispatch and a service bound to multimodal transport carry neither sender nor recipient.
bool SemRemetenteNemDestinatario(D d) { return Um(Ide(d, "tpServ"), {"3", "4"}); }

// ---- the IBS and the CBS of the reform (imp/IBSCBS, TTribCTe) ----
// The CT-e's own technical note of the reform (2025.001-RTC v1.09, section 5): its codes and texts over
// the group every layout shares, read by the rules the NF-e's note shares with it (RegrasIbsCbs). It
// knows no reduction only above zero (the NF-e's note's v1.33) and no incentive areas' zero rate; the
// presumed credit's rules (036 to 048) read groups the schema package of the CT-e (NT 2026.002 RTC 1.00)
// does not carry.
No GrupoIbsCbs(D d) {
  // The path starts at the document's information group, since no element is given, and is the
  // same one kIbsCbs names for the rows.
  const auto n = d.Nos("n:imp/n:IBSCBS");
  // Null means the group is absent, which rule 310 tests as a condition. The node belongs to the
  // document's tree: the caller must not free it or keep it after d is gone.
  return n.empty() ? nullptr : n.front();
}
// Gives the document type that ClassificacaoNaoPermitida receives. Only model 67 is told apart;
// any other model, an absent one included, is treated as "CTe".
std::string TipoDocumento(D d) { return d.Inteiro("n:ide/n:mod") == 67 ? "CTeOS" : "CTe"; }
// An issuer of the Simples Nacional or a MEI (CRT 1, 2, 4) owes neither the group nor gIBSCBS (rules 001
// and 006, their exceptions); the others from 5 January 2026 (the note's observation). A complement of a
// CT-e of before 2026 owes none (the NF-e's rule UB12-10, exception 1).
bool SimplesOuMei(D d) { return Um(d.Texto("n:emit/n:CRT"), {"1", "2", "4"}); }
// Says whether a missing group is an error, and only rule 310 asks. A group that is present is
// checked by the other tax rows even where this answers false.
bool GrupoDevido(D d) {
  // Dates written year first sort as text in calendar order, so comparing the first ten characters
  // is enough: "2026-01-04" is below the limit and "2026-01-05" meets it. The date is the one
  // written, with no shift to UTC, and an empty dhEmi sorts below the limit, so nothing is owed.
  // The reference to the earlier CT-e is looked up only for type 1, after the cheaper tests.
  return d.Inteiro("n:ide/n:mod") != 64 && !SimplesOuMei(d) && Ide(d, "dhEmi").substr(0, 10) >= "2026-01-05" &&
         !(Ide(d, "tpCTe") == "1" && ibscbs::ReferenciaDeAntes(d, "n:infCteComp/n:chCTe"));
}
// Adds the Simples and MEI exception to the shared condition of the same name. Rule 315 must use
// this one, unqualified; with the ibscbs:: prefix it would skip the exception.
bool GrupoAusente(const ibscbs::Grupo& x) { return !SimplesOuMei(x.d) && ibscbs::GrupoAusente(x); }

// Used as the `cada` of the tax rows: Confere evaluates them on each group found and not at all
// when there is none. A missing group is therefore reported once, by rule 310, and not by each row
// that follows.
constexpr const char* kIbsCbs = "n:imp/n:IBSCBS";
using P = ibscbs::Parte;
// The rules of the group run on the group itself.
inline constexpr char kProprio[] = ".";
// Turns a condition over an ibscbs::Grupo into one that fits Regra::falha. F is the condition and
// A are its further arguments, fixed at compile time: NoGrupo<ibscbs::ValorErrado, P::Mun> checks
// the municipal part and the same name with P::CBS the federal one. The path is "." because the
// row's `cada` has already selected the group. It is a named array, since a string literal cannot
// be a template argument.
template <auto F, auto... A>
constexpr auto NoGrupo = ibscbs::NoGrupo<kProprio, F, A...>;
// Fills in the document type, which depends on the document at hand and so cannot be one of
// NoGrupo's compile-time arguments.
bool NaoPermitida(const ibscbs::Grupo& x) { return ibscbs::ClassificacaoNaoPermitida(x, TipoDocumento(x.d)); }
// The CT-e's note states no tolerance for the sum (rule 051).
bool CompraGovDivergente(const ibscbs::Grupo& x) { return ibscbs::CompraGovDivergente(x, qv::data::Currency()); }

// The order of the rows is part of the behaviour: Confere reports in this order and, when asked
// for one rejection only, stops at the first. A modelo of 57 keeps a row from other models, and 0
// applies it to the whole table. The conditions capture nothing, because falha is a plain function
// pointer, so all they know comes from their arguments. Rules 460 to 463 compare toma3 as text:
// with Inteiro an absent toma3 would read as 0 and demand the sender.
const std::vector<Regra> kRegras = {
    {502, "Rejeição: Erro na Chave de Acesso - Campo Id não corresponde à concatenação dos campos correspondentes", 0,
     nullptr, [](D d, C, No) { return ChaveDoId(d).substr(0, 43) != ChaveComposta(d); }},
    {253, "Rejeição: Digito Verificador da chave de acesso composta inválida", 0, nullptr,
     [](D d, C, No) { return !DFeUtil::ValidarChave(ChaveDoId(d)); }},
    {897, "Rejeição: Código numérico em formato inválido", 0, nullptr,
     [](D d, C, No) { return !DFeUtil::ValidarCodigoDFe(d.Inteiro("n:ide/n:cCT"), d.Inteiro("n:ide/n:nCT"), 8); }},
    {252,
     "Rejeição: Ambiente informado diverge do Ambiente de recebimento (Tipo do ambiente do CT-e difere do ambiente "
     "do Web Service)",
     0, nullptr, [](D d, C c, No) { return c.ambiente != 0 && d.Inteiro("n:ide/n:tpAmb") != c.ambiente; }},
    {503, "Rejeição: Série utilizada fora da faixa permitida no Web Service (0-889)", 0, nullptr,
     [](D d, C, No) { return d.Inteiro("n:ide/n:serie") > 889; }},
    {226, "Rejeição: Código da UF do Emitente diverge da UF autorizadora", 0, nullptr,
     [](D d, C c, No) { return UFDoMunicipio(d.Inteiro("n:emit/n:enderEmit/n:cMun")) != UFAutorizadora(d, c); }},
    {212, "Rejeição: Data de emissão CT-e posterior a data de recebimento", 0, nullptr,
     [](D d, C c, No) { return d.Segundos("n:ide/n:dhEmi").value_or(0) > R(c); }},
    {207, "Rejeição: CNPJ do emitente inválido", 0, nullptr, [](D d, C, No) { return CNPJInvalido(d, "n:emit"); }},
    {455, "Rejeição: Código de Município de início da prestação: dígito inválido", 0, nullptr,
     [](D d, C, No) { return MunicipioInvalido(d, "n:ide/n:cMunIni"); }},
    {456, "Rejeição: Código de Município diverge da UF de início da prestação", 0, nullptr,
     [](D d, C, No) { return MunicipioForaDaUF(d, "n:ide/n:cMunIni", "n:ide/n:UFIni"); }},
    {413, "Rejeição: Código de Município de término da prestação: dígito inválido", 0, nullptr,
     [](D d, C, No) { return MunicipioInvalido(d, "n:ide/n:cMunFim"); }},
    {414, "Rejeição: Código de Município diverge da UF de término da prestação", 0, nullptr,
     [](D d, C, No) { return MunicipioForaDaUF(d, "n:ide/n:cMunFim", "n:ide/n:UFFim"); }},
    // The CFOP of a transport service follows the trip: begun and ended in one state (5), between
    // states (6), to or from abroad (7).
    {519, "Rejeição: CFOP inválido para operação", 0, nullptr,
     [](D d, C, No) {
       // Only the first digit of the CFOP is judged against the two ends of the trip; whether the
       // whole code exists needs the authority's table and is listed as 676 in kDeCadastro.
       const std::string cfop = Ide(d, "CFOP"), ini = Ide(d, "UFIni"), fim = Ide(d, "UFFim");
       // With one of the three missing there is nothing to compare, and front() on an empty CFOP
       // would be undefined.
       if (cfop.empty() || ini.empty() || fim.empty()) return false;
       // Abroad is tested first, or a trip with "EX" at both ends would count as one within a
       // state. SP to SP expects '5', SP to RJ '6', SP to EX '7'.
       const char esperado = ini == "EX" || fim == "EX" ? '7' : ini == fim ? '5' : '6';
       // For a trip from SP to RJ, 6353 passes and 5353 is rejected.
       return cfop.front() != esperado;
     }},
    {415, "Rejeição: CNPJ do remetente inválido", 0, nullptr, [](D d, C, No) { return CNPJInvalido(d, "n:rem"); }},
    {416, "Rejeição: CPF do remetente inválido", 0, nullptr, [](D d, C, No) { return CPFInvalido(d, "n:rem"); }},
    {417, "Rejeição: Código de Município de localização remetente: dígito inválido", 0, nullptr,
     [](D d, C, No) { return MunicipioInvalido(d, "n:rem/n:enderReme/n:cMun"); }},
    {418, "Rejeição: Código de Município diverge da UF de localização remetente", 0, nullptr,
     [](D d, C, No) { return MunicipioForaDaUF(d, "n:rem/n:enderReme/n:cMun", "n:rem/n:enderReme/n:UF"); }},
    {208, "Rejeição: CNPJ do destinatário inválido", 0, nullptr, [](D d, C, No) { return CNPJInvalido(d, "n:dest"); }},
    {237, "Rejeição: CPF do destinatário inválido", 0, nullptr, [](D d, C, No) { return CPFInvalido(d, "n:dest"); }},
    {423, "Rejeição: Código de Município de localização destinatário: dígito inválido", 0, nullptr,
     [](D d, C, No) { return MunicipioInvalido(d, "n:dest/n:enderDest/n:cMun"); }},
    {424, "Rejeição: Código de Município diverge da UF de localização destinatário", 0, nullptr,
     [](D d, C, No) { return MunicipioForaDaUF(d, "n:dest/n:enderDest/n:cMun", "n:dest/n:enderDest/n:UF"); }},
    {428, "Rejeição: CNPJ do expedidor inválido", 0, nullptr, [](D d, C, No) { return CNPJInvalido(d, "n:exped"); }},
    {429, "Rejeição: CPF do expedidor inválido", 0, nullptr, [](D d, C, No) { return CPFInvalido(d, "n:exped"); }},
    {430, "Rejeição: Código de Município de localização expedidor: dígito inválido", 0, nullptr,
     [](D d, C, No) { return MunicipioInvalido(d, "n:exped/n:enderExped/n:cMun"); }},
    {431, "Rejeição: Código de Município diverge da UF de localização expedidor", 0, nullptr,
     [](D d, C, No) { return MunicipioForaDaUF(d, "n:exped/n:enderExped/n:cMun", "n:exped/n:enderExped/n:UF"); }},
    {436, "Rejeição: CNPJ do recebedor inválido", 0, nullptr, [](D d, C, No) { return CNPJInvalido(d, "n:receb"); }},
    {437, "Rejeição: CPF do recebedor inválido", 0, nullptr, [](D d, C, No) { return CPFInvalido(d, "n:receb"); }},
    {438, "Rejeição: Código de Município de localização do recebedor: dígito inválido", 0, nullptr,
     [](D d, C, No) { return MunicipioInvalido(d, "n:receb/n:enderReceb/n:cMun"); }},
    {439, "Rejeição: Código de Município diverge da UF de localização recebedor", 0, nullptr,
     [](D d, C, No) { return MunicipioForaDaUF(d, "n:receb/n:enderReceb/n:cMun", "n:receb/n:enderReceb/n:UF"); }},
    {444, "Rejeição: CNPJ do tomador inválido", 0, nullptr, [](D d, C, No) { return CNPJInvalido(d, Tomador(d)); }},
    {445, "Rejeição: CPF do tomador inválido", 0, nullptr, [](D d, C, No) { return CPFInvalido(d, Tomador(d)); }},
    {446, "Rejeição: Código de Município de localização tomador: dígito inválido", 0, nullptr,
     [](D d, C, No) { return MunicipioInvalido(d, Tomador(d) + "/n:enderToma/n:cMun"); }},
    {447, "Rejeição: Código de Município diverge da UF de localização tomador", 0, nullptr,
     [](D d, C, No) { return MunicipioForaDaUF(d, Tomador(d) + "/n:enderToma/n:cMun", Tomador(d) + "/n:enderToma/n:UF"); }},
    {458, "Rejeição: Grupo de CT-e normal não informado para CT-e normal", 57, nullptr,
     [](D d, C, No) { return Ide(d, "tpCTe") == "0" && !d.Tem("n:infCTeNorm"); }},
    {459, "Rejeição: Grupo de CT-e complementar não informado para CT-e complementar", 57, nullptr,
     [](D d, C, No) { return Ide(d, "tpCTe") == "1" && !d.Tem("n:infCteComp"); }},
    {460, "Rejeição: Não informado os dados do remetente indicado como tomador do serviço", 57, nullptr,
     [](D d, C, No) { return d.Texto("n:ide/n:toma3/n:toma") == "0" && !d.Tem("n:rem"); }},
    {461, "Rejeição: Não informado os dados do expedidor indicado como tomador do serviço", 57, nullptr,
     [](D d, C, No) { return d.Texto("n:ide/n:toma3/n:toma") == "1" && !d.Tem("n:exped"); }},
    {462, "Rejeição: Não informado os dados do recebedor indicado como tomador do serviço", 57, nullptr,
     [](D d, C, No) { return d.Texto("n:ide/n:toma3/n:toma") == "2" && !d.Tem("n:receb"); }},
    {463, "Rejeição: Não informado os dados do destinatário indicado como tomador do serviço", 57, nullptr,
     [](D d, C, No) { return d.Texto("n:ide/n:toma3/n:toma") == "3" && !d.Tem("n:dest"); }},
    {469,
     "Rejeição: Remetente deve ser informado para tipo de serviço diferente de redespacho intermediário ou Serviço "
     "vinculado a multimodal",
     57, nullptr, [](D d, C, No) { return Normal(d) && !SemRemetenteNemDestinatario(d) && !d.Tem("n:rem"); }},
    {470,
     "Rejeição: Destinatário deve ser informado para tipo de serviço diferente de redespacho intermediário ou serviço "
     "vinculado a multimodal",
     57, nullptr, [](D d, C, No) { return Normal(d) && !SemRemetenteNemDestinatario(d) && !d.Tem("n:dest"); }},
    {474,
     "Rejeição: Expedidor deve ser informado para tipo de serviço de redespacho intermediário e serviço vinculado a "
     "multimodal",
     57, nullptr, [](D d, C, No) { return Normal(d) && SemRemetenteNemDestinatario(d) && !d.Tem("n:exped"); }},
    {475,
     "Rejeição: Recebedor deve ser informado para tipo de serviço de redespacho intermediário e serviço vinculado a "
     "multimodal",
     57, nullptr, [](D d, C, No) { return Normal(d) && SemRemetenteNemDestinatario(d) && !d.Tem("n:receb"); }},

    // ---- the IBS and the CBS (Nota Técnica 2025.001-RTC v1.09, its section 5 and 6) ----
    {310, "Rejeição: IBS / CBS não informado", 0, nullptr, [](D d, C, No) { return GrupoDevido(d) && !GrupoIbsCbs(d); }},
    {311, "Rejeição: CST informado inexistente", 0, kIbsCbs, NoGrupo<ibscbs::CstInexistente>},
    {312, "Rejeição: Classificação Tributária informada inexistente", 0, kIbsCbs, NoGrupo<ibscbs::ClassificacaoInexistente>},
    {313, "Rejeição: Classificação Tributária incompatível com o CST informado", 0, kIbsCbs,
     NoGrupo<ibscbs::ClassificacaoDeOutroCst>},
    {388, "Rejeição: Classificação Tributária do IBS/CBS não permitida neste modelo de DFe.", 0, kIbsCbs,
     NoGrupo<NaoPermitida>},
    {314, "Rejeição: Grupo IBS/CBS não deve ser preenchido para o CST informado", 0, kIbsCbs,
     NoGrupo<ibscbs::GrupoIndevido>},
    {315, "Rejeição: Grupo IBS/CBS deve ser preenchido para o CST informado", 0, kIbsCbs, NoGrupo<GrupoAusente>},
    {347, "Rejeição: DFe de compra governamental e alíquota dos outros entes diferentes de zero.", 0, kIbsCbs,
     NoGrupo<ibscbs::AliquotaDeOutroEnte>},
    {316, "Rejeição: Alíquota do IBS da UF inválida", 0, kIbsCbs, NoGrupo<ibscbs::AliquotaInvalida, P::UF, false>},
    {366, "Rejeição: CST informado ou compras governamentais obriga informação de redução de alíquota estadual", 0,
     kIbsCbs, NoGrupo<ibscbs::ReducaoAusente, P::UF, false>},
    {389, "Rejeição: Percentual de redução de alíquota da UF não é válido para este cClassTrib", 0, kIbsCbs,
     NoGrupo<ibscbs::ReducaoInvalida, P::UF>},
    {390, "Rejeição: Valor da Alíquota Efetiva do IBS da UF calculado incorretamente", 0, kIbsCbs,
     NoGrupo<ibscbs::EfetivaErrada, P::UF>},
    {367, "Rejeição: CST informado não permite informação de redução de alíquota estadual", 0, kIbsCbs,
     NoGrupo<ibscbs::ReducaoIndevida, P::UF>},
    {319, "Rejeição: CST informado obriga informação de diferimento Estadual", 0, kIbsCbs,
     NoGrupo<ibscbs::DiferimentoAusente, P::UF>},
    {368, "Rejeição: CST informado não permite informação de diferimento Estadual", 0, kIbsCbs,
     NoGrupo<ibscbs::DiferimentoIndevido, P::UF>},
    {320, "Rejeição: Valor do Diferimento da UF difere do calculado", 0, kIbsCbs, NoGrupo<ibscbs::DiferimentoErrado, P::UF>},
    {395, "Rejeição: Valor do IBS UF não pode resultar negativo", 0, kIbsCbs, NoGrupo<ibscbs::ValorNegativo, P::UF>},
    {318, "Rejeição: Valor do IBS UF difere do calculado", 0, kIbsCbs, NoGrupo<ibscbs::ValorErrado, P::UF>},
    {321, "Rejeição: Alíquota do IBS do Município inválida", 0, kIbsCbs, NoGrupo<ibscbs::AliquotaInvalida, P::Mun, false>},
    {369, "Rejeição: CST informado ou compras governamentais obriga informação de redução de alíquota municipal", 0,
     kIbsCbs, NoGrupo<ibscbs::ReducaoAusente, P::Mun, false>},
    {391, "Rejeição: Percentual de redução de alíquota do Município não é válido para este cClassTrib", 0, kIbsCbs,
     NoGrupo<ibscbs::ReducaoInvalida, P::Mun>},
    {392, "Rejeição: Valor da Alíquota Efetiva do IBS do Município calculado incorretamente", 0, kIbsCbs,
     NoGrupo<ibscbs::EfetivaErrada, P::Mun>},
    {381, "Rejeição: CST informado não permite informação de redução de alíquota municipal", 0, kIbsCbs,
     NoGrupo<ibscbs::ReducaoIndevida, P::Mun>},
    {324, "Rejeição: CST informado obriga informação de diferimento Municipal", 0, kIbsCbs,
     NoGrupo<ibscbs::DiferimentoAusente, P::Mun>},
    {382, "Rejeição: CST informado não permite informação de diferimento Municipal", 0, kIbsCbs,
     NoGrupo<ibscbs::DiferimentoIndevido, P::Mun>},
    {325, "Rejeição: Valor do Diferimento do Município difere do calculado", 0, kIbsCbs,
     NoGrupo<ibscbs::DiferimentoErrado, P::Mun>},
    {323, "Rejeição: Valor do IBS Municipal difere do calculado", 0, kIbsCbs, NoGrupo<ibscbs::ValorErrado, P::Mun>},
    {396, "Rejeição: Valor do IBS Municipal não pode resultar negativo", 0, kIbsCbs, NoGrupo<ibscbs::ValorNegativo, P::Mun>},
    {317, "Rejeição: Total de IBS difere do calculado", 0, kIbsCbs, NoGrupo<ibscbs::VIbsErrado>},
    {326, "Rejeição: Alíquota da CBS inválida", 0, kIbsCbs, NoGrupo<ibscbs::AliquotaInvalida, P::CBS, false>},
    {383, "Rejeição: CST informado ou compras governamentais obriga informação de redução de alíquota do CBS", 0,
     kIbsCbs, NoGrupo<ibscbs::ReducaoAusente, P::CBS, false>},
    {393, "Rejeição: Percentual de redução de alíquota da CBS não é válido para este cClassTrib", 0, kIbsCbs,
     NoGrupo<ibscbs::ReducaoInvalida, P::CBS>},
    {394, "Rejeição: Valor da Alíquota Efetiva da CBS calculado incorretamente", 0, kIbsCbs,
     NoGrupo<ibscbs::EfetivaErrada, P::CBS>},
    {384, "Rejeição: CST informado não permite informação de redução de alíquota do CBS", 0, kIbsCbs,
     NoGrupo<ibscbs::ReducaoIndevida, P::CBS>},
    {328, "Rejeição: CST informado obriga informação de diferimento do CBS", 0, kIbsCbs,
     NoGrupo<ibscbs::DiferimentoAusente, P::CBS>},
    {385, "Rejeição: CST informado não permite informação de diferimento do CBS", 0, kIbsCbs,
     NoGrupo<ibscbs::DiferimentoIndevido, P::CBS>},
    {329, "Rejeição: Valor do Diferimento do CBS difere do calculado", 0, kIbsCbs, NoGrupo<ibscbs::DiferimentoErrado, P::CBS>},
    {397, "Rejeição: Valor do CBS não pode resultar negativo", 0, kIbsCbs, NoGrupo<ibscbs::ValorNegativo, P::CBS>},
    {327, "Rejeição: Valor do CBS difere do calculado", 0, kIbsCbs, NoGrupo<ibscbs::ValorErrado, P::CBS>},
    {330, "Rejeição: Classificação Tributária informada obriga informação da tributação regular", 0, kIbsCbs,
     NoGrupo<ibscbs::RegularAusente>},
    {322, "Rejeição: Classificação Tributária não permite informação da tributação regular", 0, kIbsCbs,
     NoGrupo<ibscbs::RegularIndevida>},
    {331, "Rejeição: CST informado no grupo de tributação regular inexistente", 0, kIbsCbs,
     NoGrupo<ibscbs::CstRegularInexistente>},
    {332, "Rejeição: Classificação Tributária informada no grupo de tributação regular inexistente", 0, kIbsCbs,
     NoGrupo<ibscbs::ClassificacaoRegularInexistente>},
    {333, "Rejeição: Valor da tributação regular da UF difere do calculado", 0, kIbsCbs,
     NoGrupo<ibscbs::RegularValorErrado, P::UF>},
    {334, "Rejeição: Valor da tributação regular do Município difere do calculado", 0, kIbsCbs,
     NoGrupo<ibscbs::RegularValorErrado, P::Mun>},
    {335, "Rejeição: Valor da tributação regular da CBS difere do calculado", 0, kIbsCbs,
     NoGrupo<ibscbs::RegularValorErrado, P::CBS>},
    {398, "Rejeição: Grupo de informações da composição do valor do IBS e da CBS em compras governamentais deve ser "
          "informado",
     0, kIbsCbs, NoGrupo<ibscbs::CompraGovAusente>},
    {399, "Rejeição: Grupo de informações da composição do valor do IBS e da CBS em compras governamentais não deve "
          "ser informado",
     0, kIbsCbs, NoGrupo<ibscbs::CompraGovIndevido>},
    {400, "Rejeição: Somas dos valores de IBS e CBS em compras governamentais divergente", 0, kIbsCbs,
     NoGrupo<CompraGovDivergente>},
};


// These rows hold no condition, only the code, the text and the register the answer depends on, so
// Confere cannot run them. They are a type apart from Regra so that they cannot be mixed into the
// table above. A rule that can be decided from the document alone belongs in kRegras.
const std::vector<RegraDeCadastro> kDeCadastro = {
    {204, "Rejeição: Duplicidade de CT-e", "os CT-e que a autoridade já recebeu"},
    {231, "Rejeição: IE do emitente não vinculada ao CNPJ", "o cadastro de contribuintes do ICMS da UF"},
    {245, "Rejeição: CNPJ Emitente não cadastrado", "o cadastro de contribuintes do ICMS da UF"},
    {420, "Rejeição: CNPJ remetente não cadastrado", "o cadastro de contribuintes do ICMS da UF"},
    {425, "Rejeição: CNPJ destinatário não cadastrado", "o cadastro de contribuintes do ICMS da UF"},
    {449, "Rejeição: CNPJ tomador não cadastrado", "o cadastro de contribuintes do ICMS da UF"},
    {497, "Rejeição: CT-e objeto da anulação inexistente", "os CT-e que a autoridade já autorizou"},
    {676, "Rejeição: CFOP informado inválido", "a tabela de CFOP da autoridade"},
};

}  // namespace tabela_cte

// Hands out the table itself, not a copy, and it lasts until the program ends. The vector is
// filled during start-up, so initialisers of globals in other source files should not rely on it.
const std::vector<Regra>& RegrasCTe() { return tabela_cte::kRegras; }
// Kept apart from RegrasCTe so that a caller can tell which rejections a local check leaves open.
const std::vector<RegraDeCadastro>& RegrasCTeDeCadastro() { return tabela_cte::kDeCadastro; }

}  // namespace dfe::regras
