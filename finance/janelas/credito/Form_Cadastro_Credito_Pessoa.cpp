/*
 * Lists, creates and cancels the credits entered by hand for clients, on top of the generic
 * register window. The constructor builds the result grid, the filter row and the data page, whose
 * editors write to cdsDados. A search passes through AntesDePesquisar, which turns the filter row
 * into conditions. A new credit gets its defaults in Inserindo, and Incluir then adds the account,
 * cost centre and chart entry picked in the combos, saves, and offers a receipt. Excluir cancels
 * the selected credit and searches again.
 */
#include "finance/janelas/credito/Form_Cadastro_Credito_Pessoa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QToolButton>

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/GatewaySQL.h"
#include "core/gui/ListasCadastro.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/Pesquisa.h"
#include "core/net/Sessao.h"
#include "finance/Recibo.h"
#include "finance/janelas/Form_EmiteRecibo.h"
#include "finance/janelas/Recebiveis.h"
#include "finance/receber/PessoaCredito.h"
#include "platform/ui/ErrorGuard.h"

namespace qv::finance {

using qv::core::AppError;
using qv::core::Variant;
using qv::core::gui::API;
using enum qv::core::TMensagem;
using qv::data::Date;

namespace {

// Sets a field if the dataset has it and skips it silently otherwise. A default Variant clears the
// field, which is how a client is removed.
void PoeCredito(qv::data::DataSet& cds, const char* campo, const Variant& v) {
  if (auto* f = cds.FindField(campo)) f->SetValue(v);
}

// The client of that code, or the look-up's pick when none has it; nothing when none was chosen.
std::unique_ptr<qv::core::TClasseBase> ClienteDoCodigo(const QString& codigo) {
  auto cliente = std::make_unique<qv::core::TClasseBase>("TPessoa");
  cliente->SetFiltro("CLIENTE", qv::core::tcIgual, Variant("S"));
  // A typed code is tried first, among clients only. A blank code, or one that no client has,
  // falls through to the look-up window, which carries the same client filter.
  if (!codigo.trimmed().isEmpty()) {
    auto porCodigo = std::make_unique<qv::core::TClasseBase>("TPessoa");
    porCodigo->SetFiltro("CLIENTE", qv::core::tcIgual, Variant("S"));
    porCodigo->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual,
                         Variant(static_cast<std::int64_t>(codigo.trimmed().toLongLong())));
    if (porCodigo->Read()) return porCodigo;
  }
  return qv::core::gui::TPesquisa::PesquisaClasse(std::move(cliente));
}

}  // namespace

TForm_Cadastro_Credito_Pessoa::TForm_Cadastro_Credito_Pessoa(QWidget* parent) : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QStringLiteral("Form_Cadastro_Credito_Pessoa"));
  setWindowTitle(QStringLiteral("Cadastro Crédito Pessoa"));
  // Closing the window destroys it, so a pointer kept elsewhere does not outlive the close.
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TPessoaCredito";
  SetExibePesquisa(true);
  SetOrdenaGridAposPesquisa(false);
  resize(1024, 640);

  cdsPesquisa.AddFieldDef("CODIGO", qv::core::ftInteger, 0);
  cdsPesquisa.AddFieldDef("DATADOCORIGEM", qv::core::ftDate, 0);
  cdsPesquisa.AddFieldDef("CODIGOEXTERNO", qv::core::ftInteger, 0);
  cdsPesquisa.AddFieldDef("NOMEPESSOA", qv::core::ftString, 60);
  cdsPesquisa.AddFieldDef("DESCRICAO", qv::core::ftString, 120);
  cdsPesquisa.AddFieldDef("VALOR", qv::core::ftCurrency, 0);
  // The fields exist only from here on, so their visibility and labels are set after it.
  cdsPesquisa.CreateDataSet();
  // Hidden but needed: CancelaCredito reads the credit to cancel from this column of the current
  // row.
  cdsPesquisa.FieldByName("CODIGO").Visible = false;
  cdsPesquisa.FieldByName("DATADOCORIGEM").DisplayLabel = "Lanç. Crédito";
  cdsPesquisa.FieldByName("CODIGOEXTERNO").DisplayLabel = "Cód Cliente";
  cdsPesquisa.FieldByName("NOMEPESSOA").DisplayLabel = "Nome";
  cdsPesquisa.FieldByName("DESCRICAO").DisplayLabel = "Descrição";
  cdsPesquisa.FieldByName("VALOR").DisplayLabel = "Valor Crédito";
  // Credits are cancelled, never edited.
  if (auto* b = findChild<QToolButton*>(QStringLiteral("BT_EDITAR"))) {
    b->hide();
    b->setEnabled(false);
  }
  // Hiding the button leaves the double click on the grid. With no receiver given, this drops
  // every connection made to that signal so far, so a handler for it would have to be connected
  // after this line.
  Grid()->disconnect(SIGNAL(doubleClicked(QModelIndex)));

  // Filters: launch date (this month by default) and client.
  if (FiltroRapido()) FiltroRapido()->parentWidget()->hide();
  chkData_ = new QCheckBox(QStringLiteral("Filtrar Data Lançamento"));
  chkData_->setChecked(true);
  const QDate hoje = QDate::currentDate();
  // The range runs from the first of the current month to today: opened on the 17th, it covers
  // days 1 to 17.
  dtInicio_ = EditorData(QString(), QDate(hoje.year(), hoje.month(), 1));
  dtFim_ = EditorData(QString(), hoje);
  for (auto* d : {dtInicio_, dtFim_}) connect(chkData_, &QCheckBox::toggled, d, &QDateEdit::setEnabled);
  chkCliente_ = new QCheckBox(QStringLiteral("Filtrar Cliente"));
  edtClienteFiltro_ = new QLineEdit;
  edtClienteFiltro_->setObjectName(QStringLiteral("edtClienteFiltro"));
  edtClienteFiltro_->setReadOnly(true);
  edtClienteFiltro_->setMaximumWidth(110);
  edtClienteFiltro_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtClienteFiltro_));
  edtNomeClienteFiltro_ = new QLineEdit;
  edtNomeClienteFiltro_->setReadOnly(true);
  auto* botaoFiltro = new QToolButton;
  botaoFiltro->setText(QStringLiteral("..."));
  botaoFiltro->setEnabled(false);
  // Clearing the tick also forgets the client, both the id used by the search and the two texts
  // shown. Ticking it again therefore requires a new choice and cannot reuse an id the user no
  // longer sees.
  connect(chkCliente_, &QCheckBox::toggled, this, [this, botaoFiltro](bool ligado) {
    edtClienteFiltro_->setReadOnly(!ligado);
    botaoFiltro->setEnabled(ligado);
    if (!ligado) {
      clienteFiltro_ = 0;
      edtClienteFiltro_->clear();
      edtNomeClienteFiltro_->clear();
    }
  });
  // A typed code is looked up directly, while the button passes an empty one, which makes
  // ClienteDoCodigo go straight to the look-up window.
  qv::core::gui::AoInformarCodigo(edtClienteFiltro_, [this] { PesquisaClienteFiltro(edtClienteFiltro_->text()); });
  connect(botaoFiltro, &QToolButton::clicked, this,
          [this] { qv::ui::guarded([this] { PesquisaClienteFiltro(QString()); }); });
  auto* linha = new QHBoxLayout;
  linha->addWidget(chkData_);
  linha->addWidget(new QLabel(QStringLiteral("Início")));
  linha->addWidget(dtInicio_);
  linha->addWidget(new QLabel(QStringLiteral("Fim")));
  linha->addWidget(dtFim_);
  linha->addSpacing(12);
  linha->addWidget(chkCliente_);
  linha->addWidget(botaoFiltro);
  linha->addWidget(edtClienteFiltro_);
  linha->addWidget(edtNomeClienteFiltro_, 1);
  if (auto* caixa = qobject_cast<QBoxLayout*>(PainelPesquisa()->layout())) caixa->addLayout(linha);

  // Lists: accounts, active cost centres, third-level receipt entries of the chart.
  ComboGrid("TConta", cdsContas_, Variant(), "");
  ComboGrid("TCentroCusto", cdsCentros_, Variant("S"), "ATIVO");
  ComboGrid("TPlanoConta", cdsPlanos_, {"NIVEL", "TIPO"}, {Variant(std::int64_t{3}), Variant("E")});
  // A list that is still inactive after loading gets an empty dataset with the two columns, so the
  // combos below have something to bind to. Such a combo has no items, and Incluir then reads its
  // code as 0.
  for (auto* cds : {&cdsContas_, &cdsCentros_, &cdsPlanos_})
    if (!cds->Active()) {
      cds->AddFieldDef("CODIGO", qv::core::ftInteger, 0);
      cds->AddFieldDef("DESCRICAO", qv::core::ftString, 60);
      cds->CreateDataSet();
    }

  auto* form = new QFormLayout(PaginaDados());
  // Makes an editor tied to a field of cdsDados, so what is typed lands in the record being
  // entered. Size 0 means that no length limit is set.
  auto editor = [this](const char* nome, const char* campo, int tamanho = 0) {
    auto* e = new qv::core::gui::DbEdit;
    e->setObjectName(QString::fromLatin1(nome));
    if (tamanho) e->setMaxLength(tamanho);
    e->SetDataBinding(&cdsDados, campo);
    return e;
  };
  form->addRow(QStringLiteral("Descrição"), editor("edtDescricao", "DESCRICAO", 60));
  auto* cliente = new QHBoxLayout;
  auto* botao = new QToolButton;
  botao->setText(QStringLiteral("..."));
  auto* codCliente = editor("edtCodCliente", "CODIGOEXTERNO");
  codCliente->setMaximumWidth(110);
  codCliente->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), codCliente));
  auto* nomeCliente = editor("edtNomeCliente", "NOMEPESSOA");
  nomeCliente->setReadOnly(true);
  cliente->addWidget(botao);
  cliente->addWidget(codCliente);
  cliente->addWidget(nomeCliente, 1);
  form->addRow(QStringLiteral("Cliente Crédito"), cliente);
  qv::core::gui::AoInformarCodigo(codCliente, [this, codCliente] { PesquisaCliente(codCliente->text()); });
  // The button does not go through PesquisaCliente, which treats a blank code as a request to
  // clear the client. It opens the look-up itself, and leaving that without a choice clears the
  // three client fields as well.
  connect(botao, &QToolButton::clicked, this, [this] {
    qv::ui::guarded([this] {
      auto escolhido = qv::core::gui::TPesquisa::PesquisaClasse([] {
        auto c = std::make_unique<qv::core::TClasseBase>("TPessoa");
        c->SetFiltro("CLIENTE", qv::core::tcIgual, Variant("S"));
        return c;
      }());
      // The three fields are written together so that they describe the same client: CODPESSOA
      // holds the internal id that the search filters on, CODIGOEXTERNO the code users type, and
      // NOMEPESSOA the name shown.
      PoeCredito(cdsDados, "CODPESSOA", escolhido ? escolhido->GetCampo("CODIGO") : Variant());
      PoeCredito(cdsDados, "CODIGOEXTERNO", escolhido ? escolhido->GetCampo("CODIGOEXTERNO") : Variant());
      PoeCredito(cdsDados, "NOMEPESSOA", escolhido ? escolhido->GetCampo("NOME") : Variant());
    });
  });
  auto* valor = new qv::core::gui::DbNumberEdit;
  valor->setObjectName(QStringLiteral("edtValor"));
  valor->SetDataBinding(&cdsDados, "VALOR");
  form->addRow(QStringLiteral("Valor do Crédito"), valor);
  // These combos are not bound to cdsDados. Inserindo and Incluir find them by object name, so a
  // name changed here has to change there too.
  auto lista = [](const char* nome, qv::data::DataSet& cds, const char* texto) {
    auto* c = new QComboBox;
    c->setObjectName(QString::fromLatin1(nome));
    qv::core::gui::ListaNaCaixa(c, cds, texto);
    return c;
  };
  form->addRow(QStringLiteral("Conta"), lista("cmbConta", cdsContas_, "DESCRICAO"));
  form->addRow(QStringLiteral("Centro de Custo"), lista("cmbCentroCusto", cdsCentros_, "DESCRICAO"));
  form->addRow(QStringLiteral("Plano de Contas"), lista("cmbPlanoConta", cdsPlanos_, "DESCRICAO"));
}

// The child editors are destroyed by the QWidget base, after the members of the form classes are
// gone. They are unhooked from the datasets here, while both still exist.
TForm_Cadastro_Credito_Pessoa::~TForm_Cadastro_Credito_Pessoa() { qv::core::gui::DesligaEditores(this); }

// Restricts the search to manual credits that are not cancelled, then adds the date and client
// conditions whose boxes are ticked. The fixed values match those Inserindo writes, so a credit
// created here meets them.
bool TForm_Cadastro_Credito_Pessoa::AntesDePesquisar() {
  auto& o = *ObjetoPesquisa;
  o.SetFiltro("TIPOOPERACAO", qv::core::tcIgual, Variant(std::int64_t{1}));
  o.SetFiltro("TIPODOCORIGEM", qv::core::tcIgual, Variant(std::int64_t{TPessoaCredito::kManual}));
  o.SetFiltro("EXCLUIDO", qv::core::tcIgual, Variant("N"));
  if (chkData_->isChecked()) {
    const QDate i = dtInicio_->date(), f = dtFim_->date();
    o.SetFiltro("DATADOCORIGEM", qv::core::tcBetween, Variant(Date(i.year(), i.month(), i.day())),
                Variant(Date(f.year(), f.month(), f.day())));
  }
  if (chkCliente_->isChecked()) {
    // A ticked client filter with no client chosen stops the search. Running it without the
    // condition would list everybody's credits as if they were one client's.
    if (clienteFiltro_ <= 0) {
      edtClienteFiltro_->setFocus();
      throw AppError("Atenção", "Informe o cliente!");
    }
    // Compares the internal id; the code visible in the filter row is the external one and would
    // match the wrong person.
    o.SetFiltro("CODPESSOA", qv::core::tcIgual, Variant(clienteFiltro_));
  }
  return true;
}

// Fills what the page does not ask for, after the base has prepared the new record. Today's date
// also puts the credit inside the default search range.
void TForm_Cadastro_Credito_Pessoa::Inserindo() {
  TForm_heranca_cadastro_Ribbon::Inserindo();
  PoeCredito(cdsDados, "TIPODOCORIGEM", Variant(std::int64_t{TPessoaCredito::kManual}));
  PoeCredito(cdsDados, "CODDOCORIGEM", Variant(std::int64_t{0}));
  PoeCredito(cdsDados, "DATADOCORIGEM", Variant(Date::Hoje()));
  PoeCredito(cdsDados, "MAQUINA", Variant(qv::core::MaquinaLogada()));
  PoeCredito(cdsDados, "USUARIO", Variant(qv::core::UsuarioLogado()));
  PoeCredito(cdsDados, "TIPOOPERACAO", Variant(std::int64_t{1}));
  PoeCredito(cdsDados, "EXCLUIDO", Variant("N"));
  // As the combos are not part of the record, they would keep the choice made for the previous
  // credit; each goes back to its first item. An empty one is left alone.
  for (const char* nome : {"cmbConta", "cmbCentroCusto", "cmbPlanoConta"})
    if (auto* c = findChild<QComboBox*>(QString::fromLatin1(nome)); c && c->count() > 0) c->setCurrentIndex(0);
}

// Fills the client of the credit from a typed code. A blank code clears the client without opening
// the look-up, and an unknown code opens it; giving up there clears the client too.
void TForm_Cadastro_Credito_Pessoa::PesquisaCliente(const QString& codigo) {
  std::unique_ptr<qv::core::TClasseBase> escolhido;
  if (!codigo.trimmed().isEmpty()) escolhido = ClienteDoCodigo(codigo);
  PoeCredito(cdsDados, "CODPESSOA", escolhido ? escolhido->GetCampo("CODIGO") : Variant());
  PoeCredito(cdsDados, "CODIGOEXTERNO", escolhido ? escolhido->GetCampo("CODIGOEXTERNO") : Variant());
  PoeCredito(cdsDados, "NOMEPESSOA", escolhido ? escolhido->GetCampo("NOME") : Variant());
}

// Unlike PesquisaCliente, a blank code opens the look-up here. If nothing is chosen the id becomes
// 0, which AntesDePesquisar refuses while the filter is ticked.
void TForm_Cadastro_Credito_Pessoa::PesquisaClienteFiltro(const QString& codigo) {
  auto escolhido = ClienteDoCodigo(codigo);
  clienteFiltro_ = escolhido ? escolhido->GetCampo("CODIGO").AsInt64() : 0;
  edtClienteFiltro_->setText(escolhido ? QString::fromStdString(escolhido->GetCampo("CODIGOEXTERNO").AsString())
                                       : QString());
  edtNomeClienteFiltro_->setText(escolhido ? QString::fromStdString(escolhido->GetCampo("NOME").AsString())
                                           : QString());
}

void TForm_Cadastro_Credito_Pessoa::Incluir() {
  // Gives the code stored with the selected item, or 0 when nothing is selected.
  auto codigoDe = [this](const char* nome) -> std::int64_t {
    auto* c = findChild<QComboBox*>(QString::fromLatin1(nome));
    return c && c->currentIndex() >= 0 ? c->currentData().toLongLong() : 0;
  };
  auto credito = std::make_unique<TPessoaCredito>();
  credito->vCodContaCreditoPessoalManual = codigoDe("cmbConta");
  credito->vCodCentroCustoCreditoPessoalManual = codigoDe("cmbCentroCusto");
  credito->vCodPlanoContaCreditoPessoalManual = codigoDe("cmbPlanoConta");
  // The three codes travel on the object and not in cdsDados, so it has to be in place before the
  // base Incluir runs. If that call throws, the receipt question is not reached.
  ObjetoEdit = std::move(credito);
  TForm_heranca_cadastro_Ribbon::Incluir();
  // Takes the wait screen down before the user is asked something.
  API::TelaEspera(false);
  if (!API::Mensagem("Deseja imprimir recibo?", TmConfirma)) return;
  TRecibo recibo;
  recibo.Valor = cdsDados.FieldByName("VALOR").AsCurrency();
  recibo.NomeCliente = cdsDados.FieldByName("NOMEPESSOA").AsString();
  // A missing client code gives 0 here and does not raise an error.
  recibo.Numero = cdsDados.FieldByName("CODPESSOA").Value().TryInt64().value_or(0);
  recibo.Descricao = cdsDados.FieldByName("DESCRICAO").AsString() + "\r\nCRÉDITO PESSOAL VIA MÓDULO";
  auto* janela = new TForm_EmiteRecibo;
  janela->setAttribute(Qt::WA_DeleteOnClose);
  janela->setWindowModality(Qt::ApplicationModal);
  janela->SetRecibo(recibo);
  // show() returns at once, so Incluir ends while the receipt is still open. The window blocks the
  // rest of the application and deletes itself when closed.
  janela->show();
}

bool TForm_Cadastro_Credito_Pessoa::Excluir() {
  CancelaCredito();
  return true;
}

// Cancels the credit of the current row after confirmation. An empty list or a refused
// confirmation returns before anything is touched, and without a new search.
void TForm_Cadastro_Credito_Pessoa::CancelaCredito() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) {
    API::Mensagem("Não há dados para excluir!", TmAdvertencia);
    return;
  }
  if (!API::Mensagem("Deseja realmente cancelar a operação?", TmConfirma)) return;
  // Its destructor repeats the search on every way out from here on, including an exception from
  // the cancellation. Being declared before the wait message and the credit, it is destroyed last,
  // so the search starts once the message is gone.
  struct Repesquisa {
    TForm_Cadastro_Credito_Pessoa* j;
    ~Repesquisa() {
      j->Incluindo = false;
      // An exception leaving a destructor would end the program, and the search can throw, for
      // instance when the client filter is ticked with no client.
      try {
        j->Pesquisar();
      } catch (...) {
      }
    }
  } repesquisa{this};
  const qv::core::gui::EsperaAberta espera("Excluindo Crédito Pessoal");
  TPessoaCredito credito;
  // The credit is read again by its id, since the grid may show a row that no longer exists.
  if (!credito.Read(cdsPesquisa.FieldByName("CODIGO").AsString())) throw AppError("Registro não localizado");
  credito.Cancela(TPessoaCredito::kManual);
}

}  // namespace qv::finance
