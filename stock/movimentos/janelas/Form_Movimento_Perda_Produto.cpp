/*
 * Records product losses: lists the saved ones with filters and marks, and adds, changes, deletes
 * or turns them into an NF-e. PesquisaPerda fills cdsPesquisa, whose current row or MARCADO rows
 * feed the other actions. On the data page the item panel writes to cdsDados, and nothing reaches
 * the perdas functions until btnSalvarClick reads that dataset. Incluindo, incluindoItem_ and
 * codigoEditado_ tell the save steps whether they insert or update, so they must be set before the
 * panel opens. The small selection dialog only collects the options for generating losses over
 * many products.
 */
#include "stock/movimentos/janelas/Form_Movimento_Perda_Produto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/data/ClasseBase.h"
#include "core/gui/EditorDataHora.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/QtConversao.h"
#include "core/gui/Permissao.h"
#include "core/net/Sessao.h"
#include "platform/data/DateTime.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/UiService.h"
#include "reports/Consulta.h"
#include "stock/movimentos/NFeMovimentoEstoque.h"
#include "stock/movimentos/ProdutoPerda.h"

namespace qv::estoque {

using qv::core::ftBoolean;
using qv::core::ftDate;
using qv::core::ftFloat;
using qv::core::ftInteger;
using qv::core::ftString;

namespace {

using qv::core::gui::DeQDate;
using qv::core::gui::ParaQDate;

// Passed to the base window and to each VerificaPermissao call here, so changing this text also
// changes which permissions are looked up.
constexpr const char* kJanela = "Form_Movimento_Perda_Produto";

void Erro(const QString& t) { qv::ui::service().message(qv::ui::MessageKind::Error, t); }

}  // namespace

// Collects the choices for a mass loss and does no work itself; the caller reads the public
// widgets after exec() returns Accepted, while the dialog object still exists.
TForm_Movimento_Perda_Produto_selecao::TForm_Movimento_Perda_Produto_selecao(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form_Movimento_Perda_Produto_selecao"));
  setWindowTitle(QStringLiteral("Seleção de produtos para perda"));
  auto* f = new QFormLayout(this);
  data = new qv::core::gui::DateTimeEdit(QDateTime::currentDateTime(), this);
  data->setObjectName(QStringLiteral("edtDataPerda"));
  data->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
  motivo = new QLineEdit(QStringLiteral("Perda de mercadoria"), this);
  motivo->setObjectName(QStringLiteral("edtMotivo"));
  // Same length as the MOTIVO column of cdsDados, 60 characters; keep the two in step.
  motivo->setMaxLength(60);
  auto* tipo = new QGroupBox(QStringLiteral("Tipo de Inclusão"), this);
  auto* lt = new QHBoxLayout(tipo);
  total = new QRadioButton(QStringLiteral("Total"), tipo);
  total->setObjectName(QStringLiteral("rbTotal"));
  intervalo = new QRadioButton(QStringLiteral("Intervalo"), tipo);
  intervalo->setObjectName(QStringLiteral("rbIntervalo"));
  total->setChecked(true);
  lt->addWidget(total);
  lt->addWidget(intervalo);
  inicio = new QSpinBox(this);
  inicio->setObjectName(QStringLiteral("edtCodInicio"));
  fim = new QSpinBox(this);
  fim->setObjectName(QStringLiteral("edtCodFim"));
  // Codes start at 1, so 0 can never come out of a chosen range. The caller relies on this and
  // passes 0 and 0 to mean that no range was chosen.
  for (auto* s : {inicio, fim}) s->setRange(1, 999999999), s->setValue(1);
  auto* faixa = new QWidget(this);
  auto* lf = new QFormLayout(faixa);
  lf->setContentsMargins(0, 0, 0, 0);
  lf->addRow(QStringLiteral("Cód. Produto Início"), inicio);
  lf->addRow(QStringLiteral("Cod. Produto Fim"), fim);
  // Hidden at the start because "Total" is the checked option and no toggled signal has fired from
  // "Intervalo" yet; from here on the signal connected below shows and hides the range.
  faixa->setVisible(false);
  connect(intervalo, &QRadioButton::toggled, faixa, &QWidget::setVisible);
  // Keeps the range in order. With both at 1, setting the start to 50 raises the end to 50 as
  // well, since setMinimum lifts a lower value. Bringing the start back to 10 leaves the end at
  // 50.
  connect(inicio, &QSpinBox::valueChanged, this, [this](int v) { fim->setMinimum(v); });
  auto* botoes = new QDialogButtonBox(this);
  botoes->addButton(QStringLiteral("Gerar"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("btnGerar"));
  botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btnCancelar"));
  connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
  f->addRow(QStringLiteral("Data da Perda"), data);
  f->addRow(QStringLiteral("Motivo Perda"), motivo);
  f->addRow(tipo);
  f->addRow(faixa);
  f->addRow(botoes);
}

TForm_Movimento_Perda_Produto::TForm_Movimento_Perda_Produto(QWidget* parent)
    : JanelaMovimento(QString::fromLatin1(kJanela), QStringLiteral("Cadastro de perda por produto"), parent) {
  btnInserir_ = Botao(QStringLiteral("BT_INSERIR"), QStringLiteral("&Inserir"), [this] { BT_INSERIRClick(); });
  btnAlterar_ = Botao(QStringLiteral("BT_EDITAR"), QStringLiteral("&Alterar"), [this] { BT_EDITARClick(); });
  btnExcluir_ = Botao(QStringLiteral("BT_EXCLUIR"), QStringLiteral("&Excluir"), [this] { BT_EXCLUIRClick(); });
  // Shows or hides the filter box and runs no search; the search starts from btnPesquisarFiltro
  // inside the box. It does nothing on the data page, where the box has no use.
  btnPesquisar_ = Botao(QStringLiteral("btnPesquisar"), QStringLiteral("Pesquisar"), [this] {
    if (!NaPaginaDados()) filtros_->setVisible(!filtros_->isVisible());
  });
  btnOpcoes_ = Botao(QStringLiteral("btnOpcoesPerda"), QStringLiteral("Opções Perda"), [] {});
  auto* menu = new QMenu(btnOpcoes_);
  // Wraps each menu action so that it runs through qv::ui::guarded. The callback is moved into the
  // returned lambda because the menu calls it long after this constructor has ended.
  auto guardada = [](std::function<void()> f) { return [f = std::move(f)] { qv::ui::guarded(f); }; };
  menu->addAction(QStringLiteral("Gerar NF-e de Perda"), this, guardada([this] { GerarNFe(); }))
      ->setObjectName(QStringLiteral("dxBarLargeButton1"));
  menu->addAction(QStringLiteral("Marcar Todos"), this, guardada([this] { MarcarTodos(); }));
  menu->addAction(QStringLiteral("Desmarcar Todos"), this, guardada([this] { DesmarcarTodos(); }));
  // The dialog lives on the stack, so its values are read before the lambda ends. "Total" passes 0
  // and 0, while "Intervalo" with 10 and 20 passes 10 and 20.
  menu->addAction(QStringLiteral("Gerar Perda de Todos Produtos"), this, guardada([this] {
                    TForm_Movimento_Perda_Produto_selecao d(this);
                    if (d.exec() != QDialog::Accepted) return;
                    const bool faixa = d.intervalo->isChecked();
                    GerarPerdaTodosProdutos(faixa ? d.inicio->value() : 0, faixa ? d.fim->value() : 0,
                                            d.data->date(), d.motivo->text());
                  }))
      ->setObjectName(QStringLiteral("dxBarButton1"));
  btnOpcoes_->setMenu(menu);
  // With InstantPopup a click opens the menu at once, which is why the button's own callback above
  // is empty.
  btnOpcoes_->setPopupMode(QToolButton::InstantPopup);
  btnSalvar_ = Botao(QStringLiteral("btnSalvar"), QStringLiteral("&Salvar"), [this] { btnSalvarClick(); });
  btnCancelar_ = Botao(QStringLiteral("btnCancelar"), QStringLiteral("&Cancelar"), [this] { Cancelar(); });

  // MARCADO and GEROUNFETEXTO are working columns that PesquisaPerda sets after the query. The
  // fields flagged false, such as CODIGO and GEROUNFE, are not listed in the grid but are read by
  // the edit, delete and NF-e actions.
  qv::core::gui::DefineGrade(cdsPesquisa, {{"CODIGO", ftInteger, 0, "Perda", false},
                                           {"CODEMPRESA", ftInteger, 0, "Empresa", false},
                                           {"DATAPERDA", ftDate, 0, "Data Perda"},
                                           {"CODEXPRODUTO", ftInteger, 0, "Código"},
                                           {"NOMEPRODUTO", ftString, 120, "Descrição"},
                                           {"QUANTIDADE", ftFloat, 0, "Quantidade"},
                                           {"GEROUNFE", ftString, 1, "Gerou NFe", false},
                                           {"MARCADO", ftBoolean, 0, "Sel."},
                                           {"GEROUNFETEXTO", ftString, 3, "Gerou NFe"}});
  // Holds the items being edited. CODPRODUTO is the internal product code that gets saved, and
  // CODIGOEXPRODUTO is the external code that the user types and sees. The names match those
  // BT_EDITARClick copies from TProdutoPerda, so rename them together.
  qv::core::gui::DefineGrade(cdsDados, {{"CODIGO", ftInteger, 0, "Perda", false},
                                        {"CODPRODUTO", ftInteger, 0, "Produto", false},
                                        {"CODIGOEXPRODUTO", ftInteger, 0, "Código"},
                                        {"NOMEPRODUTO", ftString, 120, "Descrição"},
                                        {"QUANTIDADE", ftFloat, 0, "Quantidade"},
                                        {"DATAPERDA", ftDate, 0, "Data Perda"},
                                        {"GEROUNFE", ftString, 1, "Gerou NFe", false},
                                        {"MOTIVO", ftString, 60, "Motivo", false},
                                        {"CUSTO", ftFloat, 0, "Custo", false}});

  // ---- search page ----
  auto* lp = new QVBoxLayout(PaginaPesquisa());
  filtros_ = new QGroupBox(PaginaPesquisa());
  filtros_->setObjectName(QStringLiteral("pnlFiltro"));
  auto* lf = new QHBoxLayout(filtros_);
  auto* gNfe = new QGroupBox(QStringLiteral("Gerou NF-e"), filtros_);
  auto* ln = new QHBoxLayout(gNfe);
  gerouNFe_ = new QComboBox(gNfe);
  gerouNFe_->setObjectName(QStringLiteral("cmbGerouNFe"));
  // PesquisaPerda tests the position and not the text: 0 applies no filter, 1 means "S" and 2
  // means "N". Reordering the entries would change the search.
  gerouNFe_->addItems({QStringLiteral("Todos"), QStringLiteral("Sim"), QStringLiteral("Não")});
  ln->addWidget(gerouNFe_);
  const auto periodo = FiltroPeriodo(filtros_, QStringLiteral("Data Perda"), QStringLiteral("Filtrar Data da Perda"));
  auto* gData = periodo.grupo;
  cbData_ = periodo.marca;
  inicio_ = periodo.inicio;
  fim_ = periodo.fim;
  auto* gProd = new QGroupBox(QStringLiteral("Produto"), filtros_);
  auto* lpr = new QHBoxLayout(gProd);
  cbNome_ = new QCheckBox(QStringLiteral("Filtrar Nome Produto"), gProd);
  cbNome_->setObjectName(QStringLiteral("cbFiltrarNome"));
  nome_ = new QLineEdit(gProd);
  nome_->setObjectName(QStringLiteral("edtNomeProduto"));
  // Upper-cases the text while it is typed. setText moves the cursor to the end, so the position
  // is kept and restored: typing "b" between "A" and "C" gives "ABC" with the cursor still after
  // "B". textEdited fires only for user input, so the setText call does not trigger this handler
  // again.
  connect(nome_, &QLineEdit::textEdited, nome_, [this](const QString& t) {
    const int c = nome_->cursorPosition();
    nome_->setText(t.toUpper());
    nome_->setCursorPosition(c);
  });
  lpr->addWidget(cbNome_);
  lpr->addWidget(nome_, 1);
  auto* bf = new QVBoxLayout;
  bf->addWidget(BotaoSimples(filtros_, QStringLiteral("btnPesquisarFiltro"), QStringLiteral("Pesquisar"),
                             [this] { PesquisaPerda(); }));
  bf->addWidget(BotaoSimples(filtros_, QStringLiteral("btnFecharFiltro"), QStringLiteral("X"), [this] { filtros_->hide(); }));
  lf->addWidget(gNfe);
  lf->addWidget(gData);
  lf->addWidget(gProd, 1);
  lf->addLayout(bf);
  lp->addWidget(filtros_);
  gradePesquisa_ = Grade(PaginaPesquisa(), QStringLiteral("cxGridPesquisa"), cdsPesquisa,
                         {"MARCADO", "DATAPERDA", "CODEXPRODUTO", "NOMEPRODUTO", "QUANTIDADE", "GEROUNFETEXTO"});
  MarcaComEspaco(gradePesquisa_, [this] { AlternaMarca(); });
  lp->addWidget(gradePesquisa_, 1);
  auto* rodape = new QHBoxLayout;
  lblTotal_ = new QLabel(QStringLiteral("Qtd Total: 0"), PaginaPesquisa());
  lblTotal_->setObjectName(QStringLiteral("lblQtdTotal"));
  lblSelecionados_ = new QLabel(QStringLiteral("Qtd Selecionada: 0"), PaginaPesquisa());
  lblSelecionados_->setObjectName(QStringLiteral("lblQtdSelecionada"));
  rodape->addWidget(lblTotal_);
  rodape->addSpacing(30);
  rodape->addWidget(lblSelecionados_);
  rodape->addStretch(1);
  lp->addLayout(rodape);
  // The name can be typed only while its filter is switched on; the text stays in the field when
  // the filter is switched off, but PesquisaPerda then ignores it.
  connect(cbNome_, &QCheckBox::toggled, this, [this](bool v) { nome_->setReadOnly(!v); });

  // ---- data page ----
  auto* ldados = new QVBoxLayout(PaginaDados());
  grupoDados_ = new QGroupBox(QStringLiteral("Dados"), PaginaDados());
  grupoDados_->setObjectName(QStringLiteral("gbDados"));
  auto* g = new QGridLayout(grupoDados_);
  codigo_ = new QLineEdit(grupoDados_);
  codigo_->setObjectName(QStringLiteral("edtCodProduto"));
  // Accepts digits only, because the text is converted with toLongLong when the item is stored. An
  // empty text is also valid and clears the product through the handler set further down.
  codigo_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), codigo_));
  nomeProduto_ = new QLineEdit(grupoDados_);
  nomeProduto_->setObjectName(QStringLiteral("edtNomeProdutoItem"));
  nomeProduto_->setReadOnly(true);
  quantidade_ = new QDoubleSpinBox(grupoDados_);
  quantidade_->setObjectName(QStringLiteral("edtQuantidade"));
  custo_ = new QDoubleSpinBox(grupoDados_);
  custo_->setObjectName(QStringLiteral("edtCusto"));
  // Neither field accepts a negative number, and both use the Brazilian decimal comma. The
  // precision is set separately below: three places for the quantity, four for the cost.
  for (auto* s : {quantidade_, custo_}) s->setRange(0, 1e9), s->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
  quantidade_->setDecimals(3);
  custo_->setDecimals(4);
  dataPerda_ = new qv::core::gui::DateEdit(grupoDados_);
  dataPerda_->setObjectName(QStringLiteral("edtDataPerdaItem"));
  dataPerda_->setCalendarPopup(true);
  dataPerda_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  motivo_ = new QLineEdit(grupoDados_);
  motivo_->setObjectName(QStringLiteral("edtMotivoItem"));
  motivo_->setMaxLength(60);
  auto* lc = new QHBoxLayout;
  lc->addWidget(codigo_);
  // Passes an empty code to the product lookup, unlike the code field's own handler, which passes
  // what was typed.
  lc->addWidget(BotaoSimples(grupoDados_, QStringLiteral("btnPesquisaProduto"), QStringLiteral("..."),
                             [this] { InformaProduto({}); }));
  lc->addWidget(nomeProduto_, 1);
  g->addWidget(new QLabel(QStringLiteral("Produto"), grupoDados_), 0, 0);
  g->addLayout(lc, 0, 1, 1, 3);
  Rotulo(g, 1, 0, QStringLiteral("Quantidade"), quantidade_);
  Rotulo(g, 1, 2, QStringLiteral("Data da Perda"), dataPerda_);
  Rotulo(g, 2, 0, QStringLiteral("Motivo"), motivo_);
  Rotulo(g, 2, 2, QStringLiteral("Custo"), custo_);
  g->setColumnStretch(1, 1);
  g->setColumnStretch(3, 1);
  ldados->addWidget(grupoDados_);
  auto* operacoes = new QGroupBox(QStringLiteral("Operações"), PaginaDados());
  auto* lo = new QHBoxLayout(operacoes);
  botoesItem_ = new QWidget(operacoes);
  auto* lbi = new QHBoxLayout(botoesItem_);
  lbi->setContentsMargins(0, 0, 0, 0);
  lbi->addWidget(BotaoSimples(botoesItem_, QStringLiteral("btnSalvarProdutoPerda"), QStringLiteral("&Salvar"),
                              [this] { btnSalvarProdutoPerdaClick(); }));
  // Closes the panel without touching cdsDados, so the row keeps the values it had before.
  lbi->addWidget(BotaoSimples(botoesItem_, QStringLiteral("btnCancelarProdutoPerda"), QStringLiteral("&Cancelar"),
                              [this] { PainelItem(false); }));
  botoesLista_ = new QWidget(operacoes);
  auto* lbl = new QHBoxLayout(botoesLista_);
  lbl->setContentsMargins(0, 0, 0, 0);
  // Loads the current row into the fields. incluindoItem_ must be false before the item is stored,
  // otherwise btnSalvarProdutoPerdaClick would append a second row instead of changing this one.
  lbl->addWidget(BotaoSimples(botoesLista_, QStringLiteral("btnAlterarItem"), QStringLiteral("A&lterar"), [this] {
    if (cdsDados.IsEmpty()) return;
    incluindoItem_ = false;
    produto_ = cdsDados.FieldByName("CODPRODUTO").AsInteger();
    codigo_->setText(QString::fromStdString(cdsDados.FieldByName("CODIGOEXPRODUTO").AsString()));
    nomeProduto_->setText(QString::fromStdString(cdsDados.FieldByName("NOMEPRODUTO").AsString()));
    quantidade_->setValue(cdsDados.FieldByName("QUANTIDADE").AsFloat());
    custo_->setValue(cdsDados.FieldByName("CUSTO").AsFloat());
    motivo_->setText(QString::fromStdString(cdsDados.FieldByName("MOTIVO").AsString()));
    dataPerda_->setDate(ParaQDate(cdsDados.FieldByName("DATAPERDA").AsDate()));
    PainelItem(true);
  }));
  // This button and the next are kept as members because BT_EDITARClick disables them and
  // BT_INSERIRClick enables them again.
  btnAdicionar_ = BotaoSimples(botoesLista_, QStringLiteral("btnAdicionar"), QStringLiteral("&Adicionar"), [this] { Adicionar(); });
  // Removes the row from cdsDados only; the saved losses are deleted by BT_EXCLUIRClick.
  btnExcluirItem_ = BotaoSimples(botoesLista_, QStringLiteral("btnExcluirItem"), QStringLiteral("&Excluir"), [this] {
    if (!cdsDados.IsEmpty() && Pergunta(QStringLiteral("Deseja excluir o item selecionado?"))) cdsDados.Delete();
  });
  lbl->addWidget(btnAdicionar_);
  lbl->addWidget(btnExcluirItem_);
  lo->addWidget(botoesItem_);
  lo->addWidget(botoesLista_);
  lo->addStretch(1);
  ldados->addWidget(operacoes);
  gradeDados_ = Grade(PaginaDados(), QStringLiteral("cxGridDados"), cdsDados,
                      {"CODIGOEXPRODUTO", "NOMEPRODUTO", "QUANTIDADE", "DATAPERDA"});
  ldados->addWidget(gradeDados_, 1);
  // Clearing the code also resets produto_ to 0, so that the item cannot be stored under the
  // product chosen before. The cost goes too, since it came from that product.
  qv::core::gui::AoInformarCodigo(codigo_, [this] {
    if (codigo_->text().isEmpty()) {
      produto_ = 0;
      nomeProduto_->clear();
      custo_->setValue(0);
      return;
    }
    InformaProduto(codigo_->text());
  });

  // toggled fires only on a change of state, so each box is switched on and then off to make its
  // handlers run once with false. For cbNome_ this makes the name field read-only from the start;
  // a single setChecked(false) on an unchecked box would emit nothing.
  cbData_->setChecked(true);
  cbData_->setChecked(false);
  cbNome_->setChecked(true);
  cbNome_->setChecked(false);
  // Prepares a period of the last 30 days, which counts only once cbData_ is checked.
  inicio_->setDate(QDate::currentDate().addDays(-30));
  fim_->setDate(QDate::currentDate());
  // Selects "Não", so the first search lists the losses that have not yet produced an NF-e and can
  // therefore still be marked.
  gerouNFe_->setCurrentIndex(2);
  filtros_->hide();
  // These base class calls stay at the end because they take the buttons, groups and grid created
  // above, and the first search uses the filter values just set.
  DefineModos({btnInserir_, btnAlterar_, btnExcluir_, btnPesquisar_, btnOpcoes_}, {btnSalvar_, btnCancelar_});
  DefinePainelItem(grupoDados_, botoesItem_, botoesLista_, gradeDados_);
  PesquisaAoMostrar([this] { PesquisaPerda(); });
  ModoEdicao(false);
}

TForm_Movimento_Perda_Produto::~TForm_Movimento_Perda_Produto() = default;



QString TForm_Movimento_Perda_Produto::ContadorTotal() const { return lblTotal_->text(); }
QString TForm_Movimento_Perda_Produto::ContadorSelecionados() const { return lblSelecionados_->text(); }

// Only writes the two labels. vTotalSelecionados is kept by hand, so code that changes MARCADO has
// to adjust it first and then call this.
void TForm_Movimento_Perda_Produto::AtualizaContadores() {
  lblTotal_->setText(QStringLiteral("Qtd Total:") + QString::number(vTotalFiltrados));
  lblSelecionados_->setText(QStringLiteral("Qtd Selecionada: ") + QString::number(vTotalSelecionados));
}

// Rebuilds the list from the filters and resets the marks. It also runs after saving, deleting and
// generating losses, so marks made earlier do not survive these actions.
void TForm_Movimento_Perda_Produto::PesquisaPerda() {
  // Checked before anything is cleared, so a missing name leaves the present list and its marks as
  // they were.
  if (cbNome_->isChecked() && nome_->text().trimmed().isEmpty()) {
    nome_->setFocus();
    qv::ui::service().message(qv::ui::MessageKind::Warning, QStringLiteral("Atenção\nDigite o nome do produto!"));
    return;
  }
  qv::ui::EsperaAberta espera("Pesquisando Produto(s) Perda(s).");
  MostraPesquisa();
  qv::reports::TConsulta c;
  c.SetFiltroView("CODEMPRESA", ftInteger, qv::core::tcIgual, qv::core::EmpresaLogada());
  if (gerouNFe_->currentIndex() == 1) c.SetFiltroView("GEROUNFE", ftString, qv::core::tcIgual, "S");
  if (gerouNFe_->currentIndex() == 2) c.SetFiltroView("GEROUNFE", ftString, qv::core::tcIgual, "N");
  // The end day is taken up to 23:59:59 so that losses with a time of day are included. For 01/03
  // to 31/03, a loss on 31/03 at 15:00 is found; a limit at midnight would drop it.
  if (cbData_->isChecked())
    c.SetFiltroView("DATAPERDA", qv::core::ftDateTime, qv::core::tcBetween,
                    qv::data::DateTime(DeQDate(inicio_->date()), qv::data::Time(0, 0, 0)),
                    qv::data::DateTime(DeQDate(fim_->date()), qv::data::Time(23, 59, 59)));
  if (cbNome_->isChecked()) c.SetFiltroView("NOMEPRODUTO", ftString, qv::core::tcLike, nome_->text().toStdString());
  cdsPesquisa.EmptyDataSet();
  c.PesquisaProdutoPerda(cdsPesquisa);
  // Gives each row a cleared mark and a readable NF-e state. Only "S" becomes "Sim"; an empty or
  // different value shows as "Não".
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
    cdsPesquisa.Edit();
    cdsPesquisa.FieldByName("MARCADO").SetValue(false);
    cdsPesquisa.FieldByName("GEROUNFETEXTO")
        .SetValue(std::string(cdsPesquisa.FieldByName("GEROUNFE").AsString() == "S" ? "Sim" : "Não"));
    cdsPesquisa.Post();
  }
  vTotalSelecionados = 0;
  vTotalFiltrados = cdsPesquisa.RecordCount();
  AtualizaContadores();
  // Leaves the last record current, which is the row that Alterar and an Excluir without marks act
  // on until the user moves.
  cdsPesquisa.Last();
}

// Starts a new set of losses. Both flags are set before ModoEdicao, and codigoEditado_ is cleared
// because no saved record is being changed.
void TForm_Movimento_Perda_Produto::BT_INSERIRClick() {
  if (!qv::core::gui::VerificaPermissao(kJanela, "Inserir", false)) return;
  Alterando = Incluindo = true;
  codigoEditado_ = 0;
  cdsDados.EmptyDataSet();
  ModoEdicao(true);
  // Needed after an edit of a saved loss, which leaves these two buttons disabled.
  btnAdicionar_->setEnabled(true);
  btnExcluirItem_->setEnabled(true);
}

// Opens an empty panel for a new item. It is also called after each added item is stored, so
// several products can be entered in a row without pressing the button again.
void TForm_Movimento_Perda_Produto::Adicionar() {
  incluindoItem_ = true;
  produto_ = 0;
  codigo_->clear();
  nomeProduto_->clear();
  quantidade_->setValue(0);
  custo_->setValue(0);
  motivo_->clear();
  dataPerda_->setDate(QDate::currentDate());
  PainelItem(true);
  codigo_->setFocus();
}

// Resolves a code to a product and fills in what depends on it. produto_ takes the internal code,
// while the field shows the external one. The product's cost replaces whatever was in custo_, so a
// different cost has to be entered after the product.
void TForm_Movimento_Perda_Produto::InformaProduto(const QString& codigo) {
  auto p = BuscaProduto(codigo, false, true);
  if (!p) return;
  produto_ = p->GetCampo("CODIGO").AsInt64();
  codigo_->setText(QString::fromStdString(p->GetCampo("CODIGOEXTERNO").AsString()));
  nomeProduto_->setText(QString::fromStdString(p->GetCampo("DESCRICAO").AsString()));
  custo_->setValue(p->GetCampo("CUSTO").AsDouble());
}

// A cost of zero or less keeps the one loaded by InformaProduto, so choose the product first. With
// a product cost of 12.50, SetItem(3, 0, ...) stores quantity 3 at 12.50, and SetItem(3, 10, ...)
// uses 10.
void TForm_Movimento_Perda_Produto::SetItem(double quantidade, double custo, const QString& motivo) {
  quantidade_->setValue(quantidade);
  if (custo > 0) custo_->setValue(custo);
  motivo_->setText(motivo);
}

// Checks the panel and copies it to a row of cdsDados; returns false with the panel still open
// when the item is refused. Nothing is written to the saved losses yet.
bool TForm_Movimento_Perda_Produto::btnSalvarProdutoPerdaClick() {
  const Perda p{produto_, quantidade_->value(), custo_->value(), DeQDate(dataPerda_->date()), motivo_->text().toStdString()};
  // An empty text from ValidaItem means the item is valid. Without a product the message is an
  // error and the focus goes to the code; other refusals are shown as a warning.
  const std::string erro = perdas::ValidaItem(p);
  if (!erro.empty()) {
    if (p.CODPRODUTO == 0) {
      codigo_->setFocus();
      Erro(QString::fromStdString(erro));
    } else {
      Aviso(QString::fromStdString(erro));
    }
    return false;
  }
  // An empty dataset has no row to edit, so a row is appended there even when incluindoItem_ is
  // false.
  if (incluindoItem_ || cdsDados.IsEmpty())
    cdsDados.Append();
  else
    cdsDados.Edit();
  cdsDados.FieldByName("CODPRODUTO").SetValue(p.CODPRODUTO);
  cdsDados.FieldByName("CODIGOEXPRODUTO").SetValue(codigo_->text().toLongLong());
  cdsDados.FieldByName("NOMEPRODUTO").SetValue(nomeProduto_->text().toStdString());
  cdsDados.FieldByName("QUANTIDADE").SetValue(p.QUANTIDADE);
  cdsDados.FieldByName("CUSTO").SetValue(p.CUSTO);
  cdsDados.FieldByName("DATAPERDA").SetValue(p.DATAPERDA);
  cdsDados.FieldByName("MOTIVO").SetValue(p.MOTIVO);
  cdsDados.FieldByName("GEROUNFE").SetValue(std::string("N"));
  cdsDados.Post();
  // Adding clears the panel for the next product, while changing an existing row closes it and
  // returns to the list.
  if (incluindoItem_)
    Adicionar();
  else
    PainelItem(false);
  return true;
}

// Sends the rows of cdsDados to the perdas functions and goes back to the list. What is typed in
// the panel counts only if it was stored in a row first, because the panel is closed here without
// being read.
void TForm_Movimento_Perda_Produto::btnSalvarClick() {
  if (grupoDados_->isVisible()) PainelItem(false);
  std::vector<Perda> linhas;
  for (cdsDados.First(); !cdsDados.Eof(); cdsDados.Next())
    linhas.push_back({cdsDados.FieldByName("CODPRODUTO").AsInteger(), cdsDados.FieldByName("QUANTIDADE").AsFloat(),
                      cdsDados.FieldByName("CUSTO").AsFloat(), cdsDados.FieldByName("DATAPERDA").AsDate(),
                      cdsDados.FieldByName("MOTIVO").AsString()});
  {
    qv::ui::EsperaAberta espera("Gravando, aguarde...");
    // A new set is passed whole to Incluir. An edit has a single row, as adding is disabled there,
    // so front() is that row and codigoEditado_ names the record. The empty test is required
    // because front() on an empty vector is undefined.
    if (Incluindo)
      perdas::Incluir(linhas);
    else if (!linhas.empty())
      perdas::Gravar(codigoEditado_, linhas.front());
  }
  // Reached only when the save did not throw; after an exception the typed items and the edit
  // state are still there for another attempt.
  cdsDados.EmptyDataSet();
  Alterando = Incluindo = false;
  ModoEdicao(false);
  PesquisaPerda();
}

// Opens the current row for editing, not the marked ones. The loss is read again by its CODIGO, so
// the fields come from the record and not from the list; if Read returns false the window stays as
// it is.
void TForm_Movimento_Perda_Produto::BT_EDITARClick() {
  if (!qv::core::gui::VerificaPermissao(kJanela, "Alterar", false)) return;
  if (cdsPesquisa.IsEmpty()) return Aviso(QStringLiteral("Informe uma perda para continuar!"));
  qv::ui::EsperaAberta espera("Obtendo dados, aguarde...");
  TProdutoPerda p;
  if (!p.Read(std::to_string(cdsPesquisa.FieldByName("CODIGO").AsInteger()))) return;
  codigoEditado_ = p.GetCampo("CODIGO").AsInt64();
  cdsDados.EmptyDataSet();
  cdsDados.Append();
  // Copies by name, so each of these fields must exist both in TProdutoPerda and in cdsDados.
  for (const char* c : {"CODIGO", "CODPRODUTO", "CODIGOEXPRODUTO", "NOMEPRODUTO", "QUANTIDADE", "DATAPERDA", "GEROUNFE",
                        "MOTIVO", "CUSTO"})
    cdsDados.FieldByName(c).SetValue(p.GetCampo(c));
  cdsDados.Post();
  Alterando = true;
  Incluindo = false;
  ModoEdicao(true);
  // An edit covers exactly one saved loss, and btnSalvarClick writes only the first row, so items
  // can be neither added nor removed.
  btnAdicionar_->setEnabled(false);
  btnExcluirItem_->setEnabled(false);
  // Makes the panel's save button change the row just appended instead of adding another.
  incluindoItem_ = false;
  produto_ = p.GetCampo("CODPRODUTO").AsInt64();
  codigo_->setText(QString::fromStdString(p.GetCampo("CODIGOEXPRODUTO").AsString()));
  nomeProduto_->setText(QString::fromStdString(p.GetCampo("NOMEPRODUTO").AsString()));
  quantidade_->setValue(p.GetCampo("QUANTIDADE").AsDouble());
  custo_->setValue(p.GetCampo("CUSTO").AsDouble());
  motivo_->setText(QString::fromStdString(p.GetCampo("MOTIVO").AsString()));
  dataPerda_->setDate(ParaQDate(p.GetCampo("DATAPERDA").AsDate()));
  PainelItem(true);
  // The loss is still shown in full, but once it has an NF-e the final save is disabled; the user
  // leaves through Cancelar.
  if (p.GetCampo("GEROUNFE").AsString() == "S") {
    Aviso(QStringLiteral("Perda ja gerou NF-e.\r\nAlteração não permitida."));
    btnSalvar_->setEnabled(false);
  }
}

// Returns the CODIGO of each marked row. Scanning moves the dataset cursor, hence the const_cast,
// and the position is restored at the end because callers go on reading the current row. RecNo is
// tested so that no position is set when there was no current record.
std::vector<std::int64_t> TForm_Movimento_Perda_Produto::Marcados() const {
  std::vector<std::int64_t> r;
  auto& ds = const_cast<qv::data::DataSet&>(cdsPesquisa);
  const int atual = ds.RecNo();
  for (ds.First(); !ds.Eof(); ds.Next())
    if (ds.FieldByName("MARCADO").AsBoolean()) r.push_back(ds.FieldByName("CODIGO").AsInteger());
  if (atual > 0) ds.SetRecNo(atual);
  return r;
}

void TForm_Movimento_Perda_Produto::BT_EXCLUIRClick() {
  if (!qv::core::gui::VerificaPermissao(kJanela, "Excluir", false)) return;
  if (cdsPesquisa.IsEmpty()) return Aviso(QStringLiteral("Informe perda para continuar!"));
  if (!Pergunta(QStringLiteral("Confirma Exclusão?"))) return;
  auto codigos = Marcados();
  const bool varias = !codigos.empty();
  // With no marks the current row is deleted instead. With rows 4 and 7 marked and the cursor on
  // 9, only 4 and 7 go; without marks, 9 goes.
  if (!varias) codigos.push_back(cdsPesquisa.FieldByName("CODIGO").AsInteger());
  {
    qv::ui::EsperaAberta espera(varias ? "Excluindo, aguarde..." : "Excluindo perda...");
    perdas::Excluir(codigos);
  }
  PesquisaPerda();
}

// Flips the mark of the current row and moves down, so pressing space repeatedly marks consecutive
// rows. Losses that already have an NF-e are refused, which keeps them out of Marcados.
void TForm_Movimento_Perda_Produto::AlternaMarca() {
  if (cdsPesquisa.IsEmpty()) return;
  if (cdsPesquisa.FieldByName("GEROUNFE").AsString() == "S")
    return Aviso(QStringLiteral("Registro já foi utilizado na NF-e.\r\nNão é possível selecionar!"));
  const bool marca = !cdsPesquisa.FieldByName("MARCADO").AsBoolean();
  cdsPesquisa.Edit();
  cdsPesquisa.FieldByName("MARCADO").SetValue(marca);
  cdsPesquisa.Post();
  // Follows the mark by one either way, which avoids counting the whole list after each key press.
  vTotalSelecionados += marca ? 1 : -1;
  AtualizaContadores();
  cdsPesquisa.Next();
}

// Does nothing when the selection is already above the limit; a count equal to it still goes on.
// Which rows become marked is decided by perdas::MarcarTodos, which works on a plain copy of the
// flags and returns the new count.
void TForm_Movimento_Perda_Produto::MarcarTodos() {
  if (vTotalSelecionados > perdas::kLimiteMarcarTodos) return;
  qv::ui::EsperaAberta espera("Verificando e selecionando...");
  std::vector<perdas::MarcaPerda> linhas;
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next())
    linhas.push_back({cdsPesquisa.FieldByName("GEROUNFE").AsString() == "S", cdsPesquisa.FieldByName("MARCADO").AsBoolean()});
  vTotalSelecionados = perdas::MarcarTodos(linhas, vTotalSelecionados);
  // Matches rows by position: k follows the same order as the loop that filled linhas, so the
  // dataset must not be filtered or sorted between the two passes.
  std::size_t k = 0;
  // The controls are disconnected during the loop so that the grid does not follow every cursor
  // move and Post; they must be connected again afterwards.
  cdsPesquisa.DisableControls();
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next(), ++k) {
    cdsPesquisa.Edit();
    cdsPesquisa.FieldByName("MARCADO").SetValue(linhas[k].marcado);
    cdsPesquisa.Post();
  }
  cdsPesquisa.EnableControls();
  AtualizaContadores();
}

void TForm_Movimento_Perda_Produto::DesmarcarTodos() {
  cdsPesquisa.DisableControls();
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next()) {
    cdsPesquisa.Edit();
    cdsPesquisa.FieldByName("MARCADO").SetValue(false);
    cdsPesquisa.Post();
  }
  cdsPesquisa.EnableControls();
  // No row is marked any more, so the count is set directly instead of being reduced row by row.
  vTotalSelecionados = 0;
  AtualizaContadores();
}

// Creates losses for a range of product codes, or for 0 and 0 when the dialog was left on "Total".
// The list is searched again only if the call returns more than zero, so otherwise the present
// list and marks remain.
void TForm_Movimento_Perda_Produto::GerarPerdaTodosProdutos(std::int64_t inicio, std::int64_t fim, const QDate& data,
                                                            const QString& motivo) {
  cdsDados.EmptyDataSet();
  int n = 0;
  {
    qv::ui::EsperaAberta espera("Gerando, aguarde...");
    n = perdas::GerarPerdaTodosProdutos(inicio, fim, DeQDate(data), motivo.toStdString());
  }
  if (n > 0) PesquisaPerda();
}

void TForm_Movimento_Perda_Produto::GerarNFe() {
  if (cdsPesquisa.IsEmpty()) return Aviso(QStringLiteral("Informe Perda para continuar!"));
  // Looks at the current row, while the NF-e is built from the marked ones, so both conditions
  // have to hold: a current row without an NF-e and at least one mark.
  if (cdsPesquisa.FieldByName("GEROUNFE").AsString() == "S")
    return Aviso(QStringLiteral("Perda ja gerou NF-e.Não é possível gerar NF-e."));
  const auto marcados = Marcados();
  if (marcados.empty()) return Aviso(QStringLiteral("Informe Perda para continuar!"));
  // The NF-e window is reached through a registered callable that may be empty. It is tested
  // before the document is built, so no work is done when there is nothing to open it with.
  const auto& abre = AbridorNFeOrigem();
  if (!abre) return Aviso(QStringLiteral("A janela de NF-e não está disponível nesta instalação."));
  // Declared outside the block so that the wait notice ends before the NF-e window opens with the
  // result.
  NFeOrigem nfe;
  {
    qv::ui::EsperaAberta espera("Montando NF-e de perda, Aguarde...");
    nfe = MontaNFePerda(marcados, EmpresaLogadaNFe());
  }
  abre(nfe);
  close();
}

// Asks for confirmation only on the data page, where typed items would be lost. Saved losses are
// not affected, since only cdsDados is emptied, and the list is not searched again.
void TForm_Movimento_Perda_Produto::Cancelar() {
  if (NaPaginaDados() && !ConfirmaCancelamento()) return;
  cdsDados.EmptyDataSet();
  Alterando = Incluindo = false;
  ModoEdicao(false);
}

}  // namespace qv::estoque
