// The configuration reader and writer against a recording gateway: defaults, the stored forms a
// column may take, which sections a document kind refreshes, exact round trips of every section,
// secrets at rest and the guarded save.
#include "app/configuracao/EmpresaConfiguracao.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdio>

#include "app/configuracao/PadroesConfiguracao.h"
#include "app/configuracao/SegredoConfiguracao.h"
#include "app/configuracao/tests/GatewayFalso.h"
#include "app/configuracao/ContaEmailEmpresa.h"
#include "core/net/Email.h"
#include "core/net/tests/NetTestSupport.h"
#include "standins/Fakes.h"

#include <filesystem>
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "datamodel/Mapeamento.h"
#include "platform/data/Base64.h"
#include "platform/data/DataSet.h"
#include "platform/text/Arquivo.h"

using namespace qv::app;
using qvconfigtest::GatewayFalso;

namespace {

// Lower-case hexadecimal MD5, 32 digits, the form PostgreSQL's md5() returns, so that a test can
// look for the exact guard inside the SQL sent.
std::string Md5Hex(std::string_view texto) {
  unsigned char d[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_Digest(texto.data(), texto.size(), d, &n, EVP_md5(), nullptr);
  // Two digits and the terminating zero that snprintf writes.
  char buf[3];
  std::string r;
  for (unsigned int i = 0; i < n; ++i) {
    std::snprintf(buf, sizeof buf, "%02x", d[i]);
    r += buf;
  }
  return r;
}

// The mapping is registered once for the suite, while the defaults are process-wide state set
// before each test and cleared after it. A test describes the stored row through gw.linha, runs
// the code, then inspects the statements gathered in gw.enviados.
class EmpresaConfiguracaoTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qv::datamodel::RegistraMapeamento(); }
  void SetUp() override {
    // Has to happen before a test builds its TEmpresaConfiguracao: a new object already shows
    // these mail and Imendes values. The secrets key is needed by each test that writes or reads
    // an encrypted password.
    PadroesConfiguracao p;
    p.emailServidor = "smtp.exemplo.com.br";
    p.emailUsuario = "contato@exemplo.com.br";
    p.imendesLogin = "12345678000199";
    p.imendesSenha = "senha-servico";
    p.chaveSegredos = "chave de teste";
    SetPadroesConfiguracao(p);
  }
  void TearDown() override { SetPadroesConfiguracao({}); }

  // A row of company 42 with key 7 and the given columns.
  void Linha(std::map<std::string, std::string> colunas) {
    // The two keys overwrite whatever the caller passed, and the whole row is replaced: a column
    // given to an earlier call is gone after the next one.
    colunas["CODIGO"] = "7";
    colunas["CODEMPRESA"] = "42";
    gw.linha = std::move(colunas);
  }

  GatewayFalso gw;
};

// A new object carries the defaults without any read, and reading a company that has no row
// changes the company number and nothing else.
TEST_F(EmpresaConfiguracaoTest, NovaTemOsPadroesENenhumaLinhaSoMudaAEmpresa) {
  TEmpresaConfiguracao c;
  EXPECT_EQ(c.Codigo(), 0);
  EXPECT_EQ(c.NFe().ambiente(), 1);
  EXPECT_EQ(c.NFe().casasdecimaisquantidade(), 2);
  EXPECT_EQ(c.CTe().codcfop(), 431);
  EXPECT_DOUBLE_EQ(c.CTe().aliquotaicms(), 12.0);
  EXPECT_EQ(c.CTeOS().codcfop(), 374);
  EXPECT_EQ(c.Certificado().tls(), 5);
  EXPECT_EQ(c.Email().porta(), 587);
  EXPECT_EQ(c.Email().servidor(), "smtp.exemplo.com.br");
  EXPECT_EQ(c.Email().usuario(), "contato@exemplo.com.br");
  EXPECT_EQ(c.Imendes().login(), "12345678000199");
  EXPECT_EQ(c.Imendes().faixaenquadramento(), 99);
  EXPECT_EQ(c.ChequePagar().colano(), 90);
  EXPECT_EQ(c.TituloPagar().diasvalidar(), 20);
  EXPECT_EQ(c.Sped().r1300(), "1");
  EXPECT_EQ(c.EntradaNota().manifestaautomaticamente(), "");
  EXPECT_DOUBLE_EQ(c.ControleViagens().mercadoriaquantidade(), 1.0);
  EXPECT_EQ(c.VersaoAuxiliares().cfop, 1);
  EXPECT_TRUE(c.NFe().CaminhoPDF().ends_with("DFe/NFe/PDF/"));

  // 2 is not the default, so a read that reset the sections when no row is found would show up as
  // 1 below.
  c.NFe().Setambiente(2);
  gw.linha.reset();
  c.Ler(42, qv::app::tpDocTODOS);
  EXPECT_EQ(c.Empresa(), 42);
  EXPECT_EQ(c.Codigo(), 0);
  EXPECT_EQ(c.NFe().ambiente(), 2);
}

TEST_F(EmpresaConfiguracaoTest, FormasGravadasDeUmaColuna) {
  const std::string b64 = qv::data::base64::Encode(R"({"ambiente":"2"})");
  struct Caso {
    const char* nome;
    std::string texto;
    std::int64_t ambiente;
    std::int64_t casasQtde;
  };
  // The last two numbers are the expected ambiente and casasdecimaisquantidade. Their defaults are
  // 1 and 2: a key missing from the text keeps its default, as the 2 decimals show, while a null
  // or unparsable integer becomes 0 and does not fall back to 1. Key names match in any case and
  // unknown keys are ignored.
  const Caso casos[] = {
      {"json", R"({"ambiente":"2"})", 2, 2},
      {"outra caixa", R"({"AMBIENTE":"2","desconhecida":"x"})", 2, 2},
      {"numero json", R"({"ambiente":2,"casasdecimaisquantidade":4})", 2, 4},
      {"base64", b64, 2, 2},
      {"nulo limpa", R"({"ambiente":null})", 0, 2},
      {"inteiro invalido", R"({"ambiente":"dois"})", 0, 2},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    Linha({{"NFE", caso.texto}});
    // A fresh object for each case, so that a value left by the previous one cannot satisfy the
    // checks.
    TEmpresaConfiguracao c;
    c.Ler(42, tpDocNFE);
    EXPECT_EQ(c.Codigo(), 7);
    EXPECT_EQ(c.NFe().ambiente(), caso.ambiente);
    EXPECT_EQ(c.NFe().casasdecimaisquantidade(), caso.casasQtde);
    // No case names this key, so it must keep its default throughout.
    EXPECT_EQ(c.NFe().permitevendaestoqnegativo(), "N");
  }
}

TEST_F(EmpresaConfiguracaoTest, NumerosIndependemDaLocalidade) {
  Linha({{"TITULORECEBER", R"({"percentualjuros":"2,5","valormultaaplicada":"1.25","tipojuros":"M"})"}});
  TEmpresaConfiguracao c;
  c.Ler(42, tpDocTitulosReceber);
  // The comma is not accepted as a decimal separator: "2,5" reads as 0, neither 2.5 nor 2, while
  // "1.25" keeps its fraction.
  EXPECT_DOUBLE_EQ(c.TituloReceber().percentualjuros(), 0.0);
  EXPECT_DOUBLE_EQ(c.TituloReceber().valormultaaplicada(), 1.25);
  EXPECT_EQ(c.TituloReceber().tipojuros(), "M");
  EXPECT_EQ(c.TituloReceber().tipomulta(), "F");
  EXPECT_EQ(c.TituloReceber().nomeempresa(), "R");
  // The sum is not exactly 0.3 in binary, so the writer needs all 17 significant digits for the
  // same double to come back; rounding to fewer would store 0.3, another value.
  c.TituloReceber().Setpercentualjuros(0.1 + 0.2);
  EXPECT_NE(c.TituloReceber().MontaJson().find(R"("percentualjuros":"0.30000000000000004")"), std::string::npos);
}

// A read is all or nothing. PEDIDO is valid here and NFE is not, yet PEDIDO must keep its old text
// too, and the object must not take the key of the row it failed to load.
TEST_F(EmpresaConfiguracaoTest, ColunaIlegivelEhErroENadaMuda) {
  TEmpresaConfiguracao c;
  c.Pedido().Setobservacaopadrao("antes");
  c.NFe().Setambiente(2);
  Linha({{"PEDIDO", R"({"observacaopadrao":"depois"})"}, {"NFE", "isto não é json"}});
  try {
    c.Ler(42, tpDocTODOS);
    FAIL() << "a coluna ilegível passou";
  } catch (const qv::core::AppError& e) {
    // The detail names the column, which is how the user can tell which of the many is damaged.
    EXPECT_NE(e.Detalhe().find("NFE"), std::string::npos);
  }
  EXPECT_EQ(c.Pedido().observacaopadrao(), "antes");
  EXPECT_EQ(c.NFe().ambiente(), 2);
  EXPECT_EQ(c.Codigo(), 0);
}

TEST_F(EmpresaConfiguracaoTest, LinhasAntigasComBarraSimples) {
  // In strict JSON the backslash before the closing quote would escape it and leave the string
  // open. The NFE column accepts this old form and reads each single backslash as itself, so the
  // path ends in one backslash.
  Linha({{"NFE", R"({"CaminhoPDF":"C:\Mervo\NFe\"})"}, {"EMAIL", R"({"mensagem":"a\q"})"}});
  TEmpresaConfiguracao c;
  // The document asked for is NFE, but its read takes in EMAIL as well, so the bad text there
  // fails the whole call.
  EXPECT_THROW(c.Ler(42, tpDocNFE), qv::core::AppError);  // EMAIL never kept single backslashes
  Linha({{"NFE", R"({"CaminhoPDF":"C:\Mervo\NFe\"})"}});
  c.Ler(42, tpDocNFE);
  EXPECT_EQ(c.NFe().CaminhoPDF(), R"(C:\Mervo\NFe\)");
}

// The first read fills every section; the second row then changes the value of each column it
// holds, so whichever section still shows a "1" value was not refreshed by the later reads.
TEST_F(EmpresaConfiguracaoTest, LerDeUmDocumentoRenovaSoOQueLheCabe) {
  Linha({{"PEDIDO", R"({"observacaopadrao":"p1"})"},
         {"NFE", R"({"ambiente":"2"})"},
         {"EMAIL", R"({"assunto":"a1"})"},
         {"CERTIFICADO", R"({"serie":"s1"})"},
         {"PROXY", R"({"host":"h1"})"},
         {"TOVANEL", R"({"Chave":"k1"})"}});
  TEmpresaConfiguracao c;
  c.Ler(42, tpDocTODOS);
  EXPECT_EQ(c.Tovanel().Chave(), "k1");

  Linha({{"PEDIDO", R"({"observacaopadrao":"p2"})"},
         {"NFE", R"({"ambiente":"1"})"},
         {"EMAIL", R"({"assunto":"a2"})"},
         {"CERTIFICADO", R"({"serie":"s2"})"},
         {"PROXY", R"({"host":"h2"})"}});
  c.Ler(42, tpDocPEDIDO);
  // A PEDIDO read takes its own column only; mail, certificate and proxy belong to the reads of
  // fiscal documents such as NFE and CTE.
  EXPECT_EQ(c.Pedido().observacaopadrao(), "p2");
  EXPECT_EQ(c.NFe().ambiente(), 2);
  EXPECT_EQ(c.Email().assunto(), "a1");

  c.Ler(42, tpDocNFE);
  EXPECT_EQ(c.NFe().ambiente(), 1);
  EXPECT_EQ(c.Email().assunto(), "a2");
  EXPECT_EQ(c.Certificado().serie(), "s2");
  EXPECT_EQ(c.Proxy().host(), "h2");
  // The second row has no TOVANEL at all, and the NFE read must neither load nor clear it.
  EXPECT_EQ(c.Tovanel().Chave(), "k1");

  // The document's own column comes first, followed by the three it shares with NFE.
  const auto colunas = TEmpresaConfiguracao::ColunasDoDocumento(tpDocCTE);
  EXPECT_EQ(colunas, (std::vector<std::string>{"CTE", "EMAIL", "CERTIFICADO", "PROXY"}));
  // A kind with no columns listed gives an empty list and does not fall back to all 26.
  EXPECT_TRUE(TEmpresaConfiguracao::ColunasDoDocumento(tpDocCERTIFICADO).empty());
  EXPECT_EQ(TEmpresaConfiguracao::ColunasDoDocumento(tpDocTODOS).size(), 26u);
}

// Every field of every section takes a value unlike its default, goes through the stored form and
// comes back unchanged; the texts carry what breaks hand-made JSON.
TEST_F(EmpresaConfiguracaoTest, TodaSecaoVoltaIgualDoArmazenamento) {
  // Holds backslashes, quotes, accents, a line break, a tab and a slash, and ends in a backslash,
  // which becomes dangerous right before a closing quote. The loop adds the field number after it.
  const std::string dificil = "C:\\Mervo\\Quorvane\\ \"aspas\" ação\r\nlinha 2\t/fim\\";
  TEmpresaConfiguracao origem;
  std::map<std::string, std::string> gravado;
  for (const auto& coluna : TEmpresaConfiguracao::Colunas()) {
    TSecaoConfiguracao& s = *origem.SecaoDaColuna(coluna);
    for (int i = 0; i < s.QtdeCampos(); ++i) {
      switch (s.Definicao().campos[static_cast<std::size_t>(i)].tipo) {
        // The field number goes into the value (1000, 1001, 1002...), so two integer fields
        // swapped by the reader or writer are noticed, not just lost ones.
        case TipoCampoSecao::Int: s.SetTexto(i, std::to_string(1000 + i)); break;
        case TipoCampoSecao::Real: s.SetTexto(i, "1234.5678"); break;
        case TipoCampoSecao::Bool: s.SetTexto(i, "True"); break;
        default: s.SetTexto(i, dificil + std::to_string(i)); break;
      }
    }
    // SetTexto changes only the section; this call builds the column text from it, so it must come
    // after the last field is set. Password fields are encrypted on the way, which needs the key
    // from SetUp.
    origem.MontaJsonSecao(coluna);
    gravado[coluna] = origem.GetCampo(coluna).AsString();
    EXPECT_EQ(gravado[coluna].find("ação"), std::string::npos) << coluna;  // escaped as \u
  }
  Linha(gravado);
  TEmpresaConfiguracao lida;
  lida.Ler(42, tpDocTODOS);
  for (const auto& coluna : TEmpresaConfiguracao::Colunas()) {
    const TSecaoConfiguracao& a = *origem.SecaoDaColuna(coluna);
    const TSecaoConfiguracao& b = *lida.SecaoDaColuna(coluna);
    // Compares through the field definitions rather than by name, so a field added to a section is
    // covered without touching this test.
    for (int i = 0; i < a.QtdeCampos(); ++i)
      EXPECT_EQ(a.Valor(i), b.Valor(i)) << coluna << "." << a.Definicao().campos[static_cast<std::size_t>(i)].chave;
  }
}

// Follows a password through the three key situations: the right key, another key and none.
TEST_F(EmpresaConfiguracaoTest, SegredosCifradosEmRepouso) {
  TEmpresaConfiguracao c;
  c.Certificado().Setsenha("senha do certificado");
  c.Proxy().Setpass("p@ss");
  c.MontaJsonSecao("CERTIFICADO");
  c.MontaJsonSecao("PROXY");
  const std::string cert = c.GetCampo("CERTIFICADO").AsString();
  EXPECT_EQ(cert.find("senha do certificado"), std::string::npos);
  // The marker shows that the password was encrypted, not merely dropped from the text.
  EXPECT_NE(cert.find("qvcif1:"), std::string::npos);

  Linha({{"CERTIFICADO", cert}, {"PROXY", c.GetCampo("PROXY").AsString()}});
  TEmpresaConfiguracao lida;
  lida.Ler(42, tpDocNFE);
  EXPECT_EQ(lida.Certificado().senha(), "senha do certificado");
  EXPECT_EQ(lida.Proxy().pass(), "p@ss");
  // Values that carried the marker do not count as clear ones, although the object now holds them
  // decrypted.
  EXPECT_FALSE(lida.PossuiSegredoEmClaro());

  // Another key cannot read them, and that is an error rather than an empty password.
  auto p = PadroesConfiguracaoAtual();
  p.chaveSegredos = "outra chave";
  SetPadroesConfiguracao(p);
  TEmpresaConfiguracao outra;
  // The GCM tag does not match under the other key, so Decifra raises and the read fails as a
  // whole.
  EXPECT_THROW(outra.Ler(42, tpDocNFE), qv::core::AppError);

  // Without a key a secret is never written.
  p.chaveSegredos.clear();
  SetPadroesConfiguracao(p);
  // c still holds its password, so building the text has to encrypt it; Cifra finds no key and
  // raises before any text is produced.
  EXPECT_THROW(c.MontaJsonSecao("CERTIFICADO"), qv::core::AppError);
}

// A clear password left by an old row is usable at once, is reported as clear, and can be
// encrypted in the database without the user saving the form.
TEST_F(EmpresaConfiguracaoTest, SegredoAntigoEmClaroEhCifradoAoGravar) {
  Linha({{"EMAIL", R"({"senha":"antiga","assunto":"x"})"}});
  TEmpresaConfiguracao c;
  c.Ler(42, tpDocEMAIL);
  EXPECT_EQ(c.Email().senha(), "antiga");
  EXPECT_TRUE(c.PossuiSegredoEmClaro());
  c.CifraSegredosEmClaro();
  // Exactly one statement, touching the mail column alone: the other sections must not be
  // rewritten just because one held a clear secret.
  ASSERT_EQ(gw.enviados.size(), 1u);
  EXPECT_EQ(gw.enviados[0].find("antiga"), std::string::npos);
  EXPECT_NE(gw.enviados[0].find("emc_tx_email"), std::string::npos);
  EXPECT_EQ(gw.enviados[0].find("emc_tx_nfe"), std::string::npos);
  EXPECT_FALSE(c.PossuiSegredoEmClaro());
}

// The update carries a hash of the column text as it was read, so it can take effect only while
// the stored text is still the same.
TEST_F(EmpresaConfiguracaoTest, GravacaoGuardadaPelaLinhaLida) {
  Linha({{"PEDIDO", R"({"observacaopadrao":"it's"})"}});
  TEmpresaConfiguracao c;
  c.Ler(42, tpDocPEDIDO);
  c.Pedido().Setobservacaopadrao("nova");
  c.MontaJsonSecao("PEDIDO");
  c.Salva();
  ASSERT_EQ(gw.enviados.size(), 1u);
  const std::string& sql = gw.enviados[0];
  EXPECT_NE(sql.find("UPDATE empresa_configuracao SET emc_tx_pedido = "), std::string::npos) << sql;
  // Quoting the original text and hashing it here shows that the guard uses the stored form, not
  // one rebuilt from the parsed fields, which could differ in spacing or key order.
  EXPECT_NE(sql.find("emc_cd_emc = 7"), std::string::npos);
  // md5 of {"observacaopadrao":"it's"}
  EXPECT_NE(sql.find("md5(COALESCE(emc_tx_pedido, '')) = '" + Md5Hex(R"({"observacaopadrao":"it's"})") + "'"),
            std::string::npos)
      << sql;
  // The old text would appear with its quote doubled if it were sent; only its hash travels.
  EXPECT_EQ(sql.find("it''s"), std::string::npos);
  EXPECT_NE(sql.find("QV_CONFIGURACAO_ALTERADA"), std::string::npos);
  // A successful save empties the pending list, so a later Salva does not send the column again
  // under an outdated hash.
  EXPECT_TRUE(c.ColunasPendentes().empty());

  // A column this instance never read cannot be guarded.
  c.MontaJsonSecao("NFE");
  // The PEDIDO read left no NFE text to hash, and the save is refused instead of overwriting
  // blindly.
  EXPECT_THROW(c.Salva(), qv::core::AppError);
}

TEST_F(EmpresaConfiguracaoTest, SemLinhaInsereUmaSoPorEmpresa) {
  gw.linha.reset();
  TEmpresaConfiguracao c;
  c.Ler(42, tpDocTODOS);
  c.MontaJsonSecao("CHEQUEPAGAR");
  c.Salva();
  ASSERT_EQ(gw.enviados.size(), 1u);
  const std::string& sql = gw.enviados[0];
  // The key is the column's own default: no key is drawn or named by the program.
  EXPECT_NE(sql.find("INSERT INTO empresa_configuracao (emc_cd_empresa, emc_tx_chequepagar) SELECT 42, "),
            std::string::npos)
      << sql;
  // The existence test is part of the INSERT itself, so a row that appeared after the read makes
  // it insert nothing instead of adding a second one.
  EXPECT_NE(sql.find("WHERE NOT EXISTS (SELECT 1 FROM empresa_configuracao WHERE emc_cd_empresa = 42)"),
            std::string::npos);

  // Without a prior Ler the object knows neither its company nor whether a row exists, so it can
  // choose neither INSERT nor UPDATE.
  TEmpresaConfiguracao semLer;
  semLer.MontaJsonSecao("PEDIDO");
  EXPECT_THROW(semLer.Salva(), qv::core::AppError);
}

TEST_F(EmpresaConfiguracaoTest, EscritorDeDataSet) {
  using enum qv::data::TFieldType;
  qv::data::DataSet ds;
  ds.AddFieldDef("termocontrato", ftMemo);
  ds.AddFieldDef("statusinicial", ftString, 1);
  ds.AddFieldDef("codcontarecdinheiro", ftInteger);
  ds.AddFieldDef("imagemassinatura", ftString, 100);
  ds.CreateDataSet();
  // Tag 1 marks a field whose text is stored compressed and encoded; the check at the end has to
  // decode it to get the contract back.
  ds.FieldByName("termocontrato").Tag = 1;
  ds.Append();
  ds.FieldByName("termocontrato").SetAsString("{\\rtf1 Contrato de locação}");
  ds.FieldByName("statusinicial").SetAsString("A");
  ds.FieldByName("codcontarecdinheiro").SetValue(qv::core::Variant(std::int64_t{15}));

  TEmpresaConfiguracao c;
  c.MontaJsonSecao(ds, "CONSIGNACAO");
  // The record was still being inserted when the writer was called, so the writer itself posts it;
  // callers need not do so first.
  EXPECT_EQ(ds.State(), qv::data::DataSetState::dsBrowse);
  const std::string texto = c.GetCampo("CONSIGNACAO").AsString();
  EXPECT_EQ(texto.find("imagemassinatura"), std::string::npos);  // null fields are left out

  Linha({{"CONSIGNACAO", texto}});
  TEmpresaConfiguracao lida;
  lida.Ler(42, tpDocConsignacao);
  EXPECT_EQ(lida.Consignacao().statusinicial(), "A");
  EXPECT_EQ(lida.Consignacao().codcontarecdinheiro(), 15);
  EXPECT_EQ(qv::core::API::DecodeAndDecompressString(lida.Consignacao().termocontrato()),
            "{\\rtf1 Contrato de locação}");
}

// Fields are matched by name in any case ("CHAVE" takes Chave), and one the section does not know
// stays null without raising.
TEST_F(EmpresaConfiguracaoTest, TovanelParaDataSet) {
  using enum qv::data::TFieldType;
  TEmpresaConfiguracao c;
  c.Tovanel().SetChave("chave-pix");
  c.Tovanel().SetJuros(1.5);
  c.Tovanel().SetIntegrado(true);
  qv::data::DataSet ds;
  ds.AddFieldDef("CHAVE", ftString, 60);
  ds.AddFieldDef("Juros", ftFloat);
  ds.AddFieldDef("Integrado", ftBoolean);
  ds.AddFieldDef("Outro", ftString, 10);
  ds.CreateDataSet();
  c.TovanelToClientDataSet(ds);
  ASSERT_EQ(ds.RecordCount(), 1);
  EXPECT_EQ(ds.FieldByName("CHAVE").AsString(), "chave-pix");
  EXPECT_DOUBLE_EQ(ds.FieldByName("Juros").AsFloat(), 1.5);
  EXPECT_TRUE(ds.FieldByName("Integrado").AsBoolean());
  EXPECT_TRUE(ds.FieldByName("Outro").IsNull());

  // A key longer than the caller's field is refused with the field's name, neither cut nor cleared.
  qv::data::DataSet curto;
  curto.AddFieldDef("CHAVE", ftString, 5);
  curto.CreateDataSet();
  // The key has 9 characters and the field takes 5. The dataset must also end up empty, with no
  // half-filled record left behind by the exception.
  EXPECT_THROW(c.TovanelToClientDataSet(curto), qv::data::TextoLongoDemais);
  EXPECT_TRUE(curto.IsEmpty());
}

// The mail code gets its account from an installed callback. The row is set only after the
// installation and holds a port known only once the server has started, so the message can arrive
// only if the section is read at the moment of sending.
TEST_F(EmpresaConfiguracaoTest, ContaDeEmailDaEmpresaVemDaSecaoEmailAcadaEnvio) {
  qvnettest::FakeSessao sessao{qv::core::TServidor{}};
  qv::app::InstalaContaEmailEmpresa();
  const std::filesystem::path caixa = qvnettest::Scratch("qv_conta_email");
  // The stand-in takes no login, so the section's account here has none (and no TLS: loopback).
  qvfakes::FakeSmtp smtp(caixa.string());
  const int porta = smtp.start();
  // The port is written as a bare JSON number, a form the reader accepts as it does a quoted one.
  Linha({{"EMAIL", R"({"servidor":"127.0.0.1","porta":)" + std::to_string(porta) +
                       R"(,"usuario":"","senha":"","tsl":"N"})"}});
  qv::core::TEmailDocumentos m;
  m.email = "gerente@empresa.test";
  m.Subject = "Relatório";
  m.msg = {"<p>ok</p>"};
  EXPECT_TRUE(m.EnviaEmail());
  ASSERT_EQ(gw.consultas.size(), 1u) << "read again from the server";
  ASSERT_EQ(smtp.messages().size(), 1u);
  // Each entry in messages() is the path of a file with the recorded exchange, which is why the
  // recipient is looked for as an SMTP command.
  const std::string texto = qv::text::LeArquivo(smtp.messages()[0]).value_or("");
  EXPECT_NE(texto.find("RCPT TO:<gerente@empresa.test>"), std::string::npos);
  smtp.stop();
  std::filesystem::remove_all(caixa);
  // The installed callback is process-wide and would otherwise still serve the tests that run
  // after this one.
  qv::core::SetContaEmailEmpresa({});
}

}  // namespace
