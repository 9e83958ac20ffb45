// Freight bills on the "db" fixture: saved with their CT-e through the record, numbered and identified
// by the server, a CT-e billed once whichever workstation saves, the CT-e rows gone with their bill,
// and nothing of them seen or touched from another company.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "fiscal/services/doccob/Doccob.h"
#include "registers/tests/RegistersTeste.h"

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
        Executa({"DELETE FROM doccob WHERE doc_cd_empresa = " + std::to_string(e)});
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
  std::int64_t Salva(const std::vector<int>& ctes, const std::string& identificacao = {}) {
    TDoccob d;
    d.SetCampo("DESCRICAO", "FRETES DE MARCO");
    d.SetCampo("DATAEMISSAO", Variant(Date(2026, 3, 5)));
    d.SetCampo("HORAEMISSAO", Variant(Time(14, 7)));
    d.SetCampo("CODREMETENTE", Variant(remetente_));
    d.SetCampo("CODDESTINATARIO", Variant(destinatario_));
    d.SetCampo("IDENTIFICACAO", identificacao);
    d.SetCampo("QUANTTOTALCTE", Variant(static_cast<double>(ctes.size())));
    d.SetCampo("VALORTOTALCTE", Variant(100.0 * static_cast<double>(ctes.size())));
    for (int c : ctes) {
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
  EXPECT_EQ(Conta("pesquisadoccob WHERE codigo = " + std::to_string(k) + " AND nomeremetente = 'REMETENTE DOCCOB'"), 1);
}

}  // namespace
}  // namespace qv::doccob
