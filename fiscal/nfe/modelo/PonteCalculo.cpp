#include "fiscal/nfe/modelo/PonteCalculo.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "fiscal/nfe/calc/TotaisNota.h"
#include "fiscal/nfe/modelo/DadosNFe.h"
#include "fiscal/nfe/modelo/IbsCbsItens.h"
#include "platform/data/DataSet.h"
#include "platform/text/Texto.h"
#include "platform/text/Inteiro.h"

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
  X(IMPOSTOESTADUAL) X(IMPOSTOMUNICIPAL) X(VALORIMPOSTOITEM) X(VALORBCIBSCBS) X(ALIQUOTAIBSUF) X(PERCREDUCAOIBSUF)     \
  X(ALIQUOTAEFETIVAIBSUF) X(PERCDIFERIMENTOIBSUF) X(VALORDIFERIMENTOIBSUF) X(VALORDEVOLVIDOIBSUF) X(VALORIBSUF)      \
  X(ALIQUOTAIBSMUN) X(PERCREDUCAOIBSMUN) X(ALIQUOTAEFETIVAIBSMUN) X(PERCDIFERIMENTOIBSMUN) X(VALORDIFERIMENTOIBSMUN)\
  X(VALORDEVOLVIDOIBSMUN) X(VALORIBSMUN) X(VALORIBS) X(ALIQUOTACBS) X(PERCREDUCAOCBS) X(ALIQUOTAEFETIVACBS)         \
  X(PERCDIFERIMENTOCBS) X(VALORDIFERIMENTOCBS) X(VALORDEVOLVIDOCBS) X(VALORCBS) X(ALIQUOTAREGIBSUF) X(VALORREGIBSUF) \
  X(ALIQUOTAREGIBSMUN) X(VALORREGIBSMUN) X(ALIQUOTAREGCBS) X(VALORREGCBS) X(ALIQUOTACOMPRAGOVIBSUF)                  \
  X(VALORCOMPRAGOVIBSUF) X(ALIQUOTACOMPRAGOVIBSMUN) X(VALORCOMPRAGOVIBSMUN) X(ALIQUOTACOMPRAGOVCBS)                  \
  X(VALORCOMPRAGOVCBS) X(QUANTBCMONO) X(ADREMIBS) X(ADREMCBS) X(VALORIBSMONO) X(VALORCBSMONO) X(VALORTRANSFIBS)     \
  X(VALORTRANSFCBS) X(VALORAJUSTEIBS) X(VALORAJUSTECBS) X(VALORESTORNOIBS) X(VALORESTORNOCBS) X(VALORBCCREDPRES)     \
  X(PERCCREDPRESIBS) X(VALORCREDPRESIBS) X(PERCCREDPRESCBS) X(VALORCREDPRESCBS) X(VALORBCIS) X(ALIQUOTAIS)          \
  X(VALORIS) X(VALORITEM)
// The IBS/CBS/IS codes the record keeps as their digits ("000", "200034") and the kernel as numbers, with
// the digits each has and the kernel's "none".
#define QV_ITEM_CODIGOS(X)                                                                                          \
  X(CSTIBSCBS, 3, -1) X(CCLASSTRIB, 6, 0) X(CSTREGIBSCBS, 3, -1) X(CCLASSTRIBREG, 6, 0) X(CSTIS, 3, -1)              \
  X(CCLASSTRIBIS, 6, 0) X(CODCREDPRES, 2, 0)
#define QV_ITEM_INTEIROS(X) \
  X(INDICADORTOTAL) X(TIPO) X(CODCFOP) X(CODCST) X(CODCSOSN) X(CODCSTORIGEM) X(MODBCST) X(CODCSTPIS) X(CODCSTCOFINS)
#define QV_ITEM_FLAGS(X) \
  X(DESCONTOPERCENTUAL) X(PERREDUCAOZERADA) X(PERREDUCAOSTZERADA) X(IPIPERCENTUAL) X(DESATIVAVALORAPROXTRIBUTO) \
  X(INDDOACAO)
#define QV_CAB_VALORES(X)                                                                                           \
  X(TOTALFRETE) X(TOTALSEGURO) X(TOTALDESCONTO) X(TOTALBCICMS) X(TOTALICMS) X(TOTALBCICMSST) X(TOTALICMSST)         \
  X(TOTALPRODUTOS) X(TOTALSERVICOS) X(TOTALOUTRASDESPESAS) X(TOTALIPI) X(TOTALPIS) X(TOTALCOFINS) X(TOTALPISISS)    \
  X(TOTALCOFINSISS) X(TOTALIMPOSTONOTA) X(TOTALFCP) X(TOTALFCPST) X(TOTALFCPSTRET) X(TOTALFCPUFDEST)               \
  X(TOTALICMSUFDEST) X(TOTALICMSUFREMET) X(TOTALICMSDESONERACAO) X(TOTALIMPOSTOIMPORTACAO) X(TOTALBCISS)           \
  X(TOTALISS) X(TOTALDEDUCOESISS) X(TOTALOUTROSISS) X(TOTALDESCINCISS) X(TOTALDESCCONDISS) X(TOTALISSRET)          \
  X(TOTALBCMONORET) X(TOTALICMSMONORET) X(TOTALNOTA) X(TOTALBCIBSCBS) X(TOTALIBSUF) X(TOTALIBSMUN) X(TOTALIBS)        \
  X(TOTALCBS) X(TOTALDIFIBSUF) X(TOTALDIFIBSMUN) X(TOTALDIFCBS) X(TOTALDEVIBSUF) X(TOTALDEVIBSMUN) X(TOTALDEVCBS)    \
  X(TOTALCREDPRESIBS) X(TOTALCREDPRESCBS) X(TOTALIBSMONO) X(TOTALCBSMONO) X(TOTALESTORNOIBS) X(TOTALESTORNOCBS)       \
  X(TOTALIS) X(TOTALNOTAIBSCBS)

// The dataset's field of each kernel field, looked up once per dataset: a note of a thousand items
// reads and writes a hundred fields per item, so each access goes straight to its column.
struct Campos {
#define QV_INDICE(c) int c = -1;
#define QV_INDICE_CODIGO(c, digitos, nenhum) int c = -1;
  QV_ITEM_VALORES(QV_INDICE)
  QV_ITEM_CODIGOS(QV_INDICE_CODIGO)
  QV_ITEM_INTEIROS(QV_INDICE)
  QV_ITEM_FLAGS(QV_INDICE)
  QV_CAB_VALORES(QV_INDICE)
#undef QV_INDICE
#undef QV_INDICE_CODIGO
  int CODIGOANP = -1, FINALIDADENOTA = -1, INDICACAODESTINO = -1, INDFINAL = -1, REMOVEICMSBCPISCOFINS = -1, DESCONTORATEADO = -1;
  int MODELONOTA = -1, CODCIDADEDESTINATARIO = -1, ENTEGOVERNAMENTAL = -1, PERCREDUTORCOMPRAGOV = -1, TIPONOTADEBITO = -1,
      TIPONOTACREDITO = -1;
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
    QV_INDICE(CODIGOANP) QV_INDICE(FINALIDADENOTA) QV_INDICE(INDICACAODESTINO) QV_INDICE(INDFINAL) QV_INDICE(REMOVEICMSBCPISCOFINS)
    QV_INDICE(DESCONTORATEADO) QV_INDICE(MODELONOTA) QV_INDICE(CODCIDADEDESTINATARIO) QV_INDICE(ENTEGOVERNAMENTAL)
    QV_INDICE(PERCREDUTORCOMPRAGOV) QV_INDICE(TIPONOTADEBITO) QV_INDICE(TIPONOTACREDITO)
#undef QV_INDICE
#undef QV_INDICE_CODIGO
  }
};

// The current row's value of the column, read once (Null when the dataset lacks the field).
Variant Valor(const DataSet& cds, int indice) { return indice < 0 ? Variant::Null() : cds.Fields(indice).Value(); }

void Le(const DataSet& cds, int indice, Currency& v) {
  if (const Variant x = Valor(cds, indice); !x.IsEmptyOrNull()) v = x.AsCurrency();
}
void Le(const DataSet& cds, int indice, int& v) {
  if (const Variant x = Valor(cds, indice); !x.IsEmptyOrNull()) v = qv::text::Estreito<int>(x.TryInt64().value_or(v), "x");
}
void Le(const DataSet& cds, int indice, bool& v) {
  if (const Variant x = Valor(cds, indice); !x.IsEmptyOrNull())
    v = qv::text::Maiusculas(qv::text::Apara(x.AsString())) == "S";
}

// A code kept as its digits: empty is the kernel's "none"; anything but digits is "none" too.
void LeCodigo(const DataSet& cds, int indice, int& v, int nenhum) {
  v = nenhum;
  if (const Variant x = Valor(cds, indice); !x.IsEmptyOrNull()) {
    const std::string t = std::string(qv::text::Apara(x.AsString()));
    if (!t.empty() && qv::text::TodosDigitos(t)) v = qv::text::LeInteiro<int>(t).value_or(nenhum);
  }
}

// Only values that differ are written: every write notifies the dataset's editors and grids.
void Escreve(DataSet& cds, int indice, const Variant& v) {
  if (indice < 0) return;
  const Variant atual = cds.Fields(indice).Value();
  if (!atual.IsEmptyOrNull() && Variant::Compare(atual, v) == 0) return;
  if (cds.State() == DataSetState::dsBrowse) cds.Edit();
  cds.Fields(indice).SetValue(v);
}
void Escreve(DataSet& cds, int indice, Currency v) { Escreve(cds, indice, Variant(v)); }
void Escreve(DataSet& cds, int indice, int v) { Escreve(cds, indice, Variant(v)); }
void Escreve(DataSet& cds, int indice, bool v) { Escreve(cds, indice, Variant(v ? "S" : "N")); }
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
  if (t.size() < static_cast<std::size_t>(digitos)) t.insert(0, static_cast<std::size_t>(digitos) - t.size(), '0');
  Escreve(cds, indice, Variant(t));
}

}  // namespace ponte_detail

using namespace ponte_detail;

namespace ponte_detail {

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

calc::Item ItemDaLinha(const DataSet& itens) {
  Campos campos(itens);
  return ItemDe(itens, campos);
}

void LinhaDoItem(const calc::Item& i, DataSet& itens) {
  Campos campos(itens);
  EscreveItem(i, itens, campos);
}

calc::Cabecalho CabecalhoDaLinha(const DataSet& dados) {
  calc::Cabecalho c;
  Campos campos(dados);
#define QV_LE(x) Le(dados, campos.x, c.x);
  QV_CAB_VALORES(QV_LE)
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

void LinhaDoCabecalho(const calc::Cabecalho& c, DataSet& dados) {
  Campos campos(dados);
#define QV_ESCREVE(x) Escreve(dados, campos.x, c.x);
  QV_CAB_VALORES(QV_ESCREVE)
#undef QV_ESCREVE
}

std::string CalculaTotaisDataSets(DataSet& dados, DataSet& itens, const calc::Contexto& ctx, int indIEDest) {
  PostaEdicao(itens);
  const qv::data::ControlesParados parados(itens);
  ClassificaItensIbsCbs(dados, itens);
  calc::Nota nota;
  nota.cabecalho = CabecalhoDaLinha(dados);
  nota.cabecalho.INDIEDEST = indIEDest;
  if (nota.cabecalho.UFDESTINATARIO.empty()) nota.cabecalho.UFDESTINATARIO = ctx.UFDestinatario;
  Campos campos(itens);
  for (itens.First(); !itens.Eof(); itens.Next())
    nota.itens.push_back(calc::RecalculaItem(ItemDe(itens, campos), nota.cabecalho, ctx));
  std::string mensagem;
  if (nota.cabecalho.DESCONTORATEADO) mensagem = calc::RateiaValorDesconto(nota, ctx).mensagem;
  nota = calc::CalculaTotais(std::move(nota), ctx);
  std::size_t k = 0;
  for (itens.First(); !itens.Eof() && k < nota.itens.size(); itens.Next(), ++k) {
    EscreveItem(nota.itens[k], itens, campos);
    PostaEdicao(itens);
  }
  itens.First();
  LinhaDoCabecalho(nota.cabecalho, dados);
  return mensagem;
}

}  // namespace qv::nfe
