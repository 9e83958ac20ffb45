/*
 * Runs the window that moves stock of products between locations, with a search page for past
 * transfers and a data page for a new one. Choosing a product loads the locations that can give it
 * and those that can receive it, and the two combos and quantity labels follow from those copies.
 * Each accepted item goes both into transferencia_, which validates and saves, and into cdsItens,
 * which feeds the grid; the two must stay in the same order because deletion works by position.
 * Salvar hands the whole set over at once, and Cancelar drops it after a confirmation.
 */
#include "stock/movimentos/janelas/Form_Movimento_TransferenciaEstoque.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/data/ClasseBase.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/GradePesquisa.h"
#include "core/gui/QtConversao.h"
#include "core/gui/Permissao.h"
#include "core/net/Sessao.h"
#include "platform/data/DateTime.h"
#include "platform/ui/UiService.h"
#include "reports/Consulta.h"

namespace qv::estoque {

using qv::core::ftFloat;
using qv::core::ftInteger;
using qv::core::ftString;
using qv::core::ftDateTime;

namespace {

using qv::core::gui::DeQDate;
using qv::core::gui::ParaQDate;

QLocale Brasil() { return QLocale(QLocale::Portuguese, QLocale::Brazil); }
QString Quantidade(double q) { return Brasil().toString(q, 'f', 3); }

// Tells whether a unit code admits fractions. EscolheProduto turns the answer into decimals of the
// quantity field: unit 3 is listed and gets three, unit 4 is not and gets none. An unknown code,
// or the 0 left by LimpaItem, counts as whole.
bool UnidadeFracionada(std::int64_t u) {
  for (int f : {3, 8, 10, 12, 13, 17, 18, 19, 21, 23})
    if (u == f) return true;
  return false;
}

// The pattern admits digits and also the empty text. That matters because QLineEdit emits
// returnPressed only for acceptable input: Enter on an emptied product filter must still arrive so
// that its handler can clear the name. The validator is a child of the field and is destroyed with
// it.
QLineEdit* CampoCodigo(QWidget* pai, const QString& nome) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(nome);
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
  return e;
}


}  // namespace

TForm_Movimento_TransferenciaEstoque::TForm_Movimento_TransferenciaEstoque(QWidget* parent)
    : JanelaMovimento(QStringLiteral("Form_Movimento_TransferenciaEstoque"), QStringLiteral("Transferência de Estoque"),
                      parent) {
  btnInserir_ = Botao(QStringLiteral("dxBarLargeButton1"), QStringLiteral("&Inserir"), [this] { Inserir(); });
  btnPesquisa_ = Botao(QStringLiteral("btnPesquisa"), QStringLiteral("&Pesquisa"),
                       [this] { filtros_->setVisible(!filtros_->isVisible()); });
  btnSalvar_ = Botao(QStringLiteral("btnSalvar"), QStringLiteral("&Salvar"), [this] { Salvar(); });
  btnCancelar_ = Botao(QStringLiteral("btnCancelar"), QStringLiteral("&Cancelar"), [this] { Cancelar(); });

  qv::core::gui::DefineGrade(cdsPesquisa, {{"NOMEPRODUTO", ftString, 120, "Produto"},
                                           {"LOCALESTOQUEORIGEM", ftString, 60, "Estoque Origem"},
                                           {"LOCALESTOQUEDESTINO", ftString, 60, "Estoque Destino"},
                                           {"DATAMOVIMENTACAO", ftDateTime, 0, "Data Hora"},
                                           {"QUANTIDADEMOVIMENTADA", ftFloat, 0, "Quantidade"}});
  // CODIGO is the internal product code used for stock, while CODEXPRODUTO is the external one the
  // user types and sees. The location codes are kept beside their names for the same reason.
  qv::core::gui::DefineGrade(cdsItens, {{"CODIGO", ftInteger, 0, "Produto", false},
                                        {"CODEXPRODUTO", ftInteger, 0, "Código"},
                                        {"DESCRICAO", ftString, 120, "Descrição"},
                                        {"CODLOCALESTOQUESAIDA", ftInteger, 0, "Saída", false},
                                        {"CODLOCALESTOQUEENTRADA", ftInteger, 0, "Entrada", false},
                                        {"NOMESAIDA", ftString, 60, "Estoque Saída"},
                                        {"NOMEENTRADA", ftString, 60, "Estoque Entrada"},
                                        {"QUANTIDADETRANSFERIDA", ftFloat, 0, "Quantidade"}});
  // The three location datasets share one layout. EscolheProduto copies the rows by field
  // position, so changing the order of these columns means changing that copy as well.
  for (auto* ds : {&cdsLocais_, &cdsOrigem_, &cdsDestino_})
    qv::core::gui::DefineGrade(*ds, {{"CODIGO", ftInteger, 0, "Código"},
                                     {"DESCRICAO", ftString, 60, "Descrição"},
                                     {"QUANTIDADEATUAL", ftFloat, 0, "Qtd Atual"},
                                     {"ATIVO", ftString, 1, "Ativo"}});

  // ---- search page ----
  auto* lp = new QVBoxLayout(PaginaPesquisa());
  filtros_ = new QGroupBox(PaginaPesquisa());
  filtros_->setObjectName(QStringLiteral("pnlFiltro"));
  auto* lf = new QHBoxLayout(filtros_);
  const auto periodo =
      FiltroPeriodo(filtros_, QStringLiteral("Data Transferência"), QStringLiteral("Filtrar Data Transferência"));
  auto* gData = periodo.grupo;
  cbData_ = periodo.marca;
  inicio_ = periodo.inicio;
  fim_ = periodo.fim;
  auto* gProd = new QGroupBox(QStringLiteral("Produto"), filtros_);
  auto* lpr = new QHBoxLayout(gProd);
  cbProduto_ = new QCheckBox(QStringLiteral("Filtrar Produto"), gProd);
  cbProduto_->setObjectName(QStringLiteral("cbFiltrarProduto"));
  filtroProduto_ = CampoCodigo(gProd, QStringLiteral("edtCodProdutoFiltro"));
  filtroProduto_->setMaximumWidth(90);
  filtroNome_ = new QLabel(gProd);
  filtroNome_->setMinimumWidth(200);
  auto* buscaFiltro = BotaoSimples(gProd, QStringLiteral("btnPesquisaProdutoFiltro"), QStringLiteral("..."), [this] {
    if (auto p = BuscaProduto({}, false, true)) {
      filtroProduto_->setText(QString::fromStdString(p->GetCampo("CODIGOEXTERNO").AsString()));
      filtroNome_->setText(QString::fromStdString(p->GetCampo("DESCRICAO").AsString()));
    }
  });
  lpr->addWidget(cbProduto_);
  lpr->addWidget(filtroProduto_);
  lpr->addWidget(buscaFiltro);
  lpr->addWidget(filtroNome_, 1);
  auto* botoesFiltro = new QVBoxLayout;
  botoesFiltro->addWidget(BotaoSimples(filtros_, QStringLiteral("btnPesquisar"), QStringLiteral("Pesquisar"),
                                       [this] { Pesquisar(); }));
  botoesFiltro->addWidget(
      BotaoSimples(filtros_, QStringLiteral("btnFecharFiltro"), QStringLiteral("X"), [this] { filtros_->hide(); }));
  lf->addWidget(gData);
  lf->addWidget(gProd, 1);
  lf->addLayout(botoesFiltro);
  lp->addWidget(filtros_);
  lp->addWidget(Grade(PaginaPesquisa(), QStringLiteral("cxGridPesquisa"), cdsPesquisa), 1);
  // Unticking the filter also empties code and name, so that no old product remains on display
  // while it no longer limits the search.
  connect(cbProduto_, &QCheckBox::toggled, this, [this, buscaFiltro](bool v) {
    filtroProduto_->setReadOnly(!v);
    buscaFiltro->setEnabled(v);
    if (!v) filtroProduto_->clear(), filtroNome_->clear();
  });
  connect(filtroProduto_, &QLineEdit::returnPressed, this, [this] {
    qv::ui::guarded([this] {
      if (filtroProduto_->text().isEmpty()) return filtroNome_->clear();
      qv::ui::EsperaAberta espera("Pesquisando Produto.");
      if (auto p = BuscaProduto(filtroProduto_->text(), false)) {
        filtroProduto_->setText(QString::fromStdString(p->GetCampo("CODIGOEXTERNO").AsString()));
        filtroNome_->setText(QString::fromStdString(p->GetCampo("DESCRICAO").AsString()));
      }
    });
  });

  // ---- data page ----
  auto* ldados = new QVBoxLayout(PaginaDados());
  grupoItem_ = new QGroupBox(QStringLiteral("Dados Transferência"), PaginaDados());
  grupoItem_->setObjectName(QStringLiteral("gbDadosTransferencia"));
  auto* gi = new QGridLayout(grupoItem_);
  barras_ = CampoCodigo(grupoItem_, QStringLiteral("edtCodBarras"));
  codigo_ = CampoCodigo(grupoItem_, QStringLiteral("edtCodProduto"));
  descricao_ = new QLineEdit(grupoItem_);
  descricao_->setObjectName(QStringLiteral("edtDescricao"));
  descricao_->setReadOnly(true);
  origem_ = new QComboBox(grupoItem_);
  origem_->setObjectName(QStringLiteral("lcbEstoqueSaida"));
  destino_ = new QComboBox(grupoItem_);
  destino_->setObjectName(QStringLiteral("lcbEstoqueEntrada"));
  qtdOrigem_ = new QLabel(grupoItem_);
  qtdOrigem_->setObjectName(QStringLiteral("lblQtdAtualSaida"));
  qtdDestino_ = new QLabel(grupoItem_);
  qtdDestino_->setObjectName(QStringLiteral("lblQtdAtualEntrada"));
  quantidade_ = new QDoubleSpinBox(grupoItem_);
  quantidade_->setObjectName(QStringLiteral("edtQtdTransferencia"));
  quantidade_->setLocale(Brasil());
  quantidade_->setRange(0, 1e9);
  quantidade_->setDecimals(3);
  auto* buscaProduto = BotaoSimples(grupoItem_, QStringLiteral("btnPesquisaProduto"), QStringLiteral("..."),
                                    [this] { EscolheProduto({}, false); });
  Rotulo(gi, 0, 0, QStringLiteral("Cod Barras (Pesquisa)"), barras_);
  gi->addWidget(new QLabel(QStringLiteral("Cód. Produto"), grupoItem_), 0, 2);
  auto* lc = new QHBoxLayout;
  lc->addWidget(codigo_);
  lc->addWidget(buscaProduto);
  gi->addLayout(lc, 0, 3);
  gi->addWidget(new QLabel(QStringLiteral("Descrição"), grupoItem_), 1, 0);
  gi->addWidget(descricao_, 1, 1, 1, 3);
  Rotulo(gi, 2, 0, QStringLiteral("Estoque Saída"), origem_);
  Rotulo(gi, 2, 2, QStringLiteral("Qtd Atual"), qtdOrigem_);
  Rotulo(gi, 3, 0, QStringLiteral("Estoque Entrada"), destino_);
  Rotulo(gi, 3, 2, QStringLiteral("Qtd Atual"), qtdDestino_);
  Rotulo(gi, 4, 0, QStringLiteral("Qtd Transferência"), quantidade_);
  gi->setColumnStretch(1, 1);
  gi->setColumnStretch(3, 1);
  ldados->addWidget(grupoItem_);
  produtoAtual_ = new QLabel(QStringLiteral("Produto:"), PaginaDados());
  produtoAtual_->setObjectName(QStringLiteral("lblProduto"));
  auto* operacoes = new QGroupBox(QStringLiteral("Operações"), PaginaDados());
  auto* lo = new QHBoxLayout(operacoes);
  botoesItem_ = new QWidget(operacoes);
  auto* lbi = new QHBoxLayout(botoesItem_);
  lbi->setContentsMargins(0, 0, 0, 0);
  lbi->addWidget(BotaoSimples(botoesItem_, QStringLiteral("btnSalvarItem"), QStringLiteral("Salvar"), [this] { SalvarItem(); }));
  lbi->addWidget(
      BotaoSimples(botoesItem_, QStringLiteral("btnCancelarItem"), QStringLiteral("Cancelar"), [this] { CancelarItem(); }));
  botoesLista_ = new QWidget(operacoes);
  auto* lbl = new QHBoxLayout(botoesLista_);
  lbl->setContentsMargins(0, 0, 0, 0);
  lbl->addWidget(
      BotaoSimples(botoesLista_, QStringLiteral("btnIncluirItem"), QStringLiteral("I&ncluir Item"), [this] { IncluirItem(); }));
  lbl->addWidget(
      BotaoSimples(botoesLista_, QStringLiteral("btnExcluirItem"), QStringLiteral("E&xcluir Item"), [this] { ExcluirItem(); }));
  lo->addWidget(botoesItem_);
  lo->addWidget(botoesLista_);
  lo->addStretch(1);
  auto* linhaOp = new QHBoxLayout;
  linhaOp->addWidget(produtoAtual_, 1);
  linhaOp->addWidget(operacoes);
  ldados->addLayout(linhaOp);
  // Only the readable columns are passed to the grid; the internal product and location codes stay
  // in cdsItens alone.
  gradeItens_ = Grade(PaginaDados(), QStringLiteral("cxGridItens"), cdsItens,
                      {"CODEXPRODUTO", "DESCRICAO", "NOMESAIDA", "NOMEENTRADA", "QUANTIDADETRANSFERIDA"});
  ldados->addWidget(gradeItens_, 1);

  // Focus moves on to the origin only when a product was really loaded; otherwise it stays here
  // for another reading.
  connect(barras_, &QLineEdit::returnPressed, this, [this] {
    qv::ui::guarded([this] {
      if (!barras_->text().isEmpty() && EscolheProduto(barras_->text(), true)) origem_->setFocus();
    });
  });
  // Confirming an empty code discards the current item instead of starting a product search.
  qv::core::gui::AoInformarCodigo(codigo_, [this] {
    if (codigo_->text().isEmpty()) return LimpaItem();
    EscolheProduto(codigo_->text(), false);
  });
  // These signals also fire when code fills or clears the combos, not just on a user's choice.
  // Methods that refill a list therefore block them and refresh the dependent parts themselves.
  connect(origem_, &QComboBox::currentIndexChanged, this, [this](int i) { SelecionaOrigem(i); });
  connect(destino_, &QComboBox::currentIndexChanged, this, [this](int i) { SelecionaDestino(i); });
  connect(quantidade_, &QDoubleSpinBox::editingFinished, this,
          [this] { quantidade_->setValue(quantidade_->value()); });

  qv::reports::TConsulta consulta;
  qv::core::TClasseBase locais("TLocalEstoque");
  // Loads the locations without filtering on ATIVO, as NomeLocal has to name an inactive origin
  // too. The quantity is only a placeholder for the shared layout; real quantities depend on the
  // product and come in EscolheProduto.
  for (const auto& l : locais.BDToList()) {
    cdsLocais_.Append();
    cdsLocais_.FieldByName("CODIGO").SetValue(l->GetCampo("CODIGO"));
    cdsLocais_.FieldByName("DESCRICAO").SetValue(l->GetCampo("DESCRICAO"));
    cdsLocais_.FieldByName("QUANTIDADEATUAL").SetValue(0.0);
    cdsLocais_.FieldByName("ATIVO").SetValue(l->GetCampo("ATIVO"));
    cdsLocais_.Post();
  }
  cbData_->setChecked(true);
  inicio_->setDate(QDate::currentDate().addDays(-15));
  fim_->setDate(QDate::currentDate());
  // A new check box is already unticked, so setting it to false alone would emit nothing. Going
  // through true makes toggled(false) fire, and its handler then sets the code field read-only and
  // disables the search button.
  cbProduto_->setChecked(true);
  cbProduto_->setChecked(false);
  filtros_->hide();
  DefineModos({btnInserir_, btnPesquisa_}, {btnSalvar_, btnCancelar_});
  DefinePainelItem(grupoItem_, botoesItem_, botoesLista_, gradeItens_);
  PesquisaAoMostrar([this] { Pesquisar(); });
  ModoEdicao(false);
}

TForm_Movimento_TransferenciaEstoque::~TForm_Movimento_TransferenciaEstoque() = default;


// Fills the search grid with the transfers of the logged-in company. Date and product filters
// apply only while their boxes are ticked, and a ticked product filter with no code is ignored.
void TForm_Movimento_TransferenciaEstoque::Pesquisar() {
  qv::ui::EsperaAberta espera("Pesquisando Transferências(s).");
  MostraPesquisa();
  qv::reports::TConsulta c;
  c.SetFiltroView("CODEMPRESA", ftInteger, qv::core::tcIgual, qv::core::EmpresaLogada());
  // The limits run from the first second of the start day to the last of the end day. With an end
  // date of the 15th, a transfer made on the 15th at 18:30 is still found.
  if (cbData_->isChecked())
    c.SetFiltroView("DATAMOVIMENTACAO", ftDateTime, qv::core::tcBetween,
                    qv::data::DateTime(DeQDate(inicio_->date()), qv::data::Time(0, 0, 0)),
                    qv::data::DateTime(DeQDate(fim_->date()), qv::data::Time(23, 59, 59)));
  if (cbProduto_->isChecked() && !filtroProduto_->text().isEmpty())
    c.SetFiltroView("CODEXPRODUTO", ftInteger, qv::core::tcIgual, filtroProduto_->text().toLongLong());
  c.PesquisaTransferenciaEstoque(cdsPesquisa);
  cdsPesquisa.Last();
}

void TForm_Movimento_TransferenciaEstoque::Inserir() {
  // The permission is looked up under the window's object name, so renaming the window changes
  // which permission is asked for. On refusal the window stays in its current mode.
  if (!qv::core::gui::VerificaPermissao(objectName().toStdString(), "Inserir", false)) return;
  ModoEdicao(true);
  IncluirItem();
}

// Brings the item panel back to "no product", which the rest of the code recognises by produto_
// being 0. The barcode field is left alone, since EscolheProduto calls this in the middle of
// handling a barcode; IncluirItem clears it.
void TForm_Movimento_TransferenciaEstoque::LimpaItem() {
  produto_ = 0;
  unidade_ = 0;
  codigo_->clear();
  descricao_->clear();
  produtoAtual_->setText(QStringLiteral("Produto:"));
  // The datasets are emptied before the combos because clearing origem_ fires SelecionaOrigem,
  // which rebuilds the destinations from cdsDestino_. With that dataset empty, nothing is put
  // back.
  cdsOrigem_.EmptyDataSet();
  cdsDestino_.EmptyDataSet();
  origem_->clear();
  destino_->clear();
  qtdOrigem_->clear();
  qtdDestino_->clear();
  quantidade_->setValue(0);
}

void TForm_Movimento_TransferenciaEstoque::IncluirItem() {
  LimpaItem();
  PainelItem(true);
  barras_->clear();
  barras_->setFocus();
}

// Loads a product into the item panel and returns whether it can be transferred. The current item
// is cleared only after the search has found something, so an abandoned or failed search leaves
// the panel as it was. A product without any possible origin is cleared again and gives false.
bool TForm_Movimento_TransferenciaEstoque::EscolheProduto(const QString& codigo, bool codigoBarras) {
  qv::ui::EsperaAberta espera("Pesquisando Produto.");
  auto p = BuscaProduto(codigo, codigoBarras, true);
  if (!p) return false;
  LimpaItem();
  produto_ = p->GetCampo("CODIGO").AsInt64();
  unidade_ = p->GetCampo("CODUNIDADESAIDA").AsInt64();
  codigo_->setText(QString::fromStdString(p->GetCampo("CODIGOEXTERNO").AsString()));
  descricao_->setText(QString::fromStdString(p->GetCampo("DESCRICAO").AsString()));
  produtoAtual_->setText(QStringLiteral("Produto: ") + descricao_->text());
  // Quantities are read once, here. The labels and the check in SalvarItem work from these copies,
  // so a stock change made elsewhere shows up only when the product is chosen again.
  qv::data::DataSet todos;
  qv::reports::TConsulta().LocalEstoqueProdutoTransferencia(todos, produto_);
  for (todos.First(); !todos.Eof(); todos.Next()) {
    const double q = todos.FieldByName("QUANTIDADEATUAL").AsFloat();
    const auto local = todos.FieldByName("CODIGO").AsInteger();
    const QString nome = QString::fromStdString(todos.FieldByName("DESCRICAO").AsString());
    // A location stays on offer as origin even when this transfer has already taken all it holds:
    // with 5 in stock and 5 taken, nothing is available but q is still above 0. The label then
    // shows zero. ATIVO is not tested, so stock can be moved out of an inactive location.
    if (transferencia_.Disponivel(produto_, local, q) > 0 || q > 0) {
      cdsOrigem_.Append();
      // The copy goes by position and needs the first four columns of the query to be CODIGO,
      // DESCRICAO, QUANTIDADEATUAL and ATIVO, in that order.
      for (int f = 0; f < 4; ++f) cdsOrigem_.Fields(f).SetValue(todos.Fields(f).Value());
      cdsOrigem_.Post();
    }
    // Only active locations may receive stock, whatever quantity they hold. A location that is
    // active and has stock lands in both datasets; MostraDestinos later leaves out the one chosen
    // as origin.
    if (todos.FieldByName("ATIVO").AsString() == "S") {
      cdsDestino_.Append();
      for (int f = 0; f < 4; ++f) cdsDestino_.Fields(f).SetValue(todos.Fields(f).Value());
      cdsDestino_.Post();
    }
    (void)nome;
  }
  if (cdsOrigem_.IsEmpty()) {
    Aviso(QStringLiteral("Quantidade em estoque(s) inferior ou igual a zero.Operação não pode ser concluida!"));
    LimpaItem();
    return false;
  }
  {
    // The first addItem would select an entry and fire SelecionaOrigem, whose Locate moves the
    // cursor of the very dataset this loop is walking. Signals are held back until the list is
    // complete, and the calls after the block do the refresh once.
    const QSignalBlocker bloqueio(origem_);
    for (cdsOrigem_.First(); !cdsOrigem_.Eof(); cdsOrigem_.Next())
      origem_->addItem(QString::fromStdString(cdsOrigem_.FieldByName("DESCRICAO").AsString()),
                       QVariant::fromValue<qlonglong>(cdsOrigem_.FieldByName("CODIGO").AsInteger()));
    origem_->setCurrentIndex(0);
  }
  MostraDestinos();
  // Set for each product, since the field otherwise keeps the decimals of the previous one. The
  // quantity is already 0 here, so no typed value gets rounded.
  quantidade_->setDecimals(UnidadeFracionada(unidade_) ? 3 : 0);
  AtualizaQuantidades();
  return true;
}

// The quantities shown: what the location holds less what this transfer already takes from it.
void TForm_Movimento_TransferenciaEstoque::AtualizaQuantidades() {
  // The label is cleared first, so a combo without a selection, or a location that is not found,
  // shows a blank and not the figure of an earlier choice. With 10 held and 4 already taken by
  // items in the list, it shows "6,000". Locate moves the cursor of the dataset, so this must not
  // run inside a loop over it.
  auto mostra = [this](QComboBox* lista, qv::data::DataSet& ds, QLabel* rotulo) {
    rotulo->clear();
    if (lista->currentIndex() < 0) return;
    const auto local = lista->currentData().toLongLong();
    if (!ds.Locate("CODIGO", {qv::data::Variant(static_cast<std::int64_t>(local))})) return;
    rotulo->setText(Quantidade(transferencia_.Disponivel(produto_, local, ds.FieldByName("QUANTIDADEATUAL").AsFloat())));
  };
  mostra(origem_, cdsOrigem_, qtdOrigem_);
  mostra(destino_, cdsDestino_, qtdDestino_);
}

// Serves both the combo's signal and direct calls with an index. A direct call that changes the
// selection comes back in through the signal, this time with the index already current, so the
// recursion ends there. An index of -1 changes no selection and just refreshes.
void TForm_Movimento_TransferenciaEstoque::SelecionaOrigem(int indice) {
  if (indice >= 0 && indice != origem_->currentIndex()) origem_->setCurrentIndex(indice);
  MostraDestinos();
  AtualizaQuantidades();
}

// The active locations but the chosen origin: a product moves to another place, never to where it is.
// The destination chosen stays while it is still offered.
void TForm_Movimento_TransferenciaEstoque::MostraDestinos() {
  // The choice has to be read before the list is cleared. With locations 1, 2 and 3, origin 1 and
  // destination 2, a change of origin to 3 keeps 2; a change to 2 removes it from the list and the
  // first one left, 1, is selected.
  const QVariant escolhido = destino_->currentData();
  const qlonglong deOrigem = origem_->currentIndex() >= 0 ? origem_->currentData().toLongLong() : 0;
  // Without signals, SelecionaDestino does not run during the refill and cdsDestino_ keeps its
  // place in the loop. The price is that the quantity labels are not updated here, so callers must
  // call AtualizaQuantidades afterwards.
  const QSignalBlocker bloqueio(destino_);
  destino_->clear();
  for (cdsDestino_.First(); !cdsDestino_.Eof(); cdsDestino_.Next()) {
    const qlonglong local = cdsDestino_.FieldByName("CODIGO").AsInteger();
    if (local != deOrigem)
      destino_->addItem(QString::fromStdString(cdsDestino_.FieldByName("DESCRICAO").AsString()),
                        QVariant::fromValue<qlonglong>(local));
  }
  const int i = escolhido.isValid() ? destino_->findData(escolhido) : -1;
  // The list can end up empty, when the only active location is the origin itself. The index is
  // then -1, which SalvarItem refuses.
  destino_->setCurrentIndex(i >= 0 ? i : destino_->count() > 0 ? 0 : -1);
}

void TForm_Movimento_TransferenciaEstoque::SelecionaDestino(int indice) {
  if (indice >= 0 && indice != destino_->currentIndex()) destino_->setCurrentIndex(indice);
  AtualizaQuantidades();
}

// The field limits the value to 0 through 1e9 and rounds it to the decimals of the current
// product: 2.7 becomes 3 for a whole unit. Choose the product first, because EscolheProduto resets
// the quantity to 0.
void TForm_Movimento_TransferenciaEstoque::SetQuantidade(double q) { quantidade_->setValue(q); }

// Gives an empty name for an unknown code. The const_cast is needed because Locate moves the
// dataset's cursor; the rows themselves are not changed.
QString TForm_Movimento_TransferenciaEstoque::NomeLocal(std::int64_t codigo) const {
  auto& ds = const_cast<qv::data::DataSet&>(cdsLocais_);
  return ds.Locate("CODIGO", {qv::data::Variant(codigo)}) ? QString::fromStdString(ds.FieldByName("DESCRICAO").AsString())
                                                          : QString();
}

// Moves the item from the panel to the list and opens the panel for the next one. A refused item
// returns false and keeps its fields, so the user can correct it.
bool TForm_Movimento_TransferenciaEstoque::SalvarItem() {
  if (produto_ == 0 || origem_->currentIndex() < 0 || destino_->currentIndex() < 0) {
    Aviso(QStringLiteral("Produto não encontrado!"));
    return false;
  }
  const ItemTransferencia item{produto_, origem_->currentData().toLongLong(), destino_->currentData().toLongLong(),
                               quantidade_->value()};
  // Valida receives what the origin holds as read from stock, not the reduced figure on the label.
  // If the origin is not found, it counts as holding 0.
  double noLocal = 0;
  if (cdsOrigem_.Locate("CODIGO", {qv::data::Variant(item.origem)}))
    noLocal = cdsOrigem_.FieldByName("QUANTIDADEATUAL").AsFloat();
  const std::string erro = transferencia_.Valida(item, noLocal);
  if (!erro.empty()) {
    Aviso(QString::fromStdString(erro));
    return false;
  }
  // The item enters transferencia_ and cdsItens together, each at the end. ExcluirItem depends on
  // this equal order, so neither may be filled, sorted or reduced without the other.
  transferencia_.Inclui(item);
  cdsItens.Append();
  cdsItens.FieldByName("CODIGO").SetValue(item.produto);
  cdsItens.FieldByName("CODEXPRODUTO").SetValue(codigo_->text().toLongLong());
  cdsItens.FieldByName("DESCRICAO").SetValue(descricao_->text().toStdString());
  cdsItens.FieldByName("CODLOCALESTOQUESAIDA").SetValue(item.origem);
  cdsItens.FieldByName("CODLOCALESTOQUEENTRADA").SetValue(item.destino);
  cdsItens.FieldByName("NOMESAIDA").SetValue(NomeLocal(item.origem).toStdString());
  cdsItens.FieldByName("NOMEENTRADA").SetValue(NomeLocal(item.destino).toStdString());
  cdsItens.FieldByName("QUANTIDADETRANSFERIDA").SetValue(item.quantidade);
  cdsItens.Post();
  IncluirItem();
  return true;
}

// Drops only the item being entered; those already in the list remain.
void TForm_Movimento_TransferenciaEstoque::CancelarItem() {
  LimpaItem();
  PainelItem(false);
}

void TForm_Movimento_TransferenciaEstoque::ExcluirItem() {
  if (cdsItens.IsEmpty()) return;
  if (!qv::ui::service().message(qv::ui::MessageKind::Question, QStringLiteral("Deseja excluir o item selecionado?")))
    return;
  // RecNo counts from 1 and the transfer's items from 0, so the third row removes index 2. This
  // comes before Delete, which changes the current record and with it RecNo.
  transferencia_.Exclui(static_cast<std::size_t>(cdsItens.RecNo() - 1));
  cdsItens.Delete();
}

// An item still open in the panel is discarded, not added: only what went through SalvarItem is
// transferred.
void TForm_Movimento_TransferenciaEstoque::Salvar() {
  if (grupoItem_->isVisible()) CancelarItem();
  {
    qv::ui::EsperaAberta espera("Transferindo Estoque.");
    // An exception thrown here skips everything below, so the list stays filled, edit mode stays
    // on and no success message appears. The inner block also closes the wait notice before that
    // message is shown.
    transferencia_.Salva();
  }
  transferencia_.Limpa();
  cdsItens.EmptyDataSet();
  qv::ui::service().message(qv::ui::MessageKind::Information, QStringLiteral("Transação efetivada com sucesso!"));
  ModoEdicao(false);
  Pesquisar();
}

// Nothing is touched until the user confirms. The transfer and the grid's dataset are then emptied
// together, so the next transfer starts with both at zero items.
void TForm_Movimento_TransferenciaEstoque::Cancelar() {
  if (!ConfirmaCancelamento()) return;
  LimpaItem();
  transferencia_.Limpa();
  cdsItens.EmptyDataSet();
  ModoEdicao(false);
}

}  // namespace qv::estoque
