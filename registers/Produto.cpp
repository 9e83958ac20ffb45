/*
 * Reads a product together with its child lists, and turns the window's datasets back into items
 * and old items for a save. Read runs the base read and then raises whatever error DepoisDoRead
 * stored while filling the lists. For a save, preencheItensOld and preencheItensOldGrade collect
 * the earlier rows in ItensOldProduto; preencheItens and preencheItensGrade look there for the old
 * items, so they have to run after them. Grids form a second level: each TProdutoGrade picks its
 * own items and stock out of shared lists by CODPRODUTOGRADE. The insert, update and delete hooks
 * add the fields and the file removal that go with the row.
 */
#include "registers/Produto.h"

#include <array>
#include <utility>

#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "core/data/RegistroClasses.h"
#include "core/net/DAOConexao.h"
#include "core/net/LoteConsulta.h"
#include "core/net/S3.h"
#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "registers/Pessoa.h"

namespace qv::registers {

using qv::core::Variant;

namespace produto_detail {

// The product already has its key (the window takes a new product's key before filling its lists).
bool ProdutoComChave(const TClasseBase& p) { return p.GetCampo("CODIGO").TryInt64().value_or(0) > 0; }

// "( 5 , 9 , 12 )" of the grids' keys, in list order: parsed integers only.
std::string ListaChaves(const TListaObjetos& grades) {
  std::string r;
  for (const auto& g : grades) {
    if (!g) continue;
    r += r.empty() ? "( " : " , ";
    r += std::to_string(g->GetCampo("CODIGO").TryInt64().value_or(0));
  }
  // With no grid in the list the result is an empty text, not "(  )".
  return r.empty() ? r : r + " )";
}

// Joins the item's Ferro() entries, one per line, into the detail of the error. It does not
// return, so callers need no branch after it.
[[noreturn]] void ErroPreenchimento(const char* mensagem, const TClasseBase& item) {
  std::string detalhe;
  for (const auto& e : item.Ferro()) detalhe += e + "\n";
  throw qv::core::AppError(mensagem, detalhe);
}

// The items of class `objetoitem` of `lista` that belong to the grid with key `grade`.
template <class F>
void DaGrade(const TListaObjetos& lista, std::string_view objetoitem, const Variant& grade, F&& f) {
  // The two defaults differ on purpose of the comparison: a grid without a key counts as 0 and a
  // row without a grid as -1, so two missing keys never match each other.
  const auto chave = grade.TryInt64().value_or(0);
  for (const auto& o : lista)
    if (o && (objetoitem.empty() || o->NomeClasse() == objetoitem) &&
        o->GetCampo("CODPRODUTOGRADE").TryInt64().value_or(-1) == chave)
      f(o);
}

}  // namespace produto_detail

using namespace produto_detail;

// ---------------------------------------------------------------- TProduto

TProduto::TProduto() : TClasseBase("TProduto") {
  SetpCampoLigacaoMaster("CODIGO");
  SetpCampoLigacaoItens("CODPRODUTO");
}

bool TProduto::Read(std::string_view v1, std::string_view v2, std::string_view v3) {
  // Dropped first, so that an error stored by an earlier read cannot be raised by this one.
  erroLeitura_ = nullptr;
  const bool achou = TClasseBase::Read(v1, v2, v3);
  // The exchange empties the member before the throw, so the record does not keep the exception
  // after handing it on.
  if (erroLeitura_) std::rethrow_exception(std::exchange(erroLeitura_, nullptr));
  return achou;
}

// With the sub-classes switched off, as in the quick price update, this returns before the lists
// are touched: they keep what they held.
void TProduto::DepoisDoRead() {
  TClasseBase::DepoisDoRead();
  if (!CarregaSubClasses()) return;
  // The positions matter: the numbers in `filhas` index this array, so a list inserted in the
  // middle shifts every number after it. The last four are filled by name further down.
  TListaObjetos* todas[] = {&ListaEstoque,
                            &ListaDadosPromocionais,
                            &ListaDadosFcp,
                            &ListaDadosComplementos,
                            &ListaDadosInsumos,
                            &ListaDadosProdutoSetor,
                            &ListaDadosProdutoTabelaNutricional,
                            &ListaDadosProdutoVendaOnline,
                            &ListaDadosProdutoImagem,
                            &ListaDadosProdutoPrecoItem,
                            &ListaDadosGrade,
                            &ListaDadosGradeItem,
                            &ListaDadosGradeEstoque,
                            &ListaDadosGrupoComplementos};
  for (auto* l : todas) l->clear();
  try {
    const Variant codigo = GetCampo("CODIGO");
    {
      // The readers hold the queued selects' targets until the batch is answered.
      std::vector<std::unique_ptr<TClasseBase>> leitores;
      // Starts the read of one child class by product key. The reader goes into `leitores`, not a
      // local, because it has to outlive this call.
      auto le = [&](std::string_view classe, const Variant& valor, TListaObjetos& lista) {
        lista.clear();
        auto& l = leitores.emplace_back(qv::core::TRegistroClasses::CriaOuGenerica(classe));
        l->SetFiltro("CODPRODUTO", qv::core::tcIgual, valor, {}, true);
        l->BDToList(lista);
      };
      static constexpr std::array<std::pair<const char*, std::size_t>, 10> filhas{{{"TEstoque", 0},
                                                                                   {"TProdutoPrecoPromocional", 1},
                                                                                   {"TProdutoFCP", 2},
                                                                                   {"TProdutoComplemento", 3},
                                                                                   {"TProdutoInsumo", 4},
                                                                                   {"TProdutoSetor", 5},
                                                                                   {"TProdutoTabelaNutricional", 6},
                                                                                   {"TProdutoVendaOnline", 7},
                                                                                   {"TProdutoImagem", 8},
                                                                                   {"TProdutoPrecoItem", 9}}};
      // The selects are only queued inside the lambda, and their lists are filled once the batch
      // has been answered. Anything that depends on a list just read, such as the grids' keys,
      // must therefore wait until this call returns.
      qv::core::EmUmPedido([&] {
        for (const auto& [classe, i] : filhas) le(classe, codigo, *todas[i]);
        // Only a product marked "S" in GRADE asks for its grids; for the others the list stays
        // empty and the second stage below is skipped.
        if (GetCampo("GRADE").AsString() == "S") le("TProdutoGrade", codigo, ListaDadosGrade);
      });
    }
    // Grid items and stock are tied to the grid, not to the product, so they need the grid keys
    // first. One select per class covers all grids: with grids 5 and 9 the filter is
    // CODPRODUTOGRADE in "( 5 , 9 )".
    if (!ListaDadosGrade.empty()) {
      const std::string chaves = ListaChaves(ListaDadosGrade);
      for (auto [classe, lista] : {std::pair{"TProdutoGradeItem", &ListaDadosGradeItem},
                                   std::pair{"TEstoqueGrade", &ListaDadosGradeEstoque}}) {
        auto leitor = qv::core::TRegistroClasses::CriaOuGenerica(classe);
        leitor->SetFiltro("CODPRODUTOGRADE", qv::core::tcIn, Variant(chaves), {}, true);
        leitor->BDToList(*lista);
      }
    }
    auto grupos = qv::core::TRegistroClasses::CriaOuGenerica("TGrupoComplemento");
    grupos->SetFiltro("CODPRODUTO", qv::core::tcIgual, codigo, {}, true);
    grupos->BDToList(ListaDadosGrupoComplementos);
  } catch (...) {
    // One failed select empties all the lists, including those already filled, and the error is
    // stored for Read to raise.
    for (auto* l : todas) l->clear();
    erroLeitura_ = std::current_exception();
  }
}

void TProduto::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  SetCampo("DATACADASTRO", Variant(qv::data::Date::Hoje()));
  // Without a session CODUSUARIO is left as it is.
  if (const auto* s = qv::core::Sessao()) SetCampo("CODUSUARIO", Variant(s->IDUsuario()));
}

void TProduto::AntesDeAtualizar() {
  TClasseBase::AntesDeAtualizar();
  // A product read at 10.00 and saved at 12.00 keeps 10.00 here. If it is read again and saved
  // with the price untouched, the field becomes 12.00.
  SetCampo("VALORVENDAANTERIOR", GetCampoOld("PRECO"));
}

// Appends, so one call per child class gathers all the old rows in the same list; the class name
// separates them again in preencheItens.
void TProduto::preencheItensOld(std::string_view objetoitem, qv::data::DataSet& cds) {
  for (auto& o : ObjetosDasLinhas(objetoitem, cds, true)) ItensOldProduto.push_back(std::move(o));
}

void TProduto::preencheItensOldGrade(qv::data::DataSet& cds, const std::vector<TListaObjetos>& listas) {
  for (auto& o : ObjetosDasLinhas("TProdutoGrade", cds, true)) {
    // The grid picks its rows before the object is moved into the list, since `o` is empty after
    // the move. A row that is not a TProdutoGrade is still kept, just without sub-items.
    if (auto* grade = dynamic_cast<TProdutoGrade*>(o.get()))
      for (const auto& lista : listas) grade->preencheItensOldGrade(lista);
    ItensOldProduto.push_back(std::move(o));
  }
}

void TProduto::preencheItens(std::string_view objetoitem, qv::data::DataSet& cds) {
  // Only old rows whose class name equals `objetoitem` are handed over, so each child class is
  // matched against its own earlier rows.
  for (const auto& old : ItensOldProduto)
    if (old && old->NomeClasse() == objetoitem) AddItemOld(old);
  const bool comChave = ProdutoComChave(*this);
  const auto* s = qv::core::Sessao();
  for (auto& item : ObjetosDasLinhas(objetoitem, cds)) {
    if (comChave) item->SetCampo("CODPRODUTO", GetCampo("CODIGO"));
    // Classes that have CODEMPRESA get the logged company, whatever the row carried.
    if (s && item->CampoExiste("CODEMPRESA")) item->SetCampo("CODEMPRESA", Variant(s->IDEmpresa()));
    // Checked after the product key and the company are set, so the validation sees the item with
    // both in place.
    if (!item->Valida()) ErroPreenchimento("Erro no preenchimento do produto", *item);
    AddItem(std::move(item));
  }
}

void TProduto::preencheItensGrade(std::string_view objetoitem, qv::data::DataSet& cds,
                                  const std::vector<TListaObjetos>& listas) {
  for (const auto& old : ItensOldProduto)
    if (old && old->NomeClasse() == objetoitem) AddItemOld(old);
  const bool comChave = ProdutoComChave(*this);
  for (auto& item : ObjetosDasLinhas(objetoitem, cds)) {
    if (comChave) item->SetCampo("CODPRODUTO", GetCampo("CODIGO"));
    // The TProdutoGrade constructor sets no link fields, so each grid is told here that its own
    // items point to its CODIGO through CODPRODUTOGRADE.
    item->SetpCampoLigacaoMaster("CODIGO");
    item->SetpCampoLigacaoItens("CODPRODUTOGRADE");
    if (auto* grade = dynamic_cast<TProdutoGrade*>(item.get()))
      for (const auto& lista : listas) {
        if (lista.empty() || !lista.front()) continue;
        // The first element speaks for the whole list, so a list must hold a single class;
        // elements of another class would be filtered out later by DaGrade.
        const std::string& classe = lista.front()->NomeClasse();
        if (classe == "TProdutoGradeItem") grade->preencheItensGradeItem(classe, ItensOldProduto, lista);
        else if (classe == "TEstoqueGrade") grade->preencheItensGradeEstoque(classe, ItensOldProduto, lista);
      }
    if (!item->Valida()) ErroPreenchimento("Erro no preenchimento do Produto", *item);
    AddItem(std::move(item));
  }
}

// ---------------------------------------------------------------- TProdutoGrade

TProdutoGrade::TProdutoGrade() : TClasseBase("TProdutoGrade") {}

// Other classes and other grids' rows are passed over. The object is not cloned: the same one sits
// in both lists.
void TProdutoGrade::preencheItensOldGrade(const TListaObjetos& lista) {
  for (const auto& o : lista)
    if (o && (o->NomeClasse() == "TProdutoGradeItem" || o->NomeClasse() == "TEstoqueGrade") &&
        o->GetCampo("CODPRODUTOGRADE").TryInt64().value_or(-1) == GetCampo("CODIGO").TryInt64().value_or(0))
      ItensOldGrade.push_back(o);
}

void TProdutoGrade::preencheItensGradeItem(std::string_view objetoitem, const TListaObjetos& gradesOld,
                                           const TListaObjetos& novos) {
  const Variant chave = GetCampo("CODIGO");
  // `gradesOld` is the product's whole ItensOldProduto, so the cast skips the rows that are not
  // grids. For the grid with key 9, the rows collected by old grid 5 carry 5 and drop out in
  // DaGrade, while those carrying 9 become old items.
  for (const auto& g : gradesOld)
    if (auto* grade = dynamic_cast<TProdutoGrade*>(g.get()))
      DaGrade(grade->ItensOldGrade, objetoitem, chave, [this](const auto& o) { AddItemOld(o); });
  DaGrade(novos, objetoitem, chave, [this](const auto& o) { AddItem(o); });
}

void TProdutoGrade::preencheItensGradeEstoque(std::string_view objetoitem, const TListaObjetos& gradesOld,
                                              const TListaObjetos& novos) {
  // The steps are the same for stock; only the class name in `objetoitem` makes the difference.
  preencheItensGradeItem(objetoitem, gradesOld, novos);
}

// ---------------------------------------------------------------- TGrupoComplemento

TGrupoComplemento::TGrupoComplemento() : TClasseBase("TGrupoComplemento") {}

std::int64_t TGrupoComplemento::RodaGenerator() {
  return ChaveNova();
}

// ---------------------------------------------------------------- TProdutoImagem

TProdutoImagem::TProdutoImagem() : TClasseBase("TProdutoImagem") {}

void TProdutoImagem::DepoisDeApagar() {
  TClasseBase::DepoisDeApagar();
  const std::string url = GetCampo("URL").AsString();
  if (url.empty()) return;
  // The address is captured by value because the deletion may run after the commit, when this
  // record may already be gone.
  auto exclui = [url] {
    qv::core::TS3 s3;
    s3.Excluir(s3.Chave(url));
  };
  // The row's deletion may still be rolled back: the file goes only once it is committed.
  if (auto* dao = qv::core::TDAOConexao::Instancia()) dao->AposComite(std::move(exclui));
  else exclui();
}

// ---------------------------------------------------------------- TProdutoPreco

TProdutoPreco::TProdutoPreco() : TClasseBase("TProdutoPreco") {
  SetpCampoLigacaoMaster("CODIGO");
  SetpCampoLigacaoItens("CODIGOPRODUTOPRECO");
}

void TProdutoPreco::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  // USUARIO is filled only when the session has a company; otherwise the field is left alone.
  if (const auto* s = qv::core::Sessao(); s && s->IDEmpresa() > 0) SetCampo("USUARIO", Variant(s->IDUsuario()));
}

void TProdutoPreco::DepoisDoRead() {
  TClasseBase::DepoisDoRead();
  // Emptied first, so a second read does not add to the rows of the first. The rows are read
  // whatever CarregaSubClasses says, and a failure leaves this hook as an exception instead of
  // being stored as in TProduto.
  ListaProdutoPrecoItem.clear();
  TClasseBase itens("TProdutoPrecoItem");
  itens.SetFiltro("CODIGOPRODUTOPRECO", qv::core::tcIgual, GetCampo("CODIGO"), {}, true);
  itens.BDToList(ListaProdutoPrecoItem);
}

void RegistraClassesProdutos() {
  using qv::core::TRegistroClasses;
  // The names are the same texts DepoisDoRead passes to CriaOuGenerica, such as
  // "TGrupoComplemento", so a class renamed in one place must be renamed in the other.
  TRegistroClasses::Registra<TProduto>("TProduto");
  TRegistroClasses::Registra<TProdutoGrade>("TProdutoGrade");
  TRegistroClasses::Registra<TGrupoComplemento>("TGrupoComplemento");
  TRegistroClasses::Registra<TProdutoImagem>("TProdutoImagem");
  TRegistroClasses::Registra<TProdutoPreco>("TProdutoPreco");
  TRegistroClasses::Registra<TGrupo>("TGrupo");
  TRegistroClasses::Registra<TSubGrupo>("TSubGrupo");
  TRegistroClasses::Registra<TProdutoTabelaNutricional>("TProdutoTabelaNutricional");
  // These two share one class and differ only by the name given to it. The lambda copies the
  // pointer, which stays valid after the loop because it points to a string literal.
  for (const char* classe : {"TMarca", "TFabricante"})
    TRegistroClasses::Registra(classe, [classe] { return std::make_unique<TClasseDaRede>(classe); });
}

}  // namespace qv::registers
