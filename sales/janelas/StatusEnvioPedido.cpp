/*
 * Provides three modal dialogs over one-row local datasets, and the two button handlers that run
 * the first two on the selected order. A handler takes the key, calls Carrega, runs the dialog
 * and, if its "updated" flag was set, searches again and returns to the order. The flag is raised
 * only after the write has succeeded, so a cancelled or failed update causes no refresh. The
 * markup calculator stores nothing itself: it leaves its row in cdsCalculo and tells its opener
 * through vExporta whether to take it.
 */
#include "sales/janelas/StatusEnvioPedido.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/data/ClasseBase.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/EditoresDados.h"
#include "fiscal/nfe/calc/TotaisNota.h"
#include "platform/text/Inteiro.h"
#include "platform/ui/ErrorGuard.h"
#include "sales/AcoesPedido.h"
#include "sales/Pedido.h"
#include "sales/janelas/Form_Cadastro_Pedido.h"

namespace qv::vendas {

using qv::core::gui::API;
using qv::core::gui::EditorLigado;
using qv::data::Currency;
using qv::data::DataSetState;
using qv::data::Variant;

namespace {

// "&Atualizar"/"&Exportar" and "&Cancelar" at the foot of a dialog.
QHBoxLayout* Botoes(QDialog* d, const char* nomeOk, const QString& textoOk, QPushButton*& ok, QPushButton*& cancela) {
  // Hands both buttons back through the reference parameters. Cancel is already wired to reject,
  // while the confirming button is left for the caller to connect. The returned layout has no
  // parent until the caller places it.
  ok = new QPushButton(textoOk, d);
  ok->setObjectName(QString::fromLatin1(nomeOk));
  cancela = new QPushButton(QStringLiteral("&Cancelar"), d);
  cancela->setObjectName(QStringLiteral("btnCancelar"));
  // In a QDialog, push buttons are auto-default, so Enter in an editor would press one; turning
  // that off leaves confirming to a deliberate click.
  for (auto* b : {ok, cancela}) b->setAutoDefault(false);
  auto* l = new QHBoxLayout;
  l->addStretch();
  l->addWidget(ok);
  l->addWidget(cancela);
  QObject::connect(cancela, &QPushButton::clicked, d, &QDialog::reject);
  return l;
}

// Outside edit and insert this does nothing, so callers need not know whether the user left a row
// open.
void Posta(qv::data::DataSet& ds) {
  if (ds.State() == DataSetState::dsEdit || ds.State() == DataSetState::dsInsert) ds.Post();
}

// The selected order's key; 0, said to the user, when the list has no row.
std::int64_t Selecionado(TForm_Cadastro_Pedido& j) {
  auto& p = j.cdsPesquisa;
  if (p.Active() && !p.IsEmpty()) return p.FieldByName("CODIGO").AsInteger();
  API::Mensagem("Informe pedido para continuar!", qv::core::TmAdvertencia);
  return 0;
}

// Refreshes the search list and puts the cursor back on the order.
void Reposiciona(TForm_Cadastro_Pedido& j, std::int64_t codigo) {
  // The new search replaces the rows and loses the cursor, hence the key is passed in and located
  // again.
  j.Pesquisar();
  if (j.cdsPesquisa.Active()) j.cdsPesquisa.Locate("CODIGO", {Variant(codigo)});
}

}  // namespace

// ---- progress status ----

TForm_Input_Status_Andamento_Pedido::TForm_Input_Status_Andamento_Pedido(QWidget* parent) : TDialogoEntrada(parent) {
  setObjectName(QStringLiteral("Form_Input_Status_Andamento_Pedido"));
  setWindowTitle(QStringLiteral("Alteração Status Andamento Pedido"));
  cdsdados.AddFieldDef("CODIGO", qv::data::ftInteger);
  cdsdados.AddFieldDef("STATUSANDAMENTO", qv::data::ftInteger);
  cdsdados.CreateDataSet();
  auto* grupo = new QGroupBox(QStringLiteral("Status Andamento"), this);
  grupo->setObjectName(QStringLiteral("rgStatusAndamento"));
  rgStatusAndamento = new QButtonGroup(this);
  auto* lg = new QVBoxLayout(grupo);
  // The button ids are the status values themselves, so a click on "Entregue" stores 8 with no
  // mapping. A new status needs only a new pair here.
  const std::pair<int, const char*> itens[] = {{6, "Em Separação"}, {7, "Em Transporte"}, {8, "Entregue"}};
  for (const auto& [valor, texto] : itens) {
    auto* rb = new QRadioButton(QString::fromUtf8(texto), grupo);
    rb->setObjectName(QStringLiteral("rbStatus") + QString::number(valor));
    rgStatusAndamento->addButton(rb, valor);
    lg->addWidget(rb);
  }
  // idClicked fires on user clicks, not on setChecked, so Carrega can preselect a button without
  // writing to the row. Before Carrega there is no row to edit, hence the empty test.
  connect(rgStatusAndamento, &QButtonGroup::idClicked, this, [this](int id) {
    if (cdsdados.IsEmpty()) return;
    cdsdados.Edit();
    cdsdados.FieldByName("STATUSANDAMENTO").SetValue(Variant(id));
    cdsdados.Post();
  });
  QPushButton *ok = nullptr, *cancela = nullptr;
  auto* raiz = new QVBoxLayout(this);
  raiz->addWidget(grupo);
  raiz->addLayout(Botoes(this, "btnAtualizar", QStringLiteral("&Atualizar"), ok, cancela));
  connect(ok, &QPushButton::clicked, this, [this] {
    // accept comes after the write: if the write raises, it is skipped and the dialog stays open
    // for another try.
    qv::ui::guarded([this] {
      AtualizaStatusAndamentoPedido();
      accept();
    });
  });
}

TForm_Input_Status_Andamento_Pedido::~TForm_Input_Status_Andamento_Pedido() = default;

void TForm_Input_Status_Andamento_Pedido::Carrega(std::int64_t codigo, int statusAndamento) {
  cdsdados.EmptyDataSet();
  cdsdados.Append();
  cdsdados.FieldByName("CODIGO").SetValue(Variant(codigo));
  cdsdados.FieldByName("STATUSANDAMENTO").SetValue(Variant(statusAndamento));
  cdsdados.Post();
  if (auto* b = rgStatusAndamento->button(statusAndamento)) {
    b->setChecked(true);
  } else {
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while all
    // are cleared. A status of 3, for example, has no button and ends with none chosen; confirming
    // then writes 3 back, since the row still holds it.
    rgStatusAndamento->setExclusive(false);
    for (auto* b2 : rgStatusAndamento->buttons()) b2->setChecked(false);
    rgStatusAndamento->setExclusive(true);
  }
}

void TForm_Input_Status_Andamento_Pedido::AtualizaStatusAndamentoPedido() {
  {
    const qv::core::gui::EsperaAberta espera("Atualizando status andamento do pedido, aguarde...");
    // The qualified name is needed: inside the class, the unqualified one finds this member, which
    // hides the free function of the same name.
    qv::vendas::AtualizaStatusAndamentoPedido(cdsdados.FieldByName("CODIGO").AsInteger(),
                                              qv::text::Estreito<int>(cdsdados.FieldByName("STATUSANDAMENTO").AsInteger(), "STATUSANDAMENTO"));
  }
  vStatusAndamentoAtualizado = true;
}

// ---- shipping data ----

TForm_Input_Dados_Envio_Pedido::TForm_Input_Dados_Envio_Pedido(QWidget* parent) : TDialogoEntrada(parent) {
  setObjectName(QStringLiteral("Form_Input_Dados_Envio_Pedido"));
  setWindowTitle(QStringLiteral("Dados de Envio do Pedido"));
  cdsdados.AddFieldDef("CODIGO", qv::data::ftInteger);
  cdsdados.AddFieldDef("CODIGOENVIO", qv::data::ftString, 30);
  cdsdados.AddFieldDef("DATAENVIO", qv::data::ftDate);
  cdsdados.CreateDataSet();
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Código de Envio"),
               EditorLigado<qv::core::gui::DbEdit>("edtCodigoEnvio", cdsdados, "CODIGOENVIO"));
  form->addRow(QStringLiteral("Data de Envio"),
               EditorLigado<qv::core::gui::DbDateEdit>("edtDataEnvio", cdsdados, "DATAENVIO"));
  QPushButton *ok = nullptr, *cancela = nullptr;
  auto* raiz = new QVBoxLayout(this);
  raiz->addLayout(form);
  raiz->addLayout(Botoes(this, "btnAtualizar", QStringLiteral("&Atualizar"), ok, cancela));
  connect(ok, &QPushButton::clicked, this, [this] {
    qv::ui::guarded([this] {
      // Carrega leaves the row in insert, so it has to be posted before its fields are read for
      // the write.
      Posta(cdsdados);
      AtualizaDadosEnvioPedido();
      accept();
    });
  });
}

// The editors are child widgets, deleted by the base destructors after the cdsdados member is
// already destroyed. They must be detached here, while the dataset they are bound to still exists.
TForm_Input_Dados_Envio_Pedido::~TForm_Input_Dados_Envio_Pedido() { qv::core::gui::DesligaEditores(this); }

// Shipping code and date come from the order itself, read by key, not from the search row as the
// progress status does.
void TForm_Input_Dados_Envio_Pedido::Carrega(std::int64_t codigo) {
  TPedido pedido;
  pedido.Read(std::to_string(codigo));
  cdsdados.EmptyDataSet();
  cdsdados.Append();
  cdsdados.FieldByName("CODIGO").SetValue(Variant(codigo));
  cdsdados.FieldByName("CODIGOENVIO").SetValue(pedido.GetCampo("CODIGOENVIO"));
  cdsdados.FieldByName("DATAENVIO").SetValue(pedido.GetCampo("DATAENVIO"));
}

void TForm_Input_Dados_Envio_Pedido::AtualizaDadosEnvioPedido() {
  {
    const qv::core::gui::EsperaAberta espera("Atualizando dados de envio do pedido, aguarde...");
    qv::vendas::AtualizaDadosEnvioPedido(cdsdados.FieldByName("CODIGO").AsInteger(),
                                         cdsdados.FieldByName("CODIGOENVIO").AsString(),
                                         cdsdados.FieldByName("DATAENVIO").Value());
  }
  vDadosEnvioAtualizado = true;
}

// ---- markup ----

TForm_Calculo_ValorViaMarkup::TForm_Calculo_ValorViaMarkup(QWidget* parent) : TDialogoEntrada(parent) {
  setObjectName(QStringLiteral("Form_Calculo_ValorViaMarkup"));
  setWindowTitle(QStringLiteral("Calcular Valor por Markup"));
  // The dataset starts with no row; until the opener adds one, CalculaValorVenda returns without
  // doing anything.
  cdsCalculo.AddFieldDef("MARKUP", qv::data::ftFloat);
  cdsCalculo.AddFieldDef("CUSTO", qv::data::ftFloat);
  cdsCalculo.AddFieldDef("VALOR", qv::data::ftFloat);
  cdsCalculo.CreateDataSet();
  for (const char* campo : {"MARKUP", "CUSTO", "VALOR"}) cdsCalculo.FieldByName(campo).DisplayFormat = "#,##0.00##";
  auto* dados = new QGroupBox(QStringLiteral("Dados"), this);
  dados->setObjectName(QStringLiteral("gbDados"));
  auto* form = new QFormLayout(dados);
  edtMarkup = EditorLigado<qv::core::gui::DbNumberEdit>("edtMarkup", cdsCalculo, "MARKUP");
  form->addRow(QStringLiteral("Markup"), edtMarkup);
  form->addRow(QStringLiteral("Valor de Custo"),
               EditorLigado<qv::core::gui::DbNumberEdit>("edtValorCusto", cdsCalculo, "CUSTO"));
  form->addRow(QStringLiteral("Valor de Venda"),
               EditorLigado<qv::core::gui::DbNumberEdit>("edtValorVenda", cdsCalculo, "VALOR"));
  auto* operacoes = new QGroupBox(QStringLiteral("Operações"), this);
  operacoes->setObjectName(QStringLiteral("gbOperacoes"));
  QPushButton *exporta = nullptr, *cancela = nullptr;
  operacoes->setLayout(Botoes(this, "btnExportar", QStringLiteral("&Exportar"), exporta, cancela));
  auto* raiz = new QVBoxLayout(this);
  raiz->addWidget(dados);
  raiz->addWidget(operacoes);
  connect(exporta, &QPushButton::clicked, this, [this] {
    Posta(cdsCalculo);
    vExporta = true;
    accept();
  });
  // Botoes connected reject first, so this slot runs after it, but still before exec returns; the
  // opener therefore sees the flag already false.
  connect(cancela, &QPushButton::clicked, this, [this] { vExporta = false; });
  // Only the markup editor is watched, so leaving the cost or sale value field recalculates
  // nothing, and a sale value typed last is the one exported.
  edtMarkup->installEventFilter(this);
}

TForm_Calculo_ValorViaMarkup::~TForm_Calculo_ValorViaMarkup() { qv::core::gui::DesligaEditores(this); }

// Lets through digits, the comma, the listed control keys and keys that produce no text, such as
// arrows; returning true swallows the rest. Typing "12,5" works, while "." and "-" never reach the
// editor, so a negative markup cannot be typed.
bool TForm_Calculo_ValorViaMarkup::eventFilter(QObject* alvo, QEvent* e) {
  if (alvo == edtMarkup && e->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(e);
    const QString t = k->text();
    const bool controle = k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ||
                          k->key() == Qt::Key_Escape || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab ||
                          t.isEmpty();
    if (!controle && !(t.size() == 1 && (t[0].isDigit() || t[0] == QLatin1Char(',')))) return true;
  }
  if (alvo == edtMarkup && e->type() == QEvent::FocusOut) {
    // The base filter sees the event first and its answer is returned unchanged, so the
    // calculation does not affect whether the editor receives the focus change.
    const bool r = TDialogoEntrada::eventFilter(alvo, e);
    qv::ui::guarded([this] { CalculaValorVenda(); });
    return r;
  }
  return TDialogoEntrada::eventFilter(alvo, e);
}

// Posts pending input first so that both factors are the values just typed, then overwrites VALOR,
// including one entered by hand. With CUSTO 80 and MARKUP 25 it becomes 80 × 125 / 100 = 100.
void TForm_Calculo_ValorViaMarkup::CalculaValorVenda() {
  if (cdsCalculo.IsEmpty()) return;
  Posta(cdsCalculo);
  const auto custo = Currency::FromDouble(cdsCalculo.FieldByName("CUSTO").AsFloat());
  const auto markup = Currency::FromDouble(cdsCalculo.FieldByName("MARKUP").AsFloat());
  cdsCalculo.Edit();
  cdsCalculo.FieldByName("VALOR").SetValue(Variant(qv::nfe::calc::CalculaValorViaMarkup(custo, markup).ToDouble()));
  cdsCalculo.Post();
}

// ---- the window's buttons ----

void AlteraStatusAndamento(TForm_Cadastro_Pedido& j) {
  qv::ui::guarded([&] {
    const auto codigo = Selecionado(j);
    if (codigo == 0) return;
    TForm_Input_Status_Andamento_Pedido dialogo(&j);
    dialogo.vStatusAndamentoAtualizado = false;
    dialogo.Carrega(codigo, qv::text::Estreito<int>(j.cdsPesquisa.FieldByName("STATUSANDAMENTO").AsInteger(), "STATUSANDAMENTO"));
    dialogo.exec();
    if (dialogo.vStatusAndamentoAtualizado) Reposiciona(j, codigo);
  });
}

void AlteraDadosEnvio(TForm_Cadastro_Pedido& j) {
  qv::ui::guarded([&] {
    const auto codigo = Selecionado(j);
    if (codigo == 0) return;
    TForm_Input_Dados_Envio_Pedido dialogo(&j);
    dialogo.vDadosEnvioAtualizado = false;
    {
      const qv::core::gui::EsperaAberta espera("Obtendo Dados");
      dialogo.Carrega(codigo);
    }
    dialogo.exec();
    if (dialogo.vDadosEnvioAtualizado) Reposiciona(j, codigo);
  });
}

}  // namespace qv::vendas
