/*
 * Builds the in-memory lists that windows offer tax codes from, and the wording that goes with a
 * chosen classification. The two IBS/CBS lists are read through TDMAuxiliares into local tables,
 * then copied row by row into the caller's datasets with a caption made for display. Each load
 * closes the caller's dataset and defines its columns again, so earlier rows and columns are lost
 * and the same dataset can be filled repeatedly. ReducoesDaClassificacao works later, on the
 * current row of a list loaded here, and shares the annex numbering with the captions. The Simples
 * activities are a fixed table and need no file or server.
 */
#include "app/sessao/ListasIbsCbs.h"

#include <cstdio>

#include "app/sessao/DMAuxiliares.h"
#include "platform/text/DocumentosCClassTrib.h"
#include "platform/text/Texto.h"

namespace qv::app {

using qv::data::DataSet;
using qv::data::Variant;

namespace detail_listasibscbs {

// A column the table does not have reads as empty text, so a cache file without it still loads.
std::string Texto(const DataSet& ds, const char* campo) {
  const auto* f = ds.FindField(campo);
  return f ? std::string(qv::text::Apara(f->AsString())) : std::string();
}

// Two decimals with a decimal comma: 60 becomes "60.00", then "60,00%". Only the point is
// replaced, so no thousands separator is expected.
std::string Percentual(double v) {
  char t[32];
  std::snprintf(t, sizeof t, "%.2f", v);
  std::string r = t;
  for (char& c : r)
    if (c == '.') c = ',';
  return r + "%";
}

}  // namespace detail_listasibscbs

using namespace detail_listasibscbs;

// Takes the largest value that still fits, over and over. Having 9 and 4 as entries of their own
// avoids four equal letters: 14 gives X and leaves 4, which gives IV, so "XIV". Zero or a negative
// number gives empty text. The entries must stay in descending order.
std::string NumeroAnexo(int anexo) {
  static const std::pair<int, const char*> kDigitos[] = {{10, "X"}, {9, "IX"}, {5, "V"}, {4, "IV"}, {1, "I"}};
  std::string r;
  for (const auto& [valor, letras] : kDigitos)
    for (; anexo >= valor; anexo -= valor) r += letras;
  return r;
}

std::string ReducoesDaClassificacao(const DataSet& classificacoes) {
  // With no current row there is nothing to describe, and the fields may not even exist in a
  // closed list.
  if (!classificacoes.Active() || classificacoes.IsEmpty()) return {};
  const double ibs = classificacoes.FieldByName("REDUCAOIBS").AsFloat();
  const double cbs = classificacoes.FieldByName("REDUCAOCBS").AsFloat();
  const auto anexo = classificacoes.FieldByName("ANEXO").AsInteger();
  std::string r;
  // One reduction above zero is enough to show both: 100 and 0 give "IBS 100,00%, CBS 0,00%".
  if (ibs > 0 || cbs > 0) r = "Redução da alíquota: IBS " + Percentual(ibs) + ", CBS " + Percentual(cbs);
  // The space goes in only after a reduction text, so a classification with just an annex starts
  // at the parenthesis.
  if (anexo > 0) r += (r.empty() ? "" : " ") + std::string("(Anexo ") + NumeroAnexo(static_cast<int>(anexo)) + " da LC 214/2025)";
  return r;
}

// Both lists end up open with their full structure even when a table could not be loaded; they are
// then simply empty, and a window bound to them still finds its columns.
void CarregaListasIbsCbs(DataSet& csts, DataSet& classificacoes, std::initializer_list<std::string_view> documentos) {
  using enum qv::data::TFieldType;
  DataSet tabelaCsts, tabelaClassificacoes;
  TDMAuxiliares::CriaClientDataSet(tabelaCsts, "CSTIBSCBS");
  TDMAuxiliares::CriaClientDataSet(tabelaClassificacoes, "CLASSIFICACAOTRIBUTARIA");
  csts.Close();
  csts.ClearFieldDefs();
  csts.AddFieldDef("CST", ftString, 3);
  csts.AddFieldDef("TEXTO", ftString, 260);
  csts.AddFieldDef("MONOFASICA", ftString, 1);
  csts.CreateDataSet();
  if (tabelaCsts.Active())
    for (tabelaCsts.First(); !tabelaCsts.Eof(); tabelaCsts.Next()) {
      csts.Append();
      csts.FieldByName("CST").SetAsString(Texto(tabelaCsts, "CST"));
      csts.FieldByName("TEXTO").SetAsString(Texto(tabelaCsts, "CST") + " - " + Texto(tabelaCsts, "DESCRICAO"));
      csts.FieldByName("MONOFASICA").SetAsString(Texto(tabelaCsts, "MONOFASICA"));
      csts.Post();
    }
  csts.First();
  classificacoes.Close();
  classificacoes.ClearFieldDefs();
  classificacoes.AddFieldDef("CCLASSTRIB", ftString, 6);
  classificacoes.AddFieldDef("CST", ftString, 3);
  classificacoes.AddFieldDef("TEXTO", ftString, 560);
  classificacoes.AddFieldDef("DESCRICAO", ftMemo);
  classificacoes.AddFieldDef("DOCUMENTOS", ftString, 200);
  classificacoes.AddFieldDef("REDUCAOIBS", ftFloat);
  classificacoes.AddFieldDef("REDUCAOCBS", ftFloat);
  classificacoes.AddFieldDef("ANEXO", ftInteger);
  classificacoes.CreateDataSet();
  // The cached list hides the classifications not in force today (its end, or a start the official
  // table puts later: core/data/Vigencia.h); these lists are built from the rows it offers.
  if (tabelaClassificacoes.Active())
    for (tabelaClassificacoes.First(); !tabelaClassificacoes.Eof(); tabelaClassificacoes.Next()) {
      const std::string docs = Texto(tabelaClassificacoes, "DOCUMENTOS");
      bool permite = false;
      // One matching document is enough, and the remaining ones are not tested after it. An empty
      // `documentos` lets no row through.
      for (auto d : documentos) permite = permite || qv::text::ClassificacaoPermiteDocumento(docs, d);
      if (!permite) continue;
      const std::string codigo = Texto(tabelaClassificacoes, "CCLASSTRIB");
      const auto& campoAnexo = tabelaClassificacoes.FieldByName("ANEXO");
      // A null annex becomes 0 here and is stored as 0 below, so readers of the list test for
      // "greater than zero" and need no null check.
      const std::int64_t anexo = campoAnexo.IsNull() ? 0 : campoAnexo.AsInteger();
      const std::string descricao = Texto(tabelaClassificacoes, "DESCRICAO");
      // The caption takes the classification's name, the official table's short wording of it.
      const std::string nome = Texto(tabelaClassificacoes, "NOME").empty() ? descricao : Texto(tabelaClassificacoes, "NOME");
      classificacoes.Append();
      classificacoes.FieldByName("CCLASSTRIB").SetAsString(codigo);
      classificacoes.FieldByName("CST").SetAsString(Texto(tabelaClassificacoes, "CST"));
      classificacoes.FieldByName("TEXTO").SetAsString(
          anexo > 0 ? codigo + " - Anexo " + NumeroAnexo(static_cast<int>(anexo)) + " da LC 214/2025 - " + nome
                    : codigo + " - " + nome);
      classificacoes.FieldByName("DESCRICAO").SetAsString(descricao);
      classificacoes.FieldByName("DOCUMENTOS").SetAsString(docs);
      // The reductions are passed on as field values, without a trip through text or rounding;
      // Percentual rounds only what is displayed.
      classificacoes.FieldByName("REDUCAOIBS").SetValue(tabelaClassificacoes.FieldByName("REDUCAOIBS").Value());
      classificacoes.FieldByName("REDUCAOCBS").SetValue(tabelaClassificacoes.FieldByName("REDUCAOCBS").Value());
      classificacoes.FieldByName("ANEXO").SetValue(Variant(anexo));
      classificacoes.Post();
    }
  // Appending leaves the cursor on the last row; this puts it back on the first one for the
  // window.
  classificacoes.First();
}

// Works without the cached tables. The rows appear in the order of the array, and each code is
// repeated at the start of its caption.
void CarregaListaAtividadesSimples(DataSet& atividades) {
  atividades.Close();
  atividades.ClearFieldDefs();
  atividades.AddFieldDef("CODIGO", qv::data::TFieldType::ftString, 2);
  atividades.AddFieldDef("TEXTO", qv::data::TFieldType::ftString, 60);
  atividades.CreateDataSet();
  // The annexes' activities as the note's codes give them, and revenue the Simples does not tax.
  constexpr std::pair<const char*, const char*> kAtividades[] = {
      {"01", "01 - Anexo I (comércio)"},   {"02", "02 - Anexo II (indústria)"}, {"03", "03 - Anexo III (serviços)"},
      {"04", "04 - Anexo IV (serviços)"}, {"90", "90 - Receita fora do Simples Nacional"}};
  for (const auto& [codigo, texto] : kAtividades) {
    atividades.Append();
    atividades.FieldByName("CODIGO").SetAsString(codigo);
    atividades.FieldByName("TEXTO").SetAsString(texto);
    atividades.Post();
  }
  atividades.First();
}

// The values are not a continuous range: 5 lies between them and is left out. The session's
// initial 0 also answers false.
bool RegimeDoSimplesNacional(std::int64_t tipoImposto) { return tipoImposto == 3 || tipoImposto == 4 || tipoImposto == 6; }

}  // namespace qv::app
