/*
 * Carries the note between its datasets and the calculation kernel: a row is read into a
 * calc::Item or calc::Cabecalho, the kernel computes on that copy, and the result is written back.
 * The QV_ITEM_ and QV_CAB_ field lists generate the index table, the reads and the writes, so a
 * listed field is handled in all of them. CalculaTotaisDataSets takes a whole note through this
 * path and writes the computed figures only once they are all ready.
 */
#include "fiscal/nfe/modelo/PonteCalculo.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "fiscal/nfe/calc/TotaisNota.h"
#include "fiscal/nfe/modelo/DadosNFe.h"
#include "fiscal/nfe/modelo/IbsCbsItens.h"
#include "fiscal/nfe/registro/CamposCalculo.h"
#include "platform/data/DataSet.h"
#include "platform/text/Texto.h"
#include "platform/text/Inteiro.h"

namespace qv::nfe {

using qv::data::Currency;
using qv::data::DataSet;
using qv::data::DataSetState;
using qv::data::Variant;

namespace ponte_detail {

// The dataset's field of each kernel field, looked up once per dataset: a note of a thousand items
// reads and writes a hundred fields per item, so each access goes straight to its column.
struct Campos {
// Each list is expanded with a macro that says what to do per field: here it declares an index, in
// the constructor it looks the index up. A name may appear only once among the lists and the
// members written by hand, or the struct does not compile.
#define QV_INDICE(c) int c = -1;
#define QV_INDICE_CODIGO(c, digitos, nenhum) int c = -1;
  QV_ITEM_VALORES(QV_INDICE)
  QV_ITEM_CODIGOS(QV_INDICE_CODIGO)
  QV_ITEM_INTEIROS(QV_INDICE)
  QV_ITEM_FLAGS(QV_INDICE)
  QV_CAB_VALORES(QV_INDICE)
  QV_CAB_INTEIROS(QV_INDICE)
#undef QV_INDICE
#undef QV_INDICE_CODIGO
  int CODIGOANP = -1, FINALIDADENOTA = -1, INDICACAODESTINO = -1, INDFINAL = -1, REMOVEICMSBCPISCOFINS = -1, DESCONTORATEADO = -1;
  int MODELONOTA = -1, CODCIDADEDESTINATARIO = -1, ENTEGOVERNAMENTAL = -1, PERCREDUTORCOMPRAGOV = -1, TIPONOTADEBITO = -1,
      TIPONOTACREDITO = -1;
  // The same type serves items and header: fields the dataset lacks stay at -1, which readers take
  // as null and writers skip. The indexes are good only for the dataset they were looked up in.
  explicit Campos(const DataSet& cds) {
    const auto indice = [&cds](const char* nome) {
      const auto* f = cds.FindField(nome);
      return f ? f->Index() : -1;
    };
#define QV_INDICE(c) c = indice(#c);
#define QV_INDICE_CODIGO(c, digitos, nenhum) c = indice(#c);
    QV_ITEM_VALORES(QV_INDICE)
    QV_ITEM_CODIGOS(QV_INDICE_CODIGO)
    QV_ITEM_INTEIROS(QV_INDICE)
    QV_ITEM_FLAGS(QV_INDICE)
    QV_CAB_VALORES(QV_INDICE)
    QV_CAB_INTEIROS(QV_INDICE)
    QV_INDICE(CODIGOANP) QV_INDICE(FINALIDADENOTA) QV_INDICE(INDICACAODESTINO) QV_INDICE(INDFINAL) QV_INDICE(REMOVEICMSBCPISCOFINS)
    QV_INDICE(DESCONTORATEADO) QV_INDICE(MODELONOTA) QV_INDICE(CODCIDADEDESTINATARIO) QV_INDICE(ENTEGOVERNAMENTAL)
    QV_INDICE(PERCREDUTORCOMPRAGOV) QV_INDICE(TIPONOTADEBITO) QV_INDICE(TIPONOTACREDITO)
#undef QV_INDICE
#undef QV_INDICE_CODIGO
  }
};

// The current row's value of the column, read once (Null when the dataset lacks the field).
Variant Valor(const DataSet& cds, int indice) { return indice < 0 ? Variant::Null() : cds.Fields(indice).Value(); }

// A null or empty field leaves v untouched, so the kernel structure's own default stands. The int
// and bool versions do the same.
void Le(const DataSet& cds, int indice, Currency& v) {
  if (const Variant x = Valor(cds, indice); !x.IsEmptyOrNull()) v = x.AsCurrency();
}
// Text that does not read as an integer also leaves v as it was.
void Le(const DataSet& cds, int indice, int& v) {
  if (const Variant x = Valor(cds, indice); !x.IsEmptyOrNull()) v = qv::text::Estreito<int>(x.TryInt64().value_or(v), "x");
}
// Once the field has a value, only "S" counts as true, whatever its case or surrounding spaces: "
// s " is true and "1" is false.
void Le(const DataSet& cds, int indice, bool& v) {
  if (const Variant x = Valor(cds, indice); !x.IsEmptyOrNull())
    v = qv::text::Maiusculas(qv::text::Apara(x.AsString())) == "S";
}

// A code kept as its digits: empty is the kernel's "none"; anything but digits is "none" too.
void LeCodigo(const DataSet& cds, int indice, int& v, int nenhum) {
  // Unlike Le, this sets v even when the field is empty. "060" is read as 60, and EscreveCodigo
  // puts the leading zero back; "6A" gives nenhum.
  v = nenhum;
  if (const Variant x = Valor(cds, indice); !x.IsEmptyOrNull()) {
    const std::string t = std::string(qv::text::Apara(x.AsString()));
    if (!t.empty() && qv::text::TodosDigitos(t)) v = qv::text::LeInteiro<int>(t).value_or(nenhum);
  }
}

// Only values that differ are written: every write notifies the dataset's editors and grids.
void Escreve(DataSet& cds, int indice, const Variant& v) {
  // A null field is written even when v is zero, so it ends up filled. The row is opened only
  // after the comparison, so a row with no differences stays in browse and has nothing to post.
  if (indice < 0) return;
  const Variant atual = cds.Fields(indice).Value();
  if (!atual.IsEmptyOrNull() && Variant::Compare(atual, v) == 0) return;
  if (cds.State() == DataSetState::dsBrowse) cds.Edit();
  cds.Fields(indice).SetValue(v);
}
void Escreve(DataSet& cds, int indice, Currency v) { Escreve(cds, indice, Variant(v)); }
void Escreve(DataSet& cds, int indice, int v) { Escreve(cds, indice, Variant(v)); }
void Escreve(DataSet& cds, int indice, bool v) { Escreve(cds, indice, Variant(v ? "S" : "N")); }
// The none value is stored as null, and only when the field holds some text, to avoid a needless
// write. Other codes are padded on the left: 60 with three digits becomes "060", and a longer
// number is kept whole.
void EscreveCodigo(DataSet& cds, int indice, int v, int digitos, int nenhum) {
  if (indice < 0) return;
  if (v == nenhum) {
    if (!cds.Fields(indice).IsNull() && !qv::text::Apara(cds.Fields(indice).AsString()).empty()) {
      if (cds.State() == DataSetState::dsBrowse) cds.Edit();
      cds.Fields(indice).SetValue(Variant::Null());
    }
    return;
  }
  std::string t = std::to_string(v);
  // The size test must come first: the subtraction is unsigned and would wrap to a huge count for
  // a text longer than digitos.
  if (t.size() < static_cast<std::size_t>(digitos)) t.insert(0, static_cast<std::size_t>(digitos) - t.size(), '0');
  Escreve(cds, indice, Variant(t));
}

}  // namespace ponte_detail

using namespace ponte_detail;

namespace ponte_detail {

// CODIGOANP is read by hand, outside the lists, because its punctuation is stripped first and the
// kernel keeps it unsigned. For the same reason EscreveItem never writes it back.
calc::Item ItemDe(const DataSet& itens, Campos& campos) {
  calc::Item i;
#define QV_LE(c) Le(itens, campos.c, i.c);
#define QV_LE_CODIGO(c, digitos, nenhum) LeCodigo(itens, campos.c, i.c, nenhum);
  QV_ITEM_VALORES(QV_LE)
  QV_ITEM_CODIGOS(QV_LE_CODIGO)
  QV_ITEM_INTEIROS(QV_LE)
  QV_ITEM_FLAGS(QV_LE)
#undef QV_LE
#undef QV_LE_CODIGO
  if (const Variant anp = Valor(itens, campos.CODIGOANP); !anp.IsEmptyOrNull())
    if (const std::string d = qv::text::SoDigitos(anp.AsString()); !d.empty())
      i.CODIGOANP = qv::text::InteiroCampo<std::uint32_t>(d, "CODIGOANP");
  return i;
}

void EscreveItem(const calc::Item& i, DataSet& itens, Campos& campos) {
#define QV_ESCREVE(c) Escreve(itens, campos.c, i.c);
#define QV_ESCREVE_CODIGO(c, digitos, nenhum) EscreveCodigo(itens, campos.c, i.c, digitos, nenhum);
  QV_ITEM_VALORES(QV_ESCREVE)
  QV_ITEM_CODIGOS(QV_ESCREVE_CODIGO)
  QV_ITEM_INTEIROS(QV_ESCREVE)
  QV_ITEM_FLAGS(QV_ESCREVE)
#undef QV_ESCREVE
#undef QV_ESCREVE_CODIGO
}

}  // namespace ponte_detail

// The index table is rebuilt on every call, which suits a single row. A loop over the items should
// build one Campos and call ItemDe, as CalculaTotaisDataSets does.
calc::Item ItemDaLinha(const DataSet& itens) {
  Campos campos(itens);
  return ItemDe(itens, campos);
}

void LinhaDoItem(const calc::Item& i, DataSet& itens) {
  Campos campos(itens);
  EscreveItem(i, itens, campos);
}

// Fields outside the lists are read one by one, some under another name in the kernel, such as
// INDICACAODESTINO into IDDEST. INDIEDEST is not read here; CalculaTotaisDataSets sets it from its
// argument.
calc::Cabecalho CabecalhoDaLinha(const DataSet& dados) {
  calc::Cabecalho c;
  Campos campos(dados);
#define QV_LE(x) Le(dados, campos.x, c.x);
  QV_CAB_VALORES(QV_LE)
  QV_CAB_INTEIROS(QV_LE)
#undef QV_LE
  Le(dados, campos.CODCFOP, c.CODCFOP);
  Le(dados, campos.FINALIDADENOTA, c.FINALIDADENOTA);
  Le(dados, campos.INDICACAODESTINO, c.IDDEST);
  Le(dados, campos.INDFINAL, c.INDFINAL);
  Le(dados, campos.REMOVEICMSBCPISCOFINS, c.REMOVEICMSBCPISCOFINS);
  Le(dados, campos.DESCONTORATEADO, c.DESCONTORATEADO);
  if (const auto* f = dados.FindField("DATAHORAEMISSAO"); f && !f->IsNull()) {
    const auto dia = f->AsDateTime().GetDate();
    c.ANOEMISSAO = dia.Ano();
    // The day is packed into one number that sorts by date: year 2026, month 3, day 5 gives
    // 20260305. Without an issue date both fields keep the kernel's defaults.
    c.DATAEMISSAO = dia.Ano() * 10000 + dia.Mes() * 100 + dia.Dia();
  }
  Le(dados, campos.MODELONOTA, c.MODELO);
  Le(dados, campos.CODCIDADEDESTINATARIO, c.MUNICIPIODESTINO);
  Le(dados, campos.ENTEGOVERNAMENTAL, c.ENTEGOVERNAMENTAL);
  Le(dados, campos.PERCREDUTORCOMPRAGOV, c.PERCREDUTORCOMPRAGOV);
  Le(dados, campos.TIPONOTADEBITO, c.TIPONOTADEBITO);
  Le(dados, campos.TIPONOTACREDITO, c.TIPONOTACREDITO);
  if (const auto* f = dados.FindField("UFDESTINATARIO"))
    c.UFDESTINATARIO = qv::text::Maiusculas(qv::text::Apara(f->AsString()));
  return c;
}

// Only the listed fields go back. Those CabecalhoDaLinha reads by hand, such as IDDEST and MODELO,
// are input to the kernel, and a change to them there would not reach the dataset.
void LinhaDoCabecalho(const calc::Cabecalho& c, DataSet& dados) {
  Campos campos(dados);
#define QV_ESCREVE(x) Escreve(dados, campos.x, c.x);
  QV_CAB_VALORES(QV_ESCREVE)
  QV_CAB_INTEIROS(QV_ESCREVE)
#undef QV_ESCREVE
}

std::string CalculaTotaisDataSets(DataSet& dados, DataSet& itens, const calc::Contexto& ctx, int indIEDest) {
  // An item still being edited is posted before the passes below start moving through the rows.
  PostaEdicao(itens);
  const qv::data::ControlesParados parados(itens);
  // The missing codes must be in the rows before the items are read, or the kernel would compute
  // without them.
  ClassificaItensIbsCbs(dados, itens);
  calc::Nota nota;
  nota.cabecalho = CabecalhoDaLinha(dados);
  nota.cabecalho.INDIEDEST = indIEDest;
  // The header's own state wins; the context's is used only when the header has none. Both this
  // and INDIEDEST must be set before the loop, since RecalculaItem receives the header.
  if (nota.cabecalho.UFDESTINATARIO.empty()) nota.cabecalho.UFDESTINATARIO = ctx.UFDestinatario;
  Campos campos(itens);
  for (itens.First(); !itens.Eof(); itens.Next())
    nota.itens.push_back(calc::RecalculaItem(ItemDe(itens, campos), nota.cabecalho, ctx));
  std::string mensagem;
  // The discount is spread over the items before the totals are computed. A message from this step
  // does not stop the calculation: the figures are still written and the text goes back to the
  // caller, empty when nothing was spread.
  if (nota.cabecalho.DESCONTORATEADO) mensagem = calc::RateiaValorDesconto(nota, ctx).mensagem;
  nota = calc::CalculaTotais(std::move(nota), ctx);
  std::size_t k = 0;
  // Results are matched to rows by position, the first computed item to the first row, so the row
  // order must stay the same between the two passes. Each row is posted before moving on.
  for (itens.First(); !itens.Eof() && k < nota.itens.size(); itens.Next(), ++k) {
    EscreveItem(nota.itens[k], itens, campos);
    PostaEdicao(itens);
  }
  itens.First();
  // This runs even for a note without items. If a value changed, the header is left in edit for
  // the caller to post.
  LinhaDoCabecalho(nota.cabecalho, dados);
  return mensagem;
}

}  // namespace qv::nfe
