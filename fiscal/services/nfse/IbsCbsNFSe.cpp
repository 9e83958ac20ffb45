/*
 * Carries a service note's IBS/CBS data between the stored fields, the two lists edited on screen
 * and the provider library's note. LeListas and GravaListas convert the reimbursements and
 * deductions from and to one JSON text; PoeIbsCbs reads that same text when it builds the group to
 * be sent, so the member names must agree in all three. Pendencias lists in words what keeps the
 * group from being complete, using the same fallback from note to service as PoeIbsCbs.
 * RegistraIbsCbs goes the other way and stores the amounts read back from the issued note.
 */
#include "fiscal/services/nfse/IbsCbsNFSe.h"

#include "fiscal/nfe/calc/IbsCbs.h"
#include "fiscal/nfe/registro/TabelasIbsCbs.h"
#include "fiscal/services/nfse/ApoioDriverNFSe.h"
#include "fiscal/services/nfse/NFSe.h"
#include "fiscal/services/nfse/PreenchimentoNFSe.h"
#include "nfse/common/Municipios.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/nacional/IbsCbsNFSe.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "platform/text/Inteiro.h"
#include "platform/text/JsonExterno.h"
#include "platform/text/Texto.h"

#include <nlohmann/json.hpp>

#include <sstream>
#include <tuple>
#include <utility>

namespace qv::servicos::ibscbs {

namespace np = nfse::provider;
using qv::data::Currency;
using qv::data::DataSet;
using qv::data::Variant;
using apoio::Int;
using apoio::Txt;

namespace {

// A field that does not exist counts the same as a null one: both give an empty text.
std::string TextoDe(const DataSet& ds, const char* campo) {
  const auto* f = ds.FindField(campo);
  return f && !f->IsNull() ? std::string(qv::text::Apara(f->AsString())) : std::string();
}

std::string Iso(const qv::data::Field& f) { return f.IsNull() ? std::string() : f.AsDate().ToIso(); }

// The inverse of Iso: an empty text gives back a null. Digits are taken by position, so
// "2026-03-15" reads as 2026, 3 and 15; the separators themselves are not compared. A part that is
// no number becomes 0, and Valida decides on the result.
Variant DataIso(const std::string& t) {
  if (t.size() != 10) return Variant();
  const int a = qv::text::LeInteiro<int>(t.substr(0, 4)).value_or(0), m = qv::text::LeInteiro<int>(t.substr(5, 2)).value_or(0),
            d = qv::text::LeInteiro<int>(t.substr(8, 2)).value_or(0);
  if (!qv::data::Date::Valida(a, m, d)) return Variant();
  return Variant(qv::data::Date(a, m, d));
}

np::TDateTime DiaDoMotor(const std::string& iso) {
  const Variant v = DataIso(iso);
  // 0 stands for no date here; otherwise the whole-day serial is used, with no time of day.
  return v.IsEmptyOrNull() ? 0 : static_cast<np::TDateTime>(v.AsDate().Serial());
}

// Accepts the amount only as a JSON string, the form GravaListas writes; a bare JSON number, a
// missing member or a text that does not parse gives zero.
Currency ValorJson(const nlohmann::json& j, const char* nome) {
  if (!j.contains(nome) || !j[nome].is_string()) return {};
  return Currency::Parse(j[nome].get<std::string>()).value_or(Currency());
}
std::string TextoJson(const nlohmann::json& j, const char* nome) {
  return j.contains(nome) && j[nome].is_string() ? j[nome].get<std::string>() : std::string();
}
// Absent and unreadable both come out as 0, which the callers treat as not given.
int InteiroDoJson(const nlohmann::json& j, const char* nome) {
  const auto it = j.find(nome);
  return it != j.end() ? qv::text::InteiroJson<int>(*it).value_or(0) : 0;
}

// The first line of the note, which a note of the national standard takes its service from.
const qv::core::TClasseBase* PrimeiroItem(const TNFSe& r) {
  return r.ListNFSeItem.empty() ? nullptr : r.ListNFSeItem.front().get();
}

// The note's own field wins; only when it is blank after trimming does the first line's service
// supply the value. A note without lines then gives an empty text.
std::string DoServico(const TNFSe& r, const char* campoNota, const char* campoServico) {
  const std::string proprio(qv::text::Apara(Txt(r, campoNota)));
  if (!proprio.empty()) return proprio;
  const auto* i = PrimeiroItem(r);
  return i ? std::string(qv::text::Apara(Txt(*i, campoServico))) : std::string();
}

// The keys of the notes referred to: one a line (or blank-separated), as typed.
std::vector<std::string> Chaves(const std::string& texto) {
  std::vector<std::string> r;
  std::istringstream in(texto);
  // Extraction splits at any blank or line break, so each key must be typed without blanks inside;
  // other punctuation is dropped by SoDigitos.
  for (std::string c; in >> c;) r.push_back(qv::text::SoDigitos(c));
  return r;
}

// A reimbursement's document as the layout tells them apart: a key of the national repository (an NFS-e's
// 50 digits, an NF-e's or CT-e's 44 by its model), a fiscal document outside it (where its municipality is
// given), or a document that is not fiscal.
void PoeDocumento(np::TDocReeRepRes& d, const nlohmann::json& j) {
  const std::string documento = TextoJson(j, "documento"), descricao = TextoJson(j, "descricao");
  const std::string digitos = qv::text::SoDigitos(documento);
  const int municipio = InteiroDoJson(j, "municipio");
  // Comparing with the original text makes sure the document was typed as digits alone: 50 digits
  // with dots among them are not taken as a key and go on to the branches below.
  if (digitos.size() == 50 && digitos == documento) {
    d.tipoChaveDFe = 1;
    d.chaveDFe = digitos;
  } else if (digitos.size() == 44 && digitos == documento) {
    // In a 44-digit access key the model follows the state (2), the year and month (4) and the
    // CNPJ (14), hence offset 20. Models 55 and 65 give type 2, 57 and 67 give type 3; any other
    // gives 9, the only one that also takes the description.
    const std::string modelo = digitos.substr(20, 2);
    d.tipoChaveDFe = modelo == "55" || modelo == "65" ? 2 : modelo == "57" || modelo == "67" ? 3 : 9;
    if (d.tipoChaveDFe == 9) d.xTipoChaveDFe = descricao;
    d.chaveDFe = digitos;
  } else if (municipio > 0) {
    d.cMunDocFiscal = std::to_string(municipio);
    d.nDocFiscal = documento;
    d.xDocFiscal = descricao;
  } else {
    d.nDoc = documento;
    d.xDoc = descricao;
  }
  d.fornec.Identificacao.CpfCnpj = qv::text::SoDigitos(TextoJson(j, "fornecedor"));
  d.fornec.RazaoSocial = TextoJson(j, "nomeFornecedor");
  d.dtEmiDoc = DiaDoMotor(TextoJson(j, "emissao"));
  d.dtCompDoc = DiaDoMotor(TextoJson(j, "competencia"));
  d.tpReeRepRes = InteiroDoJson(j, "tipo");
  d.xTpReeRepRes = TextoJson(j, "descricaoTipo");
  d.vlrReeRepRes = ValorJson(j, "valor");
}

// Packs the day into one comparable number, the form Devido takes: 15 March 2026 becomes 20260315.
// The cast drops the time of day.
int Dia(np::TDateTime t) {
  const auto d = qv::data::Date::FromSerial(static_cast<std::int32_t>(t));
  return d.Ano() * 10000 + d.Mes() * 100 + d.Dia();
}

// Rates are stored as floating point, while the amounts in RegistraIbsCbs go in as Currency.
Variant Taxa(Currency c) { return Variant(c.ToDouble()); }

}  // namespace

// Closes and clears the definitions first, so it can be called again over datasets already in use;
// their rows are lost. The captions come last because the fields exist only after CreateDataSet.
void CriaListas(DataSet& reembolsos, DataSet& deducoes) {
  using enum qv::data::TFieldType;
  reembolsos.Close();
  reembolsos.ClearFieldDefs();
  reembolsos.AddFieldDef("DOCUMENTO", ftString, 255);
  reembolsos.AddFieldDef("DESCRICAO", ftString, 255);
  reembolsos.AddFieldDef("MUNICIPIO", ftInteger);
  reembolsos.AddFieldDef("FORNECEDOR", ftString, 18);
  reembolsos.AddFieldDef("NOMEFORNECEDOR", ftString, 150);
  reembolsos.AddFieldDef("EMISSAO", ftDate);
  reembolsos.AddFieldDef("COMPETENCIA", ftDate);
  reembolsos.AddFieldDef("TIPO", ftInteger);
  reembolsos.AddFieldDef("DESCRICAOTIPO", ftString, 150);
  reembolsos.AddFieldDef("VALOR", ftCurrency);
  reembolsos.CreateDataSet();
  deducoes.Close();
  deducoes.ClearFieldDefs();
  deducoes.AddFieldDef("TIPO", ftInteger);
  deducoes.AddFieldDef("DESCRICAO", ftString, 150);
  deducoes.AddFieldDef("VALOR", ftCurrency);
  deducoes.CreateDataSet();
  for (auto [ds, campo, legenda] : std::initializer_list<std::tuple<DataSet*, const char*, const char*>>{
           {&reembolsos, "DOCUMENTO", "Documento"}, {&reembolsos, "DESCRICAO", "Descrição"},
           {&reembolsos, "MUNICIPIO", "Município"}, {&reembolsos, "FORNECEDOR", "Fornecedor"},
           {&reembolsos, "NOMEFORNECEDOR", "Nome do fornecedor"}, {&reembolsos, "EMISSAO", "Emissão"},
           {&reembolsos, "COMPETENCIA", "Competência"}, {&reembolsos, "TIPO", "Tipo"},
           {&reembolsos, "DESCRICAOTIPO", "Descrição do tipo"}, {&reembolsos, "VALOR", "Valor"},
           {&deducoes, "TIPO", "Tipo"}, {&deducoes, "DESCRICAO", "Descrição"}, {&deducoes, "VALOR", "Valor"}})
    ds->FieldByName(campo).DisplayLabel = legenda;
}

void LeListas(const std::string& texto, DataSet& reembolsos, DataSet& deducoes) {
  // If either list is closed both are rebuilt, as CriaListas handles them as a pair.
  if (!reembolsos.Active() || !deducoes.Active()) CriaListas(reembolsos, deducoes);
  // Emptied before the text is parsed, so a blank or unreadable text leaves two empty lists
  // instead of the rows of the note shown before.
  reembolsos.EmptyDataSet();
  deducoes.EmptyDataSet();
  const auto j = qv::text::JsonExternoOuDescartado(texto);
  if (!j.is_object()) return;
  if (j.contains("reembolsos") && j["reembolsos"].is_array())
    for (const auto& d : j["reembolsos"]) {
      if (!d.is_object()) continue;
      reembolsos.Append();
      for (auto [membro, campo] : std::initializer_list<std::pair<const char*, const char*>>{
               {"documento", "DOCUMENTO"}, {"descricao", "DESCRICAO"}, {"fornecedor", "FORNECEDOR"},
               {"nomeFornecedor", "NOMEFORNECEDOR"}, {"descricaoTipo", "DESCRICAOTIPO"}})
        reembolsos.FieldByName(campo).SetAsString(TextoJson(d, membro));
      // A municipality of 0 leaves the field null, and GravaListas writes a null back as 0, so the
      // round trip is stable. PoeDocumento needs a value above 0 to treat the document as a
      // municipal one.
      if (const int m = InteiroDoJson(d, "municipio")) reembolsos.FieldByName("MUNICIPIO").SetValue(Variant(std::int64_t{m}));
      reembolsos.FieldByName("EMISSAO").SetValue(DataIso(TextoJson(d, "emissao")));
      reembolsos.FieldByName("COMPETENCIA").SetValue(DataIso(TextoJson(d, "competencia")));
      reembolsos.FieldByName("TIPO").SetValue(Variant(std::int64_t{InteiroDoJson(d, "tipo")}));
      reembolsos.FieldByName("VALOR").SetValue(Variant(ValorJson(d, "valor")));
      reembolsos.Post();
    }
  if (j.contains("deducoes") && j["deducoes"].is_array())
    for (const auto& d : j["deducoes"]) {
      if (!d.is_object()) continue;
      deducoes.Append();
      deducoes.FieldByName("TIPO").SetValue(Variant(std::int64_t{InteiroDoJson(d, "tipo")}));
      deducoes.FieldByName("DESCRICAO").SetAsString(TextoJson(d, "descricao"));
      deducoes.FieldByName("VALOR").SetValue(Variant(ValorJson(d, "valor")));
      deducoes.Post();
    }
  // Appending leaves each cursor on the last row; both lists are handed over at their first.
  reembolsos.First();
  deducoes.First();
}

std::string GravaListas(const DataSet& reembolsosLidos, const DataSet& deducoesLidas) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  // The loops move a cursor, so they run over copies and the caller's lists stay on their current
  // row.
  DataSet reembolsos, deducoes;
  reembolsos.CopyFrom(reembolsosLidos, true);
  deducoes.CopyFrom(deducoesLidas, true);
  auto lista = nlohmann::ordered_json::array();
  if (reembolsos.Active())
    for (reembolsos.First(); !reembolsos.Eof(); reembolsos.Next()) {
      nlohmann::ordered_json d;
      d["documento"] = TextoDe(reembolsos, "DOCUMENTO");
      d["descricao"] = TextoDe(reembolsos, "DESCRICAO");
      const auto& m = reembolsos.FieldByName("MUNICIPIO");
      d["municipio"] = m.IsNull() ? 0 : m.AsInteger();
      d["fornecedor"] = TextoDe(reembolsos, "FORNECEDOR");
      d["nomeFornecedor"] = TextoDe(reembolsos, "NOMEFORNECEDOR");
      d["emissao"] = Iso(reembolsos.FieldByName("EMISSAO"));
      d["competencia"] = Iso(reembolsos.FieldByName("COMPETENCIA"));
      const auto& t = reembolsos.FieldByName("TIPO");
      d["tipo"] = t.IsNull() ? 0 : t.AsInteger();
      d["descricaoTipo"] = TextoDe(reembolsos, "DESCRICAOTIPO");
      // Written as text to keep the exact decimal value; ValorJson would read a JSON number as
      // zero.
      d["valor"] = reembolsos.FieldByName("VALOR").AsCurrency().ToString();
      lista.push_back(std::move(d));
    }
  if (!lista.empty()) j["reembolsos"] = std::move(lista);
  // Assigned anew because the reimbursements may just have been moved out of it.
  lista = nlohmann::ordered_json::array();
  if (deducoes.Active())
    for (deducoes.First(); !deducoes.Eof(); deducoes.Next()) {
      nlohmann::ordered_json d;
      const auto& t = deducoes.FieldByName("TIPO");
      d["tipo"] = t.IsNull() ? 0 : t.AsInteger();
      d["descricao"] = TextoDe(deducoes, "DESCRICAO");
      d["valor"] = deducoes.FieldByName("VALOR").AsCurrency().ToString();
      lista.push_back(std::move(d));
    }
  if (!lista.empty()) j["deducoes"] = std::move(lista);
  // Empty lists are left out, and with neither present the result is an empty string, not "{}", so
  // a note without them stores no JSON.
  return j.empty() ? std::string() : j.dump();
}

bool Devido(int dia, bool optanteSimples) { return nfse::ibscbs::Devido(dia, optanteSimples); }

std::string IndicadorDaNota(const TNFSe& r) { return DoServico(r, "INDICADOROPERACAO", "CINDOPSERVICO"); }
std::string CstDaNota(const TNFSe& r) {
  const std::string c = DoServico(r, "CSTIBSCBS", "CSTIBSCBSSERVICO");
  // An absent CST falls back to "000" here and an absent classification to "000001" below, so
  // neither is ever empty in the group.
  return c.empty() ? "000" : c;
}
std::string ClassificacaoDaNota(const TNFSe& r) {
  const std::string c = DoServico(r, "CCLASSTRIB", "CCLASSTRIBSERVICO");
  return c.empty() ? "000001" : c;
}

void PoeIbsCbs(np::TNFSe& n, const TNFSe& r) {
  auto& g = n.IBSCBS;
  // Reset before the checks: on either early return, when the group is not due or there is no
  // operation indicator, the note is left with an empty group. The caller must already have set
  // Competencia and OptanteSN on the note, since the first check reads them.
  g = {};
  if (!Devido(Dia(n.Competencia), n.OptanteSN != np::osnNaoOptante)) return;
  g.cIndOp = IndicadorDaNota(r);
  if (g.cIndOp.empty()) return;
  g.finNFSe = qv::text::Estreito<int>(Int(r, "FINALIDADEIBSCBS"), "FINALIDADEIBSCBS");
  g.indFinal = Txt(r, "CONSUMOFINAL") == "S" ? 1 : 0;
  g.tpOper = qv::text::Estreito<int>(Int(r, "TIPOOPERACAOIBSCBS"), "TIPOOPERACAOIBSCBS");
  g.refNFSe = Chaves(Txt(r, "NFSEREFERENCIADAS"));
  g.tpEnteGov = qv::text::Estreito<int>(Int(r, "ENTEGOVERNAMENTAL"), "ENTEGOVERNAMENTAL");
  // The credit type goes only with purpose 1 and the debit type only with purpose 2; for other
  // purposes a value left in the note's fields is not sent.
  if (g.finNFSe == 1) g.tpNFCredito = qv::text::Estreito<int>(Int(r, "TIPONOTACREDITO"), "TIPONOTACREDITO");
  if (g.finNFSe == 2) g.tpNFDebito = qv::text::Estreito<int>(Int(r, "TIPONOTADEBITO"), "TIPONOTADEBITO");
  g.indDoacao = Txt(r, "DOACAO") == "S";
  // Without a recipient code, indDest and the recipient's data keep their defaults; a positive
  // code sets the flag and loads the person's registration.
  if (const auto destinatario = Int(r, "CODDESTINATARIO"); destinatario > 0) {
    g.indDest = 1;
    preenchimento::PoePessoa(g.dest.Identificacao, g.dest.RazaoSocial, g.dest.Endereco, g.dest.Contato, destinatario,
                             preenchimento::Opcoes{});
  }
  auto& i = g.imovel;
  i.cCIB = Txt(r, "IMOVELCIB");
  i.inscImobFisc = Txt(r, "IMOVELINSCRICAO");
  i.Endereco.CEP = qv::text::SoDigitos(Txt(r, "IMOVELCEP"));
  i.Endereco.Endereco = Txt(r, "IMOVELLOGRADOURO");
  i.Endereco.Numero = Txt(r, "IMOVELNUMERO");
  i.Endereco.Bairro = Txt(r, "IMOVELBAIRRO");
  // The text GravaListas produced. If it is not a JSON object, the group simply goes without
  // reimbursements and deductions.
  const auto j = qv::text::JsonExternoOuDescartado(Txt(r, "DOCUMENTOSIBSCBS"));
  if (j.is_object()) {
    if (j.contains("reembolsos") && j["reembolsos"].is_array())
      for (const auto& d : j["reembolsos"])
        if (d.is_object()) PoeDocumento(g.ReeRepRes.New(), d);
    if (j.contains("deducoes") && j["deducoes"].is_array())
      for (const auto& d : j["deducoes"]) {
        if (!d.is_object()) continue;
        auto& ded = g.DedRed.New();
        ded.tpDedRedIBSCBS = InteiroDoJson(d, "tipo");
        ded.xTpDedRedIBSCBS = TextoJson(d, "descricao");
        ded.vlrDedRedIBSCBS = ValorJson(d, "valor");
      }
  }
  g.CST = CstDaNota(r);
  g.cClassTrib = ClassificacaoDaNota(r);
  // What the CST and the classification ask besides, from the program's tables: a deferral (the whole of
  // each part, as the NF-e's lines defer it) and a condition's regular taxation (the law's general rule).
  if (const auto tabelas = qv::nfe::TabelasIbsCbs()) {
    // "000" is a real CST and reads as 0, so a text that is no number has to fall back to -1
    // rather than 0.
    const auto* cst = tabelas->Cst(qv::text::LeInteiro<int>(g.CST).value_or(-1));
    const auto* classe = tabelas->Classificacao(qv::text::LeInteiro<int>(g.cClassTrib).value_or(0));
    if (cst && cst->diferimento) {
      g.diferimento = true;
      g.pDifUF = g.pDifMun = g.pDifCBS = Currency::FromInt(100);
    }
    if (classe && classe->tributacaoRegular) {
      g.CSTReg = "000";
      g.cClassTribReg = "000001";
    }
  }
}

std::vector<std::string> Pendencias(const TNFSe& r, bool devido) {
  std::vector<std::string> p;
  if (!devido) return p;
  const std::string indicador = IndicadorDaNota(r);
  // Without an indicator the other checks have nothing to compare, so this is reported alone. An
  // indicator outside the table, by contrast, is added to the list and the checks go on.
  if (indicador.empty()) {
    p.push_back("Informe o indicador da operação (aba IBS/CBS da nota, ou no cadastro do serviço): a NFS-e "
                "nacional leva o grupo do IBS e da CBS.");
    return p;
  }
  if (!nfse::ibscbs::IndicadorDe(indicador))
    p.push_back("O indicador da operação " + indicador + " não consta da tabela do Anexo VII.");
  const auto* item = PrimeiroItem(r);
  if (!item) return p;
  const std::string federal = nfse::ibscbs::ItemDe(Txt(*item, "CODFEDERAL"));
  const std::string nbs = nfse::ibscbs::NbsDigitos(Txt(*item, "CODIGONBS"));
  if (nbs.empty())
    p.push_back("Informe a NBS do serviço " + Txt(*item, "DESCRICAOSERVICO") + ": a NFS-e nacional a exige.");
  else if (nfse::ibscbs::CorrelacaoDe(federal, nbs) && !nfse::ibscbs::IndicadorAdmitido(federal, nbs, indicador))
    p.push_back("O indicador da operação " + indicador + " não se aplica ao item " + federal + " com a NBS " +
                nfse::ibscbs::NbsComPontos(nbs) + " (Anexo VIII da NFS-e nacional).");
  return p;
}

void RegistraIbsCbs(TNFSe& r, const np::TNFSe& lida) {
  // Reads the group inside infNFSe, not the note's own IBSCBS that PoeIbsCbs fills for sending.
  const auto& g = lida.infNFSe.IBSCBS;
  const auto poe = [&r](const char* campo, const Variant& v) { r.SetCampo(campo, v); };
  if (!g.Lido) {
    // Nothing was read back, so every field written further down is set to null and amounts of an
    // earlier reading do not linger. A field added below belongs in this list too.
    for (const char* campo : {"LOCALINCIDENCIAIBSCBS", "NOMELOCALINCIDENCIA", "UFINCIDENCIAIBSCBS", "BASEIBSCBS",
                              "ALIQUOTAIBSUF", "ALIQUOTAIBSMUN", "ALIQUOTACBS", "REDUCAOIBS", "REDUCAOCBS",
                              "REDUTORCOMPRAGOV", "ALIQEFETIVAIBSUF", "ALIQEFETIVAIBSMUN", "ALIQEFETIVACBS",
                              "VALORIBSUF", "VALORIBSMUN", "VALORIBS", "VALORCBS", "VALORTOTALNFSE"})
      poe(campo, Variant());
    return;
  }
  poe("LOCALINCIDENCIAIBSCBS", Variant(std::int64_t{g.cLocalidadeIncid}));
  poe("NOMELOCALINCIDENCIA", Variant(g.xLocalidadeIncid.substr(0, 150)));
  // The state is derived from the IBGE code; when the municipality is not found it is stored as
  // null.
  const auto* m = nfse::common::MunicipioPorIBGE(g.cLocalidadeIncid);
  poe("UFINCIDENCIAIBSCBS", m ? Variant(m->UF) : Variant());
  poe("BASEIBSCBS", Variant(g.vBC));
  poe("ALIQUOTAIBSUF", Taxa(g.uf.aliquota));
  poe("ALIQUOTAIBSMUN", Taxa(g.mun.aliquota));
  poe("ALIQUOTACBS", Taxa(g.cbs.aliquota));
  poe("REDUCAOIBS", Taxa(g.uf.reducao));
  poe("REDUCAOCBS", Taxa(g.cbs.reducao));
  // Null marks a note that is not a government purchase, which keeps it apart from a purchase
  // whose reducer is 0.
  poe("REDUTORCOMPRAGOV", g.compraGov ? Taxa(g.pRedutor) : Variant());
  poe("ALIQEFETIVAIBSUF", Taxa(g.uf.efetiva));
  poe("ALIQEFETIVAIBSMUN", Taxa(g.mun.efetiva));
  poe("ALIQEFETIVACBS", Taxa(g.cbs.efetiva));
  poe("VALORIBSUF", Variant(g.uf.valor));
  poe("VALORIBSMUN", Variant(g.mun.valor));
  poe("VALORIBS", Variant(g.vIBSTot));
  poe("VALORCBS", Variant(g.cbs.valor));
  poe("VALORTOTALNFSE", Variant(g.vTotNF));
}

}  // namespace qv::servicos::ibscbs
