/*
 * Search window for stored receipts, serving both NFC-e and CF-e; tipo_ and the recibo_
 * description decide the texts, columns and commands. Pesquisar turns the filter controls into a
 * FiltroNFCe, PesquisaRecibos fills cdsPesquisa from it, and LegendaPesquisa adds the columns that
 * exist only in the window. The commands then work on the row that LinhaAtual settles or walk the
 * whole list, so they share the cursor of cdsPesquisa. The marcacao_ flag switches the window to
 * ticking rows for a mail with several XML files, and it changes the columns, the ribbon groups
 * and the space key.
 */
#include "fiscal/services/receipts/Form_Cadastro_NFCe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QToolButton>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "app/integracao/Dominio.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/ClasseDeCima.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/CoresGrade.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditorDataHora.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/PesquisaUseCase.h"
#include "core/gui/QtConversao.h"
#include "fiscal/nfe/envio/DriverDFe.h"
#include "fiscal/services/receipts/PapeisRecibos.h"
#include "fiscal/services/receipts/NFCe.h"
#include "fiscal/services/receipts/CFeUtils.h"
#include "fiscal/services/receipts/NFCeUtils.h"
#include "platform/data/DataSet.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Texto.h"
#include "reports/Consulta.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/UiService.h"

namespace qv::servicos {

using qv::core::AppError;
using qv::core::gui::API;
using qv::core::gui::DeQDate;
using qv::core::gui::QStr;
using qv::core::gui::StdStr;
using qv::data::Variant;
using enum qv::core::TMensagem;

namespace {

constexpr const char* kConsumidorFinal = "CONSUMIDOR FINAL";

// The data set must already be in edit state; the callers here call Edit() before it and Post()
// after.
void Poe(qv::data::DataSet& ds, const char* campo, const Variant& v) { ds.FieldByName(campo).SetValue(v); }

// Blank or non-numeric text gives 0, so a caller that must tell blank from zero checks the text
// first, as Pesquisar does.
std::int64_t Inteiro(const QLineEdit* e) {
  bool ok = false;
  const auto n = e->text().trimmed().toLongLong(&ok);
  return ok ? n : 0;
}

// Accepts up to nine digits, so the largest value, 999999999, always fits an integer. The
// validator belongs to the edit, and the edit gets its parent when its layout is placed in the
// panel.
QLineEdit* SoDigitos(const char* nome) {
  auto* e = new QLineEdit;
  e->setObjectName(QString::fromLatin1(nome));
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), e));
  return e;
}

}  // namespace

TForm_Cadastro_NFCe::TForm_Cadastro_NFCe(QWidget* parent, TTipoRecibo tipo)
    : TForm_heranca_cadastro_Ribbon(parent), tipo_(tipo), recibo_(Descricao(tipo)) {
  const bool cfe = tipo == TTipoRecibo::CFe;
  setObjectName(cfe ? QStringLiteral("Form_Cadastro_CFe") : QStringLiteral("Form_Cadastro_NFCe"));
  setWindowTitle(QStringLiteral("Emissão de ") + QString::fromUtf8(recibo_.documento));
  // Qt deletes the window when it closes, so it must be created with new and not used afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = recibo_.classe;
  SetExibePesquisa(true);
  SetOrdenaGridAposPesquisa(false);
  resize(1024, 640);
  // The folder chooser is a replaceable callable; SalvarXML takes an empty result as the user
  // giving up.
  EscolhePasta = [](const std::string& inicio) { return qv::core::gui::TBuscaDiretorioUseCase::executar(inicio); };
  using namespace qv::core;
  // In the order the list function answers, then what only the window holds. The CF-e is keyed by
  // its identifier text, issued on a date, and has no emission type.
  std::vector<qv::core::gui::Coluna> colunas{
      {"CODIGO", cfe ? ftString : ftInteger, cfe ? 50 : 0, "CODIGO", false},
      {"NUMERO", ftInteger, 0, "Número"},
      {"SERIENOTA", ftInteger, 0, "Série"},
      {"NOMEDESTINATARIO", ftString, 60, "NOMEDESTINATARIO", false},
      {"DATAHORAEMISSAO", cfe ? ftDate : ftDateTime, 0, "Data Emissão"},
      {"TOTALNOTA", ftCurrency, 0, "Valor Total"},
      {"TIPOEMISSAO", ftInteger, 0, "TIPOEMISSAO", false},
      {"STATUS", ftString, 1, "STATUS", false},
      {"CHAVEACESSO", ftString, cfe ? 44 : 50, "CHAVEACESSO", false},
      {"XMLNOTA", ftMemo, 0, "XMLNOTA", false},
      {"MARCADO", ftBoolean, 0, " "},
      {"NOME_STR", ftString, 60, "Nome Destinatário"},
      {"STATUS_STR", ftString, 20, "Status"}};
  // Index 6 is TIPOEMISSAO, counting CODIGO as 0. A column put in before it would make this line
  // remove the wrong one.
  if (cfe) colunas.erase(colunas.begin() + 6);
  qv::core::gui::DefineGrade(cdsPesquisa, colunas);
  if (auto* f = cdsPesquisa.FindField("TOTALNOTA")) f->DisplayFormat = "###,###,##0.00";
  MontaFiltros();
  MontaOpcoes();
  // Receipts are issued by the point-of-sale program: the list neither inserts nor edits.
  findChild<QToolButton*>(QStringLiteral("BT_INSERIR"))->hide();
  findChild<QToolButton*>(QStringLiteral("BT_EDITAR"))->hide();
  // Lets eventFilter see the grid's keys, which it needs for ticking rows with the space bar.
  Grid()->installEventFilter(this);
  Grid()->setItemDelegate(new qv::core::gui::TCoresGrade(
      Grid(), [](const std::string& campo, const qv::core::gui::DataSetTableModel& modelo, int linha) {
        if (campo != "STATUS_STR") return QColor();
        // The colour is chosen from the raw STATUS code, not from the text shown, so rewording the
        // status texts does not change it.
        switch (CorStatus(modelo.Valor(linha, "STATUS").AsString())) {
          case CorStatusNFCe::Vermelho: return QColor(Qt::red);
          case CorStatusNFCe::Verde: return QColor(Qt::darkGreen);
          default: return QColor(Qt::black);
        }
      }));
}

TForm_Cadastro_NFCe::~TForm_Cadastro_NFCe() = default;

// Creates the filter controls, lays them out above the base window's panel content, hides the
// base's quick filter, then connects the signals that keep the filters consistent. The reset comes
// last, so that it runs with those signals in place.
void TForm_Cadastro_NFCe::MontaFiltros() {
  auto* painel = PainelPesquisa();
  auto* grade = new QGridLayout;
  cmbStatus_ = new QComboBox;
  cmbStatus_->setObjectName(QStringLiteral("cmbStatus"));
  // The position of each item is its meaning: Pesquisar uses the index to pick a code from a fixed
  // table. "Inutilizadas" goes in at index 3 only for receipts that have it, which moves "Não
  // processadas" from 3 to 4. Any change here must be made in both tables there.
  cmbStatus_->addItems({QStringLiteral("Todas"), QStringLiteral("Autorizadas"), QStringLiteral("Canceladas")});
  if (recibo_.inutilizada) cmbStatus_->addItem(QStringLiteral("Inutilizadas"));
  cmbStatus_->addItems({QStringLiteral("Não processadas"), QStringLiteral("Denegadas")});
  chkData_ = new QCheckBox(QStringLiteral("Filtra por Data de Emissão"));
  chkData_->setObjectName(QStringLiteral("chkFiltraData"));
  dtInicio_ = new qv::core::gui::DateEdit;
  dtInicio_->setObjectName(QStringLiteral("dtInicio"));
  dtFim_ = new qv::core::gui::DateEdit;
  dtFim_->setObjectName(QStringLiteral("dtFim"));
  for (auto* d : {dtInicio_, dtFim_}) {
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  }
  chkNumero_ = new QCheckBox(QStringLiteral("Filtra por Número"));
  chkNumero_->setObjectName(QStringLiteral("chkFiltraNumero"));
  cmbNumero_ = new QComboBox;
  cmbNumero_->setObjectName(QStringLiteral("cmbNumero"));
  cmbNumero_->addItems({QStringLiteral("Número"), QStringLiteral("Intervalo")});
  edtNumero_ = SoDigitos("edtNumero");
  edtDe_ = SoDigitos("edtDe");
  edtAte_ = SoDigitos("edtAte");
  chkDestinatario_ = new QCheckBox(QStringLiteral("Filtra por Destinatário"));
  chkDestinatario_->setObjectName(QStringLiteral("chkFiltraDestinatario"));
  edtDestinatario_ = new QLineEdit;
  edtDestinatario_->setObjectName(QStringLiteral("edtDestinatario"));
  chkPdv_ = new QCheckBox(QStringLiteral("Filtra Pdv"));
  chkPdv_->setObjectName(QStringLiteral("chkFiltraPdv"));
  edtPdv_ = SoDigitos("edtbtnPdv");
  btnPdv_ = new QToolButton;
  btnPdv_->setObjectName(QStringLiteral("btnPesquisaPdv"));
  btnPdv_->setText(QStringLiteral("..."));
  edtDescricaoPdv_ = new QLineEdit;
  edtDescricaoPdv_->setObjectName(QStringLiteral("edtDescricaoPdv"));
  // Filled by EscolhePdv alone, so that the description always comes from a PDV that was found.
  edtDescricaoPdv_->setReadOnly(true);

  grade->addWidget(new QLabel(QStringLiteral("Status")), 0, 0);
  grade->addWidget(cmbStatus_, 0, 1);
  auto* periodo = new QHBoxLayout;
  periodo->addWidget(new QLabel(QStringLiteral("Início")));
  periodo->addWidget(dtInicio_);
  periodo->addWidget(new QLabel(QStringLiteral("Fim")));
  periodo->addWidget(dtFim_);
  grade->addWidget(chkData_, 0, 2);
  grade->addLayout(periodo, 0, 3);
  auto* numeros = new QHBoxLayout;
  numeros->addWidget(cmbNumero_);
  numeros->addWidget(edtNumero_);
  auto* rotuloDe = new QLabel(QStringLiteral("De"));
  auto* rotuloAte = new QLabel(QStringLiteral("Até"));
  for (QWidget* w : std::initializer_list<QWidget*>{rotuloDe, edtDe_, rotuloAte, edtAte_}) numeros->addWidget(w);
  grade->addWidget(chkNumero_, 1, 0);
  grade->addLayout(numeros, 1, 1);
  grade->addWidget(chkDestinatario_, 1, 2);
  grade->addWidget(edtDestinatario_, 1, 3);
  auto* pdv = new QHBoxLayout;
  pdv->addWidget(edtPdv_);
  pdv->addWidget(btnPdv_);
  pdv->addWidget(edtDescricaoPdv_, 1);
  grade->addWidget(chkPdv_, 2, 0);
  grade->addLayout(pdv, 2, 1);
  grade->setColumnStretch(3, 1);
  if (auto* caixa = qobject_cast<QBoxLayout*>(painel->layout())) caixa->insertLayout(0, grade);
  else painel->setLayout(grade);
  FiltroRapido()->hide();
  TextoFiltroRapido()->hide();
  for (auto* rotulo : painel->findChildren<QLabel*>())
    if (rotulo->text() == QStringLiteral("Consultar por")) rotulo->hide();

  // Captures by copy because it runs again from the signal after this method has returned; the two
  // labels are known only through local pointers.
  auto mostraNumeros = [=, this] {
    const bool intervalo = cmbNumero_->currentIndex() == 1;
    edtNumero_->setVisible(!intervalo);
    for (QWidget* w : std::initializer_list<QWidget*>{rotuloDe, edtDe_, rotuloAte, edtAte_}) w->setVisible(intervalo);
  };
  connect(cmbNumero_, &QComboBox::currentIndexChanged, this, [=, this] {
    // Switching between single number and interval empties all three boxes, so no value stays
    // behind in a hidden one.
    for (auto* e : {edtNumero_, edtDe_, edtAte_}) e->clear();
    mostraNumeros();
  });
  // Called once by hand: the combo was filled before the signal was connected, so nothing has yet
  // hidden the interval boxes.
  mostraNumeros();
  // The number excludes the other filters, and any of them unticks the number.
  connect(chkNumero_, &QCheckBox::toggled, this, [this](bool on) {
    for (auto* e : {edtNumero_, edtDe_, edtAte_}) {
      e->setReadOnly(!on);
      e->clear();
    }
    // This cannot loop with the handlers that untick the number: they act only when a box is
    // ticked, and setChecked emits nothing when the state does not change.
    if (on)
      for (QCheckBox* c : {chkDestinatario_, chkData_, chkPdv_}) c->setChecked(false);
  });
  connect(chkDestinatario_, &QCheckBox::toggled, this, [this](bool on) {
    edtDestinatario_->setReadOnly(!on);
    edtDestinatario_->clear();
  });
  // Unlike the other filters, the dates are only locked and keep their values, so ticking the box
  // again brings back the same period.
  connect(chkData_, &QCheckBox::toggled, this, [this](bool on) {
    dtInicio_->setReadOnly(!on);
    dtFim_->setReadOnly(!on);
  });
  connect(chkPdv_, &QCheckBox::toggled, this, [this](bool on) {
    edtPdv_->setReadOnly(!on);
    btnPdv_->setVisible(on);
    edtPdv_->clear();
    edtDescricaoPdv_->clear();
    // The search filters by pdv_, not by the text in the box, so the code must be dropped together
    // with the text or an earlier PDV would still filter.
    pdv_ = 0;
  });
  for (QCheckBox* c : {chkDestinatario_, chkData_, chkPdv_})
    connect(c, &QCheckBox::toggled, this, [this](bool on) {
      if (on) chkNumero_->setChecked(false);
    });
  // Typing a code looks it up directly, and a blank box is ignored so that leaving it does not
  // open the search window.
  qv::core::gui::AoInformarCodigo(edtPdv_, [this] { if (!edtPdv_->text().trimmed().isEmpty()) EscolhePdv(false); });
  connect(btnPdv_, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { EscolhePdv(true); }); });
  // The edits start locked here because their boxes are created unticked: the reset below sets
  // them to the state they already have, which emits no signal.
  for (auto* e : {edtNumero_, edtDe_, edtAte_, edtDestinatario_, edtPdv_}) e->setReadOnly(true);
  btnPdv_->hide();
  // Ticks the date filter and sets the default period for the first search.
  LimpaFiltroTela();
}

// Default filters: any status, and the issue dates of the last three days. With today 25 June, the
// period runs from 23 to 25 June.
void TForm_Cadastro_NFCe::LimpaFiltroTela() {
  chkNumero_->setChecked(false);
  chkDestinatario_->setChecked(false);
  chkPdv_->setChecked(false);
  chkData_->setChecked(true);
  // Unlocked explicitly, since the toggled handler does not run when the date box was already
  // ticked.
  dtInicio_->setReadOnly(false);
  dtFim_->setReadOnly(false);
  dtInicio_->setDate(QDate::currentDate().addDays(-2));
  dtFim_->setDate(QDate::currentDate());
  cmbStatus_->setCurrentIndex(0);
}

// The filters are reset before the base's FormShow, so whatever it does on showing starts from the
// defaults.
void TForm_Cadastro_NFCe::FormShow() {
  LimpaFiltroTela();
  TForm_heranca_cadastro_Ribbon::FormShow();
}

// Settles the PDV used as a filter. With false it looks up the typed external code and falls back
// to the search window when nothing is found; with true it goes straight to the search window.
void TForm_Cadastro_NFCe::EscolhePdv(bool pesquisa) {
  auto pdv = qv::core::TClasseDeCima<PapelPdv>::Cria();
  if (!pesquisa) {
    pdv->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(Inteiro(edtPdv_)));
    pdv->Read();
    if (pdv->GetCampo("CODIGO").AsInt64() == 0) {
      // The code filter must be removed first, or the search would be limited to the very code
      // that was not found.
      pdv->LimpaFiltro();
      pesquisa = true;
    }
  }
  // Ownership passes to the search, and the object it returns takes the place of the old one.
  if (pesquisa) pdv = qv::core::gui::TPesquisa::PesquisaClasse(std::move(pdv));
  // Null or code 0 means nothing was chosen, and the fields are left as they stand.
  if (!pdv || pdv->GetCampo("CODIGO").AsInt64() == 0) return;
  // Two codes are involved: the internal CODIGO goes to the filter, while the box shows the
  // CODIGOEXTERNO that users type.
  pdv_ = pdv->GetCampo("CODIGO").AsInt64();
  edtPdv_->setText(QStr(pdv->GetCampo("CODIGOEXTERNO").AsString()));
  edtDescricaoPdv_->setText(QStr(pdv->GetCampo("DESCRICAO").AsString()));
}

// Adds two groups to the ribbon: the options menu and, hidden at first, the mail group that takes
// its place while rows are being ticked.
void TForm_Cadastro_NFCe::MontaOpcoes() {
  auto* faixa = findChild<QWidget*>(QStringLiteral("dxRibbon1"));
  auto* linha = faixa ? qobject_cast<QHBoxLayout*>(faixa->layout()) : nullptr;
  if (!linha) return;
  barraOpcoes_ = new qv::ui::RibbonGroup(QStringLiteral("Opções"), faixa);
  barraOpcoes_->setObjectName(QStringLiteral("bmOpcoes") + QString::fromLatin1(recibo_.sigla));
  auto* botao = barraOpcoes_->addButton(QStringLiteral("btnOpcoes") + QString::fromLatin1(recibo_.sigla),
                                        QStringLiteral("Opções ") + QString::fromUtf8(recibo_.documento));
  auto* menu = new QMenu(botao);
  botao->setMenu(menu);
  botao->setPopupMode(QToolButton::InstantPopup);
  // Adds one menu entry. A null section keeps it under the previous heading, and an empty function
  // makes it disabled instead of connected.
  auto acao = [&](const char* secao, const char* nome, const char* texto, std::function<void()> f) {
    if (secao) menu->addSection(QString::fromUtf8(secao));
    auto* a = menu->addAction(QString::fromUtf8(texto));
    a->setObjectName(QString::fromLatin1(nome));
    // The function is moved into the connection because the parameter is gone once this helper
    // returns.
    if (f) connect(a, &QAction::triggered, this, [f = std::move(f)] { qv::ui::guarded(f); });
    else a->setEnabled(false);
  };
  // Printing, mailing and the accounting integration come with the receipt's printout.
  acao("Operações", "btnImprimirDanfe", "Imprimir Danfe", [this] { ImprimirDanfe(); });
  acao(nullptr, "btnEnviarEmail", tipo_ == TTipoRecibo::CFe ? "Enviar CF-e por Email" : "Enviar NFC-e por Email",
       [this] { EnviarEmail(); });
  acao(nullptr, "btnEnviarVariosXml", "Enviar Email (Vários XMLs)", [this] { EntraModoMarcacao(); });
  acao(nullptr, "btnSalvarXml", "Salvar XML", [this] { SalvarXML(); });
  // The accounting hand-off exists for NFC-e only: IntegraDominio reads integer codes and fetches
  // NFC-e XML, whereas a CF-e code is text.
  if (tipo_ == TTipoRecibo::NFCe)
    acao("Integração Domínio", "btnIntegraDominio", "Integra NFCe's Filtradas (Autorizadas/Canceladas)",
         [this] { IntegraDominio(); });
  // Inserted before the last layout item, which so stays at the end: with four items the index is
  // 3. The max keeps the index at 0 if the layout is empty.
  linha->insertWidget(std::max(0, linha->count() - 1), barraOpcoes_);

  barraEmail_ = new qv::ui::RibbonGroup(QStringLiteral("Enviar Email"), faixa);
  barraEmail_->setObjectName(QStringLiteral("bmEnviarEmail"));
  auto* enviar = barraEmail_->addButton(QStringLiteral("btnEnviarEmailMarcados"), QStringLiteral("Enviar Email"));
  connect(enviar, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { EnviarEmailMarcados(); }); });
  connect(barraEmail_->addButton(QStringLiteral("btnCancelarMarcacao"), QStringLiteral("Cancelar")),
          &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { SaiModoMarcacao(); }); });
  connect(barraEmail_->addButton(QStringLiteral("btnMarcarTodos"), QStringLiteral("Marcar Todos")),
          &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { Marca(true); }); });
  connect(barraEmail_->addButton(QStringLiteral("btnDesmarcarTodos"), QStringLiteral("Desmarcar Todos")),
          &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { Marca(false); }); });
  linha->insertWidget(std::max(0, linha->count() - 1), barraEmail_);
  barraEmail_->hide();
  // The options show on the search tab and only outside ticking mode. The group itself is the
  // context object, so the connection ends when the group is destroyed.
  connect(PageControl(), &QTabWidget::currentChanged, barraOpcoes_, [this] {
    barraOpcoes_->setVisible(!marcacao_ && PageControl()->currentWidget() == AbaPesquisa());
  });
}

// Checks the filters that are ticked, runs the search and answers whether anything was found. A
// missing value throws before PesquisaRecibos is called, so the list on screen stays as it was.
bool TForm_Cadastro_NFCe::Pesquisar() {
  qv::ui::EsperaAberta espera(std::string("Pesquisando ") + recibo_.sigla + ".");
  PageControl()->setCurrentWidget(AbaPesquisa());
  // Puts the focus on the blank box before throwing, so the user lands where the value is needed.
  auto falta = [](QLineEdit* e, const char* texto) {
    if (!e->text().trimmed().isEmpty()) return;
    e->setFocus();
    throw AppError("Atenção", texto);
  };
  FiltroNFCe filtro;
  // A number search ignores everything else: status, dates, recipient and PDV are read only in the
  // other branch. A receipt is therefore found by number even outside the period on screen.
  if (chkNumero_->isChecked()) {
    if (cmbNumero_->currentIndex() == 0) {
      falta(edtNumero_, tipo_ == TTipoRecibo::CFe ? "Digite o número da CFe!" : "Digite o número da NFCe!");
      filtro.numero = Inteiro(edtNumero_);
    } else {
      falta(edtDe_, "Digite o número de início!");
      falta(edtAte_, "Digite o número de final!");
      filtro.intervalo = std::pair{Inteiro(edtDe_), Inteiro(edtAte_)};
    }
  } else {
    if (chkDestinatario_->isChecked()) {
      falta(edtDestinatario_, "Digite o nome do destinatário!");
      filtro.destinatario = StdStr(edtDestinatario_->text().trimmed());
    }
    if (chkPdv_->isChecked()) {
      // The test is on the chosen code, not the box, so text that was typed but never matched to a
      // PDV is refused.
      if (pdv_ <= 0) {
        edtPdv_->setFocus();
        throw AppError("Atenção", "PDV não selecionado!");
      }
      filtro.pdv = pdv_;
    }
    // Both tables follow the order of the items in cmbStatus_. Index 3 is "I" for a receipt that
    // can be voided and "G" for one that cannot, and the empty code at 0 sets no status filter.
    static const char* const kStatusNFCe[] = {"", "A", "C", "I", "G", "D"};
    static const char* const kStatusCFe[] = {"", "A", "C", "G", "D"};
    // A combo with nothing selected has index -1, which becomes 0, meaning all statuses.
    const int i = std::clamp(cmbStatus_->currentIndex(), 0, cmbStatus_->count() - 1);
    filtro.status = recibo_.inutilizada ? kStatusNFCe[i] : kStatusCFe[i];
    if (chkData_->isChecked()) {
      filtro.inicio = DeQDate(dtInicio_->date());
      filtro.fim = DeQDate(dtFim_->date());
    }
  }
  PesquisaRecibos(tipo_, filtro, cdsPesquisa);
  LegendaPesquisa();
  // Leaves the cursor on the last row found, and only when there is one.
  if (!cdsPesquisa.IsEmpty()) cdsPesquisa.Last();
  SetStatus(QStringLiteral("Sem Operação"));
  return !cdsPesquisa.IsEmpty();
}

// Fills the columns that the query does not bring and sets the visible ones for the current mode.
// It unticks every row, so a new search, or entering or leaving ticking mode, always starts
// without marks.
void TForm_Cadastro_NFCe::LegendaPesquisa() {
  // Screen updates are held back while each row is edited, or the grid would follow the cursor
  // through the whole list.
  cdsPesquisa.DisableControls();
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
    cdsPesquisa.Edit();
    const std::string nome = cdsPesquisa.FieldByName("NOMEDESTINATARIO").AsString();
    // The default name is used only when the recipient is blank and this kind of receipt allows
    // it; otherwise a blank stays blank.
    Poe(cdsPesquisa, "NOME_STR",
        Variant(nome.empty() && recibo_.consumidorFinal ? std::string(kConsumidorFinal) : nome));
    Poe(cdsPesquisa, "STATUS_STR", Variant(TextoStatus(tipo_, cdsPesquisa.FieldByName("STATUS").AsString())));
    Poe(cdsPesquisa, "MARCADO", Variant(false));
    cdsPesquisa.Post();
  }
  cdsPesquisa.EnableControls();
  if (auto* m = dynamic_cast<qv::core::gui::DataSetTableModel*>(Grid()->model())) {
    std::vector<std::string> colunas{"NUMERO", "SERIENOTA", "NOME_STR", "DATAHORAEMISSAO", "TOTALNOTA", "STATUS_STR"};
    // The tick column goes first and pushes the others one place to the right.
    if (marcacao_) colunas.insert(colunas.begin(), "MARCADO");
    m->SetColunas(colunas);
    if (marcacao_) m->SetCamposEditaveis({"MARCADO"});
    auto* cabecalho = Grid()->horizontalHeader();
    cabecalho->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Stretches NOME_STR, which is at index 2, or at 3 when the tick column is shown. It must
    // follow the call above, which sets the mode of all sections.
    cabecalho->setSectionResizeMode(marcacao_ ? 3 : 2, QHeaderView::Stretch);
  }
}

// Moves the data set to the row selected in the grid and tells whether there is a receipt to work
// on. The commands for a single receipt call it first, since they read their fields from the data
// set's cursor, not from the grid.
bool TForm_Cadastro_NFCe::LinhaAtual() {
  // Grid rows count from 0 and records from 1, so row 4 is record 5.
  if (auto i = Grid()->currentIndex(); i.isValid() && cdsPesquisa.Active() && !cdsPesquisa.IsEmpty())
    cdsPesquisa.SetRecNo(i.row() + 1);
  if (cdsPesquisa.Active() && !cdsPesquisa.IsEmpty() && !cdsPesquisa.Fields(0).IsNull()) return true;
  API::Mensagem("Informe uma nota para continuar!", TmAviso);
  return false;
}

// Asks the deletion rule first and hands over to the base only when it allows it. The CF-e list
// has no TIPOEMISSAO column, so 0 is passed for it.
bool TForm_Cadastro_NFCe::Excluir() {
  if (!LinhaAtual()) return false;
  const auto* emissao = cdsPesquisa.FindField("TIPOEMISSAO");
  if (!PodeExcluir(tipo_, cdsPesquisa.FieldByName("STATUS").AsString(),
                   emissao ? static_cast<int>(emissao->AsInteger()) : 0)) {
    API::Mensagem(recibo_.recusaExclusao, TmAdvertencia);
    return false;
  }
  return TForm_heranca_cadastro_Ribbon::Excluir();
}

// Writes the XML of every authorised or cancelled receipt in the list, not just the selected one,
// under month, series and status. Receipt K of series 1, authorised in June 2024, goes to
// 06-2024/1/A/K-nfe.xml in the chosen folder.
void TForm_Cadastro_NFCe::SalvarXML() {
  const std::string pasta = EscolhePasta((qv::os::InstallRoot::DFe() / recibo_.sigla / "XML").string() + "/");
  if (pasta.empty()) return;
  API::ExecutaProcedimentoEspera("Salvando XML's ", [&] {
    namespace fs = std::filesystem;
    if (!cdsPesquisa.Active()) return;
    for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
      const std::string status = cdsPesquisa.FieldByName("STATUS").AsString();
      if (status != "A" && status != "C") continue;
      // The folder follows the month of issue, so a list that spans two months is split between
      // two folders.
      const auto emissao = cdsPesquisa.FieldByName("DATAHORAEMISSAO").AsDateTime().GetDate();
      char mes[8];
      std::snprintf(mes, sizeof mes, "%02d-%04d", emissao.Mes(), emissao.Ano());
      const fs::path destino = fs::path(pasta) / mes / cdsPesquisa.FieldByName("SERIENOTA").AsString() / status;
      fs::create_directories(destino);
      // The XML goes out as the bytes it declares (UTF-8), whatever the workstation's code page.
      qv::text::GravaArquivo(destino / (cdsPesquisa.FieldByName("CHAVEACESSO").AsString() + "-nfe.xml"),
                             cdsPesquisa.FieldByName("XMLNOTA").AsString() + "\r\n");
    }
  });
  API::CaixaMensagem("Processo concluído!", "Mervo PDV", {"OK"}, TmAviso);
}

// Prints the selected receipt, only when authorised. The status is upper-cased before the test, so
// a stored "a" also counts.
void TForm_Cadastro_NFCe::ImprimirDanfe() {
  if (!LinhaAtual()) return;
  const std::string documento = recibo_.documento;
  if (qv::text::Maiusculas(cdsPesquisa.FieldByName("STATUS").AsString()) != "A") {
    API::Mensagem("Impressão só é permitida para " + documento + " autorizadas.", TmAviso);
    return;
  }
  const qv::ui::EsperaAberta espera("Imprimindo " + documento + ", aguarde...");
  // The code is read as text for a CF-e and as an integer for an NFC-e, matching the column types
  // set in the constructor. The temporary object lives until the statement ends, and so through
  // the whole print.
  if (tipo_ == TTipoRecibo::CFe) TCFeUtils().Imprime(cdsPesquisa.FieldByName("CODIGO").AsString());
  else TNFCeUtils(true).Imprime(cdsPesquisa.FieldByName("CODIGO").AsInteger());
}

void TForm_Cadastro_NFCe::EnviarEmail() {
  if (!LinhaAtual()) return;
  const std::string documento = recibo_.documento;
  if (qv::text::Maiusculas(cdsPesquisa.FieldByName("STATUS").AsString()) != "A") {
    API::Mensagem("Envio de Email só é permitido para " + documento + " Autorizadas.", TmAviso);
    return;
  }
  const qv::ui::EsperaAberta espera("Enviando " + documento + " por email, aguarde...");
  auto recibo = qv::core::TRegistroClasses::CriaOuGenerica(recibo_.classe);
  // The list carries only some of the fields, so the whole record is read again by its code. A
  // failed read, such as for a receipt deleted since the search, stops here.
  if (!recibo->Read(cdsPesquisa.FieldByName("CODIGO").AsString())) throw AppError(documento + " não localizada");
  if (tipo_ == TTipoRecibo::CFe) TCFeUtils().EnviaEmail(*recibo);
  else TNFCeUtils(true).EnviaEmail(*recibo);
}

// Gathers the ticked receipts and sends them in one mail. It stays in ticking mode when nothing
// was sent, so the marks are kept for another try.
void TForm_Cadastro_NFCe::EnviarEmailMarcados() {
  std::vector<std::shared_ptr<qv::core::TClasseBase>> marcados;
  cdsPesquisa.DisableControls();
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
    // Ticked rows that are not authorised are left out without a message.
    if (!cdsPesquisa.FieldByName("MARCADO").AsBoolean() ||
        qv::text::Maiusculas(cdsPesquisa.FieldByName("STATUS").AsString()) != "A")
      continue;
    auto r = qv::core::TRegistroClasses::CriaOuGenerica(recibo_.classe);
    // The row already has the fields named here, so no record is read from the database. A mail
    // text that needs another field must have it added to this list.
    for (const char* campo : {"CODIGO", "NUMERO", "SERIENOTA", "DATAHORAEMISSAO", "CHAVEACESSO", "STATUS"})
      r->SetCampo(campo, cdsPesquisa.FieldByName(campo).Value());
    marcados.push_back(std::move(r));
  }
  cdsPesquisa.EnableControls();
  std::vector<const qv::core::TClasseBase*> lista;
  // These are bare pointers into marcados, which must stay alive and unchanged until the sending
  // returns.
  for (const auto& r : marcados) lista.push_back(r.get());
  const qv::ui::EsperaAberta espera(std::string("Enviando ") + recibo_.documento + ", aguarde...");
  const bool enviado = tipo_ == TTipoRecibo::CFe ? TCFeUtils().EnviaEmailVariosXml(lista)
                                                 : TNFCeUtils(true).EnviaEmailVariosXml(lista);
  if (enviado) SaiModoMarcacao();
}

// Hands each authorised or cancelled NFC-e of the list to the accounting service, after the
// configuration check and the user's confirmation. Codes are collected first, and the slow calls
// then run without touching the data set's cursor.
void TForm_Cadastro_NFCe::IntegraDominio() {
  if (!LinhaAtual()) return;
  if (!qv::app::TDominio::UsaDominio()) {
    API::Mensagem(qv::app::kDominioNaoConfigurado, TmAdvertencia);
    return;
  }
  if (!API::Mensagem("Deseja realmente executar a operação?", TmConfirma)) return;
  if (!qv::app::TDominio::UsaDominio()) return;
  // The row is remembered because the loop below leaves the cursor at the end of the list.
  const int atual = cdsPesquisa.RecNo();
  std::vector<std::int64_t> codigos;
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
    const std::string s = qv::text::Maiusculas(cdsPesquisa.FieldByName("STATUS").AsString());
    if (s == "A" || s == "C") codigos.push_back(cdsPesquisa.FieldByName("CODIGO").AsInteger());
  }
  int falhas = 0;
  {
    // Lives in its own block, so the wait notice is released before the result message appears.
    const qv::ui::EsperaAberta espera("Integrando NFCe Aguarde...");
    for (std::size_t i = 0; i < codigos.size(); ++i) {
      qv::ui::service().showWait(QStringLiteral("Integrando NFCe com domínio %1 de %2").arg(i + 1).arg(codigos.size()),
                                 false);
      // A refused or failed hand-off is counted and told at the end; the others still go.
      bool ok = false;
      try {
        qv::reports::TConsulta consulta;
        const auto xml = consulta.GetXMLNFCe(codigos[i], true);
        // A missing XML stops the expression before the hand-off and counts as a failure, just
        // like a refusal or an exception.
        ok = xml && qv::nfe::driver::EnviaContabilidade(qv::app::kModuloNFCe, codigos[i], xml->Valor().AsString());
      } catch (const std::exception& e) {
        qv::core::API::GravaLog(std::string("Integração contábil da NFC-e: ") + e.what(), qv::core::TLog::TGeral);
      }
      if (!ok) ++falhas;
    }
  }
  // The row is limited to the record count, in case the list has become shorter.
  if (!cdsPesquisa.IsEmpty()) cdsPesquisa.SetRecNo(std::min(atual, cdsPesquisa.RecordCount()));
  // There are three outcomes: nothing to send, some failures, or all done. With 10 codes and 3
  // failures the text begins "3 de 10".
  if (codigos.empty()) {
    API::Mensagem("Nenhuma NFC-e autorizada ou cancelada filtrada no período!", TmAdvertencia);
  } else if (falhas > 0) {
    API::Mensagem(std::to_string(falhas) + " de " + std::to_string(codigos.size()) + " notas não integradas",
                  TmAdvertencia);
  } else {
    API::Mensagem("Procedimento finalizado", TmAviso);
  }
}

void TForm_Cadastro_NFCe::EntraModoMarcacao() {
  // Must be set before Pesquisar, because LegendaPesquisa reads it to add the tick column and make
  // it editable.
  marcacao_ = true;
  barraEmail_->show();
  barraOpcoes_->hide();
  Barra(3)->hide();
  // Index 1 is "Autorizadas", the only status that EnviarEmailMarcados sends. The user's other
  // filters stay in force.
  cmbStatus_->setCurrentIndex(1);
  Pesquisar();
}

// Restores the normal list without searching again: the rows stay and the marks are cleared.
void TForm_Cadastro_NFCe::SaiModoMarcacao() {
  marcacao_ = false;
  barraEmail_->hide();
  barraOpcoes_->show();
  // This group returns only if the search panel is not showing.
  Barra(3)->setVisible(!PainelPesquisa()->isVisibleTo(this));
  // LegendaPesquisa sets editable fields only in ticking mode, so they have to be withdrawn here.
  if (auto* m = dynamic_cast<qv::core::gui::DataSetTableModel*>(Grid()->model())) m->SetCamposEditaveis({});
  // Runs after marcacao_ is cleared, so the columns are rebuilt without the tick.
  LegendaPesquisa();
}

// Sets or clears the mark on every row of the list, then returns to the row it started from.
void TForm_Cadastro_NFCe::Marca(bool marcado) {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return;
  const int atual = cdsPesquisa.RecNo();
  cdsPesquisa.DisableControls();
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
    cdsPesquisa.Edit();
    Poe(cdsPesquisa, "MARCADO", Variant(marcado));
    cdsPesquisa.Post();
  }
  // The row is restored while updates are still held back, so the grid does not show the move.
  cdsPesquisa.SetRecNo(atual);
  cdsPesquisa.EnableControls();
}

// In ticking mode the space bar flips the mark of the current row and goes down one row, so a run
// of receipts can be ticked by pressing it repeatedly.
bool TForm_Cadastro_NFCe::eventFilter(QObject* objeto, QEvent* evento) {
  if (objeto == Grid() && marcacao_ && evento->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Space) {
    qv::ui::guarded([this] {
      const auto i = Grid()->currentIndex();
      if (!i.isValid() || !cdsPesquisa.Active()) return;
      cdsPesquisa.SetRecNo(i.row() + 1);
      cdsPesquisa.Edit();
      Poe(cdsPesquisa, "MARCADO", Variant(!cdsPesquisa.FieldByName("MARCADO").AsBoolean()));
      cdsPesquisa.Post();
      // Keeps the same column, and on the last row the selection stays where it is.
      if (i.row() + 1 < Grid()->model()->rowCount()) Grid()->setCurrentIndex(i.sibling(i.row() + 1, i.column()));
    });
    // The key is consumed even when no row is current, so the grid never handles the space bar
    // itself in this mode.
    return true;
  }
  return TForm_heranca_cadastro_Ribbon::eventFilter(objeto, evento);
}

}  // namespace qv::servicos
