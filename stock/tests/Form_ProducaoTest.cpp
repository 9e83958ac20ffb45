// "Produção", headless, against the local application server: a composite entered through the row editor
// (composition, quantities per unit and in total, an input's lot, the row cost), saved waiting, edited,
// produced once although a second connection tries too, cancelled with a justification and cloned.
#include "stock/janelas/Form_Cadastro_Producao.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include "core/data/GatewaySQL.h"
#include "core/gui/RegistroJanelas.h"
#include "core/gui/tests/PesquisaTeste.h"
#include "core/net/DAOConexao.h"
#include "core/net/Sessao.h"
#include "registers/janelas/Form_Utilitario_Etiqueta.h"
#include "registers/janelas/JanelasCadastro.h"
#include "stock/LinhaEstoque.h"
#include "stock/Producao.h"
#include "stock/tests/JanelaEstoqueTeste.h"
#include "platform/text/Numero.h"

namespace qv::estoque::teste {
namespace {

using qv::data::Date;
using qv::data::Variant;
using qv::core::gui::teste::Filho;
using qv::core::gui::teste::QuandoAberta;

// Extends the shared stock fixture with products that can be found by typing their code, and with
// short readers that go to the tables directly, so that results are checked in the database as
// well as in the window's datasets.
class Form_ProducaoTest : public JanelaEstoqueDbTest {
 protected:
  // An active product of the network with its code equal to its key.
  std::int64_t Produto(const std::string& nome, double custo, std::vector<std::pair<std::int64_t, double>> composicao = {}) {
    // The product is created first because its generated key is needed twice: to address the
    // UPDATE and as the value from which the typed code is set. The composition pairs are an
    // input's key and its quantity per unit.
    const auto p = NovoProduto(nome, std::move(composicao));
    Owner("UPDATE produto SET pro_cd_rede = " + std::to_string(qv::core::SessaoAtiva().IDRede()) +
          ", pro_fl_ativo = 'S', pro_fl_producaoautomatica = 'N', pro_cd_unidademedidasaida = 1, pro_vl_custo = " +
          qv::text::NumeroGeral(custo) + ", " + kCodigoDoProduto + " WHERE pro_cd_produto = " + std::to_string(p));
    return p;
  }
  // Returns one column of the production with this key as text; coluna is pasted into the SQL as
  // it stands, so it may be any expression valid in a SELECT list.
  std::string Producao(std::int64_t codigo, const char* coluna) {
    return Valor(std::string("SELECT ") + coluna + " FROM producao WHERE prd_cd_prd = " + std::to_string(codigo));
  }
  // The argument is everything after FROM, so a table name with its WHERE clause can be kept in
  // one string and reused for counts, selects and subqueries.
  std::string Contagem(const std::string& sql) { return Valor("SELECT count(*) FROM " + sql); }
  // A product as the user types it: its code.
  static QString Q(std::int64_t produto) { return QString::number(CodigoDe(produto)); }
};

// Follows a single production through its whole life: waiting, produced, cancelled, then cloned.
// Each step starts from the state the one before it left, in the window as well as in the tables,
// so the steps cannot be reordered on their own.
TEST_F(Form_ProducaoTest, ACompositeIsEnteredProducedOnceCancelledAndCloned) {
  ASSERT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Cadastro_Producao"));
  // The costs are chosen to exercise rounding: one PAO takes 1 x 5.00 + 2.5 x 1.111 = 7.7775,
  // shown as 7.78. AGUA costs nothing, so adding it later must leave that figure unchanged.
  const auto farinha = Produto("FARINHA", 5.00), sal = Produto("SAL", 1.111), agua = Produto("AGUA", 0);
  const auto pao = Produto("PAO", 0, {{farinha, 1}, {sal, 2.5}});
  // Marks the flour as an input whose quantity may not be altered and leaves the salt open, which
  // gives the later steps one input of each kind.
  Owner("UPDATE produto_insumo SET pin_fl_alteraquantidade = CASE pin_cd_produto_insumo WHEN " + std::to_string(farinha) +
        " THEN 'N' ELSE 'S' END WHERE pin_cd_produto_composto = " + std::to_string(pao));
  Lancamento(farinha, 10, Date::Hoje());
  // The ledger gets 1 of salt while the lot below gets 10. Two units of PAO need 5, so the
  // production is short by the ledger although the lot covers it.
  Lancamento(sal, 1, Date::Hoje());
  // GravaLinha writes inside the transaction opened here, and the lot reaches the other connection
  // used further down only once ComiteWeb has succeeded.
  qv::core::GatewaySQL().AbreTransacaoWeb();
  GravaLinha("TEstoqueMovimentoLote",
             {{"CODPRODUTO", Variant(sal)}, {"CODLOCALESTOQUE", Variant(principal_)}, {"QUANTIDADE", Variant(10.0)},
              {"NUMERODOC", Variant(std::int64_t{0})}, {"TIPODOC", Variant(std::int64_t{1})},
              {"DATADOC", Variant(Date::Hoje())}, {"LOTE", Variant("LS1")},
              {"DATAFABRICACAO", Variant(Date(2026, 11, 1))}, {"DATAVALIDADE", Variant(Date(2027, 11, 1))}});
  ASSERT_TRUE(qv::core::GatewaySQL().ComiteWeb("Teste"));

  auto* w = new TForm_Cadastro_Producao;
  w->show();
  QApplication::processEvents();
  EXPECT_EQ(w->windowTitle().toStdString(), "Produção");
  Clica(*w, "BT_INSERIR");
  // A new production opens on its first row, the product code focused; that row must be confirmed first.
  ASSERT_TRUE(w->EditandoLinha());
  Clica(*w, "btnSalvar");
  EXPECT_EQ(UltimaMensagem(), "Confirme o lançamento do produto!");

  w->PesquisaProdutoComposto(Q(pao));
  auto& linhas = w->cdsProducaoProduto;
  auto& insumos = w->cdsProducaoProdutoItem;
  ASSERT_EQ(insumos.RecordCount(), 2);
  EXPECT_EQ(insumos.FieldByName("CODPRODUTO").AsInteger(), farinha);
  EXPECT_EQ(insumos.FieldByName("QUANTIDADE").AsFloat(), 1);
  EXPECT_DOUBLE_EQ(linhas.FieldByName("CUSTOUNITARIO").AsFloat(), 7.78);
  // Two produced: the inputs follow their quantities per unit; (10.00 + 5.555) / 2 → 7.78.
  auto* quantidade = w->findChild<QDoubleSpinBox*>(QStringLiteral("dbEditQuantidadeProduto"));
  // setValue does not emit editingFinished in Qt, as that signal belongs to the user leaving the
  // field or pressing Enter, so it is emitted by hand to run what the window does at that moment.
  quantidade->setValue(2);
  emit quantidade->editingFinished();
  insumos.Last();
  // The last input is the salt: 2.5 per unit x 2 units produced = 5.
  EXPECT_DOUBLE_EQ(insumos.FieldByName("QUANTIDADE").AsFloat(), 5);
  w->findChild<QLineEdit*>(QStringLiteral("edtLote"))->setText(QStringLiteral("LP1"));

  // The fixed input can be neither altered nor deleted.
  insumos.First();
  w->AlteraInsumo();
  // rfind with position 0 matches at the start of the text alone, so this compares the first line
  // of the message and leaves the rest of it open.
  EXPECT_EQ(UltimaMensagem().rfind("Produto não pode ser alterado da composição.\n", 0), 0u) << UltimaMensagem();
  w->ExcluiInsumo();
  EXPECT_EQ(UltimaMensagem().rfind("Produto não pode ser excluído da composição.\n", 0), 0u) << UltimaMensagem();
  EXPECT_EQ(insumos.RecordCount(), 2);

  // The salt comes from its lot.
  insumos.Last();
  w->AlteraInsumo();
  ASSERT_TRUE(w->EditandoInsumo());
  // The field shows the ledger's 1 with three decimals, not the 10 held by the lot.
  EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("edtQuantidadeEstoque"))->text().toStdString(), "1,000");
  // The handler is set up before PesquisaLoteInsumo, because the search has to be answered before
  // that call returns: the next check already expects the chosen lot. It searches, expects one lot
  // for the salt, selects its row and confirms.
  QuandoAberta([](qv::core::gui::TForm_Pesquisa_v2& janela) {
    Filho<QPushButton>(janela, "btnPesquisar")->click();
    auto* grid = Filho<QTableView>(janela, "cxGrid1");
    ASSERT_EQ(grid->model()->rowCount(), 1);
    grid->setCurrentIndex(grid->model()->index(0, 0));
    Filho<QPushButton>(janela, "btnConfirmar")->click();
  });
  w->PesquisaLoteInsumo();
  EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("edtProdutoloteitem"))->text().toStdString(), "LS1");
  w->SalvaInsumo();
  EXPECT_FALSE(w->EditandoInsumo());

  // An input added by hand, in total mode: 0 becomes 1, then 3 under 2 produced is 1.5 per unit.
  w->IncluiInsumo();
  w->PesquisaInsumo(Q(agua));
  w->findChild<QCheckBox*>(QStringLiteral("cbQuantidade"))->click();
  auto* total = w->findChild<QDoubleSpinBox*>(QStringLiteral("dbEditQuantidade"));
  total->setValue(0);
  EXPECT_EQ(insumos.FieldByName("QUANTIDADE").AsFloat(), 1);
  total->setValue(3);
  EXPECT_EQ(insumos.FieldByName("QUANTIDADEUNITARIA").AsFloat(), 1.5);
  Foto(*w, "Form_Cadastro_Producao-insumo.png");
  w->SalvaInsumo();
  ASSERT_EQ(insumos.RecordCount(), 3);
  // The water adds 3 x 0 to the row, so the unit cost is still (10.00 + 5.555 + 0) / 2 = 7.7775,
  // rounded to 7.78.
  EXPECT_DOUBLE_EQ(linhas.FieldByName("CUSTOUNITARIO").AsFloat(), 7.78);
  w->resize(1024, 640);
  Foto(*w, "Form_Cadastro_Producao-linha-1024x640.png");
  w->SalvaProduto();
  EXPECT_FALSE(w->EditandoLinha());
  Foto(*w, "Form_Cadastro_Producao-dados-1024x640.png");
  // The number shown is the company's next production number, not the record's key.
  const auto esperado = std::stoll(Owner("SELECT COALESCE(MAX(prd_cd_codigo_externo), 0) + 1 FROM producao "
                                         "WHERE prd_cd_empresa = " + std::to_string(empresa_)));
  // The expected number has to be read before this click, since the save itself raises the
  // maximum. For a company without productions MAX is null, COALESCE turns it into 0 and the
  // expected number is 1.
  Clica(*w, "btnSalvar");
  ASSERT_EQ(w->cdsPesquisa.RecordCount(), 1) << UltimaMensagem();
  const auto codigo = w->cdsPesquisa.FieldByName("CODIGO").AsInteger();
  EXPECT_EQ(w->cdsPesquisa.FieldByName("STATUSSTR").AsString(), "Aguardando");
  EXPECT_EQ(w->cdsPesquisa.FieldByName("CODIGOEXTERNO").AsInteger(), esperado);
  EXPECT_NE(w->cdsPesquisa.FieldByName("CODIGOEXTERNO").AsInteger(), codigo);
  Foto(*w, "Form_Cadastro_Producao-numero-1024x640.png");
  // Saving a production as waiting moves no stock; the movements come when it is produced.
  EXPECT_EQ(Movimentos(pao), "");

  // Edited while waiting: the rows are replaced, not added to.
  Clica(*w, "BT_EDITAR");
  ASSERT_EQ(linhas.RecordCount(), 1);
  EXPECT_EQ(insumos.RecordCount(), 3);
  w->AlteraProduto();
  w->findChild<QLineEdit*>(QStringLiteral("edtLote"))->setText(QStringLiteral("LP2"));
  w->SalvaProduto();
  Clica(*w, "btnSalvar");
  // A FROM tail for the rows of this production, used with Contagem, in a SELECT and inside a
  // subquery. It holds the key itself, so it still points to the first production after the list's
  // cursor has moved to the clone.
  const std::string dessa = "producao_produto WHERE prp_cd_producao = " + std::to_string(codigo);
  EXPECT_EQ(Contagem(dessa), "1");
  EXPECT_EQ(Valor("SELECT prp_ds_lote FROM " + dessa), "LP2");
  EXPECT_EQ(Contagem("producao_produto_insumo WHERE ppi_cd_producaoproduto IN (SELECT prp_cd_prp FROM " + dessa + ")"),
            "3");
  w->resize(1024, 640);
  Foto(*w, "Form_Cadastro_Producao-pesquisa-1024x640.png");

  // A second workstation read the production while it was waiting.
  qv::core::TDAOConexao segunda;
  // The current connection is a process-wide pointer, so switching it makes the following reads go
  // through the second one. dao_ must be put back before the window is used again and before
  // segunda, a local object, is destroyed.
  qv::core::TDAOConexao::SetInstancia(&segunda);
  TProducao outra;
  // The read has to happen before the window produces, so that outra keeps the waiting status in
  // memory and can later try to write over a record that has changed since.
  ASSERT_TRUE(outra.Read(std::to_string(codigo)));
  outra.CarregaProdutos();
  qv::core::TDAOConexao::SetInstancia(dao_);

  // The salt is short (1 against 5): asked, and produced on Yes.
  ui_->answer(true);
  Clica(*w, "dxBarLargeButton1");
  EXPECT_EQ(UltimaMensagem(), "Produção gerada com sucesso!");
  // The last box is the success message, so the question about the missing salt is the one before
  // it. It must name the product and the full 5,00 needed, not the 4 that are lacking.
  EXPECT_NE(ui_->boxes()[ui_->boxes().size() - 2].text.toStdString().find("Cod: " + std::to_string(sal) + " - SAL "
                                                                          "Quantidade: 5,00"),
            std::string::npos);
  EXPECT_EQ(w->cdsPesquisa.FieldByName("STATUSSTR").AsString(), "Produzido");

  qv::core::TDAOConexao::SetInstancia(&segunda);
  outra.SetCampo("STATUS", "A");
  outra.SetCampo("DATAAUTORIZACAO", Date::Hoje());
  // Both ways in are tried from the second connection: writing the stale object as authorised, and
  // producing by key with a callback that agrees to everything. Each must throw, or the stock
  // would move twice.
  EXPECT_ANY_THROW(outra.Atualiza());
  EXPECT_ANY_THROW(TProducao::Produzir(codigo, [](const std::string&) { return true; }));
  qv::core::TDAOConexao::SetInstancia(dao_);
  Clica(*w, "dxBarLargeButton1");
  EXPECT_EQ(UltimaMensagem(), "Esta produção está Autorizado, não é possível realizar alterações. ");

  // Limits the checks to movements that come from productions, leaving out the opening entries.
  // The product enters with 2, and the inputs leave with 1 x 2 = 2 of flour, 2.5 x 2 = 5 of salt
  // and the 3 of water typed as a total.
  const std::string producao = " AND esm_cd_tipo_doc_origem = 5";
  EXPECT_EQ(Movimentos(pao, producao), "2");
  EXPECT_EQ(Movimentos(farinha, producao), "-2");
  EXPECT_EQ(Movimentos(sal, producao), "-5");
  EXPECT_EQ(Movimentos(agua, producao), "-3");
  EXPECT_EQ(Saldo("estoque_lote", "esl", pao, 0, " AND esl_ds_lote = 'LP2'"), 2);
  // The lot drops from 10 to 10 - 5 = 5, and cancelling further down must bring it back to 10.
  EXPECT_EQ(Saldo("estoque_lote", "esl", sal, 0, " AND esl_ds_lote = 'LS1'"), 5);
  // Producing also writes the row's unit cost to the product, which was created with cost 0.
  EXPECT_EQ(Valor("SELECT pro_vl_custo::float8 FROM produto WHERE pro_cd_produto = " + std::to_string(pao)), "7.78");
  // A produced production opens for viewing only.
  Clica(*w, "BT_EDITAR");
  EXPECT_FALSE(w->findChild<QToolButton*>(QStringLiteral("btnSalvar"))->isEnabled());
  w->CancelaEdicao();

  // Cancelled: a short justification is asked again, the stock moves back.
  ui_->answerText(QStringLiteral("   CURTO DEMAIS "));
  // Two answers are queued because the first is rejected for its length and the prompt comes up
  // again. The text is stored without its surrounding spaces, as the check on prd_ds_motivo shows.
  ui_->answerText(QStringLiteral("  FORNO QUEBROU NO MEIO DA FORNADA  "));
  w->CancelaProducao();
  EXPECT_EQ(UltimaMensagem(), "Produção cancelada com sucesso!");
  EXPECT_EQ(ui_->inputs().front().caption.toStdString(), "Cancelamento da Produção:");
  EXPECT_EQ(Producao(codigo, "prd_ds_motivo"), "FORNO QUEBROU NO MEIO DA FORNADA");
  // Cancelling keeps the original movement and adds its opposite, so the history reads 2 -2 and
  // sums to zero.
  EXPECT_EQ(Movimentos(pao, producao), "2 -2");
  EXPECT_EQ(Movimentos(sal, producao), "-5 5");
  EXPECT_EQ(Saldo("estoque_lote", "esl", sal, 0, " AND esl_ds_lote = 'LS1'"), 10);
  EXPECT_EQ(w->cdsPesquisa.FieldByName("STATUSSTR").AsString(), "Cancelado");
  const auto caixas = ui_->boxes().size();
  w->CancelaProducao();  // already cancelled: nothing asked, nothing shown
  EXPECT_EQ(ui_->boxes().size(), caixas);
  Clica(*w, "BT_EDITAR");
  EXPECT_FALSE(w->findChild<QWidget*>(QStringLiteral("gbCancelado"))->isHidden());
  EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("edtMotivo"))->text().toStdString(),
            "FORNO QUEBROU NO MEIO DA FORNADA");
  w->resize(1024, 640);
  Foto(*w, "Form_Cadastro_Producao-cancelada-1024x640.png");
  w->CancelaEdicao();

  // "Gerar Etiqueta" fills the label window with the produced products, whatever the status.
  qv::registers::RegistraJanelasCadastros();
  w->ImprimeEtiqueta();
  qv::registers::TForm_Utilitario_Etiqueta* etiquetas = nullptr;
  // ImprimeEtiqueta hands back no window, so it is looked for among the application's top-level
  // widgets. The visibility test skips an instance that exists but is not on screen.
  for (auto* t : QApplication::topLevelWidgets())
    if (auto* e = qobject_cast<qv::registers::TForm_Utilitario_Etiqueta*>(t); e && e->isVisible()) etiquetas = e;
  ASSERT_NE(etiquetas, nullptr);
  ASSERT_EQ(etiquetas->cdsprodutosetiqueta.RecordCount(), 1);
  EXPECT_EQ(etiquetas->cdsprodutosetiqueta.FieldByName("CODIGO").AsInteger(), pao);
  EXPECT_EQ(etiquetas->cdsprodutosetiqueta.FieldByName("QUANTIDADETIQUETA").AsFloat(), 2);
  EXPECT_EQ(etiquetas->cdsprodutosetiqueta.FieldByName("LOTEPRODUCAO").AsString(), "LP2");
  EXPECT_EQ(etiquetas->cdsprodutosetiqueta.FieldByName("DATAFABRICACAO").AsDate(), Date::Hoje());
  etiquetas->close();

  // The clone is a new waiting production with the same rows and inputs under keys of its own.
  w->ClonarProducao();
  ASSERT_EQ(linhas.RecordCount(), 1);
  // The copied row carries no key, so saving inserts it as new and leaves the source production's
  // row in place, which the count on dessa confirms below.
  EXPECT_TRUE(linhas.FieldByName("CODIGO").IsNull());
  Clica(*w, "btnSalvar");
  ASSERT_EQ(w->cdsPesquisa.RecordCount(), 2) << UltimaMensagem();
  w->cdsPesquisa.Last();
  const auto clone = w->cdsPesquisa.FieldByName("CODIGO").AsInteger();
  EXPECT_NE(clone, codigo);
  EXPECT_EQ(Producao(clone, "prd_fl_status"), "G");
  const std::string doClone = "producao_produto WHERE prp_cd_producao = " + std::to_string(clone);
  EXPECT_EQ(Contagem(doClone), "1");
  EXPECT_EQ(Contagem("producao_produto_insumo WHERE ppi_cd_producaoproduto IN (SELECT prp_cd_prp FROM " + doClone + ")"),
            "3");
  EXPECT_EQ(Contagem(dessa), "1");
  // Only a waiting production can be deleted; its rows go with it.
  w->cdsPesquisa.Last();
  ui_->answer(true);
  Clica(*w, "BT_EXCLUIR");
  EXPECT_EQ(UltimaMensagem(), "Registro excluído com Sucesso!");
  EXPECT_EQ(Contagem(doClone), "0");
  w->close();
  QApplication::processEvents();
}

// Rows and their inputs are tied by the position number in CONTROLE. Deleting row 2 of X, Y, Z
// must therefore turn Z's 3 into 2 on the row and on both of its inputs, or B and C would belong
// to no row.
TEST_F(Form_ProducaoTest, RowsKeepTheirPositionsWhenOneIsDeletedAndTheSearchFilters) {
  const auto a = Produto("A", 1), b = Produto("B", 1), c = Produto("C", 1), d = Produto("D", 2);
  const auto x = Produto("X", 0, {{d, 1}}), y = Produto("Y", 0, {{a, 1}}), z = Produto("Z", 0, {{b, 1}, {c, 1}});
  TForm_Cadastro_Producao w;
  w.show();
  QApplication::processEvents();
  Clica(w, "BT_INSERIR");
  for (auto p : {x, y, z}) {
    // BT_INSERIR has already opened the first row, so a new one is asked for from the second
    // product on.
    if (p != x) w.IncluiProduto();
    w.PesquisaProdutoComposto(Q(p));
    w.SalvaProduto();
  }
  auto& linhas = w.cdsProducaoProduto;
  auto& insumos = w.cdsProducaoProdutoItem;
  ASSERT_EQ(linhas.RecordCount(), 3);
  linhas.SetRecNo(2);
  w.ExcluiProduto();
  // The inputs dataset is filtered to the current row's inputs; the filter is switched off so that
  // the loop below sees those of all rows.
  insumos.SetFiltered(false);
  std::string controles;
  for (linhas.First(); !linhas.Eof(); linhas.Next())
    controles += linhas.FieldByName("NOMEPRODUTO").AsString() + linhas.FieldByName("CONTROLE").AsString() + " ";
  for (insumos.First(); !insumos.Eof(); insumos.Next())
    controles += insumos.FieldByName("NOMEPRODUTO").AsString() + insumos.FieldByName("CONTROLE").AsString() + " ";
  // Y and its input A are gone, X keeps position 1 with D, and Z has moved to 2 together with B
  // and C.
  EXPECT_EQ(controles, "X1 Z2 D1 B2 C2 ");
  // A row saved without quantity is refused.
  w.IncluiProduto();
  w.SalvaProduto();
  EXPECT_EQ(UltimaMensagem(), "Selecione um produto.");
  w.PesquisaProdutoComposto(Q(x));
  // With a product chosen, the quantity is what stops the row. The refusal leaves the row in
  // editing, so CancelaProduto is needed to drop it and return to two rows.
  w.findChild<QDoubleSpinBox*>(QStringLiteral("dbEditQuantidadeProduto"))->setValue(0);
  w.SalvaProduto();
  EXPECT_EQ(UltimaMensagem(), "Quantidade inválida.");
  w.CancelaProduto();
  EXPECT_EQ(linhas.RecordCount(), 2);
  Clica(w, "btnSalvar");
  ASSERT_EQ(w.cdsPesquisa.RecordCount(), 1) << UltimaMensagem();
  const auto codigo = w.cdsPesquisa.FieldByName("CODIGO").AsInteger();
  const std::string dessa = "producao_produto WHERE prp_cd_producao = " + std::to_string(codigo);

  // Another workstation produces it while it is open here: the rows read waiting are not saved over it.
  Clica(w, "BT_EDITAR");
  // Production is started by key, past the window, which goes on holding the rows it read as
  // waiting. No stock was entered for the inputs, so the callback accepts any shortage it is asked
  // about.
  ASSERT_TRUE(TProducao::Produzir(codigo, [](const std::string&) { return true; }));
  linhas.First();
  w.ExcluiProduto();
  Clica(w, "btnSalvar");
  // The whole message log is searched, so the check does not depend on this warning being the last
  // one shown. The window stays in editing, and the row deleted on screen is still in the table.
  EXPECT_NE(mensagens_.find("Esta produção já foi autorizada ou cancelada em outra estação."), std::string::npos)
      << mensagens_;
  EXPECT_EQ(w.Status().toStdString(), "Alterando");
  EXPECT_EQ(Contagem(dessa), "2");
  w.CancelaEdicao();
  // Puts the status letter back directly in the table, so that the filter checks below have a
  // waiting production to find.
  Owner("UPDATE producao SET prd_fl_status = 'G' WHERE prd_cd_prd = " + std::to_string(codigo));

  // The status choice filters on the letter; a number search ignores status and dates.
  w.findChild<QAbstractButton*>(QStringLiteral("rdgAutorizado"))->click();
  // Pesquisar returns whether anything was found: the one production is waiting, so the authorised
  // choice finds nothing and the unprocessed choice finds it.
  EXPECT_FALSE(w.Pesquisar());
  w.findChild<QAbstractButton*>(QStringLiteral("rdgNaoProcessado"))->click();
  EXPECT_TRUE(w.Pesquisar());
  const auto numero = w.cdsPesquisa.FieldByName("CODIGOEXTERNO").AsInteger();
  // Moving the date to 2020 while the status choice still matches leaves the date filter as the
  // one reason for the next search to come back empty. The company is part of the condition
  // because numbers are counted per company.
  Owner("UPDATE producao SET prd_dt_producao = DATE '2020-01-01' WHERE prd_cd_codigo_externo = " + std::to_string(numero) +
        " AND prd_cd_empresa = " + std::to_string(empresa_));
  EXPECT_FALSE(w.Pesquisar());
  w.findChild<QCheckBox*>(QStringLiteral("chkFiltrarNumero"))->click();
  EXPECT_FALSE(w.findChild<QCheckBox*>(QStringLiteral("chkFiltrarEmissao"))->isChecked());
  w.findChild<QLineEdit*>(QStringLiteral("edtFiltroNumero"))->setText(QString::number(numero));
  EXPECT_TRUE(w.Pesquisar());
  w.findChild<QCheckBox*>(QStringLiteral("chkFiltrarNumero"))->click();
  // Ticking the number filter clears the date filter, and unticking it does not tick the date
  // filter again.
  EXPECT_FALSE(w.findChild<QCheckBox*>(QStringLiteral("chkFiltrarEmissao"))->isChecked());
  w.resize(1024, 640);
  Foto(w, "Form_Cadastro_Producao-filtros-1024x640.png");
}

}  // namespace
}  // namespace qv::estoque::teste
