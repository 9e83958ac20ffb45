/*
 * Builds the three-band dialog (heading, scrolling body, button row) and drives a run from its
 * buttons. A click on "Confirmar" passes through cxButton2Click to the virtual Valida and
 * Consultar, and a derived dialog then calls a PrintReport overload, which hands the finished
 * report to the hub. The hub is fetched anew at each use and may be null, in which case nothing is
 * printed. Focus keys come through a filter on the whole application, installed by the constructor
 * and removed by the destructor.
 */
#include "reports/framework/Form_Heranca_Diag.h"

#include "core/net/ServicoBase.h"

#include "core/base/Tipos.h"
#include "core/data/ClasseBase.h"
#include "core/data/RegistroClasses.h"
#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/TokenEdit.h"
#include "core/net/ServicoBase.h"
#include "platform/ui/ErrorGuard.h"
#include "reports/framework/Relatorio.h"
#include "reports/framework/RelatorioPadrao.h"
#include "reports/framework/Visualizador.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qv::reports {

namespace diag_detail {

QPushButton* Botao(const char* nome, const char* texto, QWidget* pai) {
  auto* b = new QPushButton(QString::fromUtf8(texto), pai);
  b->setObjectName(QString::fromUtf8(nome));
  b->setFixedSize(100, 28);
  return b;
}

}  // namespace diag_detail

TForm_Heranca_Diag::TForm_Heranca_Diag(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Form_Heranca_Diag"));
  // close() therefore also destroys the dialog, so a pointer kept elsewhere dangles after
  // "Voltar".
  setAttribute(Qt::WA_DeleteOnClose);
  auto* coluna = new QVBoxLayout(this);
  coluna->setContentsMargins(0, 0, 3, 0);
  coluna->setSpacing(0);

  grpCabecario = new QWidget(this);
  grpCabecario->setObjectName(QStringLiteral("grpCabecario"));
  grpCabecario->setFixedHeight(49);
  auto* cabecalho = new QHBoxLayout(grpCabecario);
  Label1 = new QLabel(QStringLiteral("NOME DO RELATÓRIO"), grpCabecario);
  Label1->setObjectName(QStringLiteral("Label1"));
  QFont fonte(QStringLiteral("DejaVu Sans"));
  fonte.setPixelSize(21);
  Label1->setFont(fonte);
  Label1->setWordWrap(true);
  cabecalho->addWidget(Label1, 1);
  coluna->addWidget(grpCabecario);

  cxScrollBoxCorpo = new QScrollArea(this);
  cxScrollBoxCorpo->setObjectName(QStringLiteral("cxScrollBoxCorpo"));
  cxScrollBoxCorpo->setWidgetResizable(true);
  cxScrollBoxCorpo->setFrameShape(QFrame::NoFrame);
  // Made without a parent because setWidget below takes ownership. Derived dialogs add their
  // filters to its layout through Corpo().
  corpo_ = new QWidget;
  corpo_->setObjectName(QStringLiteral("Corpo"));
  (new QVBoxLayout(corpo_))->setAlignment(Qt::AlignTop);
  cxScrollBoxCorpo->setWidget(corpo_);
  coluna->addWidget(cxScrollBoxCorpo, 1);

  grpRodape = new QWidget(this);
  grpRodape->setObjectName(QStringLiteral("grpRodape"));
  grpRodape->setFixedHeight(40);
  auto* rodape = new QHBoxLayout(grpRodape);
  cxButton1 = diag_detail::Botao("cxButton1", "Voltar", grpRodape);
  cxButton2 = diag_detail::Botao("cxButton2", "Confirmar", grpRodape);
  rodape->addWidget(cxButton1);
  rodape->addStretch(1);
  rodape->addWidget(cxButton2);
  coluna->addWidget(grpRodape);
  connect(cxButton1, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { cxButton1Click(); }); });
  connect(cxButton2, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { cxButton2Click(); }); });

  // Relatorio compares a layout's title with this same text to tell that none was set, so the two
  // literals must stay identical.
  ppRelatorio = qv::reports::ppRelatorio("Título do Relatório");
  AlteraCorShape(ppRelatorio);
  // Key preview: the dialog sees Enter and Esc before the control that has the focus.
  qApp->installEventFilter(this);
}

TForm_Heranca_Diag::~TForm_Heranca_Diag() { qApp->removeEventFilter(this); }

// Sees the events of every object in the application, so it must let through whatever is not a key
// press on this dialog's focused descendant. The focus test also matters because Qt offers an
// ignored key to the parent widgets in turn: without it, an Enter left to a token edit could still
// move the focus when it reached the parent.
bool TForm_Heranca_Diag::eventFilter(QObject* o, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return QWidget::eventFilter(o, e);
  auto* alvo = qobject_cast<QWidget*>(o);
  if (!alvo || !isAncestorOf(alvo) || alvo != QApplication::focusWidget()) return QWidget::eventFilter(o, e);
  const int tecla = static_cast<QKeyEvent*>(e)->key();
  if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
    // A token edit takes Enter for its own completion, a look-up's code edit for its look-up.
    if (qobject_cast<qv::core::gui::TTokenEdit*>(alvo) || alvo->property("enterProprio").toBool()) return false;
    // Returning true after the move consumes the key, so the control that had the focus never
    // receives it.
    focusNextChild();
    return true;
  }
  if (tecla == Qt::Key_Escape) {
    focusPreviousChild();
    return true;
  }
  return QWidget::eventFilter(o, e);
}

void TForm_Heranca_Diag::cxButton1Click() {
  LimpaFiltro();
  if (IHubRelatorio* hub = HubRelatorio(); hub && hub->MostraRelatorio()) hub->LimpaReport();
  close();
}

// Valida runs once at most, on one side of the busy check. By default a busy hub stops the click
// before any filter message appears; when ValidaAntesDaGuarda is true, the filter messages come
// first.
void TForm_Heranca_Diag::cxButton2Click() {
  const bool antes = ValidaAntesDaGuarda();
  if (antes && !Valida()) return;
  if (IHubRelatorio* hub = HubRelatorio(); hub && hub->Gerando()) {
    qv::core::gui::API::Mensagem("Relatório anterior em processamento!\nAguarde e tente novamente em breve",
                                 qv::core::TmAviso);
    return;
  }
  if (!antes && !Valida()) return;
  // The report's reads go in the network's lane of long reads.
  qv::core::TLeituraLonga longa;
  // `longa` must stay in scope until this returns, as the reads happen inside the call.
  Consultar();
}

// The layout parameter is taken by value, so the title set in Relatorio lands on a copy and
// ppRelatorio stays as it was for the next run.
void TForm_Heranca_Diag::PrintReport(const std::string& ReportName) {
  PrintReport(ReportName, ppRelatorio, cdsRelatorio);
}

void TForm_Heranca_Diag::PrintReport(const std::string& ReportName, report::DataReport layout,
                                     const qv::data::DataSet& dados,
                                     std::vector<std::shared_ptr<const report::IRowSource>> fontes) {
  IHubRelatorio* hub = HubRelatorio();
  if (!hub) return;
  hub->PrintReport(ReportName, Relatorio(ReportName, std::move(layout), LinhasDe(dados), std::move(fontes)));
}

TRelatorio TForm_Heranca_Diag::Relatorio(const std::string& ReportName, report::DataReport layout,
                                         std::shared_ptr<const report::IRowSource> linhas,
                                         std::vector<std::shared_ptr<const report::IRowSource>> fontes) {
  TRelatorio r;
  r.def = std::move(layout);
  // With ReportName "Vendas", an empty title or the constructor's default becomes "Vendas", while
  // a title "Resumo" is kept.
  if (r.def.frame.title.empty() || r.def.frame.title == "Título do Relatório") r.def.frame.title = ReportName;
  // ppRelatorio already had this in the constructor and gets it again here, so AlteraCorShape has
  // to bear being applied twice.
  AlteraCorShape(r.def);
  r.linhas = std::move(linhas);
  r.empresa = LinhaEmpresa();
  // The layout's sub-reports point at these rows with raw pointers, so the shared pointers must
  // travel in the same report.
  r.fontes = std::move(fontes);
  return r;
}

// Takes over pVisualizador in either case: without a hub it is deleted here, so the caller must
// not use it after the call.
void TForm_Heranca_Diag::PrintReport(const std::string& ReportName, QWidget* pVisualizador) {
  if (IHubRelatorio* hub = HubRelatorio())
    hub->PrintReport(ReportName, pVisualizador);
  else
    delete pVisualizador;
}

void TForm_Heranca_Diag::PrintReportPdf(const std::string& ReportName, const QByteArray& pStream) {
  if (IHubRelatorio* hub = HubRelatorio()) hub->PrintReportPdf(ReportName, pStream);
}

void TForm_Heranca_Diag::ComboGrid(std::string_view pClasse, qv::data::DataSet& pCds, std::string_view pNomeClasse,
                                   const qv::data::Variant& pValor, const qv::data::Variant& pValorFinal) {
  // An empty final value counts like a null one. Name "X" with value 5 and no final value goes on
  // as the lists {"X"} and {5}, which pick the other overload.
  if (pNomeClasse.empty() || pValorFinal.IsEmptyOrNull())
    return ComboGrid(pClasse, pCds, std::vector<std::string>{std::string(pNomeClasse)},
                     std::vector<qv::data::Variant>{pValor});
  auto objeto = qv::core::TRegistroClasses::CriaOuGenerica(pClasse);
  objeto->SetFiltro(pNomeClasse, qv::core::tcBetween, pValor, pValorFinal);
  // A dataset that already has fields keeps them, so a picker can be filled again without
  // redefining it.
  if (!pCds.HasFields()) objeto->CriaCamposCDS(pCds, true);
  objeto->BDToClientDataset(pCds);
}

void TForm_Heranca_Diag::ComboGrid(std::string_view pClasse, qv::data::DataSet& pCds,
                                   const std::vector<std::string>& pNomeClasse,
                                   const std::vector<qv::data::Variant>& pValor) {
  // The register windows fill their pickers the same way.
  qv::core::forms::TForm_heranca_cadastro_Ribbon::ComboGrid(pClasse, pCds, pNomeClasse, pValor);
}

std::string TForm_Heranca_Diag::MontaTextoPeriodo(const std::string& pInicio, const std::string& pFim, int pTipoPeriodo,
                                                  int pTipo, const std::string& atual) {
  static const char* const prefixos[3][3] = {
      {"COM MOVIMENTO ENTRE ", "COM VENCIMENTO ENTRE ", "RECEBIDOS ENTRE "},
      {"A RECEBER COM MOVIMENTO ENTRE ", "A RECEBER COM VENCIMENTO ENTRE ", "A RECEBER ENTRE "},
      {"RECEBIDOS COM MOVIMENTO ENTRE ", "RECEBIDOS COM VENCIMENTO ENTRE ", "RECEBIDOS ENTRE "},
  };
  // Has to come before the table is indexed, since the bounds are not checked there.
  if (pTipo < 0 || pTipo > 2 || pTipoPeriodo < 0 || pTipoPeriodo > 2) return atual;
  // The kind picks the row and the period type the column, the reverse of the parameter order.
  // pTipoPeriodo 1 with pTipo 0 gives "COM VENCIMENTO ENTRE A E B"; swapped, the two integers
  // still compile but give "A RECEBER COM MOVIMENTO ENTRE A E B".
  return prefixos[pTipo][pTipoPeriodo] + pInicio + " E " + pFim;
}

}  // namespace qv::reports
