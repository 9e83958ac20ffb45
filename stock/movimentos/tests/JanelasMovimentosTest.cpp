// The loss and transfer windows, headless, against the local application server: what a user does
// through them reaches the records, and their pages are photographed for a person to look at.

#include <filesystem>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QProcess>
#include <QTableView>
#include <QToolButton>

#include "core/gui/Permissao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/gui/tests/PermiteTudo.h"
#include "finance/Financeiro.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/FakeUiService.h"
#include "stock/ControleEstoque.h"
#include "stock/movimentos/janelas/Form_Input_Devolucao_Recibo.h"
#include "stock/movimentos/janelas/Form_Movimento_Devolucao_Produto.h"
#include "stock/movimentos/janelas/Form_Movimento_Perda_Produto.h"
#include "stock/movimentos/janelas/Form_Movimento_TransferenciaEstoque.h"
#include "stock/movimentos/janelas/Form_SelecionaNotaRemessa.h"
#include "stock/LinhaEstoque.h"
#include "stock/movimentos/janelas/JanelasMovimentosEstoque.h"
#include "stock/tests/EstoqueTeste.h"
#include "platform/text/Numero.h"

namespace qv::estoque::teste {
namespace {

// For the length of a test this fixture replaces two process-wide services: the user interface, by
// a fake that records message boxes and replies with prepared answers, and the permissions. The
// services found there before are kept in the fields and put back by TearDown.
class JanelasMovimentosTest : public EstoqueDbTest {
 protected:
  void SetUp() override {
    EstoqueDbTest::SetUp();
    // A skip raised in the base SetUp returns from that function alone, so without this check the
    // rest would run on a base that was not set up.
    if (IsSkipped()) return;
    auto ui = std::make_unique<qv::ui::FakeUiService>();
    // The plain pointer is taken before the move, because ownership passes to setService. It stays
    // usable until TearDown installs the previous service.
    ui_ = ui.get();
    uiAnterior_ = qv::ui::setService(std::move(ui));
    permissaoAnterior_ = qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    qv::finance::RegistraClassesFinanceiro();
    RegistraJanelasMovimentosEstoque();
    // QPixmap::save does not create missing folders, so the pictures' folder is made first.
    QDir().mkpath(QStringLiteral(QV_STOCK_ARTEFACTS));
  }
  // The services go back before the base is torn down, in the reverse order of SetUp.
  void TearDown() override {
    qv::core::gui::SetPermissao(permissaoAnterior_);
    // Null when SetUp left early on a skip; the service in place is then not touched.
    if (uiAnterior_) qv::ui::setService(std::move(uiAnterior_));
    EstoqueDbTest::TearDown();
  }
  // Inserts the product and returns the key the database gave it, which is not the external
  // `codigo` the windows search by. The name goes into the SQL text as it is, so it must hold no
  // apostrophe.
  std::int64_t Produto(int codigo, const std::string& nome, double custo) {
    return std::stoll(Owner("INSERT INTO produto (pro_ds_nome, pro_cd_tipo, pro_fl_producaoautomatica, pro_vl_custo, "
                            "pro_cd_codigo_externo, pro_cd_rede, pro_fl_ativo, pro_cd_unidademedidasaida) VALUES ('" +
                            nome + "', 0, 'N', " + qv::text::NumeroGeral(custo) + ", " + std::to_string(codigo) + ", " +
                            std::to_string(sessao_->IDRede()) + ", 'S', 1) RETURNING pro_cd_produto"));
  }
  // Saves the widget as a picture at two window sizes, the second with its size added to the file
  // name. An ASSERT that fails in here leaves Foto alone; the test that called it goes on.
  static void Foto(QWidget& w, const QString& nome) {
    for (const auto& [largura, altura, sufixo] :
         {std::tuple{1000, 620, QString()}, std::tuple{1024, 640, QStringLiteral("-1024x640")}}) {
      w.resize(largura, altura);
      // The resize takes effect in the layout through the event loop, so pending events run before
      // the picture is taken.
      QApplication::processEvents();
      const QString caminho = QStringLiteral(QV_STOCK_ARTEFACTS "/") + nome + sufixo + QStringLiteral(".png");
      ASSERT_TRUE(w.grab().save(caminho));
      // A file of 1000 bytes or less counts as a failed picture even though the save reported
      // success.
      EXPECT_GT(QFileInfo(caminho).size(), 1000);
    }
  }
  // Text of the newest box, or empty when none was shown. Boxes add up during a test, so an action
  // that shows nothing leaves the text of an earlier one here.
  QString UltimaMensagem() const { return ui_->boxes().empty() ? QString() : ui_->boxes().back().text; }

  // Not owned: points into the service that setService holds.
  qv::ui::FakeUiService* ui_ = nullptr;
  std::unique_ptr<qv::ui::UiService> uiAnterior_;
  std::shared_ptr<qv::core::gui::IPermissao> permissaoAnterior_;
};

// Follows one entry of two losses from the typed item to the stored rows, then the marking and the
// two ways the NF-e is refused.
TEST_F(JanelasMovimentosTest, ALossEntryIsSavedMarkedAndCountedThroughTheWindow) {
  ASSERT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Movimento_Perda_Produto"));
  const auto p = Produto(801, "PARAFUSO SEXTAVADO", 1.75);
  TForm_Movimento_Perda_Produto w;
  w.show();
  QApplication::processEvents();
  w.BT_INSERIRClick();
  w.Adicionar();
  w.InformaProduto(QStringLiteral("801"));
  w.SetItem(0, 0, QStringLiteral("QUEBRA"));
  // The item was given with quantity 0, so it is refused with a message and no line is added.
  EXPECT_FALSE(w.btnSalvarProdutoPerdaClick());
  EXPECT_EQ(UltimaMensagem().toStdString(), "Quantidade inválida!");
  // The product is entered anew for each line, with quantities 3 and 2, so the entry ends with two
  // losses of one product.
  for (int q : {3, 2}) {
    w.InformaProduto(QStringLiteral("801"));
    w.SetItem(q, 0, QStringLiteral("QUEBRA NO TRANSPORTE"));
    ASSERT_TRUE(w.btnSalvarProdutoPerdaClick());
  }
  Foto(w, QStringLiteral("Form_Movimento_Perda_Produto-dados"));
  w.btnSalvarClick();
  // Ordered by key, the rows come back in the order typed, both at the product's own cost of 1.75,
  // which the test never typed in the window.
  EXPECT_EQ(Valor("SELECT string_agg(trim_scale(prp_vl_quantidade) || ':' || trim_scale(prp_vl_custo), ' ' ORDER BY "
                  "prp_cd_produto_perda) FROM produto_perda WHERE prp_cd_produto = " + std::to_string(p)),
            "3:1.75 2:1.75");
  // The search list already holds both rows although the test asked for no search after saving.
  EXPECT_EQ(w.cdsPesquisa.RecordCount(), 2);
  EXPECT_EQ(w.ContadorTotal().toStdString(), "Qtd Total:2");
  w.MarcarTodos();
  EXPECT_EQ(w.ContadorSelecionados().toStdString(), "Qtd Selecionada: 2");
  Foto(w, QStringLiteral("Form_Movimento_Perda_Produto"));
  // The NF-e window is installed as the opener; the company is not its own client here.
  qv::ui::guarded([&] { w.GerarNFe(); });
  // The sentence is looked for inside the text, since the box may carry a heading as well. The
  // guard is what turns the exception of the refusal into a box.
  EXPECT_NE(UltimaMensagem().toStdString().find("Empresa não cadastrada como destinatário!"), std::string::npos)
      << UltimaMensagem().toStdString();
  w.DesmarcarTodos();
  EXPECT_EQ(w.ContadorSelecionados().toStdString(), "Qtd Selecionada: 0");
  // With nothing marked the window answers with a message and throws nothing, so this call needs
  // no guard.
  w.GerarNFe();
  EXPECT_EQ(UltimaMensagem().toStdString(), "Informe Perda para continuar!");

  // This dialog is opened for its picture; the option is set before it is shown and nothing else
  // of it is checked.
  TForm_Movimento_Perda_Produto_selecao d;
  d.intervalo->setChecked(true);
  d.show();
  QApplication::processEvents();
  Foto(d, QStringLiteral("Form_Movimento_Perda_Produto_selecao"));
}

// A movement window closed while a movement is being typed asks first: "Não" keeps the window and the
// typed item, "Sim" closes it. Before, the transfer asked and closed whatever the answer.
TEST_F(JanelasMovimentosTest, AMovementBeingTypedIsClosedOnlyOnceTheUserAgreesToDropIt) {
  const auto p = Produto(803, "AREIA 20KG", 30);
  const auto a = NovoLocal("DEPOSITO C", "N");
  // Ten units are placed in the origin, because the transfer window refuses a product with no
  // stock.
  TControleEstoque::BaixaEstoque(TEstoqueManual{p, a, 10});
  TForm_Movimento_TransferenciaEstoque w;
  w.show();
  QApplication::processEvents();
  w.Inserir();
  ASSERT_TRUE(w.EscolheProduto(QStringLiteral("803"), false));
  // Earlier boxes are dropped so that the count of one below is the closing question alone.
  ui_->clear();
  // The answer is prepared before close(), which asks and reads it at once. With "Não" close()
  // returns false, the window stays visible and the product code stays typed.
  ui_->answer(false);
  EXPECT_FALSE(w.close());
  EXPECT_TRUE(w.isVisible());
  ASSERT_EQ(ui_->boxes().size(), 1u);
  EXPECT_EQ(ui_->boxes()[0].kind, qv::ui::MessageKind::Question);
  EXPECT_FALSE(w.findChild<QLineEdit*>(QStringLiteral("edtCodProduto"))->text().isEmpty());
  ui_->answer(true);
  EXPECT_TRUE(w.close());
  EXPECT_FALSE(w.isVisible());
}

// Runs a transfer with 10 units in A through the refusals of too large a quantity, then saves a
// single line of 6.
TEST_F(JanelasMovimentosTest, ATransferIsBuiltCheckedAndSavedThroughTheWindow) {
  ASSERT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Movimento_TransferenciaEstoque"));
  const auto p = Produto(802, "CIMENTO 50KG", 30);
  const auto a = NovoLocal("DEPOSITO A", "N");
  const auto b = NovoLocal("LOJA B", "N");
  TControleEstoque::BaixaEstoque(TEstoqueManual{p, a, 10});
  Produto(806, "SEM ESTOQUE", 1);
  TForm_Movimento_TransferenciaEstoque w;
  w.show();
  QApplication::processEvents();
  w.Inserir();
  // Product 806 has no stock at all: it is refused and its code is cleared from the field, so the
  // next search starts empty.
  EXPECT_FALSE(w.EscolheProduto(QStringLiteral("806"), false));
  EXPECT_EQ(UltimaMensagem().toStdString(),
            "Quantidade em estoque(s) inferior ou igual a zero.Operação não pode ser concluida!");
  EXPECT_TRUE(w.findChild<QLineEdit*>(QStringLiteral("edtCodProduto"))->text().isEmpty());
  ASSERT_TRUE(w.EscolheProduto(QStringLiteral("802"), false));
  // Both boxes are found by object name and kept; the same pointers are used again after the
  // product is chosen a second time.
  auto* origem = w.findChild<QComboBox*>(QStringLiteral("lcbEstoqueSaida"));
  auto* destino = w.findChild<QComboBox*>(QStringLiteral("lcbEstoqueEntrada"));
  ASSERT_EQ(origem->count(), 1);  // only A holds the product
  EXPECT_EQ(origem->currentText().toStdString(), "DEPOSITO A");
  // The destination is another place than the origin: A is not offered, and what is chosen first is not A.
  EXPECT_EQ(destino->findText(QStringLiteral("DEPOSITO A")), -1);
  EXPECT_NE(destino->currentText(), QStringLiteral("DEPOSITO A"));
  EXPECT_GE(destino->findText(QStringLiteral("LOJA B")), 0);
  w.SelecionaDestino(destino->findText(QStringLiteral("LOJA B")));
  // 12 is more than the 10 held in A, so the item is refused, and the same item is then accepted
  // with 6.
  w.SetQuantidade(12);
  EXPECT_FALSE(w.SalvarItem());
  EXPECT_NE(UltimaMensagem().indexOf(QStringLiteral("Quantidade de Saida é menor que total transferido.")), -1);
  w.SetQuantidade(6);
  ASSERT_TRUE(w.SalvarItem());
  ASSERT_TRUE(w.EscolheProduto(QStringLiteral("802"), false));
  w.SelecionaDestino(destino->findText(QStringLiteral("LOJA B")));
  // The first line of 6 is not stored yet, but the window already takes it off: 10 - 6 = 4, shown
  // with three decimals.
  EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("lblQtdAtualSaida"))->text().toStdString(), "4,000");
  w.SetQuantidade(5);
  EXPECT_FALSE(w.SalvarItem());
  // The quantity 4 fits what is left but stays typed, as SalvarItem is not called for it. The save
  // then writes the accepted line of 6 alone, as the movements below show.
  w.SetQuantidade(4);
  Foto(w, QStringLiteral("Form_Movimento_TransferenciaEstoque-dados"));
  w.Salvar();
  EXPECT_EQ(UltimaMensagem().toStdString(), "Transação efetivada com sucesso!");
  // One transfer is a pair of movements, -6 in A and +6 in B, yet the search list counts it as one
  // record.
  EXPECT_EQ(Movimentos(p, " AND esm_cd_tipo_doc_origem = 9"), "-6 6");
  EXPECT_EQ(Fiscal(p, b), 6);
  EXPECT_EQ(w.cdsPesquisa.RecordCount(), 1);
  Foto(w, QStringLiteral("Form_Movimento_TransferenciaEstoque"));
}

TEST_F(JanelasMovimentosTest, ThePickerOffersOnlyNotesWithRemittanceStockLeftAndADoubleClickConfirms) {
  const auto p = Produto(805, "BOBINA EM REMESSA", 1);
  const auto fornecedor = Owner("INSERT INTO pessoa (pes_ds_nome, pes_cd_rede) VALUES ('FORNECEDOR', " + std::to_string(sessao_->IDRede()) + ") RETURNING pes_cd_pessoa");
  TForm_SelecionaNotaRemessa w;
  w.codigoproduto = p;
  w.codigofornecedor = std::stoll(fornecedor);
  // Nothing has been entered for this supplier yet, so there is no note to offer and the call
  // returns false.
  EXPECT_FALSE(w.carreganotas());
  // Note 81 receives 5 and gives back 5, so it has 0 left and must not be listed. Note 82 receives
  // 9 and gives back 3, so it is listed with 6.
  for (const auto& [numero, entrada, saida] : {std::tuple{81, 5, -5}, std::tuple{82, 9, -3}}) {
    const auto nota = std::stoll(Owner("INSERT INTO nota_entrada (nen_cd_empresa, nen_cd_numero, nen_cd_fornecedor, "
                                       "nen_dt_emissao) VALUES (" + std::to_string(empresa_) + ", " +
                                       std::to_string(numero) + ", " + fornecedor +
                                       ", '2026-12-01') RETURNING nen_cd_nota_entrada"));
    // Entry and exit are two remittance lines of the same note, told apart by the sign of the
    // quantity.
    for (double q : {static_cast<double>(entrada), static_cast<double>(saida)})
      GravaLinha("TEstoqueMovimentoRemessa", {{"CODPRODUTO", p}, {"CODLOCALESTOQUE", principal_}, {"QUANTIDADE", q},
                                              {"NUMERODOC", nota}, {"TIPODOC", 1}, {"DATADOC", qv::data::Date::Hoje()},
                                              {"NUMERODORIGEM", nota}, {"PROPRIEDADE", "T"}});
  }
  ASSERT_TRUE(w.carreganotas());
  ASSERT_EQ(w.cdsNotas.RecordCount(), 1);
  EXPECT_EQ(w.cdsNotas.FieldByName("NUMERONOTA").AsInteger(), 82);
  EXPECT_EQ(w.cdsNotas.FieldByName("TOTAL").AsFloat(), 6);
  w.show();
  QApplication::processEvents();
  Foto(w, QStringLiteral("Form_SelecionaNotaRemessa"));
  // The grid's signal is emitted directly for the first row, with no mouse event; the dialog has
  // to close as accepted through its own connection.
  emit w.Grade()->doubleClicked(w.Grade()->model()->index(0, 0));
  EXPECT_EQ(w.result(), QDialog::Accepted);
}

// Reads a PDF's text through the pdftotext program, whose output "-" sends to standard output. If
// the program cannot start or takes over 20 seconds, the text may be empty and the searches in the
// caller fail.
std::string TextoPdf(const std::string& arquivo) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QString::fromStdString(arquivo), QStringLiteral("-")});
  p.waitForFinished(20000);
  return p.readAllStandardOutput().toStdString();
}

// A return of two order lines with credit to the client, through the window: rows, receipt in PDF,
// list totals, the reprint, and the goods put back in stock.
TEST_F(JanelasMovimentosTest, AReturnIsCreditedWithItsReceiptAndReprintedFromItsJsonThroughTheWindows) {
  ASSERT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Movimento_Devolucao_Produto"));
  const auto p = Produto(803, "TINTA ACRILICA 18L", 50), q = Produto(804, "ROLO DE LA", 5);
  const auto cliente = std::stoll(Owner("INSERT INTO pessoa (pes_ds_nome, pes_fl_cliente, pes_fl_ativo, "
                                        "pes_cd_codigo_externo, pes_cd_rede) VALUES ('MARIA SOUZA', 'S', 'S', 9901, " +
                                        std::to_string(sessao_->IDRede()) + ") RETURNING pes_cd_pessoa"));
  Owner("INSERT INTO conta (con_ds_conta, con_fl_ativo, con_cd_empresa) VALUES ('CAIXA', 'S', " +
        std::to_string(empresa_) + ")");
  const auto pedido = Owner("INSERT INTO pedido (ped_cd_empresa, ped_cd_numeropedido, ped_fl_status, "
                            "ped_fl_statusfinanceiro, ped_dt_emissao, ped_cd_destinatario) VALUES (" +
                            std::to_string(empresa_) + ", 7001, 'N', 'R', current_date, " + std::to_string(cliente) +
                            ") RETURNING ped_cd_pedido");
  int ordem = 0;
  // 2 units for 40.00 make 20.00 each and 4 units for 62.00 make 15.50 each, the two credits
  // expected below.
  for (const auto& [produto, quant, total] : {std::tuple{p, 2, "40.00"}, std::tuple{q, 4, "62.00"}})
    Owner("INSERT INTO pedido_item (pei_cd_pedido, pei_cd_ordem, pei_cd_produto, pei_vl_quantidade, "
          "pei_vl_valorliquido, pei_fl_cancelado) VALUES (" + pedido + ", " + std::to_string(++ordem) + ", " +
          std::to_string(produto) + ", " + std::to_string(quant) + ", " + total + ", 'N')");

  const std::string pdf = std::string(QV_STOCK_ARTEFACTS) + "/ReciboDevolucao.pdf";
  // Whatever an earlier run left is removed, so the text read later can come from this run alone.
  // A missing file is no error here.
  std::filesystem::remove(pdf);
  TForm_Movimento_Devolucao_Produto w;
  w.arquivoPdfRecibo = pdf;
  w.show();
  QApplication::processEvents();
  w.BT_INSERIRClick();
  // Type 4 is what the return query gives for an order; the filter then finds it by its number
  // 7001.
  w.SetTipoDocumento(4);
  w.SetTipoFiltro(2, QStringLiteral("7001"));
  w.PesquisaDocumento();
  ASSERT_EQ(w.cdsItens.RecordCount(), 2);
  // 3 is more than the 2 sold on the first line, so the quantity is refused with a message.
  EXPECT_FALSE(w.SetQuantidadeDevolucao(0, 3));
  EXPECT_EQ(UltimaMensagem().toStdString(), "Quantidade inválida!");
  ASSERT_TRUE(w.SetQuantidadeDevolucao(0, 1));  // 20.00
  ASSERT_TRUE(w.SetQuantidadeDevolucao(1, 1));  // 15.50
  w.findChild<QCheckBox*>(QStringLiteral("cbGerarCreditoCliente"))->setChecked(true);
  w.SetClienteCredito(QStringLiteral("9901"));
  Foto(w, QStringLiteral("Form_Movimento_Devolucao_Produto-dados"));
  ui_->answerChoice(1);  // with the returned products
  w.btnSalvarClick();
  EXPECT_EQ(Valor("SELECT string_agg(trim_scale(prd_vl_credito_gerado)::text, ' ' ORDER BY prd_cd_produto_devolucao) "
                  "FROM produto_devolucao WHERE prd_cd_empresa = " + std::to_string(empresa_)),
            "20 15.5")
      << [&] {
           // Evaluated when the comparison fails: it lists the boxes shown and the messages
           // collected, which tell why the save stored something else.
           std::string t;
           for (const auto& b : ui_->boxes()) t += b.text.toStdString() + "\n";
           return t + mensagens_;
         }();
  const std::string texto = TextoPdf(pdf);
  // The receipt must name the client and both products, each credit, their sum of 35.50 and that
  // sum in words.
  for (const char* trecho : {"MARIA SOUZA", "TINTA ACRILICA 18L", "ROLO DE LA", "$20,00", "$15,50", "$35,50",
                             "TRINTA E CINCO REAIS E CINQUENTA CENTAVOS"})
    EXPECT_NE(texto.find(trecho), std::string::npos) << trecho << "\n" << texto;
  EXPECT_EQ(w.cdsPesquisa.RecordCount(), 2);
  // The list holds the two new rows: 20.00 + 15.50 = 35.50. Marking both brings the selected total
  // to the same value.
  EXPECT_EQ(w.TotalLista().toStdString(), "Vl. Total R$ 35,50");
  w.MarcarTodos();
  EXPECT_EQ(w.TotalSelecionado().toStdString(), "Total Selecionado R$ 35,50");
  Foto(w, QStringLiteral("Form_Movimento_Devolucao_Produto"));

  // The receipt printed again from what was stored.
  std::filesystem::remove(pdf);
  TForm_Input_Devolucao_Recibo d;
  d.arquivoPdf = pdf;
  // The dialog loads its list on construction, and the two returned products share the one
  // receipt.
  ASSERT_EQ(d.cdsPesquisa.RecordCount(), 1);
  Foto(d, QStringLiteral("Form_Input_Devolucao_Recibo"));
  // Both replies are prepared ahead, since Imprimir asks a yes/no question and a choice before it
  // returns.
  ui_->answer(true);
  ui_->answerChoice(1);
  d.Imprimir();
  const std::string reimpresso = TextoPdf(pdf);
  EXPECT_NE(reimpresso.find("TINTA ACRILICA 18L"), std::string::npos) << reimpresso;
  EXPECT_NE(reimpresso.find("$15,50"), std::string::npos);
  ui_->answer(true);
  d.Excluir();
  // The deleted receipt leaves the dialog's list at once.
  EXPECT_EQ(d.cdsPesquisa.RecordCount(), 0);

  // The order rows give their goods back to the principal location.
  w.GerarDevolucao();
  // The two rows marked before the reprint are used here: deleting the receipt did not undo the
  // returns, and one unit of each product enters stock.
  EXPECT_EQ(Movimentos(p, " AND esm_cd_tipo_doc_origem = 12"), "1");
  EXPECT_EQ(Movimentos(q, " AND esm_cd_tipo_doc_origem = 12"), "1");
}

}  // namespace
}  // namespace qv::estoque::teste
