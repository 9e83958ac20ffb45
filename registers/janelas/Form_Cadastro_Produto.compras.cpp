// The product window's tab "Compras (Nota Entrada)": the inbound invoices in which the edited
// product was bought by the logged company, filtered by dates, supplier and number of invoices,
// and the invoice opened in the inbound-invoice window (by name).
#include "core/gui/EditoresDados.h"
#include "registers/janelas/Form_Cadastro_Produto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QValidator>

#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/RegistroJanelas.h"
#include "core/net/Sessao.h"
#include "platform/data/DateTime.h"
#include "platform/ui/ErrorGuard.h"
#include "registers/janelas/JanelasCadastro.h"
#include "reports/Consulta.h"

namespace qv::registers {

using qv::core::AppError;
using qv::core::Variant;
namespace gui = qv::core::gui;

namespace {
// "Quantidade Notas": the number of invoices of each item (0: all).
constexpr int kQuantidades[] = {0, 10, 5, 3};
}  // namespace

// Called once, from the constructor, after pcDadosProduto is set, because the page is added to
// that tab control. The order inside matters as well: fields first, then widgets, then signal
// handlers, and last the filter reset, which works by firing those handlers.
void TForm_Cadastro_Produto::CriaCompras() {
  using qv::core::ftDate;
  using qv::core::ftFloat;
  using qv::core::ftInteger;
  using qv::core::ftString;
  // PesquisaUltimasCompras fills this dataset through CopiaPorPosicao, so the order of the columns
  // counts as well as their names. A column moved or inserted here has to move in the query's
  // result too.
  janelas::DefineGrade(cdsUltimasCompras, {{"CODIGO", ftInteger, 0, "Nota", false},
                                           {"DATAEMISSAO", ftDate, 0, "Data Emissão"},
                                           {"DATAENTRADA", ftDate, 0, "Data Entrada"},
                                           {"NUMERONOTA", ftInteger, 0, "Número Nota"},
                                           {"NOMEFORNECEDOR", ftString, 60, "Fornecedor"},
                                           {"VALORUNITARIO", ftFloat, 0, "Valor Unitário"},
                                           {"QUANTIDADE", ftFloat, 0, "Quantidade Entrada"},
                                           {"VALORTOTAL", ftFloat, 0, "Valor Total"},
                                           {"CODPRODUTOFORNECEDOR", ftString, 60, "Cód. Produto Fornecedor"}});
  cdsUltimasCompras.FieldByName("VALORUNITARIO").Currency = true;
  cdsUltimasCompras.FieldByName("VALORTOTAL").Currency = true;
  cdsUltimasCompras.FieldByName("QUANTIDADE").DisplayFormat = "##,###,#0.000";

  tsComprasNotaEntrada = new QWidget;
  tsComprasNotaEntrada->setObjectName(QStringLiteral("tsComprasNotaEntrada"));
  pcDadosProduto->addTab(tsComprasNotaEntrada, QStringLiteral("Compras (Nota Entrada)"));
  auto* v = new QVBoxLayout(tsComprasNotaEntrada);
  auto* g = new QGridLayout;
  // Hands the editor to the page, so that Qt deletes it together with the page. The object name
  // goes in through EditorData.
  auto data = [this](const char* nome) {
    auto* d = gui::API::EditorData(nome);
    d->setParent(tsComprasNotaEntrada);
    return d;
  };
  auto marca = [this](const char* nome, const char* texto) {
    auto* c = new QCheckBox(QString::fromUtf8(texto), tsComprasNotaEntrada);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
  };
  cbFiltarDataEmissaoUltimasCompras = marca("cbFiltarDataEmissaoUltimasCompras", "Filtrar Data Emissão");
  edtEmissaoInicio = data("edtEmissaoInicioUltimasCompras");
  edtEmissaoFim = data("edtEmissaoFimUltimasCompras");
  cbFiltarDataEntradaUltimasCompras = marca("cbFiltarDataEntradaUltimasCompras", "Filtrar Data Entrada");
  edtEntradaInicio = data("edtEntradaInicioUltimasCompras");
  edtEntradaFim = data("edtEntradaFimUltimasCompras");
  cbFiltrarFornecedorUltimasCompras = marca("cbFiltrarFornecedorUltimasCompras", "Filtrar Fornecedor");
  edtbtnCodExFornecedorUltimasCompras = new QLineEdit(tsComprasNotaEntrada);
  edtbtnCodExFornecedorUltimasCompras->setObjectName(QStringLiteral("edtbtnCodExFornecedorUltimasCompras"));
  // The pattern also matches an empty text, which the code handler below treats as "no supplier".
  // The validator is a child of the edit and goes away with it.
  edtbtnCodExFornecedorUltimasCompras->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtbtnCodExFornecedorUltimasCompras));
  edtNomeFornecedorUltimasCompras = new QLineEdit(tsComprasNotaEntrada);
  edtNomeFornecedorUltimasCompras->setObjectName(QStringLiteral("edtNomeFornecedorUltimasCompras"));
  edtNomeFornecedorUltimasCompras->setReadOnly(true);
  auto* buscaFornecedor = new QPushButton(QStringLiteral("..."), tsComprasNotaEntrada);
  buscaFornecedor->setObjectName(QStringLiteral("btnBuscaFornecedorUltimasCompras"));
  cmbQuantidadeNotas = new QComboBox(tsComprasNotaEntrada);
  cmbQuantidadeNotas->setObjectName(QStringLiteral("cmbQuantidadeNotas"));
  // The position of an item is the index into kQuantidades, so both lists must change together:
  // "Últimas 10 Notas" is item 1 and kQuantidades[1] is 10, while "Todas" is item 0 and gives 0,
  // no limit.
  cmbQuantidadeNotas->addItems({QStringLiteral("Todas"), QStringLiteral("Últimas 10 Notas"),
                                QStringLiteral("Últimas 5 Notas"), QStringLiteral("Últimas 3 Notas")});
  auto* pesquisar = new QPushButton(QStringLiteral("Pesquisar"), tsComprasNotaEntrada);
  pesquisar->setObjectName(QStringLiteral("btnPesquisaUltimasCompras"));
  auto* visualizar = new QPushButton(QStringLiteral("Visualizar Nota"), tsComprasNotaEntrada);
  visualizar->setObjectName(QStringLiteral("btnVisualizarNotaEntrada"));
  g->addWidget(cbFiltarDataEmissaoUltimasCompras, 0, 0);
  g->addWidget(new QLabel(QStringLiteral("Início:")), 0, 1);
  g->addWidget(edtEmissaoInicio, 0, 2);
  g->addWidget(new QLabel(QStringLiteral("Fim:")), 0, 3);
  g->addWidget(edtEmissaoFim, 0, 4);
  g->addWidget(new QLabel(QStringLiteral("Quantidade Notas")), 0, 5);
  g->addWidget(cmbQuantidadeNotas, 0, 6);
  g->addWidget(cbFiltarDataEntradaUltimasCompras, 1, 0);
  g->addWidget(new QLabel(QStringLiteral("Início:")), 1, 1);
  g->addWidget(edtEntradaInicio, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("Fim:")), 1, 3);
  g->addWidget(edtEntradaFim, 1, 4);
  g->addWidget(pesquisar, 1, 6);
  g->addWidget(cbFiltrarFornecedorUltimasCompras, 2, 0);
  g->addWidget(edtbtnCodExFornecedorUltimasCompras, 2, 2);
  g->addWidget(buscaFornecedor, 2, 3);
  g->addWidget(edtNomeFornecedorUltimasCompras, 2, 4, 1, 2);
  g->addWidget(visualizar, 2, 6);
  v->addLayout(g);
  auto* grade = new QTableView(tsComprasNotaEntrada);
  grade->setObjectName(QStringLiteral("grUltimasCompras"));
  // A QTableView does not own its model. The window keeps it in modeloCompras_, so the model stays
  // alive for as long as the grid may ask it for rows.
  modeloCompras_ = std::make_unique<gui::DataSetTableModel>(cdsUltimasCompras);
  grade->setModel(modeloCompras_.get());
  grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  grade->horizontalHeader()->setStretchLastSection(true);
  v->addWidget(grade, 1);

  // Ties a check box to its two dates. Unchecking locks them and puts back the current month from
  // first to last day: on 17 February 2024 they return to 1 and 29 February. Checking just unlocks
  // them and keeps the dates shown.
  auto datas = [](QCheckBox* c, QDateEdit* a, QDateEdit* b) {
    QObject::connect(c, &QCheckBox::toggled, c, [a, b](bool marcado) {
      a->setReadOnly(!marcado);
      b->setReadOnly(!marcado);
      if (!marcado) {
        const QDate hoje = QDate::currentDate();
        a->setDate(QDate(hoje.year(), hoje.month(), 1));
        b->setDate(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
      }
    });
  };
  datas(cbFiltarDataEmissaoUltimasCompras, edtEmissaoInicio, edtEmissaoFim);
  datas(cbFiltarDataEntradaUltimasCompras, edtEntradaInicio, edtEntradaFim);
  // The search filters by the "codigo" property and not by the text, so unchecking has to reset
  // the property along with the code and the name. Otherwise a supplier chosen earlier would stay
  // behind an empty edit.
  connect(cbFiltrarFornecedorUltimasCompras, &QCheckBox::toggled, this, [this, buscaFornecedor](bool marcado) {
    edtbtnCodExFornecedorUltimasCompras->setReadOnly(!marcado);
    buscaFornecedor->setEnabled(marcado);
    if (!marcado) {
      edtbtnCodExFornecedorUltimasCompras->clear();
      edtbtnCodExFornecedorUltimasCompras->setProperty("codigo", 0);
      edtNomeFornecedorUltimasCompras->clear();
    }
  });
  // An emptied edit forgets the supplier without a lookup. A typed code goes to
  // PesquisaFornecedorUltimasCompras with false, while the "..." button calls the same method with
  // no code and true.
  qv::core::gui::AoInformarCodigo(edtbtnCodExFornecedorUltimasCompras, [this] {
    const std::string texto = edtbtnCodExFornecedorUltimasCompras->text().trimmed().toStdString();
    if (texto.empty()) {
      edtbtnCodExFornecedorUltimasCompras->setProperty("codigo", 0);
      edtNomeFornecedorUltimasCompras->clear();
      return;
    }
    PesquisaFornecedorUltimasCompras(texto, false);
  });
  // Qt does not support exceptions leaving a slot, so work that may throw, such as the lookup, the
  // search or the AppError of VisualizaNotaEntrada, runs inside guarded.
  connect(buscaFornecedor, &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { PesquisaFornecedorUltimasCompras({}, true); }); });
  connect(pesquisar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { PesquisaUltimasCompras(); }); });
  connect(visualizar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { VisualizaNotaEntrada(); }); });
  connect(grade, &QTableView::doubleClicked, this, [this] { qv::ui::guarded([this] { VisualizaNotaEntrada(); }); });
  // A new product has no purchases to look at.
  connect(pcDadosProduto, &QTabWidget::currentChanged, this, [this](int indice) {
    // Remembers the last tab shown other than this one, as the place to send the user back to when
    // the purchases are refused.
    if (pcDadosProduto->widget(indice) != tsComprasNotaEntrada) {
      abaAnterior_ = indice;
      return;
    }
    if (Int("CODIGO") > 0) return;
    // Going back fires this handler again, now for an allowed tab, which just stores the same
    // index and returns, so there is no loop. It happens before the message, so the refused page
    // is no longer current while the warning shows.
    pcDadosProduto->setCurrentIndex(abaAnterior_);
    gui::API::Mensagem("Produto em inserção. Compras não pode ser acessada!", qv::core::TmAdvertencia);
  });
  // Must come after the connects: the locked edits and the starting dates are set by the toggled
  // handlers and not by the code that creates the widgets.
  LimpaFiltrosUltimasCompras();
}

void TForm_Cadastro_Produto::LimpaFiltrosUltimasCompras() {
  for (auto* c : {cbFiltarDataEmissaoUltimasCompras, cbFiltarDataEntradaUltimasCompras, cbFiltrarFornecedorUltimasCompras}) {
    // QCheckBox emits toggled only when its state changes, so clearing a box that is already clear
    // would run nothing. Checking it first guarantees one change to unchecked, whose handler locks
    // the edits and restores their default values.
    c->setChecked(true);
    c->setChecked(false);
  }
  // Item 3 is "Últimas 3 Notas", so a freshly opened product starts with the shortest list.
  cmbQuantidadeNotas->setCurrentIndex(3);
}

void TForm_Cadastro_Produto::PesquisaUltimasCompras() {
  using qv::core::ftDate;
  using qv::core::ftInteger;
  // Stays alive until the method ends, through an exception as well, so the wait notice covers
  // both the query and the copy.
  janelas::Espera espera("Gerando dados ...");
  qv::reports::TConsulta q;
  // The company and the product are filtered in every search; the dates and the supplier narrow it
  // further when their boxes are checked, and all filters set apply together.
  q.SetFiltroView("CODEMPRESA", ftInteger, qv::core::tcIgual, Variant(qv::core::SessaoAtiva().IDEmpresa()));
  // Passes both dates of a pair to one between filter, turning each QDate into the data layer's
  // own date on the way.
  auto entre = [&q](const char* campo, QDateEdit* a, QDateEdit* b) {
    auto d = [](const QDate& x) { return Variant(qv::data::Date(x.year(), x.month(), x.day())); };
    q.SetFiltroView(campo, ftDate, qv::core::tcBetween, d(a->date()), d(b->date()));
  };
  if (cbFiltarDataEmissaoUltimasCompras->isChecked()) entre("DATAEMISSAO", edtEmissaoInicio, edtEmissaoFim);
  if (cbFiltarDataEntradaUltimasCompras->isChecked()) entre("DATAENTRADA", edtEntradaInicio, edtEntradaFim);
  if (cbFiltrarFornecedorUltimasCompras->isChecked())
    q.SetFiltroView("CODFORNECEDOR", ftInteger, qv::core::tcIgual,
                    Variant(std::int64_t{edtbtnCodExFornecedorUltimasCompras->property("codigo").toLongLong()}));
  q.SetFiltroView("CODPRODUTO", ftInteger, qv::core::tcIgual, Variant(Int("CODIGO")));
  qv::data::DataSet lido;
  // A combo box with nothing selected has index -1, which std::max turns into 0, so the lookup
  // stays inside the array and asks for all invoices.
  q.Relacao_Ultimas_Compras_Produto(lido, kQuantidades[std::max(0, cmbQuantidadeNotas->currentIndex())]);
  // The query fills a local dataset first. If it throws, this line is not reached and the grid
  // keeps the rows of the previous search.
  CopiaPorPosicao(lido, cdsUltimasCompras);
}

void TForm_Cadastro_Produto::VisualizaNotaEntrada() {
  // Active is asked before IsEmpty because the tab can be used before a first search has opened
  // the dataset.
  if (!cdsUltimasCompras.Active() || cdsUltimasCompras.IsEmpty()) {
    gui::API::Mensagem("Nenhuma nota encontrada para visualização!", qv::core::TmErro);
    return;
  }
  // The inbound-invoice register opens its invoice itself once it is part of the program.
  if (!gui::TRegistroJanelas::Registrada("TForm_Cadastro_NotasEntrada"))
    throw AppError(gui::TRegistroJanelas::kIndisponivel);
  QWidget* janela = nullptr;
  gui::API::CriaForm(janela, "TForm_Cadastro_NotasEntrada", nullptr);
}

}  // namespace qv::registers
