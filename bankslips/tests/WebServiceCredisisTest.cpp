// CrediSIS's slip registration against its loopback stand-in: the envelope as the bank receives it, the
// own number's digit the bank checks, the answer read back, the token kept out of the log, and every other
// operation refused before sending.
#include "bankslips/ws/BoletoWCredisis.h"

#include "bankslips/Banco.h"
#include "bankslips/Cedente.h"
#include "bankslips/Configuracoes.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "bankslips/WebService.h"
#include "bankslips/tests/ServicoFalso.h"
#include "platform/text/Arquivo.h"
#include "standins/FakeCredisis.h"

#include <gtest/gtest.h>

namespace {

using namespace qv::boleto;
using qv::data::Currency;
using qv::data::Date;

class CredisisWSTest : public ::testing::Test {
 protected:
  CredisisWSTest() {
    const std::string pasta = teste::ServidorConfiavel("credisis", 8914);
    banco = std::make_unique<qvfakes::FakeCredisis>(pasta + "/cert.pem", pasta + "/key.pem", "segredo-credisis", "3456");
    const int porta = banco->start();
    boletos.Banco().SetTipoCobranca(TTipoCobranca::cobCrediSIS);
    teste::BeneficiarioTeste(boletos);
    TCedente& c = boletos.Cedente();
    c.SetAgencia("12");
    c.Convenio = "3456";
    c.CedenteWS.ClientSecret = "segredo-credisis";
    TWebService& ws = boletos.Configuracoes().WebService;
    ws.SetSSLCryptLib(dfe::TSSLCryptLib::cryOpenSSL);
    ws.SetDadosPFX(ssltest::Padrao().pfx);
    ws.SetSenha(ssltest::Padrao().senha);
    ws.URLServidor = "https://127.0.0.1:" + std::to_string(porta);
    log = ssltest::PastaTemp() + "/log-credisis-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    boletos.Configuracoes().Arquivos.PathGravarRegistro = log;
    boletos.Configuracoes().Arquivos.LogNivel = TNivelLog::logParanoico;
  }

  TTitulo& Titulo(const std::string& nn = "789") {
    TTitulo& t = boletos.CriarTituloNaLista();
    t.SetNossoNumero(nn);
    t.NumeroDocumento = "00000000042";
    teste::TituloEnviado(t);
    return t;
  }

  bool Enviar(TOperacao op) {
    boletos.Configuracoes().WebService.Operacao = op;
    return boletos.Enviar();
  }

  std::string log;
  TMotorBoleto boletos;
  std::unique_ptr<qvfakes::FakeCredisis> banco;
};

TEST_F(CredisisWSTest, RegistroComoOBancoRecebeEAResposta) {
  TTitulo& t = Titulo();
  t.EspecieDoc = "NP";
  t.Sacado.Fone = "1133334444";
  t.PercentualMulta = 2;
  t.DataMulta = Date(2025, 3, 12);
  t.CodigoMulta = TCodigoMulta::cmPercentual;
  t.Sacado.SacadoAvalista.CNPJCPF = "11222333000181";
  t.Sacado.SacadoAvalista.NomeAvalista = "Avalista SA";
  ASSERT_TRUE(Enviar(TOperacao::tpInclui));
  const auto p = banco->pedidos().back();
  EXPECT_EQ(p.soapAction, "INCLUSAO");
  EXPECT_EQ(p.corpo,
            "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
            "xmlns:urn=\"urn:CredisisBoletoInterface\" xmlns:urn1=\"urn:CredisisBoletoInterface-CredisisWebService\">"
            "  <soapenv:Header>    <urn:Chave>      <token>segredo-credisis</token>      <convenio>3456</convenio>"
            "    </urn:Chave>  </soapenv:Header><soapenv:Body>  <urn1:gerarBoletos>     <layout>default</layout>"
            "<boletos><boleto><avalista><nome>Avalista SA</nome><CNPJ>11222333000181</CNPJ></avalista>"
            "<pagador><nome>Joao da Silva</nome><cpfCnpj>123.456.789-09</cpfCnpj><endereco>"
            "<endereco>Rua das Flores</endereco><bairro>Centro</bairro><cep>01310100</cep><cidade>Sao Paulo</cidade>"
            "<uf>SP</uf><numero>100</numero></endereco><contatos><item><contato>1133334444</contato>"
            "<tipoContato>1</tipoContato></item></contatos></pagador><documento>00000000042</documento>"
            "<dataEmissao>2025-02-20</dataEmissao><dataVencimento>2025-03-10</dataVencimento><dataLimitePagamento/>"
            "<valor>150.50</valor><nossonumero>09770012003456000789</nossonumero><quantidadeParcelas>0</quantidadeParcelas>"
            "<intervaloParcela>0</intervaloParcela><codigoEspecie>12</codigoEspecie><protesto><tipo>1</tipo>"
            "<dias>0</dias></protesto><instrucao/><multa><valor>2.00</valor><carencia><dias>2</dias><tipo>2</tipo>"
            "</carencia><tipo>2</tipo></multa></boleto></boletos>  </urn1:gerarBoletos></soapenv:Body></soapenv:Envelope>");
  const TBoletoRetornoWS& r = t.RetornoWeb;
  EXPECT_EQ(r.CodRetorno, "0");
  EXPECT_EQ(r.DadosRet.Excecao, "Boleto gerado com sucesso");  // read through the "ns1:" prefix
  EXPECT_EQ(r.DadosRet.IDBoleto.NossoNum, "09770012003456000789");
  EXPECT_EQ(r.DadosRet.IDBoleto.CodBarras.size(), 44u);
  EXPECT_EQ(r.DadosRet.ControleNegocial.NSU, "1");

  // The log keeps the envelope with the token masked.
  const std::string texto = qv::text::LeArquivo(log + "/ArqBoletoWS.log").value_or("");
  EXPECT_NE(texto.find("<token>***</token>"), std::string::npos);
  EXPECT_EQ(texto.find("segredo-credisis"), std::string::npos);

  ASSERT_TRUE(Enviar(TOperacao::tpInclui));
  EXPECT_EQ(t.RetornoWeb.CodRetorno, "4");
  EXPECT_EQ(t.RetornoWeb.DadosRet.Excecao, "Nosso número já cadastrado");
}

// The own number's digit: modulo 11 with weights 2 to 9 from the right; remainder 0 gives 1, 1 gives 0.
TEST(CredisisNossoNumeroTest, DigitoPorResto) {
  TMotorBoleto boletos;
  boletos.Banco().SetTipoCobranca(TTipoCobranca::cobCrediSIS);
  TTitulo& t = boletos.CriarTituloNaLista();
  const std::pair<const char*, const char*> casos[] = {
      {"789", "09770012003456000789"},  // 9x2 + 8x3 + 7x4 = 70, remainder 4
      {"31", "09710012003456000031"},   // 1x2 + 3x3 = 11, remainder 0
      {"40", "09700012003456000040"},   // 4x3 = 12, remainder 1
  };
  for (const auto& [nn, composto] : casos) {
    t.SetNossoNumero(nn);
    EXPECT_EQ(TBoletoW_Credisis::NossoNumeroComposto(t, "12", "3456"), composto) << nn;
  }
}

TEST_F(CredisisWSTest, OutrasOperacoesRecusadasAntesDeEnviar) {
  Titulo();
  EXPECT_EQ(teste::Erro([&] { Enviar(TOperacao::tpBaixa); }),
            "Erro: TTituloOperação BAIXA_BOLETO não Implementado para este Banco");
  boletos.LimparTitulos();
  EXPECT_EQ(teste::Erro([&] { Enviar(TOperacao::tpConsulta); }),
            "Erro: TBoletoW_CredisisOperação CONSULTA_BOLETO não Implementado para este Banco");
  EXPECT_TRUE(banco->pedidos().empty());
}

}  // namespace
