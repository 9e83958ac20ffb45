/*
 * Builds, edits, writes and deletes load lists, working on a header record and two in-memory
 * grids, one of product lines and one of carried orders. Monta fills them from picked orders and
 * Le from a stored list; RemovePedidos changes them in memory only, and Grava turns the grid rows
 * into items and writes everything in one batch. SomaLinhas and SubtraiLinhas keep the lines per
 * product, and Totaliza has to follow them or the header keeps old totals. Before an edit Le must
 * run, because the snapshot it takes is what the update compares with. MarcaEntregue and Exclui
 * read the record afresh and use no grid.
 */
#include "fleet/records/Romaneio.h"

#include <algorithm>

#include "core/base/Erros.h"
#include "core/data/ClasseDeCima.h"
#include "core/data/ItensGrade.h"
#include "core/data/RegistroClasses.h"
#include "core/net/Sessao.h"
#include "finance/receber/Lote.h"
#include "fleet/records/Frota.h"
#include "stock/PapeisPedido.h"
#include "platform/data/DataSet.h"
#include "reports/Consulta.h"

namespace qv::frota {

using qv::core::AppError;
using qv::core::TClasseBase;
using qv::core::TListaObjetos;
using qv::data::DataSet;
using qv::data::Variant;

namespace romaneio_detail {

// The field of both row classes that holds the list's key: reading filters by it, and the insert,
// the update and the grid conversion are given it as the link.
constexpr std::string_view kLigacaoRomaneio = "CODIGOROMANEIO";
constexpr std::string_view kErroItemRomaneio = "Erro no preenchimento do Romaneio";
// Also used as a selector: preencheItens compares these names with NomeClasse(), so they must
// equal the names given in the constructors and in the registry.
constexpr std::string_view kClasseItemRomaneio = "TRomaneioItem";
constexpr std::string_view kClassePedidoRomaneio = "TRomaneioPedido";

// Gives the "in" filters their list of integer keys. Monta and RemovePedidos refuse an empty
// selection before they get here, so no filter is built from an empty list.
qv::core::TListaIn ListaDeCodigos(const std::vector<std::int64_t>& codigos) {
  std::vector<Variant> v;
  for (auto c : codigos) v.emplace_back(c);
  return qv::core::TFiltro::GeraArrayFiltro(v, qv::data::ftInteger);
}

// The picked orders' lines in a fixed order (order, then line), whatever order the server answers.
TListaObjetos LinhasDosPedidos(const std::vector<std::int64_t>& codigos) {
  // The reader is made through its role, so this code depends on the role's header and not on the
  // order line class itself.
  auto linhas = qv::core::TClasseDeCima<qv::estoque::PapelPedidoItem>::Cria();
  linhas->SetFiltroLista("CODIGOPEDIDO", qv::core::tcIn, ListaDeCodigos(codigos), true);
  linhas->SetFiltro("CANCELADO", qv::core::tcDiferente, Variant("S"), {}, true);
  TListaObjetos r = linhas->BDToList();
  // This order decides the CONTROLE numbers SomaLinhas hands out: orders picked as 15, 12 still
  // have the products of 12 numbered first, so the same selection numbers its lines the same way
  // each time.
  std::stable_sort(r.begin(), r.end(), [](const auto& a, const auto& b) {
    const auto pa = Inteiro(*a, "CODIGOPEDIDO"), pb = Inteiro(*b, "CODIGOPEDIDO");
    return pa != pb ? pa < pb : Inteiro(*a, "CODIGO") < Inteiro(*b, "CODIGO");
  });
  return r;
}

// Tested again on lines the query has already filtered, because SomaLinhas and SubtraiLinhas take
// a list from whoever calls them.
bool LinhaCancelada(const TClasseBase& linha) { return linha.GetCampo("CANCELADO").AsString() == "S"; }

// A null cell counts as 0, so adding to a field that was never filled starts from zero.
double CampoGrade(const DataSet& ds, std::string_view nome) {
  const auto& f = ds.FieldByName(nome);
  return f.IsNull() ? 0.0 : f.AsFloat();
}

}  // namespace romaneio_detail

using namespace romaneio_detail;

TRomaneio::TRomaneio() : TClasseBase("TRomaneio") {}
TRomaneioItem::TRomaneioItem() : TClasseBase("TRomaneioItem") {}
TRomaneioPedido::TRomaneioPedido() : TClasseBase("TRomaneioPedido") {}

// Loads the product lines and the carried orders whose link equals the CODIGO of the record just
// read, so a Read leaves both lists matching the header.
void TRomaneio::DepoisDoRead() {
  TClasseBase::DepoisDoRead();
  qv::core::LeListasEmUmPedido({{kClasseItemRomaneio, &ListItem}, {kClassePedidoRomaneio, &PedidoRomaneio}}, kLigacaoRomaneio, GetCampo("CODIGO"));
}

// The arguments are ignored here and in Atualiza: the key and link fields are fixed, so a plain
// Insere() still ties the rows to the list.
void TRomaneio::Insere(std::string_view, std::string_view) { TClasseBase::Insere("CODIGO", kLigacaoRomaneio); }
void TRomaneio::Atualiza(std::string_view, std::string_view) { TClasseBase::Atualiza("CODIGO", kLigacaoRomaneio); }

int TRomaneio::GetNumeroRomaneio() { return qv::reports::TConsulta().GetNumeroRomaneio(); }

// Copies the snapshot rows of one class into the base's old items, then adds the grid rows as the
// new ones. Grava calls it once for each class, and the name test keeps product lines and orders
// from being added twice.
void TRomaneio::preencheItens(std::string_view objetoitem, DataSet& cds) {
  for (const auto& o : ItensOldRomaneio)
    if (o && o->NomeClasse() == objetoitem) AddItemOld(o);
  qv::core::ItensDaGrade(*this, objetoitem, cds, kLigacaoRomaneio, kErroItemRomaneio);
}

// Both classes share ItensOldRomaneio and each call adds its own rows, so the caller empties the
// list before the first call, as Le does.
void TRomaneio::preencheItensOld(std::string_view objetoitem, DataSet& cds) {
  qv::core::ItensOldDaGrade(objetoitem, cds, ItensOldRomaneio);
}

void RegistraClassesRomaneio() {
  using qv::core::TRegistroClasses;
  TRegistroClasses::Registra<TRomaneio>("TRomaneio");
  TRegistroClasses::Registra<TRomaneioItem>("TRomaneioItem");
  TRegistroClasses::Registra<TRomaneioPedido>("TRomaneioPedido");
}

namespace romaneio {

// The prefix takes 26 of the 60 characters, which leaves 34 for the order numbers; a longer text
// is cut where the 60th falls, even inside a number.
std::string Descricao(std::string_view numeros) {
  std::string d = std::string(kPrefixoDescricao) + std::string(numeros);
  if (d.size() > 60) d.resize(60);
  return d;
}

// The separator goes in front of each key but the first, which is recognised by the text still
// being empty. An empty vector gives "()".
std::string TextoCodigos(const std::vector<std::int64_t>& codigos) {
  std::string t;
  for (auto c : codigos) t += (t.empty() ? "'" : ", '") + std::to_string(c) + "'";
  return "(" + t + ")";
}

// A grid that is already open keeps its fields and its rows, so a caller that wants it empty has
// to clear it, as Monta does.
void CriaGrades(DataSet& itens, DataSet& pedidos) {
  if (!itens.Active()) TRomaneioItem().CriaCamposCDS(itens, true);
  if (!pedidos.Active()) TRomaneioPedido().CriaCamposCDS(pedidos, true);
}

void SomaLinhas(DataSet& itens, const TListaObjetos& linhasPedido) {
  // Numbering goes on from the rows already there; Monta empties the grid first, so a new list
  // starts at 1.
  int controle = itens.RecordCount() + 1;
  for (const auto& l : linhasPedido) {
    if (!l || LinhaCancelada(*l)) continue;
    const Variant produto(Inteiro(*l, "CODPRODUTO"));
    // Locate also moves to the row it finds, and that is the row edited below. Two lines of one
    // product, 2 units for 10.00 and 3 for 15.00, thus end as one line of 5 for 25.00, also when
    // both come from the same order.
    if (itens.Locate("CODIGOPRODUTO", {produto})) {
      itens.Edit();
      itens.FieldByName("QUANTIDADE").SetValue(Variant(CampoGrade(itens, "QUANTIDADE") + Numero(*l, "QUANTIDADE")));
      itens.FieldByName("VALORTOTAL").SetValue(Variant(CampoGrade(itens, "VALORTOTAL") + Numero(*l, "VALORLIQUIDO")));
      itens.FieldByName("PESOTOTALITEM")
          .SetValue(Variant(CampoGrade(itens, "PESOTOTALITEM") + Numero(*l, "PESOTOTALITEM")));
    } else {
      itens.Append();
      // The number advances only when a product is new. The names and codes come from the first
      // line of the product; later lines add figures only.
      itens.FieldByName("CONTROLE").SetValue(Variant(std::int64_t{controle++}));
      itens.FieldByName("CODIGOPRODUTO").SetValue(produto);
      itens.FieldByName("CODIGOEXTERNOPRODUTO").SetValue(l->GetCampo("CODIGOEXTERNOPRODUTO"));
      itens.FieldByName("NOMEPRODUTO").SetValue(l->GetCampo("NOMEPRODUTO"));
      itens.FieldByName("QUANTIDADE").SetValue(Variant(Numero(*l, "QUANTIDADE")));
      itens.FieldByName("VALORTOTAL").SetValue(Variant(Numero(*l, "VALORLIQUIDO")));
      itens.FieldByName("PESOTOTALITEM").SetValue(Variant(Numero(*l, "PESOTOTALITEM")));
    }
    itens.Post();
  }
}

void SubtraiLinhas(DataSet& itens, const TListaObjetos& linhasPedido) {
  for (const auto& l : linhasPedido) {
    if (!l || LinhaCancelada(*l)) continue;
    // A product with no line in the grid has nothing to take off, so it is passed over and no
    // negative line appears.
    if (!itens.Locate("CODIGOPRODUTO", {Variant(Inteiro(*l, "CODPRODUTO"))})) continue;
    // Kept in a variable because the removal test after Post needs it. Taking 0.1 and then 0.2
    // from 0.3 leaves a tiny remainder in floating point and not exactly 0, which is why that test
    // allows a margin.
    const double quantidade = CampoGrade(itens, "QUANTIDADE") - Numero(*l, "QUANTIDADE");
    itens.Edit();
    itens.FieldByName("QUANTIDADE").SetValue(Variant(quantidade));
    itens.FieldByName("VALORTOTAL").SetValue(Variant(CampoGrade(itens, "VALORTOTAL") - Numero(*l, "VALORLIQUIDO")));
    itens.FieldByName("PESOTOTALITEM")
        .SetValue(Variant(CampoGrade(itens, "PESOTOTALITEM") - Numero(*l, "PESOTOTALITEM")));
    // The edit is completed first; the row is still the current one, so the Delete below takes
    // this line.
    itens.Post();
    // A line whose quantity is gone within rounding is gone.
    if (quantidade <= 1e-9) itens.Delete();
  }
}

// The totals are computed anew from the whole grid and replace the old ones, so it may be called
// any number of times; an empty grid gives 0. It leaves the grid's cursor at the end.
void Totaliza(TRomaneio& r, DataSet& itens) {
  double valor = 0, peso = 0;
  for (itens.First(); !itens.Eof(); itens.Next()) {
    valor += CampoGrade(itens, "VALORTOTAL");
    peso += CampoGrade(itens, "PESOTOTALITEM");
  }
  r.SetCampo("VALORTOTAL", Variant(valor));
  r.SetCampo("PESOTOTAL", Variant(peso));
}

// Every check comes before the first change to the header or the grids, so a refused selection
// leaves what they held as it was.
void Monta(TRomaneio& r, DataSet& itens, DataSet& pedidos, const std::vector<std::int64_t>& codigosPedidos,
           std::string_view numeros) {
  if (codigosPedidos.empty()) throw AppError("É necessário selecionar pelo menos um pedido!");
  auto leitor = qv::core::TClasseDeCima<qv::estoque::PapelPedido>::Cria();
  leitor->SetFiltroLista("CODIGO", qv::core::tcIn, ListaDeCodigos(codigosPedidos), true);
  TListaObjetos lidos = leitor->BDToList();
  // In the order they were picked: the first one gives the route.
  TListaObjetos ordens;
  // A key the server did not answer adds nothing here, and the size comparison below turns that
  // into an error.
  for (auto c : codigosPedidos)
    for (const auto& p : lidos)
      if (p && Inteiro(*p, "CODIGO") == c) ordens.push_back(p);
  if (ordens.size() != codigosPedidos.size()) throw AppError("Pedido não localizado para o romaneio.");
  const std::int64_t rota = Inteiro(*ordens.front(), "CODROTA");
  for (const auto& p : ordens)
    if (Inteiro(*p, "CODROTA") != rota) throw AppError("Só é permitido selecionar pedidos da mesma rota.");
  // Orders that all lack a route agree with each other and pass the comparison above, so the
  // missing route has to be caught separately.
  if (rota <= 0) throw AppError("Pedido sem rota informada.", "Informe a rota do pedido para montar o romaneio.");

  CriaGrades(itens, pedidos);
  // The grids and the record may still hold an earlier list. Old rows left here would be summed
  // into the new one, and an old snapshot would reach the save as items first read.
  itens.EmptyDataSet();
  pedidos.EmptyDataSet();
  r.LimpaCampos();
  r.ListItem.clear();
  r.PedidoRomaneio.clear();
  r.ItensOldRomaneio.clear();
  if (const auto* s = qv::core::Sessao()) r.SetCampo("CODEMPRESA", Variant(s->IDEmpresa()));
  // Drawn after the checks, so a refused selection takes no number from the counter.
  r.SetCampo("NUMEROROMANEIO", Variant(std::int64_t{TRomaneio::GetNumeroRomaneio()}));
  r.SetCampo("DATAEMISSAO", Variant(qv::data::DateTime::Agora()));
  r.SetCampo("DESCRICAO", Variant(Descricao(numeros)));
  r.SetCampo("STATUS", Variant(std::string(kAberto)));
  r.SetCampo("CODROTA", Variant(rota));
  r.SetCampo("ROTA", ordens.front()->GetCampo("ROTA"));
  SomaLinhas(itens, LinhasDosPedidos(codigosPedidos));
  Totaliza(r, itens);
  // Only the order's key is set; the link to the list waits for the save, as the list has no key
  // yet.
  for (const auto& p : ordens) {
    pedidos.Append();
    pedidos.FieldByName("CODIGOPEDIDO").SetValue(Variant(Inteiro(*p, "CODIGO")));
    pedidos.Post();
  }
}

void Le(TRomaneio& r, std::int64_t codigo, DataSet& itens, DataSet& pedidos) {
  if (!r.Read(std::to_string(codigo))) throw AppError("Romaneio não localizado!", "Código: " + std::to_string(codigo));
  CriaGrades(itens, pedidos);
  TClasseBase::ListToClientDataSet(r.ListItem, itens);
  TClasseBase::ListToClientDataSet(r.PedidoRomaneio, pedidos);
  // From here on the grids hold the rows being edited, so the record's pending items are dropped;
  // Grava builds them again from the grids.
  r.LimpaItens();
  r.ItensOldRomaneio.clear();
  // Taken from the grids and not from the lists just read, so the old and the new rows both come
  // through the same grid fields when the update compares them.
  r.preencheItensOld(kClasseItemRomaneio, itens);
  r.preencheItensOld(kClassePedidoRomaneio, pedidos);
}

std::int64_t Grava(TRomaneio& r, DataSet& itens, DataSet& pedidos, bool novo) {
  if (itens.IsEmpty()) throw AppError("Pedido sem itens!");
  qv::finance::receber::EmLoteRepassando("TRomaneio", [&] {
    // Items left by an earlier attempt would otherwise be written along with the ones built below.
    r.LimpaItens();
    r.LimpaItensOld();
    // A new load list's key is drawn in the save's own request; its rows are bound to it.
    r.preencheItens(kClasseItemRomaneio, itens);
    r.preencheItens(kClassePedidoRomaneio, pedidos);
    if (novo) {
      r.Insere();
    } else {
      // Validation messages are joined one per line into the error's detail. Throwing inside the
      // batch function also stops the batch, so nothing is written.
      if (!r.Valida()) {
        std::string erros;
        for (const auto& e : r.Erro()) erros += (erros.empty() ? "" : "\r\n") + e;
        throw AppError("Erro ao Alterar", erros);
      }
      r.Atualiza();
    }
  });
  // Read after the batch has returned, since a new list gets its key from the server's answer.
  return Inteiro(r, "CODIGO");
}

void RemovePedidos(TRomaneio& r, DataSet& itens, DataSet& pedidos, const std::vector<std::int64_t>& codigosRemover,
                   std::string_view numerosFicam) {
  if (r.GetCampo("STATUS").AsString() == kEntregue)
    throw AppError("Romaneio já entregue, não é possível remover pedido!");
  if (codigosRemover.empty()) throw AppError("É necessário selecionar pelo menos um pedido!");
  // Counts the orders that would stay before anything changes: with 12, 15 and 18 on the list,
  // removing 12 and 15 leaves 1 and goes on, while removing all three leaves 0 and is refused with
  // the grids untouched.
  int ficam = 0;
  for (pedidos.First(); !pedidos.Eof(); pedidos.Next())
    if (std::find(codigosRemover.begin(), codigosRemover.end(), pedidos.FieldByName("CODIGOPEDIDO").AsInteger()) ==
        codigosRemover.end())
      ++ficam;
  if (ficam == 0)
    throw AppError("Não é permitido remover todos os pedidos do romaneio selecionado. Para remover todos basta "
                   "excluir o romaneio selecionado!");
  r.SetCampo("DESCRICAO", Variant(Descricao(numerosFicam)));
  // The product lines do not record which order they came from, so the removed orders' lines are
  // read again to know how much to take off.
  SubtraiLinhas(itens, LinhasDosPedidos(codigosRemover));
  Totaliza(r, itens);
  // Delete makes the following row current, so Next is called only when a row stays; calling it
  // after a Delete would skip an order. Nothing is stored until the caller saves with Grava.
  for (pedidos.First(); !pedidos.Eof();) {
    if (std::find(codigosRemover.begin(), codigosRemover.end(), pedidos.FieldByName("CODIGOPEDIDO").AsInteger()) !=
        codigosRemover.end())
      pedidos.Delete();
    else
      pedidos.Next();
  }
}

void MarcaEntregue(std::int64_t codigo) {
  TRomaneio r;
  if (!r.Read(std::to_string(codigo))) throw AppError("Romaneio não localizado!", "Código: " + std::to_string(codigo));
  // Marking a delivered list again is not an error: it returns without writing.
  if (r.GetCampo("STATUS").AsString() == kEntregue) return;
  r.SetCampo("STATUS", Variant(std::string(kEntregue)));
  // With both item lists empty and the base's update called directly, without the link fields,
  // only the header is written and the stored lines and orders are left alone.
  r.LimpaItens();
  r.LimpaItensOld();
  qv::finance::receber::EmLoteRepassando("TRomaneio", [&] { r.TClasseBase::Atualiza(); });
}

void Exclui(std::int64_t codigo) {
  TRomaneio r;
  if (!r.Read(std::to_string(codigo))) throw AppError("Informe um romaneio para continuar!");
  if (r.GetCampo("STATUS").AsString() == kEntregue) throw AppError("Romaneio já entregue. Exclusão não permitida.");
  // Reached only for a list that exists and is not delivered, judged on the record read above.
  r.Apagar();
}

}  // namespace romaneio

}  // namespace qv::frota
