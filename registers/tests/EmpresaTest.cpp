// The company record with its activities and accountants on the local server: the lists read with
// it, a failed detail read that stops the read, the details saved against those loaded, the code
// the program may not draw, and the company's CNAE search scope.
#include "registers/Empresa.h"

#include "core/base/Erros.h"
#include "core/data/RegistroClasses.h"
#include "platform/data/DataSet.h"
#include "registers/tests/RegistersTeste.h"

namespace qv::registers {
namespace {

using qv::core::Variant;

// Reads and saves a company through TEmpresa together with its activity rows, and searches those
// rows through TCnae alone. Cnaes writes two activities for the test's company, and TearDown
// deletes them again. The class registry is shared by the tests, so a class replaced in one of
// them has to be put back before the next.
class EmpresaTest : public teste::RegistersDbTest {
 protected:
  void TearDown() override {
    if (dao_) {
      // A failed delete is swallowed so that the registration and the base TearDown below still
      // run.
      try {
        // The company's rows go before the activity types whose codes they hold.
        Executa({"DELETE FROM cnae WHERE cae_cd_empresa = " + std::to_string(empresa_),
                 "DELETE FROM auxiliares.cnae_tipo WHERE can_cd_cnae IN (" + std::to_string(empresa_) + ", " +
                     std::to_string(empresa_ + 1) + ")"});
      } catch (...) {
      }
    }
    // Undoes the failing class that one test registers under this name; otherwise later company
    // reads would fail as well.
    qv::core::TRegistroClasses::Registra("TContador", [] { return std::make_unique<TClasseBase>("TContador"); });
    RegistersDbTest::TearDown();
  }
  void Cnaes() {
    const std::string e = std::to_string(empresa_);
    // The activity codes derive from the company's number: company 500 would get types 500 and
    // 501, both linked to it.
    Executa({"INSERT INTO auxiliares.cnae_tipo (can_cd_cnae, can_ds_descricao) VALUES (" + e + ", 'COMERCIO'), (" +
                 std::to_string(empresa_ + 1) + ", 'TRANSPORTE')",
             "INSERT INTO cnae (cae_cd_cnaetipo, cae_cd_empresa) VALUES (" + e + ", " + e + "), (" +
                 std::to_string(empresa_ + 1) + ", " + e + ")"});
  }
};

TEST_F(EmpresaTest, TheListsComeWithTheReadAndStayNilWithoutRows) {
  Cnaes();
  TEmpresa e;
  ASSERT_TRUE(e.Read(std::to_string(empresa_)));
  ASSERT_TRUE(e.ListCnae);
  EXPECT_EQ(e.ListCnae->size(), 2u);
  EXPECT_EQ(e.ListCnae->front()->GetCampo("DESCRICAO").AsString().empty(), false);
  EXPECT_FALSE(e.ListContador) << "no accountant: nil, not empty";
  EXPECT_FALSE(e.Read("99999999"));
  EXPECT_FALSE(e.ListCnae) << "a read that finds nothing leaves no list from before";
}

TEST_F(EmpresaTest, AFailedDetailReadStopsTheRead) {
  class ContadorQuebrado : public TClasseBase {
   public:
    ContadorQuebrado() : TClasseBase("TContador") {}
    // Thrown from the hook that runs ahead of the search, so the accountants' read fails while the
    // table itself stays intact.
    void AntesDePesquisar() override { throw qv::core::AppError("sem acesso à tabela de contadores"); }
  };
  Cnaes();
  qv::core::TRegistroClasses::Registra<ContadorQuebrado>("TContador");
  TEmpresa e;
  try {
    e.Read(std::to_string(empresa_));
    ADD_FAILURE() << "the read went through";
  } catch (const qv::core::AppError& erro) {
    EXPECT_EQ(erro.Mensagem(), "Falha ao ler os dados da empresa!");
    EXPECT_NE(erro.Detalhe().find("sem acesso"), std::string::npos);
  }
  // Two activities exist in the database, yet none are kept: a read that stops halfway leaves no
  // partial detail list.
  EXPECT_FALSE(e.ListCnae);
}

TEST_F(EmpresaTest, AnEmptiedGridDeletesTheCompanysActivities) {
  Cnaes();
  TEmpresa e;
  ASSERT_TRUE(e.Read(std::to_string(empresa_)));
  qv::data::DataSet grade;
  TCnae modelo;
  modelo.CriaCamposCDS(grade, true);
  TClasseBase::ListToClientDataSet(*e.ListCnae, grade);
  // The loaded rows are recorded as the old ones while the grid still holds them; after
  // EmptyDataSet there would be nothing to record.
  e.preencheItensOld("TCnae", grade);
  grade.EmptyDataSet();
  e.LimpaItens();
  e.LimpaItensOld();
  e.preencheItens("TCnae", grade);
  // These two names tie the details to their company, the item's CODEMPRESA to the record's
  // CODIGO, and are set before Atualiza saves.
  e.SetpCampoLigacaoMaster("CODIGO");
  e.SetpCampoLigacaoItens("CODEMPRESA");
  e.Atualiza();
  EXPECT_EQ(Conta("cnae WHERE cae_cd_empresa = " + std::to_string(empresa_)), 0);
}

TEST_F(EmpresaTest, ARowWithoutItsActivityIsRefused) {
  qv::data::DataSet grade;
  TCnae modelo;
  modelo.CriaCamposCDS(grade, true);
  // Posting straight after Append leaves a row in which no activity was chosen.
  grade.Append();
  grade.Post();
  TEmpresa e;
  e.SetCampo("CODIGO", Variant(empresa_));
  try {
    e.preencheItens("TCnae", grade);
    ADD_FAILURE();
  } catch (const qv::core::AppError& erro) {
    EXPECT_EQ(erro.Mensagem(), "Erro no preenchimento da Empresa");
    EXPECT_NE(erro.Detalhe().find("Cnae"), std::string::npos);
  }
}

// A company's code is drawn by the server's registering actions alone: the record's own draw (the
// server's key step for the table) is refused, naming the table.
TEST_F(EmpresaTest, GeneratorsAndTheCnaeScope) {
  TEmpresa e;
  try {
    e.RodaGenerator();
    ADD_FAILURE() << "the program drew a company's code";
  } catch (const qv::core::AppError& erro) {
    EXPECT_NE(erro.Mensagem().find("não recebe chaves da tabela empresa"), std::string::npos) << erro.Mensagem();
  }

  Cnaes();
  TCnae logada;
  EXPECT_EQ(logada.BDToList().size(), 2u);
  TCnae outra;
  // The filter names a scope without activities, so 0 is right; falling back to the logged company
  // would give 2.
  outra.SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(teste::NovoEscopo()));
  EXPECT_EQ(outra.BDToList().size(), 0u) << "the caller's company, never the logged one beside it";
}

}  // namespace
}  // namespace qv::registers
