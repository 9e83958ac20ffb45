/*
 * Lists the NF-e issued to the company from the TMDe records and lets the user query Sefaz,
 * manifest a note, download its XML and view its PDF. Pesquisar is the hub: it rebuilds
 * cdsManifestonfe from the stored records and the search panel's filters, and the queries and the
 * manifest end by calling it, so the grid shows what they stored. FValorCampoChaveMasterEmEdicao
 * carries a note's code from one step to the next: it tells the confirm step which note to read
 * and Pesquisar which row to focus again, zero meaning none. The focused row's SITUMANIFESTO
 * decides which buttons apply. The window switches between the list and the manifest panel through
 * ModoManifesto.
 */
#include "purchases/janelas/Form_Cadastro_MDe.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditorDataHora.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/RegistroJanelas.h"
#include "core/net/DAOConexao.h"
#include "core/net/Sessao.h"
#include "platform/data/DateTime.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/UiService.h"
#include "purchases/janelas/Form_Cadastro_NotasEntrada.h"
#include "purchases/mde/MDeUtils.h"

namespace qv::compras {

using qv::core::gui::API;
using qv::data::Date;
using qv::data::DateTime;
using qv::data::Variant;
using enum qv::core::TMensagem;

namespace {

// A code outside the list gives an empty text, so the Situação cell stays blank instead of showing
// a number.
std::string TextoSituacao(std::int64_t s) {
  switch (s) {
    case kNaoManifestada: return "Não manifestada";
    case kConfirmada: return "Manifestada";
    case kCiencia: return "Ciência";
    case kDesconhecida: return "Desconhecimento";
    case kNaoRealizada: return "Não Realizada";
    case kCancelamento: return "Cancelamento";
    default: return {};
  }
}

// An unlisted code is shown as its number; a record without SITUNFE reaches here as 0 and reads
// "0".
std::string TextoStatus(std::int64_t s) {
  switch (s) {
    case 1: return "NFe Autorizada";
    case 2: return "NFe Denegada";
    case 3: return "NFe Cancelada";
    case 4: return "NFe Encerrada";
    default: return std::to_string(s);
  }
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The time is added in milliseconds and whole days are carried to the date. For 23:30, 84,600,000
// + 3,600,000 = 88,200,000 ms, which is 1 day and 1,800,000 ms: 00:30 of the next day.
DateTime UmaHoraDepois(const DateTime& d) {
  const std::int64_t ms = d.GetTime().Ms() + 3600LL * 1000;
  constexpr std::int64_t kDia = 24LL * 3600 * 1000;
  return DateTime(d.GetDate().AddDias(static_cast<int>(ms / kDia)), qv::data::Time::FromMs(static_cast<std::int32_t>(ms % kDia)));
}

// The key's CNPJ field (positions 7 to 14 hold the root) against the company's root; letters count.
bool DoProprioCnpj(const std::string& chave, const std::string& raiz) {
  // compare counts from zero, so offset 6 is the key's 7th character. Both lengths are checked
  // first: a root shorter than 8, as when the company's CNPJ is not available, matches no note and
  // nothing is left out.
  return raiz.size() == 8 && chave.size() == 44 && chave.compare(6, 8, raiz) == 0;
}

}  // namespace

TForm_Cadastro_MDe::TForm_Cadastro_MDe(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Form_Cadastro_MDe"));
  setWindowTitle(QStringLiteral("MDe - Manifesto do Destinatário Eletrônico"));
  using namespace qv::core;
  // The fields must exist before GradeLeitura builds the grid on this dataset. ENTRADA,
  // NUMERONOTA, SITUACAO and STATUS are not read from the record: Pesquisar derives them from
  // NOTAENTRADA, CHAVEACESSO, SITUMANIFESTO and SITUNFE, which are kept beside them as raw values
  // for the code to test.
  qv::core::gui::DefineGrade(cdsManifestonfe,
                             {{"CODIGO", ftInteger, 0, "CODIGO", false},
                              {"ENTRADA", ftString, 3, " "},
                              {"NUMERONOTA", ftString, 44, "Nota Fiscal"},
                              {"RAZAOSOCIAL", ftString, 60, "Razão Social"},
                              {"CNPJ", ftString, 20, "CNPJ", false},
                              {"DATAEMISSAO", ftDate, 0, "Data Emissão"},
                              {"CHAVEACESSO", ftString, 44, "Chave"},
                              {"SITUACAO", ftString, 20, "Situação"},
                              {"STATUS", ftString, 20, "Status"},
                              {"VALORNFE", ftCurrency, 0, "Valor "},
                              {"SITUMANIFESTO", ftInteger, 0, "SITUMANIFESTO", false},
                              {"SITUNFE", ftInteger, 0, "SITUNFE", false},
                              {"NSU", ftString, 30, "NSU", false},
                              {"MOTIVO", ftString, 255, "Motivo", false},
                              {"NOTAENTRADA", ftInteger, 0, "NOTAENTRADA", false}});

  auto* raiz = new QVBoxLayout(this);
  auto* faixa = new QWidget(this);
  faixa->setObjectName(QStringLiteral("dxRibbon1"));
  auto* linha = new QHBoxLayout(faixa);
  linha->setContentsMargins(0, 0, 0, 0);
  // Button actions go through guarded because Qt does not support an exception leaving a slot, and
  // actions here can throw, as Pesquisar does for an empty Razão Social. The action is captured by
  // value, since it outlives this constructor.
  auto liga = [this](QToolButton* b, std::function<void()> f) {
    connect(b, &QToolButton::clicked, this, [f] { qv::ui::guarded(f); });
    return b;
  };
  barraOperacoes_ = new qv::ui::RibbonGroup(QStringLiteral("Operações"), faixa);
  liga(barraOperacoes_->addButton(QStringLiteral("blbConsultarSefaz"), QStringLiteral("Consultar na Sefaz")),
       [this] { ConsultaApartirUltimoNSU(); });
  liga(barraOperacoes_->addButton(QStringLiteral("dxBarLargeButton2"), QStringLiteral("Consultar na Sefaz via Chave")),
       [this] { ConsultaPorChave(); });
  btnManifestar_ = liga(barraOperacoes_->addButton(QStringLiteral("btnManifestarNFe"), QStringLiteral("Manifestar")),
                        [this] { btnManifestarNFeClick(); });
  liga(barraOperacoes_->addButton(QStringLiteral("btnBaixarXml"), QStringLiteral("Baixar XML")),
       [this] { btnBaixarXmlClick(); });
  btnPdf_ = barraOperacoes_->addButton(QStringLiteral("blbVisualizarPdf"), QStringLiteral("Visualizar Pdf"));
  // Disabled until LinhaFocada finds a confirmed or acknowledged note in the focused row.
  btnPdf_->setEnabled(false);
  connect(btnPdf_, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { VisualizaPdf(); }); });
  barraManifesto_ = new qv::ui::RibbonGroup(QStringLiteral("Manifesto NFe"), faixa);
  liga(barraManifesto_->addButton(QStringLiteral("btnConfirmarOperacao"), QStringLiteral("Confirmar")),
       [this] { btnConfirmarOperacaoClick(); });
  liga(barraManifesto_->addButton(QStringLiteral("btnCancelarOperacao"), QStringLiteral("Cancelar")),
       [this] { btnCancelarOperacaoClick(); });
  auto* barraPesquisa = new qv::ui::RibbonGroup(QStringLiteral("Pesquisa"), faixa);
  // The panel is created further down; the lambda reads the pointer only at the click, when it is
  // set.
  liga(barraPesquisa->addButton(QStringLiteral("dxBarLargeButton4"), QStringLiteral("Pesquisar")),
       [this] { ExibePesquisa(!painelPesquisa_->isVisible()); });
  for (QWidget* w : {static_cast<QWidget*>(barraOperacoes_), static_cast<QWidget*>(barraManifesto_),
                     static_cast<QWidget*>(barraPesquisa)})
    linha->addWidget(w);
  linha->addStretch(1);
  faixa->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // Folds what a narrow window has no room for, as every ribbon does.
  raiz->addWidget(qv::ui::RibbonTab::wrap(faixa));
  // The query times on a line of their own under the ribbon: beside it the window would not fit a
  // 1024-pixel screen.
  auto* horario = new QGroupBox(QStringLiteral("Horário Última Consulta"), this);
  horario->setObjectName(QStringLiteral("gbHorario"));
  auto* hv = new QHBoxLayout(horario);
  hv->setContentsMargins(8, 2, 8, 2);
  lbUltima_ = new QLabel(horario);
  lbUltima_->setObjectName(QStringLiteral("lbUltimaConsulta"));
  lbProxima_ = new QLabel(horario);
  lbProxima_->setObjectName(QStringLiteral("lbProximaConsulta"));
  hv->addWidget(lbUltima_);
  hv->addSpacing(24);
  hv->addWidget(lbProxima_);
  hv->addStretch(1);
  horario->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  raiz->addWidget(horario);

  // Search panel.
  painelPesquisa_ = new QGroupBox(QStringLiteral("Pesquisa"), this);
  painelPesquisa_->setObjectName(QStringLiteral("pnPesquisa"));
  auto* pg = new QGridLayout(painelPesquisa_);
  cbSituacaoFiltro_ = new QComboBox(painelPesquisa_);
  cbSituacaoFiltro_->setObjectName(QStringLiteral("cbSituacao"));
  cbSituacaoFiltro_->addItems({QStringLiteral("Todos"), QStringLiteral("Em Aberto"), QStringLiteral("Operação Confirmada"),
                               QStringLiteral("Ciência da Operação"), QStringLiteral("Desconhecimento da Operação"),
                               QStringLiteral("Operação não Realizada"), QStringLiteral("Cancelamento")});
  cbData_ = new QCheckBox(QStringLiteral("Filtro Data Emissão"), painelPesquisa_);
  // Set before the toggled handler is connected, so the handler does not run for it; the date
  // editors start out editable, which already agrees with a checked box.
  cbData_->setChecked(true);
  dtInicio_ = new qv::core::gui::DateEdit(QDate::currentDate().addDays(-30), painelPesquisa_);
  dtFim_ = new qv::core::gui::DateEdit(QDate::currentDate(), painelPesquisa_);
  for (auto* d : {dtInicio_, dtFim_}) d->setCalendarPopup(true);
  cbRazao_ = new QCheckBox(QStringLiteral("Razão Social"), painelPesquisa_);
  edRazaoFiltro_ = new QLineEdit(painelPesquisa_);
  // Matches the unchecked box beside it; the toggled handler keeps the two in step from then on.
  edRazaoFiltro_->setReadOnly(true);
  cbMeuCnpj_ = new QCheckBox(QStringLiteral("Não Filtrar meu Cnpj"), painelPesquisa_);
  cbMeuCnpj_->setObjectName(QStringLiteral("cbNaoFiltrarMeuCnpj"));
  cbMeuCnpj_->setChecked(true);
  connect(cbData_, &QCheckBox::toggled, this, [this](bool v) {
    dtInicio_->setReadOnly(!v);
    dtFim_->setReadOnly(!v);
  });
  connect(cbRazao_, &QCheckBox::toggled, this, [this](bool v) { edRazaoFiltro_->setReadOnly(!v); });
  // textEdited fires for the user's typing but not for setText, so replacing the text here does
  // not call the handler again. setText moves the cursor to the end, hence the position saved and
  // put back: without it, typing in the middle of a name would jump.
  connect(edRazaoFiltro_, &QLineEdit::textEdited, this, [this](const QString& t) {
    const int p = edRazaoFiltro_->cursorPosition();
    edRazaoFiltro_->setText(t.toUpper());
    edRazaoFiltro_->setCursorPosition(p);
  });
  auto* btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), painelPesquisa_);
  btnPesquisar->setObjectName(QStringLiteral("btnNovaPesquisa"));
  connect(btnPesquisar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { Pesquisar(); }); });
  auto* btnFecha = new QPushButton(QStringLiteral("X"), painelPesquisa_);
  btnFecha->setObjectName(QStringLiteral("btnfechapesquisa"));
  connect(btnFecha, &QPushButton::clicked, this, [this] { ExibePesquisa(false); });
  pg->addWidget(new QLabel(QStringLiteral("Situação"), painelPesquisa_), 0, 0);
  pg->addWidget(cbSituacaoFiltro_, 0, 1);
  pg->addWidget(cbData_, 0, 2);
  pg->addWidget(dtInicio_, 0, 3);
  pg->addWidget(dtFim_, 0, 4);
  pg->addWidget(cbRazao_, 1, 0);
  pg->addWidget(edRazaoFiltro_, 1, 1, 1, 2);
  pg->addWidget(cbMeuCnpj_, 1, 3);
  pg->addWidget(btnPesquisar, 1, 4);
  pg->addWidget(btnFecha, 0, 5);
  painelPesquisa_->setVisible(false);
  raiz->addWidget(painelPesquisa_);

  // This call also fills modelo_, which the connection below and LarguraDasColunas rely on. The
  // names given are the columns of the list; the other fields serve the code.
  grid_ = qv::core::gui::GradeLeitura("GrManifestoNFe", cdsManifestonfe, modelo_,
                                      {"ENTRADA", "NUMERONOTA", "RAZAOSOCIAL", "DATAEMISSAO", "CHAVEACESSO", "SITUACAO",
                                       "STATUS", "VALORNFE"});
  grid_->setParent(this);
  // Eliding in the middle goes with LarguraDasColunas, which narrows the key column and counts on
  // its start and end staying readable.
  grid_->setTextElideMode(Qt::ElideMiddle);
  connect(modelo_.get(), &qv::core::gui::DataSetTableModel::linhaAtualMudou, this, [this](int) { LinhaFocada(); });
  raiz->addWidget(grid_, 1);

  // Manifest panel.
  painelManifesto_ = new QGroupBox(QStringLiteral("Manifestação NFe"), this);
  painelManifesto_->setObjectName(QStringLiteral("pnManifestacao"));
  auto* fm = new QFormLayout(painelManifesto_);
  // Every field of the panel starts read-only; edMotivo_ is the one unlocked later, by the handler
  // on the situation buttons.
  auto campo = [&](const char* nome, const char* rotulo) {
    auto* e = new QLineEdit(painelManifesto_);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    fm->addRow(QString::fromUtf8(rotulo), e);
    return e;
  };
  edChave_ = campo("edChaveAcesso", "Chave Acesso");
  edCnpj_ = campo("edCnpj", "CNPJ");
  edRazao_ = campo("edRazaoSocial", "Razão Social");
  edEmissao_ = campo("edDataEmissao", "Data Emissão");
  edValor_ = campo("edValor", "Valor");
  auto* escolhas = new QWidget(painelManifesto_);
  auto* eh = new QGridLayout(escolhas);
  eh->setContentsMargins(0, 0, 0, 0);
  // The button ids run from 0 to 3 in the order of the texts, and btnConfirmarOperacaoClick passes
  // the id straight to Manifestar as the operation. Reordering the texts would change what is
  // sent. The buttons fall two to a row: id 2 goes to row 1, column 0.
  rgSituacao_ = new QButtonGroup(this);
  int i = 0;
  for (const char* t : {"Operação Confirmada", "Ciência da Operação", "Desconhecimento da Operação",
                        "Operação não realizada"}) {
    auto* r = new QRadioButton(QString::fromUtf8(t), escolhas);
    eh->addWidget(r, i / 2, i % 2);
    rgSituacao_->addButton(r, i++);
  }
  fm->addRow(QStringLiteral("Situação"), escolhas);
  edMotivo_ = campo("edMotivo", "Motivo");
  edMotivo_->setMaxLength(255);
  // The signal comes for the button turned off as well as for the one turned on, so the group's
  // checked id is read instead of the arguments. Only id 3, "Operação não realizada", takes a
  // reason.
  connect(rgSituacao_, &QButtonGroup::idToggled, this, [this](int, bool) {
    edMotivo_->setReadOnly(rgSituacao_->checkedId() != 3);
  });
  painelManifesto_->setVisible(false);
  raiz->addWidget(painelManifesto_);
  raiz->addStretch(0);
  barraManifesto_->setVisible(false);
  // The list's columns run to the note's value past a 44-digit key: the window takes the screen's
  // free area, as a register window does, so the situations and the value are in view.
  resize(qv::ui::availableFor(this).size());
}

// Defined here and not in the header because destroying modelo_ needs the full DataSetTableModel
// type, which the header only declares.
TForm_Cadastro_MDe::~TForm_Cadastro_MDe() = default;

// Each column as wide as its texts; where they pass the grid's width, the key gives way (it is in
// full in the cell's text and in the manifest panel) down to its start and end around an ellipsis,
// so the situations and the value stay in view.
void TForm_Cadastro_MDe::LarguraDasColunas(bool medir) {
  auto* h = grid_->horizontalHeader();
  // Measured with the last column at its texts' width, not stretched over what was left before;
  // a resize only shares the measured widths out again.
  h->setStretchLastSection(false);
  // Measuring is also forced when the stored widths do not match the column count, as on a first
  // call with nothing measured yet.
  if (medir || larguras_.size() != static_cast<std::size_t>(h->count())) {
    grid_->resizeColumnsToContents();
    larguras_.clear();
    for (int c = 0; c < h->count(); ++c) larguras_.push_back(h->sectionSize(c));
  } else {
    // Starting again from the measured widths lets the key column grow back when the window is
    // widened; shrinking from the current widths could only ever narrow it.
    for (int c = 0; c < h->count(); ++c) h->resizeSection(c, larguras_[static_cast<std::size_t>(c)]);
  }
  const int chave = modelo_->ColunaDoCampo("CHAVEACESSO");
  // With columns adding up to 1400 in a viewport of 1300, the excess is 100 and a key column of
  // 360 goes to 260. With an excess of 300 it would go to 60, so it stops at the minimum and the
  // grid is left wider than its viewport.
  const int excesso = h->length() - grid_->viewport()->width();
  if (excesso > 0 && chave >= 0 && chave < h->count()) {
    const int minimo = grid_->fontMetrics().horizontalAdvance(QStringLiteral("0000000000…0000000000"));
    h->resizeSection(chave, std::max(minimo, h->sectionSize(chave) - excesso));
  }
  // When the columns do not fill the grid, the last one takes the space left over.
  h->setStretchLastSection(true);
}

void TForm_Cadastro_MDe::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // Before the first show there are no rows to measure; the search started by showEvent does the
  // first measuring.
  if (mostrada_) LarguraDasColunas(false);
}

void TForm_Cadastro_MDe::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (mostrada_) {
    // Shown again by the program (back from entering a downloaded note): read anew, so the note
    // entered meanwhile is marked, with the same row focused. A restore from the task bar is not.
    if (!e->spontaneous()) {
      // Pesquisar uses this code to find the row again; with an empty list it is 0 and the search
      // ends on the last row.
      FValorCampoChaveMasterEmEdicao = CodigoAtual();
      QTimer::singleShot(0, this, [this] { qv::ui::guarded([this] { Pesquisar(); }); });
    }
    return;
  }
  // Set once, on the first show. Later shows take the branch above and resizeEvent starts
  // adjusting the columns.
  mostrada_ = true;
  barraManifesto_->setVisible(false);
  FValorCampoChaveMasterEmEdicao = 0;
  // Guarded on its own, so a failure to read the last query's time does not keep the search below
  // from being scheduled.
  qv::ui::guarded([this] { AbasteceDadosUltimaConsulta(); });
  // The window is on screen before the search runs.
  QTimer::singleShot(0, this, [this] { qv::ui::guarded([this] { Pesquisar(); }); });
}

void TForm_Cadastro_MDe::AbasteceDadosUltimaConsulta() {
  const DateTime ultima = UltimaConsultaMDe();
  // A zero date means no query is recorded, so there is no next time to work out.
  if (ultima.GetDate().IsZero()) {
    lbUltima_->setText(QStringLiteral("Data Hora Última Consulta: Sem Dados"));
    lbProxima_->setText(QStringLiteral("Data Hora Próxima Consulta: Sem Dados"));
    return;
  }
  const DateTime proxima = UmaHoraDepois(ultima);
  lbUltima_->setText(Q("Data Hora Última Consulta: " + ultima.ToString()));
  lbProxima_->setText(Q("Data Hora Próxima Consulta: " + proxima.ToString()));
}

bool TForm_Cadastro_MDe::ValidaProximaConsultaMDe() {
  // Read from the server: another workstation's query counts too.
  const DateTime ultima = UltimaConsultaMDe();
  if (ultima.GetDate().IsZero()) return true;
  const DateTime proxima = UmaHoraDepois(ultima);
  // The limit itself is allowed: after a query at 14:20:00, one at 15:19:59 is refused and one at
  // 15:20:00 goes ahead.
  if (!(DateTime::Agora() < proxima)) return true;
  API::Mensagem("Proxima consulta permitida somente as: " + proxima.ToString(), TmAdvertencia);
  return false;
}

void TForm_Cadastro_MDe::ExibePesquisa(bool visivel) { painelPesquisa_->setVisible(visivel); }

// Both refusals, the one-hour wait and the user's "no", return before Depois exists, so they leave
// the list as it is.
void TForm_Cadastro_MDe::ConsultaApartirUltimoNSU() {
  if (!ValidaProximaConsultaMDe()) return;
  FValorCampoChaveMasterEmEdicao = 0;
  if (!API::Mensagem("Este processo pode ser um pouco demorado.\rDeseja continuar?", TmConfirma)) return;
  // The destructor refreshes the window on every way out from here, an exception in either query
  // included, so notes stored before a failure still appear. Each step is guarded because an
  // exception leaving a destructor ends the program, and so that one failing does not skip the
  // next.
  struct Depois {
    TForm_Cadastro_MDe* w;
    ~Depois() {
      w->ExibePesquisa(false);
      qv::ui::guarded([this] { w->AbasteceDadosUltimaConsulta(); });
      qv::ui::guarded([this] { w->Pesquisar(); });
    }
  } depois{this};
  {
    const qv::ui::EsperaAberta espera("Consultando notas na Sefaz.");
    TMDeUtils::ConsultaManifestar();
  }
  const qv::ui::EsperaAberta espera("Consultando NSUs Faltantes na Sefaz.");
  TMDeUtils(false).ConsultarNSUsPorFaixa();
}

void TForm_Cadastro_MDe::ConsultaPorChave() {
  FValorCampoChaveMasterEmEdicao = 0;
  QString chave;
  // Asks again until the key is valid or the user cancels. A cancel returns before Depois is
  // created, so no search runs.
  for (;;) {
    chave.clear();
    if (!qv::ui::service().input(QStringLiteral("Chave Nota"), QStringLiteral("Chave: "), chave)) return;
    const std::string k = qv::text::SoDigitos(chave.toStdString());
    if (!k.empty() && qv::core::API::ValidaChaveNFE(k)) {
      chave = Q(k);
      break;
    }
    API::Mensagem("Chave Inválida", TmAdvertencia);
  }
  // As in ConsultaApartirUltimoNSU, the list is read again whether the query succeeds or throws.
  struct Depois {
    TForm_Cadastro_MDe* w;
    ~Depois() {
      w->ExibePesquisa(false);
      qv::ui::guarded([this] { w->Pesquisar(); });
    }
  } depois{this};
  const qv::ui::EsperaAberta espera("Consultando nota na Sefaz.");
  TMDeUtils(false).Consultar(chave.toStdString(), false);
}

// Returns 0 for an empty list or a missing code; the callers take zero or less as no note to act
// on.
std::int64_t TForm_Cadastro_MDe::CodigoAtual() const {
  if (cdsManifestonfe.IsEmpty()) return 0;
  return cdsManifestonfe.FieldByName("CODIGO").Value().TryInt64().value_or(0);
}

// The list with its operations and the manifest panel with its own buttons are never shown
// together by this switch. Leaving the panel does not reopen the search panel closed on entering.
void TForm_Cadastro_MDe::ModoManifesto(bool ativo) {
  painelManifesto_->setVisible(ativo);
  barraManifesto_->setVisible(ativo);
  grid_->setVisible(!ativo);
  barraOperacoes_->setVisible(!ativo);
  if (ativo) ExibePesquisa(false);
}

void TForm_Cadastro_MDe::btnManifestarNFeClick() {
  if (CodigoAtual() <= 0) return;
  const auto& d = cdsManifestonfe;
  edChave_->setText(Q(d.FieldByName("CHAVEACESSO").AsString()));
  edCnpj_->setText(Q(d.FieldByName("CNPJ").AsString()));
  edRazao_->setText(Q(d.FieldByName("RAZAOSOCIAL").AsString()));
  edEmissao_->setText(Q(d.FieldByName("DATAEMISSAO").AsString()));
  edValor_->setText(qv::ui::formatCurrency(d.FieldByName("VALORNFE").AsFloat()));
  edMotivo_->clear();
  rgSituacao_->button(0)->setChecked(true);
  edMotivo_->setReadOnly(true);
  // btnConfirmarOperacaoClick reads the note by this code and not by the grid's row; the search
  // that follows uses it to return to the same note.
  FValorCampoChaveMasterEmEdicao = CodigoAtual();
  ModoManifesto(true);
}

void TForm_Cadastro_MDe::btnConfirmarOperacaoClick() {
  const int operacao = rgSituacao_->checkedId();
  // Trimmed first, so a reason made only of spaces counts as empty.
  const std::string motivo(qv::text::Apara(edMotivo_->text().toStdString()));
  if (operacao == 3 && motivo.empty()) {
    API::Mensagem("Favor preencher o motivo pelo qual não foi realizada a operação.", TmAdvertencia);
    return;
  }
  if (!API::Mensagem("Confirma manifestação da nota?", TmConfirma)) return;
  // Created only after the reason check and the confirmation, both of which return with the panel
  // still open and its contents kept. From here on the panel closes and the list is read again,
  // even if the record is not found or Manifestar throws.
  struct Depois {
    TForm_Cadastro_MDe* w;
    ~Depois() {
      w->ModoManifesto(false);
      w->ExibePesquisa(false);
      qv::ui::guarded([this] { w->Pesquisar(); });
    }
  } depois{this};
  qv::core::TClasseBase m("TMDe");
  if (!m.Read(std::to_string(FValorCampoChaveMasterEmEdicao))) return;
  TMDeUtils(false).Manifestar(m, operacao, motivo);
}

// Nothing was changed, so the grid comes back with the rows it had and no search is run.
void TForm_Cadastro_MDe::btnCancelarOperacaoClick() {
  ModoManifesto(false);
  ExibePesquisa(false);
}

void TForm_Cadastro_MDe::btnBaixarXmlClick() {
  if (CodigoAtual() <= 0) return;
  const auto s = cdsManifestonfe.FieldByName("SITUMANIFESTO").Value().TryInt64().value_or(0);
  // The grid's raw SITUMANIFESTO is tested, not its text; the user is told to manifest the note
  // first when it is in any other situation.
  if (s != kConfirmada && s != kCiencia) {
    API::Mensagem("Apenas NFe com operação ciência ou confirmada podem ser baixada.\rManifeste a NFe para poder fazer o "
                  "download",
                  TmAdvertencia);
    return;
  }
  if (!API::Mensagem("Confirma download da nota?", TmConfirma)) return;
  qv::core::TClasseBase m("TMDe");
  if (!m.Read(std::to_string(CodigoAtual()))) return;
  // Declared outside the block so that the wait notice is closed before the question about
  // entering the note is asked.
  std::string caminho;
  {
    const qv::ui::EsperaAberta espera("Baixando nota na Sefaz.");
    TMDeUtils u(false);
    // CarregaXml is tried first and DownloadXML runs only when it returns false. The file is
    // written from the same TMDeUtils object, which must therefore live until GravaXml returns.
    if (u.CarregaXml(m) || u.DownloadXML(m, true))
      caminho = u.GravaXml();
    else
      API::Mensagem("É necessário que a SEFAZ sincronize a manifestação com o ambiente nacional para que o download "
                    "seja disponibilizado para essa NF-e.",
                    TmAdvertencia);
  }
  // An empty path, left by a failed download or returned by GravaXml, ends here without the
  // question.
  if (caminho.empty() || !API::Mensagem("Deseja efetuar a entrada da nota baixada?", TmConfirma)) return;
  // When the hook is set it takes the file over completely, and this window neither hides nor
  // opens another.
  if (EntradaDaNota) {
    EntradaDaNota(caminho);
    return;
  }
  QWidget* w = nullptr;
  API::CriaForm(w, "TForm_Cadastro_NotasEntrada");
  // qobject_cast gives null for a null pointer or a window of another type; this window then stays
  // visible and nothing is imported.
  if (auto* entrada = qobject_cast<TForm_Cadastro_NotasEntrada*>(w)) {
    // Hiding matters for the return: the next show by the program makes showEvent read the list
    // again.
    hide();
    // Set before the import starts, so the flag is already there while IncluirNFXML runs.
    entrada->ImportadoViaMDe = true;
    entrada->IncluirNFXML(caminho);
  }
}

void TForm_Cadastro_MDe::VisualizaPdf() {
  // With no note focused the test stops before the question, so the user is not asked in vain.
  if (CodigoAtual() <= 0 || !API::Mensagem("Deseja visualizar a nota em pdf?", TmConfirma)) return;
  const qv::ui::EsperaAberta espera("Imprimindo, aguarde...");
  qv::core::TClasseBase m("TMDe");
  if (!m.Read(std::to_string(CodigoAtual()))) return;
  TMDeUtils(false).Imprime(m);
}

// Runs on each change of row reported by the model and once more at the end of Pesquisar, so the
// buttons are also right for a list that came out empty.
void TForm_Cadastro_MDe::LinhaFocada() {
  const auto s = cdsManifestonfe.IsEmpty() ? 0 : cdsManifestonfe.FieldByName("SITUMANIFESTO").Value().TryInt64().value_or(0);
  btnManifestar_->setText(s == kConfirmada ? QStringLiteral("Visualizar") : QStringLiteral("Manifestar"));
  btnPdf_->setEnabled(s == kConfirmada || s == kCiencia);
}

void TForm_Cadastro_MDe::Pesquisar() {
  if (cbRazao_->isChecked() && qv::text::Apara(edRazaoFiltro_->text().toStdString()).empty()) {
    edRazaoFiltro_->setFocus();
    // Thrown before the dataset is touched, so the previous list stays on screen. Callers run
    // Pesquisar inside guarded for this reason.
    throw qv::core::AppError("Atenção", "Digite a Razão Social!");
  }
  const qv::ui::EsperaAberta espera("Pesquisando Manifestos.");
  qv::core::TClasseBase leitor("TMDe");
  leitor.SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(qv::core::SessaoAtiva().IDEmpresa()));
  if (cbRazao_->isChecked())
    leitor.SetFiltro("RAZAOSOCIAL", qv::core::tcLike, Variant(qv::text::Maiusculas(edRazaoFiltro_->text().toStdString())));
  if (cbData_->isChecked()) {
    const QDate a = dtInicio_->date(), b = dtFim_->date();
    leitor.SetFiltro("DATAEMISSAO", qv::core::tcBetween, Variant(Date(a.year(), a.month(), a.day())),
                     Variant(Date(b.year(), b.month(), b.day())));
  }
  static const int kFiltros[] = {0, kNaoManifestada, kConfirmada, kCiencia, kDesconhecida, kNaoRealizada, kCancelamento};
  if (const int i = cbSituacaoFiltro_->currentIndex(); i > 0)
    leitor.SetFiltro("SITUMANIFESTO", qv::core::tcIgual, Variant(kFiltros[i]));
  // The first eight letters or digits of the company's CNPJ, punctuation skipped and letters in
  // upper case: "12.abc.345/0001-00" gives "12ABC345". Without a connection it stays empty and no
  // note is taken as the company's own.
  std::string raiz;
  if (auto* dao = qv::core::TDAOConexao::Instancia())
    for (char c : dao->CampoEmpresa("CNPJ"))
      if (std::isalnum(static_cast<unsigned char>(c)) && raiz.size() < 8)
        raiz += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const bool semMeuCnpj = cbMeuCnpj_->isChecked();
  auto lista = leitor.BDToList();
  // Rows are appended in this order, so it also decides which note Last focuses when there is none
  // to return to.
  std::sort(lista.begin(), lista.end(), [](const auto& a, const auto& b) {
    return a->GetCampo("DATAEMISSAO").AsString() < b->GetCampo("DATAEMISSAO").AsString();
  });
  // The grid is not refreshed for each row added; it is brought up to date once, by
  // EnableControls.
  cdsManifestonfe.DisableControls();
  // An insert or edit left open is dropped before the rows are cleared.
  if (cdsManifestonfe.State() != qv::data::DataSetState::dsBrowse) cdsManifestonfe.Cancel();
  cdsManifestonfe.EmptyDataSet();
  for (const auto& o : lista) {
    const std::string chave = o->GetCampo("CHAVEACESSO").AsString();
    // Notes issued by any establishment of the company's own CNPJ root are left out when asked.
    if (semMeuCnpj && DoProprioCnpj(chave, raiz)) continue;
    cdsManifestonfe.Append();
    for (const char* c : {"CODIGO", "RAZAOSOCIAL", "CNPJ", "DATAEMISSAO", "CHAVEACESSO", "VALORNFE", "SITUMANIFESTO",
                          "SITUNFE", "NSU", "MOTIVO", "NOTAENTRADA"})
      if (o->CampoExiste(c)) cdsManifestonfe.FieldByName(c).SetValue(o->GetCampo(c));
    // Characters 26 to 34 of a 44-character key hold the note's number; reading them as an integer
    // drops the leading zeros, "000012345" becoming "12345". A key of another length is shown as
    // it is.
    cdsManifestonfe.FieldByName("NUMERONOTA").SetValue(
        Variant(chave.size() == 44 ? std::to_string(qv::text::LeInteiro<long long>(chave.substr(25, 9)).value_or(0)) : chave));
    cdsManifestonfe.FieldByName("SITUACAO").SetValue(
        Variant(TextoSituacao(o->GetCampo("SITUMANIFESTO").TryInt64().value_or(0))));
    cdsManifestonfe.FieldByName("STATUS").SetValue(Variant(TextoStatus(o->GetCampo("SITUNFE").TryInt64().value_or(0))));
    // A note counts as entered when NOTAENTRADA is above zero. The mark takes three bytes in UTF-8
    // and so fits ENTRADA's size of 3 even if that is counted in bytes.
    cdsManifestonfe.FieldByName("ENTRADA").SetValue(
        Variant(o->GetCampo("NOTAENTRADA").TryInt64().value_or(0) > 0 ? "✔" : ""));
    cdsManifestonfe.Post();
  }
  cdsManifestonfe.EnableControls();
  // Measured after EnableControls, so the widths come from the new rows and not from the previous
  // list.
  LarguraDasColunas(true);
  // The code is used up once its row is found, so a later search does not jump back to it. A note
  // that the filters now leave out is not found, and the last row is focused instead.
  if (FValorCampoChaveMasterEmEdicao > 0 && cdsManifestonfe.Locate("CODIGO", {Variant(FValorCampoChaveMasterEmEdicao)})) {
    FValorCampoChaveMasterEmEdicao = 0;
  } else {
    cdsManifestonfe.Last();
  }
  LinhaFocada();
}

}  // namespace qv::compras
