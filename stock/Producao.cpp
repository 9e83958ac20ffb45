/*
 * Saves productions with their product rows and the inputs under them, and moves stock as part of
 * the save. Inserting writes the rows and then moves stock; updating moves it when the status
 * differs from the loaded one, so producing and cancelling come down to setting STATUS and calling
 * Atualiza. The rows live in ListaProducaoProduto, which must be filled before a status change, or
 * the stock controls receive empty lists. Automatic productions for composites are built in memory
 * and take the same insert path. The last function registers the stock classes by name.
 */
#include "fiscal/nfe/registro/OrigemNFe.h"
#include "stock/Producao.h"

#include <cstdio>
#include <map>
#include <memory>

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/Filtro.h"
#include "core/data/GatewaySQL.h"
#include "core/data/Lote.h"
#include "core/data/ClasseDeCima.h"
#include "core/data/RegistroClasses.h"
#include "reports/PapeisConsulta.h"
#include "platform/data/Utf8.h"
#include "platform/text/Texto.h"
#include "stock/ContagemEstoque.h"
#include "stock/ControleEstoque.h"
#include "stock/ControleEstoqueLote.h"
#include "stock/ControleUsoConsumo.h"
#include "stock/DocumentoEstoque.h"
#include "stock/FechamentoEstoque.h"
#include "stock/PreContagem.h"
#include "platform/text/MascaraNumero.h"
#include "stock/OrigensNFeEstoque.h"

namespace qv::estoque {

using qv::core::TClasseBase;
using qv::core::tcIgual;
using qv::data::Date;

TProducao::TProducao() : TClasseBase("TProducao") {}

// The list is cleared first, so a second call does not double the rows. Inputs hang from the row's
// own key rather than the production's, which is why they take a query per row.
void TProducao::CarregaProdutos() {
  ListaProducaoProduto.clear();
  TClasseBase linhas("TProducaoProduto");
  linhas.SetFiltro("CODPRODUCAO", tcIgual, GetCampo("CODIGO"));
  for (auto& linha : linhas.BDToList()) {
    TClasseBase insumos("TProducaoProdutoItem");
    insumos.SetFiltro("CODIGOPRODUCAOPRODUTO", tcIgual, linha->GetCampo("CODIGO"));
    for (auto& i : insumos.BDToList()) linha->AddItem(i);
    ListaProducaoProduto.push_back(linha);
  }
}

void TProducao::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  // The key is drawn here when the caller gave none, since the rows written after the insert take
  // it as their CODPRODUCAO. If no key comes back, the field stays as it was.
  if (GetCampo("CODIGO").TryInt64().value_or(0) <= 0)
    if (const auto chave = PegaFaixaGenerator(1); !chave.empty() && chave.front() > 0) SetCampo("CODIGO", chave.front());
  // The number users read and search by is the company's next one, given by the database; never the key.
  if (GetCampo("CODIGOEXTERNO").TryInt64().value_or(0) <= 0) SetCampo("CODIGOEXTERNO", Variant::Null());
}

// The two names link a row to its inputs: the row's CODIGO goes into CODIGOPRODUCAOPRODUTO of its
// items, the field CarregaProdutos and ApagaProdutos search by.
void TProducao::InsereProdutos() {
  for (auto& linha : ListaProducaoProduto) {
    linha->SetCampo("CODPRODUCAO", GetCampo("CODIGO"));
    linha->Insere("CODIGO", "CODIGOPRODUCAOPRODUTO");
  }
}

// Works on what is stored under this key, whatever the list in memory holds. Inputs go first
// because they are found through a subselect on the product rows; with those gone, nothing would
// match and the inputs would be orphaned.
void TProducao::ApagaProdutos() {
  TClasseBase linha("TProducaoProduto"), insumo("TProducaoProdutoItem");
  const std::string producao = qv::core::SqlLiteral(GetCampo("CODIGO"), qv::data::TFieldType::ftInteger);
  const std::string linhas = "SELECT " + linha.CampoByName("CODIGO")->NomeBancoDados() + " FROM " +
                             linha.TabelaPropria() + " WHERE " + linha.CampoByName("CODPRODUCAO")->NomeBancoDados() +
                             " = " + producao;
  qv::core::GatewaySQL().Executa("DELETE FROM " + insumo.TabelaPropria() + " WHERE " +
                                     insumo.CampoByName("CODIGOPRODUCAOPRODUTO")->NomeBancoDados() + " IN (" + linhas +
                                     ")",
                                 "TProducaoProdutoItem");
  qv::core::GatewaySQL().Executa("DELETE FROM " + linha.TabelaPropria() + " WHERE " +
                                     linha.CampoByName("CODPRODUCAO")->NomeBancoDados() + " = " + producao,
                                 "TProducaoProduto");
}

void TProducao::DepoisDeInserir() {
  TClasseBase::DepoisDeInserir();
  InsereProdutos();
  MoveEstoque();
}

void TProducao::Estornar() {
  TClasseBase::Estornar();
  ApagaProdutos();
}

void TProducao::Atualiza(std::string_view CampoLigacaoMaster, std::string_view CampoLigacaoItens) {
  // The rows are replaced before the header's update runs its batch: both must go in one.
  if (!SubstituiProdutos) {
    TClasseBase::Atualiza(CampoLigacaoMaster, CampoLigacaoItens);
    return;
  }
  qv::core::NoLote(NomeClasse(), [&] { TClasseBase::Atualiza(CampoLigacaoMaster, CampoLigacaoItens); },
                   "Erro ao realizar a operação");
}

// A save that also changes the status leaves the stored rows alone even with SubstituiProdutos
// set, so replacing rows and authorising take two saves.
void TProducao::AntesDeAtualizar() {
  TClasseBase::AntesDeAtualizar();
  // Here rather than after the update: an edit that changes only rows leaves the header as it was, and
  // the update then writes nothing of its own. The server refuses to change the rows of a production no
  // longer waiting, so an edit that crossed a "Produzir" from another workstation rolls back rather than
  // leave stock moved by other rows.
  if (!SubstituiProdutos || GetCampo("STATUS").AsString() != GetCampoOld("STATUS").AsString()) return;
  ApagaProdutos();
  // The rows written again are new rows: a key is written once, so the server draws theirs anew.
  for (auto& linha : ListaProducaoProduto) {
    linha->SetCampo("CODIGO", Variant());
    for (const auto& insumo : linha->Itens())
      if (insumo) insumo->SetCampo("CODIGO", Variant());
  }
  InsereProdutos();
}

void TProducao::DepoisDeAtualizar() {
  TClasseBase::DepoisDeAtualizar();
  // Stock moves on the save that brings the status in, never again on later saves.
  if (GetCampo("STATUS").AsString() == GetCampoOld("STATUS").AsString()) return;
  MoveEstoque();
  // Costs of a production made by hand come from its saved rows when it is authorised.
  if (GetCampo("STATUS").AsString() != "A" || GetCampo("TIPODOCUMENTO").TryInt64().value_or(0) != 0) return;
  // NovaLinha gives automatic rows a CUSTOUNITARIO of 1.0, so letting their document types through
  // here would overwrite real product costs with 1.
  TClasseBase produto("TProduto");
  const auto* custo = produto.CampoByName("CUSTO");
  const auto* chave = produto.CampoByName("CODIGO");
  for (const auto& linha : ListaProducaoProduto)
    qv::core::GatewaySQL().Executa(
        "UPDATE " + produto.TabelaPropria() + " SET " + custo->NomeBancoDados() + " = " +
            qv::core::SqlLiteral(linha->GetCampo("CUSTOUNITARIO"), qv::data::TFieldType::ftFloat) + " WHERE " +
            chave->NomeBancoDados() + " = " +
            qv::core::SqlLiteral(linha->GetCampo("CODPRODUTO"), qv::data::TFieldType::ftInteger),
        "TProduto");
}

// The inputs of the rows are flattened into one list, and both controls get the same document. The
// status is not looked at here: an insert calls this in whatever status it is saved.
void TProducao::MoveEstoque() {
  TDocumentoClasse doc(*this);
  qv::core::TListaObjetos insumos;
  for (const auto& linha : ListaProducaoProduto)
    for (const auto& i : linha->Itens()) insumos.push_back(i);
  doc.ComLista(kProdutos, ListaProducaoProduto).ComLista(kInsumos, insumos);
  TControleEstoque::BaixaEstoque(Producao{doc});
  TControleEstoqueLote::BaixaEstoque(Producao{doc});
}

namespace {

struct LinhaComposicao {
  std::int64_t insumo;
  double quantidade;
};

// Goes one level down: an input that is itself a composite is answered as it is, not broken up.
// Quantities are per unit of `produto`.
std::vector<LinhaComposicao> Composicao(std::int64_t produto) {
  TClasseBase c("TProdutoInsumo");
  c.SetFiltro("CODPRODUTO", tcIgual, produto);
  std::vector<LinhaComposicao> r;
  for (const auto& l : c.BDToList())
    r.push_back({l->GetCampo("CODPRODUTOINSUMO").TryInt64().value_or(0), l->GetCampo("QUANTIDADE").TryDouble().value_or(0)});
  return r;
}

std::shared_ptr<TClasseBase> NovaLinha(std::int64_t produto, double quantidade, std::int64_t local) {
  auto l = std::make_shared<TClasseBase>("TProducaoProduto");
  l->SetCampo("CODPRODUTO", produto);
  l->SetCampo("QUANTIDADE", quantidade);
  l->SetCampo("CUSTOUNITARIO", 1.0);
  l->SetCampo("LOCALESTOQUE", local);
  return l;
}

std::shared_ptr<TClasseBase> Insumo(std::int64_t produto, double quantidade, double unitaria, std::int64_t local) {
  auto i = std::make_shared<TClasseBase>("TProducaoProdutoItem");
  i->SetCampo("CODPRODUTO", produto);
  i->SetCampo("QUANTIDADE", quantidade);
  i->SetCampo("QUANTIDADEUNITARIA", unitaria);
  i->SetCampo("LOCALESTOQUE", local);
  i->SetCampo("PERMITEALTERAR", "N");
  return i;
}

// An empty list saves nothing, so no production without rows is left behind. The rows must already
// be in the list, because Insere runs DepoisDeInserir, which stores them and calls MoveEstoque.
void Grava(TProducao& p, std::int64_t documento, int tipoDocumento, std::string_view status, std::string_view motivo) {
  if (p.ListaProducaoProduto.empty()) return;
  p.SetCampo("STATUS", status);
  p.SetCampo("DATACADASTRO", Date::Hoje());
  p.SetCampo("DATAAUTORIZACAO", Date::Hoje());
  p.SetCampo("MOTIVO", motivo);
  p.SetCampo("NUMERODOCUMENTO", documento);
  p.SetCampo("TIPODOCUMENTO", tipoDocumento);
  p.Insere();
}

}  // namespace

// One production covers the whole list. For 3 of a composite made of 2 X, the row has quantity 3
// and X is consumed as 6 in total, 2 per unit. An entry without a composition still gets its row,
// with no inputs.
void TProducao::GeraProducaoAutomaticaSaida(const TListaProducaoAutomatica& lista, std::int64_t documento,
                                            int tipoDocumento, std::string_view status, std::string_view motivo) {
  TProducao p;
  for (const auto& e : lista) {
    auto linha = NovaLinha(e.Codigoproduto, e.quantidade, e.localestoque);
    for (const auto& c : Composicao(e.Codigoproduto))
      linha->AddItem(Insumo(c.insumo, c.quantidade * e.quantidade, c.quantidade, e.localestoque));
    p.ListaProducaoProduto.push_back(linha);
  }
  Grava(p, documento, tipoDocumento, status, motivo);
}

// The inputs become the products here. Taking in 2 composites of 3 X and 1 Y gives rows X 6 and Y
// 2. The 2 composites are consumed under X alone, since repeating them under Y would take them out
// of stock twice. An entry without a composition adds no row.
void TProducao::GeraProducaoAutomaticaEntrada(const TListaProducaoAutomatica& lista, std::int64_t documento,
                                              int tipoDocumento, std::string_view status, std::string_view motivo) {
  TProducao p;
  for (const auto& e : lista) {
    bool consumido = false;
    for (const auto& c : Composicao(e.Codigoproduto)) {
      auto linha = NovaLinha(c.insumo, c.quantidade * e.quantidade, e.localestoque);
      if (!consumido) linha->AddItem(Insumo(e.Codigoproduto, e.quantidade, 1, e.localestoque));
      consumido = true;
      p.ListaProducaoProduto.push_back(linha);
    }
  }
  Grava(p, documento, tipoDocumento, status, motivo);
}

// Each match is read again as a TProducao, because the plain record from the search lacks the
// hooks that move stock, and its status is checked anew in case it changed in between.
void TProducao::ExtornaProducaoAutomatica(std::int64_t documento, int tipoDocumento, std::string_view motivo) {
  TClasseBase busca("TProducao");
  busca.SetFiltro("NUMERODOCUMENTO", tcIgual, documento);
  busca.SetFiltro("TIPODOCUMENTO", tcIgual, tipoDocumento);
  busca.SetFiltro("STATUS", tcIgual, "A");
  for (const auto& achada : busca.BDToList()) {
    TProducao p;
    if (!p.Read(achada->GetCampo("CODIGO").AsString()) || p.GetCampo("STATUS").AsString() != "A") continue;
    p.CarregaProdutos();
    p.SetCampo("STATUS", "C");
    p.SetCampo("MOTIVO", motivo);
    p.SetCampo("DATACANCELAMENTO", Date::Hoje());
    p.Atualiza();
  }
}

std::string TProducao::ValidaStatus(std::string_view status) {
  const std::string s = qv::text::Maiusculas(status);
  if (s == "C") return "Esta produção está Cancelada, não é possível realizar alterações.";
  if (s == "A") return "Esta produção está Autorizado, não é possível realizar alterações. ";
  return {};
}

std::string TProducao::VerificaEstoqueInsumos(const TProducao& producao) {
  // Keeps the first row of each input, in row order, for its location and name, since the map
  // sorts by key and holds totals alone. The pointers stay good while `producao` keeps its rows.
  std::vector<const TClasseBase*> primeiros;
  std::map<std::int64_t, double> necessario;
  for (const auto& linha : producao.ListaProducaoProduto)
    for (const auto& i : linha->Itens()) {
      const auto produto = i->GetCampo("CODPRODUTO").TryInt64().value_or(0);
      if (!necessario.contains(produto)) primeiros.push_back(i.get());
      // Needs are summed before comparing: rows of 3 and 4 with 5 in stock would pass one by one
      // but fall short at 7.
      necessario[produto] += i->GetCampo("QUANTIDADE").TryDouble().value_or(0);
    }
  std::string faltas;
  for (const auto* i : primeiros) {
    const auto produto = i->GetCampo("CODPRODUTO").TryInt64().value_or(0);
    TClasseBase saldo("TEstoque");
    saldo.SetFiltro("CODPRODUTO", tcIgual, produto);
    saldo.SetFiltro("CODLOCALESTOQUE", tcIgual, i->GetCampo("LOCALESTOQUE"));
    double existente = 0;
    // An input with no balance record counts as 0, and a balance equal to the need is enough.
    for (const auto& s : saldo.BDToList()) existente += s->GetCampo("QUANTIDADE").TryDouble().value_or(0);
    if (existente >= necessario[produto]) continue;
    const std::string quantidade = qv::text::NumeroMascara(necessario[produto], "0.00");
    faltas += "\r\nCod: " + std::to_string(produto) + " - " + i->GetCampo("NOMEPRODUTO").AsString() +
              " Quantidade: " + quantidade;
  }
  return faltas;
}

namespace {

// The production read afresh with its rows, or nullptr when it is gone.
std::unique_ptr<TProducao> Recente(std::int64_t codigo) {
  auto p = std::make_unique<TProducao>();
  if (!p->Read(std::to_string(codigo)) || p->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) return nullptr;
  p->CarregaProdutos();
  return p;
}

}  // namespace

// A status refusal throws, while a missing production or an unconfirmed shortage answers false
// with nothing written. `confirmaFaltas` is called when something is short and must then hold a
// callable. The fresh read judges the stored status, not the one a window still shows.
bool TProducao::Produzir(std::int64_t codigo, const std::function<bool(const std::string&)>& confirmaFaltas) {
  auto p = Recente(codigo);
  if (!p) return false;
  if (const auto recusa = ValidaStatus(p->GetCampo("STATUS").AsString()); !recusa.empty())
    throw qv::core::AppError(recusa);
  if (const auto faltas = VerificaEstoqueInsumos(*p); !faltas.empty() && !confirmaFaltas(faltas)) return false;
  p->SetCampo("DATAAUTORIZACAO", Date::Hoje());
  p->SetCampo("STATUS", "A");
  // The table refuses a second authorisation of the same production; the batch rolls back then.
  p->Atualiza();
  return true;
}

// Measured after trimming, so padding cannot reach the minimum; 15 and 120 themselves are
// accepted.
std::string TProducao::RecusaJustificativa(std::string_view justificativa) {
  const auto tamanho = qv::data::utf8::Length(qv::text::Apara(justificativa));
  if (tamanho < 15) return "É preciso ter o mínimo de 15 caracteres na mensagem para efetuar o cancelamento";
  if (tamanho > 120) return "É preciso ter o máximo de 120 caracteres na mensagem para efetuar o cancelamento";
  return {};
}

// A bad justification throws before anything is read; a production that is gone or not in "A"
// answers false. The change to "C" is what makes the update call MoveEstoque.
bool TProducao::Cancelar(std::int64_t codigo, std::string_view justificativa) {
  if (const auto recusa = RecusaJustificativa(justificativa); !recusa.empty()) throw qv::core::AppError(recusa);
  auto p = Recente(codigo);
  if (!p || p->GetCampo("STATUS").AsString() != "A") return false;
  p->SetCampo("DATACANCELAMENTO", Date::Hoje());
  p->SetCampo("MOTIVO", std::string(qv::text::Apara(justificativa)));
  p->SetCampo("STATUS", "C");
  p->Atualiza();
  return true;
}

// 6 of an input for 3 produced gives 2 per unit. A row quantity of 0 keeps `atual` instead of
// dividing, and an input quantity of 0 answers 1.
double TProducao::QuantidadeUnitaria(double quantidadeInsumo, double quantidadeLinha, double atual) {
  if (quantidadeLinha == 0) return atual;
  const double unitaria = quantidadeInsumo / quantidadeLinha;
  return unitaria == 0 ? 1 : unitaria;
}

// Inputs costing 10 over 4 units give 2.5 before rounding; with a row quantity of 0 the current
// cost stays.
double TProducao::CustoLinha(double custoTotalInsumos, double quantidadeLinha, double atual) {
  if (quantidadeLinha == 0) return atual;
  return qv::core::API::Arredonda(custoTotalInsumos / quantidadeLinha);
}

// Classes with behaviour of their own are registered under their types, and the origin functions
// are called just for the registration they do. The names in the loop become plain records, unless
// already registered, so an earlier registration is not replaced.
void RegistraClassesEstoque() {
  using qv::core::TRegistroClasses;
  TRegistroClasses::Registra<TProducao>("TProducao");
  TRegistroClasses::Registra<TContagemEstoque>("TContagemEstoque");
  OrigemNFeProdutoPerda();
  OrigemNFeProdutoDevolucao();
  OrigemNFeContagemEstoque();
  TRegistroClasses::Registra<TPreContagem>("TPreContagem");
  TRegistroClasses::Registra<TControleUsoConsumo>("TControleUsoConsumo");
  TRegistroClasses::Registra<TFechamentoEstoque>("TFechamentoEstoque");
  qv::core::TClasseDeCima<qv::reports::PapelFechamentoEstoque>::Instala<TFechamentoEstoque>();
  // The product's stock per location and per grade (TEstoque, TEstoqueGrade) are not claimed here:
  // the product register, a room below, reads and writes them as the product's own lists.
  for (const char* nome : {"TEstoqueMovimento", "TEstoqueMovimentoLote", "TEstoqueMovimentoRemessa",
                           "TEstoqueMovimentoReserva", "TEstoqueMovimentoUsoConsumo", "TEstoqueLote", "TEstoqueRemessa",
                           "TEstoqueReserva", "TEstoqueUsoConsumo",
                           "TProducaoProduto", "TProducaoProdutoItem", "TControleUsoConsumoProduto",
                           "TContagemEstoqueItem", "TFechamentoEstoqueItem", "TFechamentoInventarioItem",
                           "TPreContagemItem"}) {
    if (TRegistroClasses::Registrada(nome)) continue;
    const std::string classe(nome);
    // The lambda keeps its own copy of the name, since it can run after the loop's variables are
    // gone.
    TRegistroClasses::Registra(classe, [classe] { return std::make_unique<TClasseBase>(classe); });
  }
}

}  // namespace qv::estoque
