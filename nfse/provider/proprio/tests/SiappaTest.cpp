// Siappa's note and service: the flat note written from its table with the issuer's credentials and token,
// valid against the layout's schema, and the returned note read back; then on HTTPS against the local
// service: a token obtained, two notes issued in one call, one queried and cancelled, the service's refusals,
// the checks before sending and no password or token in any file the exchange saved.
#include "nfse/provider/proprio/Siappa.h"
#include "nfse/provider/proprio/UnidadesProprias.h"

#include "engines/core/ssl/DFeSSL.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"
#include "nfse/provider/proprio/tests/SuiteProprio.h"
#include "standins/FakeSiappa.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace siappa_teste {

using namespace nfse::provider;
using qv::data::Currency;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// The layout test validates against this folder and the local service is given it as "esquemas",
// so both judge a document by the same schemas.
const std::string kPastaEsquema = std::string(QV_PROPRIO_DATA) + "/schemas/Siappa";

// Base note for the layout and HTTPS tests. The provider and the taker share municipality 3100104,
// so an untouched note is the same-municipality case and a test changes just what it is about. The
// "&" and "<" in its texts make each writing test exercise XML escaping. The RPS number is a
// parameter because two notes in one call need different ones.
TNFSe NotaSp(const std::string& rps = "45") {
  TNFSe n;
  n.IdentificacaoRps.Numero = rps;
  n.Prestador.IdentificacaoPrestador.CpfCnpj = "11.222.333/0001-81";
  n.Prestador.Endereco.CodigoMunicipio = "3100104";
  n.Servico.ItemListaServico = "1401";
  n.Servico.Discriminacao = "Conserto & ajuste";
  n.Servico.Valores.ValorServicos = Currency::FromInt(250);
  // Set although the same-municipality case expects no rate in the document: its absence there
  // must come from the municipality, not from a zero rate.
  n.Servico.Valores.Aliquota = 2.5;
  auto& t = n.Tomador;
  t.IdentificacaoTomador.CpfCnpj = "111.444.777-35";
  t.RazaoSocial = "Ana <Filhos>";
  t.Endereco.TipoLogradouro = "R";
  t.Endereco.Endereco = "A";
  t.Endereco.Numero = "10";
  t.Endereco.Complemento = "Sala";
  t.Endereco.Bairro = "Centro";
  t.Endereco.xMunicipio = "Abaete";
  t.Endereco.UF = "MG";
  t.Endereco.CEP = "35620000";
  t.Endereco.CodigoMunicipio = "3100104";
  return n;
}

// Writes and reads notes without any network. The base fixture supplies the component c and its
// provider prov, which Preparar must have set up before Escrever runs.
class LayoutSp : public proprio_teste::LayoutProprio {
 protected:
  void SetUp() override { Preparar("Siappa", 9100290, "Abaete", "MG"); }
  // Returns the document and the writer's alerts. The note is taken by non-const reference because
  // GerarXml also stores the note's ID in it. The environment is set on the provider shared by the
  // cases, so it is assigned on every call and no case inherits the previous one's: production
  // writes opcao_execucao D, homologation writes T.
  std::pair<std::string, std::string> Escrever(TNFSe& n, bool homologacao) {
    prov->ConfigGeral().Ambiente =
        homologacao ? XmlBase::TTipoAmbiente::taHomologacao : XmlBase::TTipoAmbiente::taProducao;
    TNFSeW_Siappa w(*prov, n);
    w.Usuario = "77";
    // The "<" must leave as "&lt;"; unescaped, it would break the document.
    w.Senha = "s3nh<4";
    w.ChaveAutoriz = "TK1";
    w.GerarXml();
    return {w.Document().Xml(), proprio_teste::Alertas(w)};
  }
};

TEST_F(LayoutSp, NoteCasesWrittenInTheSchemasOrder) {
  struct Caso {
    const char* nome;
    bool homologacao;
    std::function<void(TNFSe&)> nota;
    // Fragments that must and must not occur. A fragment running over several adjacent tags checks
    // their order as well as their values; a case that gives one list leaves the other empty.
    std::vector<const char*> contem, naoContem;
  };
  // The first case is the base note, and each of the others changes the fields that switch a tag
  // on, off or to another value.
  const Caso casos[] = {
      {"mesmo municipio, sem e-mail", false, {},
       {"<Sdt_ws_001_in_gera_nfse_token><ws_001_in_prest_insc_seq>77</ws_001_in_prest_insc_seq><ws_001_in_prest_cnpj>"
        "11222333000181</ws_001_in_prest_cnpj><ws_001_in_prest_ws_senha>s3nh&lt;4</ws_001_in_prest_ws_senha>"
        "<ws_001_in_prest_ws_token>TK1</ws_001_in_prest_ws_token><ws_001_in_tom_nat>F</ws_001_in_tom_nat>"
        "<ws_001_in_tom_cpf_cnpj>11144477735</ws_001_in_tom_cpf_cnpj><ws_001_in_tom_nome_rso>Ana &lt;Filhos&gt;",
        "<ws_001_in_tom_end_cep>35620000</ws_001_in_tom_end_cep><ws_001_in_nfse_cod_atividade>1401",
        "<ws_001_in_nfse_desc_resumida>VIDE DESCRICAO DETALHADA</ws_001_in_nfse_desc_resumida>",
        "<ws_001_in_nfse_valor_bruto>250.00</ws_001_in_nfse_valor_bruto><ws_001_in_nfse_local_retencao>S<",
        "<ws_001_in_nfse_opcao_envio_e_mail>N</ws_001_in_nfse_opcao_envio_e_mail><ws_001_in_opcao_execucao>D<"},
       {"ws_001_in_tom_e_mail", "ws_001_in_nfse_valor_deducoes", "ws_001_in_nfse_aliquota_aplicada"}},
      {"outro municipio, CNPJ, e-mail, homologacao", true,
       [](TNFSe& n) {
         // Fourteen digits instead of eleven turn ws_001_in_tom_nat from F to J.
         n.Tomador.IdentificacaoTomador.CpfCnpj = "11.444.777/0001-61";
         // A taker outside 3100104 turns local_retencao from S to N, and the rate is then written:
         // 2.5 becomes 2.50.
         n.Tomador.Endereco.CodigoMunicipio = "3550308";
         // An address adds the e-mail tag and turns the sending option from N to S.
         n.Tomador.Contato.Email = "a@example.test";
         // Replaces the fixed text "VIDE DESCRICAO DETALHADA" that the short description carries
         // when this field is empty.
         n.OutrasInformacoes = "Resumo";
         n.Servico.Valores.ValorDeducoes = Currency::FromInt(10);
       },
       {"<ws_001_in_tom_nat>J</ws_001_in_tom_nat>", "<ws_001_in_tom_e_mail>a@example.test</ws_001_in_tom_e_mail>",
        "<ws_001_in_nfse_desc_resumida>Resumo<", "<ws_001_in_nfse_valor_deducoes>10.00<",
        "<ws_001_in_nfse_local_retencao>N</ws_001_in_nfse_local_retencao><ws_001_in_nfse_aliquota_aplicada>2.50<",
        "<ws_001_in_nfse_opcao_envio_e_mail>S<", "<ws_001_in_opcao_execucao>T<"}},
      {"outro municipio sem aliquota", false,
       [](TNFSe& n) {
         n.Tomador.Endereco.CodigoMunicipio = "3550308";
         // Even for another municipality a zero rate is left out rather than written as 0.00.
         n.Servico.Valores.Aliquota = 0;
       },
       {"<ws_001_in_nfse_local_retencao>N<"}, {"ws_001_in_nfse_aliquota_aplicada"}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nome);
    TNFSe n = NotaSp();
    // The first case has an empty function, and calling an empty std::function throws
    // std::bad_function_call.
    if (k.nota) k.nota(n);
    const auto [xml, alertas] = Escrever(n, k.homologacao);
    proprio_teste::ConfereTrechos(xml, k.contem, k.naoContem);
    EXPECT_EQ(alertas, "");
    // The writer takes the RPS number as it stands for the note's ID, without padding or series.
    EXPECT_EQ(n.InfID.ID, "45");
    std::string msg;
    // The schema covers what the fragments don't: the order and presence of the remaining tags.
    // msg holds the validator's reason when it fails.
    EXPECT_TRUE(c.SSL().Validar(xml, kPastaEsquema + "/Sdt_ws_001_in_gera_nfse_token.xsd", msg)) << msg;
  }
}

// Reads a returned note, then two documents that must leave the note unfilled.
TEST_F(LayoutSp, ReturnedNoteRead) {
  TNFSe n;
  TNFSeR_Siappa r(*prov, n);
  // The sample mixes the forms the reader has to accept: a date with the day first, a decimal
  // comma in 250,00 and a decimal point in 2.5, status C for a cancelled note and ";" as the line
  // break of the description.
  r.Arquivo =
      "<NFS_E_XML><cabecalho><Cab_CNPJ>11222333000181</Cab_CNPJ></cabecalho><Detalhes_NFS_e><Reg_NFS_E>"
      "<NFS_E_DATA_HORA_CAD>05/01/2026 10:32:00</NFS_E_DATA_HORA_CAD><NFS_E_NRO>7</NFS_E_NRO><NFS_E_STATUS>C"
      "</NFS_E_STATUS><NFS_E_TOM_NOME_RSO>Ana</NFS_E_TOM_NOME_RSO><NFS_E_DES_DET>Um;dois</NFS_E_DES_DET>"
      "<NFS_E_VLR_BRUTO>250,00</NFS_E_VLR_BRUTO><NFS_E_ALQ_APL>2.5</NFS_E_ALQ_APL></Reg_NFS_E></Detalhes_NFS_e>"
      "</NFS_E_XML>";
  EXPECT_TRUE(r.LerXml());
  EXPECT_EQ(n.Numero, "7");
  EXPECT_EQ(n.SituacaoNfse, snCancelado);
  EXPECT_EQ(n.DataEmissao, dfe::EncodeDateTime(2026, 1, 5, 10, 32, 0));
  // The document has no tag for the competence, so it takes the issue date.
  EXPECT_EQ(n.Competencia, n.DataEmissao);
  EXPECT_EQ(n.Servico.Discriminacao, "Um\r\ndois");
  // With no deductions or withholdings in the document, the net value equals the gross 250,00.
  EXPECT_EQ(n.Servico.Valores.ValorLiquidoNfse, Currency::FromInt(250));
  EXPECT_DOUBLE_EQ(n.Servico.Valores.Aliquota, 2.5);

  TNFSe vazio;
  TNFSeR_Siappa sem(*prov, vazio);
  // This one has no cabecalho. LerXml still returns true, but number 8 doesn't reach the note, so
  // a true result alone doesn't prove that a note was filled.
  sem.Arquivo = "<NFS_E_XML><Detalhes_NFS_e><Reg_NFS_E><NFS_E_NRO>8</NFS_E_NRO></Reg_NFS_E></Detalhes_NFS_e></NFS_E_XML>";
  EXPECT_TRUE(sem.LerXml());
  EXPECT_EQ(vazio.Numero, "");
  TNFSeR_Siappa rps(*prov, vazio);
  // The root of a document that is sent, not returned: LerXml answers false.
  rps.Arquivo = "<Sdt_ws_001_in_gera_nfse_token/>";
  EXPECT_FALSE(rps.LerXml());
}

// ---- The service ------------------------------------------------------------------------------------------

class SiappaHttps : public proprio_teste::SuiteProprio {
 public:
  // Starts the local service once for the whole suite, with two routes that accept the same
  // credentials. The second route adds a scripted rejection and its message.
  static void SetUpTestSuite() {
    proprias::RegistrarUnidadesProprias();
    pasta = new std::string(ssltest::PastaTemp() + "/fake-siappa");
    // These values must agree with the ones Preparar configures, or every call would be refused
    // for its credentials. The block ends in a line break so that another section can follow it.
    const std::string sp = "estilo=soap11\ncertificado=0\nsiappa=11222333000181\nusuario=77\nsenha=s3nh<4\nesquemas=" +
                           kPastaEsquema + "\n";
    servico.Iniciar(*pasta, 9133,
                    {{"municipio.ini", "[/siappa/ws]\n" + sp + "[/siappa/rejeita]\ndesfecho=rejeicao\n"
                                       "mensagem=Atividade nao permitida\n" + sp}});
  }
  // Points a component at one route of the local service. By default the password is the right one
  // and no token is configured; tests of refusals pass their own.
  void Preparar(TMotorNFSeX& c, int municipio, const std::string& rota, const std::string& token = {},
                const std::string& senha = "s3nh<4") {
    const std::string url = Base() + rota;
    // The address is registered as the homologation one, which is why Ambiente is set to
    // taHomologacao below.
    const std::string arq =
        Registro(proprio_teste::Secao(municipio, "Abaete", "MG", "Siappa") + "HomRecepcionar=" + url + "\r\n");
    nfsex_teste::PrepararNoServico(c, arq, municipio, [&](TConfiguracoesNFSe& conf) {
      conf.Geral().Emitente.CNPJ = "11.222.333/0001-81";
      conf.Geral().Emitente.WSUser = "77";
      conf.Geral().Emitente.WSSenha = senha;
      conf.Geral().Emitente.WSChaveAutoriz = token;
      conf.WebServices().Ambiente = dfeConversao::taHomologacao;
    });
  }
  // Gets a token on a component that is then discarded, so the caller's own component knows the
  // token only if it is configured there. The checks are EXPECT because ASSERT can't be used in a
  // function that returns a value; on failure the result may be empty, and the caller has to check
  // it.
  std::string Token(int municipio, const std::string& rota = "/siappa/ws") {
    TMotorNFSeX c;
    Preparar(c, municipio, rota);
    c.GerarToken();
    const auto& t = c.WebService().GerarToken;
    EXPECT_TRUE(t.Sucesso) << Erros(t);
    EXPECT_EQ(t.DataExpiracao, dfe::EncodeDateTime(2026, 1, 5, 23, 59, 0));
    return t.Token;
  }
};

// One note's life in order: token, issue, query, cancellation, refused second cancellation, query
// again. The steps depend on each other, and the event list at the end checks the whole sequence.
TEST_F(SiappaHttps, TokenTwoNotesQueriedAndCancelled) {
  const std::string token = Token(9100291);
  ASSERT_FALSE(token.empty());
  TMotorNFSeX c;
  Preparar(c, 9100292, "/siappa/ws", token);
  c.NotasFiscais().New().NFSe() = NotaSp("45");
  c.NotasFiscais().New().NFSe() = NotaSp("46");
  // A line break inside the second note's text, in the same request that uses a line break to
  // separate the notes.
  c.NotasFiscais()[1].NFSe().Servico.Discriminacao = "Linha 1\nLinha 2";
  c.Emitir("1", meLoteSincrono);
  const auto& e = c.WebService().Emite;
  ASSERT_TRUE(e.Sucesso) << Erros(e);
  // The reply holds one result per note; the answer is the first's.
  EXPECT_EQ(e.NumeroNota, "1");
  EXPECT_EQ(e.CodigoVerificacao, "V1");
  EXPECT_EQ(e.Data, dfe::EncodeDateTime(2026, 1, 5, 10, 32, 0));
  // The notes travel as one text, separated by a character reference for the line break. The next
  // check makes sure its "&" wasn't escaped a second time, which would deliver the characters
  // "&#10;" instead of a break.
  EXPECT_THAT(e.ArquivoEnvio, HasSubstr("</Sdt_ws_001_in_gera_nfse_token>&#10;<Sdt_ws_001_in_gera_nfse_token>"));
  EXPECT_THAT(e.ArquivoEnvio, Not(HasSubstr("&amp;#10;")));
  const auto pedidos = servico.fake->pedidos();
  ASSERT_FALSE(pedidos.empty());
  // The list was copied right after Emitir, so its last entry is the issuing request.
  EXPECT_THAT(pedidos.back().corpo, HasSubstr("<ws_gera_nfse_token.Execute xmlns=\"issqnwebev3v2\">"));

  TInfConsultaNFSe q;
  q.tpConsulta = tcPorNumero;
  // The query sends only year and month from this date, the month with two digits: 5 January 2026
  // gives 2026 and 01.
  q.DataInicial = dfe::EncodeDateTime(2026, 1, 5, 0, 0, 0);
  q.NumeroIniNFSe = "1";
  q.CodServ = "1401";
  q.CodVerificacao = "V1";
  c.ConsultarNFSeGenerico(q);
  const auto& r = c.WebService().ConsultaNFSe;
  ASSERT_TRUE(r.Sucesso) << Erros(r);
  EXPECT_THAT(r.ArquivoEnvio, HasSubstr("<ws_003_in_nfse_ano>2026</ws_003_in_nfse_ano><ws_003_in_nfse_mes>01<"));
  EXPECT_EQ(r.Link, "https://siappa.example.test/nfse?n=1&c=V1");

  TInfCancelamento k;
  // The cancellation identifies the note by the same four data as the query: date, number, service
  // code and verification code.
  k.DataEmissaoNFSe = q.DataInicial;
  k.NumeroNFSe = "1";
  k.CodServ = "1401";
  k.CodVerificacao = "V1";
  c.CancelarNFSe(k);
  const auto& x = c.WebService().CancelaNFSe;
  ASSERT_TRUE(x.Sucesso) << Erros(x);
  EXPECT_EQ(x.RetCancelamento->MsgCanc, "NFS-e cancelada");
  // The time is the fraction of the value, so a value equal to its own floor is a date without
  // time. The next check rules out an unset date, which would also pass this one.
  EXPECT_EQ(x.RetCancelamento->DataHora, std::floor(x.RetCancelamento->DataHora));
  EXPECT_GT(x.RetCancelamento->DataHora, 0);
  // Repeating the same request must bring the service's refusal, as a single error with the
  // reply's code.
  c.CancelarNFSe(k);
  EXPECT_FALSE(c.WebService().CancelaNFSe.Sucesso);
  ASSERT_EQ(c.WebService().CancelaNFSe.Erros.Count(), 1);
  EXPECT_EQ(c.WebService().CancelaNFSe.Erros[0].Codigo, "405");

  // Queried once cancelled, the note is marked so.
  c.ConsultarNFSeGenerico(q);
  ASSERT_TRUE(c.WebService().ConsultaNFSe.Sucesso) << Erros(c.WebService().ConsultaNFSe);
  // The query's result is looked up in the component's own list; the pointer is null when no note
  // has that number, hence the ASSERT before it is used.
  TNotaFiscal* nota = c.NotasFiscais().FindByNFSe("1");
  ASSERT_NE(nota, nullptr);
  EXPECT_EQ(nota->NFSe().SituacaoNfse, snCancelado);
  // Exact list in order. The two queries succeeded but leave no event, while the refused
  // cancellation does.
  EXPECT_THAT(servico.fake->servicoSiappa("/siappa/ws")->Eventos(),
              ElementsAre("token T", "nota 1 T", "nota 2 T", "cancela 1", "recusa NFS-e ja cancelada"));
}

// The first two blocks are refused by the service, so their requests do reach it. The calls after
// esquece must be stopped by the component itself.
TEST_F(SiappaHttps, RefusalsAndChecksBeforeSending) {
  {  // a wrong password: no token, the reply's code as the error
    TMotorNFSeX c;
    Preparar(c, 9100293, "/siappa/ws", "", "outra");
    c.GerarToken();
    const auto& t = c.WebService().GerarToken;
    EXPECT_FALSE(t.Sucesso);
    ASSERT_EQ(t.Erros.Count(), 1) << Erros(t);
    EXPECT_EQ(t.Erros[0].Codigo, "101");
    EXPECT_EQ(t.Erros[0].Descricao, "Credenciais invalidas");
  }
  {  // a note without a token issued by the service, and a scripted rejection
    TMotorNFSeX c;
    Preparar(c, 9100294, "/siappa/ws", "TK999xxxxxxxxxxx");
    c.NotasFiscais().New().NFSe() = NotaSp();
    c.Emitir("1", meLoteSincrono);
    ASSERT_EQ(c.WebService().Emite.Erros.Count(), 1) << Erros(c.WebService().Emite);
    EXPECT_EQ(c.WebService().Emite.Erros[0].Codigo, "102");
    EXPECT_FALSE(c.WebService().Emite.Sucesso);
    TMotorNFSeX d;
    // The token comes from the same route, through another component: the scripted outcome lets
    // the token call pass and strikes the note, so the error seen is the rejection and not a
    // missing token.
    Preparar(d, 9100295, "/siappa/rejeita", Token(9100296, "/siappa/rejeita"));
    d.NotasFiscais().New().NFSe() = NotaSp();
    d.Emitir("1", meLoteSincrono);
    ASSERT_EQ(d.WebService().Emite.Erros.Count(), 1) << Erros(d.WebService().Emite);
    EXPECT_EQ(d.WebService().Emite.Erros[0].Descricao, "Atividade nao permitida");
  }
  // Forgets the requests of the blocks above; otherwise the final check for an empty list would
  // fail.
  servico.fake->esquece();
  TMotorNFSeX c;
  Preparar(c, 9100297, "/siappa/ws", "TK1xxxxxxxxxxxxx");
  TInfConsultaNFSe q;
  c.ConsultarNFSeGenerico(q);  // neither date nor number: only the first check
  ASSERT_EQ(c.WebService().ConsultaNFSe.Erros.Count(), 1);
  EXPECT_EQ(c.WebService().ConsultaNFSe.Erros[0].Codigo, "X115");
  TInfCancelamento k;
  // Any date other than zero passes the date check. With the number given too, the service and
  // verification codes are what is missing, and checking stops at the first problem: one error,
  // X123.
  k.DataEmissaoNFSe = 1;
  k.NumeroNFSe = "1";
  c.CancelarNFSe(k);
  ASSERT_EQ(c.WebService().CancelaNFSe.Erros.Count(), 1);
  EXPECT_EQ(c.WebService().CancelaNFSe.Erros[0].Codigo, "X123");
  // Cleared last, so that the query and the cancellation above were judged with full credentials.
  c.Configuracoes().Geral().Emitente.WSUser.clear();
  c.GerarToken();
  EXPECT_EQ(c.WebService().GerarToken.Erros[0].Codigo, "X119");
  EXPECT_TRUE(servico.fake->pedidos().empty());
}

// Two different tokens are involved, one configured and one obtained during the test, and both
// must stay out of the saved files.
TEST_F(SiappaHttps, NoSavedFileHoldsThePasswordOrToken) {
  const std::string token = Token(9100298);
  TMotorNFSeX c;
  Preparar(c, 9100299, "/siappa/ws", token);
  // Must come before the calls, since only what is exchanged afterwards is saved to the folder it
  // returns.
  const std::string salvos = SalvarTudo(c, "salvos");
  // A token obtained here, not configured, is kept out of the files as well, the token reply's own included.
  c.GerarToken();
  const std::string obtido = c.WebService().GerarToken.Token;
  ASSERT_FALSE(obtido.empty()) << Erros(c.WebService().GerarToken);
  // If both tokens were equal, the searches below couldn't tell which of them had been kept out.
  ASSERT_NE(obtido, token);
  c.NotasFiscais().New().NFSe() = NotaSp();
  c.Emitir("1", meLoteSincrono);
  ASSERT_TRUE(c.WebService().Emite.Sucesso) << Erros(c.WebService().Emite);
  const auto arquivos = proprio_teste::Salvos(salvos);
  for (const auto& [arquivo, texto] : arquivos) {
    // Only the part before "<" is searched, so both the plain password and its escaped form
    // "s3nh&lt;4" would be found.
    EXPECT_THAT(texto, Not(HasSubstr("s3nh"))) << arquivo;
    EXPECT_THAT(texto, Not(HasSubstr(">" + token + "<"))) << arquivo;
    EXPECT_THAT(texto, Not(HasSubstr(obtido))) << arquivo;
  }
  // With no files the loop would check nothing and the test would pass without proving anything.
  EXPECT_GT(arquivos.size(), 0u);
}

// The token a call obtained goes in the RPS, the query and the cancellation of its issuer, survives a
// refused token call, and is never sent for another company on the same component.
TEST_F(SiappaHttps, KeptTokenSentForItsIssuerOnly) {
  TMotorNFSeX c;
  Preparar(c, 9100392, "/siappa/ws");
  c.GerarToken();
  const std::string obtido = c.WebService().GerarToken.Token;
  ASSERT_FALSE(obtido.empty()) << Erros(c.WebService().GerarToken);
  // A reference to the live configuration: changes made through it hold for the next call without
  // preparing the component again.
  auto& e = c.Configuracoes().Geral().Emitente;
  // The obtained token is kept by the provider and isn't written into the configuration.
  EXPECT_EQ(e.WSChaveAutoriz, "");
  e.WSSenha = "outra";
  c.GerarToken();
  EXPECT_FALSE(c.WebService().GerarToken.Sucesso);
  // The right password is back before the kept token is read and used, so the refused call in
  // between is the only thing that could have lost it.
  e.WSSenha = "s3nh<4";
  EXPECT_EQ(dynamic_cast<TNFSeXProvider&>(*c.Provider()).TokenAtual(), obtido);

  c.NotasFiscais().New().NFSe() = NotaSp("47");
  c.Emitir("1", meLoteSincrono);
  ASSERT_TRUE(c.WebService().Emite.Sucesso) << Erros(c.WebService().Emite);
  EXPECT_THAT(c.WebService().Emite.ArquivoEnvio, HasSubstr("<ws_001_in_prest_ws_token>" + obtido + "<"));
  TInfConsultaNFSe q;
  q.tpConsulta = tcPorNumero;
  q.DataInicial = dfe::EncodeDateTime(2026, 1, 5, 0, 0, 0);
  // Number and code come from the reply instead of being fixed, so the test doesn't depend on how
  // many notes the service has already issued.
  q.NumeroIniNFSe = c.WebService().Emite.NumeroNota;
  q.CodServ = "1401";
  q.CodVerificacao = c.WebService().Emite.CodigoVerificacao;
  c.ConsultarNFSeGenerico(q);
  EXPECT_TRUE(c.WebService().ConsultaNFSe.Sucesso) << Erros(c.WebService().ConsultaNFSe);
  EXPECT_THAT(c.WebService().ConsultaNFSe.ArquivoEnvio, HasSubstr("<ws_003_in_prest_ws_token>" + obtido + "<"));
  TInfCancelamento k;
  k.DataEmissaoNFSe = q.DataInicial;
  k.NumeroNFSe = q.NumeroIniNFSe;
  k.CodServ = "1401";
  k.CodVerificacao = q.CodVerificacao;
  c.CancelarNFSe(k);
  EXPECT_TRUE(c.WebService().CancelaNFSe.Sucesso) << Erros(c.WebService().CancelaNFSe);
  EXPECT_THAT(c.WebService().CancelaNFSe.ArquivoEnvio, HasSubstr("<ws_002_in_prest_ws_token>" + obtido + "<"));

  // Another company: the first one's token stays out of its requests, and the service refuses them.
  e.CNPJ = "44.555.666/0001-99";
  // Drops note 47, so the next request holds only the new note.
  c.NotasFiscais().Clear();
  c.NotasFiscais().New().NFSe() = NotaSp("48");
  c.Emitir("1", meLoteSincrono);
  EXPECT_FALSE(c.WebService().Emite.Sucesso);
  EXPECT_THAT(c.WebService().Emite.ArquivoEnvio, Not(HasSubstr(obtido)));
  // The same query succeeded above; only the issuer differs now.
  c.ConsultarNFSeGenerico(q);
  EXPECT_FALSE(c.WebService().ConsultaNFSe.Sucesso);
  EXPECT_THAT(c.WebService().ConsultaNFSe.ArquivoEnvio, Not(HasSubstr(obtido)));
}

}  // namespace siappa_teste
