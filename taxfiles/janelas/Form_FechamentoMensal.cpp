/*
 * Builds the dialog that asks for a month's fiscal documents as one package, returned by email or
 * as a file. The constructor makes the groups, connects them and last runs FormShow, which fills
 * the defaults from the company's record, partly through those same connections. Radio ids and
 * list positions carry the choices: they pick the card shown, the recipient, the documents and the
 * values sent. btnGerarClick validates the address and the period, copies the choices into a
 * request, hands it to a thread and closes the dialog.
 */
#include "taxfiles/janelas/Form_FechamentoMensal.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/base/API.h"
#include "core/data/ClasseBase.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/QtConversao.h"
#include "core/net/Sessao.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/UiService.h"
#include "reports/Consulta.h"
#include "taxfiles/janelas/JanelaArquivoFiscal.h"
#include "taxfiles/requests/ThreadArquivoFiscal.h"

namespace qv::arquivosfiscais {

using qv::data::Date;
using qv::data::Variant;

namespace mensal_detail {

// A document is known by its position here. FormShow's marca, the Marcado calls of btnGerarClick
// and kSintegra rely on the same order, so an entry added or moved means changing them too.
constexpr const char* kDocumentos[] = {"NFe ", "NFCe", "CTe", "CTeOS", "Notas Entrada", "Sintegra",
                                       "Rel. Monofásicos", "Rel. Registros de Entrada - P1"};
constexpr int kSintegra = 5;

// Makes a titled box of radio buttons and hands back their QButtonGroup, owned by dono, through
// grupo. Ids follow the order of opcoes, and colunas sets the wrap: with two columns, option 2
// would go to row 1, column 0. Nothing is checked here, so checkedId() is -1 until FormShow
// chooses.
QGroupBox* Grupo(const char* nome, const char* titulo, const std::vector<const char*>& opcoes, QButtonGroup*& grupo,
                 int colunas, QWidget* dono) {
  auto* caixa = new QGroupBox(QString::fromUtf8(titulo));
  caixa->setObjectName(QString::fromLatin1(nome));
  auto* layout = new QGridLayout(caixa);
  grupo = new QButtonGroup(dono);
  for (int i = 0; i < static_cast<int>(opcoes.size()); ++i) {
    auto* r = new QRadioButton(QString::fromUtf8(opcoes[static_cast<std::size_t>(i)]));
    r->setObjectName(QStringLiteral("%1%2").arg(QString::fromLatin1(nome)).arg(i));
    grupo->addButton(r, i);
    layout->addWidget(r, i / colunas, i % colunas);
  }
  return caixa;
}

}  // namespace mensal_detail

using namespace mensal_detail;
using qv::core::gui::DeQDate;
using qv::core::gui::ParaQDate;

// AtualizaMDe starts as AtualizaManifestoSilencioso and is handed to the period check in
// btnGerarClick; a different function set before then is the one that check receives.
TForm_FechamentoMensal::TForm_FechamentoMensal(QWidget* parent, Date hoje)
    : QDialog(parent), AtualizaMDe(AtualizaManifestoSilencioso), hoje_(hoje) {
  setObjectName(QStringLiteral("Form_FechamentoMensal"));
  setWindowTitle(QStringLiteral("Fechamento Mensal"));
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);

  auto* topo = new QHBoxLayout;
  auto* tipoData = Grupo("rgTipodeData", "Período", {"Mês/Ano", "Intervalo de data"}, rgTipodeData, 2, this);
  tipoData->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  topo->addWidget(tipoData, 0, Qt::AlignTop);
  CardPanel1 = new QStackedWidget;
  CardPanel1->setObjectName(QStringLiteral("CardPanel1"));
  auto* mensal = new QWidget;
  mensal->setObjectName(QStringLiteral("CardMensal"));
  auto* linhaMes = new QHBoxLayout(mensal);
  cbMes = new QComboBox;
  cbMes->setObjectName(QStringLiteral("cbMes"));
  PreencheMeses(*cbMes);
  sedAno = new QSpinBox;
  sedAno->setObjectName(QStringLiteral("sedAno"));
  sedAno->setRange(1990, 9999);
  linhaMes->addWidget(new QLabel(QStringLiteral("Mês")));
  linhaMes->addWidget(cbMes, 1);
  linhaMes->addWidget(new QLabel(QStringLiteral("Ano")));
  linhaMes->addWidget(sedAno);
  auto* periodo = new QWidget;
  periodo->setObjectName(QStringLiteral("CardPeriodo"));
  auto* linhaPeriodo = new QHBoxLayout(periodo);
  dtpDataInicial = qv::core::gui::API::EditorData("dtpDataInicial");
  dtpDataFinal = qv::core::gui::API::EditorData("dtpDataFinal");
  linhaPeriodo->addWidget(new QLabel(QStringLiteral("Inicial")));
  linhaPeriodo->addWidget(dtpDataInicial, 1);
  linhaPeriodo->addWidget(new QLabel(QStringLiteral("Final")));
  linhaPeriodo->addWidget(dtpDataFinal, 1);
  // The cards go in the order of the rgTipodeData options, because the checked id is used as the
  // card's index: 0 for month and year, 1 for the date range.
  CardPanel1->addWidget(mensal);
  CardPanel1->addWidget(periodo);
  CardPanel1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  topo->addWidget(CardPanel1, 1, Qt::AlignVCenter);
  layout->addLayout(topo);

  auto* retorno = new QHBoxLayout;
  retorno->addWidget(Grupo("rgRetorno", "Retorno", {"Email", "Arquivo"}, rgRetorno, 2, this));
  grupoDestinatario = Grupo("rgEmail", "Destinatário", {"Empresa", "Contador", "Outro"}, rgEmail, 3, this);
  retorno->addWidget(grupoDestinatario, 1);
  layout->addLayout(retorno);
  edtEmail = new QLineEdit;
  edtEmail->setObjectName(QStringLiteral("edtEmail"));
  layout->addWidget(edtEmail);

  auto* documentos = new QGroupBox(QStringLiteral("Documentos"));
  auto* layoutDocumentos = new QVBoxLayout(documentos);
  clbTipo = new QListWidget;
  clbTipo->setObjectName(QStringLiteral("clbTipo"));
  // Two columns of four, as the list is read: the documents, then the two reports.
  clbTipo->setFlow(QListView::TopToBottom);
  clbTipo->setWrapping(true);
  clbTipo->setGridSize(QSize(255, 22));
  clbTipo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  clbTipo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Room for four rows: 4 times 22 is 88, plus the frame on both sides and 4 to spare. Eight
  // entries fill two columns of 255; a ninth would begin a third column, past the fixed width of
  // 560 and with no scroll bar to reach it.
  clbTipo->setFixedHeight(4 * 22 + 2 * clbTipo->frameWidth() + 4);
  for (const char* d : kDocumentos) {
    auto* item = new QListWidgetItem(QString::fromUtf8(d), clbTipo);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  layoutDocumentos->addWidget(clbTipo);
  cbXmlPorDia = new QCheckBox(QStringLiteral("Separar Xml's por dia"));
  cbXmlPorDia->setObjectName(QStringLiteral("cbXmlPorDia"));
  layoutDocumentos->addWidget(cbXmlPorDia);
  layout->addWidget(documentos);

  ckRegistro74 = new QGroupBox(QStringLiteral("Inventário"));
  ckRegistro74->setObjectName(QStringLiteral("ckRegistro74"));
  ckRegistro74->setCheckable(true);
  auto* inventario = new QFormLayout(ckRegistro74);
  lcbFechamentoEstoque = new QComboBox;
  lcbFechamentoEstoque->setObjectName(QStringLiteral("lcbFechamentoEstoque"));
  inventario->addRow(QStringLiteral("Fechamento de Inventário"), lcbFechamentoEstoque);
  layout->addWidget(ckRegistro74);
  fechamentos_ = std::make_unique<TListaFechamentos>(*lcbFechamentoEstoque);

  // Room the hidden inventory leaves goes below the groups, not into them.
  layout->addStretch(1);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch(1);
  auto* gerar = new QPushButton(QStringLiteral("Gerar"));
  gerar->setObjectName(QStringLiteral("btnGerar"));
  auto* cancelar = new QPushButton(QStringLiteral("Cancelar"));
  cancelar->setObjectName(QStringLiteral("btnCancelar"));
  botoes->addWidget(gerar);
  botoes->addWidget(cancelar);
  layout->addLayout(botoes);
  setFixedWidth(560);

  // idToggled fires for the button that is left as well as for the one chosen, so the handlers act
  // when marcado is true.
  connect(rgTipodeData, &QButtonGroup::idToggled, this, [this](int id, bool marcado) {
    if (marcado) CardPanel1->setCurrentIndex(id);
  });
  connect(rgRetorno, &QButtonGroup::idToggled, this,
          [this](int id, bool marcado) { if (marcado) grupoDestinatario->setEnabled(id == 0); });
  connect(rgEmail, &QButtonGroup::idToggled, this, [this](int, bool marcado) { if (marcado) rgEmailChange(); });
  connect(dtpDataInicial, &QDateEdit::dateChanged, this,
          [this] { qv::core::gui::API::SetMinDateFinal(dtpDataInicial, dtpDataFinal); });
  connect(clbTipo, &QListWidget::itemChanged, this, [this] { AtualizaInventario(); });
  connect(gerar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { btnGerarClick(); }); });
  connect(cancelar, &QPushButton::clicked, this, &QDialog::close);
  qv::ui::guarded([this] { FormShow(); });
}

TForm_FechamentoMensal::~TForm_FechamentoMensal() = default;

// indice must be a row of the list: item() returns null outside it, and the result is used at
// once.
bool TForm_FechamentoMensal::Marcado(int indice) const { return clbTipo->item(indice)->checkState() == Qt::Checked; }

// The value runs opposite to the check: ticked sends 0, unticked sends 1.
int TForm_FechamentoMensal::TipoSeparacao() const { return cbXmlPorDia->isChecked() ? 0 : 1; }

void TForm_FechamentoMensal::FormShow() {
  const Date anterior = MesAnterior(hoje_);
  cbMes->setCurrentIndex(anterior.Mes() - 1);
  sedAno->setValue(anterior.Ano());
  dtpDataInicial->setDate(ParaQDate(anterior));
  dtpDataFinal->setDate(ParaQDate(UltimoDia(anterior.Mes(), anterior.Ano())));
  edtEmail->setText(QString::fromStdString(CampoEmpresa("EMAIL")));

  qv::core::TClasseBase contador("TContador");
  contador.SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(qv::core::EmpresaLogada()), {}, true);
  // Without an accountant whose CODIGO is above zero, emailContador_ is left as it was;
  // rgEmailChange shows whatever it holds.
  if (contador.Read() && contador.GetCampo("CODIGO").AsInt64() > 0) emailContador_ = contador.GetCampo("EMAIL").AsString();

  fechamentos_->Carrega();

  const bool retaguarda = CampoEmpresa("RETAGUARDA") == "S", transportadora = CampoEmpresa("TRANSPORTADORA") == "S";
  const bool simples = CampoEmpresa("TIPOIMPOSTO") == "3";
  // One flag per document, in list order. A company with RETAGUARDA "S", TRANSPORTADORA "N" and
  // TIPOIMPOSTO "3" starts with positions 0, 1, 4 and 5 ticked. The last two are left for the user
  // to tick.
  const bool marca[] = {retaguarda, retaguarda, transportadora, transportadora, retaguarda, simples, false, false};
  for (int i = 0; i < clbTipo->count(); ++i)
    if (marca[i]) clbTipo->item(i)->setCheckState(Qt::Checked);
  rgTipodeData->button(0)->setChecked(true);
  rgRetorno->button(1)->setChecked(true);
  rgEmail->button(0)->setChecked(true);
  grupoDestinatario->setEnabled(false);
  edtEmail->setReadOnly(true);
  // Needed even though ticking an item calls it: a company with none of the flags ticks nothing,
  // and the inventory box would stay in view.
  AtualizaInventario();
}

// The inventory closing is offered while Sintegra is ticked. FormShow calls this from the
// constructor, when the dialog is not visible yet and has no shown size to adjust.
void TForm_FechamentoMensal::AtualizaInventario() {
  ckRegistro74->setVisible(Marcado(kSintegra));
  if (isVisible()) adjustSize();
}

// Empresa and Contador write their address over the field and lock it, so an address typed under
// Outro is lost on leaving it. Outro keeps the text in place as a starting point and unlocks it.
void TForm_FechamentoMensal::rgEmailChange() {
  const int id = rgEmail->checkedId();
  if (id == 0) edtEmail->setText(QString::fromStdString(CampoEmpresa("EMAIL")));
  if (id == 1) edtEmail->setText(QString::fromStdString(emailContador_));
  edtEmail->setReadOnly(id != 2);
  if (id == 2) edtEmail->setFocus();
}

void TForm_FechamentoMensal::btnGerarClick() {
  auto& ui = qv::ui::service();
  const bool email = rgRetorno->checkedId() == 0;
  const std::string endereco(qv::text::Apara(edtEmail->text().toStdString()));
  // The address is tested when the return is by email; with a file asked for, a blank one does not
  // stop the request.
  if (email && (endereco.empty() || !qv::core::API::validaEmail(endereco))) {
    ui.message(qv::ui::MessageKind::Warning, QStringLiteral("Email Inválido"));
    return;
  }
  const bool porMes = rgTipodeData->checkedId() == 0;
  Date inicio, fim;
  if (porMes) {
    inicio = Date(sedAno->value(), cbMes->currentIndex() + 1, 1);
    fim = UltimoDia(inicio.Mes(), inicio.Ano());
  } else {
    // 5 to 20 March 2024 passes; 28 March to 2 April 2024 is refused, and so is March 2023 to
    // March 2024, by the year.
    inicio = DeQDate(dtpDataInicial->date());
    fim = DeQDate(dtpDataFinal->date());
    // The same month of the same year: a range across years would build a year's package.
    if (inicio.Mes() != fim.Mes() || inicio.Ano() != fim.Ano()) {
      ui.message(qv::ui::MessageKind::Warning, QStringLiteral("Selecione um período do mesmo mês!"));
      return;
    }
  }
  TVerificacaoNaTela verificacao;
  if (!VerificaPeriodoFechamentoMensal(verificacao, inicio, fim, AtualizaMDe)) return;

  const std::string cnpj = CampoEmpresa("CNPJ"), razao = CampoEmpresa("RAZAO");
  const auto caminho = porMes ? CaminhoArquivoFiscal(TTipoArquivoFiscal::FechamentoMensal, cnpj, razao, inicio.Mes(),
                                                     sedAno->text().toStdString())
                              : CaminhoPacotePeriodo(cnpj, razao, inicio, fim);
  TThreadFechamentoMensal::Documentos d;
  d.pGeranfe = Marcado(0);
  d.pGeranfce = Marcado(1);
  d.pGeracte = Marcado(2);
  d.pGeracteos = Marcado(3);
  d.pGeraNotasEntrada = Marcado(4);
  d.pGeraSintegra = Marcado(5);
  d.pGeraSpedFiscal = Marcado(6);
  d.pGeraSpedContribuicoes = Marcado(7);
  const int ambiente = qv::reports::TConsulta::Ambiente(qv::reports::adNFCe);
  // The return choice goes as its id, 0 for email and 1 for file, and the recipient as the address
  // itself. The fields are read before close(), since closing marks the dialog for deletion.
  IniciaGeracao(TTipoArquivoFiscal::FechamentoMensal,
                std::make_unique<TThreadFechamentoMensal>(inicio, fim, ambiente, rgRetorno->checkedId(),
                                                          TipoSeparacao(), fechamentos_->Codigo(), d, endereco,
                                                          caminho.string()));
  close();
  ui.balloon(QString::fromUtf8(Descricao(TTipoArquivoFiscal::FechamentoMensal).avisoInicio), {});
}

}  // namespace qv::arquivosfiscais
