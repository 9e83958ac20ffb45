// Freight bills on the "db" fixture: saved with their CT-e through the record, numbered and identified
// by the server, a CT-e billed once whichever workstation saves, the CT-e rows gone with their bill,
// and nothing of them seen or touched from another company.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "fiscal/services/doccob/Doccob.h"
#include "fiscal/services/doccob/DoccobArquivo.h"
#include "registers/tests/RegistersTeste.h"
#include "reports/Consulta.h"

namespace qv::doccob {
namespace {

using qv::data::Date;
using qv::data::Time;
using qv::data::Variant;

class DoccobTest : public qv::registers::teste::RegistersDbTest {
 protected:
  void SetUp() override {
    RegistersDbTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    RegistraClassesDoccob();
    remetente_ = Pessoa("REMETENTE DOCCOB");
    destinatario_ = Pessoa("DESTINATARIO DOCCOB");
  }
  void TearDown() override {
    if (dao_) {
      for (auto e : {empresa_, empresa_ + 1}) {
        auto troca = TrocaEmpresa(e);
        const std::string x = std::to_string(e);
        Executa({"DELETE FROM doccob WHERE doc_cd_empresa = " + x, "DELETE FROM financeiro.boleto WHERE bol_cd_empresa = " + x,
                 "DELETE FROM titulo_receber WHERE tre_cd_empresa = " + x});
        // Authorised CT-es go by the owner's road.
        qvtest::ownerSqlSemGuarda(*qvtest::serverEnv(), "DELETE FROM cte WHERE cte_cd_empresa = " + x);
      }
      Executa({"DELETE FROM empresa WHERE emp_cd_empresa = " + std::to_string(empresa_ + 1)});
    }
    RegistersDbTest::TearDown();
  }

  std::int64_t Pessoa(const std::string& nome) {
    Executa({"INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_rede, pes_fl_tipopessoa) VALUES ('" + nome +
             "', " + std::to_string(empresa_) + ", " + std::to_string(rede_) + ", 'J')"});
    return std::stoll(Valor("SELECT max(pes_cd_pessoa) FROM pessoa WHERE pes_cd_empresa = " + std::to_string(empresa_)));
  }

  // A bill of the test's sender and recipient billing the CT-e codes given; answers its key.
  std::int64_t Salva(const std::vector<std::int64_t>& ctes, const std::string& identificacao = {}) {
    TDoccob d;
    d.SetCampo("DESCRICAO", "FRETES DE MARCO");
    d.SetCampo("DATAEMISSAO", Variant(Date(2026, 3, 5)));
    d.SetCampo("HORAEMISSAO", Variant(Time(14, 7)));
    d.SetCampo("CODREMETENTE", Variant(remetente_));
    d.SetCampo("CODDESTINATARIO", Variant(destinatario_));
    d.SetCampo("IDENTIFICACAO", identificacao);
    d.SetCampo("QUANTTOTALCTE", Variant(static_cast<double>(ctes.size())));
    d.SetCampo("VALORTOTALCTE", Variant(100.0 * static_cast<double>(ctes.size())));
    for (std::int64_t c : ctes) {
      auto item = std::make_shared<TDoccobCte>();
      item->SetCampo("CODCTE", Variant(c));
      d.AddItem(item);
    }
    d.Insere();
    return d.GetCampo("CODIGO").TryInt64().value_or(0);
  }
  std::string DoBanco(std::int64_t chave, const char* coluna) {
    return Valor(std::string("SELECT ") + coluna + " FROM doccob WHERE doc_cd_doccob = " + std::to_string(chave));
  }

  std::int64_t remetente_ = 0, destinatario_ = 0;
};

TEST_F(DoccobTest, SavedWithItsCTeReadBackEditedAndDeletedWithThem) {
  const int a = static_cast<int>(empresa_) * 10 + 1, b = a + 1, c = a + 2;
  const auto k = Salva({a, b});
  ASSERT_GT(k, 0);
  EXPECT_EQ(DoBanco(k, "doc_cd_usuario").empty(), false);
  EXPECT_EQ(DoBanco(k, "doc_cd_codigo_externo"), "1");

  TDoccob lido;
  ASSERT_TRUE(lido.Read(std::to_string(k)));
  ASSERT_EQ(lido.ListaDoccobItens().size(), 2u);
  EXPECT_EQ(lido.ItensOldDoccob().size(), 2u);
  EXPECT_EQ(lido.GetCampo("NOMEREMETENTE").AsString(), "REMETENTE DOCCOB");

  // Edited: the second CT-e taken off, a third put on.
  auto novo = std::make_shared<TDoccobCte>();
  novo->SetCampo("CODCTE", Variant(c));
  std::vector<std::shared_ptr<qv::core::TClasseBase>> manter;
  for (const auto& i : lido.ListaDoccobItens())
    if (i->GetCampo("CODCTE").TryInt64().value_or(0) == a) manter.push_back(i);
  lido.LimpaItens();
  for (auto& i : manter) lido.AddItem(i);
  lido.AddItem(novo);
  lido.Atualiza();
  EXPECT_EQ(Valor("SELECT string_agg(dct_cd_cte::text, ',' ORDER BY dct_cd_cte) FROM doccob_cte WHERE dct_cd_doccob = " +
                  std::to_string(k)),
            std::to_string(a) + "," + std::to_string(c));

  // Deleted: its CT-e rows go with it, so the CT-e may be billed again.
  TDoccob apagar;
  ASSERT_TRUE(apagar.Read(std::to_string(k)));
  EXPECT_TRUE(apagar.Apagar());
  EXPECT_EQ(Conta("doccob_cte WHERE dct_cd_doccob = " + std::to_string(k)), 0);
  EXPECT_GT(Salva({a}), 0);
}

TEST_F(DoccobTest, ACTeIsBilledOnceEvenWhenTwoWorkstationsSaveAtOnce) {
  const int a = static_cast<int>(empresa_) * 10 + 5;
  // Both workstations picked the CT-e before either saved; the server keeps the first.
  EXPECT_GT(Salva({a}), 0);
  EXPECT_ANY_THROW(Salva({a, a + 1}));
  EXPECT_EQ(Conta("doccob WHERE doc_cd_empresa = " + std::to_string(empresa_)), 1);
  EXPECT_EQ(Conta("doccob_cte WHERE dct_cd_cte = " + std::to_string(a + 1)), 0);
}

// The identification rule of the bills: "COB", day, month, hours and minutes, then a digit 0-8 not yet
// used by the company in that minute; the next minute once all nine are taken.
TEST_F(DoccobTest, IdentificationsOfOneMinuteAreDistinctAndNeverEndIn9) {
  std::vector<std::string> ids;
  for (int i = 0; i < 10; ++i) ids.push_back(DoBanco(Salva({}), "doc_ds_identificacao"));
  for (int d = 0; d < 9; ++d) EXPECT_EQ(ids[static_cast<std::size_t>(d)], "COB05031407" + std::to_string(d));
  EXPECT_EQ(ids[9], "COB050314080");
  for (const auto& id : ids) EXPECT_EQ(id.size(), 12u);
  // An identification the user typed is kept.
  EXPECT_EQ(DoBanco(Salva({}, "MINHA"), "doc_ds_identificacao"), "MINHA");
}

TEST_F(DoccobTest, AnotherCompanyNumbersItsOwnAndSeesNothingOfThese) {
  const int a = static_cast<int>(empresa_) * 10 + 7;
  const auto k = Salva({a});
  Executa({"INSERT INTO empresa (emp_cd_empresa, emp_ds_fantasia, emp_ds_razao, emp_ds_cnpj, emp_cd_rede) VALUES (" +
           std::to_string(empresa_ + 1) + ", 'OUTRA', 'OUTRA', '11222333000181', " + std::to_string(rede_) +
           ") ON CONFLICT DO NOTHING"});
  auto troca = TrocaEmpresa(empresa_ + 1);
  for (const char* t : {"doccob", "doccob_cte", "pesquisadoccob"}) EXPECT_EQ(Conta(t), 0) << t;
  Aceito("DELETE FROM doccob_cte WHERE dct_cd_doccob = " + std::to_string(k));
  Aceito("DELETE FROM doccob WHERE doc_cd_doccob = " + std::to_string(k));
  EXPECT_EQ(DoBanco(Salva({a + 1}), "doc_cd_codigo_externo"), "1");
  troca.reset();
  // The other company's deletes reached nothing.
  EXPECT_EQ(Conta("doccob_cte WHERE dct_cd_doccob = " + std::to_string(k)), 1);
  {
    qv::reports::TConsulta q;
    EXPECT_EQ(q.GetCteUsadosDoccob(), " ( " + std::to_string(a) + " )");
    qv::data::DataSet ds;
    q.SetFiltroView("CODEXTERNO", qv::core::ftInteger, qv::core::tcIgual,
                    Variant(std::stoll(DoBanco(k, "doc_cd_codigo_externo"))));
    ASSERT_TRUE(q.pesquisaDoccob(ds));
    ASSERT_EQ(ds.RecordCount(), 1);
    EXPECT_EQ(ds.FieldByName("CODIGO").AsInteger(), k);
  }
  EXPECT_EQ(Conta("pesquisadoccob WHERE codigo = " + std::to_string(k) + " AND nomeremetente = 'REMETENTE DOCCOB'"), 1);
}

TEST_F(DoccobTest, TheFileOfABillReadsItsCTeTitlesAndSlipsFromTheDatabase) {
  const std::string e = std::to_string(empresa_);
  auto cte = [&](int numero, double valor, double icms) {
    Executa({"INSERT INTO cte (cte_cd_empresa, cte_cd_mod, cte_cd_serie, cte_cd_nct, cte_dt_dhemi, cte_vl_vtprest, "
             "cte_vl_vicms, cte_fl_status) VALUES (" + e + ", 57, 1, " + std::to_string(numero) +
             ", '2026-03-01 10:00', " + std::to_string(valor) + ", " + std::to_string(icms) + ", 'A')"});
    return std::stoll(Valor("SELECT max(cte_cd_cte) FROM cte WHERE cte_cd_empresa = " + e));
  };
  auto titulo = [&](std::int64_t cte, const char* numero, double valor) {
    Executa({"INSERT INTO titulo_receber (tre_cd_empresa, tre_ds_numero_titulo, tre_dt_titulo_receber, "
             "tre_dt_vencimento, tre_vl_titulo_receber, tre_fl_tipodocumento, tre_cd_documentogerador, tre_fl_status) "
             "VALUES (" + e + ", '" + numero + "', '2026-03-05', '2026-04-04', " + std::to_string(valor) + ", 'C', " +
             std::to_string(cte) + ", 'A')"});
    return Valor("SELECT max(tre_cd_titulo_receber) FROM titulo_receber WHERE tre_cd_empresa = " + e);
  };
  const auto a = cte(1234, 300, 36), b = cte(1235, 150, 18);
  const auto t1 = titulo(a, "000.001234-01", 150);
  titulo(a, "000.001234-02", 150);
  titulo(b, "000.001235-01", 150);
  // The first title's slip: an agency written with a dash, a one-digit account check digit.
  Executa({"INSERT INTO financeiro.boleto (bol_cd_empresa, bol_cd_seu_numero, bol_ds_banco, bol_ds_agencia, "
           "bol_ds_digito_agencia, bol_ds_conta, bol_ds_digito_conta, bol_vl_mora_juros) VALUES (" + e + ", " + t1 +
           ", 'BANCO DO BRASIL', '12-3', '', '45678', '5', 0.41)"});
  const auto k = Salva({a, b});

  const auto dados = CarregaDadosDoccob(k);
  const auto pasta = std::filesystem::path(::testing::TempDir()) / ("doccob-" + e);
  std::filesystem::create_directories(pasta);
  const auto arquivo = GravaArquivoDoccob(dados, pasta);
  EXPECT_EQ(arquivo.filename().string(), "DOCCOB_NUMERO_" + DoBanco(k, "doc_cd_codigo_externo") + ".TXT");
  std::ifstream f(arquivo, std::ios::binary);
  std::vector<std::string> l;
  for (std::string linha; std::getline(f, linha);) l.push_back(linha.substr(0, linha.size() - 1));
  // 3.0A layout: header, group, carrier, three documents each with its CT-e, total with count 0003.
  ASSERT_EQ(l.size(), 10u);
  EXPECT_EQ(l[9].substr(0, 7), "3550003");
  EXPECT_EQ(l[3].substr(149, 4), "0000");       // agency 150-153
  EXPECT_EQ(l[3].substr(164, 2), "05");         // account digit 165-166
  EXPECT_EQ(l[3].substr(76, 15), "000000000000041");  // interest per day 77-91
  EXPECT_EQ(l[4].substr(18, 12), "000000001234");
  EXPECT_EQ(l[4].substr(45), std::string(125, ' '));
  EXPECT_EQ(l[8].substr(18, 12), "000000001235");
  // No slip: agency and account zero, the due date as the discount limit (92-99).
  EXPECT_EQ(l[5].substr(149, 4), "0000");
  EXPECT_EQ(l[5].substr(154, 10), "0000000000");
  EXPECT_EQ(l[5].substr(91, 8), "04042026");
  EXPECT_EQ(l[0].substr(83, 12), DoBanco(k, "doc_ds_identificacao"));
}

TEST_F(DoccobTest, ABillWithoutCTeIsRefusedBeforeItsTitlesAreAskedFor) {
  const auto k = Salva({});
  try {
    CarregaDadosDoccob(k);
    FAIL();
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(e.Mensagem(), "Doccob sem CTe(s) relacionado(s).");
  }
}

}  // namespace
}  // namespace qv::doccob
