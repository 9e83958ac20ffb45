/*
 * Lists the logged-in company's commission payments by payment date, and by seller when that
 * filter is on, and turns each listed row into a receipt for the printer or a PDF. Pesquisar
 * copies the query's rows into cdsRecibos_, which the grid shows through modelo_; Recibos reads
 * them back, Monta builds one report per row, and Imprimir and SalvaPdf hand the pages on. The
 * dataset is the shared state, so what is printed is the last search, not whatever the filters say
 * since. Showing the window resets the dates and queues a search.
 */
#include "finance/janelas/comissoes/Form_Movimento_ReimpressaoRecibo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "core/base/API.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/ListasCadastro.h"
#include "core/gui/QtConversao.h"
#include "core/net/Sessao.h"
#include "finance/janelas/Recebiveis.h"
#include "platform/report/ReportRenderer.h"
#include "platform/ui/ErrorGuard.h"
#include "reports/Consulta.h"

namespace qv::finance {

using qv::core::Variant;
using qv::core::gui::API;
using enum qv::core::TMensagem;

// Qt::Window keeps this a window of its own even when a parent is given; the parent then only owns
// it.
TForm_Movimento_ReimpressaoRecibo::TForm_Movimento_ReimpressaoRecibo(qv::data::DataSet& vendedores,
                                                                     QWidget* parent)
    : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("Form_Movimento_ReimpressaoRecibo"));
  setWindowTitle(QStringLiteral("Reimpressão de Recibo"));
  resize(720, 480);
  using qv::core::ftCurrency;
  using qv::core::ftDate;
  using qv::core::ftInteger;
  using qv::core::ftString;
  // Pesquisar and Recibos find these columns by name, so a renamed column must change there too.
  // VALOR_EXTENSO is computed in Pesquisar, not copied from the query.
  qv::core::gui::DefineGrade(cdsRecibos_, {{"NUMERORECIBO", ftInteger, 0, "NUMERORECIBO", false},
                                           {"CODVENDEDOR", ftInteger, 0, "CODVENDEDOR", false},
                                           {"VENDEDOR", ftString, 60, "Vendedor"},
                                           {"DATAPAGAMENTO", ftDate, 0, "Data Pagamento"},
                                           {"REFERENCIA", ftString, 60, "REFERENCIA", false},
                                           {"VALORCOMISSAO", ftCurrency, 0, "Valor Comissão"},
                                           {"VALOR_EXTENSO", ftString, 200, "VALOR_EXTENSO", false}});

  auto* coluna = new QVBoxLayout(this);
  auto* filtros = new QHBoxLayout;
  chkVendedor_ = new QCheckBox(QStringLiteral("Filtrar Vendedor"));
  chkVendedor_->setObjectName(QStringLiteral("cbFiltrarVendedor"));
  cbVendedor_ = new QComboBox;
  cbVendedor_->setObjectName(QStringLiteral("cbVendedor"));
  cbVendedor_->setMinimumWidth(200);
  cbVendedor_->setEnabled(false);
  qv::core::gui::ListaNaCaixa(cbVendedor_, vendedores, "NOME");
  cbVendedor_->setCurrentIndex(-1);
  // Ticking the box picks the first seller at once, and unticking clears the choice. With an empty
  // list the index stays -1, and Pesquisar then searches all sellers.
  connect(chkVendedor_, &QCheckBox::toggled, this, [this](bool filtra) {
    cbVendedor_->setEnabled(filtra);
    cbVendedor_->setCurrentIndex(filtra && cbVendedor_->count() > 0 ? 0 : -1);
  });
  dtInicio_ = EditorData(QString(), QDate());
  dtFim_ = EditorData(QString(), QDate());
  auto* pesquisar = new QPushButton(QStringLiteral("Pesquisar"));
  pesquisar->setObjectName(QStringLiteral("btnPesquisar"));
  filtros->addWidget(chkVendedor_);
  filtros->addWidget(cbVendedor_);
  filtros->addWidget(new QLabel(QStringLiteral("Início")));
  filtros->addWidget(dtInicio_);
  filtros->addWidget(new QLabel(QStringLiteral("Fim")));
  filtros->addWidget(dtFim_);
  filtros->addWidget(pesquisar);
  filtros->addStretch(1);
  coluna->addLayout(filtros);

  grid_ = new QTableView;
  grid_->setObjectName(QStringLiteral("cxGrid1"));
  modelo_ = std::make_unique<qv::core::gui::DataSetTableModel>(cdsRecibos_);
  grid_->setModel(modelo_.get());
  qv::core::gui::LigaGrid(grid_, modelo_.get());
  coluna->addWidget(grid_, 1);

  auto* botoes = new QHBoxLayout;
  auto* imprimir = new QPushButton(QStringLiteral("&Imprimir"));
  imprimir->setObjectName(QStringLiteral("btnImprimir"));
  auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"));
  cancelar->setObjectName(QStringLiteral("btnCancelar"));
  botoes->addStretch(1);
  botoes->addWidget(imprimir);
  botoes->addWidget(cancelar);
  coluna->addLayout(botoes);

  connect(pesquisar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { Pesquisar(); }); });
  connect(imprimir, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { Imprimir(); }); });
  // Emptying the list before closing leaves Imprimir nothing to print until another search fills
  // it.
  connect(cancelar, &QPushButton::clicked, this, [this] {
    cdsRecibos_.EmptyDataSet();
    close();
  });
  // Replaces the empty dates given to the editors above, so Pesquisar has a valid period even
  // before the window is shown.
  ReiniciaDatas();
}

// The body runs while the model and dataset both still exist. The members then go in reverse
// order, modelo_ before cdsRecibos_, and the grid, a child widget, goes last with the QWidget
// base.
TForm_Movimento_ReimpressaoRecibo::~TForm_Movimento_ReimpressaoRecibo() {
  if (modelo_) modelo_->Desliga();
}

// On 20 March the period becomes 5 to 20 March.
void TForm_Movimento_ReimpressaoRecibo::ReiniciaDatas() {
  const QDate hoje = QDate::currentDate();
  dtInicio_->setDate(hoje.addDays(-15));
  dtFim_->setDate(hoje);
}

// Any show event puts the default period back, so dates chosen by code must be set after it.
void TForm_Movimento_ReimpressaoRecibo::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  ReiniciaDatas();
  // The zero timer lets the show event finish before the search starts; with `this` as its
  // context, the call is dropped if the window is destroyed first.
  QTimer::singleShot(0, this, [this] { qv::ui::guarded([this] { Pesquisar(); }); });
}

// Replaces the whole list and returns whether it holds any payment.
bool TForm_Movimento_ReimpressaoRecibo::Pesquisar() {
  const qv::core::gui::EsperaAberta espera("Pesquisando");
  using qv::core::gui::DeQDate;
  qv::reports::TConsulta c;
  c.SetFiltroView("CODEMPRESA", qv::core::ftInteger, qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
  c.SetFiltroView("DATAPAGAMENTO", qv::core::ftDate, qv::core::tcBetween, Variant(DeQDate(dtInicio_->date())),
                  Variant(DeQDate(dtFim_->date())));
  // A ticked box with no seller chosen adds no filter. The code compared is the item's data, not
  // the name shown.
  if (chkVendedor_->isChecked() && cbVendedor_->currentIndex() >= 0)
    c.SetFiltroView("CODVENDEDOR", qv::core::ftInteger, qv::core::tcIgual,
                    Variant(static_cast<std::int64_t>(cbVendedor_->currentData().toLongLong())));
  // The query fills a separate dataset first, so if it throws, the rows already listed stay as
  // they were.
  qv::data::DataSet lidos;
  c.pesquisaComissaoRecibo(lidos);
  cdsRecibos_.EmptyDataSet();
  for (lidos.First(); !lidos.Eof(); lidos.Next()) {
    cdsRecibos_.Append();
    for (const char* campo :
         {"NUMERORECIBO", "CODVENDEDOR", "VENDEDOR", "DATAPAGAMENTO", "REFERENCIA", "VALORCOMISSAO"})
      cdsRecibos_.FieldByName(campo).SetValue(lidos.FieldByName(campo).Value());
    // The amount in words is stored in capitals: 7,50 becomes "SETE REAIS E CINQUENTA CENTAVOS".
    // Upper-casing goes through QString because accented letters take several bytes in UTF-8 and a
    // byte-wise conversion would miss them.
    const std::string extenso = qv::core::API::ValorRealExtenso(lidos.FieldByName("VALORCOMISSAO").AsCurrency());
    cdsRecibos_.FieldByName("VALOR_EXTENSO")
        .SetValue(Variant(QString::fromStdString(extenso).toUpper().toStdString()));
    cdsRecibos_.Post();
  }
  cdsRecibos_.First();
  // Captions and amounts whole, whatever their length.
  grid_->resizeColumnsToContents();
  return !cdsRecibos_.IsEmpty();
}

// Walks the dataset's own cursor, so the current row is lost and ends on the first one. An empty
// list gives an empty vector.
std::vector<TDadosRecibo> TForm_Movimento_ReimpressaoRecibo::Recibos() {
  std::vector<TDadosRecibo> v;
  for (cdsRecibos_.First(); !cdsRecibos_.Eof(); cdsRecibos_.Next()) {
    TDadosRecibo d;
    d.numero = cdsRecibos_.FieldByName("NUMERORECIBO").AsInteger();
    d.valor = cdsRecibos_.FieldByName("VALORCOMISSAO").AsCurrency();
    d.cliente = cdsRecibos_.FieldByName("VENDEDOR").AsString();
    d.valorExtenso = cdsRecibos_.FieldByName("VALOR_EXTENSO").AsString();
    d.referente = cdsRecibos_.FieldByName("REFERENCIA").AsString();
    // The company paid the seller.
    d.recebimento = false;
    // The receipt carries the day of the payment, not the day of the reprint. In Qt's format MM is
    // the month; mm would be minutes.
    d.data = qv::core::gui::ParaQDate(cdsRecibos_.FieldByName("DATAPAGAMENTO").AsDate())
                 .toString(QStringLiteral("dd/MM/yyyy"))
                 .toStdString();
    v.push_back(std::move(d));
  }
  cdsRecibos_.First();
  return v;
}

// Print and PDF take the pages by pointer: the receipts live in `recibos` meanwhile.
static std::vector<const report::Report*> Paginas(const std::vector<report::Report>& recibos) {
  std::vector<const report::Report*> paginas;
  // The reference matters: a copy in the loop would leave pointers to objects already gone.
  for (const auto& r : recibos) paginas.push_back(&r);
  return paginas;
}

std::vector<report::Report> TForm_Movimento_ReimpressaoRecibo::Monta() {
  std::vector<report::Report> recibos;
  for (const auto& d : Recibos()) recibos.push_back(MontaRecibo(d));
  return recibos;
}

// Renders the same pages as Imprimir, all receipts into the one file, without a dialog.
void TForm_Movimento_ReimpressaoRecibo::SalvaPdf(const std::string& arquivo) {
  const auto recibos = Monta();
  report::RenderPdf(Paginas(recibos), arquivo);
}

void TForm_Movimento_ReimpressaoRecibo::Imprimir() {
  // Returns before anything is built, so no print dialog opens for an empty list.
  if (!cdsRecibos_.Active() || cdsRecibos_.IsEmpty()) {
    API::Mensagem("Sem comissões filtradas para impressão", TmAdvertencia);
    return;
  }
  const auto recibos = Monta();
  report::PrintOptions opcoes;
  opcoes.showDialog = true;
  opcoes.jobTitle = "Recibo";
  report::Print(Paginas(recibos), opcoes);
}

}  // namespace qv::finance
