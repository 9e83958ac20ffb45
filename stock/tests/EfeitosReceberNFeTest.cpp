// An NF-e's receivables against the real server, together with its stock: the save that
// authorises it makes one title per duplicate (when the user says so), the save that cancels it
// writes the open ones off, and neither happens twice or in part.
#include "finance/receber/EfeitosReceberNFe.h"

#include <optional>
#include <tuple>

#include "core/data/GatewaySQL.h"
#include "fiscal/nfe/registro/EfeitosNFe.h"
#include "fiscal/nfe/registro/NFe.h"
#include "platform/data/DateTime.h"
#include "platform/ui/FakeUiService.h"
#include "stock/EfeitosEstoqueNFe.h"
#include "stock/tests/EstoqueTeste.h"

namespace qv::finance::teste {
namespace {

using qv::data::Date;

class EfeitosReceberNFeTest : public qv::estoque::teste::EstoqueDbTest {
 protected:
  void SetUp() override {
    EstoqueDbTest::SetUp();
    if (!dao_) return;
    qv::estoque::RegistraEfeitosEstoqueNFe();
    RegistraEfeitosReceberNFe();
    cliente_ = std::stoll(Owner("INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_rede, pes_cd_codigo_externo) "
                                "VALUES ('CLIENTE NFE', " + std::to_string(empresa_) + ", " +
                                std::to_string(empresa_) + ", 77) RETURNING pes_cd_pessoa"));
    produto_ = NovoProduto("P");
  }

  // An outbound NF-e number 1234 of 4 units of the product with `duplicatas` (number, due date, value).
  void Prepara(qv::nfe::TNFe& nfe, std::int64_t codigo,
               std::vector<std::tuple<std::string, std::optional<Date>, std::string>> duplicatas) {
    nfe.SetCampo("CODIGO", codigo);
    nfe.SetCampo("NUMERONFE", 1234);
    nfe.SetCampo("TIPOOPERACAO", 1);
    nfe.SetCampo("FINALIDADENOTA", 1);
    nfe.SetCampo("CODCFOP", 5);
    nfe.SetCampo("CODDESTINATARIO", cliente_);
    nfe.SetCampo("DATAHORAEMISSAO", qv::data::DateTime(Date(2026, 12, 2), qv::data::Time(9, 0, 0)));
    for (const char* f : {"NFEVIAPEDIDO", "NFEVIAORDEMSERVICO", "NFEVIAPRODUTOPERDA", "NFEVIACONSIGNACAO",
                          "NFEVIAPRODUTODEVOLUCAO", "NFEVIAPRODUTOTRANSFNOTAENTRADA"})
      nfe.SetCampo(f, "N");
    auto item = std::make_shared<qv::core::TClasseBase>("TNFeItem");
    item->SetCampo("CODPRODUTO", produto_);
    item->SetCampo("QUANTIDADE", 4.0);
    item->SetCampo("ALTERAESTOQUE", "S");
    item->SetCampo("LOCALESTOQUE", principal_);
    nfe.ListItem.push_back(item);
    for (const auto& [numero, vencimento, valor] : duplicatas) {
      auto d = std::make_shared<qv::core::TClasseBase>("TNFeDuplicata");
      d->SetCampo("NUMERODUPLICATA", numero);
      if (vencimento) d->SetCampo("DATAVENCIMENTO", *vencimento);
      d->SetCampo("VALORDUPLICATA", *qv::data::Currency::Parse(valor));
      nfe.DuplicatasNFe.push_back(d);
    }
  }

  // The save that takes the status from `antes` to `agora`, in one batch as the record's save does.
  void Salva(qv::nfe::TNFe& nfe, const char* antes, const char* agora) {
    nfe.CampoByName("STATUS")->SetValorOld(antes);
    nfe.SetCampo("STATUS", agora);
    auto& gw = qv::core::GatewaySQL();
    gw.AbreTransacaoWeb();
    try {
      nfe.DepoisDeAtualizar();
    } catch (...) {
      gw.RollbackWeb();
      throw;
    }
    gw.ComiteWeb("TNFe");
  }

  std::string Titulos(std::int64_t nfe) {
    qv::data::DataSet ds;
    dao_->SQLOpenExecute(
        "SELECT tre_ds_numero_titulo || ' ' || to_char(tre_dt_vencimento, 'DD/MM/YYYY') || ' ' || "
        "to_char(tre_vl_titulo_receber, 'FM99990.00') || ' ' || tre_fl_status || ' ' || tre_cd_parcela || '/' || "
        "tre_cd_num_parcelas || ' ' || tre_cd_cliente || ' ' || to_char(tre_dt_titulo_receber, 'DD/MM/YYYY') || "
        "' ' || tre_ds_titulo_receber || ' ' || coalesce(tre_ds_motivobaixa, '-') FROM titulo_receber "
        "WHERE tre_fl_tipodocumento = '4' AND tre_cd_documentogerador = " + std::to_string(nfe) +
            " AND tre_cd_empresa = " + std::to_string(empresa_) + " ORDER BY tre_cd_parcela",
        ds, "Teste");
    std::string r;
    for (ds.First(); !ds.Eof(); ds.Next()) r += ds.Fields(0).AsString() + "\n";
    return r;
  }

  std::int64_t cliente_ = 0;
  std::int64_t produto_ = 0;
};

TEST_F(EfeitosReceberNFeTest, AuthorisingMakesOneTitlePerDuplicateOnceAndCancellingWritesThemOff) {
  qv::ui::ScopedFakeUi ui;
  qv::nfe::TNFe nfe;
  Prepara(nfe, 7001, {{"001", Date(2027, 1, 2), "100.00"}, {"002", Date(2027, 2, 2), "100.00"},
                      {"003", Date(2027, 3, 2), "100.01"}});
  ui->showWait(QStringLiteral("Enviando NF-e, aguarde..."), false);
  ui->answer(true);
  Salva(nfe, "G", "A");
  ASSERT_EQ(ui->boxes().size(), 1u);
  EXPECT_EQ(ui->boxes()[0].text.toStdString(), kPerguntaTitulosNFe);
  // The question is asked with the wait screen down, which comes back afterwards.
  EXPECT_EQ(ui->waitLog().join("|").toStdString(),
            "show:Enviando NF-e, aguarde...|close|show:Enviando NF-e, aguarde...");
  const std::string c = std::to_string(cliente_);
  const std::string abertos = "NFE1234-001 02/01/2027 100.00 A 1/3 " + c + " 02/12/2026 REFERENTE A NFE: 1234 -\n" +
                              "NFE1234-002 02/02/2027 100.00 A 2/3 " + c + " 02/12/2026 REFERENTE A NFE: 1234 -\n" +
                              "NFE1234-003 02/03/2027 100.01 A 3/3 " + c + " 02/12/2026 REFERENTE A NFE: 1234 -\n";
  EXPECT_EQ(Titulos(7001), abertos);
  EXPECT_EQ(Movimentos(produto_), "-4");

  // Saved again while authorised: nothing. A transition into "A" of a note that has its titles
  // already (the receivables alone here) makes no second set and asks nothing.
  Salva(nfe, "A", "A");
  qv::nfe::RemoveEfeitosNFe("estoque");
  ui->answer(true);
  Salva(nfe, "E", "A");
  qv::estoque::RegistraEfeitosEstoqueNFe();
  EXPECT_EQ(Titulos(7001), abertos);
  EXPECT_EQ(ui->boxes().size(), 1u);
  EXPECT_EQ(Movimentos(produto_), "-4");

  // One title was received meanwhile: the cancellation writes off the others and warns about it.
  Owner("UPDATE titulo_receber SET tre_fl_status = 'R' WHERE tre_ds_numero_titulo = 'NFE1234-002' AND "
        "tre_cd_empresa = " + std::to_string(empresa_));
  Salva(nfe, "A", "C");
  EXPECT_EQ(Titulos(7001),
            "NFE1234-001 02/01/2027 100.00 B 1/3 " + c + " 02/12/2026 REFERENTE A NFE: 1234 Cancelamento de NFe\n" +
                "NFE1234-002 02/02/2027 100.00 R 2/3 " + c + " 02/12/2026 REFERENTE A NFE: 1234 -\n" +
                "NFE1234-003 02/03/2027 100.01 B 3/3 " + c + " 02/12/2026 REFERENTE A NFE: 1234 Cancelamento de NFe\n");
  EXPECT_NE(mensagens_.find("NFE1234-002 já foi(ram) recebido(s)"), std::string::npos) << mensagens_;
  EXPECT_EQ(Movimentos(produto_), "-4 4");
  EXPECT_EQ(Fiscal(produto_), 0);
}

TEST_F(EfeitosReceberNFeTest, NoTitlesOnNoOrFromAnotherDocumentAndAFailedTitleLeavesNothingOfTheSave) {
  qv::ui::ScopedFakeUi ui;
  {  // The user says No (the default): stock moves, no titles.
    qv::nfe::TNFe nfe;
    Prepara(nfe, 7002, {{"001", Date(2027, 1, 2), "50.00"}});
    Salva(nfe, "G", "A");
    EXPECT_EQ(ui->boxes().size(), 1u);
    EXPECT_EQ(Titulos(7002), "");
    EXPECT_EQ(Movimentos(produto_), "-4");
  }
  {  // Issued from a sales order: its receivables are the order's, nothing is asked.
    qv::nfe::TNFe nfe;
    Prepara(nfe, 7003, {{"001", Date(2027, 1, 2), "50.00"}});
    nfe.SetCampo("NFEVIAPEDIDO", "S");
    ui->answer(true);
    Salva(nfe, "G", "A");
    EXPECT_EQ(ui->boxes().size(), 1u);
    EXPECT_EQ(Titulos(7003), "");
    ui->clear();
  }
  {  // The third title cannot be written (no due date): neither titles nor stock of that save remain.
    qv::nfe::TNFe nfe;
    Prepara(nfe, 7004, {{"001", Date(2027, 1, 2), "50.00"}, {"002", Date(2027, 2, 2), "50.00"},
                        {"003", std::nullopt, "50.00"}});
    ui->answer(true);
    EXPECT_ANY_THROW(Salva(nfe, "G", "A"));
    EXPECT_EQ(Titulos(7004), "");
    EXPECT_EQ(Movimentos(produto_), "-4 -4");
  }
}

}  // namespace
}  // namespace qv::finance::teste
