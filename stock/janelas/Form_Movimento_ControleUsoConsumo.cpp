/*
 * Keeps the documents by which an employee takes use-and-consumption goods out of stock: search,
 * editing, stock checks and a PDF of the listed one. An item starts in IncluirItem,
 * PesquisaProduto fills produto_ and the product's locations, and SalvarItem checks the withdrawal
 * before appending it to cdsItens. Incluir and Gravar go through PreparaGravacao, which checks the
 * whole document again before the base class writes. cdsItensOld holds the lines as they were when
 * the document was opened, so both checks can count them as already taken. A produto_ of 0 means
 * that no product has been found yet.
 */
#include "stock/janelas/Form_Movimento_ControleUsoConsumo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/sessao/DMAuxiliares.h"
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/Pesquisa.h"
#include "core/gui/Permissao.h"
#include "core/gui/QtConversao.h"
#include "core/net/Sessao.h"
#include "platform/data/DateTime.h"
#include "platform/os/InstallRoot.h"
#include "platform/ui/ErrorGuard.h"
#include "reports/Consulta.h"
#include "stock/ControleUsoConsumo.h"
#include "stock/janelas/ImpressaoControleUsoConsumo.h"
#include "stock/janelas/PainelItensContagem.h"

namespace qv::estoque {

using qv::core::Variant;
using qv::core::gui::API;
using enum qv::core::TMensagem;

namespace {

// Walks the dataset with its own cursor, so the argument cannot be const and the current row is
// left at the end. An empty dataset gives an empty list.
std::vector<TControleUsoConsumo::Retirada> Retiradas(qv::data::DataSet& itens) {
  std::vector<TControleUsoConsumo::Retirada> r;
  for (itens.First(); !itens.Eof(); itens.Next())
    r.push_back({itens.FieldByName("CODPRODUTO").AsInteger(), itens.FieldByName("LOCALESTOQUE").AsInteger(),
                 itens.FieldByName("QUANTIDADE").AsFloat()});
  return r;
}

// The employee found, or nothing: an empty code clears, a code no employee has opens the look-up.
std::unique_ptr<qv::core::TClasseBase> Funcionario(const QString& codigo, bool porBotao) {
  // toLongLong gives 0 for an empty or non-numeric text, so without the button such a code counts
  // as nobody, while the button goes on to the look-up with whatever number there is.
  const auto n = codigo.trimmed().toLongLong();
  if (!porBotao && n <= 0) return nullptr;
  return qv::core::gui::TPesquisa::PesquisaPessoaCodigo("FUNCIONARIO", n, porBotao);
}

}  // namespace

TForm_Movimento_ControleUsoConsumo::TForm_Movimento_ControleUsoConsumo(QWidget* parent)
    : TForm_heranca_cadastro_Ribbon(parent) {
  setObjectName(QStringLiteral("Form_Movimento_ControleUsoConsumo"));
  setWindowTitle(QStringLiteral("Controle de Uso e Consumo"));
  setAttribute(Qt::WA_DeleteOnClose);
  NomeClasse = "TControleUsoConsumo";
  NomeClasseItem = "TControleUsoConsumoProduto";
  CampoLigacaoMaster = "CODIGO";
  CampoLigacaoDetalhe = "CODCONTROLEUSOCONSUMO";
  SetOrdenaGridAposPesquisa(false);
  resize(1024, 640);

  // Both datasets need the same fields: CarregaLinhas is handed the two together, and Retiradas
  // reads CODPRODUTO, LOCALESTOQUE and QUANTIDADE from either.
  for (auto* cds : {&cdsItens, &cdsItensOld}) {
    using namespace qv::core;
    qv::core::gui::DefineGrade(*cds, {{"CODIGO", ftInteger, 0, "Código", false},
                                      {"CODCONTROLEUSOCONSUMO", ftInteger, 0, "Controle", false},
                                      {"CODPRODUTO", ftInteger, 0, "Produto", false},
                                      {"CODEXPRODUTO", ftInteger, 0, "Código"},
                                      {"NOMEPRODUTO", ftString, 120, "Descrição"},
                                      {"QUANTIDADE", ftFloat, 0, "Quantidade"},
                                      {"LOCALESTOQUE", ftInteger, 0, "Local", false}});
  }
  cdsItens.FieldByName("QUANTIDADE").DisplayFormat = "##,###,#0.000";

  MontaFiltros();
  auto* imprimir = Barra(1)->addButton(QStringLiteral("btnImprimir"), QStringLiteral("Imprimir"));
  connect(imprimir, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { ImprimirControle(); }); });

  // ---- data tab: "Dados Gerais" (the control's header, then its items) and "Observações" ----
  auto* raiz = new QVBoxLayout(PaginaDados());
  raiz->setContentsMargins(0, 0, 0, 0);
  // The tabs and the first page are kept as members because Inserindo, Editando and
  // PreparaGravacao return to "Dados Gerais".
  paginas_ = new QTabWidget;
  paginas_->setObjectName(QStringLiteral("pcDados"));
  dadosGerais_ = new QWidget;
  dadosGerais_->setObjectName(QStringLiteral("tsDadosGerais"));
  auto* pagina = new QVBoxLayout(dadosGerais_);
  MontaDadosControle(*pagina);
  MontaItens(*pagina);
  paginas_->addTab(dadosGerais_, QStringLiteral("Dados Gerais"));
  auto* observacoes = new QWidget;
  observacoes->setObjectName(QStringLiteral("tsObservacoes"));
  auto* notas = new QVBoxLayout(observacoes);
  // Bound directly to OBSERVACAO in cdsDados, which is why PreparaGravacao does not copy the
  // notes.
  memObservacao_ = qv::core::gui::EditorLigado<qv::core::gui::DbMemo>("memObservacao", cdsDados, "OBSERVACAO");
  memObservacao_->setAccessibleName(QStringLiteral("Observações"));
  notas->addWidget(memObservacao_);
  paginas_->addTab(observacoes, QStringLiteral("Observações"));
  raiz->addWidget(paginas_);
}

// The search filter: four switches, all off at first, so the first search lists every document.
void TForm_Movimento_ControleUsoConsumo::MontaFiltros() {
  auto* filtros = new QGridLayout;
  const auto marca = [this](const char* nome, const char* texto) {
    auto* c = new QCheckBox(QString::fromUtf8(texto));
    c->setObjectName(QString::fromLatin1(nome));
    return c;
  };
  chkNumero_ = marca("cbFiltraNumeroControle", "Filtrar Número Controle");
  filtroNumero_ = new QLineEdit;
  filtroNumero_->setObjectName(QStringLiteral("edtFiltroNumeroControle"));
  SoDigitos(filtroNumero_);
  chkRetirado_ = marca("cbFiltraRetiradoPor", "Filtrar Retirado Por");
  filtroCodRetirado_ = new QLineEdit;
  filtroCodRetirado_->setObjectName(QStringLiteral("edtbtnFiltroCodExRetiradoPor"));
  SoDigitos(filtroCodRetirado_);
  auto* busca = new QToolButton;
  busca->setObjectName(QStringLiteral("btnFiltroRetiradoPor"));
  busca->setText(QStringLiteral("..."));
  filtroBuscaRetirado_ = busca;
  filtroNomeRetirado_ = new QLineEdit;
  filtroNomeRetirado_->setObjectName(QStringLiteral("edtFiltroNomeRetiradoPor"));
  chkDescricao_ = marca("cbFiltraDescricaoControle", "Filtrar Descrição Controle");
  filtroDescricao_ = new QLineEdit;
  filtroDescricao_->setObjectName(QStringLiteral("edtFiltroDescricaoControle"));
  chkData_ = marca("cbFiltraDataInclusao", "Filtrar Data Inclusão");
  filtroInicio_ = API::EditorData("dedtFiltroInicio");
  filtroFim_ = API::EditorData("dedtFiltroFim");
  filtroInicio_->setDate(QDate::currentDate().addDays(-15));
  filtroFim_->setDate(QDate::currentDate());
  filtros->addWidget(chkNumero_, 0, 0);
  filtros->addWidget(filtroNumero_, 0, 1);
  filtros->addWidget(chkDescricao_, 0, 2);
  filtros->addWidget(filtroDescricao_, 0, 3, 1, 3);
  filtros->addWidget(chkRetirado_, 1, 0);
  filtros->addWidget(filtroCodRetirado_, 1, 1);
  filtros->addWidget(busca, 1, 2);
  filtros->addWidget(filtroNomeRetirado_, 1, 3, 1, 3);
  filtros->addWidget(chkData_, 2, 0);
  filtros->addWidget(filtroInicio_, 2, 1);
  filtros->addWidget(new QLabel(QStringLiteral("a")), 2, 2);
  filtros->addWidget(filtroFim_, 2, 3);
  filtros->setColumnStretch(5, 1);
  static_cast<QVBoxLayout*>(PainelPesquisa()->layout())->addLayout(filtros);
  connect(chkNumero_, &QCheckBox::toggled, this, [this](bool b) { MarcaNumero(b); });
  // Description, employee and date each untick the number but not one another, so the three can be
  // combined. Unticking a box that is already off emits nothing, and the branches for "off" touch
  // no other box, so the handlers do not chase each other.
  connect(chkDescricao_, &QCheckBox::toggled, this, [this](bool b) {
    filtroDescricao_->setReadOnly(!b);
    if (b) chkNumero_->setChecked(false);
    else filtroDescricao_->clear();
  });
  connect(chkRetirado_, &QCheckBox::toggled, this, [this](bool b) {
    filtroBuscaRetirado_->setEnabled(b);
    filtroCodRetirado_->setReadOnly(!b);
    if (b) {
      chkNumero_->setChecked(false);
    } else {
      // The search uses this key and not the text shown, so the key has to be cleared together
      // with the code and the name.
      filtroRetirado_ = 0;
      filtroCodRetirado_->clear();
      filtroNomeRetirado_->clear();
    }
  });
  connect(chkData_, &QCheckBox::toggled, this, [this](bool b) {
    for (auto* d : {filtroInicio_, filtroFim_}) d->setReadOnly(!b);
    // The dates are renewed on ticking, not on unticking: each time the filter is switched on it
    // starts with the last 15 days.
    if (!b) return;
    filtroInicio_->setDate(QDate::currentDate().addDays(-15));
    filtroFim_->setDate(QDate::currentDate());
    chkNumero_->setChecked(false);
  });
  // A code cleared and left filters by nobody; the look-up window is the "..." button's, or an unknown code's.
  qv::core::gui::AoInformarCodigo(filtroCodRetirado_, [this] {
    if (!filtroCodRetirado_->text().trimmed().isEmpty()) {
      PesquisaFuncionarioFiltro(filtroCodRetirado_->text());
    } else {
      filtroRetirado_ = 0;
      filtroNomeRetirado_->clear();
    }
  });
  connect(busca, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { PesquisaFuncionarioFiltro({}); }); });
  filtroNomeRetirado_->setReadOnly(true);
  // A box that is already off emits no toggled signal, so each is switched on and off again to run
  // its "off" branch once. That locks the editors, disables the look-up button and leaves all four
  // filters off.
  for (auto* c : {chkNumero_, chkDescricao_, chkRetirado_, chkData_}) {
    c->setChecked(true);
    c->setChecked(false);
  }

}

// Number, date, description and who took the goods.
void TForm_Movimento_ControleUsoConsumo::MontaDadosControle(QVBoxLayout& pagina) {
  auto* dados = new QGroupBox(QStringLiteral("Dados Controle"));
  dados->setObjectName(QStringLiteral("gbDadosControle"));
  // Kept so that MostraPainelItem can disable the whole header while an item is being typed.
  cabecalho_ = dados;
  auto* form = new QGridLayout(dados);
  // The company's number of the control, given by the database on the first save: shown, never typed.
  auto* edtNumero = qv::core::gui::EditorLigado<qv::core::gui::DbEdit>("edtNumeroControle", cdsDados, "CODIGOEXTERNO");
  qv::core::gui::SoLeitura(edtNumero, QStringLiteral("Numerado ao gravar"));
  // The date and the description are the record's own, typed into it as the user types.
  dedtInclusao_ = qv::core::gui::EditorLigado<qv::core::gui::DbDateEdit>("dedtDataInclusao", cdsDados, "DATAINCLUSAO");
  edtDescricao_ = qv::core::gui::EditorLigado<qv::core::gui::DbEdit>("edtDescricao", cdsDados, "DESCRICAO");
  qv::core::gui::Maiusculas(edtDescricao_);
  edtCodRetirado_ = qv::core::gui::EditorLigado<qv::core::gui::DbEdit>("edtbtnCodExFuncionario", cdsDados, "CODEXRETIRADOPOR");
  SoDigitos(edtCodRetirado_);
  edtCodRetirado_->setAccessibleName(QStringLiteral("Retirado Por"));
  // The editor and its button come back as one widget, and that widget, not the editor, goes into
  // the layout.
  auto* retirado = qv::core::gui::CodigoComBotao(edtCodRetirado_, "btnPesquisaFuncionario",
                                                 [this] { PesquisaFuncionario({}, true); });
  edtNomeRetirado_ = qv::core::gui::EditorLigado<qv::core::gui::DbEdit>("edtNomeFuncionario", cdsDados, "NOMERETIRADOPOR");
  edtNomeRetirado_->setReadOnly(true);
  edtNomeRetirado_->setAccessibleName(QStringLiteral("Nome Retirado Por"));
  form->addWidget(new QLabel(QStringLiteral("Nº Controle")), 0, 0);
  form->addWidget(edtNumero, 0, 1);
  form->addWidget(new QLabel(QStringLiteral("Data Inclusão")), 0, 2);
  form->addWidget(dedtInclusao_, 0, 3);
  form->addWidget(new QLabel(QStringLiteral("Descrição")), 1, 0);
  form->addWidget(edtDescricao_, 1, 1, 1, 5);
  form->addWidget(new QLabel(QStringLiteral("Retirado Por")), 2, 0);
  form->addWidget(retirado, 2, 1);
  form->addWidget(edtNomeRetirado_, 2, 2, 1, 4);
  form->setColumnStretch(5, 1);
  pagina.addWidget(dados);
  qv::core::gui::AoInformarCodigo(edtCodRetirado_, [this] { PesquisaFuncionario(edtCodRetirado_->text()); });
}

// The item buttons, the item being typed (product, place, stock and quantity) and the items' grid.
void TForm_Movimento_ControleUsoConsumo::MontaItens(QVBoxLayout& pagina) {
  auto* operacoes = new QHBoxLayout;
  auto* incluir = Botao("btnIncluirItem", "I&ncluir Item");
  btnIncluirItem_ = incluir;
  auto* excluir = Botao("btnExcluirItem", "E&xcluir Item");
  operacoes->addWidget(incluir);
  operacoes->addWidget(excluir);
  operacoes->addStretch(1);
  pagina.addLayout(operacoes);
  painelItem_ = new QGroupBox(QStringLiteral("Dados Item"));
  painelItem_->setObjectName(QStringLiteral("pnlDadosItem"));
  auto* item = new QGridLayout(painelItem_);
  edtCodProduto_ = new QLineEdit;
  edtCodProduto_->setObjectName(QStringLiteral("edtbtnCodProduto"));
  SoDigitos(edtCodProduto_);
  edtCodProduto_->setAccessibleName(QStringLiteral("Cód. Produto"));
  edtNomeProduto_ = new QLineEdit;
  edtNomeProduto_->setObjectName(QStringLiteral("edtNomeProduto"));
  edtNomeProduto_->setReadOnly(true);
  cmbLocal_ = new QComboBox;
  cmbLocal_->setObjectName(QStringLiteral("lcbEstoqueLocal"));
  edtEstoque_ = new QLineEdit;
  edtEstoque_->setObjectName(QStringLiteral("edtEstoque"));
  edtEstoque_->setReadOnly(true);
  edtQuantidade_ = new QDoubleSpinBox;
  edtQuantidade_->setObjectName(QStringLiteral("edtQuantidade"));
  // A wide starting range; AplicaUnidade sets the decimals and the minimum for the product's unit.
  edtQuantidade_->setRange(0, 99999999);
  edtQuantidade_->setDecimals(3);
  auto* salvar = Botao("btnSalvarItem", "Salvar");
  auto* cancelar = Botao("btnCancelarItem", "Cancelar");
  item->addWidget(new QLabel(QStringLiteral("Cód. Produto")), 0, 0);
  item->addWidget(qv::core::gui::CodigoComBotao(edtCodProduto_, "btnPesquisaProduto", [this] { PesquisaProduto({}, true); }),
                  0, 1);
  item->addWidget(new QLabel(QStringLiteral("Descrição")), 0, 2);
  item->addWidget(edtNomeProduto_, 0, 3, 1, 3);
  item->addWidget(new QLabel(QStringLiteral("Estoque Local")), 1, 0);
  item->addWidget(cmbLocal_, 1, 1);
  item->addWidget(new QLabel(QStringLiteral("Estoque")), 1, 2);
  item->addWidget(edtEstoque_, 1, 3);
  item->addWidget(new QLabel(QStringLiteral("Quantidade")), 1, 4);
  item->addWidget(edtQuantidade_, 1, 5);
  item->addWidget(salvar, 2, 4);
  item->addWidget(cancelar, 2, 5);
  item->setColumnStretch(3, 1);
  // Whether this panel is visible is also the sign that an item is being edited, which
  // PreparaGravacao reads before a save.
  painelItem_->hide();
  pagina.addWidget(painelItem_);
  auto* grade = new QTableView;
  grade->setObjectName(QStringLiteral("grProdutos"));
  grade_ = grade;
  // The grid is the model's parent, so Qt deletes the model along with it.
  auto* modelo = new qv::core::gui::DataSetTableModel(cdsItens, grade);
  modelo->SetColunas({"CODEXPRODUTO", "NOMEPRODUTO", "QUANTIDADE"});
  qv::core::gui::LigaGrid(grade, modelo);
  grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grade->verticalHeader()->hide();
  grade->horizontalHeader()->setStretchLastSection(true);
  // Columns count from 0 in the order given to SetColunas, so 1 is NOMEPRODUTO. Changing that list
  // shifts this width to another field.
  grade->setColumnWidth(1, 400);
  pagina.addWidget(grade, 1);

  connect(incluir, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { IncluirItem(); }); });
  connect(excluir, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { ExcluirItem(); }); });
  connect(salvar, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { SalvarItem(); }); });
  // Cancelling only hides the panel; what was typed stays in the editors until IncluirItem clears
  // them.
  connect(cancelar, &QToolButton::clicked, this, [this] { MostraPainelItem(false); });
  qv::core::gui::AoInformarCodigo(edtCodProduto_, [this] {
    if (!edtCodProduto_->text().trimmed().isEmpty()) PesquisaProduto(edtCodProduto_->text());
  });
  // The quantity checked is the chosen location's.
  connect(cmbLocal_, &QComboBox::currentIndexChanged, this, [this](int) { MostraEstoqueLocal(); });
}

// The bound editors are destroyed by the QWidget base, later than this class's members, so they
// are unhooked here first.
TForm_Movimento_ControleUsoConsumo::~TForm_Movimento_ControleUsoConsumo() { qv::core::gui::DesligaEditores(this); }

void TForm_Movimento_ControleUsoConsumo::MarcaNumero(bool ligado) {
  filtroNumero_->setReadOnly(!ligado);
  if (!ligado) {
    filtroNumero_->clear();
    return;
  }
  // A number names one document: every other switch goes off.
  for (auto* c : {chkRetirado_, chkDescricao_, chkData_}) c->setChecked(false);
  // Unticking the date box leaves its dates as they were, so the default interval is put back
  // here.
  filtroInicio_->setDate(QDate::currentDate().addDays(-15));
  filtroFim_->setDate(QDate::currentDate());
}

// Ends with the date as the only active filter, over the last 15 days.
void TForm_Movimento_ControleUsoConsumo::LimpaFiltros() {
  chkNumero_->setChecked(false);
  chkRetirado_->setChecked(false);
  chkDescricao_->setChecked(false);
  // Off and then on, so that toggled(true) fires whatever the state was before. Ticking a box that
  // is already ticked would emit nothing and keep the old dates.
  chkData_->setChecked(false);
  chkData_->setChecked(true);
}

// The window's own first placing of the panel is no toggle: the first search lists every document.
void TForm_Movimento_ControleUsoConsumo::ExibeAbaPesquisa(bool pExibe) {
  // The filters are reset only when the call really changes the panel's visibility, so the
  // comparison comes before the base call. isVisibleTo(this) answers for the panel within this
  // window, even while the window itself is hidden.
  if (chkData_ && painelPosto_ && pExibe != PainelPesquisa()->isVisibleTo(this)) LimpaFiltros();
  // Turns true on the first call after the filters exist and stays true. That first call therefore
  // leaves the filters alone, and later ones may reset them.
  painelPosto_ = painelPosto_ || chkData_;
  TForm_heranca_cadastro_Ribbon::ExibeAbaPesquisa(pExibe);
}

// An empty code stands for the "..." button, which calls this with no text.
void TForm_Movimento_ControleUsoConsumo::PesquisaFuncionarioFiltro(const QString& codigo) {
  const auto escolhida = Funcionario(codigo, codigo.trimmed().isEmpty());
  // Nobody chosen: the filter keeps the employee it had.
  if (!escolhida) return;
  // The key is what Pesquisar filters by; the external code and the name are only shown, and all
  // three must change together.
  filtroRetirado_ = escolhida->GetCampo("CODIGO").TryInt64().value_or(0);
  filtroCodRetirado_->setText(QString::fromStdString(escolhida->GetCampo("CODIGOEXTERNO").AsString()));
  filtroNomeRetirado_->setText(QString::fromStdString(escolhida->GetCampo("NOME").AsString()));
}

// Returns true when at least one document is listed. A ticked filter without a usable value puts
// the focus on its editor and throws, before the list is touched.
bool TForm_Movimento_ControleUsoConsumo::Pesquisar() {
  qv::reports::TConsulta c;
  c.SetFiltroView("CODEMPRESA", qv::core::ftInteger, qv::core::tcIgual, Variant(qv::core::EmpresaLogada()));
  // The number is used alone: with it ticked, the other three filters are not read.
  if (chkNumero_->isChecked()) {
    if (filtroNumero_->text().trimmed().isEmpty()) {
      filtroNumero_->setFocus();
      throw qv::core::AppError("Atenção", "Digite o numero do controle!");
    }
    c.SetFiltroView("CODEXTERNO", qv::core::ftInteger, qv::core::tcIgual,
                    Variant(filtroNumero_->text().trimmed().toLongLong()));
  } else {
    if (chkRetirado_->isChecked()) {
      // Tests the key found by the look-up, not the typed text, so a code that led to no employee
      // is refused.
      if (filtroRetirado_ <= 0) {
        filtroCodRetirado_->setFocus();
        throw qv::core::AppError("Atenção", "Retirado Por Código inválido!");
      }
      c.SetFiltroView("RETIRADOPOR", qv::core::ftInteger, qv::core::tcIgual, Variant(filtroRetirado_));
    }
    if (chkDescricao_->isChecked()) {
      if (filtroDescricao_->text().isEmpty()) {
        filtroDescricao_->setFocus();
        throw qv::core::AppError("Atenção", "Digite descrição do controle!");
      }
      // Any document whose description holds the text.
      c.SetFiltroView("DESCRICAO", qv::core::ftString, qv::core::tcLike, Variant(filtroDescricao_->text().toStdString()));
    }
    if (chkData_->isChecked())
      c.SetFiltroView("DATAINCLUSAO", qv::core::ftDate, qv::core::tcBetween,
                      Variant(qv::core::gui::DeQDate(filtroInicio_->date())),
                      Variant(qv::core::gui::DeQDate(filtroFim_->date())));
  }
  const qv::core::gui::EsperaAberta espera("Pesquisando Controle de Uso e Consumo.");
  PageControl()->setCurrentWidget(AbaPesquisa());
  // The columns are defined once; the query then fills this same dataset directly, so it has to be
  // emptied before each search.
  if (!cdsPesquisa.Active()) {
    using namespace qv::core;
    qv::core::gui::DefineGrade(cdsPesquisa, {{"CODIGO", ftInteger, 0, "Código", false},
                                             {"CODEXTERNO", ftInteger, 0, "Código"},
                                             {"CODEMPRESA", ftInteger, 0, "Empresa", false},
                                             {"DESCRICAO", ftString, 80, "Descrição"},
                                             {"DATAINCLUSAO", ftDate, 0, "Inclusão"}});
  }
  cdsPesquisa.EmptyDataSet();
  c.PesquisaControleUsoConsumo(cdsPesquisa);
  // The last row becomes the current one, which printing, editing and deletion then start from.
  if (!cdsPesquisa.IsEmpty()) cdsPesquisa.Last();
  Grid()->resizeColumnsToContents();
  SetStatus(QStringLiteral("Sem Operação"));
  return !cdsPesquisa.IsEmpty();
}

void TForm_Movimento_ControleUsoConsumo::Inserindo() {
  TForm_heranca_cadastro_Ribbon::Inserindo();
  cdsDados.FieldByName("DATAINCLUSAO").SetValue(Variant(qv::data::Date::Hoje()));
  // A new document has taken nothing yet, so the stock checks must not credit it with the lines of
  // one opened before.
  cdsItensOld.EmptyDataSet();
  paginas_->setCurrentWidget(dadosGerais_);
  MostraPainelItem(false);
  // Has to come last: MostraPainelItem enables the header, without which the editor could not take
  // the focus, and moves the focus to the include button if the window is visible.
  edtDescricao_->setFocus();
}

void TForm_Movimento_ControleUsoConsumo::Editando() {
  TForm_heranca_cadastro_Ribbon::Editando();
  // cdsItensOld receives the withdrawals as they stood on opening, and stays unchanged by
  // SalvarItem and ExcluirItem, so the checks can compare the edited lines with it.
  CarregaLinhas("TControleUsoConsumoProduto", "CODCONTROLEUSOCONSUMO", cdsDados.FieldByName("CODIGO").Value(),
                cdsItens, cdsItensOld);
  paginas_->setCurrentWidget(dadosGerais_);
  MostraPainelItem(false);
}

void TForm_Movimento_ControleUsoConsumo::PesquisaFuncionario(const QString& codigo, bool porBotao) {
  const auto pessoa = Funcionario(codigo, porBotao);
  // The button left with no choice keeps the employee there was.
  if (!pessoa && porBotao) return;
  // Fields can be written only in an editing state. A record being inserted is in one already, so
  // only the browse state needs Edit.
  if (cdsDados.State() == qv::data::DataSetState::dsBrowse) cdsDados.Edit();
  // With no employee it writes null, so a typed code that leads to nobody clears key, code and
  // name together.
  const auto poe = [&](const char* campo, const char* daPessoa) {
    cdsDados.FieldByName(campo).SetValue(pessoa ? pessoa->GetCampo(daPessoa) : Variant::Null());
  };
  poe("RETIRADOPOR", "CODIGO");
  poe("CODEXRETIRADOPOR", "CODIGOEXTERNO");
  poe("NOMERETIRADOPOR", "NOME");
}

// While an item is open, the header and the grid are disabled, so neither the record nor the
// selected line can change under it.
void TForm_Movimento_ControleUsoConsumo::MostraPainelItem(bool aberto) {
  painelItem_->setVisible(aberto);
  cabecalho_->setEnabled(!aberto);
  grade_->setEnabled(!aberto);
  // The window also calls this while it is being prepared, so the focus moves only if it is
  // already on screen.
  if (!aberto && isVisible()) btnIncluirItem_->setFocus();
}

void TForm_Movimento_ControleUsoConsumo::IncluirItem() {
  MostraPainelItem(true);
  // Comes before the combo is cleared: that can fire currentIndexChanged, and with produto_ at 0
  // MostraEstoqueLocal just blanks the stock. It also makes SalvarItem refuse until a product is
  // found.
  produto_ = 0;
  for (auto* e : {edtCodProduto_, edtNomeProduto_, edtEstoque_}) e->clear();
  cmbLocal_->clear();
  // Empty until typed or proposed: the last product's unit no longer sets the least quantity.
  edtQuantidade_->setMinimum(0);
  // Works only after the minimum is lowered, because a spin box clamps its value: with a minimum
  // of 1 left over, 0 would become 1.
  edtQuantidade_->setValue(0);
  edtCodProduto_->setFocus();
}

void TForm_Movimento_ControleUsoConsumo::PesquisaProduto(const QString& codigo, bool porBotao) {
  const qv::core::gui::EsperaAberta espera("Pesquisando, aguarde...");
  // A quantity typed before the product stays the line's.
  const double digitada = edtQuantidade_->value();
  auto produto = std::make_unique<qv::core::TClasseBase>("TProduto");
  if (porBotao) {
    // The look-up lists only the active products of use and consumption.
    produto->SetFiltro("ATIVO", qv::core::tcIgual, Variant("S"), {}, true);
    produto->SetFiltro("CONTROLAESTOQUEUSOCONSUMO", qv::core::tcIgual, Variant("S"), {}, true);
    // Ownership of the filter object passes to the look-up, which returns the chosen product in
    // its place; no choice leaves the panel as it was.
    produto = qv::core::gui::TPesquisa::PesquisaClasse(std::move(produto));
    if (!produto || produto->GetCampo("CODIGO").TryInt64().value_or(0) == 0) return;
  } else {
    // Read by its code alone, so that the message names why a product there cannot be used.
    produto->SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(codigo.trimmed().toLongLong()));
    const char* recusa = nullptr;
    // The first reason that applies is kept. The later tests read fields of the record, so they
    // run only after Read has found one.
    if (!produto->Read() || produto->GetCampo("CODIGO").TryInt64().value_or(0) == 0)
      recusa = "Produto não encontrado!";
    else if (produto->GetCampo("ATIVO").AsString() != "S")
      recusa = "Produto inativo.";
    else if (produto->GetCampo("CONTROLAESTOQUEUSOCONSUMO").AsString() != "S")
      recusa = "Produto não é de uso e consumo.";
    if (recusa) {
      // Selecting the text lets the next typed or scanned code replace the refused one.
      edtCodProduto_->selectAll();
      API::Mensagem(recusa, TmAdvertencia);
      return;
    }
  }
  // Loads the product's stock rows, one for each entry of the location combo. Without any there is
  // nowhere to take the goods from, and the product is refused.
  ComboGrid("TEstoqueUsoConsumo", cdsEstoqueProduto, produto->GetCampo("CODIGO"), "CODPRODUTO");
  if (cdsEstoqueProduto.IsEmpty()) {
    API::Mensagem("Produto não possui estoque.", TmAviso);
    edtCodProduto_->selectAll();
    edtCodProduto_->setFocus();
    return;
  }
  produto_ = produto->GetCampo("CODIGO").TryInt64().value_or(0);
  edtCodProduto_->setText(QString::fromStdString(produto->GetCampo("CODIGOEXTERNO").AsString()));
  edtNomeProduto_->setText(QString::fromStdString(produto->GetCampo("DESCRICAO").AsString()));
  AplicaUnidade(produto->GetCampo("CODUNIDADESAIDA").TryInt64().value_or(0));
  // Blocked to the end of the method: clearing and refilling the combo would otherwise fire
  // currentIndexChanged and look the stock up midway. That is why MostraEstoqueLocal is called
  // explicitly once the list is complete.
  const QSignalBlocker quieto(cmbLocal_);
  cmbLocal_->clear();
  // The entry shows the location's name and carries its code as data, which is what the stock
  // query and SalvarItem read.
  for (cdsEstoqueProduto.First(); !cdsEstoqueProduto.Eof(); cdsEstoqueProduto.Next())
    cmbLocal_->addItem(QString::fromStdString(cdsEstoqueProduto.FieldByName("NOMELOCALESTOQUE").AsString()),
                       QVariant::fromValue<qlonglong>(cdsEstoqueProduto.FieldByName("CODLOCALESTOQUE").AsInteger()));
  cmbLocal_->setCurrentIndex(0);
  MostraEstoqueLocal();
  // Taken from the copy made at the start, because AplicaUnidade may have altered the editor's
  // value. Nothing typed proposes 1. A typed 2.7 stays 2.7 for a fractional unit and becomes 3 for
  // a whole one, where the editor has no decimals.
  edtQuantidade_->setValue(digitada > 0 ? digitada : 1);
  // The quantity takes the next keys, over the one proposed.
  edtQuantidade_->setFocus();
  edtQuantidade_->selectAll();
}

// A unit sold whole takes whole quantities from 1, a fractional one down to 0,01; a unit not listed leaves
// the editor as it was.
void TForm_Movimento_ControleUsoConsumo::AplicaUnidade(std::int64_t unidade) {
  // The units are loaded on the first use and kept for the following products.
  if (!cdsUnidadeMedida.Active()) qv::app::TDMAuxiliares::CriaClientDataSet(cdsUnidadeMedida, "UNIDADE");
  if (!cdsUnidadeMedida.Active() || !cdsUnidadeMedida.FindField("CODIGO") ||
      !cdsUnidadeMedida.Locate("CODIGO", {Variant(unidade)}))
    return;
  const bool fracionada = cdsUnidadeMedida.FieldByName("FRACIONADA").AsString() == "S";
  // The decimals go before the minimum, because the spin box rounds its minimum to the decimals in
  // force: with none, 0.01 would turn into 0.
  edtQuantidade_->setDecimals(fracionada ? 3 : 0);
  edtQuantidade_->setMinimum(fracionada ? 0.01 : 1);
}

void TForm_Movimento_ControleUsoConsumo::MostraEstoqueLocal() {
  // Without a product or a chosen location there is no stock to show, so the box is blanked.
  if (produto_ == 0 || cmbLocal_->currentIndex() < 0) return edtEstoque_->clear();
  const double estoque = TControleUsoConsumo::EstoqueLocal(produto_, cmbLocal_->currentData().toLongLong());
  // Shown in Brazilian notation with three decimals: 1234.5 appears as "1.234,500".
  edtEstoque_->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(estoque, 'f', 3));
}

void TForm_Movimento_ControleUsoConsumo::SalvarItem() {
  if (produto_ == 0) {
    edtCodProduto_->setFocus();
    API::Mensagem("Produto não encontrado!", TmAdvertencia);
    return;
  }
  // The document's lines of the product in that location, this one added, against the location's stock
  // plus what the document took there when it was opened.
  auto linhas = Retiradas(cdsItens);
  // Added to the list only, so a refusal leaves cdsItens without the new line.
  linhas.push_back({produto_, cmbLocal_->currentData().toLongLong(), edtQuantidade_->value()});
  // An empty text means the withdrawals are accepted. Under the rule above, with 5 in the location
  // and 3 taken by the document when opened, 8 are available: an old line of 3 plus a new one of 4
  // fits, while 3 plus 6 does not.
  if (const auto recusa = TControleUsoConsumo::ValidaRetiradas(linhas, Retiradas(cdsItensOld)); !recusa.empty()) {
    edtQuantidade_->selectAll();
    edtQuantidade_->setFocus();
    API::Mensagem(recusa, TmAdvertencia);
    return;
  }
  cdsItens.Append();
  cdsItens.FieldByName("CODPRODUTO").SetValue(Variant(produto_));
  cdsItens.FieldByName("CODEXPRODUTO").SetValue(Variant(edtCodProduto_->text().toLongLong()));
  cdsItens.FieldByName("NOMEPRODUTO").SetValue(Variant(edtNomeProduto_->text().toStdString()));
  cdsItens.FieldByName("QUANTIDADE").SetValue(Variant(edtQuantidade_->value()));
  // qlonglong and std::int64_t can be different types on some platforms, so the cast settles which
  // one Variant receives.
  cdsItens.FieldByName("LOCALESTOQUE").SetValue(Variant(static_cast<std::int64_t>(cmbLocal_->currentData().toLongLong())));
  cdsItens.Post();
  MostraPainelItem(false);
}

void TForm_Movimento_ControleUsoConsumo::ExcluirItem() {
  // The question is asked only if there is a line. A deleted line stays in cdsItensOld, so its
  // quantity still counts as taken before when the next check runs.
  if (!cdsItens.IsEmpty() && API::Mensagem("Deseja excluir o item selecionado?", TmConfirma)) cdsItens.Delete();
}

// Common gate of Incluir and Gravar. Each refusal shows a message and throws SilentAbort, which
// keeps the base save from running.
void TForm_Movimento_ControleUsoConsumo::PreparaGravacao() {
  // Missing header fields are gathered, so one message names them together; the checks after this
  // one stop at the first failure.
  std::string problemas;
  if (edtDescricao_->text().trimmed().isEmpty()) problemas += " - Descrição. \r\n";
  if (cdsDados.FieldByName("RETIRADOPOR").AsInteger() == 0) problemas += " - Retirado por. \r\n";
  if (!problemas.empty()) {
    API::Mensagem("Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:\r" + problemas, TmAdvertencia);
    throw qv::core::SilentAbort();
  }
  if (cdsItens.IsEmpty()) {
    API::Mensagem("Controle de Uso e Consumo sem itens!", TmAdvertencia);
    throw qv::core::SilentAbort();
  }
  // isVisible() is false for a widget on a tab that is not current. Without this switch, a save
  // started from "Observações" would miss an item still open in the panel.
  paginas_->setCurrentWidget(dadosGerais_);
  if (painelItem_->isVisible()) {
    API::Mensagem("Existe um item em edição confirme ou cancele para continuar!", TmAdvertencia);
    throw qv::core::SilentAbort();
  }
  // Stock may have left since the lines were entered: the whole document is checked again.
  if (const auto recusa = TControleUsoConsumo::ValidaRetiradas(Retiradas(cdsItens), Retiradas(cdsItensOld));
      !recusa.empty()) {
    API::Mensagem(recusa, TmAdvertencia);
    throw qv::core::SilentAbort();
  }
  // A record being inserted is already writable; only one at rest has to be put into edit before
  // the fields are set.
  if (cdsDados.State() == qv::data::DataSetState::dsBrowse) cdsDados.Edit();
  // Stored without the spaces around it, although the bound editor has already put the typed text
  // into the field.
  cdsDados.FieldByName("DESCRICAO").SetValue(Variant(edtDescricao_->text().trimmed().toStdString()));
  cdsDados.FieldByName("USUARIO").SetValue(Variant(qv::core::UsuarioLogado()));
  // Posted here, so the record is complete before the base class takes over the save.
  cdsDados.Post();
}

void TForm_Movimento_ControleUsoConsumo::Incluir() {
  PreparaGravacao();
  TForm_heranca_cadastro_Ribbon::Incluir();
}

void TForm_Movimento_ControleUsoConsumo::Gravar() {
  PreparaGravacao();
  TForm_heranca_cadastro_Ribbon::Gravar();
}

// Returns the path of the written PDF, or an empty path when no document is listed or the
// permission is denied.
std::filesystem::path TForm_Movimento_ControleUsoConsumo::ImprimirControle() {
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) {
    API::Mensagem("Informe controle de uso e consumo para continuar!", TmAdvertencia);
    return {};
  }
  if (!qv::core::gui::VerificaPermissao("Form_Movimento_ControleUsoConsumo", "Imprimir", true)) return {};
  // The file is named after the external number, so printing control 15 again aims at the same
  // "Controle Uso e Consumo 15.pdf". The contents are fetched by the internal CODIGO.
  const auto arquivo = qv::os::InstallRoot::Arquivos() / "Controle Uso e Consumo" / "PDF" /
                       ("Controle Uso e Consumo " + cdsPesquisa.FieldByName("CODEXTERNO").AsString() + ".pdf");
  {
    // The block closes the waiting window before the message with the path appears.
    const qv::core::gui::EsperaAberta espera("Imprimindo, aguarde...");
    SalvaControleUsoConsumoPdf(cdsPesquisa.FieldByName("CODIGO").AsInteger(), arquivo);
  }
  API::Mensagem("Arquivo salvo em " + arquivo.string(), TmAviso);
  return arquivo;
}

namespace {

// Shared by AntesDeEditar and Excluir, which both need a current row in the list; it tells the
// user itself, so they only pass the result on.
bool HaControleListado(const qv::data::DataSet& lista) {
  if (lista.Active() && !lista.IsEmpty()) return true;
  API::Mensagem("Informe um controle de uso e consumo para continuar!", TmAdvertencia);
  return false;
}

}  // namespace

bool TForm_Movimento_ControleUsoConsumo::AntesDeEditar() { return HaControleListado(cdsPesquisa); }

bool TForm_Movimento_ControleUsoConsumo::Excluir() {
  // The left side is evaluated first, so the base deletion is not started on an empty list.
  return HaControleListado(cdsPesquisa) && TForm_heranca_cadastro_Ribbon::Excluir();
}

void TForm_Movimento_ControleUsoConsumo::CancelaEdicao() {
  TForm_heranca_cadastro_Ribbon::CancelaEdicao();
  cdsItens.EmptyDataSet();
  // The withdrawals of the abandoned document must go as well, or the stock checks could credit
  // them to the next one.
  cdsItensOld.EmptyDataSet();
  MostraPainelItem(false);
}

}  // namespace qv::estoque
