/*
 * Generates, lists and saves the monthly expense closings of the logged company. GerarDados
 * appends each calculated month to pendentes_, and MostraTotalizadores shows the newest of them.
 * Incluir hands the whole list to GravaFechamentosDespesa in one call and then empties it.
 * Starting an insert or cancelling also empties the list, so no month passes from one operation to
 * the next. Pesquisar works apart from that list: it copies the query's rows into the grid's
 * dataset, with the percentage turned into text.
 */
#include "finance/janelas/despesas/Form_Cadastro_Fechamento_Despesa.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/base/Erros.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/EditoresDados.h"
#include "core/net/Sessao.h"
#include "finance/janelas/Recebiveis.h"
#include "platform/ui/ErrorGuard.h"
#include "reports/Consulta.h"

namespace qv::finance {

using qv::core::Variant;
using qv::core::gui::API;
using enum qv::core::TMensagem;

TForm_Cadastro_Fechamento_Despesa::TForm_Cadastro_Fechamento_Despesa(QWidget* parent)
    : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QStringLiteral("Form_Cadastro_Fechamento_Despesa"));
  setWindowTitle(QStringLiteral("Fechamento de Despesa"));
  // Closing the window deletes it, so it must be created with new, and whoever keeps a pointer
  // needs one that notices the deletion, such as QPointer.
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TFechamentoDespesa";
  SetExibePesquisa(false);
  SetOrdenaGridAposPesquisa(false);
  resize(1024, 640);
  // A closing is generated, saved or deleted, never edited.
  if (auto* b = findChild<QToolButton*>(QStringLiteral("BT_EDITAR"))) {
    // Disabled as well as hidden, since a hidden button would still react to click() called from
    // code.
    b->hide();
    b->setEnabled(false);
  }
  // Removes every receiver of the grid's double click, so that it cannot open a row for editing. A
  // connection made after this line would work again.
  Grid()->disconnect(SIGNAL(doubleClicked(QModelIndex)));

  auto* pagina = new QVBoxLayout(PaginaDados());
  auto* dados = new QGroupBox(QStringLiteral("Dados"));
  auto* linha = new QHBoxLayout(dados);
  cbMes_ = new QComboBox;
  cbMes_->setObjectName(QStringLiteral("cbMes"));
  // The order matters: the position in the list is the month less one, which SetMesAno and Mes
  // rely on.
  for (const char* m : {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho", "Agosto", "Setembro",
                        "Outubro", "Novembro", "Dezembro"})
    cbMes_->addItem(QString::fromUtf8(m));
  edAno_ = new QSpinBox;
  edAno_->setObjectName(QStringLiteral("edAno"));
  edAno_->setRange(1900, 9999);
  auto* gerar = new QToolButton;
  gerar->setObjectName(QStringLiteral("btnGerarDados"));
  gerar->setText(QStringLiteral("Gerar Dados"));
  linha->addWidget(new QLabel(QStringLiteral("Mês")));
  linha->addWidget(cbMes_);
  linha->addWidget(new QLabel(QStringLiteral("Ano")));
  linha->addWidget(edAno_);
  linha->addWidget(gerar);
  linha->addStretch(1);
  pagina->addWidget(dados);
  auto* totais = new QGroupBox(QStringLiteral("Totalizadores"));
  auto* form = new QFormLayout(totais);
  lblRecebimento_ = new QLabel;
  lblPagamento_ = new QLabel;
  lblPercentual_ = new QLabel;
  lblRecebimento_->setObjectName(QStringLiteral("lblTotalRecebimento"));
  lblPagamento_->setObjectName(QStringLiteral("lblTotalPagamento"));
  lblPercentual_->setObjectName(QStringLiteral("lblPercentualDespesa"));
  form->addRow(QStringLiteral("Recebimento"), lblRecebimento_);
  form->addRow(QStringLiteral("Pagamento"), lblPagamento_);
  form->addRow(QStringLiteral("Percentual Despesa(%)"), lblPercentual_);
  pagina->addWidget(totais);
  pagina->addStretch(1);
  // An exception must not escape from a slot into Qt's event loop, hence the guard around the
  // call.
  connect(gerar, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { GerarDados(); }); });
}

// Done in the destructor body, while the base's datasets and the child widgets still exist; both
// are destroyed after it.
TForm_Cadastro_Fechamento_Despesa::~TForm_Cadastro_Fechamento_Despesa() { qv::core::gui::DesligaEditores(this); }

// Returns whether the company has any closing. The wait notice lasts until the function ends,
// because espera lives that long.
bool TForm_Cadastro_Fechamento_Despesa::Pesquisar() {
  const qv::core::gui::EsperaAberta espera("Pesquisando Fechamento Despesa.");
  PageControl()->setCurrentWidget(AbaPesquisa());
  qv::reports::TConsulta c;
  c.SetFiltroView("CODEMPRESA", qv::core::ftInteger, qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
  qv::data::DataSet lidos;
  c.PesquisaFechamentoDespesa(lidos);
  // The grid's dataset keeps its fields; the rows are copied in.
  if (!cdsPesquisa.Active()) {
    using qv::core::ftCurrency;
    using qv::core::ftDate;
    using qv::core::ftFloat;
    using qv::core::ftInteger;
    using qv::core::ftString;
    // Done only on the first search. The definitions must come before CreateDataSet, and the
    // labels and visibility after it, when the fields exist. PERCENTUALDESPESA is a string here
    // because it holds formatted text.
    cdsPesquisa.AddFieldDef("CODIGO", ftInteger, 0);
    cdsPesquisa.AddFieldDef("DATAFECHAMENTODESPESA", ftDate, 0);
    cdsPesquisa.AddFieldDef("MESANOREFERENCIA", ftString, 7);
    cdsPesquisa.AddFieldDef("TOTALRECEBIDO", ftCurrency, 0);
    cdsPesquisa.AddFieldDef("TOTALPAGAMENTO", ftCurrency, 0);
    cdsPesquisa.AddFieldDef("PERCENTUALDESPESA", ftString, 20);
    cdsPesquisa.CreateDataSet();
    cdsPesquisa.FieldByName("CODIGO").Visible = false;
    cdsPesquisa.FieldByName("DATAFECHAMENTODESPESA").Visible = false;
    cdsPesquisa.FieldByName("MESANOREFERENCIA").DisplayLabel = "Referência";
    cdsPesquisa.FieldByName("TOTALRECEBIDO").DisplayLabel = "Total Recebido";
    cdsPesquisa.FieldByName("TOTALPAGAMENTO").DisplayLabel = "Total Pagamento";
    cdsPesquisa.FieldByName("PERCENTUALDESPESA").DisplayLabel = "Percentual Despesa";
  }
  // Without this a second search would add its rows to those of the first.
  cdsPesquisa.EmptyDataSet();
  for (lidos.First(); !lidos.Eof(); lidos.Next()) {
    cdsPesquisa.Append();
    for (const char* campo : {"CODIGO", "DATAFECHAMENTODESPESA", "MESANOREFERENCIA", "TOTALRECEBIDO", "TOTALPAGAMENTO"})
      cdsPesquisa.FieldByName(campo).SetValue(lidos.FieldByName(campo).Value());
    // QString::number always writes a point, so it is changed to a comma: 25 becomes "25.00" and
    // then "25,00 %".
    cdsPesquisa.FieldByName("PERCENTUALDESPESA")
        .SetValue(Variant(QString::number(lidos.FieldByName("PERCENTUALDESPESA").Value().AsDouble(), 'f', 2)
                              .replace(QLatin1Char('.'), QLatin1Char(','))
                              .toStdString() +
                          " %"));
    cdsPesquisa.Post();
  }
  // Leaves the last row of the query's order as the current one.
  if (!cdsPesquisa.IsEmpty()) cdsPesquisa.Last();
  SetStatus(QStringLiteral("Sem Operação"));
  return !cdsPesquisa.IsEmpty();
}

// Starts with an empty list and blank totals, and proposes the month before today's: in January
// 2025 that is December 2024.
void TForm_Cadastro_Fechamento_Despesa::Inserindo() {
  TForm_heranca_cadastro_Ribbon::Inserindo();
  pendentes_.clear();
  const auto [mes, ano] = MesPropostoFechamento(qv::data::Date::Hoje());
  SetMesAno(mes, ano);
  MostraTotalizadores();
}

// The month goes from 1 to 12. The spin box keeps the year between 1900 and 9999, so a value
// outside that range is pulled to the nearest limit.
void TForm_Cadastro_Fechamento_Despesa::SetMesAno(int mes, int ano) {
  cbMes_->setCurrentIndex(mes - 1);
  edAno_->setValue(ano);
}

int TForm_Cadastro_Fechamento_Despesa::Mes() const { return cbMes_->currentIndex() + 1; }
int TForm_Cadastro_Fechamento_Despesa::Ano() const { return edAno_->value(); }

// Adds the chosen month to the pending ones. On an AppError the user sees its message, and the
// list and totals stay as they were.
void TForm_Cadastro_Fechamento_Despesa::GerarDados() {
  FechamentoMes m;
  try {
    // Scoped to the try block, so the wait notice is gone before the catch shows its message.
    const qv::core::gui::EsperaAberta espera("Calculando valores");
    // The pending months go along so that one generated but not yet saved is refused too, not just
    // those already stored.
    m = GeraFechamentoDespesa(Mes(), Ano(), pendentes_);
  } catch (const qv::core::AppError& e) {
    API::Mensagem(e.Mensagem(), TmAdvertencia);
    return;
  }
  pendentes_.push_back(m);
  MostraTotalizadores();
}

QString TForm_Cadastro_Fechamento_Despesa::TextoPercentual() const { return lblPercentual_->text(); }

// Shows the last generated month alone, not a sum: after one month at 25 and another at 0, the
// label reads "0,00 %".
void TForm_Cadastro_Fechamento_Despesa::MostraTotalizadores() {
  if (pendentes_.empty()) {
    for (auto* l : {lblRecebimento_, lblPagamento_, lblPercentual_}) l->clear();
    return;
  }
  const auto& m = pendentes_.back();
  lblRecebimento_->setText(Reais(m.recebido));
  lblPagamento_->setText(Reais(m.pago));
  lblPercentual_->setText(QString::number(m.percentual, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')) +
                          QStringLiteral(" %"));
}

void TForm_Cadastro_Fechamento_Despesa::Incluir() {
  if (pendentes_.empty()) {
    API::Mensagem("Gere os Dados antes de salvar!", TmAdvertencia);
    // The exception stops the save in the caller; a plain return would look like a successful one.
    // It is the silent kind because the user has just been told why.
    throw qv::core::SilentAbort();
  }
  GravaFechamentosDespesa(pendentes_);
  // Reached only if the write did not throw; after a failure the months are still here for another
  // try.
  pendentes_.clear();
  MostraTotalizadores();
}

// Pending months exist only in memory, so dropping them needs no change on the server. The base
// then ends the edit.
void TForm_Cadastro_Fechamento_Despesa::CancelaEdicao() {
  pendentes_.clear();
  MostraTotalizadores();
  TForm_heranca_cadastro_Ribbon::CancelaEdicao();
}

}  // namespace qv::finance
