/*
 * Extends the register fixture with the catalogue rows a product needs, and removes them again
 * after each test. SetUp writes the rows and reads their generated numbers back into string
 * members, which Preenche and TearDown then use. Preenche fills a product in memory, NovoProduto
 * also stores it, and Linhas builds datasets without touching the database rows. The base class
 * must be set up first and torn down last, because its connection, session, company and network
 * carry every statement here.
 */
#pragma once
// The set-up of the product tests on the "db" fixture: stock locations of the logged company and
// of another one, a group, a sector, a price table and a grid; products with every required field;
// datasets of a class's fields.

#include <memory>
#include <string>
#include <vector>

#include "core/data/GatewaySQL.h"
#include "core/data/tests/GatewayGravador.h"
#include "core/data/RegistroClasses.h"
#include "registers/Produto.h"
#include "registers/tests/RegistersTeste.h"

namespace qv::registers::teste {

using namespace qv::core;
using qv::data::DataSet;

using qv::core::teste::GatewayGravador;

class ProdutoDbTest : public RegistersDbTest {
 protected:
  void SetUp() override {
    RegistersDbTest::SetUp();
    // Both hold the same number, as the base draws one value for company and network; they stay
    // apart because the columns they fill differ.
    const std::string e = std::to_string(empresa_), r = std::to_string(rede_);
    // The sister company's place is the fixture's, written as the owner: this session does not reach it.
    localOutra_ = qvtest::ownerSql(*env_, "INSERT INTO local_estoque (loe_ds_descricao, loe_fl_principal, loe_cd_empresa, "
                                          "loe_fl_ativo) VALUES ('OUTRA EMPRESA', 'S', " + std::to_string(empresa_ + 1) +
                                              ", 'S') RETURNING loe_cd_local_estoque")
                      .at(0)
                      .at(0);
    Executa({"INSERT INTO local_estoque (loe_ds_descricao, loe_fl_principal, loe_cd_empresa, loe_fl_ativo) "
             "VALUES ('LOJA', 'S', " + e + ", 'S')",
             "INSERT INTO grupo (gru_ds_grupo, gru_cd_empresa, gru_cd_rede) VALUES ('BEBIDAS', " + e + ", " + r + ")",
             "INSERT INTO setor (set_ds_nome, set_cd_codempresa) VALUES ('COZINHA', " + e + ")",
             "INSERT INTO produto_preco (prp_ds_descricao, prp_cd_empresa, prp_cd_rede) VALUES ('ATACADO', " + e +
                 ", " + r + ")",
             "INSERT INTO grade (gra_ds_grade, gra_cd_rede) VALUES ('TAMANHO', " + r + ")"});
    // Each lookup filters only by company or network: the scope is the test's own and one row per
    // table was just written, so the first value is that row. The sister place is not picked up,
    // as it belongs to company empresa_ + 1.
    local_ = Valor("SELECT loe_cd_local_estoque FROM local_estoque WHERE loe_cd_empresa = " + e);
    grupo_ = Valor("SELECT gru_cd_grupo FROM grupo WHERE gru_cd_rede = " + r);
    setor_ = Valor("SELECT set_cd_setor FROM setor WHERE set_cd_codempresa = " + e);
    tabela_ = Valor("SELECT prp_cd_produto_preco FROM produto_preco WHERE prp_cd_empresa = " + e);
    grade_ = Valor("SELECT gra_cd_gra FROM grade WHERE gra_cd_rede = " + r);
    // Needs a batch of its own after the lookups, since the item refers to the number the grid was
    // given.
    Executa({"INSERT INTO grade_item (gri_ds_descricao, gri_ds_sigla, gri_cd_grade) VALUES ('PEQUENO', 'P', " +
             grade_ + ")"});
    gradeItem_ = Valor("SELECT gri_cd_gri FROM grade_item WHERE gri_cd_grade = " + grade_);
  }

  void TearDown() override {
    if (dao_) {
      const std::string e = std::to_string(empresa_), r = std::to_string(rede_);
      try {
        // Rows naming a stock place or the grid item go before the place and the item themselves.
        // Executa reports a failed batch as a test failure and returns, so the later steps still
        // run.
        Executa({"DELETE FROM estoque_grade WHERE esg_cd_local_estoque IN (" + local_ + ", " + localOutra_ + ")",
                 "DELETE FROM produto_grade_item WHERE pgt_cd_grade_item = " + gradeItem_,
                 "DELETE FROM estoque WHERE est_cd_local_estoque IN (" + local_ + ", " + localOutra_ + ")",
                 "DELETE FROM estoque_reserva WHERE esr_cd_local_estoque IN (" + local_ + ", " + localOutra_ + ")",
                 "DELETE FROM local_estoque WHERE loe_cd_empresa = " + e,
                 "DELETE FROM grade_item WHERE gri_cd_grade = " + grade_, "DELETE FROM grade WHERE gra_cd_rede = " + r,
                 "DELETE FROM produto_preco WHERE prp_cd_empresa = " + e,
                 "DELETE FROM ncm_mva WHERE ncv_cd_rede = " + r, "DELETE FROM grupo WHERE gru_cd_rede = " + r});
        // The delete by company above does not match the sister place, so it goes here by its
        // number, as the owner, with its stock first.
        qvtest::ownerSql(*env_, "DELETE FROM estoque WHERE est_cd_local_estoque = " + localOutra_ +
                                    "; DELETE FROM local_estoque WHERE loe_cd_local_estoque = " + localOutra_);
        // Each entry is a table and its product column, completed by the loop: the second becomes
        // "DELETE FROM produto_fcp WHERE prf_cd_produto IN (SELECT ...)". The subselect finds the
        // products by network, so they must still exist here.
        for (const char* t : {"produto_precopromocional WHERE prp_cd_produto", "produto_fcp WHERE prf_cd_produto",
                              "complementos WHERE com_cd_produto", "produto_insumo WHERE pin_cd_produto_composto",
                              "produto_setor WHERE prs_cd_produto", "produto_tabela_nutricional WHERE ptn_cd_produto",
                              "produto_venda_online WHERE pvo_cd_produto", "produto_imagem WHERE pri_cd_produto",
                              "produto_grade WHERE pgr_cd_produto", "grupo_complemento WHERE gco_cd_produto"})
          Executa({"DELETE FROM " + std::string(t) + " IN (SELECT pro_cd_produto FROM produto WHERE pro_cd_rede = " +
                   r + ")"});
        // Products go last, once nothing more has to be looked up through them.
        Executa({"DELETE FROM produto_alteracao_preco WHERE pap_cd_produto IN (SELECT pro_cd_produto FROM produto "
                 "WHERE pro_cd_rede = " + r + ")",
                 "DELETE FROM subgrupo WHERE sub_cd_empresa = " + e, "DELETE FROM produto WHERE pro_cd_rede = " + r});
      } catch (...) {
      }
    }
    // Also deletes the sector SetUp wrote, by company number, before dropping the connection.
    RegistersDbTest::TearDown();
  }

  // A product with every required field; `grade` S gives it a grid of variants.
  void Preenche(TProduto& p, const std::string& nome, const char* grade = "N", double preco = 10.0) {
    // Nothing is stored here, so a test can change or blank a field before Insere. CODGRUPO takes
    // the group read in SetUp.
    const std::pair<const char*, Variant> v[] = {
        {"DESCRICAO", Variant(nome)},        {"PRECO", Variant(preco)},       {"CUSTO", Variant(4.0)},
        {"ATIVO", Variant("S")},             {"CODUNIDADEENTRADA", Variant(1)}, {"CODUNIDADESAIDA", Variant(1)},
        {"CODGRUPO", Variant(grupo_)},       {"FATOR", Variant(1.0)},         {"CODCFOPENTRADA", Variant(1)},
        {"CODCFOPSAIDA", Variant(242)},      {"CODORIGEMCSTENTRADA", Variant(1)}, {"CODORIGEMCSTSAIDA", Variant(1)},
        {"CODCSTENTRADA", Variant(1)},       {"ALIQUOTAICMS", Variant(18.0)}, {"CODNCM", Variant(ncm_)},
        {"FATORMULTDIV", Variant("M")},      {"PERCENTUALREDBC", Variant(0.0)}, {"TIPO", Variant(1)},
        {"GERAPRODUCAOAUTOMATICA", Variant("N")}, {"GRADE", Variant(grade)}};
    for (const auto& [k, x] : v) p.SetCampo(k, x);
  }

  // Stores a product at the default price of 10 and returns its CODIGO, or 0 when that holds no
  // integer after the insert.
  std::int64_t NovoProduto(const std::string& nome, const char* grade = "N") {
    TProduto p;
    Preenche(p, nome, grade);
    p.Insere();
    return p.GetCampo("CODIGO").TryInt64().value_or(0);
  }

  // A dataset of the class's fields holding the given rows.
  static std::unique_ptr<DataSet> Linhas(const char* classe,
                                         std::initializer_list<std::initializer_list<std::pair<const char*, Variant>>> rows) {
    auto ds = std::make_unique<DataSet>();
    TRegistroClasses::CriaOuGenerica(classe)->CriaCamposCDS(*ds, true);
    // Opened only if creating the fields left it closed; with no rows given, the result is an
    // open, empty dataset.
    if (!ds->Active()) ds->CreateDataSet();
    for (const auto& row : rows) {
      ds->Append();
      for (const auto& [k, x] : row) ds->FieldByName(k).SetValue(x);
      ds->Post();
    }
    return ds;
  }

  // Kept as text because they are spliced straight into SQL; Valor leaves one empty when its query
  // finds no row.
  std::string local_, localOutra_, grupo_, setor_, tabela_, grade_, gradeItem_;
  int ncm_ = 1;
};

}  // namespace qv::registers::teste
