// CIAP entries on a fresh company of the "db" fixture, through the record operations the CIAP window
// runs: the checks of the edit buffer in the order the user reads them, a ready asset saved with its
// note item in one batch (key drawn first, the conclusion dated today, the user code numbered by the
// server), the note item no longer offered to another entry, conclusion, deletion with its items.
#include "taxfiles/ciap/Ciap.h"
#include "taxfiles/ciap/Form_DocFiscais_Ciap.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <set>
#include <utility>
#include <vector>

#include "core/base/Erros.h"
#include "core/gui/Permissao.h"
#include "core/gui/tests/PesquisaTeste.h"
#include "core/net/DAOConexao.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "platform/data/DataSet.h"
#include "platform/ui/FakeUiService.h"
#include "tests/support/TestEnv.h"

namespace qv::arquivosfiscais {
namespace {

// Grants every action but the ones a test takes away, and keeps the window and action each check named.
class PermissaoAnotada : public qv::core::gui::IPermissao {
 public:
  // Notes the request before deciding, so a refused action is recorded just like a granted one.
  // The third argument has no influence, and the form is noted but plays no part in the answer.
  bool VerificaPermissao(std::string_view form, std::string_view acao, bool) override {
    pedidas.emplace_back(std::string(form), std::string(acao));
    return !negadas.contains(std::string(acao));
  }
  // Matched by action name alone. Empty, as SetUp leaves it, it grants everything.
  std::set<std::string> negadas;
  // Grows with each check until a test clears it, so a test that counts requests must empty it
  // right before the click it observes.
  std::vector<std::pair<std::string, std::string>> pedidas;
};

using qv::data::Date;
using qv::data::Variant;

// Each test starts with its own company, asset, cost centre, account and purchase note 900 with
// two items. Buffers fills the two data sets with an entry that credits those items, the tests
// pass them to InsereCiap or open the window over the result, and Owner reads the tables back with
// plain SQL, independent of the code under test.
class Ciap : public ::testing::Test {
 protected:
  void SetUp() override {
    // TearDown runs even when SetUp ends early, which is why it tests env_ and uiAnterior_ before
    // using them.
    QV_REQUIRE_SERVER_INTO(env_);
    con_ = std::make_unique<qvnettest::ConexaoTeste>(*env_, "qv_ciap_db");
    qv::core::TDAOConexao::SetInstancia(con_->dao.get());
    qv::datamodel::RegistraMapeamento();
    empresa_ = qvnettest::NovaEmpresa(1661000);
    // The company number is spliced into the SQL as text. It also serves as the key of the network
    // and of the adjustment row, so a single value ties the whole fixture together.
    e_ = std::to_string(empresa_);
    sessao_ = std::make_unique<qvnettest::SessaoEmpresa>(con_->sessao->servidor_, empresa_);
    Owner(qvnettest::InsereRede(empresa_));
    Owner("INSERT INTO public.empresa (emp_cd_empresa, emp_ds_razao, emp_ds_fantasia, emp_cd_rede) VALUES (" + e_ +
          ", 'Padaria', 'PADARIA', " + e_ + ") ON CONFLICT (emp_cd_empresa) DO NOTHING");
    // The asset has two codes: the external one, 50, which the tests type in the window, and the
    // key drawn by the server, kept in ativo_ for the SQL and the buffers.
    ativo_ = Owner("INSERT INTO public.produto (pro_ds_nome, pro_cd_rede, pro_cd_codigo_externo, pro_cd_tipo) VALUES "
                   "('FORNO', " + e_ + ", 50, 8) RETURNING pro_cd_produto");
    centro_ = Owner("INSERT INTO public.centro_custo (cec_ds_centro_custo, cec_fl_ativo, cec_cd_empresa, cec_fl_fixo) "
                    "VALUES ('PRODUÇÃO', 'S', " + e_ + ", 'N') RETURNING cec_cd_centro_custo");
    conta_ = Owner("INSERT INTO public.plano_contas_contabil (pcc_ds_codigo_plano, pcc_ds_plano_conta, "
                   "pcc_cd_plano_conta_pai, pcc_cd_nivel, pcc_fl_tipo, pcc_dt_inclusao, pcc_fl_permite_excluir, "
                   "pcc_ds_natureza_operacao, pcc_cd_empresa, pcc_fl_ind_tipo) VALUES ('1.2.3.01', 'MAQUINAS', 0, 4, "
                   "'A', '2024-01-02', 'S', '01', " + e_ + ", 'A') RETURNING pcc_cd_pcc");
    // Its key is the company number, and for that reason Buffers puts empresa_ in
    // CODIGOAJAPURACAO.
    Owner("INSERT INTO auxiliares.ajuste_apuracao (aap_cd_aap, aap_ds_codigo, aap_ds_descricao) VALUES (" + e_ +
          ", 'SP029999', 'CIAP') ON CONFLICT DO NOTHING");
    // The note is created without a supplier; the test that searches by supplier assigns one
    // itself.
    nota_ = Owner("INSERT INTO public.nota_entrada (nen_cd_empresa, nen_cd_numero, nen_cd_serie, nen_dt_entrada, "
                  "nen_dt_emissao, nen_cd_modelo) VALUES (" + e_ + ", 900, 1, '2024-02-03', '2024-02-03', 55) "
                  "RETURNING nen_cd_nota_entrada");
    auto ui = std::make_unique<qv::ui::FakeUiService>();
    // The raw pointer is taken before the move, because ownership then passes to the service
    // registry. It is valid only until TearDown puts the earlier service back.
    ui_ = ui.get();
    uiAnterior_ = qv::ui::setService(std::move(ui));
    permissao_ = std::make_shared<PermissaoAnotada>();
    qv::core::gui::SetPermissao(permissao_);
    // Two items with 2400 of ICMS each, which add up to the 4800 that Buffers gives as the entry's
    // total.
    for (int item = 1; item <= 2; ++item)
      Owner("INSERT INTO public.notaentrada_item (nei_cd_nota_entrada, nei_cd_controleitem, nei_cd_produto, "
            "nei_qt_quantidade, nei_vl_unitario, nei_vl_icms) VALUES (" + nota_ + ", " + std::to_string(item) + ", " +
            ativo_ + ", 1, 20000, 2400)");
  }
  void TearDown() override {
    // Removes the entries that a test leaves behind, by company, so one that stops at a failed
    // assertion is covered too.
    if (env_) Owner("DELETE FROM public.ciap WHERE cia_cd_empresa = " + e_);
    qv::core::gui::SetPermissao(nullptr);
    if (uiAnterior_) qv::ui::setService(std::move(uiAnterior_));
    // The session was built on the connection's server and the global instance is a raw pointer
    // into con_, so both are let go before con_ itself is destroyed.
    sessao_.reset();
    qv::core::TDAOConexao::SetInstancia(nullptr);
    con_.reset();
  }
  // Returns the first cell of the first row, or an empty text when the statement gives no row, as
  // an INSERT without RETURNING does. Checks on several columns therefore join them into one text
  // in the SQL. An empty result passed to std::stoll would throw, so the keys must really have
  // been returned.
  std::string Owner(const std::string& sql) {
    const auto l = qvtest::ownerSql(*env_, sql);
    return l.empty() || l[0].empty() ? std::string() : l[0][0];
  }
  // The window's buffers: an entry of `tipo` for the asset, and its items.
  void Buffers(int tipo) {
    qv::core::TClasseBase("TCiap").CriaCamposCDS(edicao_, true);
    qv::core::TClasseBase("TCiapItem").CriaCamposCDS(itens_, true);
    // The header row is appended but not posted here, so a test can go on setting its fields; the
    // item rows below are posted one by one.
    edicao_.Append();
    edicao_.FieldByName("DATAMOVIMENTO").SetValue(Variant(Date(2024, 2, 3)));
    edicao_.FieldByName("CODPROATIVOIMOBILIZADO").SetValue(Variant(std::stoll(ativo_)));
    edicao_.FieldByName("CODPLANOCONTASCONTABIL").SetValue(Variant(std::stoll(conta_)));
    edicao_.FieldByName("FUNCAO").SetValue(Variant("FORNO DA PRODUÇÃO"));
    edicao_.FieldByName("CODCENTROCUSTO").SetValue(Variant(std::stoll(centro_)));
    // The type steers most of the rules tested here: 0 is a ready asset, 1 an asset in production,
    // and 2 what ConcluiCiap turns a 1 into.
    edicao_.FieldByName("TIPOATIVO").SetValue(Variant(std::int64_t{tipo}));
    edicao_.FieldByName("VALORTOTAL").SetValue(Variant(4800.0));
    edicao_.FieldByName("CODIGOAJAPURACAO").SetValue(Variant(empresa_));
    edicao_.FieldByName("DESCCOMPLEMENTARAJUSTE").SetValue(Variant("CIAP DO FORNO"));
    for (int item = 1; item <= 2; ++item) {
      itens_.Append();
      itens_.FieldByName("CODDOCUMENTO").SetValue(Variant(std::stoll(nota_)));
      // 1 and 2 are the control numbers SetUp gave to the note's items. Together with the note's
      // key they tell which item is being credited.
      itens_.FieldByName("CONTROLEDOCITEM").SetValue(Variant(std::int64_t{item}));
      itens_.FieldByName("DATAINCLUSAO").SetValue(Variant(Date(2024, 2, 3)));
      itens_.FieldByName("CODPROATIVOIMOBITEM").SetValue(Variant(std::stoll(ativo_)));
      itens_.FieldByName("VALORICMS").SetValue(Variant(2400.0));
      itens_.Post();
    }
  }
  // Counts the note items that the search view still offers to a new entry. It selects by the
  // number 900 and not by the note's key, so a second note 900 of the same company would be
  // counted as well.
  std::string Oferecidos() {
    return Owner("SELECT count(*) FROM public.pesquisaativoimobilizadociapnotaentrada WHERE codempresa = " + e_ +
                 " AND numerodocumento = '900'");
  }

  // Delivers a key press straight to the widget and returns once it has been handled, so the
  // effect can be checked on the next line. A key that the widget ignores climbs to its parents,
  // as a real one would.
  static void Tecla(QWidget* alvo, Qt::Key tecla, const QString& texto = {}) {
    QKeyEvent k(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
    QApplication::sendEvent(alvo, &k);
  }
  // One key press per character, so a field that filters its input judges each of them separately.
  // The key code is unknown on purpose: only the text counts. Latin-1 conversion per byte limits
  // it to plain ASCII texts.
  static void Digita(QWidget* alvo, const char* texto) {
    for (const char* c = texto; *c; ++c) Tecla(alvo, Qt::Key_unknown, QString(QChar::fromLatin1(*c)));
  }
  std::shared_ptr<PermissaoAnotada> permissao_;
  // Borrowed: the registered service owns the object.
  qv::ui::FakeUiService* ui_ = nullptr;
  std::unique_ptr<qv::ui::UiService> uiAnterior_;
  const qvtest::ServerEnv* env_ = nullptr;
  std::unique_ptr<qvnettest::ConexaoTeste> con_;
  std::unique_ptr<qvnettest::SessaoEmpresa> sessao_;
  std::int64_t empresa_ = 0;
  std::string e_, ativo_, centro_, conta_, nota_;
  qv::data::DataSet edicao_, itens_;
};

TEST_F(Ciap, TheEntrysChecksComeInTheirOrder) {
  qv::core::TClasseBase("TCiap").CriaCamposCDS(edicao_, true);
  edicao_.Append();
  // 0 is a real type, so the entry without a valid one needs -1. The movement date and the total
  // are not set either, yet the expected text has no line for them.
  edicao_.FieldByName("TIPOATIVO").SetValue(Variant(std::int64_t{-1}));
  EXPECT_EQ(ValidaCiap(edicao_),
            " - Ativo Imobilizado. \r\n - Plano Contas Contábil. \r\n - Função do ativo. \r\n - Centro de Custo. \r\n"
            " - Tipo Ativo Imobilizado. \r\n - Código de ajuste de apuração. \r\n"
            " - Desc. Complementar do ajuste de apuração. \r\n");
  // Drops the pending row, so that Buffers begins a new one.
  edicao_.Cancel();
  Buffers(0);
  EXPECT_EQ(ValidaCiap(edicao_), "");
  // The movement is dated 3 February: a conclusion on the 2nd is refused, and one on the 3rd is
  // the earliest accepted.
  edicao_.FieldByName("DATACONCLUSAO").SetValue(Variant(Date(2024, 2, 2)));
  EXPECT_EQ(ValidaCiap(edicao_), " - Data Conclusão menor que data do movimento. \r\n");
  edicao_.FieldByName("DATACONCLUSAO").SetValue(Variant(Date(2024, 2, 3)));
  EXPECT_EQ(ValidaCiap(edicao_), "") << "the same day passes";
  // The last argument is what decides for a ready asset: 1 is refused and 0 passes. For type 1
  // even 3 passes.
  EXPECT_EQ(RecusaAdicionarItens(std::stoll(ativo_), 0, 1),
            "Não é possível informar mais de um produto quando o ativo é do tipo imobilizado pronto!");
  EXPECT_EQ(RecusaAdicionarItens(std::stoll(ativo_), 0, 0), "");
  EXPECT_EQ(RecusaAdicionarItens(std::stoll(ativo_), 1, 3), "") << "an asset in production takes many components";
  // One cent above the item's ICMS is refused, while the exact amount passes.
  EXPECT_EQ(RecusaValorCiap(2400.01, 2400), "Valor do CIAP maior que o ICMS do item da nota.");
  EXPECT_EQ(RecusaValorCiap(2400, 2400), "");
  EXPECT_EQ(TextoTipoAtivo(2), "Imob. Produção Concluído");
  // A type outside the known ones yields a dash instead of an error.
  EXPECT_EQ(TextoTipoAtivo(7), " - ");
}

// A ready asset saved without a conclusion date is concluded today; its two note items (two rows of
// one note, added in one step) carry the new key; they are offered to no other entry; deleting the
// entry leaves none of them.
TEST_F(Ciap, AReadyAssetIsSavedWithItsItemsAndDeletedWithThem) {
  // The starting point that gives the later counts their meaning: 2 offered before saving, 0 while
  // the entry exists, 2 again after its deletion.
  EXPECT_EQ(Oferecidos(), "2");
  Buffers(0);
  const std::int64_t codigo = InsereCiap(edicao_, itens_, Date(2024, 3, 15));
  ASSERT_GT(codigo, 0);
  const std::string c = std::to_string(codigo);
  // In PostgreSQL a null operand makes the whole concatenation null, so a missing conclusion date
  // would turn the result into an empty text and fail the comparison. The external code is 1
  // because this is the company's first entry.
  EXPECT_EQ(Owner("SELECT cia_dt_conclusao || ' ' || cia_cd_codigo_externo || ' ' || (cia_cd_usuario IS NOT NULL) FROM "
                  "public.ciap WHERE cia_cd_ciap = " + c),
            "2024-03-15 1 true");
  EXPECT_EQ(Owner("SELECT count(*) FROM public.ciap_item WHERE cii_cd_ciap = " + c), "2");
  EXPECT_EQ(Oferecidos(), "0") << "an item credited once is not offered again";
  // The cast fixes two decimals, so the text compared does not depend on how the value is stored.
  EXPECT_EQ(Owner("SELECT valortotal::numeric(18,2) || ' ' || tipoativoimob FROM public.pesquisaciap WHERE codigo = " + c),
            "4800.00 0");
  // Concluding is for an asset in production only.
  try {
    // The call has to throw: the next line is reached only when it does not. The trailing blank in
    // the expected message belongs to it.
    ConcluiCiap(codigo, Date(2024, 3, 20));
    ADD_FAILURE() << "a ready asset is not concluded";
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(e.Mensagem(), "Ativo já concluído ou já pronto ");
  }
  ApagaCiap(codigo);
  EXPECT_EQ(Owner("SELECT count(*) FROM public.ciap_item WHERE cii_cd_ciap = " + c), "0");
  // Deleting the entry releases the note's items, which can then be credited by another one.
  EXPECT_EQ(Oferecidos(), "2");
}

TEST_F(Ciap, ConcludingAnAssetInProductionDatesIt) {
  Buffers(1);
  const std::int64_t codigo = InsereCiap(edicao_, itens_, Date(2024, 3, 15));
  const std::string c = std::to_string(codigo);
  // The date given to InsereCiap is not stored for type 1. The coalesce turns the null into a
  // visible word, since Owner could not tell a null from a missing row.
  EXPECT_EQ(Owner("SELECT coalesce(cia_dt_conclusao::text, 'sem data') FROM public.ciap WHERE cia_cd_ciap = " + c),
            "sem data") << "only a ready asset is concluded on saving";
  ConcluiCiap(codigo, Date(2024, 4, 2));
  // Concluding changes the type from 1 to 2 and writes the date it was given; the total of 4800
  // remains.
  EXPECT_EQ(Owner("SELECT cia_cd_tipo_ativoimobilizado || ' ' || cia_dt_conclusao || ' ' || cia_vl_valortotal::numeric(18,2) "
                  "FROM public.ciap WHERE cia_cd_ciap = " + c),
            "2 2024-04-02 4800.00");
  EXPECT_EQ(Owner("SELECT count(*) FROM public.ciap_item WHERE cii_cd_ciap = " + c), "2") << "the items stay";
}

// The window: the company's entries listed; "Concluir Ativo" on a ready asset refuses; a ready asset
// with its item refuses "Adicionar Ativos"; the list and the entry at 1024x640.
TEST_F(Ciap, TheWindowListsConcludesAndGuardsItsItems) {
  Buffers(0);
  const std::int64_t codigo = InsereCiap(edicao_, itens_, Date(2024, 3, 15));
  auto* w = new TForm_DocFiscais_Ciap(nullptr, Date(2024, 3, 15));
  w->resize(1024, 640);
  w->show();
  // The entry was saved before the window was created, so the list has to show it without any
  // search being pressed.
  ASSERT_EQ(w->cdsPesquisa.RecordCount(), 1);
  EXPECT_EQ(w->cdsPesquisa.FieldByName("CODIGO").AsInteger(), codigo);
  QDir().mkpath(QStringLiteral(QV_TAXFILES_ARTEFACTS));
  // Lets pending layout and paint events run before the picture is taken.
  QApplication::processEvents();
  EXPECT_TRUE(w->grab().save(QStringLiteral(QV_TAXFILES_ARTEFACTS "/../166-ciap-lista.png")));
  // Forgets earlier boxes, so that the last one is certain to come from this click. The assertion
  // that follows also protects back(), which must not be called on an empty list.
  ui_->clear();
  w->findChild<QPushButton*>(QStringLiteral("blbOperacaoModulo"))->click();
  ASSERT_FALSE(ui_->boxes().empty());
  EXPECT_EQ(ui_->boxes().back().text.toStdString(), "Ativo já concluído ou já pronto ");
  w->findChild<QPushButton*>(QStringLiteral("BT_EDITAR"))->click();
  // Page 0 is the list, 1 the entry and 2 the choice of items from a note.
  EXPECT_EQ(w->Pagina(), 1);
  EXPECT_EQ(w->cdsItem.RecordCount(), 2);
  EXPECT_TRUE(w->findChild<QLineEdit*>(QStringLiteral("edtAtivo"))->isReadOnly()) << "the asset is fixed once it has items";
  ui_->clear();
  w->findChild<QPushButton*>(QStringLiteral("btnAddAtivoImobilizado"))->click();
  ASSERT_FALSE(ui_->boxes().empty());
  EXPECT_EQ(ui_->boxes().back().text.toStdString(),
            "Não é possível informar mais de um produto quando o ativo é do tipo imobilizado pronto!");
  QApplication::processEvents();
  EXPECT_TRUE(w->grab().save(QStringLiteral(QV_TAXFILES_ARTEFACTS "/../166-ciap-entrada.png")));
  w->close();
  QApplication::processEvents();
}

// "Inserir" and "Alterar" ask for their grant under the window's registered name and do nothing
// without it.
TEST_F(Ciap, InsertingAndChangingAskForTheirGrantsUnderTheWindowsName) {
  Buffers(0);
  // "Alterar" needs an entry in the list to open.
  InsereCiap(edicao_, itens_, Date(2024, 3, 15));
  auto* w = new TForm_DocFiscais_Ciap(nullptr, Date(2024, 3, 15));
  w->show();
  for (const char* acao : {"Inserir", "Alterar"}) {
    SCOPED_TRACE(acao);
    // The conversion to std::string makes this compare the characters; two const char pointers
    // would be compared by address.
    const char* botao = std::string(acao) == "Inserir" ? "BT_INSERIR" : "BT_EDITAR";
    // Denies only the action under test. The same click is repeated below with the grant given,
    // which shows that the refusal alone kept the list on screen.
    permissao_->negadas = {acao};
    permissao_->pedidas.clear();
    w->findChild<QPushButton*>(QString::fromLatin1(botao))->click();
    EXPECT_EQ(w->Pagina(), 0) << "refused, the list stays";
    ASSERT_EQ(permissao_->pedidas.size(), 1u);
    EXPECT_EQ(permissao_->pedidas[0], std::make_pair(std::string("Form_DocFiscais_Ciap"), std::string(acao)));
    permissao_->negadas.clear();
    w->findChild<QPushButton*>(QString::fromLatin1(botao))->click();
    EXPECT_EQ(w->Pagina(), 1) << "granted, the entry opens";
    // The answer is given in advance because click() returns only after its handler has run, so a
    // question raised there could not be answered afterwards.
    ui_->answer(true);
    w->findChild<QPushButton*>(QStringLiteral("btnCancelar"))->click();
    // Being back on the list is also what the next pass of the loop starts from.
    EXPECT_EQ(w->Pagina(), 0);
  }
  w->close();
  QApplication::processEvents();
}

// The note page through its controls: the asset's code takes digits only; the supplier typed by its
// code narrows note 900 to that supplier's copy; Space marks the current item and moves to the next;
// "Salvar" adds both marked items in one step; a code no supplier has opens the search, and cancelling
// it leaves no supplier chosen.
TEST_F(Ciap, TheNotePageFindsTheSuppliersNoteAndMarksWithSpace) {
  const std::string fornecedor = Owner("INSERT INTO public.pessoa (pes_ds_nome, pes_cd_rede, pes_cd_empresa, "
                                       "pes_fl_fornecedor, pes_cd_codigo_externo) VALUES ('MAQUINAS DO SUL', " + e_ +
                                       ", " + e_ + ", 'S', 7701) RETURNING pes_cd_pessoa");
  const std::string outro = Owner("INSERT INTO public.pessoa (pes_ds_nome, pes_cd_rede, pes_cd_empresa, pes_fl_fornecedor, "
                                  "pes_cd_codigo_externo) VALUES ('FORNOS DO NORTE', " + e_ + ", " + e_ +
                                  ", 'S', 7702) RETURNING pes_cd_pessoa");
  // SetUp does not set this flag; both tests that look the asset up by its typed code set it
  // first.
  Owner("UPDATE public.produto SET pro_fl_ativo = 'S' WHERE pro_cd_produto = " + ativo_);
  // SetUp's note goes to the other supplier. The company then has two notes with number 900 and
  // series 1, and only the supplier tells them apart.
  Owner("UPDATE public.nota_entrada SET nen_cd_fornecedor = " + outro + " WHERE nen_cd_nota_entrada = " + nota_);
  const std::string nota = Owner("INSERT INTO public.nota_entrada (nen_cd_empresa, nen_cd_numero, nen_cd_serie, "
                                 "nen_dt_entrada, nen_dt_emissao, nen_cd_modelo, nen_cd_fornecedor) VALUES (" + e_ +
                                 ", 900, 1, '2024-02-05', '2024-02-05', 55, " + fornecedor + ") RETURNING nen_cd_nota_entrada");
  // Three items against the two of SetUp's note, so the count shows which note was found: 3 for
  // the right one, 2 for the other and 5 for both.
  for (int item = 1; item <= 3; ++item)
    Owner("INSERT INTO public.notaentrada_item (nei_cd_nota_entrada, nei_cd_controleitem, nei_cd_produto, "
          "nei_qt_quantidade, nei_vl_unitario, nei_vl_icms) VALUES (" + nota + ", " + std::to_string(item) + ", " +
          ativo_ + ", 1, 10000, 1200)");
  auto* w = new TForm_DocFiscais_Ciap(nullptr, Date(2024, 3, 15));
  w->resize(1024, 640);
  w->show();
  w->findChild<QPushButton*>(QStringLiteral("BT_INSERIR"))->click();
  auto* ativo = w->findChild<QLineEdit*>(QStringLiteral("edtAtivo"));
  ativo->setFocus();
  Digita(ativo, "5x0");
  EXPECT_EQ(ativo->text().toStdString(), "50") << "a letter is discarded";
  Tecla(ativo, Qt::Key_Return);
  EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("edtNomeAtivo"))->text().toStdString(), "FORNO");
  w->findChild<QPushButton*>(QStringLiteral("btnAddAtivoImobilizado"))->click();
  ASSERT_EQ(w->Pagina(), 2);
  auto* codigo = w->findChild<QLineEdit*>(QStringLiteral("edtbtnCodexFornecedor"));
  auto* nome = w->findChild<QLineEdit*>(QStringLiteral("edtNomeFornecedor"));
  codigo->setFocus();
  Digita(codigo, "77a01");
  EXPECT_EQ(codigo->text().toStdString(), "7701");
  Tecla(codigo, Qt::Key_Return);
  EXPECT_EQ(nome->text().toStdString(), "MAQUINAS DO SUL");
  w->findChild<QLineEdit*>(QStringLiteral("edtNumeroNotaEntrada"))->setText(QStringLiteral("900"));
  w->findChild<QPushButton*>(QStringLiteral("btnPesquisaDocumento"))->click();
  ASSERT_EQ(w->cdsItemEdicao.RecordCount(), 3) << "only the chosen supplier's note 900";
  for (w->cdsItemEdicao.First(); !w->cdsItemEdicao.Eof(); w->cdsItemEdicao.Next())
    EXPECT_EQ(w->cdsItemEdicao.FieldByName("CODDOCUMENTO").AsString(), nota);
  // Space marks the first and then the second item; the third is left unmarked.
  auto* grade = w->findChild<QTableView*>(QStringLiteral("grdItensNota"));
  // The loop above ended past the last row, and Space acts on the current one.
  w->cdsItemEdicao.First();
  grade->setFocus();
  Tecla(grade, Qt::Key_Space, QStringLiteral(" "));
  // Sent without moving the cursor, so it reaches the second item only if the first Space advanced
  // the row.
  Tecla(grade, Qt::Key_Space, QStringLiteral(" "));
  std::vector<bool> marcas;
  for (w->cdsItemEdicao.First(); !w->cdsItemEdicao.Eof(); w->cdsItemEdicao.Next())
    marcas.push_back(w->cdsItemEdicao.FieldByName("MARCADO").AsBoolean());
  EXPECT_EQ(marcas, (std::vector<bool>{true, true, false}));
  // The first item's CIAP value typed in its cell, as the user gives it: F2, the value, Enter.
  grade->setCurrentIndex(grade->model()->index(0, 4));
  Tecla(grade, Qt::Key_F2);
  QWidget* editor = nullptr;
  // The delegate creates its editor as a direct child of the grid's viewport, where it is the
  // visible one.
  for (auto* c : grade->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (c->isVisible()) editor = c;
  ASSERT_NE(editor, nullptr) << "the CIAP value's cell opens no editor";
  // Typed with a decimal comma and read back as 1200.0, which equals the item's ICMS.
  Digita(editor, "1200,00");
  Tecla(editor, Qt::Key_Return);
  QApplication::processEvents();  // the delegate commits the typed value from the event loop
  w->cdsItemEdicao.First();
  EXPECT_DOUBLE_EQ(w->cdsItemEdicao.FieldByName("VALORICMS").AsFloat(), 1200.0);
  QDir().mkpath(QStringLiteral(QV_TAXFILES_ARTEFACTS));
  QApplication::processEvents();
  EXPECT_TRUE(w->grab().save(QStringLiteral(QV_TAXFILES_ARTEFACTS "/../166-ciap-itens-nota.png")));
  ui_->answer(true);
  w->findChild<QPushButton*>(QStringLiteral("btnSalvarItensAtivoImobilizado"))->click();
  EXPECT_EQ(w->Pagina(), 1);
  EXPECT_EQ(w->cdsItem.RecordCount(), 2) << "both marked rows in one step";
  EXPECT_TRUE(ativo->isReadOnly()) << "the asset is fixed once it has items";
  // Back on the page (an asset in production takes more), a code nobody has opens the search.
  w->findChild<QComboBox*>(QStringLiteral("cbTipo"))->setCurrentIndex(1);
  // With two items already there, a ready asset would be refused here; the type was changed so
  // that the page opens.
  w->findChild<QPushButton*>(QStringLiteral("btnAddAtivoImobilizado"))->click();
  ASSERT_EQ(w->Pagina(), 2);
  EXPECT_TRUE(codigo->text().isEmpty()) << "the page opens with no supplier";
  bool abriu = false;
  // Registered before the key is sent, because the search opens and closes while Return is still
  // being handled. The flag shows afterwards that the callback really ran.
  qv::core::gui::teste::QuandoAberta([&](qv::core::gui::TForm_Pesquisa_v2& busca) {
    abriu = true;
    busca.findChild<QPushButton*>(QStringLiteral("btnCancelar"))->click();
  });
  codigo->setText(QStringLiteral("999"));
  Tecla(codigo, Qt::Key_Return);
  EXPECT_TRUE(abriu);
  EXPECT_TRUE(codigo->text().isEmpty());
  EXPECT_TRUE(nome->text().isEmpty());
  ui_->answer(true);
  w->findChild<QPushButton*>(QStringLiteral("btnCancelar"))->click();
  w->close();
  QApplication::processEvents();
}

// The list panel's "Filtrar Ativo Imobilizado": unticked, its code cannot be typed; a typed code narrows
// the list to that asset's entries, a code no asset has is refused and leaves no asset (so nothing is
// listed), and unticking clears the asset and lists every entry again.
TEST_F(Ciap, TheListFiltersByTheChosenAsset) {
  const std::string batedeira = Owner("INSERT INTO public.produto (pro_ds_nome, pro_cd_rede, pro_cd_codigo_externo, "
                                      "pro_cd_tipo, pro_fl_ativo) VALUES ('BATEDEIRA', " + e_ + ", 51, 8, 'S') "
                                      "RETURNING pro_cd_produto");
  Owner("UPDATE public.produto SET pro_fl_ativo = 'S' WHERE pro_cd_produto = " + ativo_);
  Buffers(0);
  InsereCiap(edicao_, itens_, Date(2024, 3, 15));
  Buffers(0);
  edicao_.Edit();
  edicao_.FieldByName("CODPROATIVOIMOBILIZADO").SetValue(Variant(std::stoll(batedeira)));
  edicao_.Post();
  // The two items belong to the first asset and are already credited by the first entry, so the
  // second entry is saved without items.
  itens_.EmptyDataSet();
  const std::int64_t daBatedeira = InsereCiap(edicao_, itens_, Date(2024, 3, 15));
  auto* w = new TForm_DocFiscais_Ciap(nullptr, Date(2024, 3, 15));
  w->resize(1024, 640);
  w->show();
  ASSERT_EQ(w->cdsPesquisa.RecordCount(), 2);
  w->findChild<QPushButton*>(QStringLiteral("btnPesquisar"))->click();
  w->findChild<QCheckBox*>(QStringLiteral("ckFiltrarMovimento"))->setChecked(false);  // both entries are of February
  auto* marca = w->findChild<QCheckBox*>(QStringLiteral("ckFiltrarAtivo"));
  auto* codigo = w->findChild<QLineEdit*>(QStringLiteral("edtAtivoFiltro"));
  auto* nome = w->findChild<QLineEdit*>(QStringLiteral("edtNomeAtivoFiltro"));
  auto* botao = w->findChild<QPushButton*>(QStringLiteral("btnPesquisaAtivoFiltro"));
  auto* pesquisar = w->findChild<QPushButton*>(QStringLiteral("btnPesquisaFiltro"));
  ASSERT_TRUE(marca && codigo && nome && botao && pesquisar);
  auto* painel = w->findChild<QWidget*>(QStringLiteral("pnlFiltro"));
  ASSERT_TRUE(painel->isVisible());
  EXPECT_TRUE(codigo->isReadOnly());
  EXPECT_FALSE(botao->isEnabled());
  marca->setChecked(true);
  EXPECT_FALSE(codigo->isReadOnly());
  EXPECT_TRUE(botao->isEnabled());
  codigo->setFocus();
  Digita(codigo, "5a1");
  Tecla(codigo, Qt::Key_Return);
  EXPECT_EQ(nome->text().toStdString(), "BATEDEIRA");
  EXPECT_TRUE(painel->isVisible()) << "Enter in the code presses no button of the window";
  QDir().mkpath(QStringLiteral(QV_TAXFILES_ARTEFACTS));
  QApplication::processEvents();
  EXPECT_TRUE(w->grab().save(QStringLiteral(QV_TAXFILES_ARTEFACTS "/../166-ciap-lista-filtro.png")));
  pesquisar->click();
  ASSERT_EQ(w->cdsPesquisa.RecordCount(), 1);
  EXPECT_EQ(w->cdsPesquisa.FieldByName("CODIGO").AsInteger(), daBatedeira);

  ui_->clear();
  // A code that no asset has. The name of the previous asset is still shown at this point, so the
  // checks below prove that both fields are cleared.
  codigo->setText(QStringLiteral("99"));
  Tecla(codigo, Qt::Key_Return);
  ASSERT_FALSE(ui_->boxes().empty());
  EXPECT_NE(ui_->boxes().back().text.toStdString().find("Ativo Imobilizado não encontrado"), std::string::npos);
  EXPECT_TRUE(codigo->text().isEmpty());
  EXPECT_TRUE(nome->text().isEmpty());
  pesquisar->click();
  // Zero rows and not two: an empty asset under a ticked filter does not count as no filter.
  EXPECT_EQ(w->cdsPesquisa.RecordCount(), 0) << "a ticked filter without an asset lists none";

  // Choosing an existing asset again shows that the field recovers from the refusal, and gives the
  // unticking below something to clear.
  codigo->setText(QStringLiteral("50"));
  Tecla(codigo, Qt::Key_Return);
  EXPECT_EQ(nome->text().toStdString(), "FORNO");
  marca->setChecked(false);
  EXPECT_TRUE(codigo->text().isEmpty());
  EXPECT_TRUE(nome->text().isEmpty());
  EXPECT_TRUE(codigo->isReadOnly());
  pesquisar->click();
  EXPECT_EQ(w->cdsPesquisa.RecordCount(), 2);
  w->close();
  QApplication::processEvents();
}

}  // namespace
}  // namespace qv::arquivosfiscais
