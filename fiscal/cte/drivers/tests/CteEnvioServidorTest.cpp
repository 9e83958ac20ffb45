// Sending a stored CT-e against the local authority (HTTPS on loopback with the client
// certificate, the 4.00 package and the signature checked there), the local application server
// and PostgreSQL: an authorised CT-e keeps its key, receipt, protocol and authorised XML and goes
// to the accounting integration; a lost answer is sent once more with the same key; a duplicate
// is brought in line by the consultation; a rejection leaves the record as it was and says why.
#include "fiscal/cte/drivers/CteUtils.h"
#include "fiscal/cte/drivers/StatusCTe.h"

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/integracao/Dominio.h"
#include "core/net/Authorization.h"
#include "core/net/Configuracao.h"
#include "fiscal/cte/engine/CTe.h"  // before the component, whose names it brings in
#include "fiscal/cte/engine/Conhecimentos.h"
#include "fiscal/cte/engine/ZIRoCTe.h"
#include "fiscal/cte/records/Cte.h"
#include "fiscal/cte/records/CteOS.h"
#include "server/fakes/FakeSeguros.h"
#include "fiscal/nfe/envio/tests/EmissorNFeTeste.h"
#include "server/fakes/FakeSefazCTe.h"

#include "core/data/tests/GradeTeste.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "platform/ui/FakeUiService.h"
#include "reports/Consulta.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

namespace qv::cte::teste {
namespace {

namespace fs = std::filesystem;
using qv::data::Variant;

// The CT-e services of one local authority for the whole test program.
struct AutoridadeCte {
  // The certificate files are written before the server object is built, because it receives their
  // paths. The third file holds the client certificate the authority accepts. The CT-e services
  // are installed before start(), so no request can arrive without them, and start() gives the
  // port that the tests put in their addresses.
  AutoridadeCte() : pasta(ssltest::PastaTemp() + "/autoridade-cte-driver"), cte(QV_CTE_SCHEMAS) {
    fs::create_directories(pasta);
    const auto servidor = ssltest::ServidorLoopback(7451);
    ssltest::GravarArquivo(pasta + "/cert.pem", servidor.certPem);
    ssltest::GravarArquivo(pasta + "/chave.pem", servidor.chavePem);
    ssltest::GravarArquivo(pasta + "/clientes.pem", ssltest::Padrao().certPem);
    sefaz = std::make_unique<qvfakes::FakeSefaz>(pasta + "/cert.pem", pasta + "/chave.pem", pasta + "/clientes.pem",
                                                 pasta + "/nfe");
    cte.instala(*sefaz);
    porta = sefaz->start();
  }
  std::string pasta;
  qvfakes::AutoridadeCTe cte;
  // Declared after cte so that it is destroyed first: the server was handed a reference to cte by
  // instala and must not outlive it.
  std::unique_ptr<qvfakes::FakeSefaz> sefaz;
  int porta = 0;
};

// Built on first use and kept until the program ends, so what one test makes it register or answer
// is still there for the next. That is why SetUp clears it through InstalaAutoridadeCte.
AutoridadeCte& Sefaz() {
  static AutoridadeCte a;
  return a;
}

class CteEnvioTest : public ::testing::Test {
 protected:
  // The order matters: the connection comes first, then the global DAO instance, then the company
  // and its session, and only after these the configuration that is read and saved through them.
  // Environment 2 is used in three places that have to agree: the source given to TConsulta, the
  // company's CT-e section and AMBIENTE on the records of NovoCte.
  void SetUp() override {
    QV_REQUIRE_SERVER_INTO(env_);
    con_ = std::make_unique<qvnettest::ConexaoTeste>(*env_, "qv_cte_envio");
    dao_ = con_->dao.get();
    // The global instance only borrows the DAO, which con_ owns; TearDown takes it back before
    // con_ goes.
    qv::core::TDAOConexao::SetInstancia(dao_);
    empresa_ = qvnettest::NovaEmpresa(710000);
    sessao_ = std::make_unique<qvnettest::SessaoEmpresa>(con_->sessao->servidor_, empresa_);
    qv::datamodel::RegistraMapeamento();
    RegistraClassesCte();
    qv::reports::TConsulta::SetFonteAmbiente([](qv::reports::TAmbienteDocumento) { return 2; });
    emissor_.Prepara(con_->root, *dao_, empresa_, {{"RNTRC", "1234567"}});
    InstalaAutoridadeCte();
    qv::app::TEmpresaConfiguracao cfg;
    cfg.Ler(empresa_, qv::app::tpDocTODOS);
    cfg.CTe().Setambiente(2);
    cfg.MontaJsonSecao("CTE");
    cfg.Salva();
  }
  // Undoes SetUp in reverse. The session and the global DAO pointer are dropped before con_, since
  // both lean on the connection. GoogleTest runs this even when SetUp stopped early, so each step
  // also has to cope with something that was never prepared.
  void TearDown() override {
    emissor_.Desfaz();
    qv::reports::TConsulta::SetFonteAmbiente({});
    sessao_.reset();
    qv::core::TDAOConexao::SetInstancia(nullptr);
    con_.reset();
  }

  // The authority's CT-e addresses and the CT-e package where the installation keeps them.
  void InstalaAutoridadeCte() {
    // Forgets the requests, results and documents of earlier tests; without it the counts of
    // receptions and the numbers reused between runs of a test would depend on the order of
    // execution.
    auto& a = Sefaz();
    a.cte.esquece();
    // The authority serves with a certificate made for the tests, so the HTTP client is given that
    // same certificate as its CA file; otherwise the HTTPS handshake with the loopback address
    // would be refused.
    TDFeHttpCurl::SetArquivoCA(a.pasta + "/cert.pem");
    const std::string u = "https://127.0.0.1:" + std::to_string(a.porta);
    // Written again for each test because the installation folder belongs to the test's connection
    // and the port is known only at run time. The stream is a temporary, so the file is flushed
    // and closed at the end of this statement, before anything reads it.
    std::ofstream(con_->root / "Conf" / "ZIRoCTeServicos.ini")
        << "[CTe_SP_H]\n"
        << "CTeStatusServico_4.00=" << u << "/cte_status/CTeStatusServicoV4\n"
        << "CTeRecepcaoSinc_4.00=" << u << "/cte_recepcao/CTeRecepcaoSincV4\n"
        << "CTeConsultaProtocolo_4.00=" << u << "/cte_consulta/CTeConsultaV4\n"
        << "RecepcaoEvento_4.00=" << u << "/cte/CTeRecepcaoEventoV4\n"
        << "URL-QRCode=" << u << "/cte/qrCode\n"
        << "URL-ConsultaCTe=" << u << "/cte/consulta\n"
        << "[CTe_SVC-SP_H]\nUsar=CTe_SP_H\n";
    const fs::path esquemas = con_->root / "DFe" / "Schemas" / "CTe";
    // create_directory_symlink fails when the name already exists, so an earlier link goes first.
    // remove takes away the link itself and not the schemas it points to, and does nothing when
    // there is no link.
    fs::remove(esquemas);
    fs::create_directories(esquemas.parent_path());
    fs::create_directory_symlink(QV_CTE_SCHEMAS, esquemas);
  }

  void Executa(const std::string& sql) { dao_->SQLOpenExecute(sql, true, nullptr, "Teste"); }
  // Gives the first column of the first row as text. A query without rows gives an empty string,
  // which NovoCte uses to notice a missing CST.
  std::string Valor(const std::string& sql) {
    qv::data::DataSet ds;
    dao_->SQLOpenExecute(sql, ds, "Teste");
    return ds.IsEmpty() ? std::string() : ds.Fields(0).AsString();
  }

  // A company of the person register, a contributor, with its main address.
  Variant Pessoa(const char* nome, const char* cnpj, int municipio, const char* uf) {
    // Three linked rows: the person is inserted first because its CODIGO is the CODPESSOA of the
    // legal entity and of the address. That code is returned as a Variant, ready to be the sender
    // or recipient of a CT-e.
    qv::core::TClasseBase pessoa("TPessoa");
    pessoa.SetCampo("NOME", Variant(nome));
    pessoa.SetCampo("CODEMPRESA", Variant(empresa_));
    pessoa.SetCampo("REDE", Variant(empresa_));
    pessoa.SetCampo("TIPOPESSOA", Variant("J"));
    pessoa.Insere();
    const auto codigo = pessoa.GetCampo("CODIGO");
    qv::core::TClasseBase pj("TPessoaJuridica");
    pj.SetCampo("CODPESSOA", codigo);
    pj.SetCampo("CNPJ", Variant(cnpj));
    pj.SetCampo("INSCRICAOESTADUAL", Variant("110042490114"));
    pj.SetCampo("TIPOCONTRIBUINTE", Variant("C"));
    pj.SetCampo("RAZAOSOCIAL", Variant(std::string(nome) + " SA"));
    pj.Insere();
    qv::core::TClasseBase end("TPessoaEndereco");
    for (auto [k, v] : std::initializer_list<std::pair<const char*, Variant>>{
             {"CODPESSOA", codigo}, {"DESCRICAO", Variant("PRINCIPAL")}, {"LOGRADOURO", Variant("RUA DO CADASTRO")},
             {"NUMERO", Variant(77)}, {"BAIRRO", Variant("CENTRO")}, {"CEP", Variant("01001-000")},
             {"CODMUNICIPIO", Variant(municipio)}, {"UF", Variant(uf)}, {"ENDERECOPRINCIPAL", Variant(true)}})
      end.SetCampo(k, v);
    end.Insere();
    return codigo;
  }

  // A road CT-e from São Paulo to Curitiba of one NF-e, saved and read back whole.
  std::unique_ptr<TCte> NovoCte(int numero) {
    TCte c;
    // A CFOP row of this company's own, above the shipped table's keys.
    const std::string cfop = std::to_string(empresa_);
    // The company number serves as the key of the row. ON CONFLICT DO NOTHING lets one test create
    // several CT-es, as with 23 and 24, without the second insert failing on that key.
    Executa("INSERT INTO auxiliares.cfop (cfo_cd_cfop, cfo_ds_cfop, cfo_ds_descricao) VALUES (" + cfop +
            ", '6.353', 'PRESTACAO DE SERVICO DE TRANSPORTE') ON CONFLICT DO NOTHING");
    const std::string cst = Valor("SELECT cst_cd_cst FROM auxiliares.cst WHERE cst_ds_cst = '00' LIMIT 1");
    // This is an EXPECT, so the function carries on after a failure; the "0" used further down for
    // an empty cst keeps std::stoll from throwing on empty text and hiding this message.
    EXPECT_FALSE(cst.empty()) << "CST 00 in the shipped table";
    // The amounts agree with each other: 12% of 1234.56 is 148.1472, stored as 148.15.
    // CODIGONUMERICOCTE is 10000000 plus the number, so number 21 gives 10000021, with eight
    // digits and different for each CT-e of a test. STATUS "N" is the state before any send, which
    // the failed sends below must leave in place.
    for (const auto& [k, v] : std::initializer_list<std::pair<const char*, Variant>>{
             {"NUMERO", Variant(numero)}, {"SERIE", Variant(1)}, {"AMBIENTE", Variant(2)},
             {"CODIGONUMERICOCTE", Variant(10000000 + numero)},
             {"DATAHORAEMISAO", Variant(qv::data::DateTime::Agora())}, {"VERSAOPROC", Variant("Quorvane 1.0")},
             {"MODAL", Variant(1)}, {"TIPOCTE", Variant(0)}, {"TIPOSERVICO", Variant(0)},
             {"TOMADORSERVICO", Variant(0)}, {"TIPODATAPERIODO", Variant(0)}, {"TIPOHORA", Variant(0)},
             {"CODCSTORIGEM", Variant(0)}, {"FORMAPAGAMENTO", Variant(0)}, {"CODMUNINI", Variant(3550308)},
             {"CODMUNFIM", Variant(4106902)}, {"CODCFOP", Variant(std::stoll(cfop.empty() ? "0" : cfop))},
             {"CST", Variant(std::stoll(cst.empty() ? "0" : cst))}, {"VALORFRETE", Variant(1234.56)},
             {"VALORTOTAL", Variant(1234.56)}, {"VALORRECEBER", Variant(1234.56)}, {"BCICMS", Variant(1234.56)},
             {"ALIQUOTAICMS", Variant(12.0)}, {"VALORICMS", Variant(148.15)}, {"VALORCARGA", Variant(5000.0)},
             {"VALORAVERBACAO", Variant(5000.0)}, {"PRODUTOPREDOMINANTE", Variant("ELETRONICOS")},
             {"CODREMETENTE", remetente_}, {"CODDESTINATARIO", destinatario_}, {"STATUS", Variant("N")}})
      c.SetCampo(k, v);
    c.RodaGenerator();
    c.preencheItens("TCTeNFe", *qv::core::teste::GradeDaClasse(
                                   "TCTeNFe", {{{"CHAVENFE", Variant("35240411222333000181550010000000011123456789")}}}));
    c.preencheItens("TCTeQuantidadeCarga",
                    *qv::core::teste::GradeDaClasse("TCTeQuantidadeCarga", {{{"QUANTIDADE", Variant(150.5)},
                                                                             {"UNIDADE", Variant(1)},
                                                                             {"TIPOMEDIDA", Variant("PESO BRUTO")}}}));
    c.Insere();
    // Returns a new object read from the database instead of c, so that what is sent is what was
    // really stored.
    return Rele(c);
  }
  // A failed Read is reported but does not stop the test, and the object is returned all the same.
  // Tests use this after each operation, since the outcome that counts is the stored one and not
  // the one left in memory.
  std::unique_ptr<TCte> Rele(const TCte& c) {
    auto r = std::make_unique<TCte>();
    EXPECT_TRUE(r->Read(c.GetCampo("CODIGO").AsString()));
    return r;
  }
  // Joins the message boxes shown since the last ui_->clear(), one per line. It is both the text
  // being checked and the explanation printed when another check fails.
  std::string Textos() {
    std::string t;
    for (const auto& b : ui_->boxes()) t += b.text.toStdString() + "\n";
    return t;
  }
  // Counts reception requests only, leaving out status, consultation and event calls. The total
  // runs from the start of the test, so a test with more than one send compares the values before
  // and after.
  static int Recepcoes() {
    int n = 0;
    for (const auto& p : Sefaz().cte.pedidos()) n += p.servico == "CTeRecepcaoSincV4";
    return n;
  }
  // Has to run before NovoCte, which copies both codes into the record; otherwise they would still
  // be empty Variants.
  void Pessoas() {
    remetente_ = Pessoa("REMETENTE", "04.252.011/0001-10", 3550308, "SP");
    destinatario_ = Pessoa("DESTINATARIO", "11.444.777/0001-61", 4106902, "PR");
  }

  const qvtest::ServerEnv* env_ = nullptr;
  std::unique_ptr<qvnettest::ConexaoTeste> con_;
  // Borrowed from con_ and valid only while con_ is alive.
  qv::core::TDAOConexao* dao_ = nullptr;
  std::unique_ptr<qvnettest::SessaoEmpresa> sessao_;
  qvenviotest::EmissorNFe emissor_;
  qv::ui::ScopedFakeUi ui_;
  std::int64_t empresa_ = 0;
  Variant remetente_, destinatario_;
};

TEST_F(CteEnvioTest, AnAuthorisedCteKeepsKeyReceiptProtocolAndItsAuthorisedXml) {
  Pessoas();
  auto cte = NovoCte(21);
  ASSERT_TRUE(TCteUtils().Envia(*cte, "A")) << Textos();
  auto lido = Rele(*cte);
  EXPECT_EQ(lido->GetCampo("STATUS").AsString(), "A") << Textos();
  const std::string chave = lido->GetCampo("CHAVE").AsString();
  ASSERT_EQ(chave.size(), 44u) << Textos();
  // 100 is the authority's code for an authorised document. It is asked by the stored key, which
  // shows that the key in the record is the one that travelled.
  EXPECT_EQ(Sefaz().cte.situacao(chave), 100);
  EXPECT_EQ(lido->GetCampo("PROTOCOLO").AsString(), Sefaz().cte.protocolo(chave));
  // cteProc is the envelope that joins the signed CT-e with its protocol, so finding it shows that
  // the authorised XML was stored and not just the one that was sent.
  EXPECT_NE(lido->GetCampo("XML").AsString().find("<cteProc"), std::string::npos);
  // NovoCte never sets this field. In the CT-e layout 1 stands for a payer who is an ICMS
  // contributor, in keeping with the "C" and the state registration that Pessoa records.
  EXPECT_EQ(lido->GetCampo("INDIETOMADOR").AsString(), "1");
  EXPECT_NE(Textos().find(" Status da resposta: 100"), std::string::npos) << Textos();
  // Sent again, it is refused before it travels.
  const int recepcoes = Recepcoes();
  // Cleared so that the refusal looked for below can only come from the second send; the reception
  // count taken just before shows that nothing reached the authority.
  ui_->clear();
  EXPECT_FALSE(TCteUtils().Envia(*lido, "A"));
  EXPECT_EQ(Recepcoes(), recepcoes);
  EXPECT_NE(Textos().find("Este CT-e está Autorizado não é possível enviá-lo."), std::string::npos) << Textos();
}

TEST_F(CteEnvioTest, ALostAnswerIsSentOnceMoreWithTheSameKeyAndTheRecordStays) {
  Pessoas();
  auto cte = NovoCte(22);
  // Results are set by CT-e number, so this has to come before the send and touches only number
  // 22.
  Sefaz().cte.defineResultado(22, qvfakes::AutoridadeCTe::kSemResposta);
  // The return value is left unchecked; the requests received and the stored record tell the
  // outcome.
  TCteUtils().Envia(*cte, "A");
  std::vector<std::string> chaves;
  for (const auto& p : Sefaz().cte.pedidos())
    if (p.servico == "CTeRecepcaoSincV4") chaves.push_back(p.corpo);
  // Two requests are the first send and a single repeat. Comparing whole bodies is stricter than
  // comparing keys: the signature and the issue time have to be equal too, so the document was not
  // generated again in between.
  ASSERT_EQ(chaves.size(), 2u) << Textos();
  EXPECT_EQ(chaves[0], chaves[1]) << "the same signed document both times";
  auto lido = Rele(*cte);
  // With no answer the outcome is unknown, so the record keeps "N" and gets no key.
  EXPECT_EQ(lido->GetCampo("STATUS").AsString(), "N");
  EXPECT_TRUE(lido->GetCampo("CHAVE").AsString().empty());
  EXPECT_NE(Textos().find("Motivo:"), std::string::npos) << Textos();
}

// A duplicate is reconciled through the consultation; a rejection changes nothing and is told in
// the authority's words.
TEST_F(CteEnvioTest, EachAnswerEndsAsItsCodeSays) {
  Pessoas();
  {
    auto cte = NovoCte(23);
    ASSERT_TRUE(TCteUtils().Envia(*cte, "A"));
    // The record lost its outcome (a crash after sending): the next send answers 204.
    Executa("UPDATE cte SET cte_fl_status = 'G', cte_ds_protocolocte = NULL, cte_tx_xml = NULL WHERE cte_cd_cte = " +
            cte->GetCampo("CODIGO").AsString());
    // Read again because the UPDATE went straight to the table and the object in memory knows
    // nothing of it. The UPDATE leaves the key alone, and the authority still remembers the first
    // send.
    auto perdido = Rele(*cte);
    ui_->clear();
    ASSERT_TRUE(TCteUtils().Envia(*perdido, "A"));
    auto lido = Rele(*cte);
    EXPECT_EQ(lido->GetCampo("STATUS").AsString(), "A") << Textos();
    EXPECT_EQ(lido->GetCampo("PROTOCOLO").AsString(), Sefaz().cte.protocolo(lido->GetCampo("CHAVE").AsString()));
    // This wording belongs to the consultation. The direct answer to a send reads "Status da
    // resposta: 100", which does not contain this text, so the check tells the two paths apart.
    EXPECT_NE(Textos().find("Status: 100"), std::string::npos) << Textos();
  }
  {
    auto cte = NovoCte(24);
    Sefaz().cte.defineResultado(24, 539);
    ui_->clear();
    // Envia returns true for a rejection as well: an answer came and was handled. A caller that
    // needs to know whether the CT-e was authorised has to look at STATUS.
    EXPECT_TRUE(TCteUtils().Envia(*cte, "A"));
    auto lido = Rele(*cte);
    EXPECT_EQ(lido->GetCampo("STATUS").AsString(), "N");
    EXPECT_TRUE(lido->GetCampo("CHAVE").AsString().empty());
    EXPECT_NE(Textos().find("Mensagem: " + RetornaErro(539)), std::string::npos) << Textos();
  }
}

TEST_F(CteEnvioTest, AnAuthorisedCteGoesToTheAccountingIntegrationAsModuleFive) {
  Pessoas();
  qvfakes::FakeWebApi api({{"11.222.333/0001-81", "ADMIN", "s3nha"}});
  // The network configuration is global to the program, so a copy is kept to put back after the
  // send.
  const auto redeAntes = qv::core::ConfiguracaoRedeAtual();
  auto rede = redeAntes;
  rede.webApiUrl = "http://127.0.0.1:" + std::to_string(api.start());
  // Set before the session is created, so that the login goes to the fake API and its session
  // serves the integration.
  qv::core::SetConfiguracaoRede(rede);
  qv::core::GetAuthorization().CreateSession({"11.222.333/0001-81", "ADMIN", "s3nha"});
  qv::core::TClasseBase contador("TContador");
  contador.SetCampo("CODEMPRESA", Variant(empresa_));
  contador.SetCampo("CNPJ", "11.444.777/0001-61");
  contador.SetCampo("USADOMINIO", "S");
  contador.Insere();
  auto cte = NovoCte(25);
  EXPECT_TRUE(TCteUtils().Envia(*cte, "A"));
  // Put back before the ASSERT below, which would leave the function on failure. The send above
  // uses EXPECT for the same reason: later tests must not be left with the address of an API that
  // is gone.
  qv::core::SetConfiguracaoRede(redeAntes);
  const auto enviados = api.sentDocuments();
  ASSERT_EQ(enviados.size(), 1u) << Textos();
  EXPECT_EQ(enviados[0].module, 5);
  // The integration names the document by its CODIGO in the database and not by the CT-e number
  // 25.
  EXPECT_EQ(enviados[0].document, std::stoll(cte->GetCampo("CODIGO").AsString()));
  Executa("DELETE FROM contador WHERE con_cd_empresa = " + std::to_string(empresa_));
}

// No CT-e or person is needed here. When the service answers, the call with false succeeds without
// a box, while the call with true shows the answer; 107 is the authority's code for a service in
// operation.
TEST_F(CteEnvioTest, ServiceStatusIsShownOnlyWhenAskedOrDown) {
  TCteUtils u;
  ui_->clear();
  EXPECT_TRUE(u.VerificaStatusServico(false));
  EXPECT_TRUE(ui_->boxes().empty()) << Textos();
  EXPECT_TRUE(u.VerificaStatusServico(true));
  EXPECT_NE(Textos().find("Status da resposta: 107"), std::string::npos) << Textos();
}

}  // namespace
}  // namespace qv::cte::teste

namespace qv::cte::teste {
namespace {

// An authorised CT-e cancelled with the typed justification: the authority registers the event,
// the record keeps it with "C", and the insurer (ATM) is told of the CT-e's cancellation. A
// justification of 14 characters once trimmed is asked again.
TEST_F(CteEnvioTest, ACancellationIsRegisteredKeptAndToldToTheInsurer) {
  using qvfakes::FakeSeguros;
  FakeSeguros seguros;
  auto rede = qv::core::ConfiguracaoRedeAtual();
  const auto redeAntes = rede;
  rede.seguroAtmUrl = "http://127.0.0.1:" + std::to_string(seguros.start()) + "/rest";
  qv::core::SetConfiguracaoRede(rede);
  {
    // The insurer's settings live in the MDF-e section of the company configuration, although the
    // document is a CT-e. They are saved before the first send, and the block ends the life of cfg
    // so that later steps work from what was stored.
    qv::app::TEmpresaConfiguracao cfg;
    cfg.Ler(empresa_, qv::app::tpDocTODOS);
    cfg.MDFe().Setsegurointegrado(true);
    cfg.MDFe().Setcodigoseguradora(2);
    cfg.MDFe().Setloginseguro(FakeSeguros::kAtmUsuario);
    cfg.MDFe().Setsenhaseguro(FakeSeguros::kAtmSenha);
    cfg.MDFe().Setcodigoatm(FakeSeguros::kAtmCodigo);
    cfg.MontaJsonSecao("MDFE");
    cfg.Salva();
  }
  Pessoas();
  auto cte = NovoCte(31);
  ASSERT_TRUE(TCteUtils().Envia(*cte, "A")) << Textos();
  auto autorizado = Rele(*cte);
  const std::string chave = autorizado->GetCampo("CHAVE").AsString();
  ui_->clear();
  // The answers are queued before Cancelar asks for them and are used in this order. With its
  // outer blanks the first one has 16 characters and would pass the minimum of 15, so the test
  // also shows that trimming comes before counting.
  ui_->answerText(QStringLiteral("  curto demais  "));  // 14 characters once trimmed
  ui_->answerText(QStringLiteral(" Frete contratado em duplicidade "));
  ASSERT_TRUE(TCteUtils().Cancelar(*autorizado)) << Textos();
  qv::core::SetConfiguracaoRede(redeAntes);
  // Two questions: the first answer was refused and the second accepted, with no third one asked.
  EXPECT_EQ(ui_->inputs().size(), 2u);
  EXPECT_NE(Textos().find("É preciso ter o mínimo de 15 caracteres na mensagem para efetuar o cancelamento"),
            std::string::npos);
  auto lido = Rele(*cte);
  EXPECT_EQ(lido->GetCampo("STATUS").AsString(), "C");
  EXPECT_EQ(lido->GetCampo("JUSTIFICATIVACANCELAMENTO").AsString(), "Frete contratado em duplicidade");
  // 110111 is the event type of a cancellation, so the stored XML is that of the event and not of
  // the CT-e.
  EXPECT_NE(lido->GetCampo("XMLEVENTO").AsString().find("110111"), std::string::npos);
  // 101 is the code of a cancelled document, and 135 in the message below says that the event was
  // registered and linked to it.
  EXPECT_EQ(Sefaz().cte.situacao(chave), 101);
  EXPECT_NE(Textos().find("Retorno CTe:\nStatus: 135"), std::string::npos) << Textos();
  // The count covers the whole test, the authorisation included, and comes to one request, whose
  // body carries the key of the cancelled CT-e.
  ASSERT_EQ(seguros.requests(FakeSeguros::Seguradora::ATM), 1);
  EXPECT_NE(seguros.lastBody(FakeSeguros::Seguradora::ATM).find(chave), std::string::npos);
  // The consultation agrees with the record; a cancelled CT-e is not sent again.
  ui_->clear();
  EXPECT_TRUE(TCteUtils().VerificaStatus(*lido));
  EXPECT_NE(Textos().find("Status: 101"), std::string::npos) << Textos();
  EXPECT_FALSE(TCteUtils().Envia(*lido, "A"));
}

TEST_F(CteEnvioTest, ARegisteredCorrectionLetterIsMarkedSent) {
  Pessoas();
  auto cte = NovoCte(32);
  ASSERT_TRUE(TCteUtils().Envia(*cte, "A")) << Textos();
  TCTeCartaDeCorrecao carta;
  // A correction letter refers to its CT-e by CODIGO and needs one already authorised, hence the
  // send above.
  carta.SetCampo("CODCTE", cte->GetCampo("CODIGO"));
  carta.SetCampo("SEQUENCIA", Variant(1));
  carta.SetCampo("DATAHORA", Variant(qv::data::DateTime::Agora()));
  carta.SetCampo("STATUS", Variant(0));
  auto item = qv::core::TRegistroClasses::CriaOuGenerica("TInformacoesCorrecao");
  item->SetCampo("GRUPO", Variant("compl"));
  item->SetCampo("CAMPO", Variant("xObs"));
  item->SetCampo("VALOR", Variant("ENTREGAR NA DOCA 3"));
  // Added before Insere because the letter is sent from a copy read back from the database, which
  // has to hold the correction.
  carta.AddItem(std::move(item));
  carta.Insere("CODIGO", "CODCARTACORRECAO");
  TCTeCartaDeCorrecao lida;
  ASSERT_TRUE(lida.Read(carta.GetCampo("CODIGO").AsString()));
  // CHAVECTE was not set on the letter; it is there after the read, taken from the CT-e that
  // CODCTE points to. The 44 characters also show that the authorisation stored a full key.
  ASSERT_EQ(lida.GetCampo("CHAVECTE").AsString().size(), 44u);
  ui_->clear();
  EXPECT_TRUE(TCteUtils().GerarCartaDeCorrecao(lida)) << Textos();
  TCTeCartaDeCorrecao gravada;
  ASSERT_TRUE(gravada.Read(carta.GetCampo("CODIGO").AsString()));
  // Goes from the 0 set above to 1 once the event is registered, and procEventoCTe is the envelope
  // that holds the event together with the authority's answer.
  EXPECT_EQ(gravada.GetCampo("STATUS").AsString(), "1") << Textos();
  EXPECT_NE(gravada.GetCampo("XML").AsString().find("procEventoCTe"), std::string::npos);
}

// Under layout 4.00 the authority voids no CT-e number: the engine's refusal is shown and no
// voided row is written.
TEST_F(CteEnvioTest, VoidingUnder400ShowsTheRefusalAndWritesNoRow) {
  EXPECT_FALSE(TCteUtils().Inutilizar(40, 1));
  EXPECT_NE(Textos().find("4.00"), std::string::npos) << Textos();
  // Counted by this test's company, so rows of other companies do not matter. Valor returns text,
  // hence the comparison with "0".
  EXPECT_EQ(Valor("SELECT count(*) FROM cte_inutilizado WHERE cti_cd_empresa = " + std::to_string(empresa_)), "0");
}

}  // namespace
}  // namespace qv::cte::teste
