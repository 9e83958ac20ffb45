/*
 * Puts persons, clients, card administrators and titles into the database for receivables tests,
 * drives their receipt and reads back what was stored. Persons and clients go in by plain INSERT;
 * titles and administrators go through SetCampo and Insere of their own classes. The helpers that
 * make a row return its code, which a test hands to the next one: an account and a person first,
 * then the title or card that names them. Rows are tied to empresa_, the company of the base
 * fixture, and TearDown deletes by it.
 */
#pragma once
// The receivables' fixture on the "db" fixture: the money set-up plus persons, administrators,
// titles and receipts as the receivables window leaves them, and readers of what was posted.

#include <string>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "finance/Lancamento.h"
#include "finance/receber/Cartao.h"
#include "finance/receber/PessoaCredito.h"
#include "finance/receber/TituloReceber.h"
#include "finance/tests/FinanceiroTeste.h"

namespace qv::finance::teste {

class ReceberDbTest : public FinanceiroDbTest {
 protected:
  void TearDown() override {
    if (dao_) {
      // A failed delete is swallowed so that the base TearDown below still runs.
      try {
        // Client rows are found through their pessoa, so this must run while the persons are still
        // in the table, before the base TearDown.
        Executa({"DELETE FROM administradora WHERE adm_cd_empresa = " + E(),
                 "DELETE FROM empresa_configuracao WHERE emc_cd_empresa = " + E(),
                 "DELETE FROM titulo_receber_renegociado WHERE trr_cd_empresa = " + E(),
                 "DELETE FROM cliente WHERE cli_cd_pessoa IN (SELECT pes_cd_pessoa FROM pessoa WHERE pes_cd_empresa = " +
                     E() + ")"});
      } catch (...) {
      }
    }
    FinanceiroDbTest::TearDown();
  }

  // A client of this company's network with its monthly fee and annuity terms.
  std::int64_t NovoCliente(const std::string& nome, std::int64_t codigoExterno, int diaMensalidade,
                           const char* mensalidade, int mesAnuidade, int diaAnuidade, const char* anuidade) {
    // The company's code doubles as its network code (pes_cd_rede), here and in NovaPessoa.
    Executa({"INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_rede, pes_cd_codigo_externo, pes_fl_cliente) "
             "VALUES (" + qv::core::SqlTexto(nome) + ", " + E() + ", " + E() + ", " + std::to_string(codigoExterno) +
             ", 'S')"});
    // The INSERT gives no code back, so the highest of the company is taken as the new one; that
    // holds as long as codes ascend and nothing else adds persons to this company meanwhile.
    const auto pessoa = std::stoll(Valor("SELECT max(pes_cd_pessoa) FROM pessoa WHERE pes_cd_empresa = " + E()));
    // A day or month of 0 switches the charge off: diaMensalidade 0 writes 'N' for the monthly
    // fee, and mesAnuidade 0 does so for the annuity. The two amounts go in unquoted, so they must
    // be SQL numbers such as "80" or "80.50".
    Executa({"INSERT INTO cliente (cli_cd_pessoa, cli_fl_geramensalidade, cli_cd_diamesmensalidade, "
             "cli_vl_valormensalidade, cli_fl_geraanuidade, cli_cd_mes_vencimento_anuidade, cli_cd_dia_mes_anuidade, "
             "cli_vl_valor_anuidade) VALUES (" + std::to_string(pessoa) + ", " +
             (diaMensalidade ? "'S'" : "'N'") + ", " + std::to_string(diaMensalidade) + ", " + mensalidade + ", " +
             (mesAnuidade ? "'S'" : "'N'") + ", " + std::to_string(mesAnuidade) + ", " + std::to_string(diaAnuidade) +
             ", " + anuidade + ")"});
    return pessoa;
  }

  std::string E() const { return std::to_string(empresa_); }

  // The first column of every row, one line each.
  std::string Linhas(const std::string& sql) {
    qv::data::DataSet ds;
    dao_->SQLOpenExecute(sql, ds, "Teste");
    std::string s;
    // The separator depends on the text so far, so empty values at the start leave no line of
    // their own.
    for (ds.First(); !ds.Eof(); ds.Next()) s += (s.empty() ? "" : "\n") + ds.Fields(0).AsString();
    return s;
  }

  // "C 100.00 N description" per movement of the company, in the order they were written.
  std::string Movimentos(const std::string& condicao = "true") {
    // A NULL in one of the joined columns makes the whole line NULL. The condition is appended
    // after AND as it stands, so one containing OR needs its own parentheses.
    return Linhas("SELECT com_fl_tipo || ' ' || to_char(com_vl_conta_movimento, 'FM999990.00') || ' ' || "
                  "com_fl_estornado || ' ' || com_ds_conta_movimento FROM conta_movimento WHERE com_cd_empresa = " +
                  E() + " AND " + condicao + " ORDER BY com_cd_conta_movimento");
  }

  // A person without the client flag or a cliente row, unlike NovoCliente. The external code is
  // 1234 for each, so only the returned code tells two of them apart.
  std::int64_t NovaPessoa(const std::string& nome) {
    Executa({"INSERT INTO pessoa (pes_ds_nome, pes_cd_empresa, pes_cd_rede, pes_cd_codigo_externo) VALUES (" +
             qv::core::SqlTexto(nome) + ", " + E() + ", " + E() + ", 1234)"});
    return std::stoll(Valor("SELECT max(pes_cd_pessoa) FROM pessoa WHERE pes_cd_empresa = " + E()));
  }

  std::string Credito(std::int64_t pessoa) {
    // Read from the table, not from an object, with two decimals: 5 gives "5.00". The mask has
    // five whole digits, so 100000 would come back as # signs.
    return Valor("SELECT to_char(pes_vl_credito_uso, 'FM99990.00') FROM pessoa WHERE pes_cd_pessoa = " +
                 std::to_string(pessoa));
  }

  std::int64_t NovaAdministradora(std::int64_t conta, int dias) {
    TAdministradora a;
    a.SetCampo("DESCRICAO", "VISA CREDITO");
    a.SetCampo("CONTA", conta);
    // Each administrator gets a new person of its own as supplier.
    a.SetCampo("CODFORNECEDOR", NovaPessoa("ADQUIRENTE"));
    a.SetCampo("TIPOCARTAO", "C");
    a.SetCampo("ATIVO", "S");
    a.SetCampo("DIASPAGAMENTO", dias);
    a.Insere();
    // CODIGO is read after Insere, once the row has its code.
    return a.GetCampo("CODIGO").AsInt64();
  }

  // Fills the card but does not save it; the caller calls Insere, and can change a field before
  // that.
  static void PreencheCartao(TCartao& c, std::int64_t adm, const char* valor, int parcelas) {
    c.SetCampo("CODADMINISTRADORA", adm);
    c.SetCampo("DATAMOVIMENTO", qv::data::Date(2025, 1, 10));
    c.SetCampo("BOMPARA", qv::data::Date(2025, 1, 10));
    c.SetCampo("QUANTIDADEPARCELA", parcelas);
    c.SetCampo("PARCELA", 1);
    c.SetCampo("AUTORIZACAO", "998877");
    c.SetCampo("NUMERODOCUMENTO", "PED1");
    // The parse result is dereferenced unchecked, so the text must be a valid amount.
    c.SetCampo("VALOR", *qv::data::Currency::Parse(valor));
  }

  static void PreencheCredito(TPessoaCredito& c, std::int64_t pessoa, const char* valor, int origem,
                              std::int64_t conta) {
    c.SetCampo("CODPESSOA", pessoa);
    c.SetCampo("NOMEPESSOA", "MARIA");
    c.SetCampo("VALOR", *qv::data::Currency::Parse(valor));
    c.SetCampo("TIPODOCORIGEM", origem);
    c.SetCampo("CODDOCORIGEM", 0);
    c.SetCampo("DATADOCORIGEM", qv::data::Date(2025, 3, 10));
    c.SetCampo("DATAHORAMOVIMENTO", qv::data::DateTime(qv::data::Date(2025, 3, 10), qv::data::Time(9, 0)));
    c.SetCampo("MAQUINA", 1);
    c.SetCampo("USUARIO", 1);
    c.SetCampo("TIPOOPERACAO", 1);
    c.SetCampo("EXCLUIDO", "N");
    // Only the account varies between tests; chart entry and cost centre stay at 1, as in
    // NovoTitulo. These three are members set directly, not through SetCampo.
    c.vCodContaCreditoPessoalManual = conta;
    c.vCodPlanoContaCreditoPessoalManual = 1;
    c.vCodCentroCustoCreditoPessoalManual = 1;
  }

  std::int64_t NovoTitulo(std::int64_t pessoa, const char* valor, const char* numero = "77-1/2") {
    TTituloReceber t;
    t.SetCampo("CODCLIENTE", pessoa);
    t.SetCampo("VALOR", *qv::data::Currency::Parse(valor));
    t.SetCampo("NUMEROTITULO", numero);
    t.SetCampo("DESCRICAO", "VENDA");
    // The title starts open and falls due on 31 March, so the receipt Recebe dates 10 March is
    // never an overdue one.
    t.SetCampo("STATUS", "A");
    t.SetCampo("DATATITULO", qv::data::Date(2025, 3, 1));
    t.SetCampo("VENCIMENTO", qv::data::Date(2025, 3, 31));
    t.SetCampo("CODCENTROCUSTO", 1);
    t.SetCampo("CODPLANOCONTA", 1);
    t.Insere();
    return t.GetCampo("CODIGO").AsInt64();
  }

  // The receipt as the receivables window saves it.
  static void Recebe(TTituloReceber& t, std::int64_t conta, const char* dinheiro, const char* credito,
                     const char* pix) {
    t.SetCampo("STATUS", "R");
    t.SetCampo("RECEBIMENTO", qv::data::Date(2025, 3, 10));
    // The received value is the title's full VALOR, whatever the three amounts add up to, so t
    // must already hold its value when it comes here.
    t.SetCampo("VALORRECEBIDO", t.GetCampo("VALOR"));
    t.SetCampo("VALORDINHEIRO", *qv::data::Currency::Parse(dinheiro));
    t.SetCampo("CREDITOUSOGERADO", *qv::data::Currency::Parse(credito));
    t.SetCampo("VALORPIX", *qv::data::Currency::Parse(pix));
    t.SetCampo("CODCONTARECEB", conta);
    t.Atualiza();
  }

  // A card or wallet receivable read and saved as received, as their windows do.
  static void RecebeRecebivel(qv::core::TClasseBase& r, std::int64_t codigo, const char* valor, qv::data::Date data) {
    // A failed ASSERT returns from this helper only; the calling test goes on with an unread
    // object.
    ASSERT_TRUE(r.Read(std::to_string(codigo)));
    r.SetCampo("STATUS", "R");
    r.SetCampo("VALRECEBIDO", *qv::data::Currency::Parse(valor));
    r.SetCampo("DATAREMESSA", data);
    r.Atualiza();
  }

  void ConfiguraCarteira(std::int64_t conta) {
    qv::app::TEmpresaConfiguracao cfg;
    // The section is read, changed, turned into JSON and then saved, in that order; building the
    // JSON before Setconta would leave the new account out of it.
    cfg.Ler(empresa_, qv::app::tpDocPicPay);
    cfg.PicPay().Setconta(conta);
    cfg.MontaJsonSecao("PICPAY");
    cfg.Salva();
  }
};

}  // namespace qv::finance::teste
