// The product window's tab "Dados Promocionais": the product's promotions ("Pedido") and its rows
// in the price tables ("Tabela de Preço"), edited in the window and saved with the product.
#include "registers/janelas/Form_Cadastro_Produto.h"

#include "core/gui/EditorDataHora.h"
#include "core/gui/EditoresDados.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>
#include <tuple>

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/ListasCadastro.h"
#include "core/gui/QtConversao.h"
#include "platform/data/Currency.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Masks.h"
#include "registers/PrecoPromocional.h"
#include "registers/janelas/JanelasCadastro.h"

namespace qv::registers {

using qv::core::Variant;
using qv::data::Currency;
namespace gui = qv::core::gui;

namespace promocao_detail {

// Runs two editors inside one tab of the product window, one for promotions and one for the
// product's rows in the price tables. In both, "Incluir" just prepares free-standing boxes; the
// dataset gets a row when the save method has accepted the input. SalvaPromocao checks the value,
// the period and the conditional quantity, then GravaPromocao appends the row and
// CalculaCamposPromocao refreshes the derived columns of the whole list. SalvaTabelaPreco does its
// checks and its append in one method. The helpers here read and format numbers, and the Brazilian
// locale is used for the amounts written into the boxes.
QLocale Brasil() { return QLocale(QLocale::Portuguese, QLocale::Brazil); }

// The typed number; text that is not a number counts as 0.
double Numero(const QLineEdit& e) {
  // Returning 0 lets the callers' "greater than zero" tests reject empty and unreadable text along
  // with real zeros.
  double v = 0;
  return qv::ui::parseNumber(e.text(), v) ? v : 0.0;
}

// ABNT rounding (NBR 5891) of a typed value to `casas` decimals.
double ArredondaAbnt(double v, int casas) {
  // The value is passed on as a whole number of ten-thousandths over 10000, so the rounding works
  // on exact decimals rather than on a binary fraction. Under the standard an exact half goes to
  // the even digit: with two decimals 2.345 gives 2.34 and 2.355 gives 2.36.
  return Currency::ArredondaAbnt(Currency::FromDouble(v).Raw(), 10000, casas).ToDouble();
}


// "Tabela de Preço": the table's description (the grid's model reads it from the price tables' list),
// aligned as names are.
class TabelaDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The base call fills in the alignment from the model, so the override has to come after it; the
  // key is a number, but its cell shows a name.
  void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override {
    QStyledItemDelegate::initStyleOption(opcao, indice);
    opcao->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
  }
};

// The description of the price table of key `chave` in the list, as it stands now; none for a key it does
// not hold (a key is no one's to read).
QString NomeDaTabela(const qv::data::DataSet& tabelas, const qv::data::Variant& chave) {
  // A closed list or one lacking either field gives an empty text, so the grid can be painted
  // before the list is loaded.
  const qv::data::Field* codigo = tabelas.Active() ? tabelas.FindField("CODIGO") : nullptr;
  const qv::data::Field* descricao = tabelas.Active() ? tabelas.FindField("DESCRICAO") : nullptr;
  if (!codigo || !descricao) return {};
  // A key with no integer value leaves k empty, and the loop then never starts.
  const auto k = chave.TryInt64();
  // The rows are read by number through a const reference, so painting a cell does not move the
  // list's current row. The first row with the key wins.
  for (int r = 0; k && r < tabelas.RecordCount(); ++r)
    if (tabelas.ValorNaLinha(r, codigo->Index()).TryInt64() == k)
      return gui::QStr(tabelas.ValorNaLinha(r, descricao->Index()).AsString());
  return {};
}

// Shared by the grids of both tabs. The name matters: the methods that switch editing on and off
// find the grid by it. Cells are read-only and one whole row is selected at a time, since changes
// go through the buttons. The model stays the caller's, as a view does not own it.
QTableView* Grade(QWidget* pai, const char* nome, gui::DataSetTableModel* modelo) {
  auto* grade = new QTableView(pai);
  grade->setObjectName(QString::fromLatin1(nome));
  grade->setModel(modelo);
  grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  grade->setSelectionMode(QAbstractItemView::SingleSelection);
  grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grade->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  grade->horizontalHeader()->setStretchLastSection(true);
  return grade;
}

}  // namespace promocao_detail

namespace pd = promocao_detail;

// Needs pcDadosProduto to exist. The datasets are completed before the grid models are built on
// them, and the editing boxes are put away at the end of each part, once the grids exist.
void TForm_Cadastro_Produto::CriaPromocoes() {
  using qv::core::ftCurrency;
  using qv::core::ftString;
  auto classe = [](const char* nome, qv::data::DataSet& ds) {
    qv::core::TRegistroClasses::CriaOuGenerica(nome)->CriaCamposCDS(ds, true);
  };
  classe("TProdutoPrecoPromocional", cdsDadosPromocionais);
  // The extra fields below must be defined before the dataset is created, so an open one is closed
  // first.
  if (cdsDadosPromocionais.Active()) cdsDadosPromocionais.Close();
  // These three columns do not come from the promotion's class. They depend on the product's
  // current price or on how the value is to be read, and CalculaCamposPromocao fills them in.
  for (const auto& [nome, tipo, tamanho] : {std::tuple{"VALORPRODUTO", ftCurrency, 0},
                                            std::tuple{"VALORCALCULADO", ftCurrency, 0},
                                            std::tuple{"VALORPROMOCIONAL_STR", ftString, 60}})
    cdsDadosPromocionais.AddFieldDef(nome, tipo, tamanho).Kind = qv::data::FieldKind::Calculated;
  cdsDadosPromocionais.CreateDataSet();
  {
    auto& d = cdsDadosPromocionais;
    const std::pair<const char*, const char*> colunas[] = {
        {"DATAINICIO", "Data Início Promoção"}, {"DATAFINAL", "Data Final Promoção"}, {"HORAINICIO", "Hora Início"},
        {"HORAFIM", "Hora Fim"},                {"VALORPRODUTO", "Valor Produto"},      {"VALORCALCULADO", "Valor Promocional"}};
    // Everything is hidden first and the listed columns are shown again, so a field added to the
    // class does not turn up in the grid by itself.
    for (int i = 0; i < d.FieldCount(); ++i) d.Fields(i).Visible = false;
    for (const auto& [campo, legenda] : colunas) {
      d.FieldByName(campo).Visible = true;
      d.FieldByName(campo).DisplayLabel = legenda;
    }
    d.FieldByName("VALORPROMOCIONAL").DisplayFormat = "##,###,#0.00";
  }
  classe("TProdutoPrecoItem", cdsProdutoPrecoItem);
  // No calculated fields are added here, so a dataset that is already open can stay open.
  if (!cdsProdutoPrecoItem.Active()) cdsProdutoPrecoItem.CreateDataSet();
  {
    auto& d = cdsProdutoPrecoItem;
    const std::pair<const char*, const char*> colunas[] = {{"CODIGOPRODUTOPRECO", "Tabela de Preço"},
                                                           {"VALORAVISTA", "Vr. À Vista"},
                                                           {"VALORAPRAZO", "Vr. À Prazo"},
                                                           {"PERCAPLICADO", "Percentual Aplicado"},
                                                           {"TIPOAJUSTE", "Tipo Ajuste"}};
    for (int i = 0; i < d.FieldCount(); ++i) d.Fields(i).Visible = false;
    for (const auto& [campo, legenda] : colunas) {
      d.FieldByName(campo).Visible = true;
      d.FieldByName(campo).DisplayLabel = legenda;
    }
    d.FieldByName("PERCAPLICADO").DisplayFormat = "##,###,#0.00";
  }

  tsDadosPromocionais = new QWidget;
  tsDadosPromocionais->setObjectName(QStringLiteral("tsDadosPromocionais"));
  pcDadosProduto->addTab(tsDadosPromocionais, QStringLiteral("Dados Promocionais"));
  auto* abas = new QTabWidget(tsDadosPromocionais);
  abas->setObjectName(QStringLiteral("pcDadosPromocionais"));
  (new QVBoxLayout(tsDadosPromocionais))->addWidget(abas);

  // ---- "Pedido": the promotions ----
  auto* pedido = new QWidget;
  pedido->setObjectName(QStringLiteral("tsPedidoPromocao"));
  abas->addTab(pedido, QStringLiteral("Pedido"));
  auto* v = new QVBoxLayout(pedido);
  auto* botoes = new QHBoxLayout;
  auto* incluir = janelas::Botao(pedido, botoes, "btnIncluirDadosPromocionais", "Incluir");
  auto* excluir = janelas::Botao(pedido, botoes, "btnExcluirDadosPromocionais", "Excluir");
  auto* salvar = janelas::Botao(pedido, botoes, "btnSalvarDadosPromocionais", "Salvar");
  auto* cancelar = janelas::Botao(pedido, botoes, "btnCancelarDadosPromocionais", "Cancelar");
  botoes->addStretch(1);
  v->addLayout(botoes);

  gbInfDadosPromocionais = new QGroupBox(pedido);
  gbInfDadosPromocionais->setObjectName(QStringLiteral("gbInfDadosPromocionais"));
  auto* g = new QGridLayout(gbInfDadosPromocionais);
  dedtDataInicialPromocao = gui::API::EditorData("dedtDataInicialPromocao");
  dedtDataFinalPromocao = gui::API::EditorData("dedtDataFinalPromocao");
  auto hora = [this](const char* nome, QTime inicial) {
    auto* t = new qv::core::gui::TimeEdit(gbInfDadosPromocionais);
    t->setObjectName(QString::fromLatin1(nome));
    t->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    t->setTime(inicial);
    return t;
  };
  // The starting times cover the whole day, from 00:00:00 to 23:59:59, so a promotion entered by
  // dates alone holds until the end of its last day.
  tedtHoraInicialPromocao = hora("tedtHoraInicialPromocao", QTime(0, 0, 0));
  tedtHoraFinalPromocao = hora("tedtHoraFinalPromocao", QTime(23, 59, 59));
  btnEdtValor = new QLineEdit(gbInfDadosPromocionais);
  btnEdtValor->setObjectName(QStringLiteral("btnEdtValor"));
  btnTipoValorPromocao = new QToolButton(gbInfDadosPromocionais);
  btnTipoValorPromocao->setObjectName(QStringLiteral("btnTipoValorPromocao"));
  // The caption is also the state: PromocaoPercentual and TrocaTipoValorPromocao compare this very
  // text, so rewording it changes how values are read.
  btnTipoValorPromocao->setText(QStringLiteral("R$"));
  lblValorPromocao = new QLabel(QStringLiteral("Valor"), gbInfDadosPromocionais);
  edtValorAtualPromocao = new QLineEdit(gbInfDadosPromocionais);
  edtValorAtualPromocao->setObjectName(QStringLiteral("edtValorAtualPromocao"));
  edtValorAtualPromocao->setReadOnly(true);
  qv::core::gui::MostraComoDinheiro(edtValorAtualPromocao);
  auto* tipoDesconto = new QGroupBox(QStringLiteral("Tipo de Desconto"), gbInfDadosPromocionais);
  tipoDesconto->setObjectName(QStringLiteral("rgTipoDesconto"));
  // Radio buttons exclude one another among those with the same parent. This pair and the
  // "Exatamente igual" pair below have separate group boxes, so a choice in one does not clear the
  // other.
  rbDescNormal = new QRadioButton(QStringLiteral("Desc. Normal"), tipoDesconto);
  rbDescNormal->setObjectName(QStringLiteral("rbDescNormal"));
  rbDescCondicional = new QRadioButton(QStringLiteral("Desc. Condicional"), tipoDesconto);
  rbDescCondicional->setObjectName(QStringLiteral("rbDescCondicional"));
  auto* ht = new QHBoxLayout(tipoDesconto);
  ht->addWidget(rbDescNormal);
  ht->addWidget(rbDescCondicional);
  pnlCondicional = new QWidget(gbInfDadosPromocionais);
  pnlCondicional->setObjectName(QStringLiteral("pnlCondicional"));
  auto* hc = new QHBoxLayout(pnlCondicional);
  hc->setContentsMargins(0, 0, 0, 0);
  edtQuant_Condicional = new QLineEdit(pnlCondicional);
  edtQuant_Condicional->setObjectName(QStringLiteral("edtQuant_Condicional"));
  auto* aplicado = new QGroupBox(QStringLiteral("Desconto será aplicado"), pnlCondicional);
  aplicado->setObjectName(QStringLiteral("rgDescontoAplicado"));
  rbExatamenteIgual = new QRadioButton(QStringLiteral("Exatamente igual"), aplicado);
  rbExatamenteIgual->setObjectName(QStringLiteral("rbExatamenteIgual"));
  rbAcimaDe = new QRadioButton(QStringLiteral("Acima De"), aplicado);
  rbAcimaDe->setObjectName(QStringLiteral("rbAcimaDe"));
  auto* ha = new QHBoxLayout(aplicado);
  ha->addWidget(rbExatamenteIgual);
  ha->addWidget(rbAcimaDe);
  cbAplicaDescontoCond = new QCheckBox(QStringLiteral("Aplicar apenas uma vez dentro da mesma venda"), pnlCondicional);
  cbAplicaDescontoCond->setObjectName(QStringLiteral("cbAplicaDescontoCond"));
  auto* imgAplica = new QLabel(QStringLiteral("(?)"), pnlCondicional);
  imgAplica->setObjectName(QStringLiteral("imgAplicaApenasUmaVez"));
  hc->addWidget(new QLabel(QStringLiteral("Quant. Condicional"), pnlCondicional));
  hc->addWidget(edtQuant_Condicional);
  hc->addWidget(aplicado);
  hc->addWidget(cbAplicaDescontoCond);
  hc->addWidget(imgAplica);
  hc->addStretch(1);
  auto* valor = new QHBoxLayout;
  valor->addWidget(btnEdtValor, 1);
  valor->addWidget(btnTipoValorPromocao);
  g->addWidget(new QLabel(QStringLiteral("Data Inicial"), gbInfDadosPromocionais), 0, 0);
  // The date editors were made without a parent; adding them to the grid layout places them in the
  // box, which then owns them.
  g->addWidget(dedtDataInicialPromocao, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Data Final"), gbInfDadosPromocionais), 0, 2);
  g->addWidget(dedtDataFinalPromocao, 0, 3);
  g->addWidget(new QLabel(QStringLiteral("Hora Inicial"), gbInfDadosPromocionais), 0, 4);
  g->addWidget(tedtHoraInicialPromocao, 0, 5);
  g->addWidget(new QLabel(QStringLiteral("Hora Final"), gbInfDadosPromocionais), 0, 6);
  g->addWidget(tedtHoraFinalPromocao, 0, 7);
  // The caption names the value box it stands beside (Alt+letter, screen readers).
  lblValorPromocao->setBuddy(btnEdtValor);
  g->addWidget(lblValorPromocao, 1, 0);
  g->addLayout(valor, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("Valor Atual"), gbInfDadosPromocionais), 1, 2);
  g->addWidget(edtValorAtualPromocao, 1, 3);
  g->addWidget(tipoDesconto, 1, 4, 1, 4);
  g->addWidget(pnlCondicional, 2, 0, 1, 8);
  v->addWidget(gbInfDadosPromocionais);
  // Kept in a member because the view does not own it. It is created after the fields and their
  // visibility are settled.
  modeloPromocoes_ = std::make_unique<gui::DataSetTableModel>(cdsDadosPromocionais);
  v->addWidget(pd::Grade(pedido, "grDadosPromocionais", modeloPromocoes_.get()), 1);
  // Set before the toggled signal is connected, so the handler does not run yet; TipoDescontoMudou
  // is called by hand further down.
  rbDescNormal->setChecked(true);
  rbExatamenteIgual->setChecked(true);

  // No row is appended here. The boxes are not bound to the dataset, and GravaPromocao creates the
  // row after the checks have passed.
  connect(incluir, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { ExibeEdicaoPromocao(true); }); });
  connect(salvar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { SalvaPromocao(); }); });
  connect(cancelar, &QPushButton::clicked, this, [this] {
    ExibeEdicaoPromocao(false);
    if (janelas::EmEdicao(cdsDadosPromocionais)) cdsDadosPromocionais.Cancel();
  });
  connect(excluir, &QPushButton::clicked, this, [this] {
    qv::ui::guarded([this] {
      if (!cdsDadosPromocionais.IsEmpty()) cdsDadosPromocionais.Delete();
    });
  });
  connect(btnTipoValorPromocao, &QToolButton::clicked, this, [this] { TrocaTipoValorPromocao(); });
  // Rounding is tied to the Enter key; SalvaPromocao reads the box as it stands.
  connect(btnEdtValor, &QLineEdit::returnPressed, this, [this] { ArredondaValorPromocao(); });
  // One button of the pair is enough, since choosing the other unchecks this one and fires the
  // signal as well.
  connect(rbDescCondicional, &QRadioButton::toggled, this, [this] { TipoDescontoMudou(); });
  // Keeps the final date's lower limit in line with the initial date whenever that one changes.
  connect(dedtDataInicialPromocao, &QDateEdit::dateChanged, this,
          [this] { gui::API::SetMinDateFinal(dedtDataInicialPromocao, dedtDataFinalPromocao); });
  // The label is the connection's context object, so the connection ends with it and the captured
  // pointer is not used after its destruction. The help text exists only while the box is ticked.
  connect(cbAplicaDescontoCond, &QCheckBox::toggled, imgAplica, [imgAplica](bool marcado) {
    imgAplica->setToolTip(
        marcado ? QStringLiteral(" O desconto é dado apenas uma vez no mesmo pedido. Exemplo: \r\nExiste uma promoção "
                                 "de cervejas, onde a cada 5 cervejas ele da um desconto.\r\nSe seus clientes "
                                 "comprarem 5 cervejas e depois mais 5 na mesma mesa, \r\no desconto deverá ser "
                                 "aplicado nas 2 vezes que ele lançou os itens. ")
                : QString());
  });
  TipoDescontoMudou();
  // Looks the grid up by name without a null test, so it has to run after the grid was created.
  ExibeEdicaoPromocao(false);

  // ---- "Tabela de Preço": the price-table rows ----
  auto* tabela = new QWidget;
  tabela->setObjectName(QStringLiteral("tsTabelaPrecoProduto"));
  abas->addTab(tabela, QStringLiteral("Tabela de Preço"));
  auto* vt = new QVBoxLayout(tabela);
  auto* botoesTabela = new QHBoxLayout;
  auto* incluirTabela = janelas::Botao(tabela, botoesTabela, "btnIncluirDadosTabelaPreco", "Incluir");
  auto* excluirTabela = janelas::Botao(tabela, botoesTabela, "btnExcluirDadosTabelaPreco", "Excluir");
  auto* salvarTabela = janelas::Botao(tabela, botoesTabela, "btnSalvarDadosTabelaPreco", "Salvar");
  auto* cancelarTabela = janelas::Botao(tabela, botoesTabela, "btnCancelarDadosTabelaPreco", "Cancelar");
  botoesTabela->addStretch(1);
  vt->addLayout(botoesTabela);
  gbDadosInsercaoTabelaPreco = new QGroupBox(tabela);
  gbDadosInsercaoTabelaPreco->setObjectName(QStringLiteral("gbDadosInsercaoTabelaPreco"));
  auto* gt = new QHBoxLayout(gbDadosInsercaoTabelaPreco);
  lcbTabelaPreco = new QComboBox(gbDadosInsercaoTabelaPreco);
  lcbTabelaPreco->setObjectName(QStringLiteral("lcbTabelaPreco"));
  edtPrecoAtualTabela = new QLineEdit(gbDadosInsercaoTabelaPreco);
  edtPrecoAtualTabela->setObjectName(QStringLiteral("edtPrecoAtualTabela"));
  edtPrecoAtualTabela->setReadOnly(true);
  qv::core::gui::MostraComoDinheiro(edtPrecoAtualTabela);
  edtValorAvistaProdutoPrecoItem = new QLineEdit(gbDadosInsercaoTabelaPreco);
  edtValorAvistaProdutoPrecoItem->setObjectName(QStringLiteral("edtValorAvistaProdutoPrecoItem"));
  edtValorAprazoProdutoPrecoItem = new QLineEdit(gbDadosInsercaoTabelaPreco);
  edtValorAprazoProdutoPrecoItem->setObjectName(QStringLiteral("edtValorAprazoProdutoPrecoItem"));
  gt->addWidget(new QLabel(QStringLiteral("Tabela de Preço"), gbDadosInsercaoTabelaPreco));
  gt->addWidget(lcbTabelaPreco, 2);
  gt->addWidget(new QLabel(QStringLiteral("Preço Atual"), gbDadosInsercaoTabelaPreco));
  gt->addWidget(edtPrecoAtualTabela, 1);
  gt->addWidget(new QLabel(QStringLiteral("Vr. À Vista"), gbDadosInsercaoTabelaPreco));
  gt->addWidget(edtValorAvistaProdutoPrecoItem, 1);
  gt->addWidget(new QLabel(QStringLiteral("Vr. À Prazo"), gbDadosInsercaoTabelaPreco));
  gt->addWidget(edtValorAprazoProdutoPrecoItem, 1);
  vt->addWidget(gbDadosInsercaoTabelaPreco);
  modeloPrecoItem_ = std::make_unique<gui::DataSetTableModel>(cdsProdutoPrecoItem);
  auto* gradeTabela = pd::Grade(tabela, "grDadosProdutoTabelaPreco", modeloPrecoItem_.get());
  // ColunaDoCampo may find no column for the field, and a negative index must not reach the view.
  if (const int c = modeloPrecoItem_->ColunaDoCampo("TIPOAJUSTE"); c >= 0)
    gradeTabela->setItemDelegateForColumn(c, janelas::DelegadoTipoAjuste(gradeTabela));
  // The cell keeps the table's key and just its text is replaced. The list is consulted at each
  // call, so names appear even if cdsComboProdutoPreco is loaded after this tab was built.
  modeloPrecoItem_->SetTextoDoCampo("CODIGOPRODUTOPRECO", [this](const qv::data::Variant& v) {
    return pd::NomeDaTabela(cdsComboProdutoPreco, v);
  });
  // The view does not take ownership of a delegate; passing the grid as parent is what gets it
  // destroyed.
  if (const int c = modeloPrecoItem_->ColunaDoCampo("CODIGOPRODUTOPRECO"); c >= 0)
    gradeTabela->setItemDelegateForColumn(c, new pd::TabelaDelegate(gradeTabela));
  vt->addWidget(gradeTabela, 1);

  connect(incluirTabela, &QPushButton::clicked, this, [this] {
    qv::ui::guarded([this] {
      // The list is refilled at each inclusion, so it follows the price tables as they are now.
      // The blank first entry carries 0, which SalvaTabelaPreco treats as no table chosen.
      lcbTabelaPreco->clear();
      lcbTabelaPreco->addItem(QString(), 0);
      gui::ListaNaCaixa(lcbTabelaPreco, cdsComboProdutoPreco);
      // In this locale the text is "0,00". Both prices start there, and saving refuses them until
      // they are filled in.
      const QString zero = pd::Brasil().toString(0.0, 'f', 2);
      edtValorAvistaProdutoPrecoItem->setText(zero);
      edtValorAprazoProdutoPrecoItem->setText(zero);
      edtPrecoAtualTabela->setText(pd::Brasil().toString(Num("PRECO"), 'f', 2));
      ExibeEdicaoTabelaPreco(true);
      lcbTabelaPreco->setFocus();
    });
  });
  connect(salvarTabela, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { SalvaTabelaPreco(); }); });
  // The dataset needs no Cancel because a row is appended only by SalvaTabelaPreco.
  connect(cancelarTabela, &QPushButton::clicked, this, [this] { ExibeEdicaoTabelaPreco(false); });
  connect(excluirTabela, &QPushButton::clicked, this, [this] {
    qv::ui::guarded([this] {
      // An empty list is left before the question, so the user is not asked to confirm deleting
      // nothing.
      if (cdsProdutoPrecoItem.IsEmpty()) return;
      if (gui::API::Mensagem("Deseja excluir o item selecionado?", qv::core::TmConfirma)) cdsProdutoPrecoItem.Delete();
    });
  });
  ExibeEdicaoTabelaPreco(false);
}

// ---------------------------------------------------------------- promotions

void TForm_Cadastro_Produto::ExibeEdicaoPromocao(bool exibe) {
  // Used for opening and for closing the editor. Opening also resets the boxes, so values from a
  // cancelled entry are not offered again; closing leaves them, as the next opening clears them.
  janelas::MostraBotoes(this, {"btnSalvarDadosPromocionais", "btnCancelarDadosPromocionais"}, exibe);
  janelas::MostraBotoes(this, {"btnIncluirDadosPromocionais", "btnExcluirDadosPromocionais"}, !exibe);
  gbInfDadosPromocionais->setVisible(exibe);
  // The grid is blocked during an entry, so the selected row cannot change under it.
  findChild<QTableView*>(QStringLiteral("grDadosPromocionais"))->setEnabled(!exibe);
  if (!exibe) return;
  LimpaEdicaoPromocao();
  // Called explicitly because LimpaEdicaoPromocao may find "Desc. Normal" already checked; toggled
  // is then not emitted, and the panel and the once-only box would keep their earlier state.
  TipoDescontoMudou();
  dedtDataInicialPromocao->setFocus();
}

void TForm_Cadastro_Produto::LimpaEdicaoPromocao() {
  // The limit is renewed at each opening, so a window left open overnight does not accept
  // yesterday as a start.
  dedtDataInicialPromocao->setMinimumDate(QDate::currentDate());
  dedtDataInicialPromocao->setDate(QDate::currentDate());
  // Called directly because dateChanged is not emitted when the date was already today, and the
  // final date's limit would then not be refreshed.
  gui::API::SetMinDateFinal(dedtDataInicialPromocao, dedtDataFinalPromocao);
  rbDescNormal->setChecked(true);
  btnEdtValor->clear();
  edtQuant_Condicional->clear();
  rbExatamenteIgual->setChecked(true);
  // Reads the price at the moment of opening, so a price just changed in the window is the one
  // shown for comparison.
  edtValorAtualPromocao->setText(pd::Brasil().toString(Num("PRECO"), 'f', 2));
}

// A conditional discount opens its panel and starts with the once-only box ticked, which the user
// may still untick. Going back to normal unticks it, so a hidden tick is not saved with a normal
// promotion.
void TForm_Cadastro_Produto::TipoDescontoMudou() {
  const bool condicional = rbDescCondicional->isChecked();
  pnlCondicional->setVisible(condicional);
  cbAplicaDescontoCond->setChecked(condicional);
}

void TForm_Cadastro_Produto::TrocaTipoValorPromocao() {
  // Holds the state being entered, not the present one: a caption of "R$" means the click switches
  // to percentage. The typed number is not converted, so 10 goes from R$ 10 to 10%.
  const bool percentual = btnTipoValorPromocao->text() == QStringLiteral("R$");
  btnTipoValorPromocao->setText(percentual ? QStringLiteral("%") : QStringLiteral("R$"));
  lblValorPromocao->setText(percentual ? QStringLiteral("Desc. Percentual") : QStringLiteral("Valor"));
}

// The one place that turns the caption into a yes or no for rounding, checking and saving.
bool TForm_Cadastro_Produto::PromocaoPercentual() const { return btnTipoValorPromocao->text() == QStringLiteral("%"); }

void TForm_Cadastro_Produto::ArredondaValorPromocao() {
  // Percentages are rounded to whole numbers and money to cents: 12.7 becomes "13" as a
  // percentage, and 9.999 becomes "10,00" as a price. Text that is not a number is replaced by
  // zero.
  const int casas = PromocaoPercentual() ? 0 : 2;
  btnEdtValor->setText(pd::Brasil().toString(pd::ArredondaAbnt(pd::Numero(*btnEdtValor), casas), 'f', casas));
}

// Returns true when the period is free, the opposite of what PeriodoPromocaoJaLancado answers. It
// walks the real dataset and leaves it past the last row, which suits the save that follows
// because GravaPromocao appends.
bool TForm_Cadastro_Produto::VerificaPeriodoPromocao(const qv::data::Date& inicio, const qv::data::Date& fim,
                                                     const qv::data::Time& horaInicio, const qv::data::Time& horaFim) {
  std::vector<TPeriodoPromocao> listados;
  auto& d = cdsDadosPromocionais;
  for (d.First(); !d.Eof(); d.Next()) {
    listados.push_back({d.FieldByName("DATAINICIO").Value().AsDate(), d.FieldByName("DATAFINAL").Value().AsDate(),
                        d.FieldByName("HORAINICIO").Value().AsTime(), d.FieldByName("HORAFIM").Value().AsTime()});
  }
  return !PeriodoPromocaoJaLancado({inicio, fim, horaInicio, horaFim}, listados);
}

void TForm_Cadastro_Produto::SalvaPromocao() {
  const double valor = pd::Numero(*btnEdtValor);
  // Wrapped in a function so that the list is walked only when the value itself has passed its
  // check.
  const auto periodoLivre = [this] {
    return VerificaPeriodoPromocao(gui::DeQDate(dedtDataInicialPromocao->date()),
                                   gui::DeQDate(dedtDataFinalPromocao->date()),
                                   gui::DeQTime(tedtHoraInicialPromocao->time()),
                                   gui::DeQTime(tedtHoraFinalPromocao->time()));
  };
  // Messages are gathered and shown together. The value and period checks form a chain that
  // reports its first failure, while the conditional quantity is checked apart; an empty value
  // with an empty quantity therefore gives two lines.
  std::string erros;
  // As a percentage the value must lie above 0 and below 100, since 100% would leave nothing of
  // the price. The product's current price plays no part in this branch.
  if (PromocaoPercentual()) {
    if (valor <= 0)
      erros += "Preencha o desconto promocional!\r\n";
    else if (!periodoLivre())
      erros += "Período já lançado em um valor promocional!\r\n";
    else if (valor >= 100)
      erros += "Desconto promocional deve ser menor que 100%!";
  } else {
    // As a price the value may exceed the current one, but only if the user confirms. Both sides
    // are compared as Currency, so the fixed decimals decide and not the binary remainder of a
    // double.
    if (valor <= 0) {
      erros += "Preencha o valor promocional!\r\n";
    } else if (!periodoLivre()) {
      erros += "Período já lançado em um valor promocional!";
    } else if (Currency::FromDouble(Num("PRECO")) < Currency::FromDouble(valor) &&
               !gui::API::Mensagem("Preço promocional maior que preço atual do produto\r\nDeseja realmente incluir?",
                                   qv::core::TmConfirma)) {
      // Refusing keeps the editor open with what was typed and returns to the value.
      btnEdtValor->setFocus();
      return;
    }
  }
  if (rbDescCondicional->isChecked() && pd::Numero(*edtQuant_Condicional) <= 0)
    erros += "Preencha a Quantidade Condicional!\r\n";
  if (!erros.empty()) {
    gui::API::Mensagem("Atenção!\r\n" + erros, qv::core::TmAdvertencia);
    return;
  }
  GravaPromocao();
  ExibeEdicaoPromocao(false);
}

// Appends without checking anything, so SalvaPromocao must have accepted the input first.
void TForm_Cadastro_Produto::GravaPromocao() {
  auto& d = cdsDadosPromocionais;
  const bool condicional = rbDescCondicional->isChecked();
  d.Append();
  d.FieldByName("DATAINICIO").SetValue(Variant(gui::DeQDate(dedtDataInicialPromocao->date())));
  d.FieldByName("DATAFINAL").SetValue(Variant(gui::DeQDate(dedtDataFinalPromocao->date())));
  d.FieldByName("HORAINICIO").SetValue(Variant(gui::DeQTime(tedtHoraInicialPromocao->time())));
  d.FieldByName("HORAFIM").SetValue(Variant(gui::DeQTime(tedtHoraFinalPromocao->time())));
  d.FieldByName("DESC_CONDICIONAL").SetValue(Variant(condicional));
  // A normal promotion stores 0, whatever was left in the hidden quantity box; a conditional one
  // is rounded to four decimals.
  d.FieldByName("QUANT_DESC_CONDICIONAL")
      .SetValue(Variant(condicional ? pd::ArredondaAbnt(pd::Numero(*edtQuant_Condicional), 4) : 0.0));
  // This flag gives VALORPROMOCIONAL its meaning: a stored 10 is ten percent with "S" and a price
  // of ten with "N". The two must be written together.
  d.FieldByName("DESCPERCENTPROMOCIONAL").SetAsString(PromocaoPercentual() ? "S" : "N");
  d.FieldByName("VALORPROMOCIONAL").SetValue(Variant(pd::Numero(*btnEdtValor)));
  d.FieldByName("APLICAUMAVEZ").SetAsString(cbAplicaDescontoCond->isChecked() ? "S" : "N");
  // "A" stands for quantities above the one given and "E" for exactly that quantity.
  d.FieldByName("DESCONTOCONDICIONAL").SetAsString(rbAcimaDe->isChecked() ? "A" : "E");
  d.Post();
  // Runs after Post because it walks all the rows and opens each for editing; the new row has to
  // be in the list by then.
  CalculaCamposPromocao();
}

// Refills the columns that are not stored, for all rows at once, because they depend on the
// product's price. It has to be called again after the price changes or the rows are loaded, or
// the grid shows outdated amounts.
void TForm_Cadastro_Produto::CalculaCamposPromocao() {
  auto& d = cdsDadosPromocionais;
  if (!d.Active() || d.IsEmpty()) return;
  // The walk moves the current row, so its number is kept here and restored at the end; otherwise
  // the user's selection would be lost.
  const int atual = d.RecNo();
  const double preco = Num("PRECO");
  const QLocale br = pd::Brasil();
  // Stops the grid from repainting at every row visited and edited. It must be matched by
  // EnableControls, or the grid stays frozen.
  d.DisableControls();
  for (d.First(); !d.Eof(); d.Next()) {
    const bool percentual = d.FieldByName("DESCPERCENTPROMOCIONAL").AsString() == "S";
    // A value that is null or not a number counts as 0 instead of stopping the walk.
    const double valor = d.FieldByName("VALORPROMOCIONAL").Value().TryDouble().value_or(0);
    d.Edit();
    d.FieldByName("VALORCALCULADO").SetValue(Variant(ValorPromocionalCalculado(preco, valor, percentual)));
    d.FieldByName("VALORPRODUTO").SetValue(Variant(preco));
    // The text shows how the value is to be read: 10 becomes "10,00%" as a percentage, and 7.5
    // becomes "R$7,50" as a price.
    d.FieldByName("VALORPROMOCIONAL_STR")
        .SetAsString((percentual ? br.toString(valor, 'f', 2) + QStringLiteral("%")
                                 : QStringLiteral("R$") + br.toString(valor, 'f', 2))
                         .toStdString());
    d.Post();
  }
  d.EnableControls();
  d.SetRecNo(atual);
}

// ---------------------------------------------------------------- price-table rows

void TForm_Cadastro_Produto::ExibeEdicaoTabelaPreco(bool exibe) {
  // Switches the view only. The boxes are filled by the "Incluir" handler before it calls this,
  // and the rows are left to SalvaTabelaPreco.
  janelas::MostraBotoes(this, {"btnSalvarDadosTabelaPreco", "btnCancelarDadosTabelaPreco"}, exibe);
  janelas::MostraBotoes(this, {"btnIncluirDadosTabelaPreco", "btnExcluirDadosTabelaPreco"}, !exibe);
  gbDadosInsercaoTabelaPreco->setVisible(exibe);
  findChild<QTableView*>(QStringLiteral("grDadosProdutoTabelaPreco"))->setEnabled(!exibe);
}

void TForm_Cadastro_Produto::SalvaTabelaPreco() {
  const qlonglong tabela = lcbTabelaPreco->currentData().toLongLong();
  // Zero is the blank first entry, and also what toLongLong gives when the combo has no current
  // item, so both end here.
  if (tabela == 0) {
    gui::API::Mensagem("Tabela de preço não encontrada!", qv::core::TmErro);
    lcbTabelaPreco->setFocus();
    return;
  }
  const double aVista = pd::Numero(*edtValorAvistaProdutoPrecoItem);
  const double aPrazo = pd::Numero(*edtValorAprazoProdutoPrecoItem);
  // The cash price is checked before the instalment price and the first bad one stops the save,
  // with its text selected for retyping. The test is written as "not greater than 0", so a NaN is
  // refused along with zero and negative values.
  for (auto [valor, editor, mensagem] : {std::tuple{aVista, edtValorAvistaProdutoPrecoItem, "Vr. À Vista inválido!"},
                                         std::tuple{aPrazo, edtValorAprazoProdutoPrecoItem, "Vr. À Prazo inválido!"}})
    if (!(valor > 0)) {
      gui::API::Mensagem(mensagem, qv::core::TmAdvertencia);
      editor->selectAll();
      editor->setFocus();
      return;
    }
  auto& d = cdsProdutoPrecoItem;
  // A product may have one row per price table. The search has to precede Append, or the new row
  // would join the ones searched.
  if (d.Locate("CODIGOPRODUTOPRECO", {Variant(static_cast<std::int64_t>(tabela))})) {
    gui::API::Mensagem("Tabela de Preço já inserida para o produto", qv::core::TmAdvertencia);
    lcbTabelaPreco->setFocus();
    return;
  }
  d.Append();
  d.FieldByName("CODIGOPRODUTOPRECO").SetValue(Variant(static_cast<std::int64_t>(tabela)));
  d.FieldByName("VALORAVISTA").SetValue(Variant(Currency::FromDouble(aVista)));
  d.FieldByName("VALORAPRAZO").SetValue(Variant(Currency::FromDouble(aPrazo)));
  // A row typed by hand has its prices given directly, so it starts with no percentage applied and
  // adjustment type 0.
  d.FieldByName("PERCAPLICADO").SetValue(Variant(0.0));
  d.FieldByName("TIPOAJUSTE").SetValue(Variant(std::int64_t{0}));
  // A product still being included has no code yet, so the field is left unset instead of pointing
  // to product 0.
  if (Int("CODIGO") > 0) d.FieldByName("CODPRODUTO").SetValue(Variant(Int("CODIGO")));
  d.Post();
  ExibeEdicaoTabelaPreco(false);
}

}  // namespace qv::registers
