// The freight bills' window on the "db" fixture, through the window: the invoiced CT-e of the bill's
// sender to its recipient picked by number, the ones of another pair or already billed not found, a
// CT-e twice refused, a bill without CT-e refused, the saved bill's file, and pictures of its pages.
#include "fiscal/services/doccob/janelas/Form_Financeiro_Doccob.h"

#include <QDialog>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QLineEdit>

#include "core/gui/ButtonEdit.h"
#include "core/net/Email.h"
#include "platform/ui/ErrorGuard.h"
#include "registers/tests/JanelasTeste.h"
#include "standins/Fakes.h"

namespace qv::doccob {
namespace {

using qv::data::Variant;

class Form_Financeiro_DoccobTest : public qv::registers::teste::JanelasDbTest {
 protected:
  void SetUp() override {
    JanelasDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    RegistraJanelasDoccob();
    remetente_ = Pessoa("REMETENTE DOCCOB");
    destinatario_ = Pessoa("DESTINATARIO DOCCOB");
    outro_ = Pessoa("OUTRO REMETENTE");
  }
  void TearDown() override {
    if (dao_) {
      const std::string x = std::to_string(empresa_);
      Executa({"DELETE FROM doccob WHERE doc_cd_empresa = " + x, "DELETE FROM titulo_receber WHERE tre_cd_empresa = " + x});
      // Authorised CT-es go by the owner's road.
      qvtest::ownerSqlSemGuarda(*qvtest::serverEnv(), "DELETE FROM cte WHERE cte_cd_empresa = " + x);
    }
    JanelasDbTest::TearDown();
  }

  std::int64_t Pessoa(const std::string& nome) {
    Executa({"INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_rede, pes_fl_tipopessoa, pes_fl_cliente) VALUES ('" +
             nome + "', " + std::to_string(empresa_) + ", " + std::to_string(rede_) + ", 'J', 'S')"});
    return std::stoll(Valor("SELECT max(pes_cd_pessoa) FROM pessoa WHERE pes_cd_empresa = " + std::to_string(empresa_)));
  }
  QString Externo(std::int64_t pessoa) {
    return QString::fromStdString(
        Valor("SELECT pes_cd_codigo_externo FROM pessoa WHERE pes_cd_pessoa = " + std::to_string(pessoa)));
  }
  // An authorised normal CT-e (type 0) with its receivable titles of kind 'C'.
  std::int64_t Cte(int numero, std::int64_t remetente, const char* faturado, int titulos) {
    const std::string e = std::to_string(empresa_);
    Executa({"INSERT INTO cte (cte_cd_empresa, cte_cd_mod, cte_cd_serie, cte_cd_nct, cte_dt_dhemi, cte_vl_vtprest, "
             "cte_vl_vicms, cte_fl_status, cte_cd_tpcte, cte_fl_faturado, cte_cd_rem, cte_cd_dest, cte_ds_chave) VALUES (" +
             e + ", 57, 1, " + std::to_string(numero) + ", '2026-03-01 10:00', 300, 36, 'A', 0, '" + faturado + "', " +
             std::to_string(remetente) + ", " + std::to_string(destinatario_) + ", '3226030000000000000057001" +
             std::to_string(100000000 + numero) + "1')"});
    const auto c = std::stoll(Valor("SELECT max(cte_cd_cte) FROM cte WHERE cte_cd_empresa = " + e));
    for (int t = 1; t <= titulos; ++t)
      Executa({"INSERT INTO titulo_receber (tre_cd_empresa, tre_ds_numero_titulo, tre_dt_titulo_receber, "
               "tre_dt_vencimento, tre_vl_titulo_receber, tre_fl_tipodocumento, tre_cd_documentogerador, tre_fl_status) "
               "VALUES (" + e + ", '000.00" + std::to_string(numero) + "-0" + std::to_string(t) +
               "', '2026-03-05', '2026-04-04', 150, 'C', " + std::to_string(c) + ", 'A')"});
    return c;
  }
  QString Ultima() { return ui_->lastBox() ? ui_->lastBox()->text : QString(); }
  void Parte(TForm_Financeiro_Doccob& j) {
    j.BT_INSERIRClick();
    j.cdsDados.FieldByName("DESCRICAO").SetValue(Variant("FRETES DE MARCO"));
    j.edtRemetente->setText(Externo(remetente_));
    j.PesquisaRemetente(false);
    j.edtDestinatario->setText(Externo(destinatario_));
    j.PesquisaDestinatario(false);
  }
  // Types a CT-e number into a new row; true when a look-up window opened instead.
  bool Digita(TForm_Financeiro_Doccob& j, int numero) {
    j.InserirCte();
    bool abriu = false;
    QuandoDialogo([&](QDialog& d) {
      abriu = true;
      d.reject();
    });
    j.edtNumeroCte->setText(QString::number(numero));
    j.PesquisaCTeFaturado(false);
    return abriu;
  }

  std::int64_t remetente_ = 0, destinatario_ = 0, outro_ = 0;
};

TEST_F(Form_Financeiro_DoccobTest, PicksTheInvoicedCTeOfThePairSavesAndWritesTheFile) {
  const auto a = Cte(1234, remetente_, "S", 2), b = Cte(1235, remetente_, "S", 1);
  Cte(1236, outro_, "S", 1);
  Cte(1237, remetente_, "N", 1);
  auto& j = Abre<TForm_Financeiro_Doccob>();
  Parte(j);
  EXPECT_EQ(j.cdsDados.FieldByName("NOMEREMETENTE").AsString(), "REMETENTE DOCCOB");

  // Saving without CT-e is refused.
  j.btnSalvarClick();
  EXPECT_EQ(Ultima(), QStringLiteral("Doccob sem CTe(s) relacionado(s)."));
  EXPECT_EQ(ui_->lastBox()->kind, qv::ui::MessageKind::Warning);
  EXPECT_TRUE(j.Incluindo);

  EXPECT_FALSE(Digita(j, 1234));
  EXPECT_EQ(j.cdsItens.FieldByName("CODCTE").AsInteger(), a);
  j.SalvarCte();
  EXPECT_FALSE(Digita(j, 1234));
  EXPECT_EQ(Ultima(), QStringLiteral("CT-e já incluso!"));
  EXPECT_EQ(ui_->lastBox()->kind, qv::ui::MessageKind::Warning);
  // Another sender's and a not invoiced CT-e are not found: the look-up window opens.
  EXPECT_TRUE(Digita(j, 1236));
  EXPECT_TRUE(Digita(j, 1237));
  EXPECT_FALSE(Digita(j, 1235));
  j.SalvarCte();
  j.dxBarLargeButton5Click();
  EXPECT_EQ(j.cdsItens.RecordCount(), 2);
  EXPECT_EQ(j.cdsDados.FieldByName("QUANTTOTALCTE").AsInteger(), 2);
  EXPECT_DOUBLE_EQ(j.cdsDados.FieldByName("VALORTOTALCTE").AsFloat(), 600.0);
  Foto(j, "177-doccob-dados");

  j.btnSalvarClick();
  const std::string e = std::to_string(empresa_);
  const std::string k = Valor("SELECT doc_cd_doccob FROM doccob WHERE doc_cd_empresa = " + e);
  ASSERT_FALSE(k.empty()) << Caixas().toStdString();
  EXPECT_EQ(Valor("SELECT string_agg(dct_cd_cte::text, ',' ORDER BY dct_cd_cte) FROM doccob_cte WHERE dct_cd_doccob = " + k),
            std::to_string(a) + "," + std::to_string(b));
  // "COB" + DDMM + HHMM + a digit 0-8.
  const auto id = Valor("SELECT doc_ds_identificacao FROM doccob WHERE doc_cd_doccob = " + k);
  EXPECT_EQ(id.size(), 12u);
  EXPECT_EQ(id.substr(0, 3), "COB");
  EXPECT_NE(id.back(), '9');

  // The file of the saved bill: header, group, carrier, three documents each with its CT-e, and the
  // total with count 0003 (3.0A layout).
  ASSERT_FALSE(j.cdsPesquisa.IsEmpty());
  Foto(j, "177-doccob-pesquisa");
  j.cdsPesquisa.First();
  j.PastaArquivos = (std::filesystem::path(::testing::TempDir()) / ("doccob-janela-" + e)).string();
  std::filesystem::create_directories(j.PastaArquivos);
  const auto arquivo = j.GerarArquivoDoccob();
  EXPECT_EQ(Ultima(), QStringLiteral("Arquivo gerado com sucesso!\r\n") + QString::fromStdString(arquivo));
  EXPECT_EQ(ui_->lastBox()->kind, qv::ui::MessageKind::Information);
  std::ifstream f(arquivo, std::ios::binary);
  std::vector<std::string> l;
  for (std::string linha; std::getline(f, linha);) l.push_back(linha);
  ASSERT_EQ(l.size(), 10u);
  EXPECT_EQ(l[9].substr(0, 7), "3550003");

  // A second bill of the same pair does not find the CT-e the first one bills.
  Parte(j);
  EXPECT_TRUE(Digita(j, 1234));
  EXPECT_TRUE(j.cdsItens.FieldByName("CODCTE").IsNull());
}

TEST_F(Form_Financeiro_DoccobTest, FiltersEditAndDeleteThroughTheList) {
  Cte(2001, remetente_, "S", 1);
  Cte(2002, remetente_, "S", 1);
  auto& j = Abre<TForm_Financeiro_Doccob>();
  Parte(j);
  for (int n : {2001, 2002}) {
    ASSERT_FALSE(Digita(j, n));
    j.SalvarCte();
  }
  j.dxBarLargeButton5Click();
  j.btnSalvarClick();
  const std::string e = std::to_string(empresa_);
  const std::string k = Valor("SELECT doc_cd_doccob FROM doccob WHERE doc_cd_empresa = " + e);
  ASSERT_FALSE(k.empty()) << Caixas().toStdString();

  // The number filter stands alone: ticking it unticks the others and empties their editors.
  j.chkDescricao->setChecked(true);
  j.edtDescricao->setText(QStringLiteral("FRETES"));
  j.chkCodigo->setChecked(true);
  EXPECT_FALSE(j.chkData->isChecked());
  EXPECT_FALSE(j.chkDescricao->isChecked());
  EXPECT_TRUE(j.edtDescricao->text().isEmpty());
  EXPECT_TRUE(j.edtDescricao->isReadOnly());
  j.btnfechapesquisaClick();
  // The list is filtered through the panel's own filters: no quick box over columns the view lacks.
  EXPECT_TRUE(j.chkCodigo->isVisibleTo(&j));
  EXPECT_FALSE(j.FiltroRapido()->isVisibleTo(&j));
  EXPECT_FALSE(j.TextoFiltroRapido()->isVisibleTo(&j));
  Foto(j, "177-doccob-filtros");
  struct Caso {
    const char* codigo;
    const char* aviso;
    int linhas;
  };
  for (const Caso& c : {Caso{"", "Digite o código do doccob!", 0}, Caso{"1", nullptr, 1}, Caso{"2", nullptr, 0}}) {
    j.edtCodigo->setText(QString::fromUtf8(c.codigo));
    const auto antes = ui_->boxes().size();
    qv::ui::guarded([&] { j.Pesquisar(); });
    if (c.aviso) {
      ASSERT_GT(ui_->boxes().size(), antes);
      EXPECT_TRUE(Ultima().contains(QString::fromUtf8(c.aviso))) << Ultima().toStdString();
    } else {
      EXPECT_EQ(j.cdsPesquisa.RecordCount(), c.linhas) << c.codigo;
    }
  }
  j.edtCodigo->setText(QStringLiteral("1"));
  ASSERT_TRUE(j.Pesquisar());

  // Edited: one CT-e taken off; the stored links follow.
  j.BT_EDITARClick();
  ASSERT_EQ(j.cdsItens.RecordCount(), 2) << Caixas().toStdString();
  j.cdsItens.First();
  ui_->answer(true);
  j.ExcluirCte();
  EXPECT_EQ(j.cdsDados.FieldByName("QUANTTOTALCTE").AsInteger(), 1);
  j.btnSalvarClick();
  EXPECT_EQ(Conta("doccob_cte WHERE dct_cd_doccob = " + k), 1) << Caixas().toStdString();
  EXPECT_EQ(Valor("SELECT doc_vl_quantidade_total_cte::int FROM doccob WHERE doc_cd_doccob = " + k), "1");

  // Deleted: its links go with it.
  j.edtCodigo->setText(QStringLiteral("1"));
  ASSERT_TRUE(j.Pesquisar());
  ui_->answer(true);
  j.BT_EXCLUIRClick();
  EXPECT_EQ(Conta("doccob WHERE doc_cd_doccob = " + k), 0);
  EXPECT_EQ(Conta("doccob_cte WHERE dct_cd_doccob = " + k), 0);

  // With no bill listed the file is refused with the engine's requirement for a billing document (no
  // success told), and no file chosen mails nothing.
  ASSERT_TRUE(j.cdsPesquisa.IsEmpty());
  qv::ui::guarded([&] { j.GerarArquivoDoccob(); });
  EXPECT_TRUE(Ultima().contains(QStringLiteral("Docto. de Cobrança"))) << Ultima().toStdString();
  EXPECT_EQ(ui_->lastBox()->kind, qv::ui::MessageKind::Error);
  j.EscolheArquivo = [] { return std::string(); };
  j.EnviarArquivoDoccobPorEmail();
  EXPECT_EQ(Ultima(), QStringLiteral("Arquivo não selecionado!"));
}

// The mail of a written file: the address is asked with the recipient's stored one proposed; a
// cancelled prompt sends nothing, a typed address receives the file under its bill's number.
TEST_F(Form_Financeiro_DoccobTest, MailsTheFileToTheAddressTheUserConfirms) {
  Executa({"UPDATE pessoa SET pes_ds_email = 'fretes@destinatario.test' WHERE pes_cd_pessoa = " +
           std::to_string(destinatario_)});
  Cte(3001, remetente_, "S", 1);
  auto& j = Abre<TForm_Financeiro_Doccob>();
  Parte(j);
  ASSERT_FALSE(Digita(j, 3001));
  j.SalvarCte();
  j.dxBarLargeButton5Click();
  j.btnSalvarClick();
  const std::string e = std::to_string(empresa_);
  const std::string numero = Valor("SELECT doc_cd_codigo_externo FROM doccob WHERE doc_cd_empresa = " + e);
  ASSERT_FALSE(numero.empty()) << Caixas().toStdString();
  ASSERT_FALSE(j.cdsPesquisa.IsEmpty());
  j.cdsPesquisa.First();
  const auto pasta = std::filesystem::path(::testing::TempDir()) / ("doccob-mail-" + e);
  std::filesystem::create_directories(pasta);
  j.PastaArquivos = pasta.string();
  const std::string arquivo = j.GerarArquivoDoccob();
  ASSERT_EQ(std::filesystem::path(arquivo).filename().string(), "DOCCOB_NUMERO_" + numero + ".TXT");

  qvfakes::FakeSmtp smtp((pasta / "caixa").string());
  const int porta = smtp.start();
  qv::core::SetContaEmailEmpresa([porta] {
    qv::core::TContaEmail c;
    c.smtp.host = "127.0.0.1";
    c.smtp.port = porta;
    c.smtp.security = qv::platform::SmtpSettings::Security::None;
    c.remetente = "cobranca@transportadora.test";
    return c;
  });
  j.EscolheArquivo = [arquivo] { return arquivo; };

  // Cancelled at the address: nothing goes, and the user is told it failed.
  j.EnviarArquivoDoccobPorEmail();
  ASSERT_EQ(ui_->inputs().size(), 1u);
  EXPECT_EQ(ui_->inputs()[0].caption, QStringLiteral("Enviar Email"));
  EXPECT_EQ(ui_->inputs()[0].label, QStringLiteral("Email de destino"));
  EXPECT_EQ(ui_->inputs()[0].proposto, QStringLiteral("fretes@destinatario.test"));
  EXPECT_EQ(Ultima(), QStringLiteral("Falha ao enviar email!"));
  EXPECT_EQ(ui_->lastBox()->kind, qv::ui::MessageKind::Error);
  EXPECT_TRUE(smtp.messages().empty());

  // Another address typed over the proposal.
  ui_->answerText(QStringLiteral("cobranca@cliente.test"));
  j.EnviarArquivoDoccobPorEmail();
  EXPECT_EQ(Ultima(), QStringLiteral("Email enviado com sucesso."));
  EXPECT_EQ(ui_->lastBox()->kind, qv::ui::MessageKind::Information);
  ASSERT_EQ(smtp.messages().size(), 1u);
  std::ifstream f(smtp.messages()[0], std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  const std::string eml = s.str();
  // The body travels quoted-printable (RFC 2045): its "ú" is =C3=BA.
  for (const std::string& parte : std::vector<std::string>{"RCPT TO:<cobranca@cliente.test>", "DOCCOB_NUMERO_" + numero + ".TXT",
                                                           "Arquivo Doccob", "Doccob de N=C3=BAmero: " + numero})
    EXPECT_NE(eml.find(parte), std::string::npos) << parte;
  EXPECT_EQ(eml.find("fretes@destinatario.test"), std::string::npos);
  qv::core::SetContaEmailEmpresa({});
}

}  // namespace
}  // namespace qv::doccob
