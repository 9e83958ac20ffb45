// A consignment becomes its remittance NF-e through the NF-e window's building protocol, headless
// against the local application server: the items with their products' tax data, CFOP 5.917 (6.917
// for a recipient of another state), no payment and the reference text; the note's save marks the
// consignment in its batch, a second note for it is refused whole, a second build is refused, and
// cancelling the note frees the consignment for another.
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPointer>

#include "core/gui/APIJanelas.h"
#include "fiscal/nfe/janelas/Form_Cadastro_NFe.h"
#include "fiscal/nfe/janelas/JanelasNFe.h"
#include "fiscal/nfe/registro/EfeitosNFe.h"
#include "fiscal/nfe/registro/NFe.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "reports/Consulta.h"
#include "sales/EfeitosPedidoNFe.h"
#include "sales/janelas/Form_Cadastro_Consignacao.h"
#include "sales/tests/JanelaVendaTeste.h"
#include "sales/Consignacao.h"

namespace qv::vendas {
namespace {

using qv::data::Variant;
using qv::nfe::TForm_Cadastro_NFe;

// Drives the real consignment and NF-e windows and checks the outcome in the database through
// Valor. Nova saves a consignment, Gera asks for its note, and Consignacao reads back the link
// between the two. The tests call them in that order.
class ConsignacaoNFeTest : public teste::JanelaVendaTeste {
 protected:
  void SetUp() override {
    JanelaVendaTeste::SetUp();
    // GTEST_SKIP and fatal failures in the base SetUp return only from that function, so without
    // this check the inserts below would run with no company or session.
    if (IsSkipped() || HasFatalFailure()) return;
    EmiteNFe("SP", "NOIVAS E CIA", "NOIVAS");
    // The company code is kept as text because it is joined into almost every statement here.
    e_ = std::to_string(empresa_);
    // Pessoa returns the database key as text, while the second argument is the code typed in the
    // window. The two are not interchangeable: SQL uses cliente_, Nova uses base_ + 2.
    vendedor_ = Pessoa("LUCIA VENDEDORA", base_ + 1, "pes_fl_funcionario");
    cliente_ = Pessoa("BOUTIQUE SAO PAULO LTDA", base_ + 2, "pes_fl_cliente");
    Owner("INSERT INTO pessoa_endereco (end_cd_pessoa, end_ds_logradouro, end_cd_numero, end_ds_bairro, end_ds_uf, "
          "end_fl_endereco_principal) VALUES (" + cliente_ + ", 'RUA AUGUSTA', 10, 'CENTRO', 'SP', true)");
    // The address in MG is what sets this customer apart from the one in SP, and it alone turns
    // the expected CFOP from 5.917 into 6.917.
    mineira_ = Pessoa("BOUTIQUE MINEIRA LTDA", base_ + 3, "pes_fl_cliente");
    Owner("INSERT INTO pessoa_endereco (end_cd_pessoa, end_ds_logradouro, end_cd_numero, end_ds_bairro, end_ds_uf, "
          "end_fl_endereco_principal) VALUES (" + mineira_ + ", 'RUA DA BAHIA', 20, 'CENTRO', 'MG', true)");
    // The general remark set here must come back at the start of the note's complementary
    // information, and the type C makes what Nova saves a plain consignment.
    Owner("INSERT INTO empresa_configuracao (emc_cd_empresa, emc_tx_nfe, emc_tx_consignacao) VALUES (" + e_ +
          ", '{\"observacaogeral\":\"OBS GERAL. \"}', '{\"tipoconsignacao\":\"C\"}')");
    vestido_ = Produto("VESTIDO DE FESTA", base_ + 4);
    // Connects the note's save to the consignment. The registration outlives a test, so TearDown
    // removes both names again.
    RegistraEfeitosPedidoNFe();
  }
  void TearDown() override {
    qv::nfe::RemoveEfeitosNFe("pedido");
    qv::nfe::RemoveEfeitosNFe("consignacao");
    // The windows are collected first and deleted afterwards, because deleting one changes the
    // list of top-level widgets. QPointer covers a window that goes away together with another:
    // its entry turns null and the delete does nothing.
    std::vector<QPointer<QWidget>> abertas;
    for (auto* w : QApplication::topLevelWidgets())
      if (qobject_cast<TForm_Cadastro_NFe*>(w) || qobject_cast<TForm_Cadastro_Consignacao*>(w)) abertas.emplace_back(w);
    for (auto& w : abertas) {
      // The editing flags are dropped before the delete, so that the window is not destroyed as
      // one with a note in progress.
      if (auto* n = qobject_cast<TForm_Cadastro_NFe*>(w.data())) n->Incluindo = n->Alterando = false;
      delete w.data();
    }
    QApplication::processEvents();
    qv::reports::TConsulta::SetFonteAmbiente({});
    JanelaVendaTeste::TearDown();
  }
  // Gives the base class the current consignment window, or null once that window has been
  // destroyed, since janela_ is a QPointer.
  QWidget* Janela() const override { return janela_.data(); }

  // Price 10 and cost 4 explain the figures expected of two dresses: unit value 10 and total cost
  // 8. The outgoing CFOP stored with the product is 243, while the notes expect 360, so a
  // remittance that took the product's own CFOP would be noticed.
  std::int64_t Produto(const char* nome, std::int64_t codigo) {
    return std::stoll(Owner(
        std::string("INSERT INTO produto (pro_ds_nome, pro_cd_codigo_externo, pro_vl_preco, pro_vl_custo, pro_cd_rede, "
                    "pro_fl_ativo, pro_cd_tipo, pro_fl_producaoautomatica, pro_cd_cfopsaida, "
                    "pro_cd_unidademedidasaida, pro_cd_origemcstsaida, pro_cd_cstsaida, pro_cd_csosn, "
                    "pro_vl_aliquotaicms, pro_cd_cstpissaida, pro_cd_cstcofinssaida, pro_vl_percentreducaobc, "
                    "pro_fl_perredbczerada) VALUES ('") +
        nome + "', " + std::to_string(codigo) + ", 10, 4, " + std::to_string(sessao_->IDRede()) +
        ", 'S', 0, 'N', 243, 1, 1, 1, 1, 18, 1, 1, 0, 'N') RETURNING pro_cd_produto"));
  }
  // Each call asks the API for the window again and points janela_ at the answer, so references
  // from an earlier call should not be used after it.
  TForm_Cadastro_Consignacao& Abre() {
    QWidget* w = nullptr;
    EXPECT_TRUE(qv::core::gui::API::CriaForm(w, "TForm_Cadastro_Consignacao"));
    janela_ = qobject_cast<TForm_Cadastro_Consignacao*>(w);
    QApplication::processEvents();
    return *janela_;
  }
  // A consignment of two dresses at 10,00 for the customer of code `cliente`, saved through the window.
  void Nova(std::int64_t cliente) {
    auto& j = Abre();
    Clica("BT_INSERIR");
    Digita("edtbtnCodDestinatarioConsignacao", QString::number(cliente));
    // Setting text from code does not raise returnPressed, so the signal is emitted by hand to
    // trigger what Enter does in the field.
    emit Filho<QLineEdit>("edtbtnCodDestinatarioConsignacao")->returnPressed();
    Digita("edtbtnCodVendedorConsignacao", QString::number(base_ + 1));
    emit Filho<QLineEdit>("edtbtnCodVendedorConsignacao")->returnPressed();
    Clica("btnIncluirItem");
    Filho<QLineEdit>("edtCodProduto")->setText(QString::number(base_ + 4));
    emit Filho<QLineEdit>("edtCodProduto")->returnPressed();
    Filho<QDoubleSpinBox>("edtQtdProduto")->setValue(2);
    Clica("btnSalvarItem");
    Clica("btnSalvar");
    // Being back on the search tab is the sign of a completed save; a refused one would leave the
    // window on the record, with the reason in mensagens_.
    ASSERT_EQ(j.PageControl()->currentWidget(), j.AbaPesquisa()) << mensagens_;
  }
  // "Gerar NF-e" on document `numero`; the NF-e window it leaves, if any.
  TForm_Cadastro_NFe* Gera(int numero) {
    auto& j = Abre();
    j.Pesquisar();
    // GerarNFe works on the current row of the search, so the cursor has to be on the wanted
    // number before it is called.
    EXPECT_TRUE(j.cdsPesquisa.Locate("NUMEROCONSIGNACAO", {Variant(numero)}));
    qv::ui::guarded([&j] { j.GerarNFe(); });
    QApplication::processEvents();
    // Returns the first visible NF-e window, whether this call built it or it was open before. A
    // refusal therefore shows as the same pointer coming back, not as null, when a note window is
    // already open.
    for (auto* w : QApplication::topLevelWidgets())
      if (auto* n = qobject_cast<TForm_Cadastro_NFe*>(w); n && w->isVisible()) return n;
    return nullptr;
  }
  // The link as one string: "N 0" for a consignment without a note, "S 57" for one linked to note
  // 57. The coalesce matters because a null key would make the whole concatenation null.
  std::string Consignacao(int numero) {
    return Valor("SELECT con_fl_gerounfe || ' ' || coalesce(con_cd_nfe, 0) FROM consignacao WHERE con_cd_empresa = " +
                 e_ + " AND con_cd_numeroconsignacao = " + std::to_string(numero));
  }
  // Walks the dataset to its end and leaves the cursor there, so a caller that wants fields of an
  // item afterwards must call First again.
  static std::string Itens(TForm_Cadastro_NFe& n) {
    std::string s;
    for (n.cdsItens.First(); !n.cdsItens.Eof(); n.cdsItens.Next())
      for (const char* c : {"CONTROLEITEM", "CFOP", "QUANTIDADE", "VALORUNITARIO", "QUANTIDADETRIBUTADA", "VALORCUSTOTOTAL"})
        s += n.cdsItens.FieldByName(c).AsString() + (std::string_view(c) == "VALORCUSTOTOTAL" ? " | " : " ");
    return s;
  }
  std::string Caixas() const {
    std::string s;
    for (const auto& b : ui_->boxes()) s += b.text.toStdString() + "\n";
    return s;
  }

  QPointer<TForm_Cadastro_Consignacao> janela_;
  std::string e_, mineira_;
  std::int64_t vestido_ = 0;
};

// Follows one consignment through its whole link: built, refused while taken, saved, refused a
// second time and freed. The steps depend on each other, each starting from the state the one
// before left.
TEST_F(ConsignacaoNFeTest, TheRemittanceNoteIsBuiltSavedLinkedOnceAndFreedWhenCancelled) {
  Nova(base_ + 2);
  auto* n = Gera(1);
  ASSERT_NE(n, nullptr) << Caixas() << mensagens_;
  EXPECT_TRUE(janela_.isNull() || !janela_->isVisible()) << "the consignment window closes";
  // The note must know where it came from, since this origin is what leads its save to mark the
  // consignment.
  EXPECT_TRUE(n->Incluindo && n->IncluindoVia("NFEVIACONSIGNACAO") && n->origemReabre == n->origemInclusao.tipo);
  auto& d = n->cdsDados;
  EXPECT_EQ(d.FieldByName("NFEVIACONSIGNACAO").AsString(), "S");
  EXPECT_EQ(d.FieldByName("NOMEDESTINATARIO").AsString(), "BOUTIQUE SAO PAULO LTDA");
  // The header holds the key of the CFOP row, the items also its text: 360 here stands beside the
  // 5.917 checked next.
  EXPECT_EQ(d.FieldByName("CODCFOP").AsInteger(), 360);
  // In order: item 1, CFOP 5.917, quantity 2, unit value 10, taxed quantity 2 and total cost 8,
  // which is 2 times the cost of 4.
  EXPECT_EQ(Itens(*n), "1 5.917 2 10 2 8 | ");
  n->cdsFormaPagamento.First();
  // A note without payment still carries one payment line, of type 90, so an empty dataset would
  // be wrong here.
  EXPECT_EQ(n->cdsFormaPagamento.RecordCount(), 1);
  EXPECT_EQ(n->cdsFormaPagamento.FieldByName("TIPOPAGAMENTO").AsString(), "90");
  EXPECT_EQ(d.FieldByName("INFORMACAOCOMPLEMENTAR").AsString(),
            "OBS GERAL. REF A CONSIGNAÇÃO NÚMERO: 1 - VENDEDOR: LUCIA VENDEDORA");
  n->resize(1024, 640);
  QApplication::processEvents();
  ASSERT_TRUE(n->grab().save(QStringLiteral(QV_SALES_ARTEFACTS "/Form_Cadastro_NFe-consignacao-1024x640.png")));
  EXPECT_EQ(Consignacao(1), "N 0") << "nothing is written before the save";

  // Another workstation's note took the consignment meanwhile: this save fails whole.
  Owner("UPDATE consignacao SET con_fl_gerounfe = 'S' WHERE con_cd_empresa = " + e_);
  // Counted before the refused save, so that the comparison after it shows no note row was left
  // behind.
  const std::string antes = Valor("SELECT count(*) FROM nfe WHERE nfe_cd_empresa = " + e_);
  qv::ui::guarded([n] { n->btnSalvarClick(); });
  // Still in editing after the refusal: what was built is kept, and the same window can save again
  // once the consignment is free.
  EXPECT_TRUE(n->Alterando);
  EXPECT_NE((Caixas() + mensagens_).find("Consignação já possui NF-e. A NF-e não foi gravada."), std::string::npos)
      << Caixas() << mensagens_;
  EXPECT_EQ(Valor("SELECT count(*) FROM nfe WHERE nfe_cd_empresa = " + e_), antes);
  // Cleared so that a failure of the second save does not print the refusal just provoked.
  mensagens_.clear();
  Owner("UPDATE consignacao SET con_fl_gerounfe = 'N' WHERE con_cd_empresa = " + e_);
  qv::ui::guarded([n] { n->btnSalvarClick(); });
  ASSERT_FALSE(n->Alterando) << Caixas() << mensagens_;
  // The highest key of the company is the note just saved, since nothing else saves notes for it
  // during the test.
  const std::string nota = Valor("SELECT max(nfe_cd_nfe) FROM nfe WHERE nfe_cd_empresa = " + e_);
  EXPECT_EQ(Consignacao(1), "S " + nota);

  // Linked, it builds no second note.
  ui_->clear();
  // The note window from the first build is still visible, so Gera finds that one; the refusal
  // itself is proved by the message below.
  EXPECT_EQ(Gera(1), n) << "the NF-e window stays as it was";
  EXPECT_NE(Caixas().find("Consignação já gerou NF-e.Não é possível gerar NF-e novamente."), std::string::npos)
      << Caixas();

  // The note cancelled, the consignment is free again.
  qv::nfe::TNFe cancelada;
  cancelada.SetCampo("CODIGO", std::stoll(nota));
  cancelada.SetCampo("NFEVIACONSIGNACAO", "S");
  // The old value is set by hand so that the record shows a change from A to C. Without it the
  // hook would have no authorised status to compare the cancellation with.
  cancelada.CampoByName("STATUS")->SetValorOld("A");
  cancelada.SetCampo("STATUS", "C");
  // The after-update hook is called directly, so the effect on the consignment is exercised
  // without going through the window's cancellation.
  cancelada.DepoisDeAtualizar();
  EXPECT_EQ(Consignacao(1), "N 0");
}

TEST_F(ConsignacaoNFeTest, ARecipientOfAnotherStateGetsTheInterstateRemittance) {
  Nova(base_ + 3);
  auto* n = Gera(1);
  ASSERT_NE(n, nullptr) << Caixas() << mensagens_;
  EXPECT_EQ(n->UFDestinatario(), "MG");
  n->cdsItens.First();
  ASSERT_TRUE(n->cdsComboCFOPItens.Locate("CFOP", {Variant("6.917")})) << "the interstate remittance comes seeded";
  // The key of a CFOP row does not follow from its text: 5.917 has key 360, while 6.917 has 6917.
  // Code that needs the key has to look it up.
  EXPECT_EQ(n->cdsItens.FieldByName("CODCFOP").AsInteger(), 6917);
  EXPECT_EQ(n->cdsItens.FieldByName("CFOP").AsString(), "6.917");
  EXPECT_EQ(Valor("SELECT cfo_fl_altera_estoque FROM auxiliares.cfop WHERE cfo_ds_cfop = '6.917'"), "N");
  // The item must take over the CFOP's own setting, checked one line above; moving stock as well
  // would count the same goods twice.
  EXPECT_EQ(n->cdsItens.FieldByName("ALTERAESTOQUE").AsString(), "N")
      << "the consignment reserve holds the goods already";
}

// A rental (of goods or of clothes) goes out as the remittance of a good under a rental contract, not as
// a consignment: CFOP 5.908 inside the state and 6.908 to another (the CFOP table's "Remessa de bem por
// conta de contrato de comodato ou locação"), its nature the CFOP's, from the company's principal
// stock location.
TEST_F(ConsignacaoNFeTest, ARentalGoesOutAsARentalsRemittance) {
  // Read from the database because the location's key differs from run to run; the note's header,
  // its item and the combo are all compared with it.
  const std::string local =
      Valor("SELECT loe_cd_local_estoque FROM local_estoque WHERE loe_fl_principal = 'S' AND loe_cd_empresa = " + e_);
  ASSERT_FALSE(local.empty());
  int numero = 0;
  // Both rental types are covered, each with a different destination: L goes to the customer in SP
  // and expects 5.908, A goes to the one in MG and expects 6.908.
  for (const auto& [tipo, cliente, cfop] : {std::tuple{"L", base_ + 2, "5.908"}, std::tuple{"A", base_ + 3, "6.908"}}) {
    SCOPED_TRACE(tipo);
    Nova(cliente);
    ++numero;
    // Nova saves with the configured type C, so the type is changed in the row afterwards, before
    // Gera searches for it and builds the note.
    Owner(std::string("UPDATE consignacao SET con_fl_tipoconsignacao = '") + tipo + "' WHERE con_cd_empresa = " + e_ +
          " AND con_cd_numeroconsignacao = " + std::to_string(numero));
    auto* n = Gera(numero);
    ASSERT_NE(n, nullptr) << Caixas() << mensagens_;
    auto& d = n->cdsDados;
    n->cdsItens.First();
    EXPECT_EQ(n->cdsItens.FieldByName("CFOP").AsString(), cfop);
    EXPECT_EQ(std::to_string(n->cdsItens.FieldByName("CODCFOP").AsInteger()),
              Valor(std::string("SELECT cfo_cd_cfop FROM auxiliares.cfop WHERE cfo_ds_cfop = '") + cfop + "'"));
    EXPECT_EQ(d.FieldByName("CODCFOP").AsInteger(), n->cdsItens.FieldByName("CODCFOP").AsInteger());
    // The built text is put in capitals before comparing, so the case in which the CFOP table
    // stores the description does not matter.
    EXPECT_EQ(qv::text::Maiusculas(d.FieldByName("NATUREZAOPERACAO").AsString()),
              "REMESSA DE BEM POR CONTA DE CONTRATO DE COMODATO OU LOCAÇÃO");
    EXPECT_EQ(std::to_string(d.FieldByName("LOCALESTOQUE").AsInteger()), local);
    EXPECT_EQ(std::to_string(n->cdsItens.FieldByName("LOCALESTOQUE").AsInteger()), local);
    // ...and the window says which, by its name.
    auto* combo = n->findChild<QComboBox*>(QStringLiteral("lcbLocalEstoqueNota"));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText().toStdString(),
              Valor("SELECT loe_ds_descricao FROM local_estoque WHERE loe_cd_local_estoque = " + local));
    EXPECT_NE(d.FieldByName("INFORMACAOCOMPLEMENTAR").AsString().find("REF A LOCAÇÃO NÚMERO: " + std::to_string(numero)),
              std::string::npos)
        << d.FieldByName("INFORMACAOCOMPLEMENTAR").AsString();
    n->Incluindo = n->Alterando = false;
    // The note is thrown away unsaved. If it stayed open, the next round would meet a note in
    // progress and its question, and Gera could return this window in place of the new one.
    delete n;
    QApplication::processEvents();
  }
}

// A note being typed on the NF-e window is not emptied for the consignment's: answered No, it stays
// exactly as it was, nothing is built and the consignment window stays open.
TEST_F(ConsignacaoNFeTest, ANoteBeingTypedIsKeptWhenTheUserSaysNo) {
  Nova(base_ + 2);
  QWidget* w = nullptr;
  ASSERT_TRUE(qv::core::gui::API::CriaForm(w, "TForm_Cadastro_NFe"));
  auto* n = qobject_cast<TForm_Cadastro_NFe*>(w);
  ASSERT_NE(n, nullptr);
  n->BT_INSERIRClick();
  ASSERT_TRUE(n->Incluindo) << Caixas() << mensagens_;
  // A text no building step would produce, so finding it unchanged later shows that the dataset
  // was neither emptied nor refilled.
  n->cdsDados.FieldByName("INFORMACAOCOMPLEMENTAR").SetValue(Variant("NOTA DIGITADA À MÃO"));
  ui_->clear();
  // Sets the No that the question will receive; it has to be in place before Gera, which asks it
  // in the middle of the call.
  ui_->answer(false);
  EXPECT_EQ(Gera(1), n);
  EXPECT_NE(Caixas().find("A NF-e em digitação ainda não foi gravada e será perdida."), std::string::npos) << Caixas();
  // Still an insertion, but not one that came from a consignment: the refused build must not leave
  // its origin mark on the user's note.
  EXPECT_TRUE(n->Incluindo && !n->IncluindoVia("NFEVIACONSIGNACAO"));
  EXPECT_EQ(n->cdsDados.FieldByName("INFORMACAOCOMPLEMENTAR").AsString(), "NOTA DIGITADA À MÃO");
  EXPECT_TRUE(janela_ && janela_->isVisible()) << "the consignment window stays";
  EXPECT_EQ(Consignacao(1), "N 0");
}

}  // namespace
}  // namespace qv::vendas
