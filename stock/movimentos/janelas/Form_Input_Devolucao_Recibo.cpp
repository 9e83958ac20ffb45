/*
 * Finds stored return receipts, prints one again or discards it. The filter page chosen in the
 * combo decides which conditions PesquisaDevolucaoRecibo sends, and the result fills cdsPesquisa,
 * which the grid shows. Imprimir and Excluir act on the current row of that data set and do
 * nothing when it is empty. The constructor runs a first search, and Excluir searches again so
 * that the discarded receipt leaves the list.
 */
#include "stock/movimentos/janelas/Form_Input_Devolucao_Recibo.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "core/data/ClasseBase.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditorDataHora.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/QtConversao.h"
#include "core/net/Sessao.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/UiService.h"
#include "reports/Consulta.h"
#include "stock/movimentos/ReciboDevolucao.h"
#include "stock/movimentos/janelas/ImpressaoReciboDevolucao.h"

namespace qv::estoque {

using qv::core::gui::DeQDate;

TForm_Input_Devolucao_Recibo::TForm_Input_Devolucao_Recibo(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form_Input_Devolucao_Recibo"));
  setWindowTitle(QStringLiteral("Reimpressão de Recibo Devolução de Produtos "));
  resize(760, 480);
  auto* l = new QVBoxLayout(this);
  auto* barra = new QHBoxLayout;
  // Makes a button whose handler runs under guarded, because an exception must not leave a slot
  // and reach Qt's event loop.
  auto botao = [&](const char* nome, const QString& legenda, std::function<void()> f) {
    auto* b = new QPushButton(legenda, this);
    b->setObjectName(QString::fromLatin1(nome));
    connect(b, &QPushButton::clicked, this, [f = std::move(f)] { qv::ui::guarded(f); });
    barra->addWidget(b);
  };
  botao("btnImprimir", QStringLiteral("&Imprimir"), [this] { Imprimir(); });
  botao("btnExcluir", QStringLiteral("&Excluir"), [this] { Excluir(); });
  botao("btnCancelar", QStringLiteral("&Cancelar"), [this] {
    if (qv::ui::service().message(qv::ui::MessageKind::Question, QStringLiteral("Deseja realmente cancelar a operação?")))
      reject();
  });
  barra->addStretch(1);
  l->addLayout(barra);
  auto* grupo = new QGroupBox(QStringLiteral("Dados Pesquisa"), this);
  auto* lg = new QHBoxLayout(grupo);
  tipoFiltro_ = new QComboBox(grupo);
  tipoFiltro_->setObjectName(QStringLiteral("cmbTipoFiltro"));
  tipoFiltro_->addItems({QStringLiteral("Data"), QStringLiteral("Número")});
  paginas_ = new QStackedWidget(grupo);
  auto* pData = new QWidget(paginas_);
  auto* fd = new QHBoxLayout(pData);
  inicio_ = new qv::core::gui::DateEdit(pData);
  fim_ = new qv::core::gui::DateEdit(pData);
  for (auto* d : {inicio_, fim_}) d->setCalendarPopup(true), d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  cliente_ = new QLineEdit(pData);
  cliente_->setObjectName(QStringLiteral("edtClienteCredito"));
  cliente_->setMaximumWidth(90);
  fd->addWidget(new QLabel(QStringLiteral("Início"), pData));
  fd->addWidget(inicio_);
  fd->addWidget(new QLabel(QStringLiteral("Fim"), pData));
  fd->addWidget(fim_);
  fd->addWidget(new QLabel(QStringLiteral("Crédito Cliente"), pData));
  fd->addWidget(cliente_);
  auto* pNumero = new QWidget(paginas_);
  auto* fn = new QHBoxLayout(pNumero);
  numero_ = new QLineEdit(pNumero);
  numero_->setObjectName(QStringLiteral("edtNumeroDocumento"));
  fn->addWidget(new QLabel(QStringLiteral("Número Documento"), pNumero));
  fn->addWidget(numero_);
  paginas_->addWidget(pData);
  paginas_->addWidget(pNumero);
  auto* pesquisar = new QPushButton(QStringLiteral("Pesquisar"), grupo);
  pesquisar->setObjectName(QStringLiteral("btnPesquisar"));
  connect(pesquisar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { PesquisaDevolucaoRecibo(); }); });
  lg->addWidget(new QLabel(QStringLiteral("Tipo Filtro"), grupo));
  lg->addWidget(tipoFiltro_);
  lg->addWidget(paginas_, 1);
  lg->addWidget(pesquisar);
  l->addWidget(grupo);
  // CODIGO and DADOSIMPRESSAO must stay in this definition even though the user has no need of
  // them: Excluir reads the first from the current row and Imprimir the second.
  qv::core::gui::DefineGrade(cdsPesquisa, {{"CODIGO", qv::core::ftInteger, 0, "Código", false},
                                           {"NUMERORECIBO", qv::core::ftInteger, 0, "Número Recibo"},
                                           {"DATARECIBO", qv::core::ftDateTime, 0, "Data Recibo"},
                                           {"DESCRICAO", qv::core::ftString, 200, "Descrição"},
                                           {"DADOSIMPRESSAO", qv::core::ftMemo, 0, "Dados", false}});
  auto* grade = new QTableView(this);
  grade->setObjectName(QStringLiteral("cxGrid1"));
  modelo_ = std::make_unique<qv::core::gui::DataSetTableModel>(cdsPesquisa);
  qv::core::gui::LigaGrid(grade, modelo_.get());
  grade->verticalHeader()->setVisible(false);
  grade->horizontalHeader()->setStretchLastSection(true);
  l->addWidget(grade, 1);
  // Connected after the combo was filled, so adding its entries does not call SetTipoFiltro.
  connect(tipoFiltro_, &QComboBox::currentIndexChanged, this, [this](int i) { SetTipoFiltro(i); });
  // The first search covers today and the two days before it. Choosing "Data" again later sets the
  // whole current month instead, through SetTipoFiltro.
  inicio_->setDate(QDate::currentDate().addDays(-2));
  fim_->setDate(QDate::currentDate());
  qv::ui::guarded([this] { PesquisaDevolucaoRecibo(); });
}

// Desliga runs while the model and its data set still exist. After this body the members go in
// reverse order, modelo_ before cdsPesquisa, and the grid, a child widget, goes last in the base
// class. The destructor is defined here because unique_ptr needs the complete model type, which
// the header only declares.
TForm_Input_Devolucao_Recibo::~TForm_Input_Devolucao_Recibo() { modelo_->Desliga(); }

// Serves both callers and the combo's own signal. When the index differs, setCurrentIndex signals
// and enters here a second time; by then the indexes are equal, so it goes no deeper. The fields
// of the chosen page are reset each time.
void TForm_Input_Devolucao_Recibo::SetTipoFiltro(int indice) {
  if (tipoFiltro_->currentIndex() != indice) tipoFiltro_->setCurrentIndex(indice);
  paginas_->setCurrentIndex(indice);
  if (indice == 0) {
    const QDate hoje = QDate::currentDate();
    inicio_->setDate(QDate(hoje.year(), hoje.month(), 1));
    // daysInMonth gives the last day whatever the month, such as 29 for February 2024.
    fim_->setDate(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
    cliente_->clear();
  } else {
    numero_->clear();
  }
}

// Call SetTipoFiltro(1) before this, not after, because it clears the number.
void TForm_Input_Devolucao_Recibo::SetNumero(const QString& numero) { numero_->setText(numero); }

void TForm_Input_Devolucao_Recibo::PesquisaDevolucaoRecibo() {
  qv::reports::TConsulta c;
  c.SetFiltroView("CODEMPRESA", qv::core::ftInteger, qv::core::tcIgual, qv::core::EmpresaLogada());
  c.SetFiltroView("EXCLUIDO", qv::core::ftString, qv::core::tcIgual, "N");
  if (tipoFiltro_->currentIndex() == 0) {
    // Armazena stores DATARECIBO with its time, so the period runs to 23:59:59 of the last day;
    // ending at midnight would lose the receipts made during that day.
    c.SetFiltroView("DATARECIBO", qv::core::ftDateTime, qv::core::tcBetween,
                    qv::data::DateTime(DeQDate(inicio_->date()), qv::data::Time(0, 0, 0)),
                    qv::data::DateTime(DeQDate(fim_->date()), qv::data::Time(23, 59, 59)));
    if (!cliente_->text().trimmed().isEmpty()) {
      qv::core::TClasseBase pessoa("TPessoa");
      pessoa.SetFiltro("CLIENTE", qv::core::tcIgual, "S");
      pessoa.SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, cliente_->text().trimmed().toStdString());
      // The user types the external code while receipts hold the internal one, hence the lookup.
      // An unknown customer becomes -1 instead of dropping the condition, which would list the
      // receipts of all customers.
      const std::int64_t codigo = pessoa.Read() ? pessoa.GetCampo("CODIGO").AsInt64() : -1;
      c.SetFiltroView("CODCLIENTECREDITO", qv::core::ftInteger, qv::core::tcIgual, codigo);
    }
  } else {
    // Returns before the list is emptied, so the previous result stays on screen.
    if (numero_->text().trimmed().isEmpty()) {
      numero_->setFocus();
      qv::ui::service().message(qv::ui::MessageKind::Warning, QStringLiteral("Atenção\nDigite o número do recibo!"));
      return;
    }
    c.SetFiltroView("NUMERORECIBO", qv::core::ftInteger, qv::core::tcIgual, numero_->text().trimmed().toLongLong());
  }
  qv::ui::EsperaAberta espera("Pesquisando Recibo(s).");
  cdsPesquisa.EmptyDataSet();
  c.PesquisaProdutoDevolucaoRecibo(cdsPesquisa);
}

// Prints from the text stored with the receipt and does not read the products or the customer
// again, so later changes to them do not alter the reprint.
void TForm_Input_Devolucao_Recibo::Imprimir() {
  if (cdsPesquisa.IsEmpty()) return;
  if (!qv::ui::service().message(qv::ui::MessageKind::Question,
                                 QStringLiteral("Deseja realmente imprimir o recibo selecionado?")))
    return;
  OfereceImpressaoRecibo(this, recibos::DeJson(cdsPesquisa.FieldByName("DADOSIMPRESSAO").AsString()), arquivoPdf);
}

void TForm_Input_Devolucao_Recibo::Excluir() {
  if (cdsPesquisa.IsEmpty()) return;
  if (!qv::ui::service().message(qv::ui::MessageKind::Question,
                                 QStringLiteral("Deseja realmente excluir o recibo selecionado?")))
    return;
  {
    // The block ends the wait notice before the new search opens its own.
    qv::ui::EsperaAberta espera("Excluindo Recibo, aguarde...");
    recibos::Descarta(cdsPesquisa.FieldByName("CODIGO").AsInteger());
  }
  PesquisaDevolucaoRecibo();
}

}  // namespace qv::estoque
