// Caixa's slip service against its loopback stand-in: the envelope as the bus receives it, the hash the bus
// recomputes, the answers mapped back, and a title registered, paid at the counter and queried as settled.
#include "bankslips/ws/BoletoWCaixa.h"

#include "bankslips/Banco.h"
#include "bankslips/Cedente.h"
#include "bankslips/Configuracoes.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "bankslips/WebService.h"
#include "bankslips/tests/ServicoFalso.h"
#include "bankslips/ws/BoletoWS.h"
#include "standins/FakeCaixa.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <regex>

namespace {

using namespace qv::boleto;
using qv::data::Currency;
using qv::data::Date;

// A SHA-256 digest of 32 bytes becomes 44 Base64 characters, and EVP_EncodeBlock adds a
// terminating NUL, so 45 of the 64 bytes are used. The count it returns leaves the NUL out, which
// keeps it out of the string.
std::string Sha256Base64(const std::string& texto) {
  unsigned char d[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(texto.data()), texto.size(), d);
  unsigned char b64[64];
  const int n = EVP_EncodeBlock(b64, d, SHA256_DIGEST_LENGTH);
  return std::string(reinterpret_cast<char*>(b64), static_cast<std::size_t>(n));
}

// Gives the text of the first element with this tag. It matches only a tag without attributes
// whose content holds no child element, and an absent element reads the same as an empty one. The
// tag goes into the pattern unescaped, so it must hold no regex characters.
std::string Campo(const std::string& xml, const std::string& tag) {
  std::smatch m;
  return std::regex_search(xml, m, std::regex("<" + tag + ">([^<]*)</" + tag + ">")) ? m.str(1) : std::string();
}

class CaixaWSTest : public ::testing::Test {
 protected:
  CaixaWSTest() {
    pasta = teste::ServidorConfiavel("caixa", 8910);
    // The code and CNPJ given here are the ones that appear in the hashed text of the tests, so
    // they have to agree with the beneficiary set up below.
    banco = std::make_unique<qvfakes::FakeCaixa>(pasta + "/cert.pem", pasta + "/key.pem", "", "123456",
                                                 "11222333000181");
    const int porta = banco->start();

    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobCaixaEconomica);
    teste::BeneficiarioTeste(boletos);
    // Assigned after the shared helper has filled the beneficiary, so this value stands whatever
    // the helper put there. It goes out as "123456" in the body but as "0123456" in the hashed
    // text.
    boletos.Cedente().CodigoCedente = "123456";
    TWebService& ws = boletos.Configuracoes().WebService;
    ws.SetSSLCryptLib(dfe::TSSLCryptLib::cryOpenSSL);
    ws.SetDadosPFX(ssltest::Padrao().pfx);
    ws.SetSenha(ssltest::Padrao().senha);
    ws.URLServidor = "https://127.0.0.1:" + std::to_string(porta);
  }

  // 150,50 due on 10 March 2025, own number 42: the bank's barcode is the engine's own for this title.
  TTitulo& Titulo() {
    // A reference into the engine's own list, not a copy: what a test changes on it later is what
    // the next send uses. Amount, dates and payer are not set in this method but come from the
    // shared helpers.
    TTitulo& t = boletos.CriarTituloNaLista();
    t.SetCarteira("RG");
    t.CarteiraEnvio = TCarteiraEnvio::tceCedente;
    // Sent as "14" plus the number padded to 15 digits, so 42 becomes 14000000000000042.
    t.SetNossoNumero("42");
    t.NumeroDocumento = "NF-00000042";
    t.SeuNumero = "SEU-42";
    teste::TituloEnviado(t);
    return t;
  }

  // The operation stays in the configuration after the call, so it is set anew before each send.
  // True means that an answer came back and was read, not that the bank accepted: a refusal also
  // returns true and shows in ControleNegocial.
  bool Enviar(TOperacao op) {
    boletos.Configuracoes().WebService.Operacao = op;
    return boletos.Enviar();
  }

  std::string pasta;
  TMotorBoleto boletos;
  std::unique_ptr<qvfakes::FakeCaixa> banco;
};

TEST_F(CaixaWSTest, InclusaoComoOBarramentoRecebeEAResposta) {
  TTitulo& t = Titulo();
  t.CodigoMoraJuros = TCodigoJuros::cjTaxaMensal;
  t.DataMoraJuros = Date(2025, 3, 11);
  t.ValorMoraJuros = 2;
  t.CodigoNegativacao = TCodigoNegativacao::cnNaoProtestar;
  // 9 April is 30 days after the due date of 10 March (21 days left in March plus 9), which
  // matches NUMERO_DIAS 030 in the expected body; with no protest asked for, the action there is
  // DEVOLVER.
  t.DataBaixa = Date(2025, 4, 9);
  t.PercentualMulta = 2;
  t.DataMulta = Date(2025, 3, 11);
  t.TipoDesconto = TTipoDesconto::tdValorFixoAteDataInformada;
  t.ValorDesconto = Currency::FromInt(5);
  t.DataDesconto = Date(2025, 3, 1);
  // The type decides how the value is written: the first discount goes out as VALOR 5.00, this one
  // as PERCENTUAL 1.0000, though both values are held as Currency.
  t.TipoDesconto2 = TTipoDesconto::tdPercentualAteDataInformada;
  t.ValorDesconto2 = Currency::FromInt(1);
  t.DataDesconto2 = Date(2025, 3, 5);
  t.Mensagem = {"Nao receber apos 30 dias", "Pedido 42"};
  // Instrucao1 stays empty, and the expected body accordingly has no RECIBO_PAGADOR block; only
  // the two entries of Mensagem go out, under FICHA_COMPENSACAO.
  t.Instrucao2 = "sem a primeira: nenhum recibo";
  ASSERT_TRUE(Enviar(TOperacao::tpInclui));

  const auto pedidos = banco->pedidos();
  // An ASSERT, because the lines below index the first request and must not run on an empty list.
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_EQ(pedidos[0].caminho, "/sibar/ManutencaoCobrancaBancaria/Boleto/Externo");
  EXPECT_EQ(pedidos[0].soapAction, "INCLUI_BOLETO");
  // The 61 characters: code, "14" and the own number in 15, due date, cents in 15, the beneficiary's CNPJ.
  const std::string hash = Sha256Base64("0123456" "14000000000000042" "10032025" "000000000015050" "11222333000181");
  // The timestamp depends on the clock, so it is replaced by a fixed text before comparing. The
  // pattern demands exactly 14 digits: a stamp of another shape stays in place and fails the
  // comparison.
  const std::string corpo = std::regex_replace(pedidos[0].corpo, std::regex("<DATA_HORA>\\d{14}</DATA_HORA>"),
                                               "<DATA_HORA>AAAAMMDDHHNNSS</DATA_HORA>");
  // The whole body is compared, so the order of the elements, the number formats and the absence
  // of anything extra are all fixed here. An element added to the request has to be added at the
  // same place in this text.
  EXPECT_EQ(corpo,
            "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body>"
            "<manutencaocobrancabancaria:SERVICO_ENTRADA xmlns:manutencaocobrancabancaria=\"http://caixa.gov.br/sibar/"
            "manutencao_cobranca_bancaria/boleto/externo\" xmlns:sib=\"http://caixa.gov.br/sibar\">"
            "<sib:HEADER><VERSAO>3.0</VERSAO><AUTENTICACAO>" + hash + "</AUTENTICACAO>"
            "<USUARIO_SERVICO>IKOUU66N</USUARIO_SERVICO><OPERACAO>INCLUI_BOLETO</OPERACAO>"
            "<SISTEMA_ORIGEM>SIGCB</SISTEMA_ORIGEM><UNIDADE>01234</UNIDADE><DATA_HORA>AAAAMMDDHHNNSS</DATA_HORA>"
            "</sib:HEADER><DADOS><INCLUI_BOLETO><CODIGO_BENEFICIARIO>123456</CODIGO_BENEFICIARIO><TITULO>"
            "<NOSSO_NUMERO>14000000000000042</NOSSO_NUMERO><NUMERO_DOCUMENTO>NF-00000042</NUMERO_DOCUMENTO>"
            "<DATA_VENCIMENTO>2025-03-10</DATA_VENCIMENTO><VALOR>150.50</VALOR><TIPO_ESPECIE>02</TIPO_ESPECIE>"
            "<FLAG_ACEITE>N</FLAG_ACEITE><DATA_EMISSAO>2025-02-20</DATA_EMISSAO>"
            "<JUROS_MORA><TIPO>TAXA_MENSAL</TIPO><DATA>2025-03-11</DATA><PERCENTUAL>2.0000</PERCENTUAL></JUROS_MORA>"
            "<VALOR_ABATIMENTO>0.00</VALOR_ABATIMENTO>"
            "<POS_VENCIMENTO><ACAO>DEVOLVER</ACAO><NUMERO_DIAS>030</NUMERO_DIAS></POS_VENCIMENTO>"
            "<CODIGO_MOEDA>9</CODIGO_MOEDA><PAGADOR><CPF>12345678909</CPF><NOME>Joao da Silva</NOME><ENDERECO>"
            "<LOGRADOURO>Rua das Flores</LOGRADOURO><BAIRRO>Centro</BAIRRO><CIDADE>Sao Paulo</CIDADE><UF>SP</UF>"
            "<CEP>01310100</CEP></ENDERECO></PAGADOR>"
            "<MULTA><DATA>2025-03-11</DATA><PERCENTUAL>2.0000</PERCENTUAL></MULTA>"
            "<DESCONTOS><DESCONTO><DATA>2025-03-01</DATA><VALOR>5.00</VALOR></DESCONTO>"
            "<DESCONTO><DATA>2025-03-05</DATA><PERCENTUAL>1.0000</PERCENTUAL></DESCONTO></DESCONTOS>"
            "<IDENTIFICACAO_EMPRESA>SEU-42</IDENTIFICACAO_EMPRESA>"
            "<FICHA_COMPENSACAO><MENSAGENS><MENSAGEM>Nao receber apos 30 dias</MENSAGEM><MENSAGEM>Pedido 42</MENSAGEM>"
            "</MENSAGENS></FICHA_COMPENSACAO>"
            "<PAGAMENTO><TIPO>ACEITA_QUALQUER_VALOR</TIPO><PERCENTUAL_MINIMO>0.0000</PERCENTUAL_MINIMO>"
            "<PERCENTUAL_MAXIMO>0.0000</PERCENTUAL_MAXIMO></PAGAMENTO></TITULO></INCLUI_BOLETO></DADOS>"
            "</manutencaocobrancabancaria:SERVICO_ENTRADA></soapenv:Body></soapenv:Envelope>");

  const TBoletoRetornoWS& r = t.RetornoWeb;
  EXPECT_EQ(r.CodRetorno, "0");
  EXPECT_EQ(r.Header.Operacao, TOperacao::tpInclui);
  EXPECT_EQ(r.Header.Usuario_Servico, "IKOUU66N");  // read through the "sibar_base:" prefix
  // Read as a number, so it has no leading zero, unlike the UNIDADE 01234 in the request.
  EXPECT_EQ(r.Header.Agencia, 1234);
  EXPECT_EQ(r.DadosRet.ControleNegocial.CodRetorno, "0");
  EXPECT_EQ(r.DadosRet.ControleNegocial.Retorno, "(0) OPERACAO EFETUADA");
  // The 44 digits are bank 104, currency 9, check digit 2, due factor 1016, amount 0000015050 and
  // a free field of 25. The factor counts from 1000 on 22 February 2025, so 10 March, 16 days
  // later, gives 1016. In the free field come 123456 and its check digit 0, then 000, 1, 000, 4,
  // 000000042 and a last check digit 0: the "14" is split around the groups of the own number.
  EXPECT_EQ(r.DadosRet.IDBoleto.CodBarras, "10492101600000150501234560000100040000000420");
  // The typed line carries the same data in another order; its last 14 digits are the factor 1016
  // and the amount 0000015050.
  EXPECT_EQ(r.DadosRet.IDBoleto.LinhaDig, "10491234566000010004400000004200210160000015050");
  EXPECT_EQ(r.DadosRet.IDBoleto.CodBarras, boletos.Banco().MontarCodigoBarras(t));
  // The answer gives the own number as 15 digits, without the "14" it was sent with.
  EXPECT_EQ(r.DadosRet.IDBoleto.NossoNum, "000000000000042");
  EXPECT_EQ(r.JSONEnvio.find("<DADOS>") != std::string::npos, true);

  // The same own number again: the bus refuses it in its business block.
  ASSERT_TRUE(Enviar(TOperacao::tpInclui));
  // The business code is 1, while the number in brackets in the text, 5, tells the reason.
  EXPECT_EQ(t.RetornoWeb.DadosRet.ControleNegocial.CodRetorno, "1");
  EXPECT_EQ(t.RetornoWeb.DadosRet.ControleNegocial.Retorno, "(5) NOSSO NUMERO JA CADASTRADO");
}

// A hybrid slip: version 3.2, "HIBRIDO" after the own number, one discount only, no payment group; its Pix
// payload comes back into the title's answer.
TEST_F(CaixaWSTest, HibridoVersao32EPayloadPix) {
  // Both fields are read when the request is built, so they are set before the send. ClientID
  // takes the place of the default IKOUU66N in USUARIO_SERVICO.
  boletos.Cedente().CedenteWS.IndicadorPix = true;
  boletos.Cedente().CedenteWS.ClientID = "USR0042";
  banco = nullptr;  // a stand-in that knows this service user
  banco = std::make_unique<qvfakes::FakeCaixa>(pasta + "/cert.pem", pasta + "/key.pem", "", "123456",
                                               "11222333000181", "USR0042");
  boletos.Configuracoes().WebService.URLServidor = "https://127.0.0.1:" + std::to_string(banco->start());
  TTitulo& t = Titulo();
  t.TipoDesconto = t.TipoDesconto2 = TTipoDesconto::tdValorFixoAteDataInformada;
  t.ValorDesconto = Currency::FromInt(5);
  t.DataDesconto = Date(2025, 3, 1);
  // A second discount is filled in so that its absence from the body means something: the search
  // below wants DESCONTOS closed straight after the first one.
  t.ValorDesconto2 = Currency::FromInt(3);
  t.DataDesconto2 = Date(2025, 3, 5);
  ASSERT_TRUE(Enviar(TOperacao::tpInclui));
  const std::string corpo = banco->pedidos().back().corpo;
  EXPECT_EQ(boletos.Configuracoes().WebService.VersaoDF, "3.2");
  EXPECT_NE(corpo.find("<VERSAO>3.2</VERSAO>"), std::string::npos);
  EXPECT_NE(corpo.find("<USUARIO_SERVICO>USR0042</USUARIO_SERVICO>"), std::string::npos);
  EXPECT_NE(corpo.find("<NOSSO_NUMERO>14000000000000042</NOSSO_NUMERO><TIPO>HIBRIDO</TIPO><NUMERO_DOCUMENTO>"),
            std::string::npos);
  EXPECT_NE(corpo.find("<DESCONTOS><DESCONTO><DATA>2025-03-01</DATA><VALOR>5.00</VALOR></DESCONTO></DESCONTOS>"),
            std::string::npos);
  EXPECT_EQ(corpo.find("<PAGAMENTO>"), std::string::npos);
  const std::string emv = t.RetornoWeb.DadosRet.TituloRet.EMV;
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. An
  // EMV payload opens with field 00, length 02, value 01.
  EXPECT_EQ(emv.rfind("000201", 0), 0u) << emv;
  EXPECT_NE(emv.find("pix.caixa.gov.br/qr/v2/cobv/14000000000000042"), std::string::npos);
  EXPECT_EQ(t.QrCode().emv, emv);
}

// Registered, paid at the counter, queried: the query reads the title back as settled; a write-off of the
// settled title is refused, and the write-off's hash has zeros for the date and the amount.
TEST_F(CaixaWSTest, RegistradoPagoEConsultadoComoLiquidado) {
  TTitulo& t = Titulo();
  t.CodigoMoraJuros = TCodigoJuros::cjTaxaMensal;
  t.DataMoraJuros = Date(2025, 3, 11);
  t.ValorMoraJuros = 2;
  // Together with the five days below this makes the protest rule that the query has to return
  // with the same type and count.
  t.CodigoNegativacao = TCodigoNegativacao::cnProtestarCorrido;
  t.SetDiasDeProtesto(5);
  // The messages and the two instructions are sent in separate blocks, and the query must bring
  // them back apart and in order.
  t.Mensagem = {"linha 1", "linha 2", "linha 3"};
  t.Instrucao1 = "Instrucao um";
  t.Instrucao2 = "Instrucao dois";
  ASSERT_TRUE(Enviar(TOperacao::tpInclui));
  // Takes the own number in its sent form of 17 characters, and the title has to be registered
  // before it can be paid.
  ASSERT_TRUE(banco->pagar("14000000000000042"));

  ASSERT_TRUE(Enviar(TOperacao::tpConsulta));
  EXPECT_EQ(banco->pedidos().back().caminho, "/sibar/ConsultaCobrancaBancaria/Boleto");
  // Refers to the title's live answer, so these checks are made before the write-off below, which
  // brings an answer of its own.
  const TBoletoTituloRet& r = t.RetornoWeb.DadosRet.TituloRet;
  EXPECT_EQ(r.EstadoTituloCobranca, "(0) TITULO LIQUIDADO");
  EXPECT_EQ(r.NumeroDocumento, "NF-00000042");
  EXPECT_EQ(r.Vencimento, Date(2025, 3, 10));
  EXPECT_EQ(r.ValorDocumento, Currency::FromDouble(150.50));
  EXPECT_EQ(r.EspecieDoc, "02");
  EXPECT_EQ(r.EspecieMod, "9");
  EXPECT_EQ(r.CodigoMoraJuros, TCodigoJuros::cjTaxaMensal);
  EXPECT_EQ(r.ValorMoraJuros, 2);  // from PERCENTUAL
  EXPECT_EQ(r.CodigoNegativacao, TCodigoNegativacao::cnProtestarCorrido);
  EXPECT_EQ(r.DiasDeProtesto, 5);
  EXPECT_EQ(r.Sacado.CNPJCPF, "12345678909");
  EXPECT_EQ(r.Sacado.NomeSacado, "Joao da Silva");
  EXPECT_EQ(r.Sacado.CEP, "01310100");
  EXPECT_EQ(r.Mensagem, (std::vector<std::string>{"linha 1", "linha 2", "linha 3"}));
  EXPECT_EQ(r.Instrucao1, "Instrucao um");
  EXPECT_EQ(r.Instrucao2, "Instrucao dois");
  EXPECT_EQ(r.CodBarras, "10492101600000150501234560000100040000000420");

  // The send itself succeeds; that the bank refuses the write-off is seen only in the business
  // block checked at the end.
  ASSERT_TRUE(Enviar(TOperacao::tpBaixa));
  const std::string corpo = banco->pedidos().back().corpo;
  EXPECT_NE(corpo.find("<DADOS><BAIXA_BOLETO><CODIGO_BENEFICIARIO>123456</CODIGO_BENEFICIARIO>"
                       "<NOSSO_NUMERO>14000000000000042</NOSSO_NUMERO></BAIXA_BOLETO></DADOS>"),
            std::string::npos);
  // The 23 zeros fill 8 places of date and 15 of amount, so the text keeps its 61 characters: 7 +
  // 17 + 23 + 14.
  EXPECT_EQ(Campo(corpo, "AUTENTICACAO"),
            Sha256Base64("0123456" "14000000000000042" + std::string(23, '0') + "11222333000181"));
  EXPECT_EQ(t.RetornoWeb.DadosRet.ControleNegocial.CodRetorno, "1");
  EXPECT_EQ(t.RetornoWeb.DadosRet.ControleNegocial.Retorno, "(47) TITULO LIQUIDADO");
}

// An own number already of 17 characters (one numbered under another bank's rules) goes whole into the hash,
// while the element takes "14" and its first 15 characters.
TEST_F(CaixaWSTest, NossoNumeroDe17CortadoNoElemento) {
  // The number is set while another bank's rules apply, then the bank is switched back. The ASSERT
  // below makes sure that the switch left all 17 characters in place, without which the rest would
  // prove nothing.
  boletos.Banco().SetTipoCobranca(TTipoCobranca::cobBancoCECRED);
  TTitulo& t = boletos.CriarTituloNaLista();
  t.SetNossoNumero("12345678901234567");
  teste::TituloEnviado(t);
  boletos.Banco().SetTipoCobranca(TTipoCobranca::cobCaixaEconomica);
  ASSERT_EQ(t.NossoNumero(), "12345678901234567");
  // The request is built directly, with no send, so the title and the operation that Enviar would
  // otherwise bring in have to be set by hand before the text is asked for.
  TBoletoWS ws(boletos);
  TBoletoW_Caixa envio(ws);
  envio.FTitulo = &t;
  boletos.Configuracoes().WebService.Operacao = TOperacao::tpBaixa;
  EXPECT_EQ(envio.TextoAutenticacao(), "0123456" "12345678901234567" + std::string(23, '0') + "11222333000181");
  const std::string corpo = envio.GerarRemessa();
  // "14" and 123456789012345 make 17 characters, so the final 67 is dropped here while the hash
  // below still covers it.
  EXPECT_EQ(Campo(corpo, "NOSSO_NUMERO"), "14123456789012345");
  EXPECT_EQ(Campo(corpo, "AUTENTICACAO"),
            Sha256Base64("0123456" "12345678901234567" + std::string(23, '0') + "11222333000181"));
}

// A change: no issue date, no currency, no payer document; the bank takes the new due date and amount.
TEST_F(CaixaWSTest, AlteracaoSemEmissaoMoedaNemDocumento) {
  TTitulo& t = Titulo();
  ASSERT_TRUE(Enviar(TOperacao::tpInclui));
  // Changed only after registration, so that the change request carries a date the bank has not
  // yet seen.
  t.SetVencimento(Date(2025, 3, 20));
  ASSERT_TRUE(Enviar(TOperacao::tpAltera));
  const std::string corpo = banco->pedidos().back().corpo;
  EXPECT_NE(corpo.find("<DADOS><ALTERA_BOLETO><CODIGO_BENEFICIARIO>"), std::string::npos);
  for (const char* ausente : {"<DATA_EMISSAO>", "<CODIGO_MOEDA>", "<CPF>", "<CNPJ>"})
    EXPECT_EQ(corpo.find(ausente), std::string::npos) << ausente;
  EXPECT_EQ(t.RetornoWeb.DadosRet.ControleNegocial.Retorno, "(0) OPERACAO EFETUADA");
  // The engine computes its barcode from the new due date, so the two agree only if the bank
  // stored that date.
  EXPECT_EQ(t.RetornoWeb.DadosRet.IDBoleto.CodBarras, boletos.Banco().MontarCodigoBarras(t));
}

// A beneficiary code that is no number stops the request before anything is sent.
TEST_F(CaixaWSTest, CodigoNaoNumericoNadaEnvia) {
  // The returned reference is not needed, but the list must hold a title for there to be something
  // to send.
  Titulo();
  boletos.Cedente().CodigoCedente = "12A456";
  const std::string erro = teste::Erro([&] { Enviar(TOperacao::tpInclui); });
  EXPECT_EQ(erro, "Erro: TBoletoW_Caixa: Código do Beneficiário \"12A456\" não é um número inteiro");
  EXPECT_TRUE(banco->pedidos().empty());
}

// An empty 503 of a gateway in front of the bus: the send failed, nothing was read as an answer.
TEST_F(CaixaWSTest, Vazio503EhFalha) {
  TTitulo& t = Titulo();
  // Set before the send, since it applies to the next request.
  banco->falharProxima(503, "");
  // Stays as it is if nothing is thrown, so the check below then fails with a readable text.
  std::string erro = "(nenhum)";
  try {
    Enviar(TOperacao::tpInclui);
  } catch (const std::exception& e) {
    erro = e.what();
  }
  EXPECT_NE(erro.find("Erro HTTP: 503"), std::string::npos) << erro;
  EXPECT_EQ(t.RetornoWeb.DadosRet.IDBoleto.CodBarras, "");
  EXPECT_EQ(banco->titulos(), 0u);
}

// The reader on its own: texts outside the SOAP body read as nothing; a bad date stops the reading with what
// came before it kept; five receipt messages fill three instructions; a list has no reader.
TEST(CaixaRetornoTest, CorpoAusenteDataRuimEMensagens) {
  // Needs neither the fixture nor a server: the answer text is put straight into the reader.
  TMotorBoleto boletos;
  boletos.Banco().SetTipoCobranca(TTipoCobranca::cobCaixaEconomica);
  TTitulo& t = boletos.CriarTituloNaLista();
  TRetornoEnvio_Caixa r(boletos);
  r.FRetWS = "<SERVICO_SAIDA><COD_RETORNO>0</COD_RETORNO></SERVICO_SAIDA>";
  // The argument is the title's place in the list. Finding no SOAP body counts as success, with
  // the title's answer left empty.
  EXPECT_TRUE(r.RetornoEnvio(0));
  EXPECT_EQ(t.RetornoWeb.CodRetorno, "");

  // The envelope and body tags are in mixed case on purpose, and X stands where the service's own
  // element would be: the reader must find the fields despite both.
  const std::string abre = "<SOAPENV:Envelope><soapenv:BODY><X><COD_RETORNO>0</COD_RETORNO><DADOS><CONSULTA_BOLETO><TITULO>";
  const std::string fecha = "</TITULO></CONSULTA_BOLETO></DADOS></X></soapenv:BODY></SOAPENV:Envelope>";
  r.FRetWS = abre +
             "<NUMERO_DOCUMENTO>D1</NUMERO_DOCUMENTO><RECIBO_PAGADOR><MENSAGENS><MENSAGEM>a</MENSAGEM>"
             "<MENSAGEM>b</MENSAGEM><MENSAGEM>c</MENSAGEM><MENSAGEM>d</MENSAGEM><MENSAGEM>e</MENSAGEM></MENSAGENS>"
             "</RECIBO_PAGADOR><JUROS_MORA><TIPO>VALOR_POR_DIA</TIPO><VALOR>1.25</VALOR><PERCENTUAL>9</PERCENTUAL>"
             "</JUROS_MORA>" + fecha;
  EXPECT_TRUE(r.RetornoEnvio(0));
  const TBoletoTituloRet& ret = t.RetornoWeb.DadosRet.TituloRet;
  EXPECT_EQ(t.RetornoWeb.CodRetorno, "0");
  EXPECT_EQ(ret.Instrucao1 + ret.Instrucao2 + ret.Instrucao3, "abc");
  // The type picks the source: VALOR_POR_DIA takes VALOR, so the 9 in PERCENTUAL is passed over,
  // whereas a monthly rate is read from PERCENTUAL.
  EXPECT_EQ(ret.ValorMoraJuros, Currency::FromDouble(1.25));  // a daily amount from VALOR

  TTitulo& outro = boletos.CriarTituloNaLista();
  // 31 February does not exist, and the document number stands before it, so that the number is
  // already stored when the reading stops.
  r.FRetWS = abre + "<NUMERO_DOCUMENTO>D2</NUMERO_DOCUMENTO><DATA_VENCIMENTO>2025-02-31</DATA_VENCIMENTO>" + fecha;
  EXPECT_FALSE(r.RetornoEnvio(1));
  EXPECT_EQ(outro.RetornoWeb.DadosRet.TituloRet.NumeroDocumento, "D2");

  // With no title at the given place, the reader takes the list path, which throws. The references
  // to the earlier titles must not be used after this.
  boletos.LimparTitulos();
  EXPECT_EQ(teste::Erro([&] { r.RetornoEnvio(0); }), "TRetornoEnvio_CaixaMétodo LerListaRetorno não Implementado ");
}

}  // namespace
