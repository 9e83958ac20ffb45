/*
 * Feeds INI text to TMotorBoleto and checks what ends up in its bank, beneficiary, titles and
 * query filter, then checks the INI files the component writes. The two reading tests work on
 * literal text, and refusals are compared by their exact message. The two writing tests load the
 * same job, write into a temporary folder of their own and look at the text, the file permissions
 * or a second component that reads the file back. Those folders carry the process id, so runs side
 * by side do not share files, and are removed at the end.
 */
#include "bankslips/MotorBoleto.h"

#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/Configuracoes.h"
#include "bankslips/Titulo.h"
#include "bankslips/WebService.h"
#include "bankslips/tests/BancoTeste.h"
#include "platform/text/Arquivo.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

using namespace qv::boleto;
using qv::data::Currency;
using qv::data::Date;
namespace fs = std::filesystem;

// One job shared by three tests, with values chosen to need conversion. The doubled backslashes
// put a literal \x2D and \xE3 in the text, which the loader has to turn into "-" and "ã". The
// wallet has blanks around it, the amount a thousands point and the message a "|" between its
// lines. NFe1 and NFe1-1 both belong to Titulo1.
const char* const kTrabalho =
    "[Cedente]\n"
    "Nome=Empresa Teste Ltda\n"
    "TipoInscricao=2\n"
    "CNPJCPF=11222333000181\n"
    "CodigoCedente=4567890\n"
    "TipoDocumento=0\n"
    "RespEmis=1\n"
    "[Banco]\n"
    "Numero=237\n"
    "CNAB=0\n"
    "[Conta]\n"
    "Conta=12345\n"
    "DigitoConta=6\n"
    "Agencia=1234\n"
    "DigitoAgencia=5\n"
    "[WEBSERVICE]\n"
    "ClientID=cliente\n"
    "ClientSecret=segredo-do-banco\n"
    "[Titulo1]\n"
    "NumeroDocumento=NF\\x2D1001\n"
    "Vencimento=10/03/2025\n"
    "Carteira= 9 \n"
    "NossoNumero=1\n"
    "ValorDocumento=1.234,56\n"
    "Sacado.NomeSacado=Jo\\xE3o da Silva\n"
    "Sacado.CNPJCPF=123.456.789-09\n"
    "Mensagem=primeira|segunda\n"
    "PercentualMulta=2,5\n"
    "[NFe1]\n"
    "ChaveNFe=35250311222333000181550010000010031000010030\n"
    "[NFe1-1]\n"
    "ChaveNFe=35250311222333000181550010000010041000010040\n"
    "[Titulo3]\n"
    "NumeroDocumento=NF-3\n";

TEST(IniBoletoTest, AJobIsReadFromItsText) {
  TMotorBoleto boletos;
  EXPECT_TRUE(boletos.LerArqIni(kTrabalho));
  EXPECT_EQ(boletos.Banco().TipoCobranca(), TTipoCobranca::cobBradesco);
  EXPECT_EQ(boletos.LayoutRemessa, TLayoutRemessa::c240);
  // The document is given as bare digits and read back with its punctuation, while the payer's,
  // given with punctuation, is read back bare.
  EXPECT_EQ(boletos.Cedente().CNPJCPF(), "11.222.333/0001-81");
  // Five digits in the text become seven: the account is padded with zeros on the left for this
  // bank.
  EXPECT_EQ(boletos.Cedente().Conta(), "0012345");
  // The text says 0 and the field holds 1, so the INI number is not stored as it stands.
  EXPECT_EQ(boletos.Cedente().TipoDocumento, 1);
  EXPECT_EQ(boletos.Cedente().ResponEmissao, TResponEmissao::tbBancoEmite);
  EXPECT_EQ(boletos.Cedente().CedenteWS.ClientSecret, "segredo-do-banco");
  // Titulo3 without Titulo2: the numbering stops at the gap.
  ASSERT_EQ(boletos.ListadeBoletos().size(), 1u);
  const TTitulo& t = *boletos.ListadeBoletos()[0];
  EXPECT_EQ(t.NumeroDocumento, "NF-1001");
  EXPECT_EQ(t.Sacado.NomeSacado, "João da Silva");
  EXPECT_EQ(t.Sacado.CNPJCPF, "12345678909");
  EXPECT_EQ(t.Carteira(), "09");
  EXPECT_EQ(t.NossoNumero(), "00000000001");
  EXPECT_EQ(t.Vencimento(), Date(2025, 3, 10));
  // Raw currency counts ten-thousandths: 1.234,56 is 1234.56 x 10000 = 12345600.
  EXPECT_EQ(t.ValorDocumento(), Currency::FromRaw(12345600));
  EXPECT_DOUBLE_EQ(t.PercentualMulta, 2.5);
  EXPECT_EQ(t.Mensagem, (std::vector<std::string>{"primeira", "segunda"}));
  EXPECT_EQ(t.Aceite, TAceiteTitulo::atNao);
  EXPECT_EQ(t.CodigoNegativacao, TCodigoNegativacao::cnNaoProtestar);
  // Stops the test here if the second invoice key was not read, since the next line indexes it.
  ASSERT_EQ(t.ListaDadosNFe.size(), 2u);
  EXPECT_EQ(t.ListaDadosNFe[1].ChaveNFe, "35250311222333000181550010000010041000010040");
}

TEST(IniBoletoTest, APlainTituloSectionAndTheLoaderRefusals) {
  TMotorBoleto boletos;
  // Must come first: no bank has been chosen yet. The next call sets one, and the component keeps
  // it for the later calls.
  EXPECT_EQ(teste::Erro([&] { boletos.LerArqIni("[Titulo]\nNumeroDocumento=1\n"); }),
            "Banco não definido ou não implementado no MotorBoleto!");
  EXPECT_TRUE(boletos.LerArqIni("[Banco]\nIndiceBanco=5\n[Titulo]\nNumeroDocumento=A1\n"));
  ASSERT_EQ(boletos.ListadeBoletos().size(), 1u);
  EXPECT_EQ(boletos.ListadeBoletos()[0]->NumeroDocumento, "A1");
  EXPECT_EQ(boletos.LayoutRemessa, TLayoutRemessa::c400);
  EXPECT_EQ(teste::Erro([&] { boletos.LerArqIni("<xml>nada</xml>"); }), "Texto INI informado não é válido.");
  EXPECT_EQ(teste::Erro([&] { boletos.LerArqIni("/nao/existe.ini"); }), "Arquivo: /nao/existe.ini não encontrado.");
  // A query section needs at least one date; the situation alone is refused.
  EXPECT_EQ(teste::Erro([&] { boletos.LerArqIni("[ConsultaAPI]\nIndicadorSituacaoBoleto=1\n"); }),
            "Nenhuma Data Definida para Consulta!");
  // With just the start of the due date range given, the end takes the same day, so the filter
  // covers 10 March alone.
  EXPECT_TRUE(boletos.LerArqIni("[ConsultaAPI]\nIndicadorSituacaoBoleto=1\nDataInicioVencimento=10/03/2025\n"));
  const auto& filtro = boletos.Configuracoes().WebService.Filtro;
  EXPECT_EQ(filtro.dataVencimento.DataInicio, Date(2025, 3, 10));
  EXPECT_EQ(filtro.dataVencimento.DataFinal, Date(2025, 3, 10));
}

TEST(IniBoletoTest, ReturnIniIsStableOwnerOnlyAndKeepsOtherSections) {
  const fs::path pasta = fs::temp_directory_path() / ("qv-boleto-ini-" + std::to_string(::getpid()));
  fs::create_directories(pasta);
  // A file already in the folder, with a section that is not the component's. It has to survive
  // the writing.
  qv::text::GravaArquivo(pasta / "Retorno.ini", "[Programa]\r\nChave=valor\r\n");
  TMotorBoleto boletos;
  boletos.LerArqIni(kTrabalho);
  TTitulo& t = *boletos.ListadeBoletos()[0];
  t.OcorrenciaOriginal.Tipo = TTipoOcorrencia::toRetornoRegistroRecusado;
  t.DescricaoMotivoRejeicaoComando = {"Nosso numero invalido", "Carteira invalida", "CEP invalido"};
  const std::string texto = boletos.GravarArqIni(pasta.string(), "");
  // Writing again over the first result must neither repeat sections nor change a byte.
  EXPECT_EQ(boletos.GravarArqIni(pasta.string(), ""), texto);
  EXPECT_NE(texto.find("[Programa]"), std::string::npos);
  EXPECT_NE(texto.find("CodTipoOcorrencia=toRetornoRegistroRecusado"), std::string::npos);
  EXPECT_NE(texto.find("DescricaoTipoOcorrencia=03-Entrada Rejeitada"), std::string::npos);
  EXPECT_NE(texto.find("MotivoRejeicao1=Nosso numero invalido"), std::string::npos);
  EXPECT_NE(texto.find("MotivoRejeicao3=CEP invalido"), std::string::npos);
  // Three reasons were given, so the numbering ends at 3.
  EXPECT_EQ(texto.find("MotivoRejeicao4"), std::string::npos);
  EXPECT_NE(texto.find("ValorDocumento=1234,56"), std::string::npos);
  const std::string caminho = boletos.GravarRetornoIni(pasta.string());
  // The return holds payer data, so the mode is compared exactly: read and write for the owner and
  // no other bit.
  EXPECT_EQ(fs::status(caminho).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(qv::text::LeArquivo(caminho), texto);
  fs::remove_all(pasta);
}

TEST(IniBoletoTest, AConfigurationReadBackKeepsAllButTwoKeys) {
  const fs::path pasta = fs::temp_directory_path() / ("qv-boleto-cfg-" + std::to_string(::getpid()));
  fs::create_directories(pasta);
  TMotorBoleto boletos;
  boletos.LerArqIni(kTrabalho);
  boletos.Cedente().TipoDocumento = 1;
  const fs::path cwd = fs::current_path();
  // Work from inside the temporary folder while writing, so that a file written to a relative path
  // would land there too and go with it. The old directory is restored before the checks.
  fs::current_path(pasta);
  boletos.GravarConfiguracao(pasta.string() + "/", "config.ini");
  fs::current_path(cwd);
  EXPECT_EQ(fs::status(pasta / "config.ini").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  // A fresh component, so what it holds after reading can come from the file alone.
  TMotorBoleto outro;
  outro.LerConfiguracao((pasta / "config.ini").string());
  EXPECT_EQ(outro.Banco().TipoCobranca(), TTipoCobranca::cobBradesco);
  EXPECT_EQ(outro.Cedente().Nome, "Empresa Teste Ltda");
  EXPECT_EQ(outro.Cedente().TipoInscricao, TPessoaBoleto::pJuridica);
  EXPECT_EQ(outro.Cedente().CNPJCPF(), "11.222.333/0001-81");
  EXPECT_EQ(outro.Cedente().Conta(), "0012345");
  EXPECT_EQ(outro.Cedente().CedenteWS.ClientSecret, "segredo-do-banco");
  EXPECT_EQ(outro.LayoutRemessa, TLayoutRemessa::c240);
  // The job had one title, but a configuration carries none.
  EXPECT_TRUE(outro.ListadeBoletos().empty());
  // Written as ResponEmissao, read as RespEmis; a traditional 1 is read as book-entry 2.
  EXPECT_EQ(outro.Cedente().ResponEmissao, TResponEmissao::tbCliEmite);
  EXPECT_EQ(outro.Cedente().TipoDocumento, 2);
  fs::remove_all(pasta);
}

}  // namespace
