// "Consolidação Bancária" against the real server and the web API's stand-in, which reads real OFX
// statements: rows in every state, links and unlinks stored on the server (one renewal after a
// refused token), a candidate picked, new movements recorded from a line and linked, never twice
// after a failed link, and finishing with linked lines whose values cancel out.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>

#include <fstream>

#include "core/gui/APIJanelas.h"
#include "core/gui/Permissao.h"
#include "core/gui/RegistroJanelas.h"
#include "core/gui/tests/PermiteTudo.h"
#include "core/net/Authorization.h"
#include "finance/CentroCusto.h"
#include "standins/FakeWebApiExtrato.h"
#include "finance/janelas/JanelasFinanceiro.h"
#include "finance/janelas/consolidacao/Form_Consolidacao_Bancaria.h"
#include "finance/janelas/consolidacao/Form_Seleciona_Conta_Movimento.h"
#include "finance/janelas/consolidacao/RecursosConsolidacao.h"
#include "finance/janelas/consolidacao/tests/ConsolidacaoTeste.h"
#include "finance/tests/FotoJanela.h"
#include "standins/Fakes.h"

namespace qv::finance::teste {
namespace {

using qvfakes::MovimentoCandidato;
using qvfakes::RespostaDoExtratoNoServico;

class Form_Consolidacao_BancariaTest : public ConsolidacaoDbTest {
 protected:
  void SetUp() override {
    ConsolidacaoDbTest::SetUp();
    // A skip raised in the base SetUp just returns from it, so this one has to stop by itself.
    if (IsSkipped()) return;
    // The 8 given here comes back as the first part of the keys in api_.links().
    api_.setBankReader([this](const std::string& bytes) { return RespostaDoExtratoNoServico(bytes, 8, candidatos_); });
  }
  void TearDown() override {
    // These rows are removed by the keys kept in `bancos_`, before the base fixture takes down the
    // rest.
    for (const auto& b : bancos_) Insere("DELETE FROM auxiliares.banco WHERE ban_cd_banco = " + b);
    ConsolidacaoDbTest::TearDown();
  }

  // A bank account of the company as statements name it: the bank's number, the account and its digit.
  std::int64_t ContaBancaria(const char* descricao, const char* banco, const char* numero, const char* digito) {
    // Each company number gets four keys of its own: company 123 has 950492 to 950495, so its
    // second bank is 950493. A fifth bank in one test would take the next company's first key. The
    // modulo keeps the keys within 950000 to 989999.
    const std::string chave = std::to_string(950000 + (empresa_ % 10000) * 4 + static_cast<long>(bancos_.size()));
    Insere("INSERT INTO auxiliares.banco (ban_cd_banco, ban_ds_numero, ban_ds_nome) VALUES (" + chave + ", '" + banco +
           "', 'BANCO " + banco + "')");
    bancos_.push_back(chave);
    // The account number goes in unquoted and must be numeric; the digit is quoted, so it can be a
    // letter such as "X".
    Executa({"INSERT INTO conta (con_ds_conta, con_fl_ativo, con_fl_conta_bancaria, con_fl_gera_boleto, con_cd_empresa, "
             "con_cd_banco, con_cd_numero_conta, con_cd_digito_conta) VALUES ('" + std::string(descricao) + "', 'S', 'S', "
             "'N', " + E() + ", " + chave + ", " + numero + ", '" + digito + "')"});
    // The new key is read back by description and company, so a test must not use one description
    // twice.
    return std::stoll(Valor("SELECT con_cd_conta FROM conta WHERE con_ds_conta = '" + std::string(descricao) +
                            "' AND con_cd_empresa = " + E()));
  }
  // Stores a real movement and offers the same one as a candidate, so its position in
  // `candidatos_` follows the order of the calls. The value is given without sign; `tipo` tells
  // credit from debit. The candidates share one date, which leaves their order in the picker to
  // the code.
  void Candidato(std::int64_t conta, const char* tipo, double valor, const char* descricao) {
    const auto id = Movimenta(conta, tipo, std::to_string(valor).c_str(), "I", 0, descricao);
    candidatos_.push_back({id, "18/12/2026", tipo[0] == 'C' ? "Crédito" : "Débito", descricao, valor, conta});
  }
  static std::string Dados(const std::string& nome) {
    // Read as binary, so the statement's own encoding and line ends reach the reader unchanged.
    std::ifstream f(std::string(QV_CONSOLIDACAO_DADOS) + "/" + nome, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  // Rows repeat their buttons' names, so a row's button is looked up from that row and not from
  // the window.
  static QToolButton* Botao(QWidget* w, const char* nome) { return w->findChild<QToolButton*>(QString::fromLatin1(nome)); }
  static QString Texto(TLinhaConsolidacao* w, const char* nome) { return w->Texto(nome); }
  int Movimentos(std::int64_t conta) {
    return std::stoi(Valor("SELECT count(*) FROM conta_movimento WHERE com_cd_conta = " + std::to_string(conta)));
  }

  // Answers the new-movement window as soon as it opens: cost centre and chart entry chosen, then confirmed.
  void ConfirmaNovoMovimento(bool preenche, std::string* conta = nullptr, bool* ficouAberta = nullptr) {
    // Must be called before the click that opens the window: the window is modal and the click
    // does not return until it closes, so the timer fires inside its event loop. The pointers are
    // copied into the lambda, and what they point to must live until then.
    QTimer::singleShot(0, [=, this] {
      auto* w = qobject_cast<TAdicionaContaMovimento*>(QApplication::activeModalWidget());
      if (!w) return ADD_FAILURE() << "the new movement window did not open";
      // Read before anything is filled in, so it tells which account the window chose by itself.
      if (conta) *conta = w->lcbConta->currentText().toStdString();
      // The account's balance as money is written, with its two decimals ("R$ 350" read as a whole).
      if (auto* saldo = w->findChild<QLabel*>(QStringLiteral("lblSaldo")); saldo && saldo->isVisible())
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^Saldo Atual: R\\$ -?[0-9.]+,[0-9]{2}$")).match(saldo->text()).hasMatch())
            << saldo->text().toStdString();
      if (preenche) {
        w->lcbCentroCusto->setCurrentIndex(1);
        w->SetPlanoContas(1, "1.1.01", "RECEITAS");
      }
      Botao(w, "btnConfirmar")->click();
      // Still visible after the click means the confirmation was refused.
      if (ficouAberta) *ficouAberta = w->isVisible();
      // Without this a refused window would stay open and the test would hang in the caller's
      // click.
      if (w->isVisible()) w->reject();
    });
  }

  // Read by the statement reader on each load; the tests also compare ids by position here.
  std::vector<MovimentoCandidato> candidatos_;
  // Keys to delete in TearDown; the size also gives the next key's offset.
  std::vector<std::string> bancos_;
};

// Walks a statement of three lines through the whole window. The first has one candidate and
// starts as Chosen, the second has two and starts as Choose, the third has none and starts as Add.
TEST_F(Form_Consolidacao_BancariaTest, LinesAreLinkedPickedAndRecordedFromTheStatementAndTheServerKeepsTheLinks) {
  EXPECT_TRUE(qv::core::gui::TRegistroJanelas::Registrada("TForm_Consolidacao_Bancaria"));
  const auto itau = ContaBancaria("ITAU", "341", "12345", "6");
  Candidato(itau, "D", 1234.50, "CONTA DE AGUA");
  Candidato(itau, "C", 75, "DEPOSITO B");
  Candidato(itau, "C", 75, "DEPOSITO A");

  auto* j = new TForm_Consolidacao_Bancaria;
  // The unique_ptr below owns the window, so closing it must not delete it as well.
  j->setAttribute(Qt::WA_DeleteOnClose, false);
  std::unique_ptr<TForm_Consolidacao_Bancaria> dono(j);
  j->UsaSessao(sessao_.get());
  j->show();
  j->resize(1024, 640);
  FotoJanela(*j, "Form_Consolidacao_Bancaria_passo1_1024x640.png");
  // Stands in for the file dialog, which would otherwise wait for a user.
  j->EscolheArquivo = [&] { return QString::fromStdString(Arquivo("extrato.ofx", Dados("extrato-sgml-1252.ofx"))); };
  Botao(j, "imgEnviarOfx")->click();
  // The checks below index the rows, so the test stops here if the statement was not read.
  ASSERT_EQ(j->Passo(), 2) << UltimaMensagem();
  ASSERT_EQ(j->QtdLinhas(), 3);
  EXPECT_EQ(j->SituacaoLinha(0), TSituacaoMovimento::Chosen);
  EXPECT_EQ(j->SituacaoLinha(1), TSituacaoMovimento::Choose);
  EXPECT_EQ(j->SituacaoLinha(2), TSituacaoMovimento::Add);
  EXPECT_EQ(Texto(j->Linha(0), "lblValor").toStdString(), "R$ -1.234,50");
  EXPECT_EQ(j->Linha(0)->Cor("lblValor"), QColor(255, 0, 0));
  EXPECT_FALSE(j->Linha(2)->Visivel("lblDescBanco")) << "a line to add a movement to shows no movement";
  EXPECT_EQ(Texto(j->Linha(0), "lblDesc").toStdString(), "PAGTO ÁGUA E ESGOTO");
  // Sums every line, linked or not: -1234.50 + 75 + 25 = -1134.50.
  EXPECT_EQ(j->TextoTotalConciliar().toStdString(), "Total a Conciliar: R$ -1.134,50");
  EXPECT_EQ(j->TextoTotalMarcado().toStdString(), "Total Marcado: R$ 0,00");
  EXPECT_EQ(j->CorTotalMarcado(), QColor(17, 173, 125));
  FotoJanela(*j, "Form_Consolidacao_Bancaria_linhas_1024x640.png");

  // Nothing linked yet: finishing is refused.
  ui_->clear();
  Botao(j, "btnFinalizar")->click();
  EXPECT_EQ(UltimaMensagem(), "A consolidação só pode ser concluída se, pelo menos, um registro estiver selecionado.");
  EXPECT_EQ(j->Passo(), 2);

  // The proposed movement is linked, then unlinked after one renewal of a refused token.
  const auto linha1 = j->Consolidacao()->Lista()[0].ofx.id;
  Botao(j->Linha(0), "imgCheckBox")->click();
  EXPECT_EQ(j->SituacaoLinha(0), TSituacaoMovimento::Linked);
  EXPECT_EQ(api_.links(), (std::map<std::pair<long long, long long>, long long>{{{8, linha1}, candidatos_[0].id}}));
  EXPECT_EQ(j->TextoTotalMarcado().toStdString(), "Total Marcado: R$ -1.234,50");
  EXPECT_EQ(j->CorTotalMarcado(), QColor(255, 0, 0));
  // The next consolidation request is refused once with 401. The client must renew the token and
  // repeat the request by itself; renewals are compared as a difference because earlier ones may
  // already be counted.
  api_.queueConsolidationStatuses({401});
  const int renovacoes = api_.refreshCount();
  Botao(j->Linha(0), "imgCheckBox")->click();
  EXPECT_EQ(api_.refreshCount() - renovacoes, 1);
  EXPECT_EQ(j->SituacaoLinha(0), TSituacaoMovimento::Chosen);
  EXPECT_TRUE(api_.links().empty());

  // Of two candidates, listed by date and code, the second is picked and linked at once.
  QTimer::singleShot(0, [this] {
    // Runs inside the picker's modal loop, opened by the click after this block.
    auto* w = qobject_cast<TSelecionaContaMovimento*>(QApplication::activeModalWidget());
    if (!w) return ADD_FAILURE() << "the picker did not open";
    EXPECT_EQ(w->windowTitle().toStdString(), "Seleção de movimento de conta");
    ASSERT_EQ(w->grade->rowCount(), 2);
    // "DEPOSITO B" was stored before "DEPOSITO A" on the same date, so by code it comes first;
    // sorted by description it would be second. Row 1 is therefore candidatos_[2].
    EXPECT_EQ(w->grade->item(0, 0)->data(Qt::UserRole).toLongLong(), candidatos_[1].id);
    w->grade->selectRow(1);
    w->Seleciona();
  });
  Botao(j->Linha(1), "imgButtom")->click();
  EXPECT_EQ(j->SituacaoLinha(1), TSituacaoMovimento::Linked);
  // The movement and its account by the codes the user knows them by, never their keys.
  EXPECT_EQ(Texto(j->Linha(1), "lblCodCartao").toStdString(),
            "Cod: " + Valor("SELECT com_cd_codigo_externo FROM conta_movimento WHERE com_cd_conta_movimento = " +
                            std::to_string(candidatos_[2].id)));
  EXPECT_EQ(Texto(j->Linha(1), "lblAutorizacaoBanco").toStdString(),
            "Nº Conta: " + Valor("SELECT con_cd_codigo_externo FROM conta WHERE con_cd_conta = " +
                                 std::to_string(candidatos_[2].account)) + " ");
  // The first line was unlinked above, so 75 stands alone.
  EXPECT_EQ(j->TextoTotalMarcado().toStdString(), "Total Marcado: R$ 75,00");

  // A line without candidates records its movement in the statement's account and links it.
  std::string conta;
  // Queued before the click; the count taken next is the one to compare with.
  ConfirmaNovoMovimento(true, &conta);
  const int antes = Movimentos(itau);
  Botao(j->Linha(2), "imgButtom")->click();
  // The helper does not touch the account: the window matched it from the statement's bank and
  // number.
  EXPECT_EQ(conta, "ITAU");
  EXPECT_EQ(Movimentos(itau), antes + 1);
  EXPECT_EQ(j->SituacaoLinha(2), TSituacaoMovimento::Linked);
  // The highest key is the movement just stored. Its description, type and value come from the
  // statement line.
  EXPECT_EQ(Valor("SELECT com_ds_conta_movimento || ' ' || com_fl_tipo || ' ' || to_char(com_vl_conta_movimento, 'FM990.00') FROM "
                  "conta_movimento WHERE com_cd_conta = " + std::to_string(itau) + " ORDER BY com_cd_conta_movimento DESC LIMIT 1"),
            "ESTORNO C 25.00");
  // 75 + 25; the first line is still unlinked, and that does not prevent finishing below.
  EXPECT_EQ(j->TextoTotalMarcado().toStdString(), "Total Marcado: R$ 100,00");
  FotoJanela(*j, "Form_Consolidacao_Bancaria_vinculadas_1024x640.png");
  Botao(j, "btnFinalizar")->click();
  EXPECT_EQ(j->Passo(), 3);
  Botao(j, "imgFinalizacao")->click();
  EXPECT_EQ(j->Passo(), 1);
  // The last step drops the loaded statement and returns to the first page.
  EXPECT_EQ(j->Consolidacao(), nullptr);
  EXPECT_EQ(api_.links().size(), 2u) << "the links stay on the server";
}

// Covers the two ways recording a movement can go wrong: the movement is stored but its link is
// refused, and the line's account does not belong to the company, so nothing is stored.
TEST_F(Form_Consolidacao_BancariaTest, ANewMovementIsStoredOnceEvenWhenItsLinkFailsAndUnknownAccountsAreRefused) {
  const auto bb = ContaBancaria("BB X", "001", "12345", "X");
  auto* j = new TForm_Consolidacao_Bancaria;
  j->setAttribute(Qt::WA_DeleteOnClose, false);
  std::unique_ptr<TForm_Consolidacao_Bancaria> dono(j);
  j->UsaSessao(sessao_.get());
  j->show();
  // Loads the file directly, without the button and the file dialog.
  j->CarregaArquivo(Arquivo("extrato2.ofx", Dados("extrato-xml-211.ofx")));
  ASSERT_EQ(j->QtdLinhas(), 3);

  // "0012345X" is the account 12345 of digit X; the link after the insert fails.
  std::string conta;
  ConfirmaNovoMovimento(true, &conta);
  // Queued after the statement is loaded, so the refusal falls on the link request that follows
  // the insert.
  api_.queueConsolidationStatuses({500});
  ui_->clear();
  Botao(j->Linha(0), "imgButtom")->click();
  EXPECT_EQ(conta, "BB X");
  EXPECT_EQ(Movimentos(bb), 1);
  // rfind from position 0 checks the beginning alone; the text after it may vary.
  EXPECT_EQ(UltimaMensagem().rfind("Erro ao combinar item: ", 0), 0u) << UltimaMensagem();
  // Chosen and not Add: the line now proposes the stored movement, so another attempt links that
  // one and does not open the window for a new one.
  EXPECT_EQ(j->SituacaoLinha(0), TSituacaoMovimento::Chosen);
  // Its check links the stored movement; no second one is made.
  Botao(j->Linha(0), "imgCheckBox")->click();
  EXPECT_EQ(j->SituacaoLinha(0), TSituacaoMovimento::Linked);
  EXPECT_EQ(Movimentos(bb), 1);

  // The third line's account (bank 237, 777-1) is not the company's: nothing can be stored.
  bool ficouAberta = false;
  // Cost centre and chart entry are filled in this time too, which leaves the account as the one
  // thing missing. `conta` is overwritten with an empty text, as the window found no match.
  ConfirmaNovoMovimento(true, &conta, &ficouAberta);
  ui_->clear();
  Botao(j->Linha(2), "imgButtom")->click();
  EXPECT_EQ(conta, "");
  EXPECT_TRUE(ficouAberta);
  EXPECT_EQ(UltimaMensagem(), "Por favor selecione a Conta");
  EXPECT_EQ(j->SituacaoLinha(2), TSituacaoMovimento::Add);
}

// Finishing depends on there being linked lines, not on their total, which is zero here.
TEST_F(Form_Consolidacao_BancariaTest, LinkedCreditsAndDebitsThatCancelOutStillFinish) {
  const auto itau = ContaBancaria("ITAU", "341", "12345", "6");
  Candidato(itau, "C", 50, "ENTRADA");
  Candidato(itau, "D", 50, "SAIDA");
  // A small statement of the same account, its number and digit written together as 12345-6. The
  // amounts +50 and -50 each match one candidate, the credit and the debit, so both lines can be
  // linked by their check.
  const std::string ofx =
      "OFXHEADER:100\r\nDATA:OFXSGML\r\n\r\n<OFX><STMTRS><BANKACCTFROM><BANKID>341<ACCTID>12345-6</BANKACCTFROM>"
      "<BANKTRANLIST><STMTTRN><DTPOSTED>20240301<TRNAMT>50.00<FITID>1<MEMO>ENTRADA</STMTTRN>"
      "<STMTTRN><DTPOSTED>20240301<TRNAMT>-50.00<FITID>2<MEMO>SAIDA</STMTTRN></BANKTRANLIST></STMTRS></OFX>";
  auto* j = new TForm_Consolidacao_Bancaria;
  j->setAttribute(Qt::WA_DeleteOnClose, false);
  std::unique_ptr<TForm_Consolidacao_Bancaria> dono(j);
  j->UsaSessao(sessao_.get());
  j->show();
  j->CarregaArquivo(Arquivo("zero.ofx", ofx));
  ASSERT_EQ(j->QtdLinhas(), 2);
  Botao(j->Linha(0), "imgCheckBox")->click();
  Botao(j->Linha(1), "imgCheckBox")->click();
  // 50 - 50 gives the same text as when nothing is linked, so the total cannot tell the two cases
  // apart.
  EXPECT_EQ(j->TextoTotalMarcado().toStdString(), "Total Marcado: R$ 0,00");
  ui_->clear();
  Botao(j, "btnFinalizar")->click();
  EXPECT_EQ(j->Passo(), 3) << UltimaMensagem();
}

// Needs no server, so it runs outside the fixture. A button's icon size follows its picture, which
// makes the size a way to tell which picture it holds.
TEST(RecursosConsolidacao, PicturesAreFoundByNameWithoutRegardToCaseAndAnUnknownOneLeavesTheButtonAsItWas) {
  QToolButton b;
  TConsolidacaoBancariaResources::ImageResource(QStringLiteral("limpar1"), &b);
  EXPECT_EQ(b.iconSize(), QSize(165, 36));
  TConsolidacaoBancariaResources::ImageResource(QStringLiteral("CHECK1"), &b);
  EXPECT_EQ(b.iconSize(), QSize(49, 49));
  try {
    TConsolidacaoBancariaResources::ImageResource(QStringLiteral("nenhuma"), &b);
    ADD_FAILURE() << "an unknown picture was loaded";
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(e.Mensagem(), "Recurso \"nenhuma\" não encontrado.");
  }
  // Still the size of "CHECK1": the failed load changed nothing.
  EXPECT_EQ(b.iconSize(), QSize(49, 49));
  // Names with the size their picture must have. A missing picture ends the loop with an
  // exception, a wrong size is reported with its name. "selectChecked1" has a capital inside and
  // is still found, as names are compared in lower case.
  const std::pair<const char*, QSize> tamanhos[] = {
      {"arquivo1", {326, 41}}, {"ofx2", {326, 41}},    {"consolida1", {225, 32}}, {"receber2", {225, 32}},
      {"finalizar1", {225, 32}}, {"aplicar2", {165, 36}}, {"adc1", {165, 36}},      {"selecionar2", {165, 36}},
      {"select1", {125, 28}},  {"confirmar2", {125, 28}}, {"unchecked2", {49, 49}}, {"checkadd", {49, 49}},
      {"selectChecked1", {49, 49}}};
  for (const auto& [nome, tamanho] : tamanhos)
    EXPECT_EQ(TConsolidacaoBancariaResources::Imagem(QString::fromLatin1(nome)).size(), tamanho) << nome;
}

}  // namespace
}  // namespace qv::finance::teste
