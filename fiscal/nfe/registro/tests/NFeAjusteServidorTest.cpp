// Notes built from other documents against the local application server: adjusting NF-e of a
// stored note and of consumer receipts (numbering of a first series, totals, references), the
// receipts an authorised NF-e already gathers, and the inbound-invoice items a return still may take.
#include "fiscal/nfe/registro/NFe.h"

#include "core/net/DAOConexao.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "fiscal/nfe/registro/tests/NFeFixture.h"
#include "platform/data/DataSet.h"
#include "platform/os/Versao.h"
#include "reports/Consulta.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

using namespace qv::core;
using namespace qvnfetest;
using qv::nfe::TNFe;

namespace {

// Each test works under a company number from NovaEmpresa, and the queries filter on that number
// or on notes saved under it, so rows left by earlier runs do not disturb the results. dao_ is a
// borrowed pointer into con_, and sessao_ is built on con_'s server, so con_ has to outlive both.
class NFeAjusteServidorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QV_REQUIRE_SERVER_INTO(env_);
    con_ = std::make_unique<qvnettest::ConexaoTeste>(*env_, "qv_nfe_db");
    dao_ = con_->dao.get();
    TDAOConexao::SetInstancia(dao_);
    empresa_ = qvnettest::NovaEmpresa(600000);
    sessao_ = std::make_unique<qvnettest::SessaoEmpresa>(con_->sessao->servidor_, empresa_);
    qv::datamodel::RegistraMapeamento();
    qv::reports::TConsulta::SetFonteAmbiente([](qv::reports::TAmbienteDocumento) { return 2; });
  }
  // The session goes while con_ still exists, and the global instance is cleared before con_ frees
  // the object it points to.
  void TearDown() override {
    qv::reports::TConsulta::SetFonteAmbiente({});
    sessao_.reset();
    TDAOConexao::SetInstancia(nullptr);
    con_.reset();
  }

  // Gives the first column of the first row as text. No row and a NULL both come back as an empty
  // string, and since || yields NULL when one operand is NULL, a single missing column empties the
  // whole joined string that the tests compare.
  std::string Valor(const std::string& sql) {
    qv::data::DataSet ds;
    dao_->SQLOpenExecute(sql, ds, "Teste");
    return ds.IsEmpty() || ds.Fields(0).IsNull() ? std::string() : ds.Fields(0).AsString();
  }
  // Fixture rows are written as the database owner.
  std::string Executa(const std::string& sql) {
    const auto r = qvtest::ownerSql(*env_, sql);
    return r.empty() || r[0].empty() ? std::string() : r[0][0];
  }
  std::string E() const { return std::to_string(empresa_); }
  // Returns the generated key as text. The company number doubles as the network, and nome is
  // quoted as it stands, so it must not contain an apostrophe.
  std::string Produto(const char* nome, int codigo) {
    return Executa("INSERT INTO produto (pro_ds_nome, pro_cd_codigo_externo, pro_vl_preco, pro_vl_custo, pro_cd_rede, "
                 "pro_fl_ativo, pro_cd_tipo, pro_fl_producaoautomatica, pro_cd_cfopsaida, pro_cd_unidademedidasaida, "
                 "pro_cd_origemcstsaida, pro_cd_cstsaida, pro_cd_csosn, pro_vl_aliquotaicms, pro_cd_cstpissaida, "
                 "pro_cd_cstcofinssaida, pro_vl_percentreducaobc, pro_fl_perredbczerada) VALUES ('" +
                 std::string(nome) + "', " + std::to_string(codigo) + ", 10, 4, " + E() +
                 ", 'S', 0, 'N', 243, 1, 1, 1, 1, 18, 1, 1, 0, 'N') RETURNING pro_cd_produto");
  }
  // A stored note of this company, left in `status`.
  std::string Nota(int finalidade, int destino, const char* status, const std::string& chave, int cfop = 243) {
    TNFe nfe;
    Cabecalho(nfe);
    nfe.SetCampo("FINALIDADENOTA", Variant(finalidade));
    nfe.SetCampo("INDICACAODESTINO", Variant(destino));
    nfe.SetCampo("CODCFOP", Variant(cfop));
    Itens(nfe, 2);
    for (auto& i : nfe.ListItem) i->SetCampo("CODCFOP", Variant(cfop));
    nfe.Insere();
    const std::string k = nfe.GetCampo("CODIGO").AsString();
    // Insere has already filled CODIGO. The key and the status are then written straight to the
    // table, so the record's own handling of a status change does not run for these notes.
    Executa("UPDATE nfe SET nfe_ds_chaveacesso = '" + chave + "', nfe_fl_status = '" + status +
            "' WHERE nfe_cd_nfe = " + k);
    return k;
  }
  // Takes the highest note key of the company as the newest one, so it must be called before
  // another note is inserted. With no note at all max() is NULL and the result is empty.
  std::string UltimaNota() { return Valor("SELECT max(nfe_cd_nfe) FROM nfe WHERE nfe_cd_empresa = " + E()); }

  const qvtest::ServerEnv* env_ = nullptr;
  std::unique_ptr<qvnettest::ConexaoTeste> con_;
  std::unique_ptr<qvnettest::SessaoEmpresa> sessao_;
  TDAOConexao* dao_ = nullptr;
  std::int64_t empresa_ = 0;
};

TEST_F(NFeAjusteServidorTest, AdjustingNoteOfAStoredNoteAndOfAReturn) {
  // 5.403 inverted is 1.403 (key 47); the adjustment of a return takes the fixed 1.102 (key 2).
  struct Caso {
    int finalidade;
    const char* cfop;  // header and items of the adjusting note
  } casos[] = {{1, "47"}, {4, "2"}};
  int n = 0;
  for (const Caso& c : casos) {
    const std::string chave = std::string(43, '3') + std::to_string(++n);
    const std::string origem = Nota(c.finalidade, 1, "A", chave, 302);
    TNFe ajuste;
    ASSERT_TRUE(ajuste.NFeAjuste(origem));
    const std::string k = UltimaNota();
    ASSERT_NE(k, origem);
    // For the first case the string reads "0 47 3 G 1 true": operation type 0 although the origin
    // was saved with 1, purpose 3 whatever the origin's purpose, status G, series 1, and a number
    // that only has to be above the origin's.
    EXPECT_EQ(Valor("SELECT nfe_cd_tipooperacaonf || ' ' || nfe_cd_cfop || ' ' || nfe_cd_finalidadenf || ' ' || "
                    "nfe_fl_status || ' ' || nfe_cd_serie || ' ' || (nfe_cd_numeronfe > (SELECT nfe_cd_numeronfe "
                    "FROM nfe WHERE nfe_cd_nfe = " + origem + ")) FROM nfe WHERE nfe_cd_nfe = " + k),
              std::string("0 ") + c.cfop + " 3 G 1 true")
        << c.finalidade;
    // DISTINCT folds equal CFOPs, so "47 2" shows both that there are two items and that neither
    // kept the origin's 302; a leftover would turn up in a comma list.
    EXPECT_EQ(Valor("SELECT string_agg(DISTINCT nit_cd_cfop::text, ',') || ' ' || count(*) FROM nfe_item "
                    "WHERE nit_cd_nfe = " + k),
              std::string(c.cfop) + " 2");
    EXPECT_EQ(Valor("SELECT nrf_ds_chave || ' ' || nrf_cd_tipodocumento || ' ' || nrf_cd_documento FROM "
                    "nfe_nfereferenciada WHERE nrf_cd_nfe = " + k),
              chave + " 1 " + origem);
    EXPECT_EQ(Valor("SELECT string_agg(nfp_ds_tipopagamento || '=' || nfp_vl_valor::numeric(9,2), ',') FROM "
                    "nfe_forma_pagamento WHERE nfp_cd_nfe = " + k),
              "90=0.00");
  }
}

TEST_F(NFeAjusteServidorTest, AdjustingNoteOverTwoReceiptsAndTheReceiptsItGathers) {
  const std::string caneta = Produto("CANETA", 11), caderno = Produto("CADERNO", 12);
  // The receipts' keys are set by hand, so they are derived from the company number: company
  // 600123 gives 6001231 and 6001232. The items reuse the same two numbers in their own table.
  const std::int64_t base = empresa_ * 10;
  const std::string a = std::to_string(base + 1), b = std::to_string(base + 2);
  for (const auto& [k, numero] : {std::pair{a, 1}, std::pair{b, 2}})
    Executa("INSERT INTO nfce (nfc_cd_nfce, nfc_cd_empresa, nfc_cd_ambiente, nfc_fl_status, nfc_cd_serie, "
            "nfc_cd_numero, nfc_dh_emissao, nfc_cd_destinatario, nfc_vl_totalnota, nfc_ds_chaveacesso) VALUES (" +
            k + ", " + E() + ", 1, 'G', 1, " + std::to_string(numero) + ", now(), 0, 10, '" +
            std::string(43, '6') + std::to_string(numero) + "')");
  Executa("INSERT INTO nfce_item (nci_cd_nfce_item, nci_cd_nfce, nci_cd_produto, nci_cd_cfop, nci_cd_unidade, "
          "nci_cd_cst, nci_cd_cstorigem, nci_cd_cstpis, nci_cd_cstcofins, nci_qt_quantidade, nci_vl_unitario, "
          "nci_vl_total, nci_vl_desconto, nci_cd_indicadortotal) VALUES (" +
          std::to_string(base + 1) + ", " + a + ", " + caneta + ", 243, 1, 1, 1, 1, 1, 1, 10, 10, 1, 1), (" +
          std::to_string(base + 2) + ", " + b + ", " + caderno + ", 243, 1, 1, 1, 1, 1, 1, 5.555, 5.555, 0, 1)");
  // Authorised once their items are written, as the point of sale sends them.
  Executa("UPDATE nfce SET nfc_fl_status = 'A' WHERE nfc_cd_nfce IN (" + a + ", " + b + ")");
  TListaObjetos cupons;
  // These objects carry person 7, while the stored rows have person 0. The difference shows below
  // which of the two the note's recipient is taken from.
  for (const auto& [k, numero] : {std::pair{a, 1}, std::pair{b, 2}}) {
    auto c = Linha("TNFCe");
    c->SetCampo("CODIGO", Variant(std::stoll(k)));
    c->SetCampo("CODDESTINATARIO", Variant(7));
    c->SetCampo("CHAVEACESSO", Variant(std::string(43, '6') + std::to_string(numero)));
    cupons.push_back(c);
  }

  // No NF-e in any series yet: the first series is asked for, and giving it up stores nothing.
  int perguntas = 0;
  TNFe desistida;
  // An empty optional means the question was declined. The call then returns false, and the count
  // after it confirms that no header stayed behind.
  EXPECT_FALSE(desistida.NFeAjusteNFCe(cupons, [&](int, int numero) {
    ++perguntas;
    EXPECT_EQ(numero, 1);
    return std::optional<std::pair<int, int>>{};
  }));
  EXPECT_EQ(Valor("SELECT count(*) FROM nfe WHERE nfe_cd_empresa = " + E()), "0");

  TNFe ajuste;
  ASSERT_TRUE(ajuste.NFeAjusteNFCe(cupons, [&](int, int) {
    ++perguntas;
    return std::optional<std::pair<int, int>>{{3, 1}};
  }));
  EXPECT_EQ(perguntas, 2);
  const std::string k = UltimaNota();
  // Products add up to 10 + 5.555 = 15.555, shown as 15.56; less the discount of 1 the note is
  // 14.555, shown as 14.56. Series 3 and number 1 are the callback's answer, and recipient 7 comes
  // from the objects in cupons, not from the stored receipts.
  EXPECT_EQ(Valor("SELECT nfe_cd_tipooperacaonf || ' ' || nfe_cd_cfop || ' ' || nfe_cd_finalidadenf || ' ' || "
                  "nfe_cd_serie || '/' || nfe_cd_numeronfe || ' ' || nfe_vl_totalprodutos::numeric(9,2) || ' ' || "
                  "nfe_vl_totalnota::numeric(9,2) || ' ' || nfe_cd_destinatario FROM nfe WHERE nfe_cd_nfe = " + k),
            "0 2 3 3/1 15.56 14.56 7");
  EXPECT_EQ(Valor("SELECT nfe_ds_versaoquorvane || ' ' || nfe_ds_versaoproc FROM nfe WHERE nfe_cd_nfe = " + k),
            qv::os::Versao::Programa() + " " + qv::os::Versao::Programa())
      << "the note says which program made it";
  // Item totals are net of the discount, 10 - 1 = 9.00, unlike the products total above, which is
  // gross.
  EXPECT_EQ(Valor("SELECT string_agg(nit_vl_total::numeric(9,2)::text, ',' ORDER BY nit_cd_controleitem) FROM "
                  "nfe_item WHERE nit_cd_nfe = " + k),
            "9.00,5.56");
  EXPECT_EQ(Valor("SELECT string_agg(nrf_cd_tipodocumento || ':' || nrf_cd_documento, ',' ORDER BY nrf_cd_documento) "
                  "FROM nfe_nfereferenciada WHERE nrf_cd_nfe = " + k),
            "3:" + a + ",3:" + b);

  // Only an authorised NF-e keeps its receipts from being offered again, for their own person.
  qv::reports::TConsulta q;
  EXPECT_EQ(q.GetNFeNFCe(0), "");
  Executa("UPDATE nfe SET nfe_fl_status = 'A' WHERE nfe_cd_nfe = " + k);
  // The receipts were stored in environment 1 and the note in 2, so the source now has to answer
  // by document kind. TearDown clears it.
  qv::reports::TConsulta::SetFonteAmbiente([](qv::reports::TAmbienteDocumento d) {
    return d == qv::reports::adNFCe ? 1 : 2;
  });
  EXPECT_EQ(q.GetNFeNFCe(0), " ( " + a + " , " + b + " )");
  // Person 7 finds nothing although the note is made out to 7, because the match is on the person
  // stored with the receipts.
  EXPECT_EQ(q.GetNFeNFCe(7), "");
}

TEST_F(NFeAjusteServidorTest, InboundItemsGroupAndAReturnOffersOnlyWhatRemains) {
  const std::string caneta = Produto("CANETA", 21);
  std::vector<std::string> notas;
  for (int n = 1; n <= 2; ++n) {
    const std::string nota = Executa(
        "INSERT INTO nota_entrada (nen_cd_empresa, nen_cd_numero, nen_cd_serie, nen_cd_fornecedor, nen_dt_entrada, "
        "nen_cd_modelo, nen_cd_subserie, nen_dt_emissao, nen_cd_cfop, nen_cd_situacaofrete, nen_fl_alteraestoque, "
        "nen_cd_usuario, nen_vl_fcpstret) VALUES (" + E() + ", " + std::to_string(900 + n) +
        ", 1, 1, current_date, 55, 0, current_date, 2, 0, 'N', 1, 0) RETURNING nen_cd_nota_entrada");
    // The supplier's IBS/CBS of each line: base 40.00, the CBS at 9 %, which a return gives back.
    Executa("INSERT INTO notaentrada_item (nei_cd_nota_entrada, nei_cd_controleitem, nei_cd_produto, nei_cd_cfop, "
            "nei_cd_unidade, nei_qt_quantidade, nei_qt_entrada, nei_vl_unitario, nei_vl_icms, nei_vl_bcicms, "
            "nei_pc_icms, nei_ds_cst_ibscbs, nei_ds_cclasstrib, nei_vl_bcibscbs, nei_pc_cbs, nei_pc_efetcbs, nei_vl_cbs) "
            "VALUES (" + nota + ", 1, " + caneta + ", 2, 1, 10, 10, 5, 10, 50, 20, '000', '000001', 40, 9, 9, 3.60)");
    notas.push_back(nota);
  }
  // Builds a new query on each call, so filters do not pile up, and ends each grouped row with
  // "|". A single "|" in the result therefore means that the lines of both invoices were merged.
  auto itens = [&] {
    qv::reports::TConsulta q;
    std::vector<Variant> v;
    for (const auto& n : notas) v.push_back(Variant(std::stoll(n)));
    q.SetFiltroViewLista("CODIGONF", ftInteger, tcIn, TFiltro::GeraArrayFiltro(v, ftInteger));
    qv::data::DataSet ds;
    q.pesquisaNotaEntradaItens(ds);
    std::string s;
    for (ds.First(); !ds.Eof(); ds.Next())
      s += ds.FieldByName("QUANTIDADE").AsString() + " " + qv::data::Currency::FromDouble(
                                                                 ds.FieldByName("VALORICMS").AsFloat()).Formata(2) + " " +
           ds.FieldByName("CSTIBSCBS").AsString() + " " + ds.FieldByName("ALIQUOTACBS").AsString() + " " +
           qv::data::Currency::FromDouble(ds.FieldByName("VALORBCIBSCBS").AsFloat()).Formata(2) + "|";
    return s;
  };
  // 10 + 10 units, ICMS 10 + 10 and IBS/CBS base 40 + 40, while the rate of 9 is kept and not
  // summed.
  EXPECT_EQ(itens(), "20 20,00 000 9 80,00|");

  // A standing return of 4 from the first invoice (and a cancelled one that no longer counts).
  for (const char* status : {"G", "C"}) {
    // Nota makes two items, and setting each to 2 pens gives a return of 4. It is linked to the
    // first invoice as document type 2, and the loop's status is set last.
    const std::string d = Nota(4, 1, "G", std::string(44, '4'));
    Executa("UPDATE nfe_item SET nit_cd_produto = " + caneta + ", nit_qt_quantidade = 2 WHERE nit_cd_nfe = " + d);
    Executa("INSERT INTO nfe_nfereferenciada (nrf_cd_nfe, nrf_ds_chave, nrf_cd_tipodocumento, nrf_cd_documento) "
            "VALUES (" + d + ", '" + std::string(44, '5') + "', 2, " + notas[0] + ")");
    Executa("UPDATE nfe SET nfe_fl_status = '" + std::string(status) + "' WHERE nfe_cd_nfe = " + d);
  }
  // Only the G return counts: 20 - 4 = 16 units. The values shrink in the same proportion, ICMS 20
  // x 16/20 = 16.00 and base 80 x 16/20 = 64.00.
  EXPECT_EQ(itens(), "16 16,00 000 9 64,00|");
}

}  // namespace
