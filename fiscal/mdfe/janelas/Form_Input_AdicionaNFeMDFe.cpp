/*
 * Searches NF-e into cdsNFe and lets the user tick them through the MARCADO field. Pesquisar turns
 * the filter controls into query filters, reads into a temporary data set and copies the rows
 * over, so a new search discards earlier ticks. MarcaLinha and MarcarTodos write MARCADO directly
 * in the data set. Exportar copies nothing: it checks that at least one row is ticked, sets
 * ExportaDados and closes, leaving the rows in cdsNFe for the caller to go through.
 */
#include "fiscal/mdfe/janelas/Form_Input_AdicionaNFeMDFe.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/Filtro.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditorDataHora.h"
#include "core/gui/EnterComoTab.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/TeclaEspaco.h"
#include "core/net/Sessao.h"
#include "platform/data/DateTime.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/UiService.h"
#include "reports/Consulta.h"
#include "platform/text/Inteiro.h"

namespace qv::mdfe {

using qv::core::gui::API;
using qv::data::Variant;
using enum qv::core::TMensagem;

// Every character that is not a digit separates numbers, so commas, blanks and line breaks all
// work and a minus sign is lost. Duplicates are kept in their order, and a text without digits
// gives an empty vector.
std::vector<Variant> CodigosDaLista(const std::string& lista) {
  std::vector<Variant> codigos;
  std::string n;
  // The added blank closes the last number. With "12, 15" the comma stores 12, the blank after it
  // finds `n` empty and does nothing, and the added blank stores 15.
  for (char c : lista + " ") {
    if (c >= '0' && c <= '9') n += c;
    else if (!n.empty())
      codigos.push_back(Variant(qv::text::InteiroCampo<std::int64_t>(n, "NF-e"))), n.clear();
  }
  return codigos;
}

namespace {

qv::data::DateTime Momento(const QDate& d, int h, int m, int s) {
  return qv::data::DateTime(qv::data::Date(d.year(), d.month(), d.day()), qv::data::Time(h, m, s));
}

}  // namespace

TForm_Input_AdicionaNFeMDFe::TForm_Input_AdicionaNFeMDFe(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form_Input_AdicionaNFeMDFe"));
  setWindowTitle(QStringLiteral("Adicionar NF-e ao MDF-e"));
  setModal(true);
  setFixedSize(688, 565);
  auto* v = new QVBoxLayout(this);
  auto* faixa = new QHBoxLayout;
  auto* operacoes = new QGroupBox(QStringLiteral("Operações"));
  auto* o = new QGridLayout(operacoes);
  // The counter `n` lives in the lambda and fills a grid two columns wide: the third button has n
  // = 2 and lands in row 1, column 0. The calls below therefore set the layout by their order.
  auto botao = [&, n = 0](const char* nome, const char* texto, std::function<void()> f) mutable {
    auto* b = new QPushButton(QString::fromUtf8(texto));
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [f = std::move(f)] { qv::ui::guarded(f); });
    o->addWidget(b, n / 2, n % 2);
    ++n;
    return b;
  };
  botao("btnExportar", "&Exportar", [this] { Exportar(); });
  botao("btnCancelar", "&Cancelar", [this] { Cancelar(); });
  btnMarcar_ = botao("btnMarcarTodos", "Marcar Todos", [this] { MarcarTodos(true); });
  btnDesmarcar_ = botao("btnDesmarcarTodos", "Desmarcar Todos", [this] { MarcarTodos(false); });
  faixa->addWidget(operacoes);

  auto* filtros = new QGroupBox(QStringLiteral("Filtros/Pesquisa"));
  auto* g = new QGridLayout(filtros);
  chkPeriodo_ = new QCheckBox(QStringLiteral("Filtrar Período de Emissão"));
  chkPeriodo_->setObjectName(QStringLiteral("chkFiltrarPeriodo"));
  chkNaoEmitidas_ = new QCheckBox(QStringLiteral("Filtrar Somente não emitidas"));
  chkNaoEmitidas_->setObjectName(QStringLiteral("chkSomenteNaoEmitidas"));
  dtInicio_ = new qv::core::gui::DateEdit;
  dtInicio_->setObjectName(QStringLiteral("dtInicio"));
  dtFim_ = new qv::core::gui::DateEdit;
  dtFim_->setObjectName(QStringLiteral("dtFim"));
  for (auto* d : {dtInicio_, dtFim_}) {
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  }
  g->addWidget(chkPeriodo_, 0, 0);
  g->addWidget(new QLabel(QStringLiteral("Início")), 0, 1);
  g->addWidget(dtInicio_, 0, 2);
  g->addWidget(chkNaoEmitidas_, 1, 0);
  g->addWidget(new QLabel(QStringLiteral("Fim")), 1, 1);
  g->addWidget(dtFim_, 1, 2);
  auto* pesquisar = new QPushButton(QStringLiteral("Pesquisar"));
  pesquisar->setObjectName(QStringLiteral("btnPesquisar"));
  pesquisar->setAutoDefault(false);
  connect(pesquisar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { Pesquisar(); }); });
  g->addWidget(pesquisar, 2, 2);
  faixa->addWidget(filtros, 1);
  v->addLayout(faixa);
  // Only a change of state emits toggled, so showEvent cannot count on this connection to set the
  // dates.
  connect(chkPeriodo_, &QCheckBox::toggled, this, [this](bool on) { AplicaPeriodo(on); });

  // Pesquisar fills these fields by matching their names with the query's columns, so a field
  // renamed here stays unfilled unless the query gives the same name. CODIGO and CODEMPRESA are
  // held in each row without being listed for the grid.
  qv::core::gui::DefineGrade(cdsNFe, {{"MARCADO", qv::core::ftBoolean, 0, " "},
                                      {"CODIGO", qv::core::ftInteger, 0, "CODIGO", false},
                                      {"NUMERONFE", qv::core::ftInteger, 0, "Número"},
                                      {"CODEMPRESA", qv::core::ftInteger, 0, "CODEMPRESA", false},
                                      {"DESTINATARIO", qv::core::ftString, 60, "Nome Destinatário"},
                                      {"DATAEMISSAO", qv::core::ftDate, 0, "Data Emissão"},
                                      {"CHAVEACESSO", qv::core::ftString, 44, "Chave Acesso"}});
  grade_ = qv::core::gui::GradeLeitura("grdNFe", cdsNFe, modelo_,
                                       {"MARCADO", "NUMERONFE", "DESTINATARIO", "DATAEMISSAO", "CHAVEACESSO"});
  grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Wide enough for the mark in words.
  grade_->setColumnWidth(0, 44);
  grade_->installEventFilter(new qv::core::gui::TeclaEspaco(this, [this] { MarcaLinha(); }));
  v->addWidget(grade_, 1);
  qv::core::gui::EnterComoTab(this);
}

TForm_Input_AdicionaNFeMDFe::~TForm_Input_AdicionaNFeMDFe() {
  // Runs before modelo_ and cdsNFe are destroyed; the grid that shows them outlives both, since
  // the base destructor deletes it.
  if (modelo_) modelo_->Desliga();
}

// Runs at each showing, so filters changed by the user go back to their defaults, while rows
// already in cdsNFe stay.
void TForm_Input_AdicionaNFeMDFe::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  chkNaoEmitidas_->setChecked(true);
  // Blocked so that AplicaPeriodo runs exactly once, through the direct call below, whether or not
  // the box was already ticked.
  chkPeriodo_->blockSignals(true);
  chkPeriodo_->setChecked(true);
  chkPeriodo_->blockSignals(false);
  AplicaPeriodo(true);
  HabilitaMarcacao();
}

// Turned on, on 20 March, it gives 5 to 20 March. Turned off, both dates show today and are
// locked, and Pesquisar does not read them.
void TForm_Input_AdicionaNFeMDFe::AplicaPeriodo(bool ligado) {
  const QDate hoje = QDate::currentDate();
  dtInicio_->setDate(ligado ? hoje.addDays(-15) : hoje);
  dtFim_->setDate(hoje);
  dtInicio_->setEnabled(ligado);
  dtFim_->setEnabled(ligado);
}

void TForm_Input_AdicionaNFeMDFe::HabilitaMarcacao() {
  const bool linhas = cdsNFe.Active() && !cdsNFe.IsEmpty();
  btnMarcar_->setEnabled(linhas);
  btnDesmarcar_->setEnabled(linhas);
}

void TForm_Input_AdicionaNFeMDFe::Pesquisar() {
  // The clean-up sits in a destructor so that a failing query also closes the wait window and
  // brings the mark buttons in line with the rows left. It is declared before the wait window
  // opens, so that call is covered as well.
  struct Fim {
    TForm_Input_AdicionaNFeMDFe& d;
    ~Fim() {
      d.HabilitaMarcacao();
      d.cdsNFe.First();
      API::TelaEspera(false);
    }
  } fim{*this};
  API::TelaEspera(true, "Pesquisando NF-e ...");
  qv::reports::TConsulta consulta;
  consulta.SetFiltroView("CODEMPRESA", qv::core::ftInteger, qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
  // The bounds take in whole days: with an end date of 20 March, a note issued that day at 14:30
  // is still before 23:59:59 and is found.
  if (chkPeriodo_->isChecked())
    consulta.SetFiltroView("DATAEMISSAO", qv::core::ftDateTime, qv::core::tcBetween,
                           Variant(Momento(dtInicio_->date(), 0, 0, 0)), Variant(Momento(dtFim_->date(), 23, 59, 59)));
  if (chkNaoEmitidas_->isChecked()) {
    auto codigos = CodigosDaLista(consulta.GetMDFENFE());
    // With no codes to leave out the filter is not added at all, instead of sending a "not in"
    // over an empty list.
    if (!codigos.empty())
      consulta.SetFiltroViewLista("CODIGO", qv::core::ftInteger, qv::core::tcNotIn,
                                  qv::core::TFiltro::GeraArrayFiltro(codigos, qv::core::ftInteger));
  }
  qv::data::DataSet lido;
  // Emptied before the query runs: if the query fails, the grid is left empty and does not show
  // rows of an earlier search under the new filters.
  cdsNFe.EmptyDataSet();
  consulta.PesquisaInclusaoVariasNFes_MDFe(lido);
  cdsNFe.DisableControls();
  for (lido.First(); !lido.Eof(); lido.Next()) {
    cdsNFe.Append();
    cdsNFe.FieldByName("MARCADO").SetValue(Variant(false));
    // Copied by name, so the order of the query's columns does not matter and those without a
    // field in cdsNFe are skipped.
    for (int i = 0; i < lido.FieldCount(); ++i)
      if (auto* c = cdsNFe.FindField(lido.Fields(i).FieldName())) c->SetValue(lido.Fields(i).Value());
    cdsNFe.Post();
  }
  cdsNFe.EnableControls();
}

void TForm_Input_AdicionaNFeMDFe::MarcaLinha() {
  if (!cdsNFe.Active() || cdsNFe.IsEmpty()) return;
  // Moves the current cell from the mark column to the next one, in the same row, before the mark
  // is edited.
  if (grade_->currentIndex().column() == 0)
    grade_->setCurrentIndex(grade_->model()->index(grade_->currentIndex().row(), 1));
  cdsNFe.Edit();
  cdsNFe.FieldByName("MARCADO").SetValue(Variant(!cdsNFe.FieldByName("MARCADO").AsBoolean()));
  cdsNFe.Post();
  // Moving on lets repeated presses of the space bar mark rows one after another.
  cdsNFe.Next();
}

void TForm_Input_AdicionaNFeMDFe::MarcarTodos(bool marca) {
  // The buttons are disabled without rows, but the method is public and can be called directly, so
  // it checks again.
  if (!cdsNFe.Active() || cdsNFe.IsEmpty()) {
    API::Mensagem(marca ? "Não há registro para seleção!" : "Não há registro para remoção!", TmAdvertencia);
    return;
  }
  {
    // The inner block ends the wait notice before the focus returns to the grid.
    qv::ui::EsperaAberta espera(marca ? "Marcando registros." : "Desmarcando registros.");
    cdsNFe.DisableControls();
    for (cdsNFe.First(); !cdsNFe.Eof(); cdsNFe.Next()) {
      cdsNFe.Edit();
      cdsNFe.FieldByName("MARCADO").SetValue(Variant(marca));
      cdsNFe.Post();
    }
    cdsNFe.EnableControls();
  }
  grade_->setFocus();
}

void TForm_Input_AdicionaNFeMDFe::Exportar() {
  bool algum = false;
  // Stops at the first tick, but the loop step still runs once more: with row 3 ticked the cursor
  // ends on row 4. First() below brings it back, so a caller finds the data set at its start.
  for (cdsNFe.First(); !algum && !cdsNFe.Eof(); cdsNFe.Next()) algum = cdsNFe.FieldByName("MARCADO").AsBoolean();
  cdsNFe.First();
  if (!algum) {
    API::Mensagem("Nenhuma NF-e filtrada ou selecionada!", TmAdvertencia);
    return;
  }
  // Set before accept(), so it already holds true when the dialog reports its result.
  ExportaDados = true;
  accept();
}

void TForm_Input_AdicionaNFeMDFe::Cancelar() {
  // Clears a true left by an earlier confirmation when the same dialog object is shown again.
  ExportaDados = false;
  reject();
}

}  // namespace qv::mdfe
