// The product window's tab "Grade": the variants of a product sold in combinations of registered
// grids (size, colour...), each with its price, reference, active flag and stock per location,
// generated as every combination of one item of each ticked grid and saved with the product.
#include "registers/janelas/Form_Cadastro_Produto.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <map>

#include "core/base/Erros.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/net/Sessao.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "registers/Pessoa.h"
#include "registers/Produto.h"
#include "registers/ProdutoRegras.h"
#include "registers/janelas/JanelasCadastro.h"
#include "reports/Consulta.h"

namespace qv::registers {

using qv::core::Variant;
using qv::data::DataSet;
namespace gui = qv::core::gui;

namespace {

// Keeps a product's variants in three linked datasets: cdsProduto_Grade holds the variants,
// cdsProduto_GradeItem the grid items each is made of, and cdsProduto_GradeEstoque its stock per
// location. The last two point to a variant through CODPRODUTOGRADE. GeraGrade creates the rows
// from the ticked grids and ExcluiGrades removes them. FiltraEstoqueGrade limits the stock dataset
// to the current variant, and much of the code relies on it being called after the variant
// changes. ListaGradeItem and ListaEstoqueGrade hand the rows over for saving.
std::int64_t Chave(const DataSet& ds, const char* campo) {
  const auto& f = ds.FieldByName(campo);
  // Null and anything that is no integer become 0, so callers can compare keys as plain numbers.
  return f.IsNull() ? 0 : f.Value().TryInt64().value_or(0);
}

// Joins the trimmed texts with one blank; the result is trimmed too.
std::string Junta(const std::vector<std::string>& partes) {
  std::string r;
  for (const auto& p : partes) {
    const std::string a(qv::text::Apara(p));
    r += (r.empty() ? "" : " ") + a;
  }
  return std::string(qv::text::Apara(r));
}

// A text cut to the field's size: a long combination is stored as far as it fits, and the repeat
// check compares what is stored.
std::string Cabe(const DataSet& ds, const char* campo, std::string texto) {
  const int tamanho = ds.FieldByName(campo).Size();
  // A size of 0 or less means the field sets no limit.
  if (tamanho <= 0) return texto;
  int pontos = 0;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    // Counts characters, not bytes: in UTF-8 the second and later bytes of a character have the
    // form 10xxxxxx and are skipped.
    if ((static_cast<unsigned char>(texto[i]) & 0xC0) == 0x80) continue;
    if (++pontos > tamanho) {
      // Cuts where the first character too many begins, so no character is split. With size 3,
      // "Maçã" becomes "Maç", which is four bytes. The trim removes a blank left at the cut: "Azul
      // M" at size 5 gives "Azul".
      texto.resize(i);
      return std::string(qv::text::Apara(texto));
    }
  }
  return texto;
}

}  // namespace

void TForm_Cadastro_Produto::CriaGrade() {
  const std::pair<const char*, DataSet*> listas[] = {{"TProdutoGrade", &cdsProduto_Grade},
                                                     {"TProdutoGradeItem", &cdsProduto_GradeItem},
                                                     {"TEstoqueGrade", &cdsProduto_GradeEstoque}};
  for (const auto& [classe, ds] : listas) {
    // Each dataset takes its fields from the registered class, and they must exist before it is
    // opened and before the labels below are set.
    qv::core::TRegistroClasses::CriaOuGenerica(classe)->CriaCamposCDS(*ds, true);
    if (!ds->Active()) ds->CreateDataSet();
  }
  auto rotulo = [](DataSet& ds, const char* campo, const char* texto) {
    ds.FieldByName(campo).DisplayLabel = texto;
  };
  rotulo(cdsProduto_Grade, "ATIVO", "Ativo");
  rotulo(cdsProduto_Grade, "DESCRICAO", "Sigla");
  rotulo(cdsProduto_Grade, "DESCRICAOGRADE", "Descrição");
  rotulo(cdsProduto_Grade, "CUSTO", "Custo");
  rotulo(cdsProduto_Grade, "PRECO", "Preço");
  rotulo(cdsProduto_Grade, "REFERENCIA", "Referência");
  rotulo(cdsProduto_Grade, "QUANTIDADE", "Qtd Total");
  rotulo(cdsProduto_GradeEstoque, "NOMELOCALESTOQUE", "Local Estoque");
  rotulo(cdsProduto_GradeEstoque, "QUANTIDADE", "Quantidade");
  cdsProduto_Grade.FieldByName("CUSTO").Currency = true;
  cdsProduto_Grade.FieldByName("PRECO").Currency = true;

  tsGrade = new QWidget;
  tsGrade->setObjectName(QStringLiteral("tsGrade"));
  const int indice = pcDadosProduto->addTab(tsGrade, QStringLiteral("Grade"));
  // The tab starts hidden; ExibeAbaGrade shows it for products whose GRADE field is "S".
  pcDadosProduto->setTabVisible(indice, false);
  auto* v = new QVBoxLayout(tsGrade);
  auto* botoes = new QHBoxLayout;
  auto* adicionar = janelas::Botao(tsGrade, botoes, "btnAdicionarGrade", "Adicionar");
  auto* excluir = janelas::Botao(tsGrade, botoes, "btnExcluirGrade", "Excluir Todos");
  auto* gerar = janelas::Botao(tsGrade, botoes, "bnGerarGrade", "Gerar");
  auto* cancelar = janelas::Botao(tsGrade, botoes, "bnCancelarGrade", "Cancelar");
  botoes->addStretch(1);
  v->addLayout(botoes);

  gbTiposGrade = new QGroupBox(QStringLiteral("Tipos"), tsGrade);
  gbTiposGrade->setObjectName(QStringLiteral("gbTiposGrade"));
  auto* t = new QVBoxLayout(gbTiposGrade);
  cklistBoxGrade = new QListWidget(gbTiposGrade);
  cklistBoxGrade->setObjectName(QStringLiteral("cklistBoxGrade"));
  cklistBoxGrade->setFlow(QListView::LeftToRight);
  cklistBoxGrade->setWrapping(true);
  cklistBoxGrade->setResizeMode(QListView::Adjust);
  cklistBoxGrade->setGridSize(QSize(200, 24));
  t->addWidget(cklistBoxGrade);
  v->addWidget(gbTiposGrade);

  auto* variantes = new QTableView(tsGrade);
  variantes->setObjectName(QStringLiteral("cxGridGrade"));
  modeloGrade_ = std::make_unique<gui::DataSetTableModel>(cdsProduto_Grade);
  modeloGrade_->SetColunas({"ATIVO", "DESCRICAO", "DESCRICAOGRADE", "CUSTO", "PRECO", "REFERENCIA", "QUANTIDADE"});
  // Cost and total quantity are not among the editable columns: the total is worked out by
  // CalculaQuantidadeTotalGrade from the stock rows.
  modeloGrade_->SetCamposEditaveis({"ATIVO", "PRECO", "REFERENCIA"});
  variantes->setModel(modeloGrade_.get());
  gui::LigaGrid(variantes, modeloGrade_.get());
  variantes->horizontalHeader()->setStretchLastSection(true);
  v->addWidget(variantes, 2);

  auto* baixo = new QHBoxLayout;
  auto* detalhe = new QVBoxLayout;
  detalhe->addWidget(new QLabel(QStringLiteral("Estoque Grade Detalhado"), tsGrade));
  auto* estoqueGrade = new QTableView(tsGrade);
  estoqueGrade->setObjectName(QStringLiteral("cxGrid3"));
  modeloEstoqueGrade_ = std::make_unique<gui::DataSetTableModel>(cdsProduto_GradeEstoque);
  modeloEstoqueGrade_->SetColunas({"NOMELOCALESTOQUE", "QUANTIDADE"});
  modeloEstoqueGrade_->SetCamposEditaveis({"QUANTIDADE"});
  estoqueGrade->setModel(modeloEstoqueGrade_.get());
  gui::LigaGrid(estoqueGrade, modeloEstoqueGrade_.get());
  estoqueGrade->horizontalHeader()->setStretchLastSection(true);
  detalhe->addWidget(estoqueGrade);
  baixo->addLayout(detalhe, 1);
  auto* gbEstoque = new QGroupBox(QStringLiteral("Estoque Produto"), tsGrade);
  auto* e = new QVBoxLayout(gbEstoque);
  auto* estoqueProduto = new QTableView(gbEstoque);
  estoqueProduto->setObjectName(QStringLiteral("grEstoqueProdutoGrade"));
  // Shows the product's own stock beside the variants' stock. It is the same cdsEstoque whose
  // cursor the loops below move.
  modeloEstoqueProdutoGrade_ = std::make_unique<gui::DataSetTableModel>(cdsEstoque);
  modeloEstoqueProdutoGrade_->SetColunas({"DESCRICAO", "FISCAL"});
  estoqueProduto->setModel(modeloEstoqueProdutoGrade_.get());
  estoqueProduto->horizontalHeader()->setStretchLastSection(true);
  e->addWidget(estoqueProduto);
  baixo->addWidget(gbEstoque, 1);
  v->addLayout(baixo, 1);

  gbTiposGrade->setVisible(false);
  // Comes after the buttons and the variants grid exist, because it looks them up by name, and
  // after the box is hidden, because it reads that state.
  AtualizaBotoesGrade();

  connect(adicionar, &QPushButton::clicked, this, [this] {
    gbTiposGrade->setVisible(true);
    AtualizaBotoesGrade();
  });
  connect(cancelar, &QPushButton::clicked, this, [this] {
    gbTiposGrade->setVisible(false);
    AtualizaBotoesGrade();
  });
  connect(gerar, &QPushButton::clicked, this, [this] {
    qv::ui::guarded([this] { GeraGrade(); });
    // The box closes whatever the outcome, including when no grid was ticked and GeraGrade
    // returned early.
    gbTiposGrade->setVisible(false);
    AtualizaBotoesGrade();
  });
  connect(excluir, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { ExcluiGrades(); }); });
  // Selecting another variant switches the stock grid to that variant's rows.
  connect(modeloGrade_.get(), &gui::DataSetTableModel::linhaAtualMudou, this, [this](int) { FiltraEstoqueGrade(); });
  // A change in the stock grid renews the total of the current variant.
  connect(modeloEstoqueGrade_.get(), &QAbstractItemModel::dataChanged, this,
          [this] { qv::ui::guarded([this] { CalculaQuantidadeTotalGrade(); }); });
}

void TForm_Cadastro_Produto::CarregaGrades() {
  cklistBoxGrade->clear();
  qv::reports::TConsulta q;
  DataSet grades;
  // Lists the grids of the session's network, all unticked at first; ExibeAbaGrade sets the ticks.
  q.ExecutaRelatorio(grades, q.ConverteClasseToSQL("SELECT TGrade.CODIGO AS CODIGO, TGrade.DESCRICAO AS DESCRICAO "
                                                   "FROM TGrade WHERE TGrade.REDE = " +
                                                   std::to_string(qv::core::SessaoAtiva().IDRede()) +
                                                   " ORDER BY TGrade.CODIGO "));
  if (!grades.Active()) return;
  for (grades.First(); !grades.Eof(); grades.Next()) {
    auto* item = new QListWidgetItem(QString::fromStdString(grades.FieldByName("DESCRICAO").AsString()), cklistBoxGrade);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    // The grid's code travels with the list entry, since GeraGrade and ExibeAbaGrade identify
    // grids by code and not by the text shown.
    item->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(grades.FieldByName("CODIGO").AsInteger()));
  }
}

void TForm_Cadastro_Produto::AtualizaBotoesGrade() {
  // isHidden tells whether the box itself was hidden. isVisible would also be false while the tab
  // or the window is not on screen, and the wrong buttons would then be chosen.
  const bool tipos = !gbTiposGrade->isHidden();
  janelas::MostraBotoes(this, {"bnGerarGrade", "bnCancelarGrade"}, tipos);
  janelas::MostraBotoes(this, {"btnAdicionarGrade", "btnExcluirGrade"}, !tipos);
  findChild<QTableView*>(QStringLiteral("cxGridGrade"))->setEnabled(!tipos);
}

void TForm_Cadastro_Produto::ExibeAbaGrade() {
  const bool usa = cdsDados.Active() && !cdsDados.IsEmpty() && cdsDados.FieldByName("GRADE").AsString() == "S";
  pcDadosProduto->setTabVisible(pcDadosProduto->indexOf(tsGrade), usa);
  if (!usa) return;
  // The list is read once and then reused. If the query brought nothing, the next call tries
  // again.
  if (cklistBoxGrade->count() == 0) CarregaGrades();
  for (int i = 0; i < cklistBoxGrade->count(); ++i) {
    auto* item = cklistBoxGrade->item(i);
    const Variant grade(static_cast<std::int64_t>(item->data(Qt::UserRole).toLongLong()));
    bool usada = false;
    // A grid is ticked when at least one item row carries its code. The search stops at the first
    // hit and leaves the cursor of cdsProduto_GradeItem wherever it ended.
    for (cdsProduto_GradeItem.First(); !cdsProduto_GradeItem.Eof() && !usada; cdsProduto_GradeItem.Next())
      usada = Chave(cdsProduto_GradeItem, "CODGRADE") == grade.TryInt64().value_or(-1);
    item->setCheckState(usada ? Qt::Checked : Qt::Unchecked);
  }
}

void TForm_Cadastro_Produto::UsaGradeClicado() {
  if (!cdsDados.Active() || cdsDados.IsEmpty()) return;
  // A product that already has variants cannot stop using grids: the flag is put back to "S" and
  // the user is told why.
  if (cdsDados.FieldByName("GRADE").AsString() != "S" && !cdsProduto_Grade.IsEmpty()) {
    EditaDados();
    cdsDados.FieldByName("GRADE").SetAsString("S");
    gui::API::Mensagem("Produto possui grade", qv::core::TmAviso);
  }
  ExibeAbaGrade();
}

void TForm_Cadastro_Produto::FiltraEstoqueGrade() {
  // With no variant there is nothing to filter by, and the filter in force stays as it is.
  if (!cdsProduto_Grade.Active() || cdsProduto_Grade.IsEmpty()) return;
  // An open stock row belongs to the variant shown so far, so it is stored before the filter moves
  // to another one.
  if (janelas::EmEdicao(cdsProduto_GradeEstoque)) cdsProduto_GradeEstoque.Post();
  const std::int64_t grade = Chave(cdsProduto_Grade, "CODIGO");
  cdsProduto_GradeEstoque.SetFiltered(false);
  // The filter keeps a copy of the key. It does not follow the cursor of cdsProduto_Grade, so this
  // method must be called again after each move.
  cdsProduto_GradeEstoque.SetFilter([grade](const qv::data::Registro& r) {
    return r["CODPRODUTOGRADE"].TryInt64().value_or(0) == grade;
  });
  cdsProduto_GradeEstoque.SetFiltered(true);
}

void TForm_Cadastro_Produto::CompletaLocaisEstoqueGrade() {
  if (!cdsEstoque.Active() || cdsEstoque.IsEmpty()) return;
  // Gives every variant one stock row per location of the product. With two locations and a
  // variant that has a row for one of them, a single row with quantity 0 is added.
  for (cdsProduto_Grade.First(); !cdsProduto_Grade.Eof(); cdsProduto_Grade.Next()) {
    FiltraEstoqueGrade();
    const Variant grade = cdsProduto_Grade.FieldByName("CODIGO").Value();
    for (cdsEstoque.First(); !cdsEstoque.Eof(); cdsEstoque.Next()) {
      const Variant local = cdsEstoque.FieldByName("CODLOCALESTOQUE").Value();
      // The filter set above limits this search to the current variant, so a row of another
      // variant at the same location does not count.
      if (cdsProduto_GradeEstoque.Locate("CODLOCALESTOQUE", {local})) continue;
      NovoEstoqueGrade(grade, local);
    }
  }
  if (!cdsProduto_Grade.IsEmpty()) cdsProduto_Grade.First();
  if (!cdsEstoque.IsEmpty()) cdsEstoque.First();
  // After the loop the filter still points to the last variant, while the cursor is back on the
  // first.
  FiltraEstoqueGrade();
  if (auto* g = findChild<QTableView*>(QStringLiteral("cxGridGrade"))) g->resizeColumnsToContents();
}

void TForm_Cadastro_Produto::NovoEstoqueGrade(const Variant& grade, const Variant& local) {
  cdsProduto_GradeEstoque.Append();
  cdsProduto_GradeEstoque.FieldByName("CODLOCALESTOQUE").SetValue(local);
  // This search moves the cursor of cdsEstoque, on which the callers are looping. They pass the
  // location of their current row, so the cursor lands on that same row provided each location
  // appears once.
  if (cdsEstoque.Locate("CODLOCALESTOQUE", {local}))
    cdsProduto_GradeEstoque.FieldByName("NOMELOCALESTOQUE")
        .SetAsString(Cabe(cdsProduto_GradeEstoque, "NOMELOCALESTOQUE", cdsEstoque.FieldByName("DESCRICAO").AsString()));
  cdsProduto_GradeEstoque.FieldByName("CODPRODUTOGRADE").SetValue(grade);
  // Starts at 0 and without setting CODIGO; ListaEstoqueGrade uses the missing code to tell new
  // rows from stored ones.
  cdsProduto_GradeEstoque.FieldByName("QUANTIDADE").SetValue(Variant(0.0));
  cdsProduto_GradeEstoque.Post();
}

void TForm_Cadastro_Produto::CalculaQuantidadeTotalGrade() {
  // Writing the total can raise further change signals, and the flag stops a second run inside the
  // first.
  if (calculandoGrade_ || cdsProduto_Grade.IsEmpty()) return;
  calculandoGrade_ = true;
  // Clears the flag on every way out, exceptions included; if it stayed set, totals would no
  // longer be updated.
  struct Fim {
    bool& f;
    ~Fim() { f = false; }
  } fim{calculandoGrade_};
  // Also posts the stock row being typed, so the new quantity is part of the sum: 3 in one
  // location and 4.5 in another give 7.5.
  FiltraEstoqueGrade();
  const Variant soma = cdsProduto_GradeEstoque.Soma("QUANTIDADE");
  // The variant is left in edit state here; GeraGrade and ExcluiGrades post it before they begin.
  if (!janelas::EmEdicao(cdsProduto_Grade)) cdsProduto_Grade.Edit();
  cdsProduto_Grade.FieldByName("QUANTIDADE").SetValue(Variant(soma.TryDouble().value_or(0.0)));
}

void TForm_Cadastro_Produto::GeraGrade() {
  cdsProduto_Grade.DisableControls();
  cdsProduto_GradeItem.DisableControls();
  // Switches the controls back on at every return and also when an exception is thrown.
  struct Retoma {
    TForm_Cadastro_Produto* j;
    ~Retoma() {
      j->cdsProduto_GradeItem.EnableControls();
      j->cdsProduto_Grade.EnableControls();
    }
  } retoma{this};
  if (janelas::EmEdicao(cdsProduto_Grade)) cdsProduto_Grade.Post();
  // On a product being created the variants are generated anew. On a stored product the existing
  // ones stay, and only combinations not yet there are added.
  if (Incluindo) {
    cdsProduto_Grade.EmptyDataSet();
    cdsProduto_GradeItem.EmptyDataSet();
  }
  std::vector<std::int64_t> marcadas;
  for (int i = 0; i < cklistBoxGrade->count(); ++i)
    if (cklistBoxGrade->item(i)->checkState() == Qt::Checked)
      marcadas.push_back(cklistBoxGrade->item(i)->data(Qt::UserRole).toLongLong());
  if (marcadas.empty()) return;
  tempGrade.Close();
  qv::reports::TConsulta().ConsultaGradeItem(tempGrade, marcadas);
  if (!tempGrade.Active()) return;

  // One list of items per grid, in the order the query gives them.
  struct Item {
    std::int64_t codigo;
    std::string sigla;
  };
  std::vector<std::vector<Item>> grades;
  std::map<std::int64_t, std::string> descricoes;
  std::int64_t gradeAnterior = 0;
  for (tempGrade.First(); !tempGrade.Eof(); tempGrade.Next()) {
    const std::int64_t grade = Chave(tempGrade, "CODGRADE");
    const std::int64_t codigo = Chave(tempGrade, "CODIGO");
    // A new list starts when the grid code changes, so the rows of a grid must follow one another;
    // a grid split in two would be combined with itself.
    if (grades.empty() || grade != gradeAnterior) grades.emplace_back();
    gradeAnterior = grade;
    grades.back().push_back({codigo, tempGrade.FieldByName("SIGLA").AsString()});
    // emplace keeps the first description when an item code comes twice.
    descricoes.emplace(codigo, tempGrade.FieldByName("DESCRICAO").AsString());
  }
  // Two sizes and two colours give four combinations, such as "P" with "AZ".
  const auto combinacoes = produto_regras::GeraCombinacoesGrade(grades);
  if (combinacoes.empty()) return;
  // One code per combination is reserved in a single call, before repeats are known, so the code
  // of a skipped combination is not used.
  const auto chaves = TProdutoGrade().PegaFaixaGenerator(static_cast<int>(combinacoes.size()));
  // Checked before the loop, which takes chaves[i] without looking at the size.
  if (chaves.size() < combinacoes.size()) throw qv::core::AppError("Não foi possível reservar os códigos da grade.");

  std::string repetidas;
  for (std::size_t i = 0; i < combinacoes.size(); ++i) {
    const Variant chave(chaves[i]);
    std::vector<std::string> siglas, nomes;
    for (const auto& item : combinacoes[i]) {
      siglas.push_back(item.sigla);
      nomes.push_back(descricoes[item.codigo]);
    }
    // The short texts form the variant's identity and the long ones its description: items "P" and
    // "AZ" give "P AZ", and their descriptions might give "Pequeno Azul".
    const std::string descricao = Cabe(cdsProduto_Grade, "DESCRICAO", Junta(siglas));
    const std::string descricaoGrade = Cabe(cdsProduto_Grade, "DESCRICAOGRADE", Junta(nomes));
    // Also catches repeats within the same run: two long combinations that are equal once cut to
    // the field's size yield one variant, and the second is reported.
    if (cdsProduto_Grade.Locate("DESCRICAO", {Variant(descricao)})) {
      repetidas += ", " + descricao;
      continue;
    }
    // One row per item ties the variant to the grid items it is made of, using the key reserved
    // for it.
    for (const auto& item : combinacoes[i]) {
      cdsProduto_GradeItem.Append();
      cdsProduto_GradeItem.FieldByName("CODGRADEITEM").SetValue(Variant(item.codigo));
      cdsProduto_GradeItem.FieldByName("CODPRODUTOGRADE").SetValue(chave);
      cdsProduto_GradeItem.Post();
    }
    cdsProduto_Grade.Append();
    cdsProduto_Grade.FieldByName("CODIGO").SetValue(chave);
    // The variant starts with the product's figures. Of the two only the price can be changed in
    // the grid.
    cdsProduto_Grade.FieldByName("CUSTO").SetValue(Variant(Num("CUSTO")));
    cdsProduto_Grade.FieldByName("PRECO").SetValue(Variant(Num("PRECO")));
    cdsProduto_Grade.FieldByName("DESCRICAO").SetAsString(descricao);
    cdsProduto_Grade.FieldByName("DESCRICAOGRADE").SetAsString(descricaoGrade);
    // New variants start inactive; the user activates them in the "Ativo" column.
    cdsProduto_Grade.FieldByName("ATIVO").SetAsString("N");
    cdsProduto_Grade.FieldByName("QUANTIDADE").SetValue(Variant(0.0));
    cdsProduto_Grade.Post();
    if (cdsEstoque.Active())
      for (cdsEstoque.First(); !cdsEstoque.Eof(); cdsEstoque.Next())
        NovoEstoqueGrade(chave, cdsEstoque.FieldByName("CODLOCALESTOQUE").Value());
  }
  if (!repetidas.empty()) gui::API::Mensagem("Grade(s) lançada(s) anteriormente!" + repetidas, qv::core::TmAviso);
  // The rows were added under the old filter, so the stock grid is set to the current variant at
  // the end.
  FiltraEstoqueGrade();
  if (auto* g = findChild<QTableView*>(QStringLiteral("cxGridGrade"))) g->resizeColumnsToContents();
}

void TForm_Cadastro_Produto::ExcluiGrades() {
  if (janelas::EmEdicao(cdsProduto_Grade)) cdsProduto_Grade.Post();
  cdsProduto_Grade.First();
  while (!cdsProduto_Grade.Eof()) {
    // Variants marked as used are kept, and the loop steps over them.
    if (cdsProduto_Grade.FieldByName("USADO").AsString() == "S") {
      cdsProduto_Grade.Next();
      continue;
    }
    const std::int64_t grade = Chave(cdsProduto_Grade, "CODIGO");
    // Limits the stock dataset to this variant, so the loop below, which deletes until nothing is
    // left, removes only its rows.
    FiltraEstoqueGrade();
    while (!cdsProduto_GradeEstoque.IsEmpty()) cdsProduto_GradeEstoque.Delete();
    // Has no step of its own because deleting brings the next row under the cursor; calling Next
    // as well would skip one. The outer loop relies on the same behaviour.
    for (cdsProduto_GradeItem.First(); !cdsProduto_GradeItem.Eof();) {
      if (Chave(cdsProduto_GradeItem, "CODPRODUTOGRADE") == grade) cdsProduto_GradeItem.Delete();
      else cdsProduto_GradeItem.Next();
    }
    // The variant goes last, as its key is what finds its stock and item rows.
    cdsProduto_Grade.Delete();
  }
  if (!cdsProduto_Grade.IsEmpty()) cdsProduto_Grade.First();
  FiltraEstoqueGrade();
}

// This dataset is never filtered here, so the rows of all variants are included.
TListaObjetos TForm_Cadastro_Produto::ListaGradeItem() { return ObjetosDasLinhas("TProdutoGradeItem", cdsProduto_GradeItem); }

// Every stored stock row goes to the save, so a quantity typed down to 0 or below is written too; a
// new row only when it holds something (a negative one too).
TListaObjetos TForm_Cadastro_Produto::ListaEstoqueGrade(bool comOld) {
  // Stores a quantity still being typed, so that it is part of what is saved.
  if (janelas::EmEdicao(cdsProduto_GradeEstoque)) cdsProduto_GradeEstoque.Post();
  cdsProduto_GradeEstoque.DisableControls();
  struct Retoma {
    TForm_Cadastro_Produto* j;
    ~Retoma() {
      // Brings back the current variant's filter once the list has been built, because the save
      // filter below spans all variants.
      j->FiltraEstoqueGrade();
      j->cdsProduto_GradeEstoque.EnableControls();
    }
  } retoma{this};
  // As read (comOld): the stored rows only, since a row never stored has nothing to update or delete.
  cdsProduto_GradeEstoque.SetFilter([comOld](const qv::data::Registro& r) {
    // With comOld false, a stored row at 0 and a new row at -2 go through while a new row at 0
    // does not. With comOld true both new rows are left out.
    return !r["CODIGO"].IsEmptyOrNull() || (!comOld && r["QUANTIDADE"].TryDouble().value_or(0) != 0);
  });
  cdsProduto_GradeEstoque.SetFiltered(true);
  return ObjetosDasLinhas("TEstoqueGrade", cdsProduto_GradeEstoque, comOld);
}

}  // namespace qv::registers
