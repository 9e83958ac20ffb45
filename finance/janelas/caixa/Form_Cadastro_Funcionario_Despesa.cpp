/*
 * Registers employee expenses and credits and turns marked ones into a single payable or
 * receivable title. Pesquisar copies the query's rows into cdsPesquisa, adding a mark and readable
 * texts; MarcaDesmarca sets the marks, and GerarFinanceiro collects them, asks for confirmation
 * and searches again. The marks, qtdSelecionados_ and funcionarioSelecionado_ describe the same
 * selection and have to change together. On the edit page the employee is typed by external code,
 * and PesquisaFuncionario stores the internal one in cdsDados for Incluir to check.
 */
#include "finance/janelas/caixa/Form_Cadastro_Funcionario_Despesa.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/net/Sessao.h"
#include "finance/caixa/FuncionarioDespesa.h"
#include "finance/janelas/CoresTitulos.h"
#include "finance/janelas/Recebiveis.h"
#include "platform/text/Inteiro.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "reports/Consulta.h"

namespace qv::finance {

using qv::core::Variant;
using qv::core::gui::API;
using qv::data::Currency;
using enum qv::core::TMensagem;

namespace {

qv::data::Date Dia(const QDate& d) { return qv::data::Date(d.year(), d.month(), d.day()); }

}  // namespace

TForm_Cadastro_Funcionario_Despesa::TForm_Cadastro_Funcionario_Despesa(QWidget* parent)
    : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QStringLiteral("Form_Cadastro_Funcionario_Despesa"));
  setWindowTitle(QString::fromUtf8("Cadastro Despesas Funcionário"));
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TFuncionarioDespesa";
  // Rows stay in the order in which Pesquisar appended them.
  SetOrdenaGridAposPesquisa(false);
  resize(1024, 640);
  EscondeFiltroRapido(*this);
  auto faixa = MontaFaixa(*this, QString::fromUtf8("Operação"), QStringLiteral("grpOperacao"),
                          QStringLiteral("Selecionados"), QStringLiteral("Selecionados: 9999"));
  if (faixa.acoes) {
    auto* gerar = faixa.acoes->addButton(QStringLiteral("btnGerarFinanceiro"), QStringLiteral("Gerar Financeiro"));
    // Qt doesn't support exceptions leaving a slot, and generating titles can throw, so the call
    // goes through guarded.
    connect(gerar, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { GerarFinanceiro(); }); });
  }
  if (faixa.totais) faixa.totais->hide();

  // Filters.
  auto* painel = PainelPesquisa();
  auto* filtros = new QGroupBox(QStringLiteral("Filtros"), painel);
  auto* fl = new QHBoxLayout(filtros);
  const QDate hoje = QDate::currentDate();
  chkData_ = new QCheckBox(QStringLiteral("Filtrar Data Movimento"));
  chkData_->setObjectName(QStringLiteral("chkDataMovimento"));
  chkData_->setChecked(true);
  // The period starts as the whole current month; daysInMonth gives the right last day, 28 or 29
  // in February.
  dtInicio_ = EditorData(QStringLiteral("edtInicio"), QDate(hoje.year(), hoje.month(), 1));
  dtFim_ = EditorData(QStringLiteral("edtFim"), QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
  chkFuncionario_ = new QCheckBox(QString::fromUtf8("Filtrar Funcionário"));
  chkFuncionario_->setObjectName(QStringLiteral("chkFuncionario"));
  edtFuncionarioFiltro_ = new QLineEdit;
  edtFuncionarioFiltro_->setObjectName(QStringLiteral("edtCodFuncionarioFiltro"));
  edtFuncionarioFiltro_->setMaximumWidth(80);
  auto grupo = [](const char* titulo, const char* a, const char* b, const char* c, QRadioButton*& rb, QRadioButton*& rc) {
    auto* g = new QGroupBox(QString::fromUtf8(titulo));
    auto* l = new QHBoxLayout(g);
    auto* ra = new QRadioButton(QString::fromUtf8(a));
    ra->setChecked(true);
    rb = new QRadioButton(QString::fromUtf8(b));
    rc = new QRadioButton(QString::fromUtf8(c));
    for (auto* r : {ra, rb, rc}) l->addWidget(r);
    return g;
  };
  auto* gFin = grupo("Financeiro", "Todos", "Gerou Financeiro", "Não Gerou Financeiro", rbGerou_, rbNaoGerou_);
  auto* gEst = grupo("Estorno", "Todos", "Estornados", "Não Estornados", rbEstornados_, rbNaoEstornados_);
  auto* coluna = new QVBoxLayout;
  auto* linha1 = new QHBoxLayout;
  for (QWidget* w : {static_cast<QWidget*>(chkData_), static_cast<QWidget*>(new QLabel(QStringLiteral("Início"))),
                     static_cast<QWidget*>(dtInicio_), static_cast<QWidget*>(new QLabel(QStringLiteral("Fim"))),
                     static_cast<QWidget*>(dtFim_), static_cast<QWidget*>(chkFuncionario_),
                     static_cast<QWidget*>(edtFuncionarioFiltro_)})
    linha1->addWidget(w);
  linha1->addStretch(1);
  auto* linha2 = new QHBoxLayout;
  linha2->addWidget(gFin);
  linha2->addWidget(gEst);
  linha2->addStretch(1);
  coluna->addLayout(linha1);
  coluna->addLayout(linha2);
  // The widgets above were created without a parent; joining the group box's layout is what gives
  // them one, and with it an owner.
  fl->addLayout(coluna);
  // A panel that already has a layout gets the filters added to it, because a QWidget can't take a
  // second one.
  if (auto* lay = painel->layout())
    lay->addWidget(filtros);
  else
    (new QVBoxLayout(painel))->addWidget(filtros);
  connect(chkData_, &QCheckBox::toggled, this, [this](bool on) {
    dtInicio_->setReadOnly(!on);
    dtFim_->setReadOnly(!on);
  });

  // Debits in red.
  Grid()->setItemDelegate(new TCoresTitulos(Grid(), [](const std::string& campo,
                                                        const qv::core::gui::DataSetTableModel& m, int linha) {
    // Only VALOR gets a colour; other columns return an invalid QColor. The row's kind comes from
    // CREDITODEBITO, which is hidden in the grid but has to remain in the dataset for this.
    if (campo != "VALOR") return QColor();
    return m.Valor(linha, "CREDITODEBITO").AsInt64() == caixa::kDebito ? QColor(255, 0, 0) : QColor(0, 0, 0);
  }));
  MarcaComEspaco(Grid(), [this] { MarcaDesmarca(); });

  // Edit tab.
  using qv::core::gui::EditorLigado;
  auto* f = new QFormLayout(PaginaDados());
  auto* codigo = EditorLigado<qv::core::gui::DbEdit>("edtCodigo", cdsDados, "CODIGO");
  codigo->setReadOnly(true);
  f->addRow(QString::fromUtf8("Código"), codigo);
  auto* func = new QHBoxLayout;
  // Not bound to cdsDados, unlike the editors around it: it holds the external code the user
  // knows, while the record keeps the internal one. Code that changes record has to refresh or
  // clear it by hand.
  edtCodFuncionario_ = new QLineEdit;
  edtCodFuncionario_->setObjectName(QStringLiteral("edtCodFuncionario"));
  edtCodFuncionario_->setMaximumWidth(90);
  edtCodFuncionario_->setValidator(nullptr);
  edtNomeFuncionario_ = new QLineEdit;
  edtNomeFuncionario_->setObjectName(QStringLiteral("edtNomeFuncionario"));
  edtNomeFuncionario_->setReadOnly(true);
  func->addWidget(edtCodFuncionario_);
  func->addWidget(edtNomeFuncionario_, 1);
  f->addRow(QString::fromUtf8("Funcionário"), func);
  qv::core::gui::AoInformarCodigo(edtCodFuncionario_, [this] { PesquisaFuncionario(); });
  f->addRow(QStringLiteral("Data Movimento"),
            EditorLigado<qv::core::gui::DbDateEdit>("edtDataMovimento", cdsDados, "DATAMOVIMENTO"));
  auto* tipo = EditorLigado<qv::core::gui::DbSpinEdit>("edtTipo", cdsDados, "CODTIPODESPESA");
  // The range leaves 1 as the only value that can be entered. Type 2 has a label in the search
  // list but can't be typed here.
  tipo->setRange(1, 1);
  tipo->setPrefix(QString::fromUtf8("1 - Vale Funcionário  "));
  tipo->setButtonSymbols(QAbstractSpinBox::NoButtons);
  f->addRow(QStringLiteral("Tipo"), tipo);
  auto* cd = EditorLigado<qv::core::gui::DbSpinEdit>("edtCreditoDebito", cdsDados, "CREDITODEBITO");
  cd->setRange(0, 1);
  cd->setToolTip(QString::fromUtf8("0 - Crédito, 1 - Débito"));
  f->addRow(QString::fromUtf8("Crédito / Débito (0 Crédito, 1 Débito)"), cd);
  f->addRow(QStringLiteral("Valor"), EditorLigado<qv::core::gui::DbNumberEdit>("edtValor", cdsDados, "VALOR"));
}

// The bound editors are child widgets, deleted by ~QWidget after the members of the classes
// derived from it. They are unbound here, while cdsDados still exists.
TForm_Cadastro_Funcionario_Despesa::~TForm_Cadastro_Funcionario_Despesa() { qv::core::gui::DesligaEditores(this); }

// Rebuilds the list from scratch, so any marks are lost. Returns whether something was found.
bool TForm_Cadastro_Funcionario_Despesa::Pesquisar() {
  const qv::core::gui::EsperaAberta espera("Pesquisando despesa(s).");
  PageControl()->setCurrentWidget(AbaPesquisa());
  qv::reports::TConsulta c;
  // Applied whatever the user picks, so the list stays within the logged-in company.
  c.SetFiltroView("CODEMPRESA", qv::core::ftInteger, qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
  if (chkData_->isChecked())
    c.SetFiltroView("DATAMOVIMENTO", qv::core::ftDate, qv::core::tcBetween, Variant(Dia(dtInicio_->date())),
                    Variant(Dia(dtFim_->date())));
  // The filter compares the external code. An empty or non-numeric text converts to 0, and the
  // search then runs for all employees even with the box ticked.
  if (chkFuncionario_->isChecked() && edtFuncionarioFiltro_->text().toLongLong() > 0)
    c.SetFiltroView("CODEXFUNCIONARIO", qv::core::ftInteger, qv::core::tcIgual,
                    Variant(edtFuncionarioFiltro_->text().toLongLong()));
  // At most one button of each pair can be checked; with neither, no condition is added and both
  // kinds are listed.
  if (rbGerou_->isChecked()) c.SetFiltroView("GEROUFINANCEIRO", qv::core::ftString, qv::core::tcIgual, Variant("S"));
  if (rbNaoGerou_->isChecked()) c.SetFiltroView("GEROUFINANCEIRO", qv::core::ftString, qv::core::tcIgual, Variant("N"));
  if (rbEstornados_->isChecked()) c.SetFiltroView("ESTORNADO", qv::core::ftString, qv::core::tcIgual, Variant("S"));
  if (rbNaoEstornados_->isChecked()) c.SetFiltroView("ESTORNADO", qv::core::ftString, qv::core::tcIgual, Variant("N"));
  qv::data::DataSet lidos;
  c.PesquisaFuncionarioDespesa(lidos);
  // Fields, labels and visibility are set up by the first search only; later ones reuse the
  // structure and just replace the rows.
  if (!cdsPesquisa.Active()) {
    using qv::core::ftCurrency;
    using qv::core::ftDate;
    using qv::core::ftInteger;
    using qv::core::ftString;
    cdsPesquisa.AddFieldDef("CODIGO", ftInteger, 0);
    cdsPesquisa.AddFieldDef("MARCADO", ftString, 1);
    cdsPesquisa.AddFieldDef("CODEXFUNCIONARIO", ftInteger, 0);
    cdsPesquisa.AddFieldDef("NOMEFUNCIONARIO", ftString, 60);
    cdsPesquisa.AddFieldDef("DATAMOVIMENTO", ftDate, 0);
    cdsPesquisa.AddFieldDef("TIPO", ftString, 25);
    cdsPesquisa.AddFieldDef("VALOR", ftCurrency, 0);
    cdsPesquisa.AddFieldDef("GEROU", ftString, 3);
    cdsPesquisa.AddFieldDef("ESTORNOU", ftString, 3);
    cdsPesquisa.AddFieldDef("CODFUNCIONARIO", ftInteger, 0);
    cdsPesquisa.AddFieldDef("CODCAIXA", ftInteger, 0);
    cdsPesquisa.AddFieldDef("CREDITODEBITO", ftInteger, 0);
    cdsPesquisa.AddFieldDef("GEROUFINANCEIRO", ftString, 1);
    cdsPesquisa.AddFieldDef("ESTORNADO", ftString, 1);
    cdsPesquisa.CreateDataSet();
    const std::pair<const char*, const char*> rotulos[] = {
        {"MARCADO", " "},       {"CODEXFUNCIONARIO", "Cód."}, {"NOMEFUNCIONARIO", "Funcionário"},
        {"DATAMOVIMENTO", "Movimento"}, {"TIPO", "Tipo"},     {"VALOR", "Valor"},
        {"GEROU", "Gerou Finan."},      {"ESTORNOU", "Estornado"}};
    for (const auto& [campo, rotulo] : rotulos) cdsPesquisa.FieldByName(campo).DisplayLabel = rotulo;
    // Hidden, not dropped: marking, generating, deleting and the red colouring read these fields
    // from the row.
    for (const char* oculto : {"CODIGO", "CODFUNCIONARIO", "CODCAIXA", "CREDITODEBITO", "GEROUFINANCEIRO", "ESTORNADO"})
      cdsPesquisa.FieldByName(oculto).Visible = false;
  }
  cdsPesquisa.EmptyDataSet();
  for (lidos.First(); !lidos.Eof(); lidos.Next()) {
    auto v = [&](const char* n) { return lidos.FieldByName(n).Value(); };
    cdsPesquisa.Append();
    // These fields have the same name on both sides and are copied as they are; the ones filled
    // below are made up for the list.
    for (const char* campo : {"CODIGO", "CODEXFUNCIONARIO", "NOMEFUNCIONARIO", "DATAMOVIMENTO", "VALOR", "CODFUNCIONARIO",
                              "CODCAIXA", "CREDITODEBITO", "GEROUFINANCEIRO", "ESTORNADO"})
      cdsPesquisa.FieldByName(campo).SetValue(v(campo));
    cdsPesquisa.FieldByName("MARCADO").SetValue("N");
    // Any type other than 1 or 2 is labelled "Não vinculado".
    const auto tipo = v("TIPODESPESA").AsInt64();
    cdsPesquisa.FieldByName("TIPO").SetValue(tipo == 1   ? "Vale Funcionário"
                                             : tipo == 2 ? "Quebra/Crédito Caixa"
                                                         : "Não vinculado");
    // "Sim" and "Não" are for display only. The rules test the raw "S" and "N" kept in
    // GEROUFINANCEIRO and ESTORNADO.
    cdsPesquisa.FieldByName("GEROU").SetValue(v("GEROUFINANCEIRO").AsString() == "S" ? "Sim" : "Não");
    cdsPesquisa.FieldByName("ESTORNOU").SetValue(v("ESTORNADO").AsString() == "S" ? "Sim" : "Não");
    cdsPesquisa.Post();
  }
  if (!cdsPesquisa.IsEmpty()) cdsPesquisa.Last();
  // The new rows all start unmarked, so the count and the employee of the selection have to go
  // back to zero with them.
  qtdSelecionados_ = 0;
  funcionarioSelecionado_ = 0;
  SetStatus(QString::fromUtf8("Sem Operação"));
  return !cdsPesquisa.IsEmpty();
}

// Toggles the mark of the current row. Rows already turned into a title or reversed are refused,
// and all marked rows belong to one employee, which GerarFinanceiro relies on.
void TForm_Cadastro_Funcionario_Despesa::MarcaDesmarca() {
  if (cdsPesquisa.IsEmpty()) return;
  // Stops on the last row instead of running past it, so repeated presses of Space keep a current
  // record.
  auto proxima = [this] {
    if (cdsPesquisa.RecNo() < cdsPesquisa.RecordCount()) cdsPesquisa.Next();
  };
  if (cdsPesquisa.FieldByName("GEROUFINANCEIRO").AsString() == "S") {
    API::Mensagem("Só é permitido selecionar despesas que não tenha gerado financeiro", TmAdvertencia);
    proxima();
    return;
  }
  if (cdsPesquisa.FieldByName("ESTORNADO").AsString() == "S") {
    API::Mensagem("Só é permitido selecionar despesas que não tenha sido estornado", TmAdvertencia);
    proxima();
    return;
  }
  const std::int64_t func = cdsPesquisa.FieldByName("CODFUNCIONARIO").AsInteger();
  const bool marcar = cdsPesquisa.FieldByName("MARCADO").AsString() != "S";
  // Tested only when marking, so a mark can be removed whatever the employee. Unlike the two
  // refusals above, this one leaves the cursor on the row.
  if (marcar && funcionarioSelecionado_ != 0 && func != funcionarioSelecionado_) {
    API::Mensagem("Só é permitido selecionar despesas do mesmo funcionário.", TmAviso);
    return;
  }
  cdsPesquisa.Edit();
  cdsPesquisa.FieldByName("MARCADO").SetValue(marcar ? "S" : "N");
  cdsPesquisa.Post();
  qtdSelecionados_ += marcar ? 1 : -1;
  // The employee is held while at least one mark remains. Marking two rows of employee 7 gives
  // count 2 and employee 7; clearing both gives 0 and 0, and another employee's rows can then be
  // marked.
  funcionarioSelecionado_ = qtdSelecionados_ > 0 ? func : 0;
  proxima();
}

// Joins the marked rows into one balance whose sign picks the title: above zero a payable, below
// zero a receivable. A zero balance is refused, since there would be no amount to issue.
void TForm_Cadastro_Funcionario_Despesa::GerarFinanceiro() {
  if (qtdSelecionados_ <= 0) {
    API::Mensagem("É necessário marcar pelo menos um registro para continuar!", TmAdvertencia);
    return;
  }
  std::vector<caixa::DespesaMarcada> marcadas;
  std::string nome, codEx;
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
    if (cdsPesquisa.FieldByName("MARCADO").AsString() != "S") continue;
    marcadas.push_back({cdsPesquisa.FieldByName("CODIGO").AsInteger(), cdsPesquisa.FieldByName("CODFUNCIONARIO").AsInteger(),
                        qv::text::Estreito<int>(cdsPesquisa.FieldByName("CREDITODEBITO").AsInteger(), "CREDITODEBITO"),
                        cdsPesquisa.FieldByName("VALOR").AsCurrency()});
    // Name and external code come from the first marked row with a name; one is enough because the
    // marks share an employee.
    if (nome.empty()) {
      nome = cdsPesquisa.FieldByName("NOMEFUNCIONARIO").AsString();
      codEx = cdsPesquisa.FieldByName("CODEXFUNCIONARIO").AsString();
    }
  }
  const Currency saldo = caixa::SaldoDespesas(marcadas);
  if (saldo == 0) {
    API::Mensagem("Total de despesas selecionadas apresenta um total zerado!", TmAviso);
    return;
  }
  // The wording of the question already tells the direction, so the amount is shown without its
  // sign: a balance of -150 asks about a "Título a Receber" of 150.
  const Currency absoluto = saldo < 0 ? -saldo : saldo;
  // The general number format: decimals only as needed, the regional separator.
  QString valor = QString::fromStdString(absoluto.ToString()).replace(QLatin1Char('.'), QLatin1Char(','));
  const std::string pergunta = std::string(saldo > 0 ? " Será gerado um Título a Pagar no valor de: R$ "
                                                     : " Será gerado um Título a Receber no valor de: R$ ") +
                               valor.toStdString() + " para o funcionário: " + codEx + " - " + nome +
                               ".Deseja continuar?";
  // Answering No leaves the marks as they were, so the selection can be adjusted and tried again.
  if (!API::Mensagem(pergunta, TmConfirma)) return;
  {
    // The inner block closes this wait screen before Pesquisar opens its own.
    const qv::core::gui::EsperaAberta espera(saldo > 0 ? "Inserindo dados título a pagar!"
                                                       : "Inserindo dados título a receber!");
    caixa::GerarFinanceiro(marcadas, nome);
  }
  // Reads the rows again and restarts the selection. It isn't reached when the generation throws,
  // so the marks then remain.
  Pesquisar();
}

// The base runs first and the defaults are written afterwards into the record it leaves in
// cdsDados.
void TForm_Cadastro_Funcionario_Despesa::Inserindo() {
  TForm_heranca_cadastro_Ribbon::Inserindo();
  const auto hoje = qv::data::Date::Hoje();
  cdsDados.FieldByName("DATALANCAMENTO").SetValue(hoje);
  cdsDados.FieldByName("DATAMOVIMENTO").SetValue(hoje);
  cdsDados.FieldByName("CODTIPODESPESA").SetValue(caixa::kVale);
  cdsDados.FieldByName("CREDITODEBITO").SetValue(caixa::kDebito);
  cdsDados.FieldByName("GEROUFINANCEIRO").SetValue("N");
  // The two employee fields aren't bound to the dataset and would otherwise keep showing the
  // previous record's employee.
  edtCodFuncionario_->clear();
  edtNomeFuncionario_->clear();
}

// Resolves the typed external code to a person and stores that person's internal CODIGO. It runs
// when a code is entered and again from Incluir if the record still has none.
void TForm_Cadastro_Funcionario_Despesa::PesquisaFuncionario() {
  // Blank or non-numeric text becomes 0 and is handled as "no employee", without an error.
  const auto codigo = edtCodFuncionario_->text().trimmed().toLongLong();
  // Leaves CODFUNCIONARIO null, which is the state Incluir looks for. The dataset is put into edit
  // mode only from browse, so an insert in progress isn't disturbed.
  auto limpa = [this] {
    if (cdsDados.Active() && !cdsDados.IsEmpty()) {
      if (cdsDados.State() == qv::data::DataSetState::dsBrowse) cdsDados.Edit();
      cdsDados.FieldByName("CODFUNCIONARIO").Clear();
    }
    edtNomeFuncionario_->clear();
  };
  if (codigo <= 0) return limpa();
  qv::core::TClasseBase p("TPessoa");
  p.SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(codigo));
  // A person with the right code who isn't flagged as an employee counts as not found.
  p.SetFiltro("FUNCIONARIO", qv::core::tcIgual, "S");
  auto l = p.BDToList();
  if (l.empty()) {
    // Cleared before the throw, so a failed lookup can't leave the previous employee stored beside
    // the newly typed code.
    limpa();
    throw qv::core::AppError("Atenção", "Funcionário não encontrado");
  }
  if (cdsDados.State() == qv::data::DataSetState::dsBrowse) cdsDados.Edit();
  cdsDados.FieldByName("CODFUNCIONARIO").SetValue(l.front()->GetCampo("CODIGO"));
  edtNomeFuncionario_->setText(QString::fromStdString(l.front()->GetCampo("NOME").AsString()));
}

void TForm_Cadastro_Funcionario_Despesa::Incluir() {
  // Covers a code that was typed but not yet looked up. An unknown code throws from the lookup,
  // and nothing is included.
  if (!edtCodFuncionario_->text().trimmed().isEmpty() && cdsDados.FieldByName("CODFUNCIONARIO").IsNull())
    PesquisaFuncionario();
  if (cdsDados.FieldByName("CODFUNCIONARIO").AsInteger() <= 0)
    throw qv::core::AppError("Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:", "Funcionário");
  // Zero and negative amounts are refused: whether the entry is a credit or a debit is told by
  // CREDITODEBITO, not by the sign.
  if (cdsDados.FieldByName("VALOR").AsCurrency() <= 0)
    throw qv::core::AppError("Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:", "Valor");
  TForm_heranca_cadastro_Ribbon::Incluir();
}

// Stamps the logged-in user on the record at each save, new or changed, and posts it before the
// base method saves.
void TForm_Cadastro_Funcionario_Despesa::Gravar() {
  if (cdsDados.Active() && !cdsDados.IsEmpty()) {
    if (cdsDados.State() == qv::data::DataSetState::dsBrowse) cdsDados.Edit();
    cdsDados.FieldByName("CODUSUARIO").SetValue(qv::core::UsuarioLogado());
    cdsDados.Post();
  }
  TForm_heranca_cadastro_Ribbon::Gravar();
}

bool TForm_Cadastro_Funcionario_Despesa::Excluir() {
  if (cdsPesquisa.IsEmpty() || cdsPesquisa.FieldByName("CODIGO").AsInteger() <= 0) {
    API::Mensagem("Informe uma Despesa/Crédito para continuar!", TmAdvertencia);
    return false;
  }
  // No result is read from this check, so it can stop the deletion only by throwing. It works on
  // the values of the listed row, as of the last search.
  caixa::ValidaExclusaoDespesa(cdsPesquisa.FieldByName("CODCAIXA").AsInteger(),
                               cdsPesquisa.FieldByName("GEROUFINANCEIRO").AsString());
  return TForm_heranca_cadastro_Ribbon::Excluir();
}

}  // namespace qv::finance
