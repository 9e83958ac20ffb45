/*
 * Moves the note between its data sets and the plain structures of the calculation kernel, and
 * runs the kernel over them. CalculaTotaisDataSets drives the path: it reads header and items,
 * recalculates, and writes the results back row by row. The macro lists name each field once for
 * both directions, so reading and writing cannot drift apart. A field missing from a data set is
 * skipped both ways, which lets data sets with fewer fields use the same code.
 */
#include "fiscal/nfe/janelas/PonteCalculo.h"

#include <cstdlib>
#include <string>

#include "fiscal/nfe/calc/TotaisNota.h"
#include "fiscal/nfe/janelas/DadosNFe.h"
#include "platform/data/DataSet.h"
#include "platform/text/Texto.h"

namespace qv::nfe {

using qv::data::Currency;
using qv::data::DataSet;
using qv::data::DataSetState;
using qv::data::Variant;

namespace ponte_detail {

// The kernel's fields by the record's names, one list per kind.
#define QV_ITEM_VALORES(X)                                                                                          \
  X(QUANTIDADE) X(VALORUNITARIO) X(VALORTOTAL) X(VALORTOTALBRUTO) X(VALORFRETE) X(VALORSEGURO) X(VALORDESCONTO)     \
  X(DESCONTO) X(PERCDESCMXM) X(VALOROUTRASDESPESAS) X(VALORCUSTO) X(VALORCUSTOTOTAL) X(QUANTIDADEUNITTRIBUTADA)     \
  X(QUANTIDADETRIBUTADA) X(ALIQUOTAICMS) X(VALORBCICMS) X(VALORICMS) X(PERCENTUALREDBC) X(VALOROUTROS)             \
  X(VALORISENTO) X(VALORICMSOP) X(PERCENTDIFERIMENTO) X(VALORICMSDIFERIDO) X(PERCENTREDBCEFETIVA) X(VALORBCEFETIVA) \
  X(ALIQUOTAICMSEFETIVA) X(VALORICMSEFETIVO) X(VALORICMSDESONERACAO) X(MVA) X(MVAAJUSTADO) X(ALIQUOTAICMSST)       \
  X(VALORBCICMSST) X(VALORICMSST) X(PERCENTUALREDBCST) X(ALIQUOTAICMSINTER) X(VALORBCFCP) X(PERCENTFCP)            \
  X(VALORICMSFCP) X(VALORBCFCPST) X(PERCENTFCPST) X(VALORICMSFCPST) X(ALIQUOTASUPFCPST) X(VALORBCUFDESTINO)        \
  X(VALORBCFCPUFDESTINO) X(PERCENTICMSUFDESTINO) X(PERCENTICMSINTER) X(PERCENTICMSINTERPART) X(VALORICMSUFDEST)    \
  X(VALORICMSUFREMET) X(PERCENTFCPUFDESTINO) X(VALORFCPUFDESTINO) X(ALIQUOTAADREM) X(BCMONORET)                    \
  X(VALORICMSMONORET) X(ALIQUOTACREDITOSIMPLES) X(VALORCREDITOICMSSIMPLES) X(IPI) X(VALORBCIPI) X(VALORIPI)        \
  X(VALORBCPIS) X(ALIQUOTAPIS) X(VALORPIS) X(QUANTBCPRODPIS) X(VALORALIQPRODPIS) X(VALORBCCOFINS)                  \
  X(ALIQUOTACOFINS) X(VALORCOFINS) X(QUANTBCPRODCOFINS) X(VALORALIQPRODCOFINS) X(ALIQUOTAISS) X(VALORBCISS)        \
  X(VALORISS) X(VALORDEDUCAOISS) X(VALOROUTROSISS) X(VALORDESCINCISS) X(VALORDESCCONDISS) X(VALORISSRET)           \
  X(VALORBCSTRETIDO) X(PERCENTSTRETIDO) X(VALORICMSPROPRIOSUBSTITUTO) X(VALORICMSSTRETIDO)                         \
  X(VALORBCICMSSTRETIDODEST) X(VALORICMSSTRETIDODEST) X(VALORIMPOSTOIMPORTACAO) X(IMPOSTOFEDERAL)                  \
  X(IMPOSTOESTADUAL) X(IMPOSTOMUNICIPAL) X(VALORIMPOSTOITEM)
// Each name is used twice, as text for the data set field and as member of calc::Item, so the two
// must be spelled alike. Members listed here must be int, because Le takes its target by non-const
// reference.
#define QV_ITEM_INTEIROS(X) \
  X(INDICADORTOTAL) X(TIPO) X(CODCFOP) X(CODCST) X(CODCSOSN) X(CODCSTORIGEM) X(MODBCST) X(CODCSTPIS) X(CODCSTCOFINS)
// These are bool in the kernel and "S" or "N" in the data set.
#define QV_ITEM_FLAGS(X) \
  X(DESCONTOPERCENTUAL) X(PERREDUCAOZERADA) X(PERREDUCAOSTZERADA) X(IPIPERCENTUAL) X(DESATIVAVALORAPROXTRIBUTO)
#define QV_CAB_VALORES(X)                                                                                           \
  X(TOTALFRETE) X(TOTALSEGURO) X(TOTALDESCONTO) X(TOTALBCICMS) X(TOTALICMS) X(TOTALBCICMSST) X(TOTALICMSST)         \
  X(TOTALPRODUTOS) X(TOTALSERVICOS) X(TOTALOUTRASDESPESAS) X(TOTALIPI) X(TOTALPIS) X(TOTALCOFINS) X(TOTALPISISS)    \
  X(TOTALCOFINSISS) X(TOTALIMPOSTONOTA) X(TOTALFCP) X(TOTALFCPST) X(TOTALFCPSTRET) X(TOTALFCPUFDEST)               \
  X(TOTALICMSUFDEST) X(TOTALICMSUFREMET) X(TOTALICMSDESONERACAO) X(TOTALIMPOSTOIMPORTACAO) X(TOTALBCISS)           \
  X(TOTALISS) X(TOTALDEDUCOESISS) X(TOTALOUTROSISS) X(TOTALDESCINCISS) X(TOTALDESCCONDISS) X(TOTALISSRET)          \
  X(TOTALBCMONORET) X(TOTALICMSMONORET) X(TOTALNOTA)

// Returns null for a missing or null field, so the Le functions keep the default already in the
// target. Otherwise the pointer refers to the caller's guarda and is valid only as long as that
// variable.
const Variant* Campo(const DataSet& cds, const char* nome, Variant& guarda) {
  const auto* f = cds.FindField(nome);
  if (!f || f->IsNull()) return nullptr;
  guarda = f->Value();
  return &guarda;
}

void Le(const DataSet& cds, const char* nome, Currency& v) {
  Variant g;
  if (const auto* x = Campo(cds, nome, g)) v = x->AsCurrency();
}
// A value that cannot be read as an integer also keeps the present content of v.
void Le(const DataSet& cds, const char* nome, int& v) {
  Variant g;
  if (const auto* x = Campo(cds, nome, g)) v = static_cast<int>(x->TryInt64().value_or(v));
}
// Case and outer spaces are ignored, so " s " counts as true; any other non-null text gives false.
void Le(const DataSet& cds, const char* nome, bool& v) {
  Variant g;
  if (const auto* x = Campo(cds, nome, g)) v = qv::text::Maiusculas(qv::text::Apara(x->AsString())) == "S";
}

// Edit is called only from browse state, so the first field opens the edit and the following ones
// join it, as they do in a row being inserted. A missing field returns earlier and opens no edit.
// Posting is left to the caller.
void Escreve(DataSet& cds, const char* nome, const Variant& v) {
  auto* f = cds.FindField(nome);
  if (!f) return;
  if (cds.State() == DataSetState::dsBrowse) cds.Edit();
  f->SetValue(v);
}
void Escreve(DataSet& cds, const char* nome, Currency v) { Escreve(cds, nome, Variant(v)); }
void Escreve(DataSet& cds, const char* nome, int v) { Escreve(cds, nome, Variant(v)); }
void Escreve(DataSet& cds, const char* nome, bool v) { Escreve(cds, nome, Variant(v ? "S" : "N")); }

}  // namespace ponte_detail

using namespace ponte_detail;

// Reads the current row only and does not move the cursor. CODIGOANP is handled apart because it
// is text that may carry punctuation: "12.34" becomes 1234, and a text without digits becomes 0.
// LinhaDoItem does not write it back.
calc::Item ItemDaLinha(const DataSet& itens) {
  calc::Item i;
#define QV_LE(c) Le(itens, #c, i.c);
  QV_ITEM_VALORES(QV_LE)
  QV_ITEM_INTEIROS(QV_LE)
  QV_ITEM_FLAGS(QV_LE)
#undef QV_LE
  if (const auto* f = itens.FindField("CODIGOANP"); f && !f->IsNull())
    i.CODIGOANP = static_cast<std::uint32_t>(std::strtoul(qv::text::SoDigitos(f->AsString()).c_str(), nullptr, 10));
  return i;
}

void LinhaDoItem(const calc::Item& i, DataSet& itens) {
#define QV_ESCREVE(c) Escreve(itens, #c, i.c);
  QV_ITEM_VALORES(QV_ESCREVE)
  QV_ITEM_INTEIROS(QV_ESCREVE)
  QV_ITEM_FLAGS(QV_ESCREVE)
#undef QV_ESCREVE
}

calc::Cabecalho CabecalhoDaLinha(const DataSet& dados) {
  calc::Cabecalho c;
#define QV_LE(x) Le(dados, #x, c.x);
  QV_CAB_VALORES(QV_LE)
#undef QV_LE
  Le(dados, "CODCFOP", c.CODCFOP);
  Le(dados, "FINALIDADENOTA", c.FINALIDADENOTA);
  Le(dados, "INDICACAODESTINO", c.IDDEST);
  Le(dados, "INDFINAL", c.INDFINAL);
  Le(dados, "REMOVEICMSBCPISCOFINS", c.REMOVEICMSBCPISCOFINS);
  Le(dados, "DESCONTORATEADO", c.DESCONTORATEADO);
  // Only the year of issue is passed on; without a date the structure keeps its default.
  if (const auto* f = dados.FindField("DATAHORAEMISSAO"); f && !f->IsNull())
    c.ANOEMISSAO = f->AsDateTime().GetDate().Ano();
  if (const auto* f = dados.FindField("UFDESTINATARIO"))
    c.UFDESTINATARIO = qv::text::Maiusculas(qv::text::Apara(f->AsString()));
  return c;
}

void LinhaDoCabecalho(const calc::Cabecalho& c, DataSet& dados) {
#define QV_ESCREVE(x) Escreve(dados, #x, c.x);
  QV_CAB_VALORES(QV_ESCREVE)
#undef QV_ESCREVE
}

// The order matters: the header is read first because each item is recalculated against it, and
// the discount is shared out before the totals are summed. Returns the message of that sharing, or
// an empty text when DESCONTORATEADO is off.
std::string CalculaTotaisDataSets(DataSet& dados, DataSet& itens, const calc::Contexto& ctx) {
  PostaEdicao(itens);
  calc::Nota nota;
  nota.cabecalho = CabecalhoDaLinha(dados);
  // The state in the note wins; the one in the context only fills a blank.
  if (nota.cabecalho.UFDESTINATARIO.empty()) nota.cabecalho.UFDESTINATARIO = ctx.UFDestinatario;
  for (itens.First(); !itens.Eof(); itens.Next())
    nota.itens.push_back(calc::RecalculaItem(ItemDaLinha(itens), nota.cabecalho, ctx));
  std::string mensagem;
  if (nota.cabecalho.DESCONTORATEADO) mensagem = calc::RateiaValorDesconto(nota, ctx).mensagem;
  nota = calc::CalculaTotais(std::move(nota), ctx);
  std::size_t k = 0;
  itens.DisableControls();
  // Results are matched to rows by position alone, so nota.itens must keep the order in which the
  // rows were read. The size test stops the walk if there are more rows than results.
  for (itens.First(); !itens.Eof() && k < nota.itens.size(); itens.Next(), ++k) {
    LinhaDoItem(nota.itens[k], itens);
    PostaEdicao(itens);
  }
  // The cursor ends on the first item, not on the row that was current before the call.
  itens.First();
  itens.EnableControls();
  // Nothing is posted here: a header that was in browse state is left in edit, with the new totals
  // pending for the caller.
  LinhaDoCabecalho(nota.cabecalho, dados);
  return mensagem;
}

}  // namespace qv::nfe
