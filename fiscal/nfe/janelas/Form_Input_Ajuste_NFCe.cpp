/*
 * Lets the user pick a recipient, search NFC-e receipts, mark some and have one adjustment NF-e
 * generated from them. PesquisaDestinatario sets destinatario_, which both Pesquisar and
 * btnInserirNFeClick require. Pesquisar loads the receipts into cdsNFCe, the data set behind the
 * grid, where the MARCADO field holds the user's choice. The marking methods change that field and
 * CalculaTotais sums it. Inserting copies the marked rows to ListaNFCeInclusaoNFe and passes them
 * to TNFe, and the dialog is accepted only if that reports success. Walking the rows moves the
 * data set's cursor, which the grid shares.
 */
#include "fiscal/nfe/janelas/Form_Input_Ajuste_NFCe.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/base/Erros.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditorDataHora.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/TeclaEspaco.h"
#include "fiscal/nfe/modelo/DadosNFe.h"
#include "fiscal/nfe/janelas/Form_NumeroSerie.h"
#include "fiscal/nfe/registro/NFe.h"
#include "platform/ui/Masks.h"
#include "platform/ui/ErrorGuard.h"
#include "reports/Consulta.h"
#include "platform/text/Inteiro.h"

namespace qv::nfe {

using qv::core::Variant;
using qv::core::gui::API;
using qv::data::Currency;
using enum qv::core::TMensagem;

namespace {

// Ties the wait screen to a scope, so a return or an exception also takes it down. Code that must
// show a window of its own meanwhile calls TelaEspera(false) early, and the destructor then
// repeats that call.
struct Espera {
  explicit Espera(const char* texto) { API::TelaEspera(true, texto); }
  ~Espera() { API::TelaEspera(false); }
};

}  // namespace

TForm_Input_Ajuste_NFCe::TForm_Input_Ajuste_NFCe(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form_Input_Ajuste_NFCe"));
  setWindowTitle(QStringLiteral("NFC-e Para NF-e de Ajuste"));
  setModal(true);
  auto* v = new QVBoxLayout(this);
  auto* acoes = new QHBoxLayout;
  // The handler is moved into the connection, so it outlives this constructor, and runs inside
  // guarded so that exceptions it throws are dealt with there.
  auto botao = [&](const char* nome, const char* texto, std::function<void()> f) {
    auto* b = new QPushButton(QString::fromUtf8(texto));
    b->setObjectName(QString::fromLatin1(nome));
    connect(b, &QPushButton::clicked, this, [f = std::move(f)] { qv::ui::guarded(f); });
    acoes->addWidget(b);
  };
  acoes->addWidget(new QLabel(QStringLiteral("Ações")));
  botao("btnInserirNFe", "&Inserir NF-e", [this] { btnInserirNFeClick(); });
  botao("btnCancelar", "&Cancelar", [this] { btnCancelarClick(); });
  acoes->addSpacing(16);
  botao("btnMarcarTodos", "Marcar Todos", [this] { MarcarTodos(true); });
  botao("btnDesmarcarTodos", "Desmarcar Todos", [this] { MarcarTodos(false); });
  acoes->addStretch();
  v->addLayout(acoes);

  auto* dest = new QHBoxLayout;
  dest->addWidget(new QLabel(QStringLiteral("Destinatário")));
  edCodigo_ = new QLineEdit;
  edCodigo_->setObjectName(QStringLiteral("edtCodigoDestinatario"));
  // The pattern accepts empty text on purpose: Qt emits returnPressed only for acceptable input,
  // and Enter on an empty box is how the recipient is cleared.
  edCodigo_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
  edCodigo_->setMaximumWidth(110);
  auto* busca = new QToolButton;
  busca->setObjectName(QStringLiteral("btnPesquisaDestinatario"));
  busca->setText(QStringLiteral("..."));
  edNome_ = new QLineEdit;
  edNome_->setObjectName(QStringLiteral("edtNomeDestinatario"));
  edNome_->setReadOnly(true);
  dest->addWidget(edCodigo_);
  dest->addWidget(busca);
  dest->addWidget(edNome_, 1);
  v->addLayout(dest);
  connect(edCodigo_, &QLineEdit::returnPressed, this, [this] { qv::ui::guarded([this] { PesquisaDestinatario(true); }); });
  connect(busca, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { PesquisaDestinatario(false); }); });

  auto* painel = new QGroupBox(QStringLiteral("Pesquisar NFC-e"));
  painel->setObjectName(QStringLiteral("gbPesquisar"));
  auto* g = new QGridLayout(painel);
  chkDestinatario_ = new QCheckBox(QStringLiteral("Filtrar Somente do Destinatário"));
  chkDestinatario_->setObjectName(QStringLiteral("chkSomenteDestinatario"));
  chkConsumidor_ = new QCheckBox(QStringLiteral("Filtrar Somente de Consum. Final"));
  chkConsumidor_->setObjectName(QStringLiteral("chkSomenteConsumidorFinal"));
  // The two filters exclude each other, but both may be off. Unticking the other box fires its
  // handler with false, which does nothing, so the pair cannot loop.
  connect(chkDestinatario_, &QCheckBox::toggled, this, [this](bool m) {
    if (m) chkConsumidor_->setChecked(false);
  });
  connect(chkConsumidor_, &QCheckBox::toggled, this, [this](bool m) {
    if (m) chkDestinatario_->setChecked(false);
  });
  g->addWidget(chkDestinatario_, 0, 0);
  g->addWidget(chkConsumidor_, 1, 0);
  auto* periodo = new QGroupBox(QStringLiteral("Período NFC-e"));
  auto* p = new QHBoxLayout(periodo);
  dtInicio_ = new qv::core::gui::DateEdit;
  dtInicio_->setObjectName(QStringLiteral("dtInicio"));
  dtFim_ = new qv::core::gui::DateEdit;
  dtFim_->setObjectName(QStringLiteral("dtFim"));
  for (auto [d, r] : {std::pair{dtInicio_, "Início"}, std::pair{dtFim_, "Fim"}}) {
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    p->addWidget(new QLabel(QString::fromUtf8(r)));
    p->addWidget(d);
  }
  g->addWidget(periodo, 0, 1, 2, 1);
  auto* pesquisar = new QPushButton(QStringLiteral("Pesquisar"));
  pesquisar->setObjectName(QStringLiteral("btnPesquisar"));
  connect(pesquisar, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { Pesquisar(); }); });
  g->addWidget(pesquisar, 0, 2, 2, 1);
  auto* totais = new QGroupBox(QStringLiteral("Totalizadores NFC-e"));
  auto* t = new QGridLayout(totais);
  lblTotal_ = new QLabel;
  lblTotal_->setObjectName(QStringLiteral("lblTotalNFCe"));
  lblSelecionado_ = new QLabel;
  lblSelecionado_->setObjectName(QStringLiteral("lblTotalSelecionado"));
  t->addWidget(new QLabel(QStringLiteral("Total NFC-es")), 0, 0);
  t->addWidget(lblTotal_, 0, 1);
  t->addWidget(new QLabel(QStringLiteral("Total Selecionado")), 1, 0);
  t->addWidget(lblSelecionado_, 1, 1);
  g->addWidget(totais, 0, 3, 2, 1);
  g->setColumnStretch(4, 1);
  v->addWidget(painel);

  // CODIGO and CODDESTINATARIO are held in the rows but left out of the grid's columns below.
  // CODIGO is what CalculaTotais uses to find its row again and what identifies each receipt on
  // insertion.
  qv::core::gui::DefineGrade(cdsNFCe, {{"MARCADO", qv::core::ftBoolean, 0, "Sel."},
                                       {"CODIGO", qv::core::ftInteger, 0, "Código", false},
                                       {"NUMERO", qv::core::ftInteger, 0, "Nº NFC-e"},
                                       {"SERIENOTA", qv::core::ftInteger, 0, "Série"},
                                       {"DATAHORAEMISSAO", qv::core::ftDateTime, 0, "Emissão"},
                                       {"CHAVEACESSO", qv::core::ftString, 44, "Chave"},
                                       {"TOTALNOTA", qv::core::ftCurrency, 0, "Total NFC-e"},
                                       {"CODDESTINATARIO", qv::core::ftInteger, 0, "Destinatário", false}});
  cdsNFCe.FieldByName("TOTALNOTA").Currency = true;
  grade_ = qv::core::gui::GradeLeitura("grNFCe", cdsNFCe, modelo_,
                                       {"MARCADO", "NUMERO", "SERIENOTA", "DATAHORAEMISSAO", "CHAVEACESSO", "TOTALNOTA"});
  grade_->installEventFilter(new qv::core::gui::TeclaEspaco(this, [this] { MarcaLinha(); }));
  v->addWidget(grade_, 1);
  resize(980, 560);
}

// Members are destroyed before the QDialog base deletes its child widgets, so the model is
// detached first; otherwise the grid could still reach a data set that is gone.
TForm_Input_Ajuste_NFCe::~TForm_Input_Ajuste_NFCe() {
  if (modelo_) modelo_->Desliga();
}

// Showing the dialog starts it afresh, with no rows or recipient and a period from 15 days ago to
// today: shown on 20 March, it begins on 5 March. A period set before showing is therefore
// overwritten.
void TForm_Input_Ajuste_NFCe::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  cdsNFCe.EmptyDataSet();
  chkDestinatario_->setChecked(true);
  chkConsumidor_->setChecked(false);
  LimpaDestinatario();
  SetPeriodo(QDate::currentDate().addDays(-15), QDate::currentDate());
  CalculaTotais();
}

void TForm_Input_Ajuste_NFCe::SetPeriodo(const QDate& inicio, const QDate& fim) {
  dtInicio_->setDate(inicio);
  dtFim_->setDate(fim);
}
QString TForm_Input_Ajuste_NFCe::TotalNFCe() const { return lblTotal_->text(); }
QString TForm_Input_Ajuste_NFCe::TotalSelecionado() const { return lblSelecionado_->text(); }

void TForm_Input_Ajuste_NFCe::LimpaDestinatario() {
  destinatario_ = 0;
  edCodigo_->clear();
  edNome_->clear();
}

// Enter in the code box looks the typed code up, and the button opens the search window. The user
// types CODIGOEXTERNO, but destinatario_ keeps CODIGO: typing 12 may find a person whose CODIGO is
// 907, and 907 is what the receipts are filtered by. Both ways are limited to persons with CLIENTE
// equal to S.
void TForm_Input_Ajuste_NFCe::PesquisaDestinatario(bool porCodigo) {
  const std::string codigo = edCodigo_->text().trimmed().toStdString();
  if (porCodigo && codigo.empty()) return LimpaDestinatario();
  Espera espera("Pesquisando Destinatário");
  auto pessoa = qv::core::TRegistroClasses::CriaOuGenerica("TPessoa");
  pessoa->SetFiltro("CLIENTE", qv::core::tcIgual, Variant("S"), {}, true);
  std::shared_ptr<qv::core::TClasseBase> achada;
  if (porCodigo) {
    pessoa->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual,
                      Variant(qv::text::InteiroCampo<std::int64_t>(codigo, "Código do destinatário")));
    auto lidas = pessoa->BDToList();
    if (lidas.empty()) {
      edCodigo_->setFocus();
      // The old recipient is dropped before the error is raised, so a failed lookup cannot leave
      // the previous one in force.
      LimpaDestinatario();
      throw qv::core::AppError("Atenção", "Destinatário não encontrado");
    }
    achada = std::move(lidas.front());
  } else {
    // The wait screen comes down before the search window opens. Closing that window without a
    // choice keeps the previous recipient.
    API::TelaEspera(false);
    achada = qv::core::gui::TPesquisa::PesquisaClasse(std::move(pessoa));
    if (!achada) return;
  }
  const std::int64_t chave = achada->GetCampo("CODIGO").TryInt64().value_or(0);
  if (chave <= 0) return;
  destinatario_ = chave;
  edCodigo_->setText(QString::fromStdString(achada->GetCampo("CODIGOEXTERNO").AsString()));
  edNome_->setText(QString::fromStdString(achada->GetCampo("NOME").AsString()));
}

void TForm_Input_Ajuste_NFCe::Pesquisar() {
  if (destinatario_ <= 0) {
    API::Mensagem("Selecione um destinatário para então pesquisar as NFC-es", TmAdvertencia);
    return;
  }
  // Runs on every way out after this point, exceptions included, so the totals match whatever rows
  // are left. First comes after CalculaTotais because that method puts the cursor back on the row
  // it started from.
  struct Fim {
    TForm_Input_Ajuste_NFCe& d;
    ~Fim() {
      API::TelaEspera(false);
      d.CalculaTotais();
      d.cdsNFCe.First();
      if (!d.cdsNFCe.IsEmpty()) d.grade_->setFocus();
    }
  } fim{*this};
  API::TelaEspera(true, "Pesquisando NFC-e.");
  qv::core::TClasseBase cupons("TNFCe");
  // Empty means no filter by recipient, while 0 is a real filter value, used for receipts without
  // an identified recipient. That is why this is an optional and not a plain number.
  std::optional<std::int64_t> pessoa;
  if (chkDestinatario_->isChecked()) pessoa = destinatario_;
  else if (chkConsumidor_->isChecked()) pessoa = 0;
  if (pessoa) {
    cupons.SetFiltro("CODDESTINATARIO", qv::core::tcIgual, Variant(*pessoa));
    std::vector<Variant> chaves;
    std::string n;
    // Picks the runs of digits out of the returned text as receipt codes to leave out. The added
    // space closes the last run: 12,345 gives 12 and then 345, which would be lost without it.
    for (char c : qv::reports::TConsulta().GetNFeNFCe(*pessoa) + " ") {
      if (c >= '0' && c <= '9') n += c;
      else if (!n.empty())
        chaves.push_back(Variant(qv::text::InteiroCampo<std::int64_t>(n, "NF-e"))), n.clear();
    }
    if (!chaves.empty())
      cupons.SetFiltroLista("CODIGO", qv::core::tcNotIn, qv::core::TFiltro::GeraArrayFiltro(chaves, qv::core::ftInteger));
  }
  cupons.SetFiltro("STATUS", qv::core::tcIgual, Variant("A"));
  // Emission is a moment: the period runs from its first day's midnight to the midnight after its
  // last day, so every receipt of the last day is in it.
  const QDate i = dtInicio_->date(), f = dtFim_->date();
  cupons.SetFiltro("DATAHORAEMISSAO", qv::core::tcMaiorIgualQue,
                   Variant(qv::data::DateTime(qv::data::Date(i.year(), i.month(), i.day()), {})));
  // For a period ending on 31/03 the limit is 01/04 at midnight, itself excluded.
  cupons.SetFiltro("DATAHORAEMISSAO", qv::core::tcMenorQue,
                   Variant(qv::data::DateTime(qv::data::Date(f.year(), f.month(), f.day()).AddDias(1), {})));
  // Emptied only once the filters are built, so an error while building them leaves the earlier
  // rows in place.
  cdsNFCe.EmptyDataSet();
  for (const auto& c : cupons.BDToList()) {
    cdsNFCe.Append();
    cdsNFCe.FieldByName("MARCADO").SetValue(Variant(false));
    for (const char* campo : {"CODIGO", "NUMERO", "SERIENOTA", "DATAHORAEMISSAO", "CHAVEACESSO", "CODDESTINATARIO"})
      cdsNFCe.FieldByName(campo).SetValue(c->GetCampo(campo));
    cdsNFCe.FieldByName("TOTALNOTA").SetValue(Variant(c->GetCampo("TOTALNOTA").AsCurrency()));
    cdsNFCe.Post();
  }
}

// Sums by walking the whole data set, then returns to the starting row by its CODIGO, so callers
// keep their position. With no rows both totals show zero.
void TForm_Input_Ajuste_NFCe::CalculaTotais() {
  Currency total, marcado;
  if (cdsNFCe.Active() && !cdsNFCe.IsEmpty()) {
    const Variant atual = cdsNFCe.FieldByName("CODIGO").Value();
    for (cdsNFCe.First(); !cdsNFCe.Eof(); cdsNFCe.Next()) {
      total += cdsNFCe.FieldByName("TOTALNOTA").AsCurrency();
      if (cdsNFCe.FieldByName("MARCADO").AsBoolean()) marcado += cdsNFCe.FieldByName("TOTALNOTA").AsCurrency();
    }
    cdsNFCe.Locate("CODIGO", {atual});
  }
  lblTotal_->setText(qv::ui::formatCurrency(total.ToDouble()));
  lblSelecionado_->setText(qv::ui::formatCurrency(marcado.ToDouble()));
}

// Toggles the current row, then steps down, so repeated presses of the space bar mark consecutive
// receipts. Next must follow CalculaTotais, which comes back to the toggled row.
void TForm_Input_Ajuste_NFCe::MarcaLinha() {
  if (!cdsNFCe.Active() || cdsNFCe.IsEmpty()) return;
  cdsNFCe.Edit();
  cdsNFCe.FieldByName("MARCADO").SetValue(Variant(!cdsNFCe.FieldByName("MARCADO").AsBoolean()));
  cdsNFCe.Post();
  CalculaTotais();
  cdsNFCe.Next();
}

// With no rows, only a request to mark warns the user; unmarking simply returns.
void TForm_Input_Ajuste_NFCe::MarcarTodos(bool marca) {
  if (cdsNFCe.IsEmpty()) {
    if (marca) API::Mensagem("Nenhum registro encontrado!", TmAdvertencia);
    return;
  }
  {
    Espera espera(marca ? "Marcando registros." : "Desmarcando registros.");
    for (cdsNFCe.First(); !cdsNFCe.Eof(); cdsNFCe.Next()) {
      cdsNFCe.Edit();
      cdsNFCe.FieldByName("MARCADO").SetValue(Variant(marca));
      cdsNFCe.Post();
    }
  }
  CalculaTotais();
  grade_->setFocus();
}

void TForm_Input_Ajuste_NFCe::btnInserirNFeClick() {
  if (destinatario_ <= 0) {
    API::Mensagem("Informe o destinatário para a inclusão da NF-e!", TmAdvertencia);
    return;
  }
  // Cleared on each attempt, so a retry after a failure does not add the same receipts twice.
  ListaNFCeInclusaoNFe.clear();
  for (cdsNFCe.First(); !cdsNFCe.Eof(); cdsNFCe.Next()) {
    if (!cdsNFCe.FieldByName("MARCADO").AsBoolean()) continue;
    auto c = qv::core::TRegistroClasses::CriaOuGenerica("TNFCe");
    for (const char* campo : {"CODIGO", "SERIENOTA", "NUMERO", "DATAHORAEMISSAO", "CHAVEACESSO"})
      c->SetCampo(campo, cdsNFCe.FieldByName(campo).Value());
    c->SetCampo("TOTALNOTA", Variant(cdsNFCe.FieldByName("TOTALNOTA").AsCurrency()));
    // The chosen recipient, also for receipts of unidentified consumers.
    c->SetCampo("CODDESTINATARIO", Variant(destinatario_));
    ListaNFCeInclusaoNFe.push_back(std::move(c));
  }
  if (ListaNFCeInclusaoNFe.empty()) {
    API::Mensagem("Nenhum registro selecionado para a inclusão da NF-e!", TmAdvertencia);
    return;
  }
  bool gravada = false;
  {
    Espera espera("Gerando NF-e de ajuste de NFC-e, aguarde...");
    TNFe nota;
    // The callback asks the user for the initial numbering of the series, so it lowers the wait
    // screen first to leave that window usable.
    gravada = nota.NFeAjusteNFCe(ListaNFCeInclusaoNFe, [this](int serie, int) {
      API::TelaEspera(false);
      return NumeracaoInicialNFe(this, serie);
    });
  }
  // Reached after the block has ended the wait screen. If the note was not saved, the dialog stays
  // open with its marks for another attempt.
  if (gravada) accept();
}

void TForm_Input_Ajuste_NFCe::btnCancelarClick() {
  if (API::Mensagem("Deseja realmente cancelar a operação?", TmConfirma)) reject();
}

}  // namespace qv::nfe
