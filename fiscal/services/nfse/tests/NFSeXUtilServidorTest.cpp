// The provider-engine driver over saved notes of a company of São José do Alegre, against the local
// municipal service on HTTPS, the local application server and PostgreSQL: the issue written back
// into the note, a refused RPS shown in the municipality's words, the query by RPS and the
// cancellation.
#include "fiscal/services/nfse/NFSeXUtil.h"

#include "fiscal/services/nfse/tests/NFSeServidorFixture.h"

#include "core/net/Email.h"
#include "platform/text/Arquivo.h"
#include "standins/Fakes.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qv::servicos {
namespace {

using namespace qv::servicos::teste;
using qv::core::GatewaySQL;
using qv::data::Date;
using qv::data::Variant;
using ::testing::HasSubstr;

class NFSeXUtilServidorTest : public NFSeServidorFixture {};

// A company of Serra, whose municipality the engine sends in its own way and asks for the RPS as it is.
class NFSeXUtilServidorSerraTest : public NFSeXUtilServidorTest {
 protected:
  NFSeXUtilServidorSerraTest() {
    municipio_ = 3205002;
    uf_ = "ES";
  }
};

// A company of Santa Maria, on the national standard, whose service names its operation's indicator,
// CST and classification.
class NFSeXUtilServidorNacionalTest : public NFSeXUtilServidorTest {
 protected:
  NFSeXUtilServidorNacionalTest() { NoPadraoNacional(); }
  void SetUp() override {
    NFSeXUtilServidorTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    Dono("UPDATE servico SET tse_ds_indop = '050102', tse_ds_cst_ibscbs = '000', tse_ds_cclasstrib = '000001' "
         "WHERE tse_cd_servico = " + servico_);
  }
};

// The DPS carries the group from 2026 for a provider outside the Simples Nacional, and from 2027 only for
// an optant (the note to the layout's group: the Simples Nacional's providers from 1 January 2027). The
// company's regime: 1 the presumed or real profit, 3 the Simples Nacional, 4 the MEI.
TEST_F(NFSeXUtilServidorNacionalTest, TheGroupGoesFrom2026OutsideTheSimplesAndFrom2027ForAnOptant) {
  struct Caso {
    const char* regime;
    Date emissao;
    const char* indicador;  // the group's cIndOp; empty where no group goes
  };
  int rps = static_cast<int>(700000 + empresa_ % 90000);
  for (const auto& c : {Caso{"1", Date(2026, 1, 2), "050102"}, Caso{"3", Date(2026, 12, 31), ""},
                        Caso{"3", Date(2027, 1, 1), "050102"}, Caso{"4", Date(2026, 12, 31), ""},
                        Caso{"4", Date(2027, 1, 4), "050102"}, Caso{"1", Date(2025, 12, 31), ""}}) {
    SCOPED_TRACE(std::string(c.regime) + " " + c.emissao.ToIso());
    auto& empresa = dao_->cdsEmpresa;
    empresa.Edit();
    empresa.FieldByName("TIPOIMPOSTO").SetValue(Variant(c.regime));
    empresa.Post();
    auto nota = Nota(++rps);
    nota->SetCampo("DATAEMISSAO", Variant(c.emissao));
    TNFSeXUtil d;
    d.PreencheNFSe(*nota);
    ASSERT_EQ(d.NFSe().NotasFiscais().Count(), 1);
    const auto& g = d.NFSe().NotasFiscais()[0].NFSe().IBSCBS;
    EXPECT_EQ(g.cIndOp, c.indicador);
    EXPECT_EQ(g.CST, *c.indicador ? "000" : "");
  }
}

TEST_F(NFSeXUtilServidorTest, IssuesOneRpsQueriesItByYearAndNumberAndCancelsIt) {
  const int rps = static_cast<int>(900000 + empresa_ % 90000);
  auto nota = Nota(rps);
  {
    TNFSeXUtil d;
    EXPECT_EQ(d.ModoEnvio(), nfse::provider::meUnitario);
    d.Emitir(*nota);
  }
  EXPECT_EQ(Coluna(*nota, "nfs_cd_situacao"), "2") << Textos();
  const std::string numero = Coluna(*nota, "nfs_ds_numero_nfs");
  EXPECT_FALSE(numero.empty());
  EXPECT_THAT(Coluna(*nota, "nfs_tx_xml"), HasSubstr("<Numero>" + numero + "</Numero>"));
  EXPECT_FALSE(Coluna(*nota, "nfs_ds_protocolo").empty());
  EXPECT_NE(Coluna(*nota, "nfs_cd_lote"), "");
  EXPECT_THAT(Textos(), HasSubstr("Nota Número: " + numero));
  const auto envio = Pedidos(std::to_string(rps));
  ASSERT_FALSE(envio.empty());
  EXPECT_EQ(envio[0].acao, "http://nfse.abrasf.org.br/GerarNfse");
  EXPECT_THAT(envio[0].mensagem, HasSubstr("<ValorServicos>150.00</ValorServicos>"));

  // Sent once: a second send is refused before anything goes out.
  ui_->clear();
  auto lida = std::make_unique<TNFSe>();
  ASSERT_TRUE(lida->Read(nota->GetCampo("CODIGO").AsString()));
  TNFSeXUtil().Emitir(*lida);
  EXPECT_THAT(Textos(), HasSubstr("NFS-e já emitida."));
  EXPECT_EQ(Pedidos(std::to_string(rps)).size(), envio.size());

  // The query asks for the RPS by its year and eleven digits.
  ui_->clear();
  TNFSeXUtil().ConsultaNFSePorRPS(*lida);
  EXPECT_EQ(Pedidos("2024" + std::string(11 - std::to_string(rps).size(), '0') + std::to_string(rps)).size(), 1u)
      << Textos();
  // The municipality finds it under that number: the note stays authorised with its number.
  EXPECT_EQ(Textos().find("Não Localizada"), std::string::npos) << Textos();
  EXPECT_EQ(Coluna(*nota, "nfs_cd_situacao"), "2");
  EXPECT_EQ(Coluna(*nota, "nfs_ds_numero_nfs"), numero);

  // Cancelled with "Serviço não prestado": accepted, the note kept cancelled.
  ui_->clear();
  ASSERT_TRUE(lida->Read(nota->GetCampo("CODIGO").AsString()));
  EXPECT_TRUE(TNFSeXUtil().Cancelar(*lida)) << Textos();
  EXPECT_EQ(Coluna(*nota, "nfs_cd_situacao"), "3");
  EXPECT_THAT(Textos(), HasSubstr("Número da NFSe: " + numero));
  EXPECT_THAT(Pedidos(numero).back().mensagem, HasSubstr("<CodigoCancelamento>2</CodigoCancelamento>"));
  EXPECT_THROW(TNFSeXUtil().Cancelar(*lida), qv::core::AppError);

  // A note the record still holds authorised but the municipality already cancelled: refused in
  // its words, the record left as it was.
  qvtest::ownerSql(*env_, "UPDATE nfs SET nfs_cd_situacao = 2 WHERE nfs_cd_nota_fiscal_servico = " +
                              nota->GetCampo("CODIGO").AsString());
  ASSERT_TRUE(lida->Read(nota->GetCampo("CODIGO").AsString()));
  ui_->clear();
  EXPECT_FALSE(TNFSeXUtil().Cancelar(*lida));
  EXPECT_THAT(Textos(), HasSubstr("Código: E79; Erro: "));
  EXPECT_EQ(Coluna(*nota, "nfs_cd_situacao"), "2");
}

// With "Envia Email" among the simplified-send options an authorised note is offered by mail, and a
// mail that cannot go out (a company without a mail account) is told while the note stays authorised.
TEST_F(NFSeXUtilServidorTest, AnIssueOffersToMailTheAuthorisedNoteAndAFailedMailLeavesItAuthorised) {
  QTemporaryDir caixa;
  qvfakes::FakeSmtp smtp(caixa.filePath("caixa").toStdString());
  const int porta = smtp.start();
  qv::core::SetContaEmailEmpresa([porta] {
    qv::core::TContaEmail c;
    c.smtp.host = "127.0.0.1";
    c.smtp.port = porta;
    c.smtp.security = qv::platform::SmtpSettings::Security::None;
    c.remetente = "nfse@empresa.test";
    return c;
  });
  const std::shared_ptr<void> semConta(nullptr, [](void*) { qv::core::SetContaEmailEmpresa(nullptr); });
  const int rps = static_cast<int>(300000 + empresa_ % 90000);
  for (const bool comConta : {true, false}) {
    SCOPED_TRACE(comConta);
    if (!comConta) qv::core::SetContaEmailEmpresa(nullptr);
    auto nota = Nota(rps + (comConta ? 0 : 1));
    ui_->clear();
    ui_->answer(true);  // "Deseja enviar Email do documento?"
    ui_->answerText(QStringLiteral("clinica@cliente.test"));
    TNFSeXUtil d;
    d.NFSe();  // set up from the company's settings, which the offer then overrides
    d.EnvioSimplificadoEnviaEmail = true;
    d.Emitir(*nota);
    EXPECT_EQ(Coluna(*nota, "nfs_cd_situacao"), "2") << Textos();
    EXPECT_THAT(Textos(), HasSubstr("Deseja enviar Email do documento?"));
    EXPECT_THAT(Textos(), HasSubstr(comConta ? "Email enviado com sucesso!"
                                                 : "Não foi possível enviar o email para clinica@cliente.test."));
    EXPECT_EQ(smtp.messages().size(), 1u);
  }
  const std::string eml = qv::text::LeArquivo(smtp.messages()[0]).value_or("");
  EXPECT_THAT(eml, HasSubstr("-nfse.xml"));
  EXPECT_THAT(eml, HasSubstr("-nfse.pdf"));
}

TEST_F(NFSeXUtilServidorTest, TheNoteIsFilledFromTheRecordItsLinesTakerAndIntermediary) {
  qvtest::ownerSql(*env_, "UPDATE pessoa SET pes_fl_tipopessoa = 'J', pes_ds_email = 'clinica@example.com', "
                          "pes_ds_telefone1 = '3534561234' WHERE pes_cd_pessoa = " + tomador_);
  Dono("INSERT INTO pessoa_juridica (pju_cd_pessoa, pju_ds_cnpj, pju_ds_inscricaoestadual, pju_ds_inscricaomunicipal, "
       "pju_ds_razaosocial) VALUES (" + tomador_ + ", '11.444.777/0001-61', '0620001', '998877', 'CLINICA SAO JOSE "
       "LTDA') RETURNING pju_cd_pessoa");
  const std::string inter = Dono("INSERT INTO pessoa (pes_ds_nome, pes_cd_codigo_externo, pes_cd_rede, pes_cd_empresa, "
                                 "pes_fl_tipopessoa) VALUES ('JOSE CORRETOR', 2, " + e_ + ", " + e_ +
                                 ", 'F') RETURNING pes_cd_pessoa");
  Dono("INSERT INTO pessoa_fisica (pfi_cd_pessoa, pfi_ds_cpf) VALUES (" + inter + ", '123.456.789-09') "
       "RETURNING pfi_cd_pessoa");
  const int rps = static_cast<int>(500000 + empresa_ % 90000);
  auto nota = Nota(rps);
  nota->SetCampo("CODINTERMEDIARIO", Variant(std::stoll(inter)));
  nota->SetCampo("OBSERVACAO", Variant("ENTREGA EM JUNHO"));
  TNFSeXUtil d;
  d.PreencheNFSe(*nota);
  ASSERT_EQ(d.NFSe().NotasFiscais().Count(), 1);
  const auto& n = d.NFSe().NotasFiscais()[0].NFSe();
  using namespace nfse::provider;
  EXPECT_EQ(n.IdentificacaoRps.Numero, std::to_string(rps));
  EXPECT_EQ(n.IdentificacaoRps.Serie, "1");
  EXPECT_EQ(n.Producao, snNao);
  EXPECT_EQ(n.StatusRps, srNormal);
  EXPECT_EQ(n.RegimeEspecialTributacao, retEstimativa);
  EXPECT_EQ(n.OptanteSimplesNacional, snNao);
  EXPECT_EQ(n.OutrasInformacoes, "ENTREGA EM JUNHO");
  EXPECT_EQ(n.OrgaoGerador.CodigoMunicipio, "3163201");
  EXPECT_EQ(n.OrgaoGerador.Uf, "MG");
  EXPECT_EQ(n.Prestador.IdentificacaoPrestador.CpfCnpj, "11222333000181");
  EXPECT_EQ(n.Prestador.IdentificacaoPrestador.InscricaoMunicipal, "12345");
  EXPECT_EQ(n.Prestador.RazaoSocial, "EMPRESA TESTE LTDA");
  EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "11444777000161");
  EXPECT_EQ(n.Tomador.IdentificacaoTomador.InscricaoEstadual, "0620001");
  EXPECT_EQ(n.Tomador.IdentificacaoTomador.InscricaoMunicipal, "998877");
  EXPECT_EQ(n.Tomador.RazaoSocial, "CLINICA SAO JOSE");
  EXPECT_EQ(n.Tomador.Contato.Email, "clinica@example.com");
  EXPECT_EQ(n.Tomador.Contato.Telefone, "3534561234");
  EXPECT_EQ(n.Tomador.Endereco.CodigoMunicipio, "");
  EXPECT_EQ(n.Tomador.Endereco.CodigoPais, 1058);
  EXPECT_EQ(n.Intermediario.RazaoSocial, "JOSE CORRETOR");
  EXPECT_EQ(n.Intermediario.Identificacao.CpfCnpj, "12345678909");
  const auto& v = n.Servico.Valores;
  EXPECT_EQ(v.ValorServicos, qv::data::Currency::FromDouble(150));
  EXPECT_EQ(v.ValorIss, qv::data::Currency::FromDouble(7.5));
  EXPECT_EQ(v.ValorLiquidoNfse, qv::data::Currency::FromDouble(150));
  EXPECT_EQ(v.IssRetido, stNormal);
  EXPECT_EQ(v.ValorIssRetido, qv::data::Currency::FromDouble(0));
  EXPECT_DOUBLE_EQ(v.Aliquota, 5.0);
  EXPECT_EQ(n.Servico.CodigoTributacaoMunicipio, "0107");
  EXPECT_EQ(n.Servico.Discriminacao, "CONSULTORIA;CONSULTORIA");
  EXPECT_EQ(n.Servico.CodigoCnae, "6201501");
  EXPECT_EQ(n.Servico.CodigoNBS, "115030000") << "the national standard's cNBS, the service line's NBS";
  EXPECT_EQ(n.Servico.CodigoMunicipio, "3163201");
  EXPECT_EQ(n.Servico.CodigoPais, 1058);
  ASSERT_EQ(n.Servico.ItemServico.Count(), 2);
  EXPECT_EQ(n.Servico.ItemServico[1].CodServ, "0107");
  EXPECT_EQ(n.Servico.ItemServico[1].CodLCServ, "0107");
  EXPECT_EQ(n.Servico.ItemServico[1].ValorUnitario, qv::data::Currency::FromDouble(50));
  EXPECT_EQ(n.Servico.ItemServico[1].Descricao, "CONSULTORIA ");
}

TEST_F(NFSeXUtilServidorTest, AnAnswerThatCannotBeReadLeavesTheNoteSentWithItsBatch) {
  std::ofstream(con_->root / "Conf" / "NFSeXServicos.ini")
      << "[3163201]\nNome=Sao Jose do Alegre\nUF=MG\nProvedor=Futurize\nVersao=2.02\nHomRecepcionar=https://127.0.0.1:"
      << Municipio().porta << "/quebrado\n";
  auto nota = Nota(static_cast<int>(400000 + empresa_ % 90000));
  std::string falha;
  try {
    TNFSeXUtil().Emitir(*nota);
  } catch (const std::exception& e) {
    falha = e.what();
  }
  EXPECT_EQ(falha, "");
  EXPECT_EQ(Coluna(*nota, "nfs_cd_situacao"), "1") << Textos();
  EXPECT_NE(Coluna(*nota, "nfs_cd_lote"), "");
  EXPECT_THAT(Textos(), HasSubstr("Lote em processamento. Aguarde alguns segundos e consulte a nota."));
}

TEST_F(NFSeXUtilServidorTest, ARefusedRpsShowsTheMunicipalityLinesAndLeavesTheNoteAsItWas) {
  const int rps = static_cast<int>(800000 + empresa_ % 90000);
  auto primeira = Nota(rps);
  TNFSeXUtil().Emitir(*primeira);
  ASSERT_EQ(Coluna(*primeira, "nfs_cd_situacao"), "2") << Textos();
  // Another note sent under the RPS the municipality already issued: refused as such.
  auto segunda = Nota(rps + 1);
  segunda->SetCampo("NUMERORPS", Variant(Coluna(*primeira, "nfs_cd_numero_rps")));
  ui_->clear();
  TNFSeXUtil().Emitir(*segunda);
  EXPECT_THAT(Textos(), HasSubstr("Código: E10; Erro: "));
  EXPECT_THAT(Textos(), HasSubstr("; Correção: "));
  EXPECT_EQ(Coluna(*segunda, "nfs_cd_situacao"), "0");
  EXPECT_EQ(Coluna(*segunda, "nfs_tx_xml"), "");
  EXPECT_EQ(Coluna(*segunda, "nfs_ds_numero_nfs"), "");
}

TEST_F(NFSeXUtilServidorSerraTest, AQueryByTheRpsFindsTheNoteAuthorisedAndLaterCancelled) {
  const int rps = static_cast<int>(700000 + empresa_ % 90000);
  auto nota = Nota(rps);
  TNFSeXUtil d;
  EXPECT_EQ(d.ModoEnvio(), nfse::provider::meAutomatico);
  d.Emitir(*nota);
  ASSERT_EQ(Coluna(*nota, "nfs_cd_situacao"), "2") << Textos();
  const std::string numero = Coluna(*nota, "nfs_ds_numero_nfs");

  struct Caso {
    bool cancela;
    const char* situacao;
    const char* texto;
  } casos[] = {{false, "2", "Situação da NFSe: Autorizada"}, {true, "3", "Situação da NFSe: Cancelada"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.situacao);
    auto lida = std::make_unique<TNFSe>();
    ASSERT_TRUE(lida->Read(nota->GetCampo("CODIGO").AsString()));
    if (c.cancela) {
      ASSERT_TRUE(TNFSeXUtil().Cancelar(*lida)) << Textos();
      // What a query finds, from a note the record no longer says is cancelled.
      qvtest::ownerSql(*env_, "UPDATE nfs SET nfs_cd_situacao = 2, nfs_ds_protocolo = '' WHERE "
                              "nfs_cd_nota_fiscal_servico = " + nota->GetCampo("CODIGO").AsString());
      ASSERT_TRUE(lida->Read(nota->GetCampo("CODIGO").AsString()));
    }
    ui_->clear();
    TNFSeXUtil().ConsultaNFSePorRPS(*lida);
    EXPECT_EQ(Coluna(*nota, "nfs_cd_situacao"), c.situacao) << Textos();
    EXPECT_EQ(Coluna(*nota, "nfs_ds_numero_nfs"), numero);
    EXPECT_FALSE(Coluna(*nota, "nfs_ds_protocolo").empty());
    EXPECT_THAT(Textos(), HasSubstr(c.texto));
  }
  // Asked for by the RPS number as it is.
  EXPECT_GE(Pedidos(std::to_string(rps)).size(), 3u);
}

TEST_F(NFSeXUtilServidorSerraTest, ANoteLeftSentIsQueriedFirstAndSentAgainOnlyWhenTheMunicipalityLacksIt) {
  struct Caso {
    bool jaEmitida;
    std::size_t pedidosDoReenvio;  // what the send asks of the service: the query, and the issue when needed
  } casos[] = {{true, 1}, {false, 2}};
  int rps = static_cast<int>(600000 + empresa_ % 90000);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.jaEmitida);
    auto nota = Nota(++rps);
    if (c.jaEmitida) {
      TNFSeXUtil().Emitir(*nota);
      ASSERT_EQ(Coluna(*nota, "nfs_cd_situacao"), "2") << Textos();
    }
    qvtest::ownerSqlSemGuarda(*env_, "UPDATE nfs SET nfs_cd_situacao = 1, nfs_ds_numero_nfs = NULL, nfs_tx_xml = NULL "
                            "WHERE nfs_cd_nota_fiscal_servico = " + nota->GetCampo("CODIGO").AsString());
    auto lida = std::make_unique<TNFSe>();
    ASSERT_TRUE(lida->Read(nota->GetCampo("CODIGO").AsString()));
    const auto antes = Pedidos(std::to_string(rps)).size();
    ui_->clear();
    TNFSeXUtil().Emitir(*lida);
    EXPECT_EQ(Coluna(*nota, "nfs_cd_situacao"), "2") << Textos();
    EXPECT_FALSE(Coluna(*nota, "nfs_ds_numero_nfs").empty());
    EXPECT_EQ(Pedidos(std::to_string(rps)).size() - antes, c.pedidosDoReenvio);
  }
}

}  // namespace
}  // namespace qv::servicos
