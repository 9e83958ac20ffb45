/*
 * Window for rental statements with three pages behind a hidden tab bar: the list of statements,
 * the one being inserted or edited, and a picking page that gathers consignments for it. Data
 * flows one way: a query fills the picking list, its marked rows are copied into the item dataset,
 * and saving moves header and items into a TDemonstrativoLocacao that is inserted or updated.
 * Until that save, what is added or removed lives only in the datasets in memory. Incluindo and
 * Alterando say which operation is open, and QtdSelecionados follows the number of marked picking
 * rows. Printing queries the current statement again and lays its rows out as a report.
 */
#include "sales/janelas/Form_Cadastro_DemonstrativoLocacao.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "core/base/Erros.h"
#include "core/data/Lote.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditorDataHora.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Permissao.h"
#include "core/gui/Pesquisa.h"
#include "core/net/Sessao.h"
#include "platform/data/DateTime.h"
#include "platform/report/DataReport.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/UiService.h"
#include "reports/Consulta.h"
#include "reports/framework/Relatorio.h"
#include "sales/DemonstrativoLocacao.h"
#include "sales/janelas/ImpressaoPedido.h"
#include "sales/janelas/ImpressaoVendas.h"

namespace qv::vendas {

using qv::core::AppError;
using qv::core::gui::API;
using qv::data::Currency;
using qv::data::Date;
using qv::data::Variant;

namespace {

// Doubles as the key of the permission checks and matches the window's object name, so it must not
// change on its own.
constexpr const char* kJanela = "Form_Cadastro_DemonstrativoLocacao";
// Class name that gives cdsItens its columns and that preencheItens and preencheItensOld receive
// with the rows; all of them must use the same one.
constexpr const char* kItem = "TDemonstrativoLocacaoItem";
// Amounts copied from a query row to a picking row, and from there to an item. Each name has to
// exist in the source and in the destination, because CopiaLinhas looks it up in both.
const char* const kValores[] = {"VALORDINHEIRO", "VALORCARTAO", "VALORNOTAS", "VALORCHEQUE", "VALORCARTEIRADIGITAL"};
// Key, number and customer fields, copied as raw values. The mark itself is left out, so it never
// reaches the items.
const char* const kPicking[] = {"CODCONSIGNACAO", "CODDESTINATARIO", "NUMEROCONSIGNACAO", "NOMEDESTINATARIO",
                                "CPFDESTINATARIO"};

QDate PrimeiroDoMes() {
  const QDate h = QDate::currentDate();
  return QDate(h.year(), h.month(), 1);
}
// Steps to the first day of the next month and back one day, which handles month lengths and the
// turn of the year: in February 2024 it goes from 01/02 to 01/03 and returns 29/02.
QDate UltimoDoMes() { return PrimeiroDoMes().addMonths(1).addDays(-1); }
Date ParaData(const QDate& d) { return Date(d.year(), d.month(), d.day()); }
// A zero date becomes an invalid QDate, since QDate has no zero value of its own.
QDate ParaQDate(const Date& d) { return d.IsZero() ? QDate() : QDate(d.Ano(), d.Mes(), d.Dia()); }

// A closed dataset counts as empty, so callers can test one that has not been opened yet, as the
// print dataset may be.
bool Vazio(const qv::data::DataSet& ds) { return !ds.Active() || ds.IsEmpty(); }

// Drops the rows but keeps the dataset open with its columns. A row still being inserted or edited
// is cancelled first, so no pending change is left when the rows go; a closed dataset is left
// alone.
void Esvazia(qv::data::DataSet& ds) {
  if (!ds.Active()) return;
  if (ds.State() != qv::data::DataSetState::dsBrowse) ds.Cancel();
  ds.EmptyDataSet();
}

// Closes a pending insert or edit by saving it in the dataset. In browse state there is nothing to
// post, so the call does nothing.
void Posta(qv::data::DataSet& ds) {
  if (ds.Active() && ds.State() != qv::data::DataSetState::dsBrowse) ds.Post();
}

// The fields a picking row or an item takes from `origem`'s row, under the picking names, paired
// once for a whole list.
class CopiaLinhas {
 public:
  // Resolves the field names once and keeps pointers to the fields, so a list of thousands of rows
  // costs no lookups by name per row. Both datasets must therefore stay open with the same fields
  // while this object lives.
  CopiaLinhas(qv::data::DataSet& origem, qv::data::DataSet& destino) : destino_(destino) {
    for (const char* c : kPicking) texto_.emplace_back(&origem.FieldByName(c), &destino.FieldByName(c));
    for (const char* c : kValores) valor_.emplace_back(&origem.FieldByName(c), &destino.FieldByName(c));
  }
  // Appends the row and leaves it open for the caller to post.
  void Copia() {
    destino_.Append();
    for (auto [de, para] : texto_) para->SetValue(de->Value());
    // Going through AsCurrency gives the destination a money value whatever numeric type the query
    // returned.
    for (auto [de, para] : valor_) para->SetValue(Variant(de->AsCurrency()));
  }

 private:
  qv::data::DataSet& destino_;
  std::vector<std::pair<const qv::data::Field*, qv::data::Field*>> texto_, valor_;
};

}  // namespace

TForm_Cadastro_DemonstrativoLocacao::TForm_Cadastro_DemonstrativoLocacao(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Form_Cadastro_DemonstrativoLocacao"));
  setWindowTitle(QStringLiteral("Demonstrativo de Locação"));
  // As the registers open: its grid of amounts by kind reads whole at 1024×640.
  resize(1024, 640);
  // Qt deletes the window when it closes, so it has to be created with new and callers must not
  // keep using the pointer after that.
  setAttribute(Qt::WA_DeleteOnClose);
  using qv::core::ftBoolean;
  using qv::core::ftCurrency;
  using qv::core::ftInteger;
  using qv::core::ftString;
  qv::core::gui::DefineGrade(cdsPesquisa, {{"CODIGO", ftInteger, 0, "Código", false},
                                           {"CODEXTERNO", ftInteger, 0, "Código"},
                                           {"CODEMPRESA", ftInteger, 0, "Empresa", false},
                                           {"DESCRICAO", ftString, 80, "Descrição"}});
  // The columns of the header and the items come from the model classes rather than from a list
  // here, so a field added to the class shows up in the dataset. Both datasets are opened at once,
  // because inserting appends to them without any read before it.
  TDemonstrativoLocacao().CriaCamposCDS(cdsDados, true);
  cdsDados.CreateDataSet();
  qv::core::TClasseBase(kItem).CriaCamposCDS(cdsItens, true);
  cdsItens.CreateDataSet();
  qv::core::gui::DefineGrade(cdsExportarConsignacao, {{"CODCONSIGNACAO", ftInteger, 0, "Consignação", false},
                                                      {"CODDESTINATARIO", ftInteger, 0, "Destinatário", false},
                                                      {"MARCADO", ftBoolean, 0, ""},
                                                      {"NUMEROCONSIGNACAO", ftInteger, 0, "Número"},
                                                      {"NOMEDESTINATARIO", ftString, 60, "Destinatário"},
                                                      {"CPFDESTINATARIO", ftString, 15, "CPF", false},
                                                      {"VALORDINHEIRO", ftCurrency, 0, "Dinheiro", false},
                                                      {"VALORCARTAO", ftCurrency, 0, "Valor Cartão"},
                                                      {"VALORNOTAS", ftCurrency, 0, "Notas", false},
                                                      {"VALORCHEQUE", ftCurrency, 0, "Cheque", false},
                                                      {"VALORCARTEIRADIGITAL", ftCurrency, 0, "Valor Cart. Digital"}});
  // The dataset is created only if it is not open already, so its structure is not built twice.
  if (!cdsExportarConsignacao.Active()) cdsExportarConsignacao.CreateDataSet();
  if (!cdsPesquisa.Active()) cdsPesquisa.CreateDataSet();

  auto* raiz = new QVBoxLayout(this);
  // The ribbon is built before the pages. Its handlers touch the filter widgets only when clicked,
  // by which time MontaPesquisa has created them.
  MontaFaixa();
  // Folds what a narrow window has no room for, as every ribbon does.
  raiz->addWidget(qv::ui::RibbonTab::wrap(findChild<QWidget*>(QStringLiteral("dxRibbon1"))));
  paginas_ = new QTabWidget(this);
  paginas_->setObjectName(QStringLiteral("cxPageControl1"));
  // With the tab bar hidden the user cannot jump between pages, so an edit or a picking is left
  // only through the buttons that also tidy up its state.
  paginas_->tabBar()->hide();
  raiz->addWidget(paginas_, 1);
  MontaPesquisa();
  MontaDados();
  MontaExportar();
  // Has to come last: it reads painelFiltro_, which MontaPesquisa creates, as well as the ribbon
  // groups.
  ModoEdicao(false);
}

TForm_Cadastro_DemonstrativoLocacao::~TForm_Cadastro_DemonstrativoLocacao() {
  // This body runs before any member is destroyed, so the grid models are detached while the
  // datasets they show still exist.
  for (auto* m : {mPesquisa_.get(), mItens_.get(), mExportar_.get()})
    if (m) m->Desliga();
}

void TForm_Cadastro_DemonstrativoLocacao::MontaFaixa() {
  auto* faixa = new QWidget(this);
  faixa->setObjectName(QStringLiteral("dxRibbon1"));
  auto* linha = new QHBoxLayout(faixa);
  linha->setContentsMargins(0, 0, 0, 0);
  // Takes the handler as a member pointer and runs it inside qv::ui::guarded, because Qt does not
  // support an exception leaving a slot and the handlers report some refusals by throwing
  // AppError.
  auto botao = [&](qv::ui::RibbonGroup* g, const char* nome, const char* texto, auto acao) {
    auto* b = g->addButton(QString::fromLatin1(nome), QString::fromUtf8(texto));
    connect(b, &QToolButton::clicked, this, [this, acao] { qv::ui::guarded([this, acao] { (this->*acao)(); }); });
    return b;
  };
  grpNavegacao_ = new qv::ui::RibbonGroup(QStringLiteral("Ações"), faixa);
  botao(grpNavegacao_, "BT_INSERIR", "&Inserir", &TForm_Cadastro_DemonstrativoLocacao::BT_INSERIRClick);
  botao(grpNavegacao_, "BT_EDITAR", "&Alterar", &TForm_Cadastro_DemonstrativoLocacao::BT_EDITARClick);
  botao(grpNavegacao_, "BT_EXCLUIR", "&Excluir", &TForm_Cadastro_DemonstrativoLocacao::BT_EXCLUIRClick);
  grpEdicao_ = new qv::ui::RibbonGroup(QStringLiteral("Edição"), faixa);
  botao(grpEdicao_, "btnSalvar", "&Salvar", &TForm_Cadastro_DemonstrativoLocacao::btnSalvarClick);
  botao(grpEdicao_, "btnCancelar", "&Cancelar", &TForm_Cadastro_DemonstrativoLocacao::btnCancelarClick);
  grpOpcoes_ = new qv::ui::RibbonGroup(QStringLiteral("Opções Demonstrativo Locação"), faixa);
  botao(grpOpcoes_, "dxBarLargeButton1", "Imprimir", &TForm_Cadastro_DemonstrativoLocacao::Imprimir);
  grpFiltro_ = new qv::ui::RibbonGroup(QStringLiteral("Filtro"), faixa);
  auto* filtrar = grpFiltro_->addButton(QStringLiteral("btnNovaPesquisa"), QStringLiteral("Filtrar"));
  connect(filtrar, &QToolButton::clicked, this, [this] {
    // Unticking fires the toggled handlers set up in MontaPesquisa, which also clear the two
    // boxes, so the panel opens and closes without an old filter.
    cbFiltraCodigo_->setChecked(false);
    cbFiltraDescricao_->setChecked(false);
    painelFiltro_->setVisible(!painelFiltro_->isVisible());
    // The ribbon group shows only while the panel is hidden. Once the panel is open, its own X
    // button is the way back, and that button shows the group again.
    grpFiltro_->setVisible(!painelFiltro_->isVisible());
  });
  for (auto* g : {grpNavegacao_, grpEdicao_, grpOpcoes_, grpFiltro_}) linha->addWidget(g);
  linha->addStretch();
}

void TForm_Cadastro_DemonstrativoLocacao::MontaPesquisa() {
  tsPesquisa_ = new QWidget(this);
  tsPesquisa_->setObjectName(QStringLiteral("tsPesquisa"));
  auto* v = new QVBoxLayout(tsPesquisa_);
  painelFiltro_ = new QWidget(tsPesquisa_);
  painelFiltro_->setObjectName(QStringLiteral("pnlFiltro"));
  auto* f = new QHBoxLayout(painelFiltro_);
  cbFiltraCodigo_ = new QCheckBox(QStringLiteral("Filtra Código"), painelFiltro_);
  cbFiltraCodigo_->setObjectName(QStringLiteral("cbFiltraCodigoDemonstrativoLocacao"));
  edtFiltroCodigo_ = new QLineEdit(painelFiltro_);
  edtFiltroCodigo_->setObjectName(QStringLiteral("edtFiltroCodigo"));
  // Only a whole number reaches the numeric filter.
  edtFiltroCodigo_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")),
                                                                 edtFiltroCodigo_));
  cbFiltraDescricao_ = new QCheckBox(QStringLiteral("Filtra Descrição"), painelFiltro_);
  cbFiltraDescricao_->setObjectName(QStringLiteral("cbFiltraDescricaoDemonstrativoLocacao"));
  edtFiltroDescricao_ = new QLineEdit(painelFiltro_);
  edtFiltroDescricao_->setObjectName(QStringLiteral("edtFiltroDescricao"));
  auto* pesquisar = new QPushButton(QStringLiteral("Pesquisar"), painelFiltro_);
  pesquisar->setObjectName(QStringLiteral("btnPesquisar"));
  auto* fecha = new QPushButton(QStringLiteral("X"), painelFiltro_);
  fecha->setObjectName(QStringLiteral("btnfechapesquisa"));
  for (QWidget* w : std::initializer_list<QWidget*>{cbFiltraCodigo_, edtFiltroCodigo_, cbFiltraDescricao_,
                                                    edtFiltroDescricao_, pesquisar, fecha})
    f->addWidget(w);
  painelFiltro_->hide();
  // Both boxes start locked because both filters start unticked, and toggled does not fire for an
  // initial state.
  edtFiltroCodigo_->setReadOnly(true);
  edtFiltroDescricao_->setReadOnly(true);
  // The two filters exclude each other; an unticked one's box is read-only and empty.
  auto exclusivos = [](QCheckBox* este, QLineEdit* seu, QCheckBox* outro, QLineEdit* dele) {
    // The signal fires for setChecked as well as for a click. Ticking one filter therefore unticks
    // the other, whose own handler clears its text; the chain ends there, because the untick
    // branch returns before it touches the first one.
    QObject::connect(este, &QCheckBox::toggled, seu, [=](bool marcado) {
      seu->setReadOnly(!marcado);
      if (!marcado) {
        seu->clear();
        return;
      }
      outro->setChecked(false);
      dele->setReadOnly(true);
    });
  };
  exclusivos(cbFiltraCodigo_, edtFiltroCodigo_, cbFiltraDescricao_, edtFiltroDescricao_);
  exclusivos(cbFiltraDescricao_, edtFiltroDescricao_, cbFiltraCodigo_, edtFiltroCodigo_);
  connect(pesquisar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { Pesquisar(); }); });
  connect(fecha, &QPushButton::clicked, this, [this] {
    cbFiltraCodigo_->setChecked(false);
    cbFiltraDescricao_->setChecked(false);
    painelFiltro_->hide();
    grpFiltro_->show();
  });
  v->addWidget(painelFiltro_);
  gradePesquisa_ = qv::core::gui::GradeLeitura("cxGrid1", cdsPesquisa, mPesquisa_, {"CODEXTERNO", "DESCRICAO"});
  gradePesquisa_->setParent(tsPesquisa_);
  v->addWidget(gradePesquisa_);
  paginas_->addTab(tsPesquisa_, QStringLiteral("Pesquisa"));
}

void TForm_Cadastro_DemonstrativoLocacao::MontaDados() {
  tsDados_ = new QWidget(this);
  tsDados_->setObjectName(QStringLiteral("tsDados"));
  auto* v = new QVBoxLayout(tsDados_);
  auto* g = new QGridLayout;
  edtDescricao_ = new QLineEdit(tsDados_);
  edtDescricao_->setObjectName(QStringLiteral("edtDescricao"));
  // Same length as the DESCRICAO column of the search list.
  edtDescricao_->setMaxLength(80);
  // Typed text is turned to capitals as it is entered. The signal is textEdited, which setText
  // does not emit, so the handler does not call itself. setText moves the cursor to the end, so
  // its position is put back; otherwise typing in the middle of a word would jump.
  connect(edtDescricao_, &QLineEdit::textEdited, this, [this](const QString& t) {
    const int pos = edtDescricao_->cursorPosition();
    edtDescricao_->setText(t.toUpper());
    edtDescricao_->setCursorPosition(pos);
  });
  dtInicio_ = new qv::core::gui::DateEdit(tsDados_);
  dtInicio_->setObjectName(QStringLiteral("dtImpressaoInicio"));
  dtFim_ = new qv::core::gui::DateEdit(tsDados_);
  dtFim_->setObjectName(QStringLiteral("dtImpressaoFim"));
  for (auto* d : {dtInicio_, dtFim_}) {
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  }
  g->addWidget(new QLabel(QStringLiteral("Descrição"), tsDados_), 0, 0);
  g->addWidget(edtDescricao_, 0, 1, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("Impressão Início"), tsDados_), 1, 0);
  g->addWidget(dtInicio_, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("Impressão Fim"), tsDados_), 1, 2);
  g->addWidget(dtFim_, 1, 3);
  v->addLayout(g);
  auto* botoes = new QHBoxLayout;
  auto botao = [&](const char* nome, const char* texto, void (TForm_Cadastro_DemonstrativoLocacao::*acao)()) {
    auto* b = new QPushButton(QString::fromUtf8(texto), tsDados_);
    b->setObjectName(QString::fromLatin1(nome));
    connect(b, &QPushButton::clicked, this, [this, acao] { qv::ui::guarded([this, acao] { (this->*acao)(); }); });
    botoes->addWidget(b);
  };
  botao("btnIncluirConsignacao", "Incluir Consignações", &TForm_Cadastro_DemonstrativoLocacao::btnIncluirConsignacaoClick);
  botao("btnExcluirItem", "Excluir", &TForm_Cadastro_DemonstrativoLocacao::btnExcluirItemClick);
  botao("btnExcluirTodosItens", "Excluir Todos", &TForm_Cadastro_DemonstrativoLocacao::btnExcluirTodosItensClick);
  botoes->addStretch();
  v->addLayout(botoes);
  gradeItens_ = qv::core::gui::GradeLeitura("grItens", cdsItens, mItens_,
                                            {"NUMEROCONSIGNACAO", "NOMEDESTINATARIO", "VALORDINHEIRO", "VALORCARTAO",
                                             "VALORNOTAS", "VALORCARTEIRADIGITAL"});
  gradeItens_->setParent(tsDados_);
  v->addWidget(gradeItens_);
  paginas_->addTab(tsDados_, QStringLiteral("Dados"));
}

void TForm_Cadastro_DemonstrativoLocacao::MontaExportar() {
  tsExportar_ = new QWidget(this);
  tsExportar_->setObjectName(QStringLiteral("tsExportarConsignacao"));
  auto* v = new QVBoxLayout(tsExportar_);
  auto* escolha = new QHBoxLayout;
  rbIndividual_ = new QRadioButton(QStringLiteral("Individual"), tsExportar_);
  rbIndividual_->setObjectName(QStringLiteral("rbIndividual"));
  rbPeriodo_ = new QRadioButton(QStringLiteral("Período"), tsExportar_);
  rbPeriodo_->setObjectName(QStringLiteral("rbPeriodo"));
  escolha->addWidget(rbIndividual_);
  escolha->addWidget(rbPeriodo_);
  escolha->addStretch();
  v->addLayout(escolha);
  // The signal is clicked, which setChecked does not emit: code that selects a mode must call the
  // handler itself, as btnIncluirConsignacaoClick does.
  connect(rbIndividual_, &QRadioButton::clicked, this, [this] { rbIndividualClick(); });
  connect(rbPeriodo_, &QRadioButton::clicked, this, [this] { rbPeriodoClick(); });

  painelIndividual_ = new QWidget(tsExportar_);
  auto* i = new QHBoxLayout(painelIndividual_);
  edtNumero_ = new QLineEdit(painelIndividual_);
  edtNumero_->setObjectName(QStringLiteral("edtbtnNumeroConsignacao"));
  // Nine digits at most, 999999999, stay within a 32-bit integer. The pattern also accepts an
  // empty box, which matters because Qt emits returnPressed only for acceptable text: Enter on an
  // empty box still reaches PesquisaConsignacao, which then clears the customer's name.
  edtNumero_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edtNumero_));
  // Typing makes the consignment found earlier stale, so its key is dropped until the next search.
  // The number PesquisaConsignacao writes with setText does not emit this signal, so the key it
  // has just stored survives.
  connect(edtNumero_, &QLineEdit::textEdited, this, [this] { tagNumero_ = 0; });
  connect(edtNumero_, &QLineEdit::returnPressed, this,
          [this] { qv::ui::guarded([this] { PesquisaConsignacao(false); }); });
  auto* procura = new QPushButton(QStringLiteral("..."), painelIndividual_);
  procura->setObjectName(QStringLiteral("btnPesquisaConsignacao"));
  connect(procura, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { PesquisaConsignacao(true); }); });
  edtNomeDestinatario_ = new QLineEdit(painelIndividual_);
  edtNomeDestinatario_->setObjectName(QStringLiteral("edtNomeDestinatario"));
  edtNomeDestinatario_->setReadOnly(true);
  auto* filtraIndividual = new QPushButton(QStringLiteral("Filtrar"), painelIndividual_);
  filtraIndividual->setObjectName(QStringLiteral("btnFiltrarIndividualExportaConsignacao"));
  connect(filtraIndividual, &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { FiltraConsignacaoExortacaoIndividual(); }); });
  i->addWidget(new QLabel(QStringLiteral("Consignação"), painelIndividual_));
  i->addWidget(edtNumero_);
  i->addWidget(procura);
  i->addWidget(edtNomeDestinatario_, 1);
  i->addWidget(filtraIndividual);
  v->addWidget(painelIndividual_);

  painelPeriodo_ = new QWidget(tsExportar_);
  auto* p = new QHBoxLayout(painelPeriodo_);
  dtPeriodoInicio_ = new qv::core::gui::DateEdit(painelPeriodo_);
  dtPeriodoInicio_->setObjectName(QStringLiteral("dtPeriodoInicio"));
  dtPeriodoFim_ = new qv::core::gui::DateEdit(painelPeriodo_);
  dtPeriodoFim_->setObjectName(QStringLiteral("dtPeriodoFim"));
  for (auto* d : {dtPeriodoInicio_, dtPeriodoFim_}) {
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  }
  auto* filtraPeriodo = new QPushButton(QStringLiteral("Filtrar"), painelPeriodo_);
  filtraPeriodo->setObjectName(QStringLiteral("btnFiltrarPeriodoExportaConsignacao"));
  connect(filtraPeriodo, &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { FiltraConsignacaoExortacaoPeriodo(); }); });
  p->addWidget(new QLabel(QStringLiteral("Período"), painelPeriodo_));
  p->addWidget(dtPeriodoInicio_);
  p->addWidget(new QLabel(QStringLiteral("até"), painelPeriodo_));
  p->addWidget(dtPeriodoFim_);
  p->addWidget(filtraPeriodo);
  p->addStretch();
  v->addWidget(painelPeriodo_);

  gradeExportar_ = qv::core::gui::GradeLeitura("grExportarConsignacao", cdsExportarConsignacao, mExportar_,
                                               {"MARCADO", "NUMEROCONSIGNACAO", "NOMEDESTINATARIO", "VALORCARTAO",
                                                "VALORCARTEIRADIGITAL"});
  gradeExportar_->setParent(tsExportar_);
  // Routes the grid's key presses through eventFilter, where the space bar toggles the mark.
  gradeExportar_->installEventFilter(this);
  v->addWidget(gradeExportar_);
  auto* botoes = new QHBoxLayout;
  auto botao = [&](const char* nome, const char* texto, void (TForm_Cadastro_DemonstrativoLocacao::*acao)()) {
    auto* b = new QPushButton(QString::fromUtf8(texto), tsExportar_);
    b->setObjectName(QString::fromLatin1(nome));
    connect(b, &QPushButton::clicked, this, [this, acao] { qv::ui::guarded([this, acao] { (this->*acao)(); }); });
    botoes->addWidget(b);
  };
  botao("btnMarcarTodos", "Marcar Todos", &TForm_Cadastro_DemonstrativoLocacao::btnMarcarTodosClick);
  botao("btnLimpaDadosPesquisados", "Limpar Dados Pesquisados",
        &TForm_Cadastro_DemonstrativoLocacao::btnLimpaDadosPesquisadosClick);
  botao("btnLimpaSelecionados", "Limpar Selecionados", &TForm_Cadastro_DemonstrativoLocacao::btnLimpaDadosPesquisadosClick);
  botoes->addStretch();
  botao("btnEnviarExportarConsignacao", "&Exportar", &TForm_Cadastro_DemonstrativoLocacao::btnEnviarExportarConsignacaoClick);
  botao("btnCancelarExportarConsignacao", "&Cancelar",
        &TForm_Cadastro_DemonstrativoLocacao::btnCancelarExportarConsignacaoClick);
  v->addLayout(botoes);
  paginas_->addTab(tsExportar_, QStringLiteral("Exportar Consignação"));
}

// Shows either the editing buttons or the browsing ones, never both. The filter group has a second
// condition: it stays hidden while the filter panel is open, since the panel stands in for it.
void TForm_Cadastro_DemonstrativoLocacao::ModoEdicao(bool editando) {
  grpNavegacao_->setVisible(!editando);
  grpOpcoes_->setVisible(!editando);
  grpFiltro_->setVisible(!editando && !painelFiltro_->isVisible());
  grpEdicao_->setVisible(editando);
}

void TForm_Cadastro_DemonstrativoLocacao::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  paginas_->setCurrentWidget(tsPesquisa_);
  ModoEdicao(Alterando);
  // The search is queued so that it starts after the show event has returned, instead of holding
  // the window back while the query runs. With this as context object, Qt drops the call if the
  // window is destroyed first. While a new statement is being inserted, no search is started.
  if (!Incluindo) QTimer::singleShot(0, this, [this] { qv::ui::guarded([this] { Pesquisar(); }); });
}

bool TForm_Cadastro_DemonstrativoLocacao::eventFilter(QObject* o, QEvent* e) {
  if (o == gradeExportar_ && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space) {
    qv::ui::guarded([this] { MarcaLinha(); });
    // Returning true keeps the key from the table view, which would otherwise act on the space bar
    // itself.
    return true;
  }
  return QWidget::eventFilter(o, e);
}

// ---- search ----

bool TForm_Cadastro_DemonstrativoLocacao::Pesquisar() {
  qv::ui::EsperaAberta espera("Pesquisando Demonstrativo(s) de locação.");
  paginas_->setCurrentWidget(tsPesquisa_);
  qv::reports::TConsulta q;
  using qv::core::tcIgual;
  // Set before the optional filters, so it applies to each search, with or without one of them.
  q.SetFiltroView("CODEMPRESA", qv::core::ftInteger, tcIgual, Variant(qv::core::SessaoAtiva().IDEmpresa()));
  if (cbFiltraCodigo_->isChecked()) {
    if (edtFiltroCodigo_->text().trimmed().isEmpty()) {
      edtFiltroCodigo_->setFocus();
      throw AppError("Atenção", "Digite o código do demonstrativo de locação!");
    }
    q.SetFiltroView("CODEXTERNO", qv::core::ftInteger, tcIgual,
                    Variant(static_cast<std::int64_t>(edtFiltroCodigo_->text().toLongLong())));
  } else if (cbFiltraDescricao_->isChecked()) {
    if (edtFiltroDescricao_->text().trimmed().isEmpty()) {
      edtFiltroDescricao_->setFocus();
      throw AppError("Atenção", "Digite a descrição do demonstrativo de locação!");
    }
    q.SetFiltroView("DESCRICAO", qv::core::ftString, qv::core::tcLike,
                    Variant(edtFiltroDescricao_->text().trimmed().toStdString()));
  }
  Esvazia(cdsPesquisa);
  q.PesquisaDemonstrativoLocacao(cdsPesquisa);
  // Leaves the last row current, and the current row is the one that edit, delete and print work
  // on.
  if (!Vazio(cdsPesquisa)) cdsPesquisa.Last();
  return !Vazio(cdsPesquisa);
}

// ---- insert, edit ----

void TForm_Cadastro_DemonstrativoLocacao::BT_INSERIRClick() {
  // Starts a new statement with empty datasets, an appended header row that stays open until
  // Gravar posts it, and the current month as the printing period.
  if (!qv::core::gui::VerificaPermissao(kJanela, "Inserir", true)) return;
  Esvazia(cdsDados);
  Esvazia(cdsItens);
  cdsDados.Append();
  dtInicio_->setDate(PrimeiroDoMes());
  dtFim_->setDate(UltimoDoMes());
  edtDescricao_->clear();
  Alterando = true;
  Incluindo = true;
  paginas_->setCurrentWidget(tsDados_);
  ModoEdicao(true);
  edtDescricao_->setFocus();
}

// Loads the current statement into the header and item datasets. The editing flags are set only
// after a successful read; when the read fails, the window stays in browsing mode with an empty
// header dataset.
void TForm_Cadastro_DemonstrativoLocacao::BT_EDITARClick() {
  if (!qv::core::gui::VerificaPermissao(kJanela, "Alterar", true)) return;
  if (Vazio(cdsPesquisa)) {
    API::Mensagem("Informe um demonstrativo de locação para continuar!", qv::core::TmAdvertencia);
    return;
  }
  {
    qv::ui::EsperaAberta espera("Obtendo dados, aguarde...");
    auto d = std::make_unique<TDemonstrativoLocacao>();
    Esvazia(cdsDados);
    if (!d->Read(cdsDados, cdsPesquisa.FieldByName("CODIGO").AsString())) return;
    // The read into a dataset leaves the items to the statement's own hook.
    d->DepoisDoRead();
    // Stored only once header and items are read, so a failed read does not replace the member.
    // Gravar relies on it being set whenever Alterando is true and Incluindo is false.
    demonstrativo_ = std::move(d);
  }
  cdsDados.First();
  cdsDados.Edit();
  // The row now carries the user doing the edit, replacing the one that was read.
  cdsDados.FieldByName("USUARIO").SetValue(Variant(qv::core::SessaoAtiva().IDUsuario()));
  edtDescricao_->setText(QString::fromStdString(cdsDados.FieldByName("DESCRICAO").AsString()));
  dtInicio_->setDate(ParaQDate(cdsDados.FieldByName("DATAINICIOIMPRESSAO").AsDate()));
  dtFim_->setDate(ParaQDate(cdsDados.FieldByName("DATAFIMIMPRESSAO").AsDate()));
  Alterando = true;
  Esvazia(cdsItens);
  // The order matters from here on: the items are copied to the dataset first, then cleared from
  // the object, then the old-items list is filled from the dataset while it still equals what was
  // read. Doing this after the user has changed rows would lose the original state.
  qv::core::TClasseBase::ListToClientDataSet(demonstrativo_->ListItem, cdsItens);
  cdsItens.SetIndexFieldNames("NUMEROCONSIGNACAO");
  demonstrativo_->ListItem.clear();
  demonstrativo_->LimpaItensOld();
  demonstrativo_->preencheItensOld(kItem, cdsItens);
  paginas_->setCurrentWidget(tsDados_);
  ModoEdicao(true);
}

// ---- the picking page ----

void TForm_Cadastro_DemonstrativoLocacao::LimpaNumero() {
  edtNumero_->clear();
  edtNomeDestinatario_->clear();
  // Zero means that no consignment is chosen.
  tagNumero_ = 0;
}

void TForm_Cadastro_DemonstrativoLocacao::btnIncluirConsignacaoClick() {
  paginas_->setCurrentWidget(tsExportar_);
  rbPeriodo_->setChecked(true);
  // Called directly because setChecked does not emit clicked; it shows the period panel and sets
  // its dates to the current month.
  rbPeriodoClick();
}

void TForm_Cadastro_DemonstrativoLocacao::rbIndividualClick() {
  painelIndividual_->show();
  painelPeriodo_->hide();
  LimpaNumero();
}

void TForm_Cadastro_DemonstrativoLocacao::rbPeriodoClick() {
  painelIndividual_->hide();
  painelPeriodo_->show();
  dtPeriodoInicio_->setDate(PrimeiroDoMes());
  dtPeriodoFim_->setDate(UltimoDoMes());
  LimpaNumero();
}

// Finds one consignment of the logged company, either through the search window when botao is true
// or by the typed number. On success it keeps the key in tagNumero_ for the individual filter and
// shows number and customer; when nothing is found it forgets the key and throws.
void TForm_Cadastro_DemonstrativoLocacao::PesquisaConsignacao(bool botao) {
  auto daEmpresa = [] {
    auto c = std::make_unique<qv::core::TClasseBase>("TConsignacao");
    c->SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(qv::core::SessaoAtiva().IDEmpresa()), {}, true);
    return c;
  };
  std::unique_ptr<qv::core::TClasseBase> c;
  if (botao) {
    c = qv::core::gui::TPesquisa::PesquisaClasse(daEmpresa());
    // Closing the search window without a choice leaves number, name and key as they were.
    if (!c) return;
  } else {
    // An empty box is not an error here: it just clears the earlier choice.
    if (edtNumero_->text().trimmed().isEmpty()) {
      LimpaNumero();
      return;
    }
    c = daEmpresa();
    qv::ui::EsperaAberta espera("Pesquisando, aguarde...");
    c->SetFiltro("NUMEROCONSIGNACAO", qv::core::tcIgual,
                 Variant(static_cast<std::int64_t>(edtNumero_->text().toLongLong())));
    // A failed read sets the key to 0, so both ways of searching meet in the single check below.
    if (!c->Read()) c->SetCampo("CODIGO", std::int64_t{0});
  }
  // An absent key is read as 0 and takes the same path as a failed search.
  if (c->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) {
    edtNomeDestinatario_->clear();
    tagNumero_ = 0;
    edtNumero_->setFocus();
    // The wrong number stays selected, so the next digits typed replace it.
    edtNumero_->selectAll();
    throw AppError("Atenção", "Consignação não encontrada");
  }
  tagNumero_ = c->GetCampo("CODIGO").AsInt64();
  edtNumero_->setText(QString::fromStdString(c->GetCampo("NUMEROCONSIGNACAO").AsString()));
  edtNomeDestinatario_->setText(QString::fromStdString(c->GetCampo("NOMEDESTINATARIO").AsString()));
}

// Appends the rows found to the picking list, without repeating a consignment already there, and
// marks those paid by the forms that count. Repeated searches add to the list instead of replacing
// it. QtdSelecionados goes up by one for each row added with a mark.
void TForm_Cadastro_DemonstrativoLocacao::AdicionaAoPicking(qv::data::DataSet& achados, bool porPeriodo) {
  if (Vazio(achados)) return;
  auto& ds = cdsExportarConsignacao;
  // A month's rentals come in thousands: the keys listed are looked up in a set, and the grid
  // hears of the rows once they are all in.
  std::set<std::int64_t> listadas;
  if (!Vazio(ds))
    for (ds.First(); !ds.Eof(); ds.Next()) listadas.insert(ds.FieldByName("CODCONSIGNACAO").AsInteger());
  ds.DisableControls();
  const Currency zero;
  CopiaLinhas copia(achados, ds);
  const auto& chave = achados.FieldByName("CODCONSIGNACAO");
  const auto& cartao = achados.FieldByName("VALORCARTAO");
  const auto& carteira = achados.FieldByName("VALORCARTEIRADIGITAL");
  auto& marcado = ds.FieldByName("MARCADO");
  for (achados.First(); !achados.Eof(); achados.Next()) {
    // insert reports false for a key already present, which catches rows listed before this search
    // and also repeats within the result. A period search skips them silently, since overlapping
    // periods are normal; the individual one tells the user why nothing was added.
    if (!listadas.insert(chave.AsInteger()).second) {
      if (!porPeriodo) API::Mensagem("Consignação já consta na lista para exportação!", qv::core::TmAdvertencia);
      continue;
    }
    copia.Copia();
    // The individual pick marks a card payment; the period pick a card or a digital wallet.
    const bool marca = cartao.AsCurrency() > zero || (porPeriodo && carteira.AsCurrency() > zero);
    // Copia leaves the appended row open, so the mark still goes into the same row before Post.
    marcado.SetValue(Variant(marca));
    ds.Post();
    if (marca) ++QtdSelecionados;
  }
  ds.EnableControls();
}

// Adds the single consignment chosen on the individual panel. The query goes by the stored key and
// not by the visible number, so a number that was typed but not searched, whose key is still 0, is
// looked up as key 0.
void TForm_Cadastro_DemonstrativoLocacao::FiltraConsignacaoExortacaoIndividual() {
  if (edtNumero_->text().trimmed().isEmpty()) {
    API::Mensagem("Informe uma consignação para continuar!", qv::core::TmAdvertencia);
    return;
  }
  // Declared outside the block because the rows are needed after it; the block ends the wait
  // notice before a message can appear.
  qv::data::DataSet achados;
  {
    qv::ui::EsperaAberta espera("Inserindo.");
    qv::reports::TConsulta q;
    q.SetFiltroView("CODEMPRESA", qv::core::ftInteger, qv::core::tcIgual,
                    Variant(qv::core::SessaoAtiva().IDEmpresa()));
    q.SetFiltroView("CODIGO", qv::core::ftInteger, qv::core::tcIgual, Variant(static_cast<std::int64_t>(tagNumero_)));
    q.PesquisaExportacaoContribuicao(achados);
  }
  if (Vazio(achados)) {
    LimpaNumero();
    API::Mensagem("Consignação não pode ser pesquisada!", qv::core::TmAdvertencia);
    edtNumero_->setFocus();
    return;
  }
  AdicionaAoPicking(achados, false);
  LimpaNumero();
}

// Adds the consignments of the logged company issued in the chosen period. An empty result changes
// nothing and shows no message.
void TForm_Cadastro_DemonstrativoLocacao::FiltraConsignacaoExortacaoPeriodo() {
  qv::ui::EsperaAberta espera("Pesquisando.");
  qv::data::DataSet achados;
  qv::reports::TConsulta q;
  q.SetFiltroView("CODEMPRESA", qv::core::ftInteger, qv::core::tcIgual, Variant(qv::core::SessaoAtiva().IDEmpresa()));
  q.SetFiltroView("DATAEMISSAO", qv::core::ftDate, qv::core::tcBetween, Variant(ParaData(dtPeriodoInicio_->date())),
                  Variant(ParaData(dtPeriodoFim_->date())));
  q.PesquisaExportacaoContribuicao(achados);
  AdicionaAoPicking(achados, true);
  // Appending leaves the last row current, so the list goes back to its top.
  if (!Vazio(cdsExportarConsignacao)) cdsExportarConsignacao.First();
}

// Toggles the mark of the row selected in the grid and moves one row down, so that a run of rows
// can be marked by holding the space bar.
void TForm_Cadastro_DemonstrativoLocacao::MarcaLinha() {
  if (Vazio(cdsExportarConsignacao)) return;
  auto& ds = cdsExportarConsignacao;
  // Grid rows count from 0 and dataset records from 1: grid row 4 is record 5. Without a valid
  // selection the dataset's own current record is used.
  if (auto* g = gradeExportar_; g && g->currentIndex().isValid()) ds.SetRecNo(g->currentIndex().row() + 1);
  const bool marcado = !ds.FieldByName("MARCADO").AsBoolean();
  ds.Edit();
  ds.FieldByName("MARCADO").SetValue(Variant(marcado));
  ds.Post();
  // The counter moves with the mark and is held at 0, because the export refuses to run when it is
  // not positive.
  QtdSelecionados = std::max(0, QtdSelecionados + (marcado ? 1 : -1));
  // On the last record there is no next row, so the selection stays. Otherwise, coming from record
  // 1, Next makes record 2 current and the grid goes to row index 1.
  if (ds.RecNo() < ds.RecordCount()) {
    ds.Next();
    if (gradeExportar_ && gradeExportar_->model())
      gradeExportar_->setCurrentIndex(gradeExportar_->model()->index(ds.RecNo() - 1, 1));
  }
}

void TForm_Cadastro_DemonstrativoLocacao::btnMarcarTodosClick() {
  qv::ui::EsperaAberta espera("Selecionando todos os registros.");
  auto& ds = cdsExportarConsignacao;
  if (Vazio(ds)) return;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    // Rows already marked are passed over, which saves an edit and a post for each.
    if (ds.FieldByName("MARCADO").AsBoolean()) continue;
    ds.Edit();
    ds.FieldByName("MARCADO").SetValue(Variant(true));
    ds.Post();
  }
  // Set to the row count instead of added to, since some rows may have been marked and counted
  // before.
  QtdSelecionados = ds.RecordCount();
}

void TForm_Cadastro_DemonstrativoLocacao::btnLimpaDadosPesquisadosClick() {
  if (!API::Mensagem("Deseja realmente excluir dados pesquisados?", qv::core::TmConfirma)) return;
  Esvazia(cdsExportarConsignacao);
  // The counter has to be reset together with the list; otherwise an export of an empty list would
  // pass its check.
  QtdSelecionados = 0;
}

// Copies the marked rows into the statement's items and returns to the data page. Nothing is
// written to the server yet; that waits for the save. The picking list is emptied afterwards,
// unmarked rows included.
void TForm_Cadastro_DemonstrativoLocacao::btnEnviarExportarConsignacaoClick() {
  if (!API::Mensagem("Confirma a exportação?", qv::core::TmConfirma)) return;
  if (QtdSelecionados <= 0) {
    API::Mensagem("É necessário marcar pelo menos um registro para continuar!", qv::core::TmAdvertencia);
    return;
  }
  auto& ds = cdsExportarConsignacao;
  {
    qv::ui::EsperaAberta espera("Exportar registros selecionados.");
    // Keys of the consignments the statement already has. A marked row whose key is in the set is
    // skipped, so exporting the same consignment twice still leaves one item.
    std::set<std::int64_t> itens;
    if (!Vazio(cdsItens))
      for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next())
        itens.insert(cdsItens.FieldByName("CODCONSIGNACAO").AsInteger());
    // Keeps the item grid from following each appended row; it is released once the loop is done.
    cdsItens.DisableControls();
    CopiaLinhas copia(ds, cdsItens);
    for (ds.First(); !ds.Eof(); ds.Next()) {
      if (!ds.FieldByName("MARCADO").AsBoolean()) continue;
      if (!itens.insert(ds.FieldByName("CODCONSIGNACAO").AsInteger()).second) continue;
      copia.Copia();
      cdsItens.Post();
    }
    cdsItens.EnableControls();
  }
  QtdSelecionados = 0;
  Esvazia(ds);
  // Sorted only after the copy, so new items take their place among the old ones by consignment
  // number.
  cdsItens.SetIndexFieldNames("NUMEROCONSIGNACAO");
  if (!Vazio(cdsItens)) cdsItens.First();
  paginas_->setCurrentWidget(tsDados_);
}

void TForm_Cadastro_DemonstrativoLocacao::btnCancelarExportarConsignacaoClick() {
  if (!API::Mensagem("Deseja realmente cancelar a exportação?", qv::core::TmConfirma)) return;
  Esvazia(cdsExportarConsignacao);
  QtdSelecionados = 0;
  // Leaves the items untouched: what was picked is dropped and the statement goes on being edited.
  paginas_->setCurrentWidget(tsDados_);
}

// ---- items ----

void TForm_Cadastro_DemonstrativoLocacao::btnExcluirItemClick() {
  if (Vazio(cdsItens)) return;
  // Grid rows start at 0 and records at 1, hence the added one. The record is set before the
  // question, so the row deleted is the one the user had selected when asked.
  if (auto* g = gradeItens_; g && g->currentIndex().isValid()) cdsItens.SetRecNo(g->currentIndex().row() + 1);
  if (!API::Mensagem("Deseja excluir o item selecionado?", qv::core::TmConfirma)) return;
  // Removes the row from the dataset only; the stored statement keeps the item until the save, and
  // cancelling the edit leaves it there.
  cdsItens.Delete();
}

void TForm_Cadastro_DemonstrativoLocacao::btnExcluirTodosItensClick() {
  if (!API::Mensagem("Deseja realmente excluir todos os itens?", qv::core::TmConfirma)) return;
  Esvazia(cdsItens);
}

// ---- save, cancel, delete ----

void TForm_Cadastro_DemonstrativoLocacao::btnSalvarClick() {
  if (Vazio(cdsItens)) {
    API::Mensagem("Demonstrativo de locação sem itens!", qv::core::TmAdvertencia);
    return;
  }
  if (edtDescricao_->text().trimmed().isEmpty()) {
    API::Mensagem("Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:\r - Descrição. \r\n",
                  qv::core::TmAdvertencia);
    return;
  }
  // Moving the focus takes it from a date box that may still hold half-typed text; Qt's date
  // editors settle their text on losing focus, before Gravar reads the dates.
  edtDescricao_->setFocus();
  try {
    qv::ui::EsperaAberta espera("Gravando, aguarde...");
    Gravar();
  } catch (const std::exception& e) {
    API::Mensagem(e.what(), qv::core::TmErro);
    // Gravar posts the header row before it talks to the server, so after a failure the row is
    // usually in browse state. It is put back into edit so the user can correct it and save again.
    if (cdsDados.State() == qv::data::DataSetState::dsBrowse && !cdsDados.IsEmpty()) cdsDados.Edit();
    return;
  }
  for (auto* ds : {&cdsDados, &cdsItens, &cdsExportarConsignacao, &cdsImpressao}) Esvazia(*ds);
  demonstrativo_.reset();
  Incluindo = false;
  Alterando = false;
  ModoEdicao(false);
  // Runs last, with the window already back in browsing mode, so an error in the search cannot
  // leave a saved statement looking as if it were still open.
  Pesquisar();
}

// Moves the editors into the header row, posts both datasets and passes them to the model object,
// which is new for an insert and the one read by BT_EDITARClick for an update. Errors leave by
// exception, for btnSalvarClick to show.
void TForm_Cadastro_DemonstrativoLocacao::Gravar() {
  // After an earlier failed attempt the row may be posted already; fields can be set only while it
  // is in edit or insert.
  if (cdsDados.State() == qv::data::DataSetState::dsBrowse) cdsDados.Edit();
  cdsDados.FieldByName("DESCRICAO").SetValue(Variant(edtDescricao_->text().trimmed().toUpper().toStdString()));
  cdsDados.FieldByName("DATAINICIOIMPRESSAO").SetValue(Variant(ParaData(dtInicio_->date())));
  cdsDados.FieldByName("DATAFIMIMPRESSAO").SetValue(Variant(ParaData(dtFim_->date())));
  // Pending rows are posted before the object reads the datasets, so that it takes their final
  // values.
  Posta(cdsDados);
  Posta(cdsItens);
  if (Incluindo) {
    // A new object for each attempt, so a retry after an error carries no items or messages over
    // from the last one.
    auto d = std::make_unique<TDemonstrativoLocacao>();
    d->ClientDatasetToObjeto(cdsDados);
    d->LimpaItens();
    // The key first, so that every item carries it.
    d->preencheItens(kItem, cdsItens);
    qv::core::EmLote("TDemonstrativoLocacao", [&] {
      d->Insere();
      // Insere leaves its messages in Erro() rather than as a return value used here, so they are
      // checked afterwards. Throwing inside the batch function makes the failure reach EmLote as
      // well as the caller. Two messages A and B become one text, A and B parted by a carriage
      // return, with none before the first.
      if (!d->Erro().empty()) {
        std::string linhas;
        for (const auto& e : d->Erro()) linhas += (linhas.empty() ? "" : "\r") + e;
        throw AppError("Erro ao Incluir", linhas);
      }
    });
    return;
  }
  qv::core::EmLote("TDemonstrativoLocacao", [&] {
    // Needs the object BT_EDITARClick stored, because it also holds the old-items list filled when
    // editing began; a newly built one would not know the items as they were.
    auto& d = *demonstrativo_;
    d.ClientDatasetToObjeto(cdsDados);
    d.preencheItens(kItem, cdsItens);
    // The update is validated before anything is sent, so an invalid statement stops here without
    // calling Atualiza.
    if (!d.Valida()) {
      std::string linhas;
      for (const auto& e : d.Erro()) linhas += (linhas.empty() ? "" : "\r") + e;
      throw AppError("Erro ao Alterar", linhas);
    }
    d.Atualiza();
  });
}

// Gives up the insert or edit after a confirmation. Emptying the datasets also cancels a header
// row still open, and as nothing was sent to the server, there is nothing to undo there.
void TForm_Cadastro_DemonstrativoLocacao::btnCancelarClick() {
  if (!API::Mensagem("Deseja realmente cancelar a operação?", qv::core::TmConfirma)) return;
  for (auto* ds : {&cdsDados, &cdsItens, &cdsExportarConsignacao, &cdsImpressao}) Esvazia(*ds);
  LimpaNumero();
  demonstrativo_.reset();
  Incluindo = false;
  Alterando = false;
  ModoEdicao(false);
  paginas_->setCurrentWidget(tsPesquisa_);
}

void TForm_Cadastro_DemonstrativoLocacao::BT_EXCLUIRClick() {
  if (!qv::core::gui::VerificaPermissao(kJanela, "Excluir", true)) return;
  if (Vazio(cdsPesquisa)) {
    API::Mensagem("Informe um demonstrativo de locação para continuar!", qv::core::TmAdvertencia);
    return;
  }
  {
    qv::ui::EsperaAberta espera("Excluindo demonstrativo de locação...");
    if (!API::Mensagem("Confirma Exclusão?", qv::core::TmConfirma)) return;
    TDemonstrativoLocacao d;
    // The statement is read by its key before it is deleted; if it can no longer be read, nothing
    // is deleted and the list is not searched again.
    if (!d.Read(cdsPesquisa.FieldByName("CODIGO").AsString())) return;
    // Its items go with it by the server's rule.
    d.Apagar();
  }
  Pesquisar();
}

// ---- printout ----

report::Report TForm_Cadastro_DemonstrativoLocacao::MontaImpressao() const {
  using namespace impressao;
  using report::Align;
  using report::BandKind;
  report::DataReport r;
  r.frame.title = "Demonstrativo de Locação";
  r.frame.pageWidth = report::MmToPx(210);
  r.frame.pageHeight = report::MmToPx(297);
  r.frame.margins = {6.35, 6.35, 6.35, 6.35};
  const double w = r.frame.ContentWidth();
  auto& t = r.frame.AddBand("ppTitleBand", BandKind::Title, 0);
  // Logo returns the x position where the text may start, and the title and period widths are
  // reduced by it; the last 110 units on the right are kept for page number and date.
  const double x0 = Logo(t, "ppImage1", 0, 0, 80, 3 * kLinha);
  t.Label("lblTitulo", x0, 0, w - x0 - 110, 20, "Demonstrativo de Locação", {"Arial", 14, true});
  std::string periodo;
  if (!Vazio(cdsImpressao)) {
    // The cast is needed because the method is const while moving through the rows changes the
    // dataset's cursor. The values themselves are not changed.
    auto& ds = const_cast<qv::data::DataSet&>(cdsImpressao);
    ds.First();
    // The first row is enough, as the query is limited to one statement. The print query's field
    // names differ from those of the header dataset, here DATAIMPRESSAOINICIO against
    // DATAINICIOIMPRESSAO, so they cannot be swapped.
    periodo = "Período: " + ds.FieldByName("DATAIMPRESSAOINICIO").AsDate().ToString() + " até " +
              ds.FieldByName("DATAIMPRESSAOFIM").AsDate().ToString();
  }
  t.Label("lblFiltro", x0, 22, w - x0 - 110, kLinha, periodo, {"Arial", 9});
  t.Label("lblPagina", w - 110, 0, 110, kLinha, "Página {PAGE}", {"Arial", 8}, Align::Right);
  t.Label("lblData", w - 110, kLinha, 110, kLinha,
                         qv::data::DateTime::Agora().ToString().substr(0, 16), {"Arial", 8}, Align::Right);
  // The band must hold both the logo, three lines high, and the period line that starts at 22; the
  // taller one decides, plus 6 of spacing.
  t.height = std::max(3 * kLinha, 22 + kLinha) + 6;
  auto& cab = r.frame.AddBand("ppColumnHeader", BandKind::ColumnHeader, kLinha + 4);
  r.detail.name = "ppDetailBand";
  r.detail.height = kLinha;
  // The third value is a relative width. They add up to 7.9, so CPF takes 1.1/7.9 of the line and
  // each amount 1/7.9. The summary band repeats these proportions with fixed numbers, so a change
  // here must be carried over there.
  const std::vector<impressao::Coluna> colunas = {{"CPF", "CPF", 1.1, "", Align::Left},
                                       {"Destinatário", "DESTINATARIO", 2.8, "", Align::Left},
                                       {"Vr Dinheiro", "VALORDINHEIRO", 1, kMoeda, Align::Right},
                                       {"Vr Cartões", "VALORCARTAO", 1, kMoeda, Align::Right},
                                       {"Vr Notas", "VALORNOTAS", 1, kMoeda, Align::Right},
                                       {"Cart. Digitais", "VALORCARTEIRASDIGITAIS", 1, kMoeda, Align::Right}};
  Colunas(cab, r.detail, w, colunas);
  Zebra(r, w);
  report::Band s;
  s.name = "ppSummaryBand";
  s.kind = BandKind::Summary;
  s.Line(0, 2, w, 2);
  double soma = 0;
  for (const auto& c : colunas) soma += c.peso;
  s.Label("lblTotalGeral", 0, 5, w * 2.6 / soma, kLinha, "Total Geral:", {"Arial", 8, true}, Align::Right);
  // The amounts start after CPF and customer, 1.1 + 2.8 = 3.9 parts of 7.9. The caption before
  // them is only 2.6 parts wide, so it ends short of the first total.
  double x = w * 3.9 / soma;
  // Starts at index 2 to skip the two text columns. Each total sums its own column over the whole
  // report and sits 2 units inside the column on both sides.
  for (std::size_t i = 2; i < colunas.size(); ++i) {
    const double cw = w * colunas[i].peso / soma;
    auto& v = s.Label(std::string("dbSoma") + colunas[i].campo, x + 2, 5, cw - 4, kLinha, "", {"Arial", 8, true},
                      Align::Right);
    v.field = colunas[i].campo;
    v.format = kMoeda;
    v.aggregate = report::Element::Aggregate::Sum;
    v.scope = report::Element::Scope::Report;
    x += cw;
  }
  s.Label("lblSomaFormas", 0, 7 + kLinha, w * 2.6 / soma, kLinha, "Soma Formas Pagamentos:", {"Arial", 8, true},
          Align::Right);
  // One figure spanning the four amount columns, 4 parts of 7.9. It sums a field that does not
  // come from the query but is added to each row below.
  auto& total = s.Label("dbTOTALIZADORFORMAPAGAMENTO", w * 3.9 / soma + 2, 7 + kLinha, w * 4 / soma - 4, kLinha, "",
                        {"Arial", 8, true}, Align::Right);
  total.field = "TOTALIZADORFORMAPAGAMENTO";
  total.format = kMoeda;
  total.aggregate = report::Element::Aggregate::Sum;
  total.scope = report::Element::Scope::Report;
  s.height = 10 + 2 * kLinha;
  r.summary = std::move(s);
  auto& pe = r.frame.AddBand("ppFooterBand", BandKind::PageFooter, kLinha + 2);
  auto& razao = pe.Label("dbRazao", 0, 2, w * 0.5, kLinha, "", {"Arial", 7});
  razao.field = "RAZAO";
  // Takes the value from the company row passed to Expand instead of the statement's rows.
  razao.companyField = true;
  auto& cnpj = pe.Label("dbCnpj", w * 0.5, 2, w * 0.25, kLinha, "", {"Arial", 7});
  cnpj.field = "CNPJ";
  cnpj.companyField = true;
  pe.Label("lblPaginas", w * 0.75, 2, w * 0.25, kLinha, "Página {PAGE} de {PAGES}", {"Arial", 7}, Align::Right);

  // Each row's sum of the payment forms, cheques apart, computed in money before it is shown.
  const auto origem = impressao::Linhas(cdsImpressao);
  std::vector<std::string> campos;
  // Names are put in capitals to match the capitalised field names the labels use.
  for (int i = 0; i < cdsImpressao.FieldCount(); ++i) campos.push_back(qv::text::Maiusculas(cdsImpressao.Fields(i).FieldName()));
  // Must stay last: the loop that copies the query's values stops one short of the end, and the
  // computed sum is pushed after them.
  campos.push_back("TOTALIZADORFORMAPAGAMENTO");
  report::TableSource linhas(campos);
  auto& ds = const_cast<qv::data::DataSet&>(cdsImpressao);
  // Row index into origem, advanced together with the dataset's cursor so that both point at the
  // same row.
  int n = 0;
  if (!Vazio(ds))
    for (ds.First(); !ds.Eof(); ds.Next(), ++n) {
      std::vector<report::Value> v;
      for (std::size_t c = 0; c + 1 < campos.size(); ++c) v.push_back(origem->At(n, campos[c]));
      // With 100.00 in cash, 50.00 on card, nothing in notes and 25.00 in digital wallets the row
      // gets 175.00. Adding as Currency and converting only the result keeps binary rounding out
      // of the sum.
      const Currency soma = ds.FieldByName("VALORDINHEIRO").AsCurrency() + ds.FieldByName("VALORCARTAO").AsCurrency() +
                            ds.FieldByName("VALORNOTAS").AsCurrency() +
                            ds.FieldByName("VALORCARTEIRASDIGITAIS").AsCurrency();
      v.push_back(report::Value::Number(soma.ToDouble()));
      linhas.Add(std::move(v));
    }
  // Kept in a local because Expand receives only the raw pointer, which must stay valid until it
  // returns.
  const auto empresa = qv::reports::LinhaEmpresa();
  return report::Expand(r, linhas, empresa.get());
}

void TForm_Cadastro_DemonstrativoLocacao::Imprimir() {
  {
    qv::ui::EsperaAberta espera("Imprimindo Demonstrativo(s) de locação.");
    paginas_->setCurrentWidget(tsPesquisa_);
    Esvazia(cdsImpressao);
    qv::reports::TConsulta q;
    // With an empty list the query asks for key 0 rather than reading a row that is not there.
    q.SetFiltroView("CODIGO", qv::core::ftInteger, qv::core::tcIgual,
                    Variant(Vazio(cdsPesquisa) ? std::int64_t{0} : cdsPesquisa.FieldByName("CODIGO").AsInteger()));
    q.ImprimirDemonstrativoLocacao(cdsImpressao);
  }
  // Checked after the block, when the wait notice is over, so the message does not appear beneath
  // it.
  if (Vazio(cdsImpressao)) {
    API::CaixaMensagem("Dados Insuficientes!", "Relatório", {"OK"}, qv::core::TmAdvertencia);
    return;
  }
  // Held in a variable because mostra receives its address.
  const auto relatorio = MontaImpressao();
  SaidaImpressaoPedido().mostra({&relatorio}, "Demonstrativo de Locação");
}

}  // namespace qv::vendas
