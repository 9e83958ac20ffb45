// The slip records on the server: what the slip queries find, for the logged company only.
#include "finance/boletos/Boleto.h"
#include "finance/tests/FinanceiroTeste.h"
#include "platform/http/HttpClient.h"

namespace qv::finance::boletos {
namespace {

using qv::data::Currency;
using qv::data::Date;

// Rows of another company are written and deleted through Insere, while Executa and Valor act for
// the session's company: after a change of sessao_->empresa they no longer reach the first
// company's rows. Tests about company separation depend on choosing the right one.
class BoletoServidorTest : public qv::finance::teste::FinanceiroDbTest {
 protected:
  void SetUp() override {
    FinanceiroDbTest::SetUp();
    RegistraClassesBoletos();
  }
  void TearDown() override {
    if (dao_) {
      const std::string e = std::to_string(empresa_);
      // A failing delete is swallowed so that the base TearDown still runs. The deletes after the
      // failing one are skipped in that case.
      try {
        // Conflicts go first because they are found through their return file. With the return
        // files already deleted, the subquery would match nothing and the conflicts would be left
        // behind.
        Executa({"DELETE FROM financeiro.retorno_conflito WHERE rtc_cd_retorno IN (SELECT ret_cd_retorno_cobranca "
                 "FROM financeiro.retorno_cobranca WHERE ret_cd_empresa = " + e + ")",
                 "DELETE FROM financeiro.retorno_cobranca WHERE ret_cd_empresa = " + e,
                 "DELETE FROM financeiro.boleto WHERE bol_cd_empresa = " + e});
        Insere("DELETE FROM financeiro.boleto_configuracao WHERE cbl_cd_empresa = " + e);
      } catch (...) {
      }
    }
    FinanceiroDbTest::TearDown();
  }
  std::int64_t Cliente(const char* nome, const char* email) {
    return std::stoll(Insere("INSERT INTO pessoa (pes_ds_nome, pes_ds_email, pes_cd_empresa, pes_cd_rede, "
                             "pes_fl_tipopessoa) VALUES ('" + std::string(nome) + "', '" + email + "', " +
                             std::to_string(empresa_) + ", " + std::to_string(empresa_) + ", 'F') RETURNING pes_cd_pessoa"));
  }
  // The title has a company, a client and status 'A' but no value or due date. That is enough here
  // because Boleto fills in the slip's own amounts and dates.
  std::int64_t Titulo(std::int64_t cliente) {
    return std::stoll(Insere("INSERT INTO titulo_receber (tre_cd_empresa, tre_cd_cliente, tre_fl_status) VALUES (" +
                             std::to_string(empresa_) + ", " + std::to_string(cliente) +
                             ", 'A') RETURNING tre_cd_titulo_receber"));
  }
  // A slip of the fixture's Bradesco account 1234 / 12345-6 through the class.
  std::int64_t Boleto(std::int64_t titulo, const char* nosso, const char* remessa, const char* status,
                      const char* conta = "12345") {
    TBoleto b;
    // SEUNUMERO is what ties the slip to its title; NUMERODOCUMENTO carries the same code as text.
    // INCLUSOEMREMESSA follows from `remessa`: "7" gives "S" and an empty text gives "N", so the
    // two fields agree.
    const std::pair<const char*, qv::core::Variant> campos[] = {
        {"BANCO", "BRADESCO"}, {"COMPENSACAO", "237"}, {"CONTA", conta}, {"DIGITOCONTA", "6"},
        {"AGENCIA", "1234"}, {"DIGITOAGENCIA", "0"}, {"VENCIMENTO", Date(2025, 3, 10)},
        {"DATADOCUMENTO", Date(2025, 3, 1)}, {"NUMERODOCUMENTO", std::to_string(titulo)}, {"ESPECIEDOC", "DM"},
        {"ACEITE", "1"}, {"DATAPROCESSAMENTO", Date(2025, 3, 1)}, {"CARTEIRA", "09"}, {"NOSSONUMERO", nosso},
        {"SEUNUMERO", titulo}, {"VALORDOCUMENTO", *Currency::Parse("102.50")}, {"NOMESACADO", "ANA"},
        {"CNPJCPF", "11144477735"}, {"LOGRADOURO", "RUA A"}, {"NUMERO", "1"}, {"BAIRRO", "CENTRO"},
        {"CIDADE", "VITORIA"}, {"UF", "ES"}, {"CEP", "29000000"}, {"VALORABATIMENTO", Currency()},
        {"LOCALPAGAMENTO", "PAGAVEL EM QUALQUER BANCO"}, {"OCORRENCIAORIGINAL", 0}, {"STATUS", status},
        {"REMESSA", remessa}, {"INCLUSOEMREMESSA", *remessa ? "S" : "N"}, {"CODEMPRESA", empresa_}};
    for (const auto& [campo, valor] : campos) b.SetCampo(campo, valor);
    EXPECT_TRUE(Grava(b, "TBoleto")) << mensagens_;
    // The new slip's code is read back as the company's highest, which holds as long as codes grow
    // and nothing else inserts slips for this company meanwhile.
    return std::stoll(Valor("SELECT max(bol_cd_boleto) FROM financeiro.boleto WHERE bol_cd_empresa = " +
                            std::to_string(empresa_)));
  }
  // The object inserted in one web transaction, and whether the server took it (it may refuse by throwing).
  bool Grava(qv::core::TClasseBase& objeto, const char* classe) {
    // The transaction must be open before Insere, and the server's answer comes from ComiteWeb. A
    // false from it and an exception thrown by it both end as false; an exception from Insere
    // itself passes through to the test.
    dao_->AbreTransacaoWeb();
    objeto.Insere();
    try {
      return dao_->ComiteWeb(classe);
    } catch (const std::exception&) {
      return false;
    }
  }
  // Builds the code list with the program's own filter builder, because the slip queries throw on
  // a list written any other way, such as "(1) OR true".
  std::string Lista(std::initializer_list<std::int64_t> codigos) {
    std::vector<qv::core::Variant> v(codigos.begin(), codigos.end());
    return qv::core::TFiltro::GeraArrayFiltro(v, qv::core::ftInteger).Texto();
  }
  std::string ProximaRemessa() {
    TBoleto b;
    // An account without slips gives an empty maximum, which counts as 0, so its first remittance
    // is 1.
    const auto m = b.GetMaxNumeroRemessa("237", "1234", "0", "12345", "6");
    return std::to_string((m.empty() ? 0 : std::stoll(m)) + 1);
  }
};

TEST_F(BoletoServidorTest, NextRemittanceNumberIsTheHighestOfTheAccountsSlipsPlusOne) {
  const auto t = Titulo(Cliente("ANA", "ana@exemplo.com.br"));
  EXPECT_EQ(ProximaRemessa(), "1");
  // The three slips share one nosso número, so the remittance number is the value that differs
  // among them.
  for (const char* r : {"1", "2", "3"}) Boleto(t, "00000042", r, "A");
  EXPECT_EQ(ProximaRemessa(), "4");
  Executa({"UPDATE financeiro.boleto SET bol_ds_remassa = '9' WHERE bol_cd_empresa = " + std::to_string(empresa_)});
  EXPECT_EQ(ProximaRemessa(), "10");
  // With remittances 9 and 10 stored as text, a text comparison would put "9" on top and give 10
  // again. The expected 11 shows that they are compared as numbers.
  Boleto(t, "00000043", "10", "A");
  EXPECT_EQ(ProximaRemessa(), "11");
  // Another account of the company and another company's slips of the same account do not count.
  Boleto(t, "00000044", "50", "A", "99999");
  const std::string outra = std::to_string(qv::finance::teste::NovaEmpresa());
  Insere("INSERT INTO financeiro.boleto (bol_cd_empresa, bol_ds_compensacao_banco, bol_ds_agencia, "
         "bol_ds_digito_agencia, bol_ds_conta, bol_ds_digito_conta, bol_ds_remassa, bol_ds_nosso_numero, "
         "bol_cd_seu_numero, bol_fl_situacao) VALUES (" + outra + ", '237', '1234', '0', '12345', '6', '70', "
         "'00000099', " + std::to_string(t) + ", 'A')");
  // Had the other account's 50 counted, the result would be 51, and with the other company's 70 it
  // would be 71.
  EXPECT_EQ(ProximaRemessa(), "11");
  TBoleto b;
  // The highest of 42 and 43 comes back without its leading zeros. 44 belongs to account 99999 and
  // 99 to the other company. An account with no slips gives an empty text, not "0".
  EXPECT_EQ(b.GetMaxNossoNumero("237", "1234", "0", "12345", "6"), "43");
  EXPECT_EQ(b.GetMaxNossoNumero("237", "1234", "0", "00000", "6"), "");
  // Counting by title does not look at the account: three slips numbered 42, one 43 and the 44 of
  // account 99999 make 5. The other company's slip names the same title and still stays out.
  EXPECT_EQ(TBoleto::GetNumBoletoPorTituloInStatus(Lista({t}), "", ""), 5);
  // TearDown deletes by empresa_, so the other company's slip has to go here.
  Insere("DELETE FROM financeiro.boleto WHERE bol_cd_empresa = " + outra);
}

TEST_F(BoletoServidorTest, LinkedSlipsByStatusAndRemittance) {
  const auto cliente = Cliente("ANA", "ana@exemplo.com.br");
  const auto t1 = Titulo(cliente), t2 = Titulo(cliente), semBoleto = Titulo(cliente);
  // The two slips differ in both status and remittance, so each filter below separates them: t1's
  // is open and in no remittance, t2's is refused and in remittance 7.
  Boleto(t1, "00000042", "", "A");
  Boleto(t2, "00000043", "7", "X");
  const std::string ambos = Lista({t1, t2}), vivos = "( 'A' , 'P' , 'R' )";
  // An empty filter argument means no restriction. The statuses alone leave t1's slip, the
  // remittance flag "S" alone leaves t2's, and both together leave none.
  EXPECT_EQ(TBoleto::GetNumBoletoPorTituloInStatus(ambos, "", ""), 2);
  EXPECT_EQ(TBoleto::GetNumBoletoPorTituloInStatus(ambos, "", vivos), 1);
  EXPECT_EQ(TBoleto::GetNumBoletoPorTituloInStatus(ambos, "S", ""), 1);
  EXPECT_EQ(TBoleto::GetNumBoletoPorTituloInStatus(ambos, "S", vivos), 0);
  // With no slip that matches, the text is wholly empty, without the heading, so callers can test
  // for emptiness.
  EXPECT_EQ(TBoleto::GetTitulosVinculadosBoletoPorTituloInStatus(Lista({t2, semBoleto}), "", vivos), "");
  EXPECT_EQ(TBoleto::GetTitulosVinculadosBoletoPorTituloInStatus(ambos, "", vivos),
            "Operações com títulos vinculados a boletos não são permitidas!\nTítulos já vinculados:\nTítulo: " +
                std::to_string(t1) + " - BRADESCO Nº 00000042");
  // The refused slip no longer ties its title.
  const std::string sub = TBoleto::GetSqlFiltroCodTituloComBoleto(ambos);
  // The filter is placed directly after IN, so it has to bring its own parentheses.
  EXPECT_EQ(Valor("SELECT string_agg(tre_cd_titulo_receber::text, ',') FROM titulo_receber WHERE "
                  "tre_cd_titulo_receber IN " + sub),
            std::to_string(t1));
  // A list that is not one the program builds never reaches the server.
  EXPECT_THROW(TBoleto::GetNumBoletoPorTituloInStatus("(1) OR true", "", ""), std::exception);
  EXPECT_EQ(Valor("SELECT numboleto FROM financeiro.countboletobytitulo WHERE codtitulo = " + std::to_string(t1)),
            "1");
  // A title whose single slip is refused has no row at all here, rather than a row with 0. Whoever
  // joins to it must take the missing row as zero.
  EXPECT_EQ(Valor("SELECT count(*) FROM financeiro.countboletobytitulo WHERE codtitulo = " + std::to_string(t2)),
            "0");
}

TEST_F(BoletoServidorTest, ASlipReadsItsClientThroughItsTitle) {
  const auto cliente = Cliente("ANA SOUZA", "ana@exemplo.com.br");
  const auto t = Titulo(cliente);
  const auto codigo = Boleto(t, "00000042", "", "A");
  TBoleto b;
  ASSERT_TRUE(b.Read(std::to_string(codigo))) << mensagens_;
  // The slip itself was stored with payer "ANA", so "ANA SOUZA" can only have come from the client
  // record behind the title.
  EXPECT_EQ(b.GetCampo("CLIENTENOME").AsString(), "ANA SOUZA");
  EXPECT_EQ(b.GetCampo("EMAILENVIO").AsString(), "ana@exemplo.com.br");
  EXPECT_EQ(b.GetCampo("CODCLIENTE").AsInt64(), cliente);
  EXPECT_EQ(b.GetCampo("VALORDOCUMENTO").AsCurrency(), *Currency::Parse("102.50"));
  // The columns the freight billing file reads by name (the catalog, as its owner reads it).
  EXPECT_EQ(Insere("SELECT count(*) FROM information_schema.columns WHERE table_schema = 'financeiro' AND "
                  "table_name = 'boleto' AND column_name IN ('bol_cd_seu_numero', 'bol_vl_mora_juros', "
                  "'bol_dt_limite_pagamento', 'bol_vl_desconto', 'bol_ds_banco', 'bol_ds_agencia', "
                  "'bol_ds_digito_agencia', 'bol_ds_conta', 'bol_ds_digito_conta', 'bol_cd_ocorrencia')"),
            "10");
}

TEST_F(BoletoServidorTest, ReturnFilesAreTheCompanysOwnEvenWithTheSameDigest) {
  const std::string outra = std::to_string(qv::finance::teste::NovaEmpresa());
  const std::string hash = "0cc175b9c0f1b6a831c399e269772661";
  Insere("INSERT INTO financeiro.retorno_cobranca (ret_cd_retorno_cobranca, ret_dt_data, ret_cd_empresa, "
         "ret_ds_hash_arquivo) VALUES (nextval('financeiro.retorno_cobranca_ret_cd_retorno_cobranca_seq'), "
         "'2025-03-05', " + outra + ", '" + hash + "')");
  TRetornoCobranca procura;
  procura.SetFiltro("HASH", qv::core::tcIgual, hash);
  EXPECT_FALSE(procura.Read()) << "another company's return file was found";

  // The return file's key is drawn in its save's own request, as every record's: one request.
  TRetornoCobranca r;
  r.SetCampo("ARQUIVO", "IED0503A.RET");
  r.SetCampo("DATACOBRANCA", Date(2025, 3, 5));
  r.SetCampo("HASH", hash);
  r.SetCampo("CODEMPRESA", std::stoll(outra));  // the insert hook puts the session's company instead
  // The counter is read after the fields are filled, so the difference covers the save alone. A
  // separate request to draw the key would make it 2.
  const auto antes = qv::platform::httpTrafego();
  ASSERT_TRUE(Grava(r, "TRetornoCobranca")) << mensagens_;
  EXPECT_EQ((qv::platform::httpTrafego() - antes).requisicoes, 1u);
  TRetornoCobranca nossa;
  nossa.SetFiltro("HASH", qv::core::tcIgual, hash);
  ASSERT_TRUE(nossa.Read()) << mensagens_;
  EXPECT_EQ(nossa.GetCampo("CODEMPRESA").AsInteger(), empresa_);
  EXPECT_EQ(nossa.GetCampo("ARQUIVO").AsString(), "IED0503A.RET");
  EXPECT_GT(r.GetCampo("CODIGO").TryInt64().value_or(0), 0) << "the key came back to the record";
  EXPECT_EQ(nossa.GetCampo("CODIGO").TryInt64(), r.GetCampo("CODIGO").TryInt64());

  // The same file twice for one company is refused by the server, whichever workstation comes second.
  TRetornoCobranca repetida;
  // This record has another date and no file name. What it shares with the stored one is the
  // digest and the company, so those are what the server refuses.
  repetida.SetCampo("DATACOBRANCA", Date(2025, 3, 6));
  repetida.SetCampo("HASH", hash);
  EXPECT_FALSE(Grava(repetida, "TRetornoCobranca"));
  mensagens_.clear();
  // The other company's return file is outside TearDown's deletes.
  Insere("DELETE FROM financeiro.retorno_cobranca WHERE ret_cd_empresa = " + outra);
}

// An account's slip settings are its company's: another company's session neither finds, changes nor adds
// them, and the settings take their account's company without the window naming it.
TEST_F(BoletoServidorTest, SlipSettingsOfOneCompanyAreNotSeenFromAnothersSession) {
  const std::int64_t conta = NovaConta("BRADESCO");
  // CODEMPRESA is left unset on purpose: the stored row must get its company from the account,
  // which the read of cbl_cd_empresa confirms.
  const auto configuracao = [&](qv::core::TClasseBase& c, std::int64_t nosso) {
    c.SetCampo("CODCONTA", conta);
    c.SetCampo("CARTEIRA", "09");
    c.SetCampo("ULTIMONOSSONUMERO", nosso);
    c.SetCampo("CNAB", 400);
  };
  qv::core::TClasseBase nossa("TConfiguracaoBoleto");
  configuracao(nossa, 41);
  ASSERT_TRUE(Grava(nossa, "TConfiguracaoBoleto")) << mensagens_;
  const std::string porConta = " FROM financeiro.boleto_configuracao WHERE cbl_cd_conta = " + std::to_string(conta);
  EXPECT_EQ(Valor("SELECT cbl_cd_empresa" + porConta), std::to_string(empresa_));

  const std::int64_t outra = qv::finance::teste::NovaEmpresa();
  Insere(qvnettest::InsereRede(outra));
  sessao_->empresa = outra;
  qv::core::TClasseBase procura("TConfiguracaoBoleto");
  procura.SetFiltro("CODCONTA", qv::core::tcIgual, qv::core::Variant(conta));
  EXPECT_TRUE(procura.BDToList().empty());
  EXPECT_EQ(Valor("SELECT count(*)" + porConta), "0");
  // For this session the row is not there, so the update changes nothing and raises no error. The
  // proof comes at the end, where the number is still 41 and not 999.
  Executa({"UPDATE financeiro.boleto_configuracao SET cbl_cd_nosso_numero = 999 WHERE cbl_cd_conta = " +
           std::to_string(conta)});
  qv::core::TClasseBase alheia("TConfiguracaoBoleto");
  configuracao(alheia, 7);
  EXPECT_FALSE(Grava(alheia, "TConfiguracaoBoleto")) << "settings written for another company's account";
  mensagens_.clear();

  // The session returns to the first company before the final read, since from the other one the
  // same query counts 0. "1/41" means that no row was added and the number was not changed.
  sessao_->empresa = empresa_;
  EXPECT_EQ(Valor("SELECT count(*) || '/' || max(cbl_cd_nosso_numero)" + porConta), "1/41");
}

// Some banks' agency digit is "X": the account keeps it as typed.
TEST_F(BoletoServidorTest, AnAgencyDigitXIsKept) {
  TConta c;
  c.SetCampo("DESCRICAO", "BANCO DO BRASIL");
  c.SetCampo("ATIVO", "S");
  c.SetCampo("CONTABANCARIA", "S");
  c.SetCampo("GERABOLETO", "N");
  // Agency and account numbers are set as integers but the digits as text, which is what lets "X"
  // through.
  c.SetCampo("NUMEROAGENCIA", 1234);
  c.SetCampo("DIGITOAGENCIA", "X");
  c.SetCampo("NUMEROCONTA", 12345);
  c.SetCampo("DIGITOCONTA", "6");
  c.SetCampo("CODIGOBANCO", 1);
  c.Insere();
  TConta lida;
  ASSERT_TRUE(lida.Read(std::to_string(c.GetCampo("CODIGO").AsInt64()))) << mensagens_;
  EXPECT_EQ(lida.GetCampo("DIGITOAGENCIA").AsString(), "X");
}

TEST_F(BoletoServidorTest, PayersOfSeveralClientsInOneQuery) {
  const auto ana = Cliente("ANA", "ana@exemplo.com.br"), bia = Cliente("BIA", "bia@exemplo.com.br");
  Insere("INSERT INTO pessoa_fisica (pfi_cd_pessoa, pfi_ds_cpf) VALUES (" + std::to_string(ana) +
         ", '111.444.777-35'), (" + std::to_string(bia) + ", '529.982.247-25')");
  qv::data::DataSet cds;
  // The codes are passed in reverse, and the rows are sorted by code afterwards, so the test does
  // not depend on the order in which the query returns them. ANA was inserted first and has the
  // lower code.
  TTomador::ConsultaTomador(cds, {bia, ana});
  ASSERT_EQ(cds.RecordCount(), 2) << mensagens_;
  std::vector<TTomador> tomadores;
  for (cds.First(); !cds.Eof(); cds.Next()) tomadores.emplace_back(cds);
  std::sort(tomadores.begin(), tomadores.end(), [](auto& a, auto& b) { return a.FCodigo < b.FCodigo; });
  EXPECT_EQ(tomadores[0].FRazaoSocial, "ANA");
  // The document is stored with punctuation, '111.444.777-35', and reaches the payer as digits
  // alone.
  EXPECT_EQ(tomadores[0].FCpfCnpj, "11144477735");
  EXPECT_EQ(tomadores[1].FContatoEmail, "bia@exemplo.com.br");
  EXPECT_EQ(tomadores[1].FCpfCnpj, "52998224725");
  qv::data::DataSet nenhum;
  // An empty list must find nobody, not everybody.
  TTomador::ConsultaTomador(nenhum, {});
  EXPECT_EQ(nenhum.RecordCount(), 0);
  // TearDown of this fixture does not cover pessoa_fisica, so the two documents are removed by the
  // test.
  Executa({"DELETE FROM pessoa_fisica WHERE pfi_cd_pessoa IN (" + std::to_string(ana) + ", " + std::to_string(bia) +
           ")"});
}

}  // namespace
}  // namespace qv::finance::boletos
