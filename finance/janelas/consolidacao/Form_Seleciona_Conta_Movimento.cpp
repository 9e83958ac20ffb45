/*
 * Two modal dialogs that settle a statement line against the account movements. The first lists
 * the candidate movements carried by the TConsolidationMovement it is given and hands the chosen
 * code to a callback. The second builds a new TContaMovimento from the statement line: date, type,
 * value and account come from the line and are locked, while the user supplies the cost centre and
 * chart entry and may change the description and notes. Its constructor loads the data before
 * building the widgets, Confirma checks and inserts, and ShowForm passes the stored movement on.
 * Callers enter through the static ShowForm of each class; the second class is also registered to
 * be opened by name.
 */
#include "finance/janelas/consolidacao/Form_Seleciona_Conta_Movimento.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "core/base/Erros.h"
#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/RegistroJanelas.h"
#include "finance/Conta.h"
#include "finance/ContaMovimento.h"
#include "finance/janelas/Form_Pesquisa_PlanoConta.h"
#include "finance/janelas/Recebiveis.h"
#include "finance/janelas/consolidacao/PaginasConsolidacao.h"
#include "finance/janelas/consolidacao/RecursosConsolidacao.h"
#include "platform/ui/Masks.h"
#include "platform/ui/ErrorGuard.h"
#include "reports/Consulta.h"

namespace qv::finance {

using qv::core::TMensagem;
using qv::core::gui::API;
using qv::data::Currency;
using qv::data::Date;



// ---------------------------------------------------------------- the candidates

TSelecionaContaMovimento::TSelecionaContaMovimento(const TConsolidationMovement& pConsolidation,
                                                   std::function<void(std::int64_t)> onSelect, QWidget* parent)
    : QDialog(parent), FonSelect(std::move(onSelect)) {
  setObjectName(QStringLiteral("Form_Seleciona_Conta_Movimento"));
  setWindowTitle(QStringLiteral("Seleção de movimento de conta"));
  resize(860, 420);
  auto* raiz = new QVBoxLayout(this);
  raiz->addWidget(TituloPagina(QStringLiteral("Selecione o movimento de conta"), this, 1.25));
  grade = new QTableWidget(0, 7, this);
  grade->setObjectName(QStringLiteral("grPesquisa"));
  grade->setHorizontalHeaderLabels({QStringLiteral("Data"), QStringLiteral("Descrição"),
                                    QStringLiteral("Centro de Custo"), QStringLiteral("Cód. Plano"),
                                    QStringLiteral("Plano de Conta"), QStringLiteral("Tipo"), QStringLiteral("Valor")});
  // With editing off, a double click on a cell is free to mean "choose this row", which is how it
  // is connected below.
  grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  grade->setSelectionMode(QAbstractItemView::SingleSelection);
  grade->verticalHeader()->hide();
  grade->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  raiz->addWidget(grade, 1);
  // By date, then by code; a date the server wrote in no known form goes last.
  std::vector<const TSystemMovement*> candidatos;
  // The pointers refer to elements of pConsolidation and are used only inside this constructor.
  // The grid keeps copies of the texts and the code, so nothing here depends on that object
  // afterwards.
  for (const auto& m : pConsolidation.movement) candidatos.push_back(&m);
  // The sort key is the pair (date serial, code). Two movements of the same day with codes 7 and 3
  // come out as 3, 7; a date that fails to parse gets INT32_MAX as its serial and so falls behind
  // the parsed ones, again ordered by code.
  auto chave = [](const TSystemMovement* m) {
    const auto d = Date::Parse(m->date);
    return std::make_pair(d ? d->Serial() : INT32_MAX, m->id);
  };
  std::stable_sort(candidatos.begin(), candidatos.end(),
                   [&](const auto* a, const auto* b) { return chave(a) < chave(b); });
  grade->setRowCount(static_cast<int>(candidatos.size()));
  for (int i = 0; i < grade->rowCount(); ++i) {
    const auto& m = *candidatos[static_cast<std::size_t>(i)];
    // The order here must match the header labels set above, and the tests on columns 0 and 5
    // below depend on it as well. Moving a column means changing all three places.
    const QString textos[7] = {QString::fromStdString(m.date),           QString::fromStdString(m.description),
                               QString::fromStdString(m.costCenterName), QString::fromStdString(m.accountPlanName),
                               QString::fromStdString(m.accountPlanDesc), QString::fromStdString(m.type),
                               Reais(m.value)};
    for (int c = 0; c < 7; ++c) {
      auto* item = new QTableWidgetItem(textos[c]);
      // Only the first column carries the movement's code, whichever cell is clicked; Seleciona
      // reads it back from column 0.
      if (c == 0) item->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(m.id));
      // The comparison is with the exact text "Débito": that type is red and any other text, an
      // empty one included, is green.
      if (c == 5) item->setForeground(m.type == "Débito" ? QColor(255, 0, 0) : QColor(0, 128, 0));
      grade->setItem(i, c, item);
    }
  }
  // Preselecting the first row lets the button work at once. With an empty list no row is current
  // and Seleciona does nothing.
  if (grade->rowCount() > 0) grade->selectRow(0);
  auto* rodape = new QHBoxLayout;
  rodape->addStretch();
  auto* btnSelecionar = BotaoImagem("btnSelecionar", QStringLiteral("select"), QStringLiteral("Selecionar"), this);
  rodape->addWidget(btnSelecionar);
  raiz->addLayout(rodape);
  connect(btnSelecionar, &QAbstractButton::clicked, this, [this] { Seleciona(); });
  connect(grade, &QTableWidget::cellDoubleClicked, this, [this] { Seleciona(); });
}

// Without a current row it returns and leaves the window open. Otherwise the code is read first,
// accept() hides the dialog, and only then does the callback run, so a window opened by the
// callback does not appear over this one.
void TSelecionaContaMovimento::Seleciona() {
  const int linha = grade->currentRow();
  if (linha < 0) return;
  const std::int64_t codigo = grade->item(linha, 0)->data(Qt::UserRole).toLongLong();
  accept();
  if (FonSelect) FonSelect(codigo);
}

// Blocks until the dialog is closed. The callback runs from Seleciona, still inside exec(), so it
// has finished by the time this returns; closing the window without choosing never calls it.
void TSelecionaContaMovimento::ShowForm(const TConsolidationMovement& pConsolidation,
                                        const std::function<void(std::int64_t)>& onSelect) {
  TSelecionaContaMovimento j(pConsolidation, onSelect);
  j.exec();
}

// ---------------------------------------------------------------- the new movement

TAdicionaContaMovimento::TAdicionaContaMovimento(const TConsolidationMovement& pConsolidation, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("Form_Adiciona_Conta"));
  setWindowTitle(QStringLiteral("Adicionar Conta Movimento"));
  resize(620, 480);
  {
    // The inner block limits the life of espera to the loading of data; it is destroyed before the
    // widgets are built.
    qv::ui::EsperaAberta espera("Carregando Dados...");
    qv::core::forms::TForm_heranca_cadastro_Ribbon::ComboGrid("TCentroCusto", cdsComboCentroCusto, {}, "");
    ListaVaziaSeFechada(cdsComboCentroCusto);
    const TOfxMovement& o = pConsolidation.ofx;
    // Only the exact text "Crédito" gives "C". Every other type, including the empty one of a
    // default statement line, becomes "D".
    tipo_ = o.type == "Crédito" ? "C" : "D";
    data_ = o.date;
    valor_ = o.value;
    reports::TConsulta consulta;
    // When the search finds no account the dataset is closed, and the Active() test further down
    // then leaves the account combo empty. Confirma refuses to store in that state.
    if (!consulta.PesquisaCodigoConta(o.accountId, o.bankId, cdsPesquisa)) cdsPesquisa.Close();
  }
  const TOfxMovement& o = pConsolidation.ofx;
  auto* raiz = new QVBoxLayout(this);
  raiz->addWidget(TituloPagina(QStringLiteral("Adicionar movimento de conta"), this, 1.25));
  auto* form = new QFormLayout;
  auto somenteLeitura = [this](const QString& texto, const char* nome) {
    auto* e = new QLineEdit(texto, this);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    return e;
  };
  form->addRow(QStringLiteral("Código"), somenteLeitura(QString(), "edtCodigo"));
  form->addRow(QStringLiteral("Data"), somenteLeitura(QString::fromStdString(o.date), "edtData"));
  auto* tipos = new QHBoxLayout;
  auto* entrada = new QRadioButton(QStringLiteral("Entrada"), this);
  auto* saida = new QRadioButton(QStringLiteral("Saída"), this);
  // The buttons only display tipo_. They are disabled and never read back, so the stored type is
  // the one derived from the statement line.
  entrada->setChecked(tipo_ == "C");
  saida->setChecked(tipo_ == "D");
  entrada->setEnabled(false);
  saida->setEnabled(false);
  tipos->addWidget(entrada);
  tipos->addWidget(saida);
  tipos->addStretch();
  form->addRow(QStringLiteral("Tipo"), tipos);
  // The statement's text goes through DescricaoGravavel before it is shown, and Confirma applies
  // it again because the user may have edited the field since.
  edtDescricao = new QLineEdit(QString::fromStdString(TContaMovimento::DescricaoGravavel(o.description)), this);
  edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
  edtDescricao->setMaxLength(static_cast<int>(TContaMovimento::kTamanhoDescricao));
  form->addRow(QStringLiteral("Descrição"), edtDescricao);
  form->addRow(QStringLiteral("Valor"), somenteLeitura(Reais(valor_), "edtValor"));
  auto* conta = new QHBoxLayout;
  lcbConta = new QComboBox(this);
  lcbConta->setObjectName(QStringLiteral("lcbConta"));
  // QComboBox makes the first item added to an empty list the current one, so no explicit
  // selection is needed. Each item holds the account code as its data; with no items currentData()
  // converts to 0, which the rest of the class treats as no account.
  if (cdsPesquisa.Active())
    for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next())
      lcbConta->addItem(QString::fromStdString(cdsPesquisa.FieldByName("DESCRICAO").AsString()),
                        QVariant::fromValue<qlonglong>(cdsPesquisa.FieldByName("CODIGO").AsInteger()));
  // The account is the statement's own: the first that matches, or none.
  lcbConta->setEnabled(false);
  conta->addWidget(lcbConta, 1);
  lblSaldo = new QLabel(QStringLiteral("Saldo Atual: R$ 0,00"), this);
  lblSaldo->setObjectName(QStringLiteral("lblSaldo"));
  conta->addWidget(lblSaldo);
  form->addRow(QStringLiteral("Conta"), conta);
  lcbCentroCusto = new QComboBox(this);
  lcbCentroCusto->setObjectName(QStringLiteral("lcbCentroCusto"));
  // The blank entry with code 0 comes first and is therefore current at the start. Confirma
  // rejects 0, so the user has to pick a cost centre deliberately.
  lcbCentroCusto->addItem(QString(), QVariant::fromValue<qlonglong>(0));
  PreencheLista(lcbCentroCusto, cdsComboCentroCusto);
  form->addRow(QStringLiteral("Centro de Custo"), lcbCentroCusto);
  auto* plano = new QHBoxLayout;
  edtCodigoPlano = somenteLeitura(QString(), "edtCodigoPlano");
  edtCodigoPlano->setMaximumWidth(110);
  edtNomePlano = somenteLeitura(QString(), "edtNomePlano");
  auto* btnPesquisaPlanoContas = new QToolButton(this);
  btnPesquisaPlanoContas->setObjectName(QStringLiteral("btnPesquisaPlanoContas"));
  btnPesquisaPlanoContas->setText(QStringLiteral("..."));
  plano->addWidget(edtCodigoPlano);
  plano->addWidget(edtNomePlano, 1);
  plano->addWidget(btnPesquisaPlanoContas);
  form->addRow(QStringLiteral("Plano de Contas"), plano);
  edtObs = new QPlainTextEdit(this);
  edtObs->setObjectName(QStringLiteral("edtObs"));
  form->addRow(QStringLiteral("Observação"), edtObs);
  raiz->addLayout(form, 1);
  auto* rodape = new QHBoxLayout;
  rodape->addStretch();
  auto* btnConfirmar = BotaoImagem("btnConfirmar", QStringLiteral("confirmar"), QStringLiteral("Confirmar"), this);
  rodape->addWidget(btnConfirmar);
  raiz->addLayout(rodape);
  connect(btnPesquisaPlanoContas, &QToolButton::clicked, this,
          [this] { qv::ui::guarded([this] { PesquisaPlanoContas(); }); });
  // The window closes only when Confirma returns true. A refused field, or an exception from the
  // date check or the insert, skips accept() and leaves what was typed on screen.
  connect(btnConfirmar, &QAbstractButton::clicked, this, [this] {
    qv::ui::guarded([this] {
      if (Confirma()) accept();
    });
  });
  // Must come after the combo is filled and lblSaldo exists, since it reads the first and writes
  // the second.
  ExibeSaldo();
}

TAdicionaContaMovimento::~TAdicionaContaMovimento() = default;

// With no account the label is hidden and the balance is not queried, so the initial "R$ 0,00" is
// not shown as if it were a real balance.
void TAdicionaContaMovimento::ExibeSaldo() {
  const std::int64_t conta = lcbConta->currentData().toLongLong();
  lblSaldo->setVisible(conta > 0);
  if (conta <= 0) return;
  const Currency saldo = TConta::GetSaldoConta(conta);
  // Money as the house writes it: "R$ 350,00", two decimals and the thousands' points.
  lblSaldo->setText(QStringLiteral("Saldo Atual: ") + qv::ui::formatCurrency(saldo.ToDouble()));
  // Only a balance above zero is blue; exactly zero is red, like a negative one.
  lblSaldo->setStyleSheet(saldo > 0 ? QStringLiteral("color: rgb(62, 109, 181);") : QStringLiteral("color: red;"));
}

void TAdicionaContaMovimento::PesquisaPlanoContas() {
  if (tipo_ != "C" && tipo_ != "D")
    throw qv::core::AppError("Atenção", "Informe o tipo de operação para selecione o plano de contas");
  // The search takes the direction in other letters: "D" is passed as "S" and "C" as "E", in line
  // with the Saída and Entrada buttons. A result whose code is zero or less is ignored, keeping
  // the entry chosen before.
  TForm_Pesquisa_PlanoConta::ShowForm(tipo_ == "D" ? "S" : "E", [this](const TPesquisaPlanoContas& p) {
    if (p.CodigoPlanoConta > 0) SetPlanoContas(p.CodigoPlanoConta, p.DsCodigoPlanoConta, p.DescricaoPlanoConta);
  });
}

// plano_ is the value that Confirma checks and stores; the two read-only fields merely show it.
// Setting them together here keeps the screen and the stored code in step.
void TAdicionaContaMovimento::SetPlanoContas(std::int64_t codigo, const std::string& codigoPlano,
                                             const std::string& nome) {
  plano_ = codigo;
  edtCodigoPlano->setText(QString::fromStdString(codigoPlano));
  edtNomePlano->setText(QString::fromStdString(nome));
}

// Checks account, chart entry and cost centre in that order, warning about the first one lacking
// and returning false. It returns true only after the insert has gone through; an unreadable
// statement date raises an AppError before anything is written.
bool TAdicionaContaMovimento::Confirma() {
  const std::int64_t conta = lcbConta->currentData().toLongLong();
  const std::int64_t centro = lcbCentroCusto->currentData().toLongLong();
  if (conta <= 0) {
    API::Mensagem("Por favor selecione a Conta", TMensagem::TmAviso);
    return false;
  }
  if (plano_ <= 0) {
    API::Mensagem("Por favor selecione a Plano de conta", TMensagem::TmAviso);
    return false;
  }
  if (centro <= 0) {
    API::Mensagem("Por favor selecione o centro de custo", TMensagem::TmAviso);
    return false;
  }
  const auto data = Date::Parse(data_);
  if (!data) throw qv::core::AppError("'" + data_ + "' não é uma data válida.");
  auto m = std::make_unique<TContaMovimento>();
  m->SetCampo("DESCRICAO", TContaMovimento::DescricaoGravavel(edtDescricao->text().toStdString()));
  m->SetCampo("DATA", *data);
  m->SetCampo("TIPO", tipo_);
  // The value is stored just as the statement line brought it; the direction goes separately in
  // TIPO.
  m->SetCampo("VALOR", valor_);
  m->SetCampo("CODCONTA", conta);
  m->SetCampo("CODCENTROCUSTO", centro);
  m->SetCampo("CODPLANOCONTAS", plano_);
  m->SetCampo("OBS", edtObs->toPlainText().toStdString());
  m->SetCampo("TIPODOCUMENTO", "I");
  m->SetCampo("CODDOCUMENTO", 0);
  m->Insere();
  // Kept only after Insere() returns, so an insert that throws leaves gravado_ untouched and
  // ShowForm has no unsaved movement to hand on.
  gravado_ = std::move(m);
  return true;
}

// The dialog lives on this stack frame and owns the movement, so the reference given to onSelect
// is good only during the call; a caller that needs it later must copy what it wants.
void TAdicionaContaMovimento::ShowForm(const TConsolidationMovement& pConsolidation,
                                       const std::function<void(const TContaMovimento&)>& onSelect) {
  TAdicionaContaMovimento j(pConsolidation);
  // The movement is handed on only once the window is closed: stored, it cannot be stored again.
  if (j.exec() == QDialog::Accepted && j.Gravado() && onSelect) onSelect(*j.Gravado());
}

namespace {

// Opened by its class (the window opener names it) with no statement line, it has no account the
// line matches, so it shows its fields and cannot confirm a movement.
const bool registro_adiciona_conta = [] {
  // Runs during static initialisation; the constant exists only to give the registration a place
  // to happen. The factory returns the dialog without showing it, with dono as its Qt parent and
  // so its owner.
  qv::core::gui::TRegistroJanelas::Registra("TAdicionaContaMovimento", [](QWidget* dono) -> QWidget* {
    return new TAdicionaContaMovimento(TConsolidationMovement{}, dono);
  });
  return true;
}();

}  // namespace

}  // namespace qv::finance
