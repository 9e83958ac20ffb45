/*
 * Takes the payment of a sales document, split over cash and one tab per payment form, and has
 * TRecebimento record it. The widgets hold entries alone: amounts and rows live in recebimento_,
 * the grids show its datasets, and each change ends in Recarrega or CalculaTotalizadores to redraw
 * them. A profile decides the tabs, the totals and the document class. IniciaRecebimento must run
 * before the dialog is used; LeParaRecebimento may precede it, so a caller can join the reading to
 * its own request. Receber checks, records and then lets the dialog accept.
 */
#include "sales/janelas/Form_Recebimento.h"

#include <utility>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "core/gui/EditorDataHora.h"
#include "finance/janelas/Form_EmiteRecibo.h"
#include "reports/Consulta.h"
#include "core/base/Erros.h"
#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/ListasCadastro.h"
#include "core/net/LoteConsulta.h"
#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"

namespace qv::vendas {

using qv::core::gui::API;

namespace {

// Empty or unreadable text counts as zero instead of raising an error, so it is left to the
// receipt's own checks to judge the amount.
Currency Valor(const QLineEdit* e) { return Currency::Parse(e->text().toStdString()).value_or(Currency()); }

QLineEdit* Edit(QWidget* pai, const char* nome) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  return e;
}

QString Reais(Currency c) { return QStringLiteral("R$ ") + QString::fromStdString(c.Formata(2)); }

// The rows of a class's active records into a combo (key as data).
void Ativos(std::string_view classe, qv::data::DataSet& cds) {
  qv::core::forms::TForm_heranca_cadastro_Ribbon::ComboGrid(classe, cds, qv::data::Variant("S"), "ATIVO");
}

}  // namespace

// Fills the datasets without touching a widget, so it can run inside a grouped request;
// MostraContasCentros moves the rows to the boxes afterwards.
void TForm_Recebimento::LeContasCentros() {
  Ativos("TConta", cdsContaDestino_);
  Ativos("TCentroCusto", cdsComboCentroCusto_);
}

// Both boxes follow their lists: an account or cost centre registered while the payment is open can
// be chosen once the user comes back to it.
void TForm_Recebimento::MostraContasCentros() {
  // The two boxes exist just when the profile has the transfer tab. IniciaRecebimento gets here
  // after LeParaRecebimento has found cmbConta_ set.
  qv::core::gui::ListaNaCaixa(cmbConta_, cdsContaDestino_);
  qv::core::gui::ListaNaCaixa(cmbCentro_, cdsComboCentroCusto_);
}

// recebimento_ is built in the initialiser list because the tabs made below bind their grids to
// its datasets.
TForm_Recebimento::TForm_Recebimento(const PerfilRecebimento& perfil, const QString& titulo, QWidget* parent)
    : QDialog(parent), recebimento_(perfil) {
  setWindowTitle(titulo);
  resize(900, 600);
  auto* raiz = new QVBoxLayout(this);

  auto* faixa = new QHBoxLayout;
  auto* operacoes = new qv::ui::RibbonGroup(QStringLiteral("Operações"), this);
  operacoes->setObjectName(QStringLiteral("Operacoes"));
  auto* receber = operacoes->addButton(QStringLiteral("BtnReceber"), QStringLiteral("Receber"));
  auto* cancelar = operacoes->addButton(QStringLiteral("BtnCancelar"), QStringLiteral("Cancelar"));
  faixa->addWidget(operacoes);
  faixa->addStretch(1);
  raiz->addLayout(faixa);
  // A refusal or a failed recording returns false, and the window stays open with what was
  // entered.
  connect(receber, &QToolButton::clicked, this, [this] {
    if (Receber()) accept();
  });
  // reject is virtual, so this ends up in the override below, which asks before discarding
  // changes.
  connect(cancelar, &QToolButton::clicked, this, &QDialog::reject);

  auto* totais = new QHBoxLayout;
  // Adds a caption and an empty value label side by side and returns the label, which
  // CalculaTotalizadores fills later.
  auto rotulo = [&](const char* texto, const char* nome) {
    totais->addWidget(new QLabel(QString::fromUtf8(texto), this));
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(nome));
    l->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt"));
    totais->addWidget(l);
    totais->addSpacing(16);
    return l;
  };
  lblTotal_ = rotulo("Valor Total:", "lblValorTotalEspecie");
  lblRecebido_ = rotulo("Recebido:", "lblValorRecebidoEspecie");
  lblRestante_ = rotulo("Restante:", "lblValorRestanteEspecie");
  totais->addStretch(1);
  raiz->addLayout(totais);

  // The sum of each form beside the cash value.
  auto* porForma = new QHBoxLayout;
  auto soma = [&](const char* texto, const char* nome) {
    porForma->addWidget(new QLabel(QString::fromUtf8(texto), this));
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(nome));
    l->setStyleSheet(QStringLiteral("font-weight: bold"));
    porForma->addWidget(l);
    porForma->addSpacing(12);
    return l;
  };
  lblCartao_ = soma("Cartão:", "lblValorTotalCartao");
  lblCrediario_ = soma("Crediário:", "lblValorTotalCrediario");
  lblCheque_ = soma("Cheque:", "lblValorTotalCheque");
  lblCredito_ = soma("Crédito:", "lblValorTotalCredito");
  // Without this total the pointer stays null, and CalculaTotalizadores tests for that.
  if (perfil.totalPagamentoDigital) lblPagDigital_ = soma("Pag. Digital:", "lblValorTotalPagDigital");
  porForma->addStretch(1);

  auto* dinheiro = new QHBoxLayout;
  edtDinheiro_ = Edit(this, "edtValorDinheiro");
  edtDinheiro_->setMaximumWidth(160);
  dinheiro->addWidget(new QLabel(QStringLiteral("Dinheiro"), this));
  dinheiro->addWidget(edtDinheiro_);
  dinheiro->addSpacing(24);
  dinheiro->addLayout(porForma, 1);
  raiz->addLayout(dinheiro);
  // Runs when the edit is finished, not at each key, so half-typed amounts do not reach the
  // receipt.
  connect(edtDinheiro_, &QLineEdit::editingFinished, this, [this] {
    qv::ui::guarded([this] {
      recebimento_.SetDinheiro(Valor(edtDinheiro_));
      CalculaTotalizadores();
    });
  });

  abas_ = new QTabWidget(this);
  abas_->setObjectName(QStringLiteral("pcFormaPagamento"));
  // Each profile entry adds one tab, in the profile's order. IndiceAba relies on this to turn a
  // payment form into a tab index.
  for (const AbaPagamento aba : perfil.abas) {
    switch (aba) {
      case AbaPagamento::Cartao: abas_->addTab(AbaCartao(), QStringLiteral("Cartão")); break;
      case AbaPagamento::Crediario:
        abas_->addTab(AbaCrediario(),
                      perfil.boletos ? QStringLiteral("Crediário/Boleto Bancário") : QStringLiteral("Crediário"));
        break;
      case AbaPagamento::Cheque: abas_->addTab(AbaCheque(), QStringLiteral("Cheque")); break;
      case AbaPagamento::Credito: abas_->addTab(AbaCredito(), QStringLiteral("Crédito")); break;
      case AbaPagamento::Carteira: abas_->addTab(AbaCarteiras(), QStringLiteral("Carteiras Digitais")); break;
      case AbaPagamento::Transferencia:
        abas_->addTab(AbaTransferencia(), QStringLiteral("Transferência Banc. / Pag em PIX"));
        break;
    }
  }
  raiz->addWidget(abas_, 1);
}

// The grids let go of their models, and the models of their datasets, before either goes.
// The cash edit's focus-out when the dialog hides would write into a receipt already gone.
TForm_Recebimento::~TForm_Recebimento() {
  // The edit and the grids are child widgets, destroyed by the QWidget base after recebimento_ and
  // modelos_ are gone.
  edtDinheiro_->blockSignals(true);
  for (auto* g : grades_) g->setModel(nullptr);
  for (auto& m : modelos_) m->Desliga();
}

// Builds a read-out of one dataset. Each pair gives a field and its caption, and their order is
// the column order. The dataset must already have these fields, since the captions are written
// onto them.
QTableView* TForm_Recebimento::Grade(QWidget* pai, qv::data::DataSet& ds,
                                     std::vector<std::pair<std::string, QString>> colunas) {
  auto* g = new QTableView(pai);
  std::vector<std::string> campos;
  for (const auto& [campo, legenda] : colunas) {
    ds.FieldByName(campo).DisplayLabel = legenda.toStdString();
    campos.push_back(campo);
  }
  // pai owns the view, but the model belongs to modelos_. The view keeps a plain pointer, which
  // stays valid when the unique_ptr is moved into the vector.
  auto modelo = std::make_unique<qv::core::gui::DataSetTableModel>(ds);
  modelo->SetColunas(std::move(campos));
  g->setModel(modelo.get());
  g->horizontalHeader()->setStretchLastSection(true);
  g->verticalHeader()->hide();
  // Being in these two lists is what gets the model refreshed by Recarrega, and both model and
  // view detached in the destructor.
  modelos_.push_back(std::move(modelo));
  grades_.push_back(g);
  return g;
}

// A tab: its entry fields, "Incluir" and "Remover Todos", and the grid of its rows.
#define QV_ABA(nome) \
  auto* aba = new QWidget;            \
  aba->setObjectName(QStringLiteral(nome)); \
  auto* col = new QVBoxLayout(aba);   \
  auto* form = new QFormLayout;       \
  col->addLayout(form);

namespace {
// Adds the button row shared by the tabs. An empty incluir leaves out the Incluir button; depois
// is the refresh to run after a change. ds is kept by pointer in the click handler, so the dataset
// has to outlive the tab's use.
QHBoxLayout* Botoes(QWidget* aba, QVBoxLayout* col, std::function<void()> incluir, qv::data::DataSet* ds,
                    std::function<void()> depois) {
  auto* linha = new QHBoxLayout;
  if (incluir) {
    auto* b = new QPushButton(QStringLiteral("Incluir"), aba);
    // The name is built from the tab's own: "tabCartao" gives "tabCartaoIncluir", and the other
    // button "tabCartaoRemoverTodos".
    b->setObjectName(aba->objectName() + QStringLiteral("Incluir"));
    QObject::connect(b, &QPushButton::clicked, aba, [incluir, depois] {
      // The refresh runs when the inclusion went through; if incluir throws, the guard deals with
      // it and depois is skipped.
      if (qv::ui::guarded(incluir)) depois();
    });
    linha->addWidget(b);
  }
  auto* r = new QPushButton(QStringLiteral("Remover Todos"), aba);
  r->setObjectName(aba->objectName() + QStringLiteral("RemoverTodos"));
  QObject::connect(r, &QPushButton::clicked, aba, [ds, depois] {
    // Clears this payment form alone, without asking; depois then brings the totals back in line.
    ds->EmptyDataSet();
    depois();
  });
  linha->addWidget(r);
  linha->addStretch(1);
  col->addLayout(linha);
  return linha;
}
}  // namespace

// QV_ABA declares aba, col and form, used below without a visible declaration. The tab is created
// without a parent and is taken over by addTab in the constructor.
QWidget* TForm_Recebimento::AbaCartao() {
  QV_ABA("tabCartao")
  edtAdministradora_ = Edit(aba, "edtbtnCodAdministradoraCartao");
  edtParcelasCartao_ = new QSpinBox(aba);
  edtParcelasCartao_->setObjectName(QStringLiteral("edtQuantidadeParcelaCartao"));
  edtParcelasCartao_->setRange(1, 99);
  edtAutorizacao_ = Edit(aba, "edtAutorizacaoCartao");
  edtValorCartao_ = Edit(aba, "edtValorCartao");
  form->addRow(QStringLiteral("Administradora"), edtAdministradora_);
  form->addRow(QStringLiteral("Parcelas"), edtParcelasCartao_);
  form->addRow(QStringLiteral("Autorização"), edtAutorizacao_);
  form->addRow(QStringLiteral("Valor"), edtValorCartao_);
  Botoes(aba, col, [this] {
    // The administrator is typed as a code; toLongLong gives 0 for text that is empty or not a
    // number.
    recebimento_.IncluiCartao(edtAdministradora_->text().toLongLong(), qv::data::Date::Hoje(),
                              edtParcelasCartao_->value(), edtAutorizacao_->text().toStdString(),
                              Valor(edtValorCartao_));
  }, &recebimento_.cdscartao, [this] { Recarrega(); });
  col->addWidget(Grade(aba, recebimento_.cdscartao,
                       {{"NOMEADMINISTRADORA", "Administradora"}, {"DATAMOVIMENTO", "Movimento"}, {"BOMPARA", "Bom Para"},
                        {"PARCELA", "Parcela"}, {"QUANTIDADEPARCELA", "Total Parcela"}, {"VALOR", "Valor"}}));
  return aba;
}

// The values set here are starting points: choosing a plan in lcbPrazo_ overwrites amount, number
// of instalments, interval and due date.
QWidget* TForm_Recebimento::AbaCrediario() {
  QV_ABA("tabCrediario")
  edtValorCrediario_ = Edit(aba, "edtValorCrediario");
  edtParcelasCrediario_ = new QSpinBox(aba);
  edtParcelasCrediario_->setObjectName(QStringLiteral("sedtQuantidadeParcelaCrediario"));
  edtParcelasCrediario_->setRange(1, 999);
  edtDiasCrediario_ = new QSpinBox(aba);
  edtDiasCrediario_->setObjectName(QStringLiteral("sedtDiasPagamento"));
  edtDiasCrediario_->setRange(0, 999);
  // Interval and first due date start out in agreement, 30 days and today plus 30.
  edtDiasCrediario_->setValue(30);
  edtVencimento_ = new qv::core::gui::DateEdit(QDate::currentDate().addDays(30), aba);
  edtVencimento_->setObjectName(QStringLiteral("edtVencimentoCrediario"));
  edtVencimento_->setCalendarPopup(true);
  edtVencimento_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  cmbTipoCrediario_ = new QComboBox(aba);
  cmbTipoCrediario_->setObjectName(QStringLiteral("rgTipoCrediario"));
  cmbTipoCrediario_->addItems({QStringLiteral("Crediário"), QStringLiteral("Boleto Bancário")});
  // Index 1 is the bank slip. It counts when the profile allows slips; otherwise the box is hidden
  // and Incluir passes 0 whatever is selected.
  cmbTipoCrediario_->setCurrentIndex(1);
  lcbPrazo_ = new QComboBox(aba);
  lcbPrazo_->setObjectName(QStringLiteral("lcbPrazoCrediario"));
  // The signal also fires when the box is changed by code, which is why IniciaRecebimento blocks
  // it while refilling the list.
  connect(lcbPrazo_, &QComboBox::currentIndexChanged, this, [this] {
    qv::ui::guarded([this] { PreencheDadosCrediarioSelecionado(); });
  });
  form->addRow(QStringLiteral("Prazo"), lcbPrazo_);
  if (recebimento_.Perfil().boletos) form->addRow(QStringLiteral("Tipo"), cmbTipoCrediario_);
  else cmbTipoCrediario_->hide();
  form->addRow(QStringLiteral("Valor"), edtValorCrediario_);
  form->addRow(QStringLiteral("Parcelas"), edtParcelasCrediario_);
  form->addRow(QStringLiteral("Intervalo (dias)"), edtDiasCrediario_);
  form->addRow(QStringLiteral("Vencimento"), edtVencimento_);
  Botoes(aba, col, [this] {
    // With no payment plan listed, the inclusion stops here, before any row is added.
    if (lcbPrazo_->count() == 0) throw qv::core::AppError(kSemPrazoCrediario, kOndePrazoCrediario);
    const QDate d = edtVencimento_->date();
    recebimento_.IncluiCrediario(Valor(edtValorCrediario_), edtParcelasCrediario_->value(), edtDiasCrediario_->value(),
                                 qv::data::Date(d.year(), d.month(), d.day()),
                                 recebimento_.Perfil().boletos ? cmbTipoCrediario_->currentIndex() : 0,
                                 qv::data::Date::Hoje());
  }, &recebimento_.cdscrediario, [this] { Recarrega(); });
  col->addWidget(Grade(aba, recebimento_.cdscrediario, {{"NOMECLIENTE", "Cliente"}, {"VENCIMENTO", "Vencimento"}, {"PARCELA", "Parcela"},
                        {"NUMPARCELAS", "Total Parcela"}, {"VALOR", "Valor"}}));
  return aba;
}

// The entry fields are local pointers, captured by value in the Incluir handler. They stay valid
// because fields and button are children of the same tab.
QWidget* TForm_Recebimento::AbaCheque() {
  QV_ABA("tabCheque")
  auto* emissor = Edit(aba, "edtNomeEmissor");
  auto* documento = Edit(aba, "edtCNPJCPFCheque");
  auto* banco = Edit(aba, "edtbtnCodBanco");
  auto* agencia = Edit(aba, "edtAgencia");
  auto* conta = Edit(aba, "edtContaCheque");
  auto* numero = Edit(aba, "edtNumeroCheque");
  auto* bomPara = new qv::core::gui::DateEdit(QDate::currentDate(), aba);
  bomPara->setObjectName(QStringLiteral("edtBomParaCheque"));
  bomPara->setCalendarPopup(true);
  bomPara->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  auto* valor = Edit(aba, "edtValorCheque");
  auto* pessoa = new QComboBox(aba);
  pessoa->setObjectName(QStringLiteral("cmbTipoPessoaCheque"));
  pessoa->addItems({QStringLiteral("Física"), QStringLiteral("Jurídica")});
  auto* terceiros = new QCheckBox(QStringLiteral("Cheque de Terceiros"), aba);
  terceiros->setObjectName(QStringLiteral("chkTerceiros"));
  form->addRow(QStringLiteral("Emissor"), emissor);
  form->addRow(QStringLiteral("Tipo Pessoa"), pessoa);
  form->addRow(QStringLiteral("CPF/CNPJ"), documento);
  form->addRow(QStringLiteral("Banco"), banco);
  form->addRow(QStringLiteral("Agência"), agencia);
  form->addRow(QStringLiteral("Nº Conta"), conta);
  form->addRow(QStringLiteral("Nº Cheque"), numero);
  form->addRow(QStringLiteral("Bom Para"), bomPara);
  form->addRow(QStringLiteral("Valor"), valor);
  form->addRow(QString(), terceiros);
  Botoes(aba, col, [=, this] {
    const QDate d = bomPara->date();
    TRecebimento::Cheque c;
    c.nomeEmissor = emissor->text().toUpper().toStdString();
    c.cnpjCpf = documento->text().toStdString();
    c.codBanco = banco->text().toLongLong();
    c.agencia = agencia->text().toStdString();
    c.conta = conta->text().toStdString();
    c.numero = numero->text().toStdString();
    c.bomPara = qv::data::Date(d.year(), d.month(), d.day());
    c.valor = Valor(valor);
    // Index 1, Jurídica, gives "J"; any other index gives "F".
    c.tipoPessoa = pessoa->currentIndex() == 1 ? "J" : "F";
    c.terceiros = terceiros->isChecked();
    recebimento_.IncluiCheque(c);
  }, &recebimento_.cdscheque, [this] { Recarrega(); });
  col->addWidget(Grade(aba, recebimento_.cdscheque, {{"NOMEEMISSOR", "Emissor"}, {"NUMERO", "Nº Cheque"}, {"BOMPARA", "Bom Para"}, {"VALOR", "Valor"}}));
  return aba;
}

// The amount is the sole entry here; the customer shown in the grid comes from the CLIENTE field
// of cdsCredito.
QWidget* TForm_Recebimento::AbaCredito() {
  QV_ABA("tabCredito")
  edtValorCredito_ = Edit(aba, "edtValorCreditoUsado");
  form->addRow(QStringLiteral("Valor"), edtValorCredito_);
  Botoes(aba, col, [this] { recebimento_.IncluiCredito(Valor(edtValorCredito_)); }, &recebimento_.cdsCredito,
         [this] { Recarrega(); });
  col->addWidget(Grade(aba, recebimento_.cdsCredito, {{"CLIENTE", "Cliente"}, {"VALOR", "Valor"}}));
  return aba;
}

// The combo's index goes to the receipt as the wallet type, 0 for the first item and 1 for the
// second, so the items cannot be reordered on their own.
QWidget* TForm_Recebimento::AbaCarteiras() {
  QV_ABA("tabCarteirasDigitais")
  auto* tipo = new QComboBox(aba);
  tipo->setObjectName(QStringLiteral("rgTipoCarteira"));
  tipo->addItems({QStringLiteral("PicPay"), QStringLiteral("Mercado Pago")});
  auto* autorizacao = Edit(aba, "edtAutorizacaoCarteira");
  auto* valor = Edit(aba, "edtValorCarteira");
  form->addRow(QStringLiteral("Tipo Carteira"), tipo);
  form->addRow(QStringLiteral("Autorização"), autorizacao);
  form->addRow(QStringLiteral("Valor"), valor);
  Botoes(aba, col, [=, this] {
    recebimento_.IncluiCarteira(tipo->currentIndex(), autorizacao->text().toStdString(), Valor(valor));
  }, &recebimento_.cdscarteirasdigitais, [this] { Recarrega(); });
  col->addWidget(Grade(aba, recebimento_.cdscarteirasdigitais, {{"TIPOCARTEIRA", "Tipo Carteira"}, {"DATATRANSACAO", "Data Transação"},
                        {"AUTORIZACAO", "Autorização"}, {"VALOR", "Valor"}}));
  return aba;
}

QWidget* TForm_Recebimento::AbaTransferencia() {
  QV_ABA("tabTransfBancPix")
  cmbTipoTransf_ = new QComboBox(aba);
  cmbTipoTransf_->setObjectName(QStringLiteral("rgTipoTransferencia"));
  cmbTipoTransf_->addItems({QStringLiteral("Transferência Bancária"), QStringLiteral("Pix")});
  // Starts on Pix. This index too is passed on as the type, so the order of the two items carries
  // meaning.
  cmbTipoTransf_->setCurrentIndex(1);
  edtValorTransf_ = Edit(aba, "edtValorTransferencia");
  // Both boxes start empty. LeParaRecebimento takes an empty account box as the sign that the
  // lists have not been read yet.
  cmbConta_ = new QComboBox(aba);
  cmbConta_->setObjectName(QStringLiteral("lcbContaDestino"));
  cmbCentro_ = new QComboBox(aba);
  cmbCentro_->setObjectName(QStringLiteral("lcbCentroCusto"));
  edtPlano_ = Edit(aba, "edtCodPlanoConta");
  form->addRow(QStringLiteral("Tipo"), cmbTipoTransf_);
  form->addRow(QStringLiteral("Valor"), edtValorTransf_);
  form->addRow(QStringLiteral("Conta Destino"), cmbConta_);
  form->addRow(QStringLiteral("Centro de Custo"), cmbCentro_);
  form->addRow(QStringLiteral("Plano de Contas"), edtPlano_);
  Botoes(aba, col, [this] {
    // The boxes hold each row's key as item data; with nothing selected, currentData is invalid
    // and the key becomes 0.
    recebimento_.IncluiTransferencia(cmbTipoTransf_->currentIndex(), Valor(edtValorTransf_),
                                     cmbConta_->currentData().toLongLong(), cmbCentro_->currentData().toLongLong(),
                                     edtPlano_->text().toLongLong());
  }, &recebimento_.cdsTransfBancPix, [this] { Recarrega(); });
  col->addWidget(Grade(aba, recebimento_.cdsTransfBancPix,
                       {{"TIPO", "Tipo"}, {"DATATRANSFERENCIA", "Data Transf."}, {"CODCENTROCUSTO", "Centro de Custo"},
                        {"NOMEPLANOCONTA", "Plano Conta"}, {"VALORTRANSFERENCIA", "Valor Transf."}}));
  return aba;
}

#undef QV_ABA

// Inclusions and removals change the datasets directly, so the models are told to reload and the
// totals are worked out again. All the grids are refreshed, not just the one that changed.
void TForm_Recebimento::Recarrega() {
  for (auto& m : modelos_) m->Recarrega();
  CalculaTotalizadores();
}

// Puts the chosen plan's terms into the entry fields as a proposal; no instalment is added until
// Incluir is pressed.
void TForm_Recebimento::PreencheDadosCrediarioSelecionado() {
  // The index is -1 while nothing is selected, as in an empty list.
  if (lcbPrazo_->currentIndex() < 0) return;
  // The combo index serves as the plan's row number, which holds because IniciaRecebimento adds
  // one item per row of cdsPrazos, in order.
  const auto p = recebimento_.AplicaPrazo(lcbPrazo_->currentIndex(), qv::data::Date::Hoje(), qv::data::Date::Hoje());
  edtVencimento_->setDate(QDate(p.vencimento.Ano(), p.vencimento.Mes(), p.vencimento.Dia()));
  // The range goes before the value, because a spin box clamps to its current range: after a plan
  // limited to 3, setting 8 first would leave 3 even where 10 are allowed.
  edtParcelasCrediario_->setRange(1, p.parcelasPermitidas);
  edtParcelasCrediario_->setValue(p.parcelas);
  edtDiasCrediario_->setValue(p.dias);
  edtValorCrediario_->setText(QString::fromStdString(p.valor.Formata(2)));
}

// Does the reading without showing anything, so it can be part of a larger request. lidoPara_ and
// listasLidas_ tell IniciaRecebimento what was read and what is still to be shown.
void TForm_Recebimento::LeParaRecebimento(std::int64_t codigo) {
  // The box is null when the profile has no transfer tab, and already filled when the dialog has
  // been opened before; in both cases the lists are not read.
  listasLidas_ = cmbConta_ && cmbConta_->count() == 0;
  if (listasLidas_) LeContasCentros();
  recebimento_.LeDocumento(codigo);
  lidoPara_ = codigo;
}

// Prepares the dialog for one document: destination accounts first, then the reading, the optional
// substitution amount, the pre-payments, the plans and lastly the widgets. The order matters,
// since each part uses what the earlier ones loaded.
void TForm_Recebimento::IniciaRecebimento(std::int64_t codigo) {
  const auto empresa = qv::core::EmpresaLogada();
  // Cash lands where the document's own configuration section says.
  auto conta = [](const auto& secao) {
    return ContaRecebimentoDinheiro{secao.codcontarecdinheiro(), secao.codplanocontarecdinheiro(),
                                    secao.codcentrocustorecdinheiro()};
  };
  qv::app::TEmpresaConfiguracao cfg;
  // Any class other than the two named falls into the sales order's section.
  const std::string_view classe = recebimento_.Perfil().classeDocumento;
  if (classe == "TConsignacao") {
    cfg.Ler(empresa, qv::app::tpDocConsignacao);
    recebimento_.contaDinheiro = conta(cfg.Consignacao());
  } else if (classe == "TOrdemServico") {
    cfg.Ler(empresa, qv::app::tpDocOrdemServico);
    recebimento_.contaDinheiro = conta(cfg.OrdemServico());
  } else {
    cfg.Ler(empresa, qv::app::tpDocPEDIDO);
    recebimento_.contaDinheiro = conta(cfg.Pedido());
  }
  // The transfer and Pix destination comes from a section of its own, whatever the document class,
  // hence the second configuration object.
  qv::app::TEmpresaConfiguracao pdv;
  pdv.Ler(empresa, qv::app::tpDocFormaPagamentoMervoPdv);
  const auto& p = pdv.FormaPagamentoMervoPdv();
  recebimento_.destinoPix = {p.codcontatransferenciabancaria(), p.codplanocontamervopdvtransferenciabancaria(),
                             p.codcentrocustomervopdvtransferenciabancaria(),
                             p.codigoplanocontamervopdvtransferenciabancaria(),
                             p.descplanocontamervopdvtransferenciabancaria()};
  // The accounts and cost centres (when not listed yet) and the document in one request, unless the
  // caller's request brought them.
  if (std::exchange(lidoPara_, 0) != codigo) qv::core::EmUmPedido([&] { LeParaRecebimento(codigo); });
  // LeParaRecebimento sets the mark again when it runs just above. Clearing it makes the next
  // opening read afresh, even for the same document.
  lidoPara_ = 0;
  // The boxes are filled once the request is over, whether it was made here or by the caller; the
  // exchange makes sure this happens once per reading.
  if (std::exchange(listasLidas_, false)) MostraContasCentros();
  // Opened first without the substitution amount, because the document has to be loaded before
  // TemST can tell whether there is one. A yes to the question below opens it again with the
  // amount included.
  recebimento_.Abre(codigo, false);
  // Documents without the customer's credit in their record read it apart.
  if (!recebimento_.cdspedido.FindField("CREDITOUSO")) {
    // The wait notice lasts as long as this block, also when the query throws.
    const qv::core::gui::EsperaAberta espera("Buscando Dados de Crédito");
    recebimento_.creditoUsoTotal = qv::reports::TConsulta().PegaCreditoUsoPessoa(
        recebimento_.cdspedido.FieldByName("CODDESTINATARIO").AsInteger());
  }
  if (recebimento_.TemST() &&
      API::Mensagem("Deseja adicionar o valor de substituição no valor do pagamento do pedido?", qv::core::TmConfirma))
    recebimento_.Abre(codigo, true);
  // A pre-payment that cannot be read is shown and left out; the screen opens with the rest.
  if (const auto erros = recebimento_.CarregaPrePagamentos(); !erros.empty())
    API::Mensagem(erros, qv::core::TmErro);
  {
    // clear and the first addItem both change the current index. Unblocked, that would apply a
    // plan while the list is still being filled; the plan is applied once, further down.
    const QSignalBlocker bloqueio(lcbPrazo_);
    lcbPrazo_->clear();
    auto& prazos = recebimento_.cdsPrazos;
    for (prazos.First(); !prazos.Eof(); prazos.Next())
      lcbPrazo_->addItem(QString::fromStdString(prazos.FieldByName("DESCRICAOPRAZO").AsString()));
  }
  abas_->setCurrentIndex(0);
  // The cash field shows what the receipt already holds instead of starting blank, so Receber does
  // not overwrite that amount with zero.
  edtDinheiro_->setText(QString::fromStdString(recebimento_.CalculaTotalizadores().Dinheiro.Formata(2)));
  Recarrega();
  if (lcbPrazo_->count() > 0) PreencheDadosCrediarioSelecionado();
  edtDinheiro_->setFocus();
  // The starting point for reject, taken last so that pre-payments and amounts filled in by the
  // opening itself do not count as the user's changes.
  dinheiroInicial_ = edtDinheiro_->text();
  recebidoInicial_ = recebimento_.CalculaTotalizadores().Recebido;
}

void TForm_Recebimento::reject() {
  // The text catches cash typed but not yet passed to the receipt; the received sum catches rows
  // added or removed on the tabs.
  const bool digitado = edtDinheiro_->text() != dinheiroInicial_ ||
                        recebimento_.CalculaTotalizadores().Recebido != recebidoInicial_;
  // Starts true so that an unchanged dialog closes without a question.
  bool descarta = true;
  if (digitado)
    qv::ui::guarded([&descarta] { descarta = API::Mensagem("Deseja cancelar a operação?", qv::core::TmConfirma); });
  if (descarta) QDialog::reject();
}

// Focus and selection are set again on each showing. With the text selected, the first key typed
// replaces the proposed amount.
void TForm_Recebimento::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  abas_->setCurrentIndex(0);
  edtDinheiro_->setFocus();
  edtDinheiro_->selectAll();
}

// Works the sums out anew from the receipt and writes them to the labels; no total is stored here,
// so calling it again does no harm.
void TForm_Recebimento::CalculaTotalizadores() {
  const auto t = recebimento_.CalculaTotalizadores();
  lblTotal_->setText(Reais(recebimento_.ValorTotal()));
  lblRecebido_->setText(Reais(t.Recebido));
  lblRestante_->setText(Reais(t.Restante));
  auto texto = [](Currency c) { return QString::fromStdString(c.Formata(2)); };
  lblCartao_->setText(texto(t.Cartao));
  lblCrediario_->setText(texto(t.Crediario));
  lblCheque_->setText(texto(t.Cheque));
  lblCredito_->setText(texto(t.Credito));
  // Three forms share this label: 10 by wallet, 20 by transfer and 5 by Pix show as 35. Profiles
  // without the total have no label to fill.
  if (lblPagDigital_) lblPagDigital_->setText(texto(t.CarteiraDigital + t.Transferencia + t.Pix));
}

// Gives the tab's position, or -1 when the profile lacks that form: with tabs for card and cheque
// alone, cheque is 1 and store credit terms are -1.
int TForm_Recebimento::IndiceAba(AbaPagamento aba) const {
  const auto& abas = recebimento_.Perfil().abas;
  const auto it = std::find(abas.begin(), abas.end(), aba);
  return it == abas.end() ? -1 : static_cast<int>(it - abas.begin());
}

// Checks first, then records, then offers the receipt. False leaves the dialog open, and true
// makes the caller accept it.
bool TForm_Recebimento::Receber() {
  // Read again here because clicking a tool button does not normally take the focus, so the edit
  // may not have signalled its end yet.
  recebimento_.SetDinheiro(Valor(edtDinheiro_));
  // Profiles that discard pending rows do so before Recusa, which then judges what is left; the
  // grids and totals must show that reduced set.
  if (recebimento_.Perfil().descartaPendentes) {
    recebimento_.DescartaPendentes();
    Recarrega();
  }
  if (auto r = recebimento_.Recusa()) {
    // The tab at fault is brought to the front before the message, provided the profile has it;
    // setCurrentIndex is not called with -1.
    if (r->aba && IndiceAba(*r->aba) >= 0) abas_->setCurrentIndex(IndiceAba(*r->aba));
    API::Mensagem(r->mensagem, r->aba ? qv::core::TmAviso : qv::core::TmAdvertencia);
    return false;
  }
  // Set on the last line of the guarded block, so any exception on the way leaves it false.
  bool ok = false;
  qv::ui::guarded([&] {
    API::TelaEspera(true, "Gerando Dados Financeiros");
    try {
      recebimento_.GravarRecebimento();
    } catch (...) {
      // The wait screen is taken down before the exception goes on to the guard, so it does not
      // stay up over a failed recording.
      API::TelaEspera(false);
      throw;
    }
    API::TelaEspera(false);
    ok = true;
  });
  if (!ok) return false;
  // From here on the payment is recorded; declining the receipt changes nothing in it, and the
  // method still returns true.
  if (recebimento_.Perfil().classeDocumento == "TConsignacao") {
    const auto recibo = ReciboConsignacao(recebimento_);
    if (recibo && API::Mensagem("Deseja gerar recibo com totais de dinheiro/cartões/Pix?", qv::core::TmConfirma)) {
      // The receipt window has no parent and deletes itself on closing, so it outlives this
      // dialog. show returns at once, and the success message follows while the window is open.
      auto* janela = new qv::finance::TForm_EmiteRecibo;
      janela->setAttribute(Qt::WA_DeleteOnClose);
      janela->setWindowModality(Qt::ApplicationModal);
      janela->SetRecibo(*recibo);
      janela->show();
    }
  }
  API::Mensagem("Faturamento gerado com sucesso.", qv::core::TmAviso);
  return true;
}

// Builds the receipt from the amounts paid in cash, by card, by transfer and by Pix. Cheques,
// customer credit, digital wallets and store credit terms stay out of its value; the last of these
// is printed as the amount still due.
std::optional<qv::finance::TRecibo> ReciboConsignacao(TRecebimento& r) {
  const auto t = r.CalculaTotalizadores();
  const Currency valor = t.Dinheiro + t.Cartao + t.Transferencia + t.Pix;
  // Nothing paid in those forms means no receipt, and Receber then skips the question.
  if (valor <= 0) return std::nullopt;
  const auto& doc = r.cdspedido;
  qv::finance::TRecibo recibo;
  recibo.Valor = valor;
  recibo.NomeCliente = doc.FieldByName("NOMEDESTINATARIO").AsString();
  recibo.Numero = doc.FieldByName("NUMEROCONSIGNACAO").AsInteger();
  // A rental (of clothes or of goods) is a contract; a consignment is none, and its receipt says so.
  const std::string tipo = doc.FieldByName("TIPOCONSIGNACAO").AsString();
  // With 100 in cash, 50 by card and 200 on store credit terms, the receipt is for 150 and names
  // 200 as remaining; for "A" or "L" the text speaks of a rental contract and its agreed date.
  const bool locacao = tipo == "A" || tipo == "L";
  recibo.Descricao = (locacao ? "REFERENTE AO CONTRATO DE LOCAÇÃO Nº: " : "REFERENTE À CONSIGNAÇÃO Nº: ") +
                     doc.FieldByName("NUMEROCONSIGNACAO").AsString() +
                     (locacao ? "\r\rValor Restante a ser pago até a data prevista em contrato: R$ "
                              : "\r\rValor Restante a ser pago: R$ ") +
                     t.Crediario.Formata(2);
  return recibo;
}

// The three dialogs below share all behaviour and differ in profile, title and object name. The
// profile has to be complete when passed, since the base constructor builds the tabs from it.
TForm_Recebimento_Pedido::TForm_Recebimento_Pedido(QWidget* parent)
    : TForm_Recebimento(PerfilPedido(), QStringLiteral("Recebimento Pedido"), parent) {
  setObjectName(QStringLiteral("Form_Recebimento_Pedido"));
}

TForm_Recebimento_Consignacao::TForm_Recebimento_Consignacao(QWidget* parent)
    : TForm_Recebimento(PerfilConsignacao(), QStringLiteral("Recebimento Consignação"), parent) {
  setObjectName(QStringLiteral("Form_Recebimento_Consignacao"));
}

TForm_Recebimento_OrdemServico::TForm_Recebimento_OrdemServico(QWidget* parent)
    : TForm_Recebimento(PerfilOrdemServico(), QStringLiteral("Recebimento Ordem Serviço"), parent) {
  setObjectName(QStringLiteral("Form_Recebimento_OrdemServico"));
}

}  // namespace qv::vendas
