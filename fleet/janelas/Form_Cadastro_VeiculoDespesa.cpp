/*
 * Edits one vehicle expense: a header record in cdsDados on the "Dados" tab and its product lines
 * in cdsItens on "Produtos". Inserindo, Editando and CancelaEdicao reset the same shared state,
 * namely the two line datasets, the pending line and saldo_, which follows the quantity of each
 * product used by this expense. A product line goes from PesquisaProduto through the edit boxes to
 * SalvarLinha, and reaches cdsItens only there; RecalculaValorProdutos then carries the sum into
 * the header. On saving, PodeGravar decides whether the save may go on, and AntesDeComitar deals
 * with the account payable that belongs to the expense.
 */
#include "fleet/janelas/Form_Cadastro_VeiculoDespesa.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/ButtonEdit.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Pesquisa.h"
#include "fleet/records/Frota.h"
#include "platform/data/DateTime.h"
#include "platform/text/Inteiro.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Masks.h"
#include "reports/Consulta.h"

namespace qv::frota {

using qv::core::TMensagem;
using qv::core::gui::API;
using qv::core::gui::DbCheckBox;
using qv::core::gui::DbDateEdit;
using qv::core::gui::DbEdit;
using qv::core::gui::DbMemo;
using qv::core::gui::DbNumberEdit;
using qv::core::gui::EditorLigado;
using qv::core::gui::TButtonEdit;
using qv::core::gui::TPesquisa;
using qv::data::DataSetState;
using qv::data::Variant;

namespace {

// Text that cannot be read as a number counts as 0. SalvarLinha relies on this: its "<= 0" tests
// catch an unreadable box as well as a zero or negative one.
double NumeroDe(const QLineEdit* e) {
  double v = 0;
  return qv::ui::parseNumber(e->text(), v) ? v : 0;
}

// For display, with Brazilian separators: 1234.5 becomes "1.234,50". Two decimals lose precision,
// so SalvarLinha computes the line value again instead of reading it back from a box filled by
// this function.
QString Duas(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

// The box is created without a parent, so the caller must put it in a layout, which gives it one.
// NoFocus keeps Tab and the mouse from stopping on a value that the code fills in.
QLineEdit* CaixaSomenteLeitura(const char* nome) {
  auto* e = new QLineEdit;
  e->setObjectName(QString::fromLatin1(nome));
  qv::core::gui::Sombreia(e, false);
  e->setFocusPolicy(Qt::NoFocus);
  return e;
}

}  // namespace

// The line fields are defined before the grid model names them as columns, and the "Produtos" page
// is added before the handler that compares the current page with it is connected.
TForm_Cadastro_VeiculoDespesa::TForm_Cadastro_VeiculoDespesa(QWidget* parent)
    : TForm_LancamentoVeiculo(parent, "TVeiculoDespesa", PlacaDesconhecida::Falha,
                              CamposVeiculo{"PLACAVEICULO", "DESCRICAOVEICULO"}) {
  setObjectName(QStringLiteral("Form_Cadastro_VeiculoDespesa"));
  setWindowTitle(QStringLiteral("Manutenção de Veículos"));
  NomeClasseItem = "TVeiculoDespesaProduto";
  // These two names tie a line to its expense: CODIGO of the header matches CODIGOVEICULODESPESA
  // of the line. The second must stay among the fields defined for cdsItens below.
  CampoLigacaoMaster = "CODIGO";
  CampoLigacaoDetalhe = "CODIGOVEICULODESPESA";
  using namespace qv::core;
  qv::core::gui::DefineGrade(cdsPesquisa, {{"CODIGO", ftInteger, 0, "Código", false},
                                           {"PLACAVEICULO", ftString, 10, "Placa"},
                                           {"NOMEFORNECEDOR", ftString, 100, "Fornecedor"},
                                           {"DATA", ftDate, 0, "Data"},
                                           {"DESCRICAO", ftString, 100, "Descrição"},
                                           {"VALOR", ftCurrency, 0, "Valor"},
                                           {"FINALIZADO", ftString, 1, "Finalizado"}});
  cdsPesquisa.FieldByName("FINALIZADO").SimNao = true;
  // Both datasets get the same fields because Editando fills them in one loop, field by field. A
  // column added to just one of them would leave the two copies of the stored lines different.
  for (auto* cds : {&cdsItens, &cdsItensOld})
    qv::core::gui::DefineGrade(*cds, {{"CODIGO", ftInteger, 0, "Código", false},
                                      {"CODIGOVEICULODESPESA", ftInteger, 0, "Despesa", false},
                                      {"ORDEMITEM", ftInteger, 0, "Ordem"},
                                      {"CODPRODUTO", ftInteger, 0, "Produto", false},
                                      {"CODIGOEXTERNOPRODUTO", ftInteger, 0, "Código"},
                                      {"NOMEPRODUTO", ftString, 120, "Descrição"},
                                      {"QUANTIDADE", ftFloat, 0, "Quantidade"},
                                      {"VALORUNITARIO", ftFloat, 0, "Valor Unitário"},
                                      {"VALORLIQUIDO", ftFloat, 0, "Valor Líquido"}});
  // Three decimals here go with the 0.0005 tolerance in SalvarLinha, which is half of the last
  // decimal shown. Change the two together.
  cdsItens.FieldByName("QUANTIDADE").DisplayFormat = "##,###,#0.000";

  // ---- "Dados" ----
  auto* g = new QGridLayout(PaginaDados());
  int l = 0;
  // Places a caption and its editor in row l without moving to the next row, so that two pairs can
  // share a row (columns 0 and 2). The caller advances l when the row is complete.
  auto campo = [&](const char* rotulo, QWidget* w, int col, int span = 1) {
    g->addWidget(new QLabel(QString::fromUtf8(rotulo)), l, col);
    g->addWidget(w, l, col + 1, 1, span);
  };
  // Unlike campo, this takes the whole row and advances l itself. The layout must already hold its
  // boxes when it is passed in, because the caption looks for its buddy in the first item.
  auto linha = [&](const char* rotulo, QLayout* lay) {
    auto* legenda = new QLabel(QString::fromUtf8(rotulo));
    // The caption names the row's first box: the code typed, the name beside it being read-only.
    if (lay->count() > 0) legenda->setBuddy(lay->itemAt(0)->widget());
    g->addWidget(legenda, l, 0);
    g->addLayout(lay, l, 1, 1, 3);
    ++l;
  };
  auto* codigo = EditorLigado<DbEdit>("edtCodigo", cdsDados, "CODIGOEXTERNO");
  codigo->setReadOnly(true);
  campo("Código", codigo, 0);
  campo("Data", EditorLigado<DbDateEdit>("edtData", cdsDados, "DATA"), 2);
  ++l;
  linha("Placa", LinhaPlaca());
  auto* kmAtual = EditorLigado<DbNumberEdit>("edtKmAtual", cdsDados, "KMVEICULOATUAL");
  qv::core::gui::Sombreia(kmAtual, false);
  kmAtual->setFocusPolicy(Qt::NoFocus);
  campo("KM Atual", kmAtual, 0);
  campo("KM", EditorLigado<DbNumberEdit>("edtKm", cdsDados, "KM"), 2);
  ++l;
  campo("Descrição", EditorLigado<DbEdit>("edtDescricao", cdsDados, "DESCRICAO"), 0, 3);
  ++l;
  campo("Valor", EditorLigado<DbNumberEdit>("edtValor", cdsDados, "VALOR"), 0);
  campo("Mão de Obra", EditorLigado<DbNumberEdit>("edtMaoObra", cdsDados, "MAOOBRA"), 2);
  ++l;
  auto* total = EditorLigado<DbNumberEdit>("edtValorProdutos", cdsDados, "VALORPRODUTO");
  qv::core::gui::Sombreia(total, false);
  total->setFocusPolicy(Qt::NoFocus);
  campo("Valor Total Produtos", total, 0);
  chkProprio = EditorLigado<DbCheckBox>("chkProprio", cdsDados, "PROPRIO");
  chkProprio->setText(QStringLiteral("Próprio"));
  auto* finalizado = EditorLigado<DbCheckBox>("chkFinalizado", cdsDados, "FINALIZADO");
  finalizado->setText(QStringLiteral("Finalizado"));
  auto* marcas = new QHBoxLayout;
  marcas->addWidget(chkProprio);
  marcas->addWidget(finalizado);
  marcas->addStretch();
  g->addLayout(marcas, l, 2, 1, 2);
  ++l;
  linha("Fornecedor", LinhaFornecedor());
  // This box is not bound to cdsDados as the name beside it is. Inserindo therefore clears it and
  // Editando fills it by hand; otherwise it would go on showing the code of the previous record.
  edtCodAutorizador = new TButtonEdit;
  edtCodAutorizador->setObjectName(QStringLiteral("edtCodAutorizador"));
  // The pattern also matches an empty text, so the user can leave the box blank; the look-up
  // method decides what an empty code means.
  edtCodAutorizador->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtCodAutorizador));
  auto* autorizador = new QHBoxLayout;
  autorizador->addWidget(edtCodAutorizador);
  auto* nomeAutorizador = EditorLigado<DbEdit>("edtNomeAutorizador", cdsDados, "NOMEAUTORIZADOR");
  nomeAutorizador->setReadOnly(true);
  nomeAutorizador->setFocusPolicy(Qt::NoFocus);
  autorizador->addWidget(nomeAutorizador, 1);
  linha("Autorizador", autorizador);
  auto* obs = EditorLigado<DbMemo>("mmoObservacoes", cdsDados, "OBSERVACOES");
  obs->setMaximumHeight(70);
  campo("Observações", obs, 0, 3);
  // The memo was placed by campo, which does not advance l, so l is still its row. Row l + 1 is
  // empty and takes the spare height, which keeps the editors together at the top.
  g->setRowStretch(l + 1, 1);
  qv::core::gui::AoInformarCodigo(edtCodAutorizador, [this] { PesquisaAutorizador(false); });
  connect(edtCodAutorizador, &TButtonEdit::botaoClicado, this,
          [this] { qv::ui::guarded([this] { PesquisaAutorizador(true); }); });
  connect(chkProprio, &QCheckBox::toggled, this, [this](bool) { qv::ui::guarded([this] { MostraProprio(); }); });

  // ---- "Produtos" ----
  tsProdutos = new QWidget;
  tsProdutos->setObjectName(QStringLiteral("tsProdutos"));
  PaginasDados()->addTab(tsProdutos, QStringLiteral("Produtos"));
  auto* v = new QVBoxLayout(tsProdutos);
  auto* botoes = new QHBoxLayout;
  btnIncluir_ = new QToolButton;
  btnIncluir_->setObjectName(QStringLiteral("btnIncluirProduto"));
  btnIncluir_->setText(QStringLiteral("&Incluir"));
  btnExcluir_ = new QToolButton;
  btnExcluir_->setObjectName(QStringLiteral("btnExcluirProduto"));
  btnExcluir_->setText(QStringLiteral("&Excluir"));
  botoes->addWidget(btnIncluir_);
  botoes->addWidget(btnExcluir_);
  botoes->addStretch();
  v->addLayout(botoes);
  grpProduto = new QGroupBox(QStringLiteral("Dados Produto"));
  grpProduto->setObjectName(QStringLiteral("grpProduto"));
  auto* gp = new QGridLayout(grpProduto);
  edtCodProduto = new TButtonEdit;
  edtCodProduto->setObjectName(QStringLiteral("edtCodProduto"));
  edtCodProduto->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtCodProduto));
  edtNomeProduto = CaixaSomenteLeitura("edtNomeProduto");
  edtQuantidade = new QLineEdit;
  edtQuantidade->setObjectName(QStringLiteral("edtQuantidade"));
  edtValorUnitario = new QLineEdit;
  edtValorUnitario->setObjectName(QStringLiteral("edtValorUnitario"));
  edtValorLiquido = CaixaSomenteLeitura("edtValorLiquido");
  edtEstoque = CaixaSomenteLeitura("edtEstoque");
  for (auto* e : {edtQuantidade, edtValorUnitario, edtValorLiquido, edtEstoque}) e->setAlignment(Qt::AlignRight);
  gp->addWidget(new QLabel(QStringLiteral("Produto")), 0, 0);
  gp->addWidget(edtCodProduto, 0, 1);
  gp->addWidget(edtNomeProduto, 0, 2, 1, 3);
  gp->addWidget(new QLabel(QStringLiteral("Estoque")), 0, 5);
  gp->addWidget(edtEstoque, 0, 6);
  gp->addWidget(new QLabel(QStringLiteral("Quantidade")), 1, 0);
  gp->addWidget(edtQuantidade, 1, 1);
  gp->addWidget(new QLabel(QStringLiteral("Valor Unitário")), 1, 2);
  gp->addWidget(edtValorUnitario, 1, 3);
  gp->addWidget(new QLabel(QStringLiteral("Valor Líquido")), 1, 4);
  gp->addWidget(edtValorLiquido, 1, 5, 1, 2);
  auto* salvar = new QToolButton;
  salvar->setObjectName(QStringLiteral("btnSalvarProduto"));
  salvar->setText(QStringLiteral("&Salvar"));
  auto* cancelar = new QToolButton;
  cancelar->setObjectName(QStringLiteral("btnCancelarProduto"));
  cancelar->setText(QStringLiteral("&Cancelar"));
  gp->addWidget(salvar, 2, 5);
  gp->addWidget(cancelar, 2, 6);
  gp->setColumnStretch(2, 1);
  grpProduto->hide();
  v->addWidget(grpProduto);
  auto* grade = new QTableView;
  grade->setObjectName(QStringLiteral("grdProdutos"));
  auto* modelo = new qv::core::gui::DataSetTableModel(cdsItens, grade);
  modelo->SetColunas({"ORDEMITEM", "CODIGOEXTERNOPRODUTO", "NOMEPRODUTO", "QUANTIDADE", "VALORUNITARIO", "VALORLIQUIDO"});
  qv::core::gui::LigaGrid(grade, modelo);
  grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grade->verticalHeader()->hide();
  grade->horizontalHeader()->setStretchLastSection(true);
  // Index 2 is NOMEPRODUTO in the list given to SetColunas. If the columns are reordered, this
  // number must follow.
  grade->setColumnWidth(2, 380);
  v->addWidget(grade, 1);

  connect(btnIncluir_, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { IncluirLinha(); }); });
  connect(btnExcluir_, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { ExcluirLinha(); }); });
  connect(salvar, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { SalvarLinha(); }); });
  connect(cancelar, &QToolButton::clicked, this, [this] { CancelarLinha(); });
  qv::core::gui::AoInformarCodigo(edtCodProduto, [this] { PesquisaProduto(false); });
  connect(edtCodProduto, &TButtonEdit::botaoClicado, this, [this] { qv::ui::guarded([this] { PesquisaProduto(true); }); });
  // Refreshes the line value shown when either factor is left. It is only a preview: SalvarLinha
  // calls ValorLinha again for the value it stores.
  for (auto* e : {edtQuantidade, edtValorUnitario})
    connect(e, &QLineEdit::editingFinished, this, [this] { edtValorLiquido->setText(Duas(ValorLinha())); });
  // Leaving the products with a line open drops it; back on "Dados" the total is brought up to date.
  connect(PaginasDados(), &QTabWidget::currentChanged, this, [this](int) {
    // The page is compared by widget and not by index, so the test still holds if tabs are added
    // or moved.
    if (PaginasDados()->currentWidget() != tsProdutos) {
      CancelarLinha();
      RecalculaValorProdutos();
    }
  });
}

// Qt deletes child widgets in the QWidget destructor, which runs after the members of the derived
// classes are gone. The editors are detached here, while the datasets they are bound to still
// exist.
TForm_Cadastro_VeiculoDespesa::~TForm_Cadastro_VeiculoDespesa() { qv::core::gui::DesligaEditores(this); }

// The base class runs first, so that the defaults below are written to the new record. A new
// expense starts unfinished, not in-house, dated today and with zero totals.
void TForm_Cadastro_VeiculoDespesa::Inserindo() {
  TForm_LancamentoVeiculo::Inserindo();
  Grava("FINALIZADO", Variant("N"));
  Grava("PROPRIO", Variant("N"));
  Grava("DATA", Variant(qv::data::Date::Hoje()));
  Grava("VALORPRODUTO", Variant(0.0));
  Grava("MAOOBRA", Variant(0.0));
  if (cdsItens.Active()) cdsItens.EmptyDataSet();
  if (cdsItensOld.Active()) cdsItensOld.EmptyDataSet();
  edtCodAutorizador->clear();
  // Without this reset, quantities from the expense edited before would still count when the stock
  // for the new one is worked out.
  saldo_.Reinicia();
  CancelarLinha();
  PaginasDados()->setCurrentIndex(0);
  // Called directly because toggled is emitted only when the box changes state. If it was already
  // unchecked, no signal would come to enable the supplier again.
  MostraProprio();
  edtPlaca->setFocus();
}

// Reads the expense again by CODIGO to get its lines, and puts each one in both cdsItens and
// cdsItensOld. If the read fails, both lists stay empty and saldo_ starts with no quantities.
void TForm_Cadastro_VeiculoDespesa::Editando() {
  TForm_LancamentoVeiculo::Editando();
  cdsItens.EmptyDataSet();
  cdsItensOld.EmptyDataSet();
  TVeiculoDespesa despesa;
  std::vector<std::pair<std::int64_t, double>> lidas;
  if (despesa.Read(cdsDados.FieldByName("CODIGO").AsString()))
    for (const auto& item : despesa.Itens())
      for (auto* cds : {&cdsItens, &cdsItensOld}) {
        cds->Append();
        // The values are copied by field name, so the fields defined in the constructor decide
        // what is taken from each item.
        for (int i = 0; i < cds->FieldCount(); ++i)
          cds->Fields(i).SetValue(item->GetCampo(cds->Fields(i).FieldName()));
        cds->Post();
        // Each item passes here twice, once per dataset. Counting it only for cdsItens keeps a
        // stored quantity of 3 from being reported to saldo_ as 6.
        if (cds == &cdsItens)
          lidas.emplace_back(Inteiro(*item, "CODPRODUTO"), Numero(*item, "QUANTIDADE"));
      }
  cdsItens.First();
  // Tells saldo_ what the stored lines already use, so that Disponivel can take it into account
  // when one of these products is picked again.
  saldo_.Reinicia(lidas);
  const auto* f = cdsDados.FindField("CODEXAUTORIZADOR");
  edtCodAutorizador->setText(f && !f->IsNull() ? QString::fromStdString(f->AsString()) : QString());
  CancelarLinha();
  PaginasDados()->setCurrentIndex(0);
  MostraProprio();
}

// The pending line is dropped before the base class cancels the record. The lists and saldo_ are
// then emptied, so that nothing of the abandoned edit reaches the next record.
void TForm_Cadastro_VeiculoDespesa::CancelaEdicao() {
  CancelarLinha();
  TForm_LancamentoVeiculo::CancelaEdicao();
  if (cdsItens.Active()) cdsItens.EmptyDataSet();
  if (cdsItensOld.Active()) cdsItensOld.EmptyDataSet();
  saldo_.Reinicia();
}

// An in-house job has no supplier: the look-up is disabled and the supplier fields are set to
// null. Unchecking the box enables the look-up again but does not bring the old supplier back, so
// it must be chosen anew before PodeGravar accepts the record.
void TForm_Cadastro_VeiculoDespesa::MostraProprio() {
  const bool proprio = cdsDados.Active() && cdsDados.FieldByName("PROPRIO").AsString() == "S";
  edtCodFornecedor->setEnabled(!proprio);
  // While merely browsing, only the enabled state follows the record; the stored supplier fields
  // are not touched.
  if (proprio && cdsDados.State() != DataSetState::dsBrowse) {
    for (const char* c : {"CODFORNECEDOR", "CODEXFORNECEDOR", "NOMEFORNECEDOR"}) Grava(c, Variant::Null());
    edtCodFornecedor->clear();
  }
}

void TForm_Cadastro_VeiculoDespesa::PesquisaAutorizador(bool botao) {
  // A code that reads as 0 is handled like a click on the button. PesquisaProduto differs here:
  // with no code typed, it clears the line.
  PesquisaPessoa("FUNCIONARIO", edtCodAutorizador, botao || CodigoDigitado(edtCodAutorizador->text()) == 0,
                 "CODAUTORIZADOR", "CODEXAUTORIZADOR", "NOMEAUTORIZADOR");
}

// Resets the ids together with the boxes, so that no product id outlives the text that showed it.
// produto_ at 0 means that no product is chosen, which is what SalvarLinha tests.
void TForm_Cadastro_VeiculoDespesa::LimpaLinha() {
  produto_ = 0;
  codigoExternoProduto_ = 0;
  disponivel_ = 0;
  // The cast gives the list a single element type; with TButtonEdit* and QLineEdit* mixed, the
  // compiler could not deduce one for the loop.
  for (auto* e : {static_cast<QLineEdit*>(edtCodProduto), edtNomeProduto, edtQuantidade, edtValorUnitario,
                  edtValorLiquido})
    e->clear();
  edtEstoque->setText(Duas(0));
}

void TForm_Cadastro_VeiculoDespesa::IncluirLinha() {
  // A new line changes the header total, and RecalculaValorProdutos writes it only while the
  // header is being edited or inserted. A record that is just being browsed is therefore put in
  // edit mode first.
  if (!Incluindo && cdsDados.State() == DataSetState::dsBrowse) cdsDados.Edit();
  LimpaLinha();
  grpProduto->show();
  btnIncluir_->hide();
  btnExcluir_->hide();
  edtCodProduto->setFocus();
}

void TForm_Cadastro_VeiculoDespesa::CancelarLinha() {
  // A call made before the product group has been created has nothing to close.
  if (!grpProduto) return;
  LimpaLinha();
  grpProduto->hide();
  btnIncluir_->show();
  btnExcluir_->show();
}

double TForm_Cadastro_VeiculoDespesa::ValorLinha() const {
  return qv::core::API::Arredonda(NumeroDe(edtValorUnitario) * NumeroDe(edtQuantidade));
}

// A typed code is first searched for exactly; if it is not found, or the button was used, the user
// picks from a list. The chosen product then fills the line with quantity 1, its cost and the
// stock available.
void TForm_Cadastro_VeiculoDespesa::PesquisaProduto(bool botao) {
  const auto codigo = CodigoDigitado(edtCodProduto->text());
  if (!botao && codigo == 0) {
    LimpaLinha();
    return;
  }
  auto busca = std::make_unique<qv::core::TClasseBase>("TProduto");
  busca->SetFiltro("TIPO", qv::core::tcIgual, Variant(7), {}, true);
  std::unique_ptr<qv::core::TClasseBase> p;
  if (!botao) {
    busca->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(codigo));
    if (busca->Read()) p = std::move(busca);
  }
  if (!p) {
    auto lista = std::make_unique<qv::core::TClasseBase>("TProduto");
    // The same TIPO filter as in the search by code. If the two differed, the list could offer
    // products that cannot be reached by typing their code.
    lista->SetFiltro("TIPO", qv::core::tcIgual, Variant(7), {}, true);
    p = TPesquisa::PesquisaClasse(std::move(lista), nullptr, "Produto Uso Consumo");
  }
  // Everything is assigned after this test, so the product ids and the boxes are filled together
  // or not at all.
  if (!p || p->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) return;
  // Two codes are kept: CODIGO identifies the product in the saved line and in the stock query,
  // while CODIGOEXTERNO is the one the user types and sees.
  produto_ = Inteiro(*p, "CODIGO");
  codigoExternoProduto_ = Inteiro(*p, "CODIGOEXTERNO");
  edtCodProduto->setText(QString::number(codigoExternoProduto_));
  edtNomeProduto->setText(QString::fromStdString(p->GetCampo("DESCRICAO").AsString()));
  edtQuantidade->setText(QStringLiteral("1"));
  // The cost as it is: the line's value is rounded, not the unit value.
  edtValorUnitario->setText(QString::number(Numero(*p, "CUSTO"), 'g', 15).replace(u'.', u','));
  edtValorLiquido->setText(Duas(ValorLinha()));
  qv::data::DataSet estoque;
  qv::reports::TConsulta().EstoqueProdutoUsoConsumo(produto_, estoque);
  // The stock read from the query passes through saldo_, which knows the quantities of the stored
  // lines and those added or removed in this window but not yet saved.
  disponivel_ = saldo_.Disponivel(produto_, EstoquePrincipalUsoConsumo(estoque));
  edtEstoque->setText(Duas(disponivel_));
  edtValorUnitario->setFocus();
  edtValorUnitario->selectAll();
}

void TForm_Cadastro_VeiculoDespesa::SalvarLinha() {
  const double quantidade = NumeroDe(edtQuantidade);
  // Quantities carry three decimals; a difference below that is rounding, not a shortage.
  if (produto_ > 0 && quantidade - disponivel_ > 0.0005) {
    API::Mensagem(kQuantidadeMaiorQueEstoque, TMensagem::TmAdvertencia);
    edtQuantidade->setFocus();
    return;
  }
  // The missing items are gathered first, so that one message lists them all. The line stays open
  // with what was typed.
  std::string problemas;
  if (produto_ <= 0) problemas += " - Produto. \r\n";
  if (quantidade <= 0) problemas += " - Quantidade. \r\n";
  if (NumeroDe(edtValorUnitario) <= 0) problemas += " - Valor Unitário. \r\n";
  if (!problemas.empty()) {
    API::Mensagem("Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:\r" + problemas,
                  TMensagem::TmAdvertencia);
    return;
  }
  // Counting the rows is enough to get the next number because ExcluirLinha renumbers the
  // remaining lines from 1 without gaps.
  const int ordem = cdsItens.RecordCount() + 1;
  cdsItens.Append();
  cdsItens.FieldByName("ORDEMITEM").SetValue(Variant(ordem));
  cdsItens.FieldByName("CODPRODUTO").SetValue(Variant(produto_));
  cdsItens.FieldByName("CODIGOEXTERNOPRODUTO").SetValue(Variant(codigoExternoProduto_));
  cdsItens.FieldByName("NOMEPRODUTO").SetValue(Variant(edtNomeProduto->text().toStdString()));
  cdsItens.FieldByName("QUANTIDADE").SetValue(Variant(quantidade));
  cdsItens.FieldByName("VALORUNITARIO").SetValue(Variant(NumeroDe(edtValorUnitario)));
  cdsItens.FieldByName("VALORLIQUIDO").SetValue(Variant(ValorLinha()));
  cdsItens.Post();
  // Must come before LimpaLinha, which sets produto_ back to 0. From here on, choosing the same
  // product again takes this quantity into account.
  saldo_.Adiciona(produto_, quantidade);
  // The group stays open for the next line.
  LimpaLinha();
  RecalculaValorProdutos();
  edtCodProduto->setFocus();
}

void TForm_Cadastro_VeiculoDespesa::ExcluirLinha() {
  if (!cdsItens.Active() || cdsItens.IsEmpty()) return;
  if (!API::Mensagem("Deseja excluir o item selecionado?", TMensagem::TmConfirma)) return;
  const int ordem = qv::text::Estreito<int>(cdsItens.FieldByName("ORDEMITEM").AsInteger(), "ORDEMITEM");
  // Done before Delete, while the current row is still the one being removed; afterwards its
  // product and quantity could no longer be read.
  saldo_.Retira(cdsItens.FieldByName("CODPRODUTO").AsInteger(), cdsItens.FieldByName("QUANTIDADE").AsFloat());
  cdsItens.Delete();
  int n = 0;
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) {
    cdsItens.Edit();
    cdsItens.FieldByName("ORDEMITEM").SetValue(Variant(++n));
    cdsItens.Post();
  }
  cdsItens.Locate("ORDEMITEM", {Variant(std::min(ordem, n))});
  RecalculaValorProdutos();
}

void TForm_Cadastro_VeiculoDespesa::RecalculaValorProdutos() {
  // The pending line is not in the list until it is saved, so the total never counts it.
  if (!cdsDados.Active() || !cdsItens.Active()) return;
  double total = 0;
  for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) total += cdsItens.FieldByName("VALORLIQUIDO").AsFloat();
  // The total is written only while the header is being edited or inserted, so changing tabs on a
  // browsed record does not alter it. An empty list writes 0.
  if (cdsDados.State() != DataSetState::dsBrowse || Incluindo) Grava("VALORPRODUTO", Variant(total));
}

// A line still open is discarded, not saved, and the total is brought up to date before the
// checks. Returning false stops the save, either because the km was not confirmed or because the
// supplier is missing.
bool TForm_Cadastro_VeiculoDespesa::PodeGravar() {
  if (grpProduto->isVisible()) CancelarLinha();
  RecalculaValorProdutos();
  if (!ConfirmaKmMenor("KM")) return false;
  // PROPRIO set to "S" is the one case where the supplier may be missing, in step with
  // MostraProprio, which clears it then.
  if (cdsDados.FieldByName("PROPRIO").AsString() != "S" && cdsDados.FieldByName("CODFORNECEDOR").AsInteger() <= 0) {
    API::Mensagem("Favor informar o Fornecedor!", TMensagem::TmAviso);
    return false;
  }
  return true;
}

// Every path returns true: whatever the user answers about the payable, the expense itself is
// still saved. A new expense is offered a payable whether finished or not; an edited one gets this
// far only when FINALIZADO is "S".
bool TForm_Cadastro_VeiculoDespesa::AntesDeComitar() {
  auto* despesa = dynamic_cast<TVeiculoDespesa*>(ObjetoEdit.get());
  if (!despesa) return true;
  const bool finalizado = despesa->GetCampo("FINALIZADO").AsString() == "S";
  if (!Incluindo && !finalizado) return true;
  // A job done in-house has no supplier to owe: no payable is offered.
  if (Inteiro(*despesa, "CODFORNECEDOR") <= 0) return true;
  // The existing payable is looked up only for an edited expense. When there is none, the code
  // goes on to offer a new one, as it does for an insertion.
  if (auto titulo = Incluindo ? nullptr : despesa->TituloPagar()) {
    const double valor = Numero(*despesa, "VALOR");
    // Less than half a cent apart counts as equal, which absorbs floating-point error: 150.00
    // against 150.004 asks nothing, while 150.00 against 150.01 goes on to the checks below.
    if (std::fabs(Numero(*titulo, "VALOR") - valor) < 0.005) return true;
    // Only a payable with STATUS "A" can have its value changed from here. For any other, the user
    // is told that the values differ and the payable is left as it is.
    if (titulo->GetCampo("STATUS").AsString() != "A") {
      API::Mensagem("Existe um Título a Pagar registrado para essa despesa já recebido com valor divergente!",
                    TMensagem::TmAdvertencia);
    } else if (API::Mensagem("Deseja editar o valor do título a Pagar referente a este lançamento?",
                             TMensagem::TmConfirma)) {
      titulo->SetCampo("VALOR", despesa->GetCampo("VALOR"));
      titulo->Atualiza();
    }
    return true;
  }
  if (!API::Mensagem("Deseja incluir um Título a Pagar referente a este lançamento?", TMensagem::TmConfirma))
    return true;
  // The date picker opens with a due date proposed from today's date, not from the DATA of the
  // expense.
  const auto vencimento = API::SelecionaData("Selecione a Data de vencimento!", {},
                                             TVeiculoDespesa::VencimentoProposto(qv::data::Date::Hoje()));
  despesa->IncluiTituloPagar(vencimento);
  return true;
}

}  // namespace qv::frota
