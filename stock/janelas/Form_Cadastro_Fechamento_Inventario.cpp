/*
 * Builds, adjusts and saves dated inventories whose lines carry a quantity, a unit cost and their
 * product, and prints the chosen one as the P7 book. A new inventory gets its lines from
 * GeraInventario and a stored one from Editando or RecontaInventario; typed values and the bulk
 * adjustments then change cdsItens until Incluir or Gravar saves it. The methods share the filter
 * of cdsItens, which has to be off whenever the whole set is worked on, and emLote_, which
 * silences the grid handler during bulk work. custoTotal_ is the total on screen, while
 * custoTotalOriginal_ is the base that a proposed total is measured against.
 */
#include "stock/janelas/Form_Cadastro_Fechamento_Inventario.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/PesquisaUseCase.h"
#include "core/gui/QtConversao.h"
#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "reports/Consulta.h"
#include "reports/framework/Relatorio.h"
#include "stock/FechamentoEstoque.h"
#include "stock/FechamentoInventario.h"
#include "stock/janelas/ImpressaoInventarioP7.h"

namespace qv::estoque {

using qv::core::Variant;
using qv::core::gui::API;
using qv::data::Currency;
using qv::data::Date;
using qv::data::Registro;
using enum qv::core::TMensagem;

namespace {

// Built on the first call and shared after that, so the returned reference stays valid for the
// whole run of the program.
const QLocale& BrInventario() {
  static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  return br;
}

QString MesDoInventario(Date d) { return BrInventario().monthName(d.Mes()) + QStringLiteral(" de ") + QString::number(d.Ano()); }

QPushButton* BotaoAjuste(const char* nome, const char* texto) {
  auto* b = new QPushButton(QString::fromUtf8(texto));
  b->setObjectName(QString::fromLatin1(nome));
  return b;
}

// Product types of the register (code, name).
constexpr std::pair<int, const char*> kTipos[] = {
    {0, "Mercadoria para Revenda"}, {1, "Matéria-Prima"},        {2, "Embalagem"},
    {3, "Produto em Processo"},     {4, "Produto Acabado"},      {5, "Subproduto"},
    {6, "Produto Intermediário"},   {7, "Material de Uso e Consumo"}, {8, "Ativo Imobilizado"},
    {9, "Serviços"},                {10, "Outros insumos"},      {99, "Outras"}};

// Marks the bulk operations on the lines for as long as they run.
struct EmLote {
  // Keeps the previous value and puts that back, instead of plain false, so a guard created inside
  // another does not end the outer one early. The destructor also runs when an exception leaves
  // the method, so the grid handler is not left switched off. It only sets a flag and groups no
  // database writes, unlike qv::core::EmLote.
  explicit EmLote(bool& f) : flag(f), antes(std::exchange(f, true)) {}
  ~EmLote() { flag = antes; }
  bool& flag;
  bool antes;
};

}  // namespace

TForm_Cadastro_Fechamento_Inventario::TForm_Cadastro_Fechamento_Inventario(QWidget* parent)
    : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QStringLiteral("Form_Cadastro_Fechamento_Inventario"));
  setWindowTitle(QStringLiteral("Fechamento de Inventário"));
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TFechamentoInventario";
  NomeClasseItem = "TFechamentoInventarioItem";
  CampoLigacaoMaster = "CODIGO";
  CampoLigacaoDetalhe = "CODINVENTARIO";
  SetExibePesquisa(false);
  SetOrdenaGridAposPesquisa(false);
  resize(1024, 640);

  TFechamentoInventario::CriaItens(cdsItens);
  TFechamentoInventario::CriaItens(cdsItensOld);
  for (const auto& [campo, legenda] : std::vector<std::pair<const char*, const char*>>{
           {"CODIGOEXTERNO", "Cód. Prod."}, {"NOMEPRODUTO", "Nome Produto"}, {"NCM", "Ncm"},
           {"VALORVENDA", "Val. Venda"}, {"UNIDADE", "Un."}, {"VALORCUSTO", "Custo"},
           {"ESTOQUEMENSAL", "Estoque Mensal"}, {"CUSTOTOTALITEM", "Custo Total"}})
    cdsItens.FieldByName(campo).DisplayLabel = legenda;
  cdsItens.FieldByName("VALORCUSTO").DisplayFormat = "0.000000##";
  cdsItens.FieldByName("ESTOQUEMENSAL").DisplayFormat = "0.000";
  cdsItens.FieldByName("ATUAL").DisplayFormat = "0.00";

  auto* pagina = new QVBoxLayout(PaginaDados());
  auto* dados = new QGroupBox(QStringLiteral("Dados Inventário"));
  auto* linha = new QHBoxLayout(dados);
  edtData_ = API::EditorData("dedtData");
  edtData_->setLocale(BrInventario());
  edtInclusao_ = API::EditorData("dedtDataInclusao");
  edtInclusao_->setReadOnly(true);
  edtInclusao_->setEnabled(false);
  edtInclusao_->setCalendarPopup(false);
  edtInclusao_->setButtonSymbols(QAbstractSpinBox::NoButtons);
  cxgerar_ = new QToolButton;
  cxgerar_->setObjectName(QStringLiteral("cxgerar"));
  cxgerar_->setText(QStringLiteral("Gerar"));
  cbFechamento_ = new QCheckBox(QStringLiteral("Copiar Estoque Fechamento"));
  cbFechamento_->setObjectName(QStringLiteral("cbFechamento"));
  lcbFechamentoEstoque_ = new QComboBox;
  lcbFechamentoEstoque_->setObjectName(QStringLiteral("lcbFechamentoEstoque"));
  lcbFechamentoEstoque_->setMinimumWidth(160);
  lcbFechamentoEstoque_->setEnabled(false);
  linha->addWidget(new QLabel(QStringLiteral("Data do Inventário")));
  linha->addWidget(edtData_);
  linha->addWidget(cxgerar_);
  linha->addSpacing(12);
  linha->addWidget(new QLabel(QStringLiteral("Data de inclusão")));
  linha->addWidget(edtInclusao_);
  linha->addSpacing(12);
  linha->addWidget(cbFechamento_);
  linha->addWidget(lcbFechamentoEstoque_);
  linha->addStretch(1);
  pagina->addWidget(dados);

  auto* ajustes = new QGroupBox(QStringLiteral("Ajustes"));
  auto* g = new QGridLayout(ajustes);
  cbFiltraSomenteNegativo_ = new QCheckBox(QStringLiteral("Filtrar somente Estoque Negativos"));
  cbFiltraSomenteNegativo_->setObjectName(QStringLiteral("cbFiltraSomenteNegativo"));
  btnAtualizaParaZero_ = BotaoAjuste("btnAtualizaParaZero", "Atualizar para zero");
  cbFiltraSomenteCustoNegativo_ = new QCheckBox(QStringLiteral("Filtrar somente Custo Negativos"));
  cbFiltraSomenteCustoNegativo_->setObjectName(QStringLiteral("cbFiltraSomenteCustoNegativo"));
  btnAtualizaCustoParaZero_ = BotaoAjuste("btnAtualizaCustoParaZero", "Atualizar para zero");
  cbFiltraTipoProduto_ = new QCheckBox(QStringLiteral("Filtrar Tipos de Produto"));
  cbFiltraTipoProduto_->setObjectName(QStringLiteral("cbFiltraTipoProduto"));
  lcbTipoProduto_ = new QComboBox;
  lcbTipoProduto_->setObjectName(QStringLiteral("lcbTipoProduto"));
  // The type code travels as item data because position and code differ: "Outras" is at index 11
  // but has code 99. The handlers therefore read currentData and not currentIndex.
  for (const auto& [codigo, nome] : kTipos) lcbTipoProduto_->addItem(QString::fromUtf8(nome), codigo);
  btnZeraQuantidadeTipoProduto_ = BotaoAjuste("btnZeraQuantidadeTipoProduto", "Zerar Quantidade");
  lblCustoAproximado_ = new QLabel(QStringLiteral("Custo Total Aproximado"));
  edtCustoTotalAproximado_ = new QDoubleSpinBox;
  edtCustoTotalAproximado_->setObjectName(QStringLiteral("edtCustoTotalAproximado"));
  edtCustoTotalAproximado_->setLocale(BrInventario());
  edtCustoTotalAproximado_->setRange(0, 1e12);
  edtCustoTotalAproximado_->setDecimals(2);
  edtCustoTotalAproximado_->setButtonSymbols(QAbstractSpinBox::NoButtons);
  btnCustoTotalAproximado_ = BotaoAjuste("btnCustoTotalAproximado", "Atualizar Custo Total");
  lblCustoTotal_ = new QLabel;
  lblCustoTotal_->setObjectName(QStringLiteral("lblCustoTotal"));
  lblCustoTotal_->setMinimumWidth(140);
  g->addWidget(cbFiltraSomenteNegativo_, 0, 0);
  g->addWidget(btnAtualizaParaZero_, 0, 1);
  g->addWidget(cbFiltraSomenteCustoNegativo_, 1, 0);
  g->addWidget(btnAtualizaCustoParaZero_, 1, 1);
  g->addWidget(cbFiltraTipoProduto_, 0, 2);
  g->addWidget(lcbTipoProduto_, 0, 3);
  g->addWidget(btnZeraQuantidadeTipoProduto_, 0, 4);
  g->addWidget(lblCustoAproximado_, 1, 2);
  g->addWidget(edtCustoTotalAproximado_, 1, 3);
  g->addWidget(btnCustoTotalAproximado_, 1, 4);
  g->addWidget(new QLabel(QStringLiteral("Custo Total:")), 0, 5, Qt::AlignRight);
  g->addWidget(lblCustoTotal_, 0, 6);
  g->setColumnStretch(7, 1);
  pagina->addWidget(ajustes);

  cxGrid2_ = new QTableView;
  cxGrid2_->setObjectName(QStringLiteral("cxGrid2"));
  auto* modelo = new qv::core::gui::DataSetTableModel(cdsItens, cxGrid2_);
  modelo->SetColunas({"CODIGOEXTERNO", "NOMEPRODUTO", "NCM", "VALORVENDA", "UNIDADE", "VALORCUSTO", "ESTOQUEMENSAL",
                      "CUSTOTOTALITEM"});
  qv::core::gui::LigaGrid(cxGrid2_, modelo);
  cxGrid2_->verticalHeader()->hide();
  cxGrid2_->horizontalHeader()->setStretchLastSection(true);
  cxGrid2_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
  pagina->addWidget(cxGrid2_, 1);
  ColunasEditaveis();
  // Hidden until they apply: each adjustment button appears with its filter, and the proposed
  // total appears when a stored inventory is opened.
  for (QWidget* w : std::initializer_list<QWidget*>{btnAtualizaParaZero_, btnAtualizaCustoParaZero_, lcbTipoProduto_,
                                                    btnZeraQuantidadeTipoProduto_, lblCustoAproximado_,
                                                    edtCustoTotalAproximado_, btnCustoTotalAproximado_})
    w->hide();

  // ---- the P7 book, while browsing ----
  btnArquivoP7_ = Barra(1)->addButton(QStringLiteral("btnArquivoP7"), QStringLiteral("Arquivo P7"));
  auto* menu = new QMenu(btnArquivoP7_);
  menu->addSection(QStringLiteral("Operações"));
  // The method tests for "I" alone, which previews on screen; another value, such as the "S"
  // below, goes on to the PDF.
  menu->addAction(QStringLiteral("Imprimir - Visualizar"), this,
                  [this] { qv::ui::guarded([this] { ImprimeSalvaPDFEstoqueInventarioP7("I"); }); })
      ->setObjectName(QStringLiteral("blbtnImprimirVisualizar"));
  menu->addAction(QStringLiteral("Salvar em PDF"), this,
                  [this] { qv::ui::guarded([this] { ImprimeSalvaPDFEstoqueInventarioP7("S"); }); })
      ->setObjectName(QStringLiteral("blbtnSalvarPdf"));
  btnArquivoP7_->setMenu(menu);
  btnArquivoP7_->setPopupMode(QToolButton::InstantPopup);

  // A typed cost or quantity recomputes its line and the total at once.
  connect(modelo, &QAbstractItemModel::dataChanged, this, [this, modelo](const QModelIndex& a, const QModelIndex&) {
    // A value typed in the grid, while its row is in edit; the bulk operations compute their own lines.
    const std::string campo = modelo->CampoDaColuna(a.column());
    // Only these two columns enter into the line total. The bulk methods and the write to
    // CUSTOTOTALITEM further down run with emLote_ set, so they do not come back through this
    // handler.
    if (emLote_ || (campo != "VALORCUSTO" && campo != "ESTOQUEMENSAL") ||
        cdsItens.State() != qv::data::DataSetState::dsEdit)
      return;
    // The total moves by the difference instead of being summed again: 100.00 with a line going
    // from 20.00 to 25.00 becomes 105.00. Walking cdsItens here would take the cursor off the row
    // in edit, and a sum of the visible lines would miss those hidden by a filter.
    const Currency antes = cdsItens.FieldByName("CUSTOTOTALITEM").AsCurrency();
    const Currency novo = TFechamentoInventario::TotalLinha(cdsItens.FieldByName("ESTOQUEMENSAL").AsFloat(),
                                                           cdsItens.FieldByName("VALORCUSTO").AsFloat());
    if (novo == antes) return;
    const bool lote = std::exchange(emLote_, true);
    cdsItens.FieldByName("CUSTOTOTALITEM").SetValue(Variant(novo));
    emLote_ = lote;
    MostraTotais(custoTotal_ - antes + novo);
  });
  // Wraps an action so that its errors end in guarded and do not escape into Qt's signal delivery.
  // The action is captured by value because the connection outlives this constructor.
  auto guarda = [this](auto f) { return [this, f] { qv::ui::guarded([this, f] { f(); }); }; };
  connect(cxgerar_, &QToolButton::clicked, this, guarda([this] { cxgerarClick(); }));
  connect(cbFechamento_, &QCheckBox::toggled, this, [this](bool v) {
    // Ticking the box opens the list only during an insertion that has closings to offer; a stored
    // inventory is not refilled from a closing.
    lcbFechamentoEstoque_->setEnabled(v && Incluindo && cds_fechamentoestoque.Active() &&
                                      !cds_fechamentoestoque.IsEmpty());
  });
  connect(lcbFechamentoEstoque_, &QComboBox::currentIndexChanged, this, [this](int i) {
    // Filling the list or showing it disabled must not move the inventory date; only a choice the
    // user can make does. The item's first data role holds the closing's key and the next one its
    // date.
    if (i < 0 || !Incluindo || !lcbFechamentoEstoque_->isEnabled()) return;
    const Date d = qv::core::gui::DeQDate(lcbFechamentoEstoque_->itemData(i, Qt::UserRole + 1).toDate());
    SetData(d.IsZero() ? Date::Hoje() : d);
  });
  // These boxes use clicked and not toggled. The filter methods untick them with setChecked, which
  // emits toggled but not clicked, so they do not call themselves again.
  connect(cbFiltraSomenteNegativo_, &QCheckBox::clicked, this,
          [this](bool v) { qv::ui::guarded([this, v] { FiltrarSomenteNegativos(v); }); });
  connect(cbFiltraSomenteCustoNegativo_, &QCheckBox::clicked, this,
          [this](bool v) { qv::ui::guarded([this, v] { FiltrarSomenteCustosNegativos(v); }); });
  connect(cbFiltraTipoProduto_, &QCheckBox::clicked, this, [this](bool v) {
    // The type filter and the two negative filters exclude one another, since cdsItens holds one
    // predicate at a time. The negative boxes are shown again because each of them hides the other
    // while it is on.
    cbFiltraSomenteNegativo_->setChecked(false);
    cbFiltraSomenteCustoNegativo_->setChecked(false);
    btnAtualizaParaZero_->hide();
    btnAtualizaCustoParaZero_->hide();
    cbFiltraSomenteNegativo_->show();
    cbFiltraSomenteCustoNegativo_->show();
    lcbTipoProduto_->setVisible(v);
    btnZeraQuantidadeTipoProduto_->setVisible(v);
    if (!v) Filtra({});
    else qv::ui::guarded([this] { FiltrarInventarioTipoProduto(lcbTipoProduto_->currentData().toInt()); });
  });
  connect(lcbTipoProduto_, &QComboBox::currentIndexChanged, this, [this](int) {
    // The type can also be changed while the filter is off, and then the lines on view must stay
    // as they are.
    if (cbFiltraTipoProduto_->isChecked())
      qv::ui::guarded([this] { FiltrarInventarioTipoProduto(lcbTipoProduto_->currentData().toInt()); });
  });
  connect(btnAtualizaParaZero_, &QPushButton::clicked, this, guarda([this] { AtualizarParaZero(); }));
  connect(btnAtualizaCustoParaZero_, &QPushButton::clicked, this, guarda([this] { AtualizarCustoParaZero(); }));
  connect(btnZeraQuantidadeTipoProduto_, &QPushButton::clicked, this,
          guarda([this] { AtualizarQuantidadeTipoProdutoParaZero(); }));
  connect(btnCustoTotalAproximado_, &QPushButton::clicked, this, guarda([this] {
            if (API::Mensagem("Confirma a alteração?", TmConfirma))
              AtualizarCustoTotalProposto(edtCustoTotalAproximado_->value());
          }));
}

TForm_Cadastro_Fechamento_Inventario::~TForm_Cadastro_Fechamento_Inventario() { qv::core::gui::DesligaEditores(this); }

void TForm_Cadastro_Fechamento_Inventario::ColunasEditaveis() {
  // CUSTOTOTALITEM is left out because it is derived from these two, so a value typed there would
  // not agree with its line.
  static_cast<qv::core::gui::DataSetTableModel*>(cxGrid2_->model())->SetCamposEditaveis({"VALORCUSTO", "ESTOQUEMENSAL"});
}

void TForm_Cadastro_Fechamento_Inventario::SetData(Date data) { edtData_->setDate(qv::core::gui::ParaQDate(data)); }
Date TForm_Cadastro_Fechamento_Inventario::Data() const { return qv::core::gui::DeQDate(edtData_->date()); }
QString TForm_Cadastro_Fechamento_Inventario::CustoTotal() const { return lblCustoTotal_->text(); }

void TForm_Cadastro_Fechamento_Inventario::MostraTotais(Currency total) {
  // The one place where custoTotal_ is assigned, so the number on screen and the number that later
  // differences start from cannot drift apart. custoTotalOriginal_ is left to the callers, because
  // not every change of the total moves the base.
  custoTotal_ = total;
  lblCustoTotal_->setText(QString::fromStdString(total.Formata(2)));
  cxGrid2_->resizeColumnsToContents();
}

void TForm_Cadastro_Fechamento_Inventario::MostraP7(bool v) { btnArquivoP7_->setVisible(v); }

void TForm_Cadastro_Fechamento_Inventario::Filtra(const std::function<bool(const Registro&)>& f) {
  // An empty function turns filtering off and leaves the old predicate in place, unused. A new
  // predicate replaces the earlier one and does not add to it, so a second filter is not applied
  // on top of the first.
  if (f) cdsItens.SetFilter(f);
  cdsItens.SetFiltered(static_cast<bool>(f));
  cdsItens.First();
}

bool TForm_Cadastro_Fechamento_Inventario::Pesquisar() {
  const qv::core::gui::EsperaAberta espera("Pesquisando...");
  PageControl()->setCurrentWidget(AbaPesquisa());
  if (!cdsPesquisa.Active()) {
    qv::core::gui::DefineGrade(cdsPesquisa, {{"CODIGO", qv::core::ftInteger, 0, "Código"},
                                             {"MESANO", qv::core::ftString, 30, "Mês / Ano Inventário"},
                                             {"CUSTOTOTAL", qv::core::ftCurrency, 0, "Custo Total"},
                                             {"DATAINCLUSAO", qv::core::ftDate, 0, "Data de inclusão"},
                                             {"DATA", qv::core::ftDate, 0, "Data"}});
    // Hidden from the user but read by the P7 printing, which takes the key of the chosen
    // inventory from CODIGO and the month of the file name from DATA.
    cdsPesquisa.FieldByName("CODIGO").Visible = false;
    cdsPesquisa.FieldByName("DATA").Visible = false;
  }
  cdsPesquisa.EmptyDataSet();
  TFechamentoInventario busca;
  // The list is limited to the company logged in.
  busca.SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
  for (const auto& f : busca.BDToList()) {
    const Date data = f->GetCampo("DATA").AsDate();
    cdsPesquisa.Append();
    cdsPesquisa.FieldByName("CODIGO").SetValue(f->GetCampo("CODIGO"));
    cdsPesquisa.FieldByName("MESANO").SetValue(Variant(MesDoInventario(data).toStdString()));
    cdsPesquisa.FieldByName("CUSTOTOTAL").SetValue(Variant(Currency::FromDouble(f->GetCampo("CUSTOTOTAL").AsDouble())));
    cdsPesquisa.FieldByName("DATAINCLUSAO").SetValue(f->GetCampo("DATAINCLUSAO"));
    cdsPesquisa.FieldByName("DATA").SetValue(Variant(data));
    cdsPesquisa.Post();
  }
  if (!cdsPesquisa.IsEmpty()) cdsPesquisa.Last();
  Grid()->resizeColumnsToContents();
  Grid()->setFocus();
  SetStatus(QStringLiteral("Sem Operação"));
  MostraP7(true);
  return !cdsPesquisa.IsEmpty();
}

void TForm_Cadastro_Fechamento_Inventario::Inserindo() {
  TForm_heranca_cadastro_Ribbon::Inserindo();
  MostraP7(false);
  // The company's stock closings, the last one proposed.
  ComboGrid("TFechamentoEstoque", cds_fechamentoestoque, Variant(qv::core::EmpresaLogada()), "CODEMPRESA");
  const Date ultimo = qv::reports::TConsulta().GetUltimoFechamento();
  {
    // Clearing and filling the list changes its index several times; blocked, none of these steps
    // reaches the handler that sets the inventory date.
    const QSignalBlocker semTroca(lcbFechamentoEstoque_);
    lcbFechamentoEstoque_->clear();
    for (cds_fechamentoestoque.First(); !cds_fechamentoestoque.Eof(); cds_fechamentoestoque.Next()) {
      const Date d = cds_fechamentoestoque.FieldByName("DATA").AsDate();
      lcbFechamentoEstoque_->addItem(MesDoInventario(d),
                                     QVariant::fromValue<qlonglong>(cds_fechamentoestoque.FieldByName("CODIGO").AsInteger()));
      // The date goes in a second role because the first one already holds the key, which
      // cxgerarClick passes on when the closing's stock is to be copied.
      lcbFechamentoEstoque_->setItemData(lcbFechamentoEstoque_->count() - 1, qv::core::gui::ParaQDate(d), Qt::UserRole + 1);
      if (d == ultimo) lcbFechamentoEstoque_->setCurrentIndex(lcbFechamentoEstoque_->count() - 1);
    }
  }
  const bool temFechamento = lcbFechamentoEstoque_->count() > 0;
  cbFechamento_->setChecked(false);
  cbFechamento_->setEnabled(temFechamento);
  lcbFechamentoEstoque_->setEnabled(false);
  const Date hoje = Date::Hoje();
  // The first day of this month less one day is the last day of the previous month, whatever its
  // length: on 15 March it gives the last day of February, in leap years too.
  SetData(Date(hoje.Ano(), hoje.Mes(), 1).AddDias(-1));
  inclusao_ = hoje;
  edtInclusao_->setDate(QDate::currentDate());
  edtData_->setEnabled(true);
  cxgerar_->setText(QStringLiteral("Gerar"));
  // A filter left from earlier work would also apply to the new lines, so it is taken off before
  // they come.
  cdsItens.SetFiltered(false);
  cdsItens.EmptyDataSet();
  custoTotalOriginal_ = Currency();
  MostraTotais(Currency());
  cbFiltraTipoProduto_->setChecked(false);
  // A total can be proposed only for a stored inventory, so these controls go away here and come
  // back in Editando.
  for (QWidget* w : std::initializer_list<QWidget*>{lcbTipoProduto_, btnZeraQuantidadeTipoProduto_, lblCustoAproximado_,
                                                    edtCustoTotalAproximado_, btnCustoTotalAproximado_})
    w->hide();
  edtCustoTotalAproximado_->setValue(0);
}

// The guard comes first so that loading the lines, which sets both quantity and cost, does not run
// the total handler for each of them. The total shown is the one stored in the header, not a sum
// of the loaded lines, and it also becomes the base for a proposed total.
void TForm_Cadastro_Fechamento_Inventario::Editando() {
  const EmLote lote(emLote_);
  TForm_heranca_cadastro_Ribbon::Editando();
  MostraP7(false);
  const std::int64_t codigo = cdsDados.FieldByName("CODIGO").AsInteger();
  cdsItens.SetFiltered(false);
  cdsItens.EmptyDataSet();
  qv::core::TClasseBase linhas("TFechamentoInventarioItem");
  linhas.SetFiltro("CODINVENTARIO", qv::core::tcIgual, Variant(codigo));
  for (const auto& l : linhas.BDToList()) {
    cdsItens.Append();
    for (const char* f : {"CODPRODUTO", "CODIGOEXTERNO", "NOMEPRODUTO", "VALORCUSTO", "VALORVENDA", "ATUAL", "UNIDADE",
                          "NCM", "TIPO", "ESTOQUEMENSAL", "CODINVENTARIO", "CODIGO"})
      cdsItens.FieldByName(f).SetValue(l->GetCampo(f));
    // The cost as stored is kept beside VALORCUSTO, which the user and the adjustments can change.
    cdsItens.FieldByName("CUSTOORIGINALITEM").SetValue(cdsItens.FieldByName("VALORCUSTO").Value());
    cdsItens.Post();
    // CUSTOTOTALITEM is not among the copied fields, so the line is calculated once its quantity
    // and cost are in place.
    TFechamentoInventario::CalculaLinha(cdsItens);
  }
  // Products with quantity 0 are only out of sight. They stay in cdsItens and are saved with the
  // rest, because Gravar takes the filter off first.
  Filtra([](const Registro& r) { return r["ESTOQUEMENSAL"].AsDouble() != 0; });
  const Date data = cdsDados.FieldByName("DATA").AsDate();
  SetData(data);
  // A stored inventory keeps its date, and a recount uses that same date.
  edtData_->setEnabled(false);
  inclusao_ = cdsDados.FieldByName("DATAINCLUSAO").AsDate();
  edtInclusao_->setDate(qv::core::gui::ParaQDate(inclusao_));
  custoTotalOriginal_ = Currency::FromDouble(cdsDados.FieldByName("CUSTOTOTAL").AsFloat());
  MostraTotais(custoTotalOriginal_);
  cxgerar_->setText(QStringLiteral("Gerar com todos produtos"));
  cbFechamento_->setChecked(false);
  cbFechamento_->setEnabled(false);
  lcbFechamentoEstoque_->setEnabled(false);
  for (QWidget* w : std::initializer_list<QWidget*>{lblCustoAproximado_, edtCustoTotalAproximado_, btnCustoTotalAproximado_})
    w->show();
  edtCustoTotalAproximado_->setValue(0);
}

// The same button does two jobs. During an insertion it generates the lines, unless
// VerificaFechamentoInventario refuses the date; the old lines are already gone by then, so a
// refused date leaves nothing to save. For a stored inventory it recounts, after a confirmation
// because the counting on screen is lost.
void TForm_Cadastro_Fechamento_Inventario::cxgerarClick() {
  if (Incluindo) {
    cdsItens.EmptyDataSet();
    if (!qv::reports::TConsulta().VerificaFechamentoInventario(Data())) {
      API::Mensagem("Fechamento inventário para esse mês já existente\rFavor selecionar outro data", TmAdvertencia);
      return;
    }
    const std::int64_t fechamento =
        cbFechamento_->isChecked() && lcbFechamentoEstoque_->currentIndex() >= 0
            ? lcbFechamentoEstoque_->currentData().toLongLong()
            : 0;
    GeraInventario(fechamento, Data());
    return;
  }
  if (API::Mensagem("Ao executar esta opção a contagem em exibição será reiniciada.\r\nDeseja realmente continuar??",
                    TmConfirma))
    RecontaInventario(Data());
}

void TForm_Cadastro_Fechamento_Inventario::GeraInventario(std::int64_t fechamento, Date data) {
  const EmLote lote(emLote_);
  const qv::core::gui::EsperaAberta espera("Gerando Dados.");
  // A new generation concerns the whole set, so a filter the user left on must not hide part of
  // it.
  cdsItens.SetFiltered(false);
  const Currency total = TFechamentoInventario::GeraItens(cdsItens, data, fechamento);
  SetData(data);
  inclusao_ = Date::Hoje();
  // Freshly generated lines start a new base, so the total shown and the base of a proposal are
  // equal here.
  custoTotalOriginal_ = total;
  MostraTotais(total);
}

void TForm_Cadastro_Fechamento_Inventario::RecontaInventario(Date data) {
  const EmLote lote(emLote_);
  const qv::core::gui::EsperaAberta espera("Gerando Dados.");
  cdsItens.SetFiltered(false);
  // Works on the stored inventory by its key. Unlike GeraInventario it leaves inclusao_ alone, so
  // the inventory keeps its inclusion date when it is saved.
  const Currency total =
      TFechamentoInventario::RecontaItens(cdsItens, data, cdsDados.FieldByName("CODIGO").AsInteger());
  custoTotalOriginal_ = total;
  MostraTotais(total);
}

void TForm_Cadastro_Fechamento_Inventario::FiltrarSomenteNegativos(bool ligado) {
  cbFiltraTipoProduto_->setChecked(false);
  lcbTipoProduto_->hide();
  btnZeraQuantidadeTipoProduto_->hide();
  cbFiltraSomenteCustoNegativo_->setVisible(!ligado);
  btnAtualizaCustoParaZero_->hide();
  if (!ligado) {
    // Switching the filter off shows the full set, including the lines with quantity 0 that
    // Editando had hidden.
    Filtra({});
    btnAtualizaParaZero_->hide();
    return;
  }
  Filtra([](const Registro& r) { return r["ESTOQUEMENSAL"].AsDouble() < 0; });
  // With nothing negative the filter is undone completely: all lines come back, the box is
  // unticked and the other box returns. The button that zeroes the values is therefore offered
  // only when there is a line for it to change.
  if (cdsItens.IsEmpty()) {
    API::Mensagem("Estoque não apresenta produtos negativos!", TmAdvertencia);
    Filtra({});
    cbFiltraSomenteNegativo_->setChecked(false);
    cbFiltraSomenteCustoNegativo_->show();
    return;
  }
  btnAtualizaParaZero_->show();
}

// Mirrors FiltrarSomenteNegativos for the unit cost, with the roles of the two boxes and the two
// buttons exchanged. Whichever of the two filters is on hides the other one's box, so they cannot
// both be ticked by hand.
void TForm_Cadastro_Fechamento_Inventario::FiltrarSomenteCustosNegativos(bool ligado) {
  cbFiltraTipoProduto_->setChecked(false);
  lcbTipoProduto_->hide();
  btnZeraQuantidadeTipoProduto_->hide();
  cbFiltraSomenteNegativo_->setVisible(!ligado);
  btnAtualizaParaZero_->hide();
  if (!ligado) {
    Filtra({});
    btnAtualizaCustoParaZero_->hide();
    return;
  }
  Filtra([](const Registro& r) { return r["VALORCUSTO"].AsDouble() < 0; });
  if (cdsItens.IsEmpty()) {
    API::Mensagem("Estoque não apresenta produto(s) com custo negativo!", TmAdvertencia);
    Filtra({});
    cbFiltraSomenteCustoNegativo_->setChecked(false);
    cbFiltraSomenteNegativo_->show();
    return;
  }
  btnAtualizaCustoParaZero_->show();
}

void TForm_Cadastro_Fechamento_Inventario::FiltrarInventarioTipoProduto(std::int64_t tipo) {
  const qv::core::gui::EsperaAberta espera("Filtrando Produtos");
  // Null is tested apart because code 0 is a real type, "Mercadoria para Revenda"; a product
  // without a type must not be able to pass for one of those.
  Filtra([tipo](const Registro& r) { return !r["TIPO"].IsNull() && r["TIPO"].AsInt64() == tipo; });
  if (cdsItens.IsEmpty()) {
    API::Mensagem("Estoque não apresenta produto(s) com o tipo de produto Selecionado!", TmAdvertencia);
    Filtra({});
  }
}

void TForm_Cadastro_Fechamento_Inventario::AtualizarParaZero() {
  const EmLote lote(emLote_);
  const qv::core::gui::EsperaAberta espera("Zerando valores negativos... ");
  // The filter goes off before the change. With the negative filter on, a line set to 0 would stop
  // matching and drop out of the set while it is being walked.
  Filtra({});
  const Currency t = TFechamentoInventario::ZeraQuantidades(
      cdsItens, [](qv::data::DataSet& d) { return d.FieldByName("ESTOQUEMENSAL").AsFloat() < 0; }, custoTotal_);
  // The total without the negative quantities becomes the base for a later proposal, and
  // MostraTotais makes it the start for later typed changes.
  custoTotalOriginal_ = t;
  MostraTotais(t);
  cbFiltraSomenteNegativo_->setChecked(false);
  cbFiltraSomenteCustoNegativo_->show();
  btnAtualizaParaZero_->hide();
}

void TForm_Cadastro_Fechamento_Inventario::AtualizarCustoParaZero() {
  const EmLote lote(emLote_);
  const qv::core::gui::EsperaAberta espera("Zerando custos negativos... ");
  Filtra({});
  TFechamentoInventario::ZeraCustosNegativos(cdsItens);
  // The total follows the lines; the proposal's base stays the total shown before.
  custoTotalOriginal_ = custoTotal_;
  // Has to come after the base is taken, because MostraTotais overwrites custoTotal_. The sum
  // covers every line since the filter was taken off above.
  MostraTotais(TFechamentoInventario::Total(cdsItens));
  cbFiltraSomenteCustoNegativo_->setChecked(false);
  cbFiltraSomenteNegativo_->show();
  btnAtualizaCustoParaZero_->hide();
}

void TForm_Cadastro_Fechamento_Inventario::AtualizarQuantidadeTipoProdutoParaZero() {
  const EmLote lote(emLote_);
  const qv::core::gui::EsperaAberta espera("Zerando Quantidade ");
  // Read before the filter is taken off: afterwards Filtered is false and the choice of type would
  // be lost. The type itself is copied for the same walk and for filtering again at the end.
  const bool porTipo = cbFiltraTipoProduto_->isChecked() && cdsItens.Filtered();
  const std::int64_t tipo = lcbTipoProduto_->currentData().toLongLong();
  Filtra({});
  const Currency t = TFechamentoInventario::ZeraQuantidades(
      cdsItens,
      [&](qv::data::DataSet& d) { return !porTipo || (!d.FieldByName("TIPO").IsNull() && d.FieldByName("TIPO").AsInteger() == tipo); },
      custoTotal_);
  custoTotalOriginal_ = t;
  MostraTotais(t);
  // Zeroing quantities does not change TIPO, so the same lines come back into view, now with
  // quantity 0.
  if (porTipo) FiltrarInventarioTipoProduto(tipo);
}

void TForm_Cadastro_Fechamento_Inventario::AtualizarCustoTotalProposto(double proposto) {
  const EmLote lote(emLote_);
  const qv::core::gui::EsperaAberta espera("Modificando Custos");
  Filtra({});
  // The proposal is measured against custoTotalOriginal_, which is not changed here. A second
  // proposal therefore starts from the same base as the first and not from its result, and the
  // total shown moves alone.
  const Currency t =
      TFechamentoInventario::PropoeCustoTotal(cdsItens, Currency::FromDouble(proposto), custoTotalOriginal_);
  MostraTotais(t);
  cdsItens.Last();
}

void TForm_Cadastro_Fechamento_Inventario::Incluir() {
  // A row still in edit is posted first, so that the value just typed is saved too.
  if (cdsItens.State() != qv::data::DataSetState::dsBrowse) cdsItens.Post();
  if (cdsItens.IsEmpty()) throw qv::core::AppError("Inventário não gerado");
  // Grava must get the lines hidden by a filter as well, so the filter is lifted for the save. If
  // the save fails it is put back before the error goes on, and the user returns to the same view;
  // after a success it stays off.
  const bool filtrado = cdsItens.Filtered();
  cdsItens.SetFiltered(false);
  try {
    // Key 0 asks for a new inventory, where Gravar passes the key of the stored one. The returned
    // key tells the form which record it now stands on.
    ValorCampoChaveMasterEmEdicao = TFechamentoInventario::Grava(cdsItens, 0, Data(), inclusao_);
  } catch (...) {
    cdsItens.SetFiltered(filtrado);
    throw;
  }
  ObjetoEdit.reset();
  SetStatus(QStringLiteral("Sem Operação"));
}

void TForm_Cadastro_Fechamento_Inventario::Gravar() {
  if (cdsItens.State() != qv::data::DataSetState::dsBrowse) cdsItens.Post();
  // The save covers every line, shown or not, but needs some line on view.
  if (cdsItens.IsEmpty()) throw qv::core::AppError("Inventário não gerado");
  const bool filtrado = cdsItens.Filtered();
  cdsItens.SetFiltered(false);
  try {
    ValorCampoChaveMasterEmEdicao =
        TFechamentoInventario::Grava(cdsItens, cdsDados.FieldByName("CODIGO").AsInteger(), Data(), inclusao_);
  } catch (...) {
    cdsItens.SetFiltered(filtrado);
    throw;
  }
  // The record is released only once the save has succeeded; when Grava throws, these steps are
  // skipped and the edit goes on with the record still held. The test matters because ObjetoEdit
  // can be empty.
  if (ObjetoEdit) ObjetoEdit->SetBloqueado(false);
  ObjetoEdit.reset();
  SetStatus(QStringLiteral("Sem Operação"));
}

void TForm_Cadastro_Fechamento_Inventario::CancelaEdicao() {
  TForm_heranca_cadastro_Ribbon::CancelaEdicao();
  // The filter is taken off so that a cancelled edit leaves no predicate active for the next
  // inventory opened.
  cdsItens.SetFiltered(false);
  if (cdsItens.Active()) cdsItens.EmptyDataSet();
  MostraP7(true);
}

// Prints the inventory selected in the search list, as a preview or as a PDF. A page of 0 or less
// and an empty book number are asked from the user, and an empty folder opens the folder choice,
// so a caller that gives all three gets its PDF without a question. With no row selected the key
// is 0.
void TForm_Cadastro_Fechamento_Inventario::ImprimeSalvaPDFEstoqueInventarioP7(const std::string& modo, int primeiraFolha,
                                                                            const std::string& livroDado,
                                                                            const std::string& pastaDada) {
  const std::int64_t inventario =
      cdsPesquisa.Active() && !cdsPesquisa.IsEmpty() ? cdsPesquisa.FieldByName("CODIGO").AsInteger() : 0;
  std::unique_ptr<qv::reports::TRelatorio> r;
  {
    // The inner block closes the wait notice before any message or question opens.
    const qv::core::gui::EsperaAberta espera("Preparando arquivo de inventário P7 ...");
    // A first build with page 1 and book "1" only finds out whether there is anything to print, so
    // the user is not asked for numbers in vain. The report is built again later with the real
    // ones.
    r = MontaInventarioP7(inventario, 1, "1");
  }
  if (!r) {
    API::Mensagem("Dados Insuficientes!", TmAdvertencia);
    return;
  }
  int folha = primeiraFolha;
  std::string livro = livroDado;
  if (folha <= 0) {
    bool ok = false;
    folha = QInputDialog::getInt(this, QStringLiteral("Informação da Folha"), QStringLiteral("Número página inicial"),
                                 1, 1, 999999, 1, &ok);
    // Cancelling the question does not cancel the printing; it goes on with page 1, and likewise
    // with book "1" below.
    if (!ok) folha = 1;
  }
  if (livro.empty()) {
    bool ok = false;
    livro = QInputDialog::getText(this, QStringLiteral("Informação do Livro"), QStringLiteral("Número do livro"),
                                  QLineEdit::Normal, QStringLiteral("1"), &ok)
                .toStdString();
    if (!ok || livro.empty()) livro = "1";
  }
  if (modo == "I") {
    r = MontaInventarioP7(inventario, folha, livro);
    // The preview lives on the stack and owns the viewer through Qt's parent link. exec keeps this
    // method waiting until it is closed, and both are then destroyed together.
    QDialog previa(this);
    previa.setWindowTitle(QStringLiteral("Livro de Registro de Inventário Modelo P7"));
    previa.resize(900, 700);
    auto* l = new QVBoxLayout(&previa);
    auto* viewer = new report::ReportViewer(&previa);
    viewer->SetReport(std::make_shared<const report::Report>(r->Montado()));
    l->addWidget(viewer);
    previa.exec();
    return;
  }
  std::string pasta = pastaDada.empty() ? qv::core::gui::TBuscaDiretorioUseCase::executar(QDir::homePath().toStdString()) : pastaDada;
  // An empty folder means none was chosen, and nothing is written.
  if (pasta.empty()) return;
  // The file name is appended directly, so the folder must end in a slash; one that already has it
  // is left as it is.
  if (pasta.back() != '/') pasta += '/';
  const Date data = cdsPesquisa.FieldByName("DATA").AsDate();
  const std::string arquivo = pasta + "Inventário referente a " +
                              QLocale().toString(qv::core::gui::ParaQDate(data), QStringLiteral("MMMM yyyy")).toStdString() +
                              ".pdf";
  {
    const qv::core::gui::EsperaAberta espera("Gerando Inventário P7 ...");
    SalvaInventarioP7Pdf(inventario, folha, livro, arquivo);
  }
  // The question comes only when the folder was chosen here; a caller that gave the folder is not
  // interrupted.
  if (pastaDada.empty() &&
      API::Mensagem("Salvo com sucesso na pasta:\r\n" + pasta + "\r\nDeseja abrir a pasta do arquivo?", TmConfirma))
    qv::core::gui::TAbreDiretorioUseCase::executar(pasta);
}

}  // namespace qv::estoque
