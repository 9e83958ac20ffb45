/*
 * Lists trips not yet invoiced and turns the marked ones into a single title, all working on one
 * in-memory dataset, cdsViagens, that the grid displays. Pesquisar fills it from the filters, the
 * click handlers and MarcarTodos change its MARCADO column, and Faturar gathers the marked codes,
 * asks for due date and classification, hands them to FaturaVarios and searches again. Methods
 * that act on one trip use the dataset's current record, so the handlers position it before
 * calling them. The second dialog takes a trip code and reads that trip afresh when it is shown.
 * The classification prompt is a free function that depends on neither window.
 */
#include "fleet/janelas/Form_FaturamentoControleViagens.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>
#include <set>

#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/ButtonEdit.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EnterComoTab.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Permissao.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/QtConversao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/net/Sessao.h"
#include "fleet/records/ControleViagens.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/UiService.h"
#include "reports/Consulta.h"
#include "reports/ConsultaViagens.h"

namespace qv::frota {

namespace {

// The company's rows of `classe` under the filters, as a look-up lists them.
std::unique_ptr<qv::core::TClasseBase> DaEmpresa(const char* classe,
                                                 std::initializer_list<std::pair<const char*, const char*>> filtros) {
  // Every look-up starts from the logged-in company's rows; the caller's pairs are equality
  // filters added on top, so {"ATIVO", "S"} narrows the list to that company's rows whose ATIVO is
  // S.
  auto c = qv::core::TRegistroClasses::CriaOuGenerica(classe);
  c->SetFiltro("CODEMPRESA", qv::core::tcIgual, qv::data::Variant(qv::core::EmpresaLogada()), {}, true);
  for (const auto& [campo, valor] : filtros)
    c->SetFiltro(campo, qv::core::tcIgual, qv::data::Variant(std::string(valor)), {}, true);
  return c;
}

// Opens the filtered class into a throwaway dataset just to learn whether there is a row to choose
// from. PerguntaClassificacaoFatura uses it to skip a question whose list would be empty.
bool Tem(qv::core::TClasseBase& c) {
  qv::data::DataSet ds;
  c.CriaCamposCDS(ds, true);
  c.BDToClientDataset(ds);
  return ds.Active() && !ds.IsEmpty();
}

}  // namespace

// Asks up to two questions, each only when its list has rows, so a company with neither list gets
// true and a default classification. On false the struct may be half filled, for instance with a
// cost centre chosen and the account abandoned, so the caller must drop it, as Faturar does.
bool PerguntaClassificacaoFatura(controleviagens::ClassificacaoFatura& classificacao) {
  classificacao = {};
  if (auto centros = DaEmpresa("TCentroCusto", {{"ATIVO", "S"}}); Tem(*centros)) {
    // The filtered object is built a second time because the first one went to the existence test
    // and this call takes over ownership of the one it lists.
    const auto escolhido = qv::core::gui::TPesquisa::PesquisaClasse(
        DaEmpresa("TCentroCusto", {{"ATIVO", "S"}}), nullptr, "Selecione o Centro de custo", false, false,
        "Centro de custo do título da fatura:");
    if (!escolhido) return false;
    classificacao.centroCusto = escolhido->GetCampo("CODIGO").TryInt64().value_or(0);
  }
  if (auto planos = DaEmpresa("TPlanoConta", {{"TIPO", "E"}}); Tem(*planos)) {
    // The chart window is reached by its registered name and PesquisaTipo by its meta-object name,
    // so nothing here is checked at compile time. Renaming either one ends in the unavailable
    // message instead of a build error.
    const auto entrada = qv::core::gui::TRegistroJanelas::Busca("TForm_Pesquisa_PlanoConta");
    std::unique_ptr<QWidget> janela(entrada ? entrada->fabrica(nullptr) : nullptr);
    if (!janela || !QMetaObject::invokeMethod(janela.get(), "PesquisaTipo", Q_ARG(QString, QStringLiteral("E")))) {
      qv::core::gui::API::Mensagem(qv::core::gui::TRegistroJanelas::kIndisponivel, qv::core::TmAviso);
      return false;
    }
    if (auto* dialogo = qobject_cast<QDialog*>(janela.get())) dialogo->exec();
    // The choice comes back as a dynamic property, read while the window is still alive. A missing
    // or unset property converts to 0, which the next line takes as giving up.
    classificacao.planoConta = janela->property("codigoPlanoConta").toLongLong();
    if (classificacao.planoConta <= 0) return false;
  }
  return true;
}


using qv::core::TClasseBase;
using qv::core::TMensagem;
using qv::core::gui::API;
using qv::data::Currency;
using qv::data::Variant;

namespace faturamento_detail {

// Only the exact text "S" counts as marked; "N" or an empty value does not.
bool MarcadoEm(qv::data::DataSet& ds) { return ds.FieldByName("MARCADO").AsString() == "S"; }

// The button has no parent at first. It gets one when the layout holding it is added to the
// window's own layout, so `onde` must end up inside the window.
QPushButton* BotaoEm(const char* nome, const char* texto, QHBoxLayout* onde) {
  auto* b = new QPushButton(QString::fromUtf8(texto));
  b->setObjectName(QString::fromLatin1(nome));
  onde->addWidget(b);
  return b;
}

}  // namespace faturamento_detail

using namespace faturamento_detail;

// Builds the window in dependency order: the dataset is defined and created before the grid is
// bound to it, and the label exists before Soma writes to it. Every slot body runs inside
// qv::ui::guarded, because an exception must not escape into Qt's event loop.
TForm_FaturamentoControleViagens::TForm_FaturamentoControleViagens(QWidget* parent) : QWidget(parent) {
  qv::core::gui::AcompanhaTeclas();
  setObjectName(QStringLiteral("Form_FaturamentoControleViagens"));
  setWindowTitle(QStringLiteral("Faturamento de Controle Viagens"));
  // Closing destroys the object, so the window has to be created with new, and a pointer kept by
  // its opener dangles after the close.
  setAttribute(Qt::WA_DeleteOnClose);
  resize(1024, 640);
  // Column order matters here. Pesquisar fills rows by position, with the mark first and then the
  // query's fields in their own order, so inserting or moving a column means changing
  // ConsultaControleViagens to match.
  qv::core::gui::DefineGrade(cdsViagens, {{"MARCADO", qv::core::ftString, 1, " "},
                                          {"CODIGO", qv::core::ftInteger, 0, "Código interno", false},
                                          {"CODIGOEXTERNO", qv::core::ftInteger, 0, "Código"},
                                          {"PLACA", qv::core::ftString, 10, "Placa"},
                                          {"DATA", qv::core::ftDate, 0, "Data"},
                                          {"CODFORNECEDOR", qv::core::ftInteger, 0, "Cód. Fornecedor", false},
                                          {"NOMEFORNECEDOR", qv::core::ftString, 60, "Fornecedor"},
                                          {"CODDESTINATARIO", qv::core::ftInteger, 0, "Cód. Destinatário", false},
                                          {"NOMEDESTINATARIO", qv::core::ftString, 60, "Destinatário"},
                                          {"TOTAL", qv::core::ftCurrency, 0, "Total"},
                                          {"NUMEROCTE", qv::core::ftInteger, 0, "Nº CTe", false},
                                          {"FATURADO", qv::core::ftString, 1, "Faturado", false},
                                          {"MERCADORIAPROPRIA", qv::core::ftString, 1, "Mercadoria Própria", false}});
  cdsViagens.CreateDataSet();

  auto* v = new QVBoxLayout(this);
  auto* filtros = new QHBoxLayout;
  // Both ends of the period start at today, so a search with untouched dates covers the current
  // day alone.
  auto data = [&](const char* nome) {
    auto* d = API::EditorData(nome);
    d->setDate(QDate::currentDate());
    return d;
  };
  dtInicial = data("dtInicial");
  dtFinal = data("dtFinal");
  edtCliente = new qv::core::gui::TButtonEdit;
  edtCliente->setObjectName(QStringLiteral("edtCliente"));
  // Read-only, so the name shown changes only through the picker and stays in step with
  // codCliente, which is what the search really uses. The supplier field works the same way.
  edtCliente->setReadOnly(true);
  edtFornecedor = new qv::core::gui::TButtonEdit;
  edtFornecedor->setObjectName(QStringLiteral("edtFornecedor"));
  edtFornecedor->setReadOnly(true);
  filtros->addWidget(new QLabel(QStringLiteral("Data Inicial")));
  filtros->addWidget(dtInicial);
  filtros->addWidget(new QLabel(QStringLiteral("Data Final")));
  filtros->addWidget(dtFinal);
  filtros->addWidget(new QLabel(QStringLiteral("Cliente")));
  filtros->addWidget(edtCliente, 1);
  filtros->addWidget(new QLabel(QStringLiteral("Fornecedor")));
  filtros->addWidget(edtFornecedor, 1);
  v->addLayout(filtros);
  auto* botoes = new QHBoxLayout;
  connect(BotaoEm("btnPesquisar", "Pesquisar", botoes), &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { Pesquisar(); }); });
  connect(BotaoEm("btnMarcarTodos", "Marcar Todos", botoes), &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { MarcarTodos(true); }); });
  connect(BotaoEm("btnDesmarcarTodos", "Desmarcar Todos", botoes), &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { MarcarTodos(false); }); });
  connect(BotaoEm("btnFaturar", "Faturar", botoes), &QPushButton::clicked, this,
          [this] { qv::ui::guarded([this] { Faturar(); }); });
  botoes->addStretch(1);
  v->addLayout(botoes);
  // MARCADO must also stay first in this list, since both mouse handlers recognise the mark by
  // column 0.
  grade = qv::core::gui::GradeLeitura("cxGridViagens", cdsViagens, modelo_,
                                      {"MARCADO", "CODIGOEXTERNO", "PLACA", "DATA", "NOMEFORNECEDOR",
                                       "NOMEDESTINATARIO", "TOTAL"});
  v->addWidget(grade, 1);
  lblTotal = new QLabel;
  lblTotal->setObjectName(QStringLiteral("lblTotal"));
  lblTotal->setAlignment(Qt::AlignRight);
  v->addWidget(lblTotal);
  // With no rows yet this shows a zero total instead of a blank label.
  Soma();

  connect(edtCliente, &qv::core::gui::TButtonEdit::botaoClicado, this,
          [this] { qv::ui::guarded([this] { EscolheCliente(); }); });
  connect(edtFornecedor, &qv::core::gui::TButtonEdit::botaoClicado, this,
          [this] { qv::ui::guarded([this] { EscolheFornecedor(); }); });
  // The mark column flips with a click; a double click elsewhere shows the trip.
  connect(grade, &QTableView::clicked, this, [this](const QModelIndex& i) {
    // Grid rows count from 0 and RecNo from 1, so a click on row 4 selects record 5. Alterna works
    // on the current record and would flip the wrong trip without this step.
    qv::ui::guarded([&] {
      if (i.column() != 0) return;
      cdsViagens.SetRecNo(i.row() + 1);
      Alterna();
    });
  });
  connect(grade, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
    // Column 0 is left to the click handler, so double-clicking a mark does not open the dialog.
    qv::ui::guarded([&] {
      if (i.column() == 0) return;
      cdsViagens.SetRecNo(i.row() + 1);
      MostraInformacoes();
    });
  });
}

// This body runs before the members are destroyed, and the grid, a child widget, goes later still
// in the QWidget destructor. The model is therefore detached while the dataset behind it still
// exists.
TForm_FaturamentoControleViagens::~TForm_FaturamentoControleViagens() {
  if (modelo_) modelo_->Desliga();
}

void TForm_FaturamentoControleViagens::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    // Focus moves here only if this same key press has not moved it already; otherwise one Enter
    // would skip a control.
    if (!qv::core::gui::TeclaMoveuOFoco(e)) focusNextChild();
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    focusPreviousChild();
    return;
  }
  QWidget::keyPressEvent(e);
}

// Leaving the look-up without a choice clears the filter: the code returns to 0, which Pesquisar
// reads as no restriction, and the name is emptied with it.
void TForm_FaturamentoControleViagens::EscolheCliente() {
  auto p = qv::core::gui::TPesquisa::PesquisaPessoaCodigo("CLIENTE", 0, true);
  codCliente = p ? p->GetCampo("CODIGO").TryInt64().value_or(0) : 0;
  edtCliente->setText(p ? QString::fromStdString(p->GetCampo("NOME").AsString()) : QString());
}

void TForm_FaturamentoControleViagens::EscolheFornecedor() {
  auto p = qv::core::gui::TPesquisa::PesquisaPessoaCodigo("FORNECEDOR", 0, true);
  codFornecedor = p ? p->GetCampo("CODIGO").TryInt64().value_or(0) : 0;
  edtFornecedor->setText(p ? QString::fromStdString(p->GetCampo("NOME").AsString()) : QString());
}

// Adds up all listed trips, marked or not, so the label does not follow the marks. Walking the
// dataset moves its cursor, so the position is saved and put back; the test skips that when there
// was no current record.
void TForm_FaturamentoControleViagens::Soma() {
  Currency total;
  const int atual = cdsViagens.RecNo();
  for (cdsViagens.First(); !cdsViagens.Eof(); cdsViagens.Next()) total += cdsViagens.FieldByName("TOTAL").AsCurrency();
  if (atual > 0) cdsViagens.SetRecNo(atual);
  lblTotal->setText(QStringLiteral("Total: ") + QString::fromStdString(total.Formata(2)));
}

// Rebuilds the list from the current filters. All marks are lost, since each row comes in with
// "N".
void TForm_FaturamentoControleViagens::Pesquisar() {
  qv::ui::EsperaAberta espera("Pesquisando, aguarde...");
  qv::reports::TConsulta q;
  q.SetFiltro("TControleViagens.DATA", qv::core::tcBetween, Variant(qv::core::gui::DeQDate(dtInicial->date())),
              Variant(qv::core::gui::DeQDate(dtFinal->date())));
  q.SetFiltro("TControleViagens.FATURADO", qv::core::tcIgual, Variant("N"));
  // Each picker restricts its own party: the client is the trip's recipient, the supplier its sender.
  if (codCliente > 0) q.SetFiltro("TControleViagens.CODDESTINATARIO", qv::core::tcIgual, Variant(codCliente));
  if (codFornecedor > 0) q.SetFiltro("TControleViagens.CODREMETENTE", qv::core::tcIgual, Variant(codFornecedor));
  qv::data::DataSet lista;
  qv::reports::ConsultaControleViagens(q, lista);
  // Emptied only after the query has returned, so if the query throws, the previous list is still
  // there.
  cdsViagens.EmptyDataSet();
  for (lista.First(); !lista.Eof(); lista.Next()) {
    // The query has no mark column, so "N" is put in front and every field shifts by one: query
    // field 0 lands in CODIGO, field 1 in CODIGOEXTERNO, and so on.
    std::vector<Variant> linha{Variant("N")};
    for (int c = 0; c < lista.FieldCount(); ++c) linha.push_back(lista.Fields(c).Value());
    cdsViagens.AppendRecords({linha});
  }
  cdsViagens.First();
  Soma();
  grade->resizeColumnsToContents();
}

// Marks every listed trip whatever its recipient, so in a mixed list Faturar will refuse the
// result until the client filter or single clicks narrow it down.
void TForm_FaturamentoControleViagens::MarcarTodos(bool marca) {
  const int atual = cdsViagens.RecNo();
  for (cdsViagens.First(); !cdsViagens.Eof(); cdsViagens.Next()) {
    cdsViagens.Edit();
    cdsViagens.FieldByName("MARCADO").SetValue(Variant(marca ? "S" : "N"));
    cdsViagens.Post();
  }
  if (atual > 0) cdsViagens.SetRecNo(atual);
}

void TForm_FaturamentoControleViagens::Alterna() {
  if (cdsViagens.IsEmpty()) return;
  const bool marca = !MarcadoEm(cdsViagens);
  cdsViagens.Edit();
  cdsViagens.FieldByName("MARCADO").SetValue(Variant(marca ? "S" : "N"));
  cdsViagens.Post();
}

// Runs its checks from cheapest to most final: permission, marks, a single recipient, then the
// prompts, and only then the invoicing. Any early return leaves the list and its marks as they
// were.
void TForm_FaturamentoControleViagens::Faturar() {
  // The right checked belongs to the trip registration form, not to this window, so it is granted
  // under that form's name.
  if (!qv::core::gui::VerificaPermissao("Form_Cadastro_Controle_Viagens", "Faturar", true)) return;
  if (cdsViagens.IsEmpty()) return;
  std::vector<std::int64_t> marcadas;
  // A set keeps each recipient once: trips for 7, 7 and 7 give size 1 and pass, trips for 7 and 9
  // give size 2 and are refused.
  std::set<std::int64_t> destinatarios;
  Currency soma;
  for (cdsViagens.First(); !cdsViagens.Eof(); cdsViagens.Next())
    if (MarcadoEm(cdsViagens)) {
      marcadas.push_back(cdsViagens.FieldByName("CODIGO").AsInteger());
      destinatarios.insert(cdsViagens.FieldByName("CODDESTINATARIO").AsInteger());
      soma += cdsViagens.FieldByName("TOTAL").AsCurrency();
    }
  // Also the way out when nothing is marked, since the sum is then zero; it ends without a
  // message.
  if (soma <= 0) return;
  // Refused before the due date is asked; the invoicing checks the trips as stored again.
  if (destinatarios.size() > 1) {
    API::Mensagem("Selecione controles de viagem de um mesmo destinatário.", TMensagem::TmAdvertencia);
    return;
  }
  const auto vencimento = API::SelecionaData("Informe a data de vencimento", "",
                                             controleviagens::VencimentoProposto(qv::data::Date::Hoje()));
  controleviagens::ClassificacaoFatura classificacao;
  if (!PerguntaClassificacaoFatura(classificacao)) return;
  std::int64_t titulo = 0;
  try {
    // The wait notice lives inside the try block, so it is gone before either the error or the
    // success message appears.
    qv::ui::EsperaAberta espera("Faturando controle de viagens...");
    titulo = controleviagens::FaturaVarios(marcadas, vencimento, classificacao);
  } catch (const qv::core::AppError& e) {
    // A refusal says what to mend; a failure says the invoicing failed.
    API::Mensagem(e.EhRecusa() ? e.Mensagem() : "Erro ao faturar o(s) Controle Viagens selecionado(s)!",
                  e.EhRecusa() ? TMensagem::TmAdvertencia : TMensagem::TmErro);
    return;
  }
  if (titulo <= 0) return;
  API::Mensagem("Controle Viagens faturado(s) com sucesso!", TMensagem::TmAviso);
  // Searches again because the rows on screen still show the state from before the invoicing.
  Pesquisar();
}

void TForm_FaturamentoControleViagens::MostraInformacoes() {
  if (cdsViagens.IsEmpty()) return;
  // The code must be set before exec, because showing the dialog is what triggers the loading.
  TForm_InformacoesRomaneio d(this);
  d.codigoRomaneio = cdsViagens.FieldByName("CODIGO").AsInteger();
  d.exec();
}

// ---- the information dialog ----

TForm_InformacoesRomaneio::TForm_InformacoesRomaneio(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form_InformacoesRomaneio"));
  setWindowTitle(QStringLiteral("Informações"));
  resize(640, 420);
  // Carrega appends its rows by position, so these columns and its value list have to keep the
  // same order.
  qv::core::gui::DefineGrade(cdsItens, {{"QUANTIDADE", qv::core::ftFloat, 0, "Quantidade"},
                                        {"DESCRICAO", qv::core::ftString, 60, "Descrição"},
                                        {"VALORUNITARIO", qv::core::ftCurrency, 0, "Valor Unitário"}});
  cdsItens.CreateDataSet();
  auto* v = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  auto campo = [&](const char* nome, const char* rotulo, int l, int c) {
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    g->addWidget(new QLabel(QString::fromUtf8(rotulo)), l, c);
    g->addWidget(e, l, c + 1);
    return e;
  };
  edtData = campo("edtData", "Data", 0, 0);
  edtMotorista = campo("edtMotorista", "Motorista", 0, 2);
  edtTotalMercadorias = campo("edtTotalMercadorias", "Total das Mercadorias", 1, 0);
  edtFrete = campo("edtFrete", "Frete", 1, 2);
  chkMercadoriaPropria = new QCheckBox(QStringLiteral("Mercadoria Própria"));
  chkMercadoriaPropria->setObjectName(QStringLiteral("chkMercadoriaPropria"));
  chkMercadoriaPropria->setEnabled(false);
  g->addWidget(chkMercadoriaPropria, 2, 1);
  v->addLayout(g);
  v->addWidget(qv::core::gui::GradeLeitura("cxGridItens", cdsItens, modelo_, {"QUANTIDADE", "DESCRICAO", "VALORUNITARIO"}),
               1);
  auto* ok = new QPushButton(QStringLiteral("OK"));
  ok->setObjectName(QStringLiteral("btnOK"));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* rodape = new QHBoxLayout;
  rodape->addStretch(1);
  rodape->addWidget(ok);
  v->addLayout(rodape);
}

TForm_InformacoesRomaneio::~TForm_InformacoesRomaneio() {
  if (modelo_) modelo_->Desliga();
}

// Loading waits until here because the constructor does not know the trip code yet. It may run
// again if the dialog is shown again.
void TForm_InformacoesRomaneio::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  qv::ui::guarded([this] { Carrega(); });
}

// The trip's own data: its date, first driver, goods value (total less freight) and goods lines.
void TForm_InformacoesRomaneio::Carrega() {
  TControleViagens v;
  // With no valid code, or a trip that cannot be read, the fields are left as they are, which is
  // blank on first showing.
  if (codigoRomaneio <= 0 || !v.Read(std::to_string(codigoRomaneio))) return;
  edtData->setText(QString::fromStdString(v.GetCampo("DATA").AsDate().Formata("dd/mm/yyyy")));
  // A trip may have no driver, and calling front on an empty list is undefined, hence the test.
  edtMotorista->setText(v.Motorista.empty() ? QString()
                                            : QString::fromStdString(v.Motorista.front()->GetCampo("NOMEMOTORISTA").AsString()));
  const Currency total = v.GetCampo("TOTAL").AsCurrency(), frete = v.GetCampo("FRETE").AsCurrency();
  // The total includes freight: a total of 1000 with freight of 150 shows 850 of goods.
  edtTotalMercadorias->setText(QString::fromStdString((total - frete).Formata(2)));
  edtFrete->setText(QString::fromStdString(frete.Formata(2)));
  chkMercadoriaPropria->setChecked(v.GetCampo("MERCADORIAPROPRIA").AsString() == "S");
  // Emptied first so that a second showing does not list the goods twice.
  cdsItens.EmptyDataSet();
  for (const auto& m : v.Mercadoria)
    cdsItens.AppendRecords({{m->GetCampo("QUANTIDADE"), m->GetCampo("NOMEPRODUTO"), Variant::Null()}});
}

}  // namespace qv::frota
