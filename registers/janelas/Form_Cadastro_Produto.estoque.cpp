// The product window's stock: the tab "Estoque" of the edited product per location, the fiscal
// stock edit through the stock module's adjustment dialog (for a new company or one that allows
// it), and the bulk page "Altera Estoque", where each typed quantity becomes a manual ledger line
// of the difference from the quantity current when the line is written.
#include "registers/janelas/Form_Cadastro_Produto.h"

#include <QAction>
#include <QEvent>
#include <QMenu>

#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>
#include <vector>

#include "core/base/Erros.h"
#include "core/base/Log.h"
#include "core/data/GatewaySQL.h"
#include "core/data/Lote.h"
#include "core/data/RegistroClasses.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/Permissao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/net/LoteConsulta.h"
#include "core/net/Sessao.h"
#include "platform/data/DateTime.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "registers/janelas/AlteracaoEstoqueProduto.h"
#include "registers/janelas/JanelasCadastro.h"
#include "platform/text/Numero.h"
#include "reports/Consulta.h"

namespace qv::registers {

using qv::core::AppError;
using qv::core::Variant;
using qv::data::DataSet;
namespace gui = qv::core::gui;

namespace {

// Builds a grid on ds and hands its model to the caller's unique_ptr, because setModel does not
// take ownership; that pointer must outlive the grid's use of the model. The object name matters,
// since later methods find these grids again through findChild.
QTableView* Grade(QWidget* pai, const char* nome, DataSet& ds, std::unique_ptr<gui::DataSetTableModel>& modelo) {
  auto* g = new QTableView(pai);
  g->setObjectName(QString::fromLatin1(nome));
  modelo = std::make_unique<gui::DataSetTableModel>(ds);
  g->setModel(modelo.get());
  g->horizontalHeader()->setStretchLastSection(true);
  return g;
}

}  // namespace

// Must run once before the other stock methods, which write to the datasets, label and buttons
// built here. It needs pcDadosProduto, PageControl() and the ribbon group Barra(1) to exist
// already.
void TForm_Cadastro_Produto::CriaEstoque() {
  using qv::core::ftFloat;
  using qv::core::ftInteger;
  using qv::core::ftString;
  // The stock dataset follows estoque_produto_locais field by field; TOTAL is worked out after
  // each load.
  janelas::DefineGrade(cdsEstoque, {{"CODPRODUTO", ftInteger, 0, "Produto", false},
                                    {"CODLOCALESTOQUE", ftInteger, 0, "Local", false},
                                    {"DESCRICAO", ftString, 60, "Local de estoque"},
                                    {"FISCAL", ftFloat, 0, "Fiscal"},
                                    {"RESERVA", ftFloat, 0, "Vendido (Reserva)"},
                                    {"USOCONSUMO", ftFloat, 0, "Uso Consumo"},
                                    {"CONSIGNADO", ftFloat, 0, "Consignado"},
                                    {"PRINCIPAL", ftString, 1, "Principal", false},
                                    {"TOTAL", ftFloat, 0, "Total"}});
  for (const char* c : {"FISCAL", "RESERVA", "USOCONSUMO", "CONSIGNADO", "TOTAL"})
    cdsEstoque.FieldByName(c).DisplayFormat = "##,###,#0.000";

  tsEstoque = new QWidget;
  tsEstoque->setObjectName(QStringLiteral("tsEstoque"));
  pcDadosProduto->addTab(tsEstoque, QStringLiteral("Estoque"));
  auto* v = new QVBoxLayout(tsEstoque);
  btnestoquefiscal = new QPushButton(QStringLiteral("Altera Estoque Fiscal"), tsEstoque);
  btnestoquefiscal->setObjectName(QStringLiteral("btnestoquefiscal"));
  // Stays hidden until HabilitaEdicaoEstoque has asked whether the company may edit its stock.
  btnestoquefiscal->setVisible(false);
  v->addWidget(btnestoquefiscal, 0, Qt::AlignLeft);
  v->addWidget(Grade(tsEstoque, "grEstoqueGeral", cdsEstoque, modeloEstoque_), 1);
  lblTotaisEstoque = new QLabel(tsEstoque);
  lblTotaisEstoque->setObjectName(QStringLiteral("lblTotaisEstoque"));
  v->addWidget(lblTotaisEstoque);
  connect(btnestoquefiscal, &QPushButton::clicked, this, [this] { qv::ui::guarded([this] { AbreAlteracaoEstoqueFiscal(); }); });

  // The bulk page, without a tab, over the current search result.
  janelas::DefineGrade(cdsalteracaoestoque, {{"CODPRODUTO", ftInteger, 0, "Produto", false},
                                             {"CODEXPRODUTO", ftInteger, 0, "Código"},
                                             {"NOMEPRODUTO", ftString, 120, "Descrição"},
                                             {"CODLOCALESTOQUE", ftInteger, 0, "Local", false},
                                             {"NOMELOCALESTOQUE", ftString, 60, "Local Estoque"},
                                             {"QUANTIDADEATUAL", ftFloat, 0, "Quantidade Atual"},
                                             {"QUANTIDADEEDITADA", ftFloat, 0, "Quantidade Editada"}});
  for (const char* c : {"QUANTIDADEATUAL", "QUANTIDADEEDITADA"}) cdsalteracaoestoque.FieldByName(c).DisplayFormat = "#,##0.000";
  tsAlteraEstoque = new QWidget;
  tsAlteraEstoque->setObjectName(QStringLiteral("tsAlteraEstoque"));
  const int indice = PageControl()->addTab(tsAlteraEstoque, QStringLiteral("Altera Estoque"));
  // Only the tab is hidden; AlterarEstoqueGerais still reaches the page through setCurrentWidget.
  PageControl()->setTabVisible(indice, false);
  auto* va = new QVBoxLayout(tsAlteraEstoque);
  va->addWidget(Grade(tsAlteraEstoque, "grAlteracaoEstoque", cdsalteracaoestoque, modeloAlteracaoEstoque_));
  // The typed quantity is the one column open to the user. QUANTIDADEATUAL must keep the value
  // read, because saving compares the two to find the changed rows.
  modeloAlteracaoEstoque_->SetCamposEditaveis({"QUANTIDADEEDITADA"});

  auto* faixa = Barra(1)->parentWidget();
  barraOperacoes = new qv::ui::RibbonGroup(QStringLiteral("Operações"), faixa);
  barraOperacoes->setObjectName(QStringLiteral("bmOperacaoAlteraEstoque"));
  auto* atualizar = barraOperacoes->addButton(QStringLiteral("blbAtualizarOperacaoAlteraEstoque"), QStringLiteral("Atualizar"));
  auto* cancelar = barraOperacoes->addButton(QStringLiteral("blbCancelarOperacaoAlteraEstoque"), QStringLiteral("Cancelar"));
  // Inserts the group before the layout's last item: with 4 items it goes in at index 3. On an
  // empty layout the index is -1, which Qt treats as an append.
  if (auto* box = qobject_cast<QBoxLayout*>(faixa->layout())) box->insertWidget(box->count() - 1, barraOperacoes);
  barraOperacoes->setVisible(false);
  connect(atualizar, &QToolButton::clicked, this, [this] { qv::ui::guarded([this] { SalvarAlteracaoEstoque(); }); });
  connect(cancelar, &QToolButton::clicked, this, [this] { FechaAlteracaoEstoque(); });
}

// Reloads the stock tab for one product: copies the rows read, works out each row's TOTAL, and
// adds up the columns for the label under the grid. A product without rows leaves an empty grid
// and zero totals.
void TForm_Cadastro_Produto::AtualizaEstoqueProduto(std::int64_t produto) {
  if (janelas::EmEdicao(cdsEstoque)) cdsEstoque.Cancel();
  cdsEstoque.EmptyDataSet();
  qv::data::DataSet lido;
  qv::reports::TConsulta().EstoqueProduto(produto, lido);
  double somas[5] = {0, 0, 0, 0, 0};
  if (lido.Active())
    for (lido.First(); !lido.Eof(); lido.Next()) {
      cdsEstoque.Append();
      // Copies by position, so the query's columns must keep the order given in CriaEstoque. The
      // limit of 8 stops before the ninth field, TOTAL, which is computed below.
      for (int i = 0; i < lido.FieldCount() && i < 8; ++i) cdsEstoque.Fields(i).SetValue(lido.Fields(i).Value());
      auto q = [&](const char* c) { return cdsEstoque.FieldByName(c).IsNull() ? 0.0 : cdsEstoque.FieldByName(c).AsFloat(); };
      // Own consumption is shown but not subtracted. With fiscal 10, reserved 3, consigned 2 and
      // own consumption 1, the total is 10 - 3 - 2 = 5. Null quantities count as 0.
      const double total = q("FISCAL") - q("RESERVA") - q("CONSIGNADO");
      cdsEstoque.FieldByName("TOTAL").SetValue(Variant(total));
      // The order here is that of the label's placeholders %1 to %5, not that of the grid's
      // columns; change both together.
      const double linha[5] = {q("FISCAL"), q("RESERVA"), total, q("CONSIGNADO"), q("USOCONSUMO")};
      for (int i = 0; i < 5; ++i) somas[i] += linha[i];
      cdsEstoque.Post();
    }
  if (!cdsEstoque.IsEmpty()) cdsEstoque.First();
  if (auto* g = findChild<QTableView*>(QStringLiteral("grEstoqueGeral"))) g->resizeColumnsToContents();
  // Brazilian format with three decimals whatever the machine's locale: 1234.5 becomes 1.234,500.
  auto n = [](double x) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(x, 'f', 3); };
  lblTotaisEstoque->setText(QStringLiteral("Fiscal: %1   Vendido (Reserva): %2   Total: %3   Consignado: %4   Uso Consumo: %5")
                                .arg(n(somas[0]), n(somas[1]), n(somas[2]), n(somas[3]), n(somas[4])));
}

namespace {

// A company registered within the last 720 hours may still set its opening stock; later only when
// the company allows it.
std::unique_ptr<qv::core::TClasseBase> EmpresaDaSessao() {
  // Returns the object with its filter set but not yet read; the caller has to call Read.
  auto empresa = qv::core::TRegistroClasses::CriaOuGenerica("TEmpresa");
  empresa->SetCarregaSubClasses(false);
  empresa->SetFiltro("CODIGO", qv::core::tcIgual, Variant(qv::core::SessaoAtiva().IDEmpresa()), {}, true);
  return empresa;
}

// The company row and the server's date in one request.
bool EmpresaEditaEstoque() {
  auto empresa = EmpresaDaSessao();
  qv::data::DataSet data;
  data.AddFieldDef("DATA", qv::core::ftDateTime);
  data.CreateDataSet();
  // Both answers are there only once EmUmPedido returns, so nothing inside the lambda may depend
  // on a value read in it.
  qv::core::EmUmPedido([&] {
    empresa->Read();
    qv::core::GatewaySQL().Consulta("SELECT current_date AS DATA", qv::core::DestinoSQL(data), "TEmpresa");
  });
  // Read in a batch answers true before its answer: the row was found when it holds its key.
  if (empresa->GetCampo("CODIGO").TryInt64().value_or(0) <= 0) return false;
  const auto inclusao = empresa->GetCampo("DATAINCLUSAO");
  // Today comes from the database rather than from the workstation's clock, so a wrong local date
  // does not change who may edit.
  const qv::data::Date hoje =
      data.IsEmpty() || data.Fields(0).IsNull() ? qv::data::Date() : data.Fields(0).AsDateTime().GetDate();
  // The comparison is strict and by whole days. If today is 31 March the limit is 1 March: a
  // company registered on 2 March passes, one registered on 1 March goes on to the flag below, as
  // does one without a registration date.
  if (!inclusao.IsEmptyOrNull() && inclusao.AsDateTime().GetDate() > hoje.AddDias(-30)) return true;
  return empresa->GetCampo("HABILITAEDICAOESTOQUE").AsString() == "S";
}

}  // namespace

void TForm_Cadastro_Produto::LeEdicaoEstoqueAntes() {
  // Runs the same check as HabilitaEdicaoEstoque under LeAntes and drops its answer. Sharing the
  // one function keeps the statements of both the same.
  qv::core::GatewaySQL().LeAntes([] { EmpresaEditaEstoque(); });
}

bool TForm_Cadastro_Produto::HabilitaEdicaoEstoque() {
  const bool habilita = EmpresaEditaEstoque();
  btnestoquefiscal->setVisible(habilita);
  return habilita;
}

// The base class shows the window first; then the bulk edit's menu entry is set from the company's
// current right.
void TForm_Cadastro_Produto::FormShow() {
  TForm_heranca_cadastro_Ribbon::FormShow();
  HabilitaAlteracoesEstoque();
}

bool TForm_Cadastro_Produto::event(QEvent* e) {
  // Each time the window becomes active, the list's quantities are read again, so stock moved in
  // another window shows on return. The event still goes on to the base class.
  if (e->type() == QEvent::WindowActivate) qv::ui::guarded([this] { AtualizaQuantidadesDaLista(); });
  return TForm_heranca_cadastro_Ribbon::event(e);
}

void TForm_Cadastro_Produto::AtualizaQuantidadesDaLista() {
  // A row being edited stops the refresh, because the loops below move the cursor and post rows.
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty() || janelas::EmEdicao(cdsPesquisa)) return;
  std::vector<std::int64_t> produtos;
  const int atual = cdsPesquisa.RecNo();
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next())
    produtos.push_back(cdsPesquisa.FieldByName("CODIGO").AsInteger());
  // Puts the user back on their row before the request, so the early return below leaves the list
  // where it was.
  if (atual > 0) cdsPesquisa.SetRecNo(atual);
  qv::data::DataSet lido;
  TProduto::QuantidadesAtuais(produtos, lido);
  if (!lido.Active()) return;
  // Keyed by product code, so the order of the answer does not matter and a product listed twice
  // gets its quantity in both rows.
  std::map<std::int64_t, Variant> quantidades;
  for (lido.First(); !lido.Eof(); lido.Next())
    quantidades[lido.FieldByName("CODIGO").AsInteger()] = lido.FieldByName("QUANTIDADEATUAL").Value();
  // RecNo counts from 1, so the loop includes RecordCount.
  for (int i = 1; i <= cdsPesquisa.RecordCount(); ++i) {
    cdsPesquisa.SetRecNo(i);
    const auto q = quantidades.find(cdsPesquisa.FieldByName("CODIGO").AsInteger());
    // A product missing from the answer keeps the quantity it already shows.
    if (q == quantidades.end()) continue;
    cdsPesquisa.Edit();
    cdsPesquisa.FieldByName("QUANTIDADEATUAL").SetValue(q->second);
    cdsPesquisa.Post();
  }
  if (atual > 0) cdsPesquisa.SetRecNo(atual);
}

void TForm_Cadastro_Produto::HabilitaAlteracoesEstoque() {
  auto* acao = findChild<QAction*>(QStringLiteral("actAlterarEstoqueGerais"));
  if (!acao) return;
  const bool habilita = EmpresaEditaEstoque();
  acao->setVisible(habilita);
  // The menu section above it holds nothing else.
  if (auto* menu = findChild<QMenu*>(QStringLiteral("pmOpcoesProduto"))) {
    const auto acoes = menu->actions();
    const auto i = acoes.indexOf(acao);
    // The test i > 0 covers both an action not in this menu (-1) and one in first place, which has
    // nothing before it. Hiding the separator too avoids a stray line.
    if (i > 0 && acoes[i - 1]->isSeparator()) acoes[i - 1]->setVisible(habilita);
  }
}

void TForm_Cadastro_Produto::AbreAlteracaoEstoqueFiscal() {
  if (!gui::VerificaPermissao(objectName().toStdString(), "Alterar Estoque", true)) return;
  // Int gives 0 for a closed dataset or a null code, so a product that has no code yet ends here.
  const std::int64_t produto = Int("CODIGO");
  if (produto <= 0) return;
  const auto& altera = AlteracaoEstoqueFiscal();
  if (!altera) {
    gui::API::Mensagem(gui::TRegistroJanelas::kIndisponivel, qv::core::TmAviso);
    return;
  }
  // Starts from the company's active locations rather than from the product's stock rows, so a
  // location where the product has no stock is offered too, with quantity 0.
  auto locais = qv::core::TRegistroClasses::CriaOuGenerica("TLocalEstoque");
  locais->SetFiltro("ATIVO", qv::core::tcIgual, Variant("S"), {}, true);
  locais->SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(qv::core::SessaoAtiva().IDEmpresa()), {}, true);
  qv::data::DataSet lista;
  locais->CriaCamposCDS(lista, true);
  locais->BDToClientDataset(lista);
  std::vector<LocalAlteracaoEstoque> doProduto;
  for (lista.First(); !lista.Eof(); lista.Next()) {
    const std::int64_t local = lista.FieldByName("CODIGO").AsInteger();
    double atual = 0;
    // The current quantity comes from the rows loaded in the tab, so AtualizaEstoqueProduto must
    // have run for this same product. Locate also moves that dataset's cursor.
    if (cdsEstoque.Locate("CODLOCALESTOQUE", {Variant(local)})) atual = cdsEstoque.FieldByName("FISCAL").AsFloat();
    doProduto.push_back({produto, local, lista.FieldByName("DESCRICAO").AsString(), atual});
  }
  if (altera(this, doProduto)) AtualizaEstoqueProduto(produto);
}

void TForm_Cadastro_Produto::AlterarEstoqueGerais() {
  if (!gui::VerificaPermissao(objectName().toStdString(), "Alterar Estoque", true)) return;
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) {
    gui::API::Mensagem("Informe produto(s) para alteração!", qv::core::TmAdvertencia);
    return;
  }
  // Takes the whole search result, not only the selected row.
  std::vector<std::int64_t> codigos;
  for (cdsPesquisa.First(); !cdsPesquisa.Eof(); cdsPesquisa.Next())
    codigos.push_back(cdsPesquisa.FieldByName("CODIGO").AsInteger());
  {
    janelas::Espera espera("Obtendo Dados...");
    try {
      qv::data::DataSet lido;
      qv::reports::TConsulta().PesquisaProdutoAlteracaoEstoque(lido, codigos);
      // Empties the bulk dataset first, so quantities typed in an earlier visit are gone. The
      // query's column order must match the fields defined in CriaEstoque.
      CopiaPorPosicao(lido, cdsalteracaoestoque);
    } catch (const std::exception& e) {
      // The user gets the same message for any failure here; the real cause is found only in the
      // log.
      qv::core::Log::Escreve(qv::core::Log::Prefixo(qv::core::TGeral), std::string("Alteração de estoque: ") + e.what());
      gui::API::Mensagem("Número de dados muito elevado, selecione uma quantidade menor de produtos!",
                         qv::core::TmAdvertencia);
      return;
    }
  }
  for (int i = 1; i <= 3; ++i) Barra(i)->setVisible(false);
  barraOpcoes->setVisible(false);
  PageControl()->setCurrentWidget(tsAlteraEstoque);
  barraOperacoes->setVisible(true);
  if (!cdsalteracaoestoque.IsEmpty()) cdsalteracaoestoque.First();
  if (auto* g = findChild<QTableView*>(QStringLiteral("grAlteracaoEstoque"))) g->resizeColumnsToContents();
}

// One batch: each row whose typed quantity differs from the one read becomes a kind-7 line of the
// difference from the quantity current inside the batch. A failure rolls everything back and is
// shown.
void TForm_Cadastro_Produto::SalvarAlteracaoEstoque() {
  // Posts the row still being typed, so that its quantity takes part in the comparison below.
  if (janelas::EmEdicao(cdsalteracaoestoque)) cdsalteracaoestoque.Post();
  auto& dao = qv::core::GatewaySQL();
  const auto& sessao = qv::core::SessaoAtiva();
  {
    janelas::Espera espera("Atualizando estoque...");
    qv::core::EmLote(
        "TControleEstoque",
        [&] {
          for (cdsalteracaoestoque.First(); !cdsalteracaoestoque.Eof(); cdsalteracaoestoque.Next()) {
            const auto& atual = cdsalteracaoestoque.FieldByName("QUANTIDADEATUAL");
            const auto& editada = cdsalteracaoestoque.FieldByName("QUANTIDADEEDITADA");
            const double a = atual.IsNull() ? 0.0 : atual.AsFloat();
            // A cleared cell counts as 0: on a row read as 5 it asks for a stock of 0, while null
            // on both sides changes nothing.
            const double e = editada.IsNull() ? 0.0 : editada.AsFloat();
            if (e == a) continue;
            const std::string quantidade = qv::text::NumeroFixo(e, 4);
            // Sends the wanted quantity, not the difference. If 10 was read, 12 typed and the
            // stock has meanwhile dropped to 7, the line written is +5 and the stock ends at 12.
            dao.Executa("SELECT ajusta_estoque_para(" + cdsalteracaoestoque.FieldByName("CODPRODUTO").AsString() +
                            ", " + cdsalteracaoestoque.FieldByName("CODLOCALESTOQUE").AsString() + ", " + quantidade +
                            ", " + std::to_string(sessao.IDUsuario()) + ", " + std::to_string(sessao.IDmaquina()) + ")",
                        "TControleEstoque");
          }
        },
        AppError("Erro ao realizar a operação"));
  }
  // Reached only when the batch did not throw; otherwise the page stays open with the typed
  // quantities. The new search then shows the changed stock in the list.
  FechaAlteracaoEstoque();
  Pesquisar();
}

// Shared by Cancelar and by a finished save. It hides only its own ribbon group and leaves the
// page's other groups to cxPageControl1Change.
void TForm_Cadastro_Produto::FechaAlteracaoEstoque() {
  if (janelas::EmEdicao(cdsalteracaoestoque)) cdsalteracaoestoque.Cancel();
  barraOperacoes->setVisible(false);
  PageControl()->setCurrentWidget(AbaPesquisa());
  cxPageControl1Change();
}

}  // namespace qv::registers
