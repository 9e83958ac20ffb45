/*
 * Edits a price table: products enter one by one or by group, get marked in the grid, and then
 * have their prices adjusted or their rows removed. The rows live in cdsItens, while cdsItensOld
 * keeps them as they were read. Each change sets ALTERADO to "S" in the affected copies, and
 * AlteraItem hands only those rows to the object being saved. QtdSelecionados follows the number
 * of marked rows and decides whether the adjustment panel shows, so code that marks, unmarks or
 * deletes rows must keep it right, usually by ending in DesmarcaTodos.
 */
#include "registers/janelas/Form_Cadastro_ProdutoPrecoV2.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/gui/ListasCadastro.h"
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/ButtonEdit.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/QtConversao.h"
#include "core/net/Sessao.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Masks.h"
#include "platform/ui/Ribbon.h"
#include "registers/TabelaPreco.h"
#include "registers/janelas/JanelasCadastro.h"
#include "reports/Consulta.h"

namespace qv::registers {

using namespace qv::core;
using qv::core::gui::API;
using qv::core::gui::DbEdit;
using qv::core::gui::EditorLigado;
using qv::core::gui::QStr;
using qv::core::gui::StdStr;
using qv::data::DataSetState;

namespace preco_detail {

// Text that doesn't parse counts as 0, so callers can't tell it from a typed zero.
double Numero(const QLineEdit& e) {
  double v = 0;
  return qv::ui::parseNumber(e.text(), v) ? v : 0.0;
}

// Null or non-numeric fields read as 0.
double Real(const qv::data::Field& f) { return f.Value().TryDouble().value_or(0); }

// The mark column as a tick.
class MarcaDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The mark may reach the view as "S", "true" or "1", depending on how the value was converted to
  // text; anything else is drawn blank. Only the drawing changes, not the data.
  QString displayText(const QVariant& valor, const QLocale&) const override {
    const QString t = valor.toString();
    return t == QStringLiteral("S") || t == QStringLiteral("true") || t == QStringLiteral("1") ? QStringLiteral("✔")
                                                                                              : QString();
  }
};

}  // namespace preco_detail

using namespace preco_detail;

// Builds the window in a fixed order: datasets first, then the widgets bound to them, and last the
// call that sets the panels, which touches nearly all of these widgets.
TForm_Cadastro_ProdutoPrecoV2::TForm_Cadastro_ProdutoPrecoV2(QWidget* parent) : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QStringLiteral("Form_Cadastro_ProdutoPrecoV2"));
  setWindowTitle(QStringLiteral("Cadastro Tabela de Preço"));
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TProdutoPreco";
  // The item class and the detail link field are used both to read the rows in DepoisDeDeEditar
  // and to build the items in AlteraItem, so the two sides stay in step.
  NomeClasseItem = "TProdutoPrecoItem";
  CampoLigacaoMaster = "CODIGO";
  CampoLigacaoDetalhe = "CODIGOPRODUTOPRECO";
  SetOrdenaGridAposPesquisa(false);
  resize(1024, 640);

  janelas::DefineGrade(cdsPesquisa, {{"CODIGO", ftInteger, 0, "Código interno", false},
                                     {"CODEXPRODUTOPRECO", ftInteger, 0, "Código"},
                                     {"DESCRICAO", ftString, 60, "Descrição"},
                                     {"CODEMPRESA", ftInteger, 0, "Empresa", false}});
  // One column list serves both item datasets. DepoisDeDeEditar copies rows between them by
  // position, so they must keep the same columns in the same order.
  const std::vector<janelas::Coluna> itens{{"MARCADO", ftBoolean, 0, " "},
                                           {"CODIGO", ftInteger, 0, "Código interno", false},
                                           {"CODIGOPRODUTOPRECO", ftInteger, 0, "Tabela", false},
                                           {"CODPRODUTO", ftInteger, 0, "Produto", false},
                                           {"CODIGOEXTERNOPRODUTO", ftInteger, 0, "Código"},
                                           {"NOMEPRODUTO", ftString, 120, "Descrição"},
                                           {"CUSTOATUAL", ftFloat, 0, "Vr Custo"},
                                           {"VALORATUAL", ftFloat, 0, "Vr. Atual"},
                                           {"VALORAVISTA", ftFloat, 0, "Vr. À Vista"},
                                           {"VALORAPRAZO", ftFloat, 0, "Vr. À Prazo"},
                                           {"PERCAPLICADO", ftFloat, 0, "Percentual Aplicado"},
                                           {"TIPOAJUSTE", ftInteger, 0, "Tipo Ajuste"},
                                           {"PERCAPLICADOANTERIOR", ftFloat, 0, "Anterior", false},
                                           {"TIPOAJUSTEANTERIOR", ftInteger, 0, "Tipo Anterior", false},
                                           {"ALTERADO", ftString, 1, "Alterado", false}};
  janelas::DefineGrade(cdsItens, itens);
  janelas::DefineGrade(cdsItensOld, itens);
  for (const char* campo : {"CUSTOATUAL", "VALORATUAL", "VALORAVISTA", "VALORAPRAZO"})
    cdsItens.FieldByName(campo).DisplayFormat = "R$ #,##0.00";
  cdsItens.FieldByName("PERCAPLICADO").DisplayFormat = "#,##0.00";
  // Rows are ordered by the product's external code. AplicarAjuste goes back to rows by number,
  // which works because it never writes this field.
  cdsItens.SetIndexFieldNames("CODIGOEXTERNOPRODUTO");
  // Filled before the group box is built, since lcbGrupo takes its list from this dataset.
  ComboGrid("TGrupo", cdscombogrupo, Variant(), "");

  auto* selecao = Barra(2)->addButton(QStringLiteral("dxBarLargeButton1"), QStringLiteral("Marcar Todos"));
  // The slots can throw AppError, and Qt doesn't support exceptions passing through its event
  // loop, so the call goes through guarded.
  connect(selecao, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { MarcaTodos(); }); });
  auto* limpa = Barra(2)->addButton(QStringLiteral("dxBarLargeButton2"), QStringLiteral("Desmarcar Todos"));
  connect(limpa, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { DesmarcaTodos(); }); });

  // Data page: the header, the inclusion panels, the rows and the adjustment.
  auto* raiz = new QVBoxLayout(PaginaDados());
  auto* cabecalho = new QHBoxLayout;
  auto* codigo = EditorLigado<DbEdit>("edtCodigoProdutoPreco", cdsDados, "CODIGOEXTERNO");
  codigo->setReadOnly(true);
  codigo->setFocusPolicy(Qt::NoFocus);
  codigo->setMaximumWidth(100);
  auto* descricao = EditorLigado<DbEdit>("edtDescricaoProdutoPreco", cdsDados, "DESCRICAO");
  janelas::Maiusculas(descricao);
  cabecalho->addWidget(new QLabel(QStringLiteral("Código")));
  cabecalho->addWidget(codigo);
  cabecalho->addWidget(new QLabel(QStringLiteral("Descrição")));
  cabecalho->addWidget(descricao, 1);
  raiz->addLayout(cabecalho);

  auto* modos = new QHBoxLayout;
  rbIndividual = new QRadioButton(QStringLiteral("Individual"));
  rbIndividual->setObjectName(QStringLiteral("rbIndividual"));
  rbGrupo = new QRadioButton(QStringLiteral("Grupo"));
  rbGrupo->setObjectName(QStringLiteral("rbGrupo"));
  // Checked before the signal is connected: a toggle here would run AtualizaModoInclusao while the
  // panels it shows and hides don't exist yet.
  rbIndividual->setChecked(true);
  // One connection is enough, because the two buttons exclude each other and a switch in either
  // direction toggles this one.
  connect(rbIndividual, &QRadioButton::toggled, this, [this] { AtualizaModoInclusao(); });
  painelIndividual_ = new QWidget;
  auto* individual = new QHBoxLayout(painelIndividual_);
  individual->setContentsMargins(0, 0, 0, 0);
  edtbtnCodProduto = new qv::core::gui::TButtonEdit;
  edtbtnCodProduto->setObjectName(QStringLiteral("edtbtnCodProduto"));
  edtbtnCodProduto->setMaximumWidth(120);
  // Lets only digits be typed, though an empty field is still accepted; PesquisaProduto treats
  // that as clearing the choice.
  edtbtnCodProduto->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtbtnCodProduto));
  edtNomeProduto = new QLineEdit;
  edtNomeProduto->setObjectName(QStringLiteral("edtNomeProduto"));
  edtNomeProduto->setReadOnly(true);
  edtNomeProduto->setFocusPolicy(Qt::NoFocus);
  auto* incluir = new QPushButton(QStringLiteral("Incluir"));
  incluir->setObjectName(QStringLiteral("btnIncluirIndividual"));
  individual->addWidget(new QLabel(QStringLiteral("Produto")));
  individual->addWidget(edtbtnCodProduto);
  individual->addWidget(edtNomeProduto, 1);
  individual->addWidget(incluir);
  // A typed code is looked up directly, while the button below ignores the text and opens the
  // search.
  qv::core::gui::AoInformarCodigo(edtbtnCodProduto, [this] { PesquisaProduto(edtbtnCodProduto->text(), false); });
  connect(edtbtnCodProduto, &qv::core::gui::TButtonEdit::botaoClicado, this,
          [this] { qv::ui::guarded([this] { PesquisaProduto({}, true); }); });
  connect(incluir, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { IncluirIndividual(); }); });
  painelGrupo_ = new QWidget;
  auto* grupo = new QHBoxLayout(painelGrupo_);
  grupo->setContentsMargins(0, 0, 0, 0);
  lcbGrupo = new QComboBox;
  lcbGrupo->setObjectName(QStringLiteral("lcbGrupo"));
  qv::core::gui::ListaNaCaixa(lcbGrupo, cdscombogrupo);
  // Starts with no group chosen, which IncluirProdutosGrupo detects by the negative index.
  lcbGrupo->setCurrentIndex(-1);
  auto* incluirGrupo = new QPushButton(QStringLiteral("Incluir"));
  incluirGrupo->setObjectName(QStringLiteral("btnIncluirGrupo"));
  grupo->addWidget(new QLabel(QStringLiteral("Grupo")));
  grupo->addWidget(lcbGrupo, 1);
  grupo->addWidget(incluirGrupo);
  connect(incluirGrupo, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { IncluirProdutosGrupo(); }); });
  modos->addWidget(rbIndividual);
  modos->addWidget(rbGrupo);
  modos->addWidget(painelIndividual_, 1);
  modos->addWidget(painelGrupo_, 1);
  auto* excluir = new QPushButton(QStringLiteral("Excluir"));
  excluir->setObjectName(QStringLiteral("cxButton1"));
  auto* excluirTodos = new QPushButton(QStringLiteral("Excluir Todos"));
  excluirTodos->setObjectName(QStringLiteral("cxButton2"));
  connect(excluir, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { ExcluiItensMarcados(); }); });
  connect(excluirTodos, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { ExcluiTodos(); }); });
  modos->addWidget(excluir);
  modos->addWidget(excluirTodos);
  raiz->addLayout(modos);

  auto* grade = new QTableView;
  grade->setObjectName(QStringLiteral("grProdutos"));
  // Cells can't be typed in; values change only through the buttons and the double click that
  // marks a row, so ALTERADO and the mark count can't be bypassed from the grid.
  grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grade->horizontalHeader()->setStretchLastSection(true);
  modeloItens_ = std::make_unique<qv::core::gui::DataSetTableModel>(cdsItens);
  qv::core::gui::LigaGrid(grade, modeloItens_.get());
  // A negative index means the model has no such column, and then no delegate is set.
  if (const int c = modeloItens_->ColunaDoCampo("TIPOAJUSTE"); c >= 0)
    grade->setItemDelegateForColumn(c, janelas::DelegadoTipoAjuste(grade));
  if (const int c = modeloItens_->ColunaDoCampo("MARCADO"); c >= 0) {
    grade->setItemDelegateForColumn(c, new MarcaDelegate(grade));
    grade->setColumnWidth(c, 28);
  }
  connect(grade, &QTableView::doubleClicked, this, [this] {
    qv::ui::guarded([this] {
      // Passes the opposite of the row's present mark, with a null mark counting as unmarked.
      if (cdsItens.Active() && !cdsItens.IsEmpty()) MarcaLinha(!cdsItens.FieldByName("MARCADO").Value().TryInt64().value_or(0));
    });
  });
  raiz->addWidget(grade, 1);

  gbDadosAjuste = new QGroupBox(QStringLiteral("Ajuste"));
  gbDadosAjuste->setObjectName(QStringLiteral("gbDadosAjuste"));
  auto* ajuste = new QHBoxLayout(gbDadosAjuste);
  cmbTiposAjustes = new QComboBox;
  cmbTiposAjustes->setObjectName(QStringLiteral("cmbTiposAjustes"));
  // The type's code travels as item data, and AplicarAjuste reads it from there rather than from
  // the list position.
  for (const auto& t : TiposAjustePreco()) cmbTiposAjustes->addItem(QString::fromUtf8(t.textoLista), t.codigo);
  cmbTiposAjustes->setCurrentIndex(-1);
  edtValorTiposAjustes = new QLineEdit;
  edtValorTiposAjustes->setObjectName(QStringLiteral("edtValorTiposAjustes"));
  edtValorTiposAjustes->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Rewrites the value with two decimals in Brazilian format on leaving the field; text that
  // doesn't parse turns into "0,00".
  connect(edtValorTiposAjustes, &QLineEdit::editingFinished, this, [this] {
    edtValorTiposAjustes->setText(
        QLocale(QLocale::Portuguese, QLocale::Brazil).toString(Numero(*edtValorTiposAjustes), 'f', 2));
  });
  rbAjutasPrecoAvista = new QRadioButton(QStringLiteral("Valor À Vista"));
  rbAjutasPrecoAvista->setObjectName(QStringLiteral("rbAjutasPrecoAvista"));
  rbAjutasPrecoAprazo = new QRadioButton(QStringLiteral("Valor À Prazo"));
  rbAjutasPrecoAprazo->setObjectName(QStringLiteral("rbAjutasPrecoAprazo"));
  rbAjudaAmbosValores = new QRadioButton(QStringLiteral("Ambos"));
  rbAjudaAmbosValores->setObjectName(QStringLiteral("rbAjudaAmbosValores"));
  auto* aplicar = new QPushButton(QStringLiteral("Aplicar"));
  aplicar->setObjectName(QStringLiteral("btnAplicarAjuste"));
  connect(aplicar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { AplicarAjuste(); }); });
  ajuste->addWidget(cmbTiposAjustes, 1);
  ajuste->addWidget(edtValorTiposAjustes);
  // Inside the group box these three buttons form their own exclusive set, separate from
  // Individual and Grupo.
  for (auto* rb : {rbAjutasPrecoAvista, rbAjutasPrecoAprazo, rbAjudaAmbosValores}) ajuste->addWidget(rb);
  ajuste->addWidget(aplicar);
  raiz->addWidget(gbDadosAjuste);
  // Must stay last: it hides one inclusion panel and, through DesmarcaTodos and MostraAjuste, uses
  // the adjustment box and its combo.
  AtualizaModoInclusao();
}

// The editors are child widgets, deleted by the QWidget destructor only after the form's own
// members are gone, so they are released from the datasets while those still exist.
TForm_Cadastro_ProdutoPrecoV2::~TForm_Cadastro_ProdutoPrecoV2() { qv::core::gui::DesligaEditores(this); }

// Lists the logged company's tables, narrowed by description when the quick filter holds more than
// blanks. The cursor ends on the last row found, and the result tells whether there was one.
bool TForm_Cadastro_ProdutoPrecoV2::Pesquisar() {
  janelas::Espera espera("Pesquisando Tabela(s) Preço(s).");
  qv::reports::TConsulta q;
  q.SetFiltroView("CODEMPRESA", ftInteger, tcIgual, Variant(qv::core::EmpresaLogada()));
  const std::string texto = StdStr(TextoFiltroRapido()->text().trimmed());
  if (!texto.empty()) q.SetFiltroView("DESCRICAO", ftString, tcLike, Variant(texto));
  q.PesquisaProdutoPreco(cdsPesquisa);
  if (!cdsPesquisa.IsEmpty()) cdsPesquisa.Last();
  SetStatus(QStringLiteral("Sem Operação"));
  return !cdsPesquisa.IsEmpty();
}

void TForm_Cadastro_ProdutoPrecoV2::Novo() {
  for (auto* ds : {&cdsItens, &cdsItensOld}) {
    // A row still being edited is cancelled before its dataset is emptied.
    if (ds->State() != DataSetState::dsBrowse) ds->Cancel();
    ds->EmptyDataSet();
  }
  QtdSelecionados = 0;
  TForm_heranca_cadastro_Ribbon::Novo();
  rbIndividual->setChecked(true);
  // Called directly because setChecked emits nothing when Individual was already checked, and the
  // reset would then be skipped.
  AtualizaModoInclusao();
}

// For an existing table, loads its rows and takes the snapshot that later changes are measured
// against. A new table returns early, with the empty datasets left by Novo.
bool TForm_Cadastro_ProdutoPrecoV2::DepoisDeDeEditar() {
  const bool r = TForm_heranca_cadastro_Ribbon::DepoisDeDeEditar();
  if (Incluindo) return r;
  // The record must be in edit mode before the user can be written to it.
  if (!janelas::EmEdicao(cdsDados)) cdsDados.Edit();
  cdsDados.FieldByName("USUARIO").SetValue(Variant(qv::core::UsuarioLogado()));
  qv::data::DataSet lidos;
  ComboGrid(NomeClasseItem, lidos, cdsDados.FieldByName("CODIGO").Value(), CampoLigacaoDetalhe);
  cdsItens.EmptyDataSet();
  for (lidos.First(); lidos.Active() && !lidos.Eof(); lidos.Next()) {
    cdsItens.Append();
    // Copies by field name, so columns read from the base that the grid doesn't have are skipped.
    // MARCADO and ALTERADO are then set by hand for a clean start.
    for (int i = 0; i < lidos.FieldCount(); ++i)
      if (auto* f = cdsItens.FindField(lidos.Fields(i).FieldName())) f->SetValue(lidos.Fields(i).Value());
    cdsItens.FieldByName("MARCADO").SetValue(Variant(false));
    cdsItens.FieldByName("ALTERADO").SetAsString("N");
    cdsItens.Post();
  }
  // The snapshot is taken after the marks were reset, so both copies begin with ALTERADO "N" and
  // an untouched table sends no rows to the save.
  cdsItensOld.EmptyDataSet();
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) {
    cdsItensOld.Append();
    for (int i = 0; i < cdsItens.FieldCount(); ++i) cdsItensOld.Fields(i).SetValue(cdsItens.Fields(i).Value());
    cdsItensOld.Post();
  }
  cdsItens.First();
  QtdSelecionados = 0;
  rbIndividual->setChecked(true);
  AtualizaModoInclusao();
  return r;
}

// Only the rows added, changed or removed reach the save: the rest of a long table is left alone.
void TForm_Cadastro_ProdutoPrecoV2::AlteraItem() {
  // Both lists are emptied first, so that a repeated call doesn't add the same items twice.
  ObjetoEdit->LimpaItensOld();
  ObjetoEdit->LimpaItens();
  const Variant chave = ObjetoEdit->GetCampo("CODIGO");
  // A changed row goes into both lists, a removed one only into the old list and an added one only
  // into the new. With saved rows 1, 2 and 3, adjusting 2, deleting 3 and including a product
  // gives old {2, 3} and new {2, the included one}.
  auto carrega = [&](qv::data::DataSet& ds, bool old) {
    for (ds.First(); !ds.Eof(); ds.Next()) {
      if (ds.FieldByName("ALTERADO").AsString() != "S") continue;
      std::shared_ptr<TClasseBase> item = TRegistroClasses::CriaOuGenerica(NomeClasseItem);
      item->ClientDatasetToObjeto(ds, old);
      // Included rows don't carry the table's key, since AcrescentaLinha leaves that column unset;
      // it comes from the master object here.
      item->SetCampo(CampoLigacaoDetalhe, chave);
      if (old) ObjetoEdit->AddItemOld(std::move(item));
      else ObjetoEdit->AddItem(std::move(item));
    }
  };
  carrega(cdsItensOld, true);
  carrega(cdsItens, false);
}


// Finds the product to include, by typed code or by the search, and keeps its key, price and cost
// for IncluirIndividual. An empty text without the search just clears the choice.
void TForm_Cadastro_ProdutoPrecoV2::PesquisaProduto(const QString& codigo, bool pelaPesquisa) {
  const std::string texto = StdStr(codigo.trimmed());
  // The former choice is dropped before anything can fail, so after an error IncluirIndividual
  // can't add the previous product.
  produtoEscolhido_ = 0;
  precoEscolhido_ = custoEscolhido_ = 0;
  edtNomeProduto->clear();
  if (!pelaPesquisa && texto.empty()) {
    edtbtnCodProduto->clear();
    return;
  }
  janelas::Espera espera("Pesquisando, aguarde...");
  std::unique_ptr<TClasseBase> produto;
  if (pelaPesquisa) {
    produto = janelas::ProdutoOuPesquisa("CODIGOEXTERNO", Variant());
  } else if (auto n = qv::data::ParseInteiro(texto)) {
    produto = TRegistroClasses::CriaOuGenerica("TProduto");
    produto->SetCarregaSubClasses(false);
    produto->SetFiltro("CODIGOEXTERNO", tcIgual, Variant(*n));
    produto->SetFiltro("ATIVO", tcIgual, Variant("S"));
    if (!produto->Read()) produto.reset();
  }
  // The typed route already filters on ATIVO, but a product picked in the search does not pass
  // that filter, so the test is repeated for both. A text that is not a valid integer also ends
  // here, with no product.
  if (!produto || produto->GetCampo("ATIVO").AsString() != "S") {
    edtbtnCodProduto->selectAll();
    edtbtnCodProduto->setFocus();
    throw AppError("Atenção", "Produto não encontrado");
  }
  produtoEscolhido_ = produto->GetCampo("CODIGO").TryInt64().value_or(0);
  precoEscolhido_ = produto->GetCampo("PRECO").TryDouble().value_or(0);
  custoEscolhido_ = produto->GetCampo("CUSTO").TryDouble().value_or(0);
  edtbtnCodProduto->Tag = produtoEscolhido_;
  // The box is rewritten with the product's own external code, which IncluirIndividual later
  // parses back from it.
  edtbtnCodProduto->setText(QStr(produto->GetCampo("CODIGOEXTERNO").AsString()));
  edtNomeProduto->setText(QStr(produto->GetCampo("DESCRICAO").AsString()));
}

// Scans the rows from the start and moves the cursor of cdsItens, leaving it on the match or at
// the end; callers can't count on the row they were on.
bool TForm_Cadastro_ProdutoPrecoV2::JaInserido(std::int64_t produto) {
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next())
    if (cdsItens.FieldByName("CODPRODUTO").Value().TryInt64().value_or(0) == produto) return true;
  return false;
}

// Adds a row whose cash, term and current prices all start at the product's price, with no
// adjustment applied. CODIGO stays unset, which is how MarcaOld later recognises a row that has no
// saved counterpart.
void TForm_Cadastro_ProdutoPrecoV2::AcrescentaLinha(std::int64_t produto, const Variant& codigoExterno,
                                                    const std::string& nome, double preco, double custo) {
  cdsItens.Append();
  cdsItens.FieldByName("CODPRODUTO").SetValue(Variant(produto));
  cdsItens.FieldByName("CODIGOEXTERNOPRODUTO").SetValue(codigoExterno);
  cdsItens.FieldByName("NOMEPRODUTO").SetAsString(nome);
  for (const char* campo : {"VALORAVISTA", "VALORAPRAZO", "VALORATUAL"}) cdsItens.FieldByName(campo).SetValue(Variant(preco));
  cdsItens.FieldByName("CUSTOATUAL").SetValue(Variant(custo));
  for (const char* campo : {"PERCAPLICADO", "PERCAPLICADOANTERIOR"}) cdsItens.FieldByName(campo).SetValue(Variant(0.0));
  for (const char* campo : {"TIPOAJUSTE", "TIPOAJUSTEANTERIOR"})
    cdsItens.FieldByName(campo).SetValue(Variant(std::int64_t{0}));
  cdsItens.FieldByName("MARCADO").SetValue(Variant(false));
  // Marked as changed from birth, otherwise AlteraItem would leave it out of the save.
  cdsItens.FieldByName("ALTERADO").SetAsString("S");
  cdsItens.Post();
}

void TForm_Cadastro_ProdutoPrecoV2::IncluirIndividual() {
  // With no record being edited or inserted there is no table to receive the product.
  if (!janelas::EmEdicao(cdsDados) && !Incluindo && cdsDados.IsEmpty()) return;
  // With no product looked up there is nothing to include: said, rather than a failed conversion.
  if (produtoEscolhido_ <= 0) {
    edtbtnCodProduto->setFocus();
    throw AppError("Atenção", "Informe o produto!");
  }
  if (JaInserido(produtoEscolhido_)) {
    API::Mensagem("Produto já inserido anteriormente!", TmAdvertencia);
    return;
  }
  AcrescentaLinha(produtoEscolhido_, Variant(qv::data::ParseInteiro(StdStr(edtbtnCodProduto->text())).value_or(0)),
                  StdStr(edtNomeProduto->text()), precoEscolhido_, custoEscolhido_);
  // Clears the choice, so that a second click asks for a product instead of repeating this one.
  PesquisaProduto({}, false);
}

void TForm_Cadastro_ProdutoPrecoV2::IncluirProdutosGrupo() {
  if (lcbGrupo->currentIndex() < 0) throw AppError("Atenção", "Informe o grupo!");
  qv::data::DataSet temporario;
  {
    // The inner block ends this wait notice before the insertion one starts.
    janelas::Espera espera("Pesquisando produtos(s).");
    qv::reports::TConsulta q;
    q.PesquisaProdutosInclusaoPorGrupo(temporario, lcbGrupo->currentData().toLongLong());
  }
  janelas::Espera espera("Inserindo produtos(s).");
  // Keeps the grid from refreshing at each appended row. Both the normal path and the catch turn
  // it back on, or the grid would stay frozen after an error.
  cdsItens.DisableControls();
  try {
    for (temporario.First(); temporario.Active() && !temporario.Eof(); temporario.Next()) {
      const std::int64_t produto = temporario.FieldByName("CODIGO").Value().TryInt64().value_or(0);
      // Products already in the table are skipped without a message, so including the same group
      // again adds just the missing ones. Each test scans the rows: 50 products against 200 rows
      // can read 10,000 of them.
      if (produto <= 0 || JaInserido(produto)) continue;
      AcrescentaLinha(produto, temporario.FieldByName("CODEXPRODUTO").Value(),
                      temporario.FieldByName("NOMEPRODUTO").AsString(), Real(temporario.FieldByName("VALOR")),
                      Real(temporario.FieldByName("CUSTO")));
    }
  } catch (...) {
    cdsItens.EnableControls();
    throw;
  }
  cdsItens.EnableControls();
  cdsItens.First();
}

// Shows the panel of the chosen mode and clears what was picked in the other, so no hidden choice
// survives a switch. The marks are dropped as well, which also hides the adjustment box.
void TForm_Cadastro_ProdutoPrecoV2::AtualizaModoInclusao() {
  const bool grupo = rbGrupo->isChecked();
  painelGrupo_->setVisible(grupo);
  painelIndividual_->setVisible(!grupo);
  if (grupo) PesquisaProduto({}, false);
  else lcbGrupo->setCurrentIndex(-1);
  DesmarcaTodos();
}

void TForm_Cadastro_ProdutoPrecoV2::MostraAjuste() {
  gbDadosAjuste->setVisible(QtdSelecionados > 0);
  // Picks the first type when none is chosen, so that the combo has a code to give by the time
  // AplicarAjuste can be reached.
  if (QtdSelecionados > 0 && cmbTiposAjustes->currentIndex() < 0) cmbTiposAjustes->setCurrentIndex(0);
}

// Sets the mark on the current row and steps to the next, so a run of rows can be marked in
// sequence.
void TForm_Cadastro_ProdutoPrecoV2::MarcaLinha(bool marcado) {
  if (!cdsItens.Active() || cdsItens.IsEmpty()) return;
  const bool era = cdsItens.FieldByName("MARCADO").Value().TryInt64().value_or(0) != 0;
  // The count moves only when the mark really changes; marking a marked row again would otherwise
  // count it twice.
  if (era != marcado) {
    cdsItens.Edit();
    cdsItens.FieldByName("MARCADO").SetValue(Variant(marcado));
    cdsItens.Post();
    QtdSelecionados = std::max(0, QtdSelecionados + (marcado ? 1 : -1));
  }
  cdsItens.Next();
  MostraAjuste();
}

void TForm_Cadastro_ProdutoPrecoV2::MarcaTodos() {
  if (!cdsItens.Active() || cdsItens.IsEmpty())
    throw AppError("Atenção", "É necessário ter produtos lançados para executar essa operação!");
  janelas::Espera espera("Selecionando todos os registros.");
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) {
    cdsItens.Edit();
    cdsItens.FieldByName("MARCADO").SetValue(Variant(true));
    cdsItens.Post();
  }
  // Every row is marked by now, so the count is taken from the dataset instead of being added up.
  QtdSelecionados = cdsItens.RecordCount();
  cdsItens.First();
  MostraAjuste();
}

// The common way back to a state with no marks: clears them, zeroes the count, returns to the
// first row and hides the adjustment box. Only rows that are marked get edited.
void TForm_Cadastro_ProdutoPrecoV2::DesmarcaTodos() {
  if (cdsItens.Active())
    for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next())
      if (cdsItens.FieldByName("MARCADO").Value().TryInt64().value_or(0) != 0) {
        cdsItens.Edit();
        cdsItens.FieldByName("MARCADO").SetValue(Variant(false));
        cdsItens.Post();
      }
  QtdSelecionados = 0;
  if (cdsItens.Active() && !cdsItens.IsEmpty()) cdsItens.First();
  MostraAjuste();
}

// Flags the saved version of a row so that AlteraItem sends it as old. Rows included in this
// session have no positive CODIGO and no snapshot, so they are passed over.
void TForm_Cadastro_ProdutoPrecoV2::MarcaOld(const Variant& codigo) {
  if (codigo.TryInt64().value_or(0) <= 0) return;
  if (!cdsItensOld.Locate("CODIGO", {codigo})) return;
  cdsItensOld.Edit();
  cdsItensOld.FieldByName("ALTERADO").SetAsString("S");
  cdsItensOld.Post();
}

void TForm_Cadastro_ProdutoPrecoV2::AplicarAjuste() {
  if (QtdSelecionados <= 0) {
    API::Mensagem("É necessário marcar pelo menos um registro para continuar!", TmAdvertencia);
    return;
  }
  const bool avista = rbAjutasPrecoAvista->isChecked(), aprazo = rbAjutasPrecoAprazo->isChecked(),
             ambos = rbAjudaAmbosValores->isChecked();
  if (!avista && !aprazo && !ambos) {
    API::Mensagem("É necessário marcar um ajuste para continuar!", TmAdvertencia);
    return;
  }
  const int tipo = cmbTiposAjustes->currentData().toInt();
  const double v = Numero(*edtValorTiposAjustes);
  // Every marked row is computed before any is written, so a refused adjustment changes none.
  std::vector<std::pair<int, double>> novos;
  // The base is VALORATUAL and the cost, which this method never writes, so a second adjustment
  // starts from the same figures and does not build on the first result.
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next())
    if (cdsItens.FieldByName("MARCADO").Value().TryInt64().value_or(0) != 0)
      novos.emplace_back(cdsItens.RecNo(), CalculaAjustePreco(tipo, Real(cdsItens.FieldByName("VALORATUAL")),
                                                              Real(cdsItens.FieldByName("CUSTOATUAL")), v));
  {
    janelas::Espera espera("Aplicando ajustes nos registros selecionados.");
    for (const auto& [linha, preco] : novos) {
      cdsItens.SetRecNo(linha);
      // Read before being overwritten, to become the previous values. Just one step is kept:
      // applying 5, then 10, then 12 leaves 12 as current and 10 as previous.
      const Variant anterior = cdsItens.FieldByName("PERCAPLICADO").Value();
      const Variant tipoAnterior = cdsItens.FieldByName("TIPOAJUSTE").Value();
      cdsItens.Edit();
      if (avista || ambos) cdsItens.FieldByName("VALORAVISTA").SetValue(Variant(preco));
      if (aprazo || ambos) cdsItens.FieldByName("VALORAPRAZO").SetValue(Variant(preco));
      cdsItens.FieldByName("PERCAPLICADO").SetValue(Variant(v));
      cdsItens.FieldByName("TIPOAJUSTE").SetValue(Variant(std::int64_t{tipo}));
      cdsItens.FieldByName("PERCAPLICADOANTERIOR").SetValue(anterior);
      cdsItens.FieldByName("TIPOAJUSTEANTERIOR").SetValue(tipoAnterior);
      cdsItens.FieldByName("ALTERADO").SetAsString("S");
      cdsItens.Post();
      // The snapshot keeps its old prices and only gets the flag, so the save receives both
      // versions of the row.
      MarcaOld(cdsItens.FieldByName("CODIGO").Value());
    }
  }
  DesmarcaTodos();
  // After adjusting both prices the form is reset. After only one, the value and the choice stay,
  // ready for the other price.
  if (ambos) {
    edtValorTiposAjustes->clear();
    for (auto* rb : {rbAjutasPrecoAvista, rbAjutasPrecoAprazo, rbAjudaAmbosValores}) {
      // Qt ignores setChecked(false) on the checked button of an exclusive set, so exclusivity is
      // lifted while clearing and restored after.
      rb->setAutoExclusive(false);
      rb->setChecked(false);
      rb->setAutoExclusive(true);
    }
  }
}

void TForm_Cadastro_ProdutoPrecoV2::ExcluiItensMarcados() {
  if (QtdSelecionados <= 0) {
    API::Mensagem("É necessário marcar pelo menos um registro para continuar!", TmAdvertencia);
    return;
  }
  if (!API::Mensagem("Deseja realmente excluir os registros selecionados?", TmConfirma)) return;
  janelas::Espera espera("Excluindo registros selecionados.");
  cdsItens.First();
  // Delete leaves the cursor on the following row, so Next is called only for rows that stay. With
  // rows 1 and 2 marked and 3 not, 1 and 2 go without a step; a Next after each deletion would
  // skip row 2.
  while (!cdsItens.Eof()) {
    if (cdsItens.FieldByName("MARCADO").Value().TryInt64().value_or(0) != 0) {
      // Must come before Delete, while the row's CODIGO can still be read.
      MarcaOld(cdsItens.FieldByName("CODIGO").Value());
      cdsItens.Delete();
    } else {
      cdsItens.Next();
    }
  }
  DesmarcaTodos();
}

// Ignores the marks. The whole snapshot is flagged and the current rows are emptied, so the save
// gets every saved row as old and none as new; rows included in this session just disappear.
void TForm_Cadastro_ProdutoPrecoV2::ExcluiTodos() {
  if (!API::Mensagem("Deseja realmente excluir todos os registros?", TmConfirma)) return;
  for (cdsItensOld.First(); !cdsItensOld.Eof(); cdsItensOld.Next()) {
    cdsItensOld.Edit();
    cdsItensOld.FieldByName("ALTERADO").SetAsString("S");
    cdsItensOld.Post();
  }
  cdsItens.EmptyDataSet();
  DesmarcaTodos();
}

}  // namespace qv::registers
